#pragma once
// The currency bar at the top of the menu screens: coins, gems, lives and spin tickets, redrawn on
// every wallet change while it is enabled, with buy-more buttons. It also tells DialogManager
// where the reward fly-in icons must land, each frame after the layout.
//
// Template: "ui/Widgets/TopUIMenu" (assets/ui/Widgets/TopUIMenu.json), a 1280-wide strip anchored
// to the top of its parent. Build it as a direct child of a screen, e.g.
//   engine::Templates::of(engine).instantiate(shell::TopUIMenu::kTemplate, &screenObject);
// or copy its JSON as a child of the screen's template.
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/handle.h"
#include "engine/object.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace core {
class DataManager;
}

namespace shell {

class TopUIMenu : public engine::Component {
 public:
  static constexpr const char* kTemplate = "ui/Widgets/TopUIMenu";

  engine::Text* txtCoin = nullptr;
  engine::Text* txtGem = nullptr;
  engine::Text* txtTicket = nullptr;      ///< lives
  engine::Text* txtTicketSpin = nullptr;  ///< may be absent
  engine::RectTransform* tfCoin = nullptr;
  std::vector<engine::SceneObject*> objX2;  ///< double-gem badges
  engine::RectTransform* vtCoin = nullptr;
  engine::RectTransform* vtGem = nullptr;
  engine::RectTransform* vtTicket = nullptr;   ///< spin-ticket counter
  engine::RectTransform* vtDogtag = nullptr;   ///< lives counter
  engine::RectTransform* vtParrent = nullptr;  ///< the bar's own rectangle, found when enabled

  /// Redraws the counters; skipped while the saved game is not loaded.
  void OnRefreshItem();
  void OnShowCoinPacks();
  void OnShowGemPacks();
  void OnShowTicket();
  void OnShowTicketSpin();

  void onEnabled() override;
  void onLateUpdate() override;
  void onDisabled() override;
  std::string typeName() const override { return "TopUIMenu"; }

 private:
  void WriteFlyTargets();
  engine::Handle<core::DataManager> subscribedTo_;
  engine::ListenerId itemChange_ = 0;
};

}  // namespace shell
