#pragma once
// The defeat panel of campaign and boss-mode fights (template "ui/Popup/PopupLose"), put on the
// battle HUD when a lost fight ends. It pays nothing but the piggy-bank fill, points at ways to
// get stronger, offers a sale after every fourth defeat and leaves through Replay, Home,
// Upgrade, the casino or the talents.
#include <memory>

#include "battle/hud/result_popups.h"
#include "engine/event.h"
#include "shell/localization/localize_mono.h"

namespace engine {
class Image;
}

namespace modes::results {

class PiggyPanel;

/// Template ("PopupLose"): "rtfSpin", "rtfShop", "rtfTalent", "objHome", "noteUpgrade",
/// "imgTalent", "piggy".
class PopupLose : public engine::Component {
 public:
  static constexpr const char* kTemplate = "ui/Popup/PopupLose";
  static constexpr const char* kCounterKey = "popuplose.counter";
  /// The total level from which the talents open.
  static constexpr int kTalentsLevel = 5;

  engine::SceneObject* rtfSpin = nullptr;
  engine::SceneObject* rtfShop = nullptr;
  engine::SceneObject* rtfTalent = nullptr;
  engine::SceneObject* objHome = nullptr;
  engine::SceneObject* noteUpgrade = nullptr;
  engine::Image* imgTalent = nullptr;
  PiggyPanel* piggy = nullptr;

  void Show(std::shared_ptr<battle::FightResult> result);
  void OnHome();
  void OnReplay();
  void OnSpin();
  void OnUpgrade();
  void OnConvert();
  void OnTalents();
  void OnPiggyBank();
  void OnShowCoinPacks();
  void OnShowGemPacks();
  void Off();

  void onUpdate() override;
  void onDisabled() override;
  void onDestroyed() override;

 private:
  void Leave(core::ViewIndex view);
  void Unsubscribe();
  std::shared_ptr<battle::FightResult> result_;
  engine::ListenerId buyListener_ = 0;
  shell::LocalizeSubscription languageChanged_;
};

void registerPopupLose();

}  // namespace modes::results
