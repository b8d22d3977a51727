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

namespace shell {
class TutorialView1;
}

namespace modes::results {

class PiggyPanel;

/// Template ("PopupLose"): "rtfSpin", "rtfShop", "rtfTalent", "objHome", "noteSpin" (the free
/// spin's badge), "noteUpgrade" (some fighter can move on), "imgTalent", "piggy", "tutorialView"
/// (the upgrade coach mark; its "viewname" is the key that arms it).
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
  engine::SceneObject* noteSpin = nullptr;
  engine::SceneObject* noteUpgrade = nullptr;
  shell::TutorialView1* tutorialView = nullptr;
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
  void Leave(core::ViewIndex view, bool interstitial = true);
  bool coachMarkRunning() const;
  /// Arms the upgrade coach mark when the team's first fighter can take its next level.
  void ArmCoachMark(int totalLevel);
  void Unsubscribe();
  std::shared_ptr<battle::FightResult> result_;
  engine::ListenerId buyListener_ = 0;
  shell::LocalizeSubscription languageChanged_;
};

void registerPopupLose();

}  // namespace modes::results
