#pragma once
// The lives dialog (DialogIndex::PopupLife, template "PopupLife"): the time to the next life, and
// 30 lives for 50 gems or for a rewarded video, at most 3 videos a day.
#include <string>

#include "engine/math.h"
#include "shell/ui/base_dialog.h"

namespace engine {
class Text;
class RectTransform;
}  // namespace engine

namespace shell {

class PopupLife : public BaseDialog {
 public:
  static constexpr int kPriceGems = 50;
  static constexpr int kLivesBought = 30;
  static constexpr int kVideosPerDay = 3;
  /// Videos watched today; the daily reset sets it back to 0.
  static constexpr const char* kVideosUsedKey = "remainning.life";

  engine::Text* txtDesc = nullptr;
  engine::RectTransform* tfDogtag = nullptr;  ///< where the bought lives fly from
  engine::Text* txtRemaining = nullptr;

  void WalkIn() override;
  void onUpdate() override;
  void OnGem();
  void OnFree();
  void OnBack();
  std::string typeName() const override { return "PopupLife"; }

 private:
  engine::Vec3 FlyFrom() const;
  void ShowVideosUsed(int used);
};

}  // namespace shell
