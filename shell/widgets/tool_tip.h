#pragma once
// The text tooltip ("ui/Popup/ToolTip") and the item tooltip ("ui/Popup/ToolTipItem"): single
// windows created under DialogManager, placed next to the point they explain and flipped so they
// stay on screen; each closes by its button, by an optional timer, or by the manager.
#include <functional>
#include <string>
#include <vector>

#include "core/tables/table_records.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class RectTransform;
class Text;
class Image;
class Button;
}  // namespace engine

namespace shell {

class ToolTip : public engine::Component {
 public:
  static constexpr const char* kTemplate = "ui/Popup/ToolTip";

  engine::RectTransform* rtfToolTip = nullptr;
  engine::RectTransform* rtfBg = nullptr;
  engine::Text* txtTitle = nullptr;
  engine::Text* txtInfo = nullptr;
  engine::Button* btnClose = nullptr;
  std::function<void()> onHide;

  /// `pos` is a world point; hideTime > 0 closes it after that many seconds.
  void Show(engine::Vec3 pos, const std::string& title, const std::string& info, std::function<void()> hide,
            float hideTime);
  /// Cancels the auto-close, deactivates, runs onHide.
  void OnClose();
  std::string typeName() const override { return "ToolTip"; }
};

class ToolTipItem : public engine::Component {
 public:
  static constexpr const char* kTemplate = "ui/Popup/ToolTipItem";

  engine::RectTransform* rtfToolTip = nullptr;
  engine::RectTransform* rtfBg = nullptr;
  engine::Image* imgIcon = nullptr;
  /// Sprite names by CurrencyType value.
  std::vector<std::string> spriteItems;
  engine::Text* txtValue = nullptr;
  std::function<void()> onHide;
  bool isShow = false;

  void Show(engine::Vec3 pos, const core::GiftItem& item, std::function<void()> hide, float hideTime);
  /// The sprite for an item: a soul stone's tier sprite, else spriteItems[itemType]; "" when none.
  std::string GetIcon(const core::GiftItem& item) const;
  void OnClose();
  std::string typeName() const override { return "ToolTipItem"; }
};

}  // namespace shell
