#pragma once
// The campaign's victory panel (template "ui/Popup/PopupWin"), also of the first-launch tutorial
// fight, put on the battle HUD when a won fight ends. Show advances the selection and the saved
// progress, rates the fight with stars, pays the gems at once and the coins when the player
// takes or declines the video offer (x2, x3 or x5), fills the piggy bank; the claim then saves
// the stars and the completion and counts the win toward a sale offer. Next, Replay, Home and
// Upgrade leave.
#include <array>
#include <memory>
#include <string>

#include "battle/hud/result_popups.h"
#include "engine/event.h"
#include "engine/routine.h"
#include "shell/localization/localize_mono.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace shell {
class TutorialView1;
}

namespace modes::results {

class PiggyPanel;

/// Template ("PopupWin"): "txtCoin", "txtDiamond", "imgStarsWin" (three), "txtCoinReward",
/// "txtGemReward", "objGemReward", "txtNext", "txtXCoin", "objIconVideo", "btnX2", "btnNoThank",
/// "objOffer" (the offer's buttons), "objEnd" (Next, Replay, Home, Upgrade), "objUpgradeHeroNote",
/// "objBragoG5" (the fighter offer's entry, while "PopupComboBragoG5" is 0), "piggy", and the coach marks
/// "tutorialView", "tutorialGamePlay" (after the first-launch fight, key "TutorialGamePlay") and
/// "tutorialTalent" (when the talents open, key "GoTalent").
class PopupWin : public engine::Component {
 public:
  static constexpr const char* kTemplate = "ui/Popup/PopupWin";
  static constexpr const char* kCounterKey = "popupwin.counter";
  static constexpr float kClaimDelay = 2;
  /// Wins shown since start-up or the last multiplier video.
  static inline int countWin = 0;

  engine::Text* txtCoin = nullptr;
  engine::Text* txtDiamond = nullptr;
  std::vector<engine::Image*> imgStarsWin;
  engine::Text* txtCoinReward = nullptr;
  engine::Text* txtGemReward = nullptr;
  engine::SceneObject* objGemReward = nullptr;
  engine::Text* txtNext = nullptr;
  engine::Text* txtXCoin = nullptr;
  engine::SceneObject* objIconVideo = nullptr;
  engine::Button* btnX2 = nullptr;
  engine::Button* btnNoThank = nullptr;
  engine::SceneObject* objOffer = nullptr;
  engine::SceneObject* objEnd = nullptr;
  engine::SceneObject* objUpgradeHeroNote = nullptr;
  engine::SceneObject* objBragoG5 = nullptr;
  PiggyPanel* piggy = nullptr;
  shell::TutorialView1* tutorialView = nullptr;
  shell::TutorialView1* tutorialGamePlay = nullptr;
  shell::TutorialView1* tutorialTalent = nullptr;

  int LevelCurrent = 0, MapCurrent = 0;
  std::array<bool, 3> isStars{};
  bool isFirstWin = false;
  int coinReward = 0, gemReward = 0;
  int multiplier = 2;
  bool isBackToWorldMap = false;
  /// The rating dialog is asked for at the end: never asked before, and the third level won.
  bool isShowRate = false;
  bool tutorial = false;
  /// The coins were handed out (taken or declined): the offer's buttons do nothing more.
  bool coinsPaid = false;
  bool claimed = false;

  void Show(std::shared_ptr<battle::FightResult> result);
  void ShowReward();
  /// The wallet texts, kept current while coins and gems fly in.
  void ShowWallet();
  void OnX2();
  void OnNoThank();
  void OnNext();
  void OnReplay();
  void OnHome();
  void OnUpgrade();
  void OnPiggyBank();
  void OnBragoG5();
  void OnShowCoinPacks();
  void OnShowGemPacks();
  /// The star clip's event once the coins are handed out: claims the win, counts it, then the
  /// end buttons, the milestone events and coach marks, and the rating dialog or a sale offer.
  void OnEventUpStarReward();
  /// Saves the stars and the completion (once), clears the battle's win cache.
  void Claim();
  void Off();

  void onDisabled() override;
  void onDestroyed() override;

 private:
  void Multiply();
  engine::Routine CheckFreeCard();
  engine::Routine IEUpStarReward();
  void Leave(core::ViewIndex view);
  void Unsubscribe();

  std::shared_ptr<battle::FightResult> result_;
  engine::ListenerId buyListener_ = 0;
  shell::LocalizeSubscription languageChanged_;
  engine::ListenerId walletListener_ = 0;
};

void registerPopupWin();

}  // namespace modes::results
