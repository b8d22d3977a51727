#pragma once
// The single pre-battle dialog (DialogIndex::BoosterDialog, template "BoosterDialog"): the match
// title (a campaign level, or the tournament round), its rewards, the boosters and the lives it
// costs; Fight charges the lives and starts the match through GameManager::OnPlay. And the
// booster purchase dialog (DialogIndex::BuyBoosterDialog, template "BuyBoosterDialog"): one
// booster for the next fight, for MapCurrent x 10 + 50 gems or a rewarded video; when it closes
// the team dialog opens again, whichever dialog opened it.
#include <memory>
#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "modes/prebattle/booster_params.h"
#include "shell/ui/base_dialog.h"

namespace engine {
class Engine;
}

namespace modes {

/// Template properties: "objButtons", "objTicks" (three each, in BoosterType order),
/// "txtLevel", "txtLevelTournament", "objLabelRewardTournament", "txtLifeSpend", "txtRewardCoin",
/// "txtRewardGem", "txtRewardHero", "txtBoosterDMG", "txtBoosterHp", "objInfoStar",
/// "objRewardHero", "objRewardCoin", "objRewardGem", "objLabelReward", "objLayoutReward". Its
/// buttons call OnNext, OnBack and AdsBoost(0..2).
class BoosterDialog : public shell::BaseDialog {
 public:
  static constexpr const char* kInterstitialPlacement = "BoosterDialog";
  static constexpr int kTournamentLives = 10;
  /// The round names, by the bracket's current round.
  static constexpr const char* nameRound[4] = {"Tournament.Round", "Tournament.Quarter", "Tournament.Semi",
                                               "Tournament.Final"};

  std::vector<engine::Handle<engine::SceneObject>> objButtons, objTicks;
  engine::Handle<engine::Text> txtLevel, txtLevelTournament, txtLifeSpend, txtRewardCoin, txtRewardGem,
      txtRewardHero, txtBoosterDMG, txtBoosterHp;
  engine::Handle<engine::SceneObject> objLabelRewardTournament, objInfoStar, objRewardHero, objRewardCoin,
      objRewardGem, objLabelReward, objLayoutReward;
  int LifeSpend = 0;
  int currentScene = -1;

  void Setup(std::shared_ptr<shell::DialogParams> params) override;
  void WalkIn() override;
  void UpdateUI();
  /// Fight.
  void OnNext();
  void OnBack();
  void AdsBoost(int boosterType);

 private:
  std::shared_ptr<BoosterDialogParams> _params, _cacheParams;
};

/// Template properties: "txtBoosterName", "txtBoosterName2", "txtCostGem", "txtBoosterDesc",
/// "btnBack", "btnGem", "btnVideo", "imgIcon", "sprites" (three icons in BoosterType order).
class BuyBoosterDialog : public shell::BaseDialog {
 public:
  static constexpr const char* kLocationPrefix = "BuyBoosterDialog_";

  engine::Handle<engine::Text> txtBoosterName, txtBoosterName2, txtCostGem, txtBoosterDesc;
  engine::Handle<engine::Button> btnBack, btnGem, btnVideo;
  engine::Handle<engine::Image> imgIcon;
  std::vector<std::string> sprites;
  BoosterType boosterType = BoosterType::DMG;

  /// MapCurrent x 10 + 50.
  static int Price();
  /// "DMG", "HP" or "KI".
  static const char* TypeName(BoosterType type);

  void Setup(std::shared_ptr<shell::DialogParams> params) override;
  void WalkIn() override;
  /// Opens the team dialog again, without a record.
  void WalkOut() override;
  void OnBack();
  void OnGem();
  void OnVideo();

 private:
  /// The booster is owned for the next fight.
  void Grant();
  bool hasRecord_ = false;
};

/// The booster's flag on the game manager (BoostPower, BoostHp, BoostKi).
bool* BoosterFlag(BoosterType type);

/// Registers both dialogs.
void registerBoosterDialogs(engine::Engine& engine);

}  // namespace modes
