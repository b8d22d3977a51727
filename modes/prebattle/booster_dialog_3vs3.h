#pragma once
// The pre-battle team dialog (DialogIndex::BoosterDialog3vs3, template "BoosterDialog3vs3"): the
// last stop before a campaign or boss-mode fight. It shows the level's title and rewards, the
// cost, the booster buttons, the Easy/Hard choice of a campaign level and the team; Fight
// charges the cost (lives, a boss ticket or a tournament ticket) and starts the fight through
// the VS screen.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/game/game_manager.h"
#include "engine/math.h"
#include "modes/prebattle/booster_params.h"
#include "shell/ui/base_dialog.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace shell {
class TutorialView1;
}

namespace modes {

/// A fighter card (template "SelectHeroItem": "fighterIndex", "img_fighter", "imgBackground",
/// "imgRank", "objLock", "objSelected"); nothing fills one yet, since no screen calls OnShow.
class SelectHeroItem : public engine::Component {
 public:
  int fighterIndex = 0;
  engine::Image* img_fighter = nullptr;
  engine::Image* imgBackground = nullptr;
  engine::Image* imgRank = nullptr;
  engine::SceneObject* objLock = nullptr;
  engine::SceneObject* objSelected = nullptr;
  std::function<void(SelectHeroItem&)> onClick;
  bool unlock = false;

  bool isSelected() const;
  void OnSelectedCard();
  void UnSelectedCard();
  /// Calls onClick with the card when it is unlocked and a callback is set.
  void OnClick();
  /// Reads the fighter's row: lock, rank background and badge, portrait; active only unlocked.
  void OnShow(std::function<void(SelectHeroItem&)> callback);
};

/// One team slot's face on the dialog (template "TeamSlotFace": "slot", "txtName", "objEmpty"):
/// the name of the fighter in that slot, or the empty mark.
class TeamSlotFace : public engine::Component {
 public:
  int slot = 0;
  engine::Text* txtName = nullptr;
  engine::SceneObject* objEmpty = nullptr;
  void Refresh();
  void onEnabled() override { Refresh(); }
};

/// Template ("BoosterDialog3vs3", with BaseDialog's properties): the references and values named
/// like the fields below.
class BoosterDialog3vs3 : public shell::BaseDialog {
 public:
  static constexpr const char* kInterstitialPlacement = "BoosterDialog3vs3";
  static constexpr const char* kNoHeroMessage = "not enought hero to continue";
  static constexpr const char* kBossModeTitle = "Boss Mode";
  /// The tint of the difficulty button that is not chosen.
  static constexpr engine::Color kUnchosenTint{0.5f, 0.5f, 0.5f, 1};

  engine::Button* btnEasy = nullptr;
  engine::Button* btnHard = nullptr;
  engine::SceneObject* objEasySelected = nullptr;
  engine::SceneObject* objHardSelected = nullptr;
  /// The lock over the Hard button: idle while Hard is closed, played open once it is won on Easy.
  engine::SceneObject* skeletonLockHard = nullptr;
  engine::Button* btnPlay = nullptr;
  std::string sprPlayNormal, sprPlayGray;
  std::vector<engine::SceneObject*> objButtons;  ///< buy buttons, in BoosterType order
  std::vector<engine::SceneObject*> objTicks;    ///< owned marks, same order
  shell::TutorialView1* tutorialView = nullptr;
  std::vector<engine::SceneObject*> objStoryMode;  ///< not used
  engine::Text* txtLevel = nullptr;
  engine::Text* txtLifeSpend = nullptr;
  engine::SceneObject* objTopUI = nullptr;
  engine::Text* txtRewardCoin = nullptr;
  engine::Text* txtRewardGem = nullptr;
  engine::Text* txtRewardHero = nullptr;
  engine::Text* txtBoosterDMG = nullptr;
  engine::Text* txtBoosterHp = nullptr;
  engine::SceneObject* objInfoStar = nullptr;
  engine::SceneObject* objRewardHero = nullptr;
  engine::SceneObject* objRewardCoin = nullptr;
  engine::SceneObject* objRewardGem = nullptr;
  engine::SceneObject* objLabelReward = nullptr;
  engine::SceneObject* objLayoutReward = nullptr;
  engine::RectTransform* rectButtonPlay = nullptr;
  engine::RectTransform* rectTextPlay = nullptr;
  engine::Vec3 posButtonPlay{};
  engine::Vec3 posTextPlay{};

  /// The record in force, or none.
  std::shared_ptr<BoosterDialog3vs3Params> _params;
  /// The last record received in the current scene.
  std::shared_ptr<BoosterDialog3vs3Params> _paramsCache;
  /// The build index of the scene the cache was filled in.
  int currentScene = -1;
  int LifeSpend = 0;
  bool _canPlay = false;
  const std::array<std::string, 4> nameRound{"Tournament.Round", "Tournament.Quarter", "Tournament.Semi",
                                             "Tournament.Final"};

  void Setup(std::shared_ptr<shell::DialogParams> params) override;
  void WalkIn() override;
  void WalkOut() override { BaseDialog::WalkOut(); }

  void UpdateUI();
  void CheckPlay();
  void CheckButtonDif();
  /// Fight.
  void OnNext();
  void OnBack();
  void AdsBoost(int boosterType);
  void OnBtnChange(int slot);
  void OnClickHeroCard(SelectHeroItem* card);
  void OnBtnDif(int dif);

  /// "+20%": a booster's percent, at most two decimals, no trailing zeros.
  static std::string BoosterPercent(float fraction);

 private:
  /// The compact layout of boss mode and the tournament, or the campaign's full one.
  void Layout(bool full);
  void ShowRewards();
  void ShowCampaignTitle();
  void PlayHardLock(bool open);
  /// Charges the fight; false when it must not start.
  bool Charge();
};

/// Leaves the battle scene for the main scene behind its loading screen; the main scene then
/// shows the screen core::GameManager was told to.
void ChangeSceneToMenus();

/// Registers the team dialog's component types.
void registerBoosterDialog3vs3(engine::Engine& engine);

}  // namespace modes
