#pragma once
// The talents dialog (DialogIndex::popupTalent, template "PopupTalent"): nine account-wide
// talents, one button each (TalentNode). An upgrade costs coins and a slot earned by first
// campaign clears; the talent that gains the level is drawn by a roulette that runs over the
// buttons and favours talents of low level, and a result panel shows the old and new value.
//
// The drawn talent is owed from the moment it is paid for: the coins' save (or, for the free
// tutorial upgrade, the dialog's own save) writes it into the owed-rewards record, and the
// roulette's landing credits it. A stop while the roulette turns credits it at the next start,
// once.
//
// Templates: "TalentNode" on each button ("talent", "btnTalent", "spBgNormal", "spBgClick",
// "spIconNormal", "spIconLock", "imgBg", "imgIcon", "txtLevel", "objLock"); "PopupTalent" on
// the dialog ("tfButtonBack", "tfContent", "btnUpgrade", "objCoin", "txtCoinUpgrade",
// "txtUpgradeNoti", "matBtnUpgradeNormal", "matBtnUpgradeGray" (button sprites),
// "objTalentUpgrade", "imgBGTalentUpgrade", "imgIconTalentUpgrade", "txtTitleTalentUpgrade",
// "txtLevelTalentUpgrade", "txtInfoTalentUpgrade", "txtOldValueTalentUpgrade",
// "txtValueTalentUpgrade", "talentNodes", "tutorial", "spinMaxTime", "spinMinTime", "maxRound").
#include <memory>
#include <string>
#include <vector>

#include "core/tables/config_talent_data.h"
#include "core/tables/table_records.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "shell/ui/base_dialog.h"

namespace shell {
class TutorialView1;
}

namespace heroes {

class TalentNode : public engine::Component {
 public:
  core::ETalent talent = core::ETalent::STRENGTH;
  engine::Handle<engine::Button> btnTalent;
  std::string spBgNormal, spBgClick, spIconNormal, spIconLock;
  engine::Handle<engine::Image> imgBg, imgIcon;
  engine::Handle<engine::Text> txtLevel;
  engine::Handle<engine::SceneObject> objLock;

  /// The player's level of the talent: lock, icon and "level + 1".
  void Show();
  /// Grows (scale above 1: the pressed background) or shrinks to scale over time.
  void OnScale(float scale, float time);
  /// The level was raised: redraw and pop the level text.
  void OnUpgrade();
  /// The tooltip of the talent's current value.
  void OnClick();

  void onCreated() override;
  std::string typeName() const override { return "TalentNode"; }
};

class PopupTalent : public shell::BaseDialog {
 public:
  static constexpr const char* kSpendLocation = "PopupTalent_ButtonUpgrade";
  /// Set to 1 by the main menu when the first upgrade is due: the dialog's tutorial then runs.
  static constexpr const char* kTutorialKey = "PopupTalent";
  static constexpr int kQuestEvolve =
      static_cast<int>(core::ConfigDailyMissionRecord::TypeMission::QUEST_EVOLVE);

  engine::Handle<engine::RectTransform> tfButtonBack, tfContent;
  engine::Handle<engine::Button> btnUpgrade;
  engine::Handle<engine::SceneObject> objCoin;
  engine::Handle<engine::Text> txtCoinUpgrade, txtUpgradeNoti;
  std::string matBtnUpgradeNormal, matBtnUpgradeGray;
  engine::Handle<engine::SceneObject> objTalentUpgrade;
  engine::Handle<engine::Image> imgBGTalentUpgrade, imgIconTalentUpgrade;
  engine::Handle<engine::Text> txtTitleTalentUpgrade, txtLevelTalentUpgrade, txtInfoTalentUpgrade,
      txtOldValueTalentUpgrade, txtValueTalentUpgrade;
  std::vector<engine::Handle<TalentNode>> talentNodes;
  engine::Handle<shell::TutorialView1> tutorial;
  float spinMaxTime = 0.5f;
  float spinMinTime = 0.12f;
  int maxRound = 5;

  int _targetId = 0;
  bool isSpin = false;

  void Setup(std::shared_ptr<shell::DialogParams> params) override;
  void WalkIn() override;
  void WalkOut() override;

  void LoadUpgrade();
  void OnUpgrade();
  void Close();
  void OnScaleNode(int id, bool up);
  void ActiveButtonTalentNodes(bool on);
  void ShowTalentUpgrade(int talentId);
  void ResetFx();

  /// Closing (button, back key) is refused while the roulette turns.
  bool IsTutorial() override { return isSpin; }
  /// Whether the dialog's tutorial runs now.
  bool TutorialRunning() const;
  /// Node `current` of the roulette, for tests.
  int RouletteNode() const { return current_; }

 protected:
  void OnDialogHidden() override;

 private:
  /// Draws the roulette's target; false when no talent can take a level.
  bool DrawTarget();
  /// Writes the target into the owed-rewards record (unflushed) and starts the roulette.
  void StartRoulette();
  engine::Routine IESpin();
  /// One roulette step: the current node back to 1, the next one up.
  void Step();
  void Lands();

  int current_ = 0;
  int owedId_ = 0;
  engine::RoutineHandle spin_;
};

/// Registers the talent buttons and the dialog.
void registerTalents();

}  // namespace heroes
