// The pre-battle team dialog on the real dialog framework: what each mode charges and what a
// shortage does, the title, rewards and booster labels, the Hard choice, and the records a result
// popup opens it with.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/log.h"
#include "engine/ui/graphic.h"
#include "modes/campaign/select_map_view.h"
#include "modes/prebattle/booster_dialog_3vs3.h"
#include "shell/dialogs/common_dialogs.h"
#include "shell/lives/popup_life.h"
#include "shell/localization/localize_mono.h"
#include "tests/support/campaign_fixture.h"

namespace modes {
namespace {

using core::DialogIndex;
using core::GameMode;
using core::ViewIndex;

// Opens the team dialog through the dialog manager, presses its buttons by calling their handlers,
// and reads back lives, tickets, labels and the screen reached. The mode, chapter and level are
// shared state outside the dialog and are set before it is shown, because its title, cost and
// rewards depend on them. Tests on this fixture share one run within a test and may reopen the
// dialog; the table tests build a new run for each case, so one case's charge can't reach the
// next.
class TeamDialogTest : public ::testing::Test {
 protected:
  testing_support::CampaignRun run;

  // Chapter and level count from 0. The short run gives the dialog a few frames before its labels
  // are read. The result is null if the manager shows nothing or another type, so callers assert
  // it first. Leaving out the record passes null, which is how a plain reopening is made.
  BoosterDialog3vs3* open(GameMode mode, int chapter, int level,
                          std::shared_ptr<BoosterDialog3vs3Params> record = nullptr) {
    run.game->gameMode = mode;
    core::MapSelection::MapSelected = chapter;
    core::MapSelection::LevelSelected = level;
    auto* dialog =
        dynamic_cast<BoosterDialog3vs3*>(shell::DialogManager::Show(DialogIndex::BoosterDialog3vs3, record));
    run.run(0.1);
    return dialog;
  }
  ViewIndex screen() const { return shell::ViewManager::Existing()->currentViewIndex; }
  // Expected words pass through the game's own localization, so a changed translation doesn't
  // break the tests.
  std::string text(const char* key) { return shell::localizationOf(run.engine).localize(key); }
};

// What Fight charges in each mode, and that a fight which cannot be paid for charges nothing.
TEST(TeamDialog, FightChargesItsModesCostOrStopsWithoutCharging) {
  struct Case {
    const char* what;
    GameMode mode;
    bool hard;  // the level is won on Easy and Hard is chosen
    int lives, bossTickets, tournamentTickets;
    bool team;  // some fighter in the team
    int livesAfter, bossAfter, tournamentAfter;
    ViewIndex screen;  // VS screen when the fight starts
    DialogIndex dialogOnTop;
  };
  // Easy takes 5 lives (100 to 95) and Hard 7 (100 to 93). Holding exactly 7 is enough and leaves
  // 0, while 4 falls short of 5 and stays 4. Boss mode takes one ticket and, at 0, keeps the team
  // dialog open. The tournament takes a ticket if there is one (1 to 0), yet at 0 the fight still
  // starts.
  const Case cases[] = {
      {"campaign on Easy", GameMode::VERSUS, false, 100, 3, 5, true, 95, 3, 5, ViewIndex::PrepareFightView,
       DialogIndex::None},
      {"campaign on Hard", GameMode::VERSUS, true, 100, 3, 5, true, 93, 3, 5, ViewIndex::PrepareFightView,
       DialogIndex::None},
      {"too few lives", GameMode::VERSUS, false, 4, 3, 5, true, 4, 3, 5, ViewIndex::EmptyView,
       DialogIndex::PopupLife},
      {"exactly enough", GameMode::VERSUS, true, 7, 3, 5, true, 0, 3, 5, ViewIndex::PrepareFightView,
       DialogIndex::None},
      {"boss with tickets", GameMode::MODE_3VS3, false, 100, 3, 5, true, 100, 2, 5,
       ViewIndex::PrepareFightView, DialogIndex::None},
      {"boss without", GameMode::MODE_3VS3, false, 100, 0, 5, true, 100, 0, 5, ViewIndex::EmptyView,
       DialogIndex::BoosterDialog3vs3},
      {"tournament ticket", GameMode::TOURNAMENT, false, 100, 3, 1, true, 100, 3, 0,
       ViewIndex::PrepareFightView, DialogIndex::None},
      {"tournament free", GameMode::TOURNAMENT, false, 100, 3, 0, true, 100, 3, 0,
       ViewIndex::PrepareFightView, DialogIndex::None},
      {"no fighter", GameMode::VERSUS, false, 100, 3, 5, false, 100, 3, 5, ViewIndex::EmptyView,
       DialogIndex::MessageDialog},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::CampaignRun fresh;
    fresh.setLives(c.lives);
    fresh.data->setBossModeTicket(c.bossTickets);
    fresh.data->setTournamentTicket(c.tournamentTickets);
    if (!c.team) {
      // -1 marks an empty slot; all three must be cleared, as the case needs a team with no
      // fighter at all.
      fresh.game->setPlayer(-1);
      fresh.game->setPlayer2(-1);
      fresh.game->setPlayer3(-1);
    }
    // The Easy win has to be recorded before the dialog opens. Without it Hard is refused and the
    // case would be charged 5 lives instead of 7.
    if (c.hard) fresh.data->SetCompletedLevel(0, 0, 0);
    fresh.game->gameMode = c.mode;
    core::MapSelection::MapSelected = 0;
    core::MapSelection::LevelSelected = 0;
    auto* dialog =
        dynamic_cast<BoosterDialog3vs3*>(shell::DialogManager::Show(DialogIndex::BoosterDialog3vs3));
    ASSERT_NE(dialog, nullptr);
    if (c.hard) dialog->OnBtnDif(1);
    // Has to exist before OnNext, as the not-found line looked for below is logged during or after
    // that call.
    engine::LogCapture logs;
    dialog->OnNext();
    fresh.run(1);
    EXPECT_EQ(core::LifeSystemTask::LifeCurrent(), c.livesAfter);
    EXPECT_EQ(fresh.data->BossModeTicket(), c.bossAfter);
    EXPECT_EQ(fresh.data->TournamentTicket(), c.tournamentAfter);
    // A screen not built yet is asked for, and refused with its not-found line.
    if (c.screen == ViewIndex::EmptyView || shell::ViewManager::CanShow(c.screen)) {
      EXPECT_EQ(shell::ViewManager::Existing()->currentViewIndex, c.screen);
    } else {
      EXPECT_TRUE(logs.contains("[ViewManager] Not found " + shell::viewIndexName(c.screen)));
    }
    shell::BaseDialog* top = fresh.topDialog<shell::BaseDialog>();
    // No open dialog counts as None, so a started fight also proves that the team dialog has
    // closed.
    EXPECT_EQ(top ? top->dialogID : DialogIndex::None, c.dialogOnTop);
    if (c.dialogOnTop == DialogIndex::PopupLife) {
      EXPECT_TRUE(dialog->isShow) << "the team dialog waits under it";
    }
    if (c.dialogOnTop == DialogIndex::MessageDialog) {
      EXPECT_EQ(fresh.topDialog<shell::MessageDialog>()->msg->text(), "not enought hero to continue");
    }
  }
}

TEST_F(TeamDialogTest, TheCampaignShowsTheLevelItsRewardsAndTheBoosterBonuses) {
  BoosterDialog3vs3* dialog = open(GameMode::VERSUS, 2, 4);
  ASSERT_NE(dialog, nullptr);
  // The title adds one to both zero-based numbers: chapter 2, level 4 reads "3-5".
  EXPECT_EQ(dialog->txtLevel->text(), text("Heroes.Level") + " 3-5");
  EXPECT_EQ(dialog->txtBoosterDMG->text(), "+20% DMG") << "no talents learnt";
  EXPECT_EQ(dialog->txtBoosterHp->text(), "+30% HP");
  EXPECT_EQ(dialog->txtLifeSpend->text(), "5");
  // 1500 + 2 x 500 + (4 + 30) x 200 coins, 50 gems for a boss, 2 fragments: a first clear.
  EXPECT_EQ(dialog->txtRewardCoin->text(), "9300");
  EXPECT_EQ(dialog->txtRewardGem->text(), "50");
  EXPECT_EQ(dialog->txtRewardHero->text(), "x2");
  EXPECT_TRUE(dialog->objRewardGem->activeSelf());
  EXPECT_TRUE(dialog->btnHard->object().activeSelf());
}

// Rounding must hide the float error, so 22.000002 reads "22", yet keep a real fraction: 0.3 +
// 0.125 is 0.425 and reads "42.5". Whole results carry no decimal point.
TEST(TeamDialog, BoosterPercentsReadAsAPlayerExpects) {
  struct Case {
    float fraction;
    const char* shown;
  };
  // A talent of 0.02 on top of 0.2 is 22.000002 in single precision.
  for (const Case c :
       {Case{0.2f, "20"}, Case{0.02f + 0.2f, "22"}, Case{0.3f + 0.125f, "42.5"}, Case{0.0f, "0"}})
    EXPECT_EQ(BoosterDialog3vs3::BoosterPercent(c.fraction), c.shown) << c.fraction;
}

TEST_F(TeamDialogTest, HardStaysClosedUntilTheLevelIsWonOnEasyThenPaysFirstClearRewards) {
  BoosterDialog3vs3* dialog = open(GameMode::VERSUS, 0, 0);
  ASSERT_NE(dialog, nullptr);
  // Nothing has been won yet, so the press must leave the difficulty, the cost and the top dialog
  // as they were.
  dialog->OnBtnDif(1);
  EXPECT_EQ(run.game->dif(), 0) << "refused without a word";
  EXPECT_EQ(run.topDialog<shell::BaseDialog>(), dialog);
  EXPECT_EQ(dialog->txtLifeSpend->text(), "5");
  EXPECT_TRUE(dialog->skeletonLockHard->activeSelf());

  // The win is recorded while the dialog is open, so it is hidden and opened again to set itself
  // up from the new progress.
  run.data->SetCompletedLevel(0, 0, 0);
  shell::DialogManager::Hide();
  dialog = open(GameMode::VERSUS, 0, 0);
  // By the reward sum used for the campaign test, chapter 0, level 0 gives 1500 + 0 + 0 = 1500
  // coins; a tenth of that is 150.
  EXPECT_EQ(dialog->txtRewardCoin->text(), "150") << "a repeat on Easy pays a tenth";
  EXPECT_FALSE(dialog->objRewardGem->activeSelf());
  // The lock stays active while its opening plays, so it can be checked only after some frames.
  run.run(1);
  EXPECT_FALSE(dialog->skeletonLockHard->activeSelf()) << "the lock plays open";
  // Hard keeps its own record of clears: the Easy win doesn't count there, so the full 1500 coins
  // and the gems come back.
  dialog->OnBtnDif(1);
  EXPECT_EQ(run.game->dif(), 1);
  EXPECT_EQ(dialog->txtLifeSpend->text(), "7");
  EXPECT_EQ(dialog->txtRewardCoin->text(), "1500");
  EXPECT_EQ(dialog->txtRewardGem->text(), "20");
  EXPECT_TRUE(dialog->objRewardGem->activeSelf());
  EXPECT_TRUE(dialog->objHardSelected->activeSelf());
  EXPECT_FALSE(dialog->objEasySelected->activeSelf());
}

TEST_F(TeamDialogTest, BossModeAndTheTournamentUseTheCompactLayout) {
  // Round 2 is the one titled with "Tournament.Semi"; boss mode ignores it.
  run.data->tournamentData.roundCurrent = 2;
  struct Case {
    GameMode mode;
    std::string title;
  };
  for (const Case& c :
       {Case{GameMode::MODE_3VS3, "Boss Mode"},
        Case{GameMode::TOURNAMENT, shell::localizationOf(run.engine).upper(text("Tournament.Semi"))}}) {
    BoosterDialog3vs3* dialog = open(c.mode, 0, 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->txtLevel->text(), c.title);
    // Neither mode is paid for in lives, so the cost is 0 and its label is hidden along with the
    // rewards and the difficulty buttons.
    EXPECT_EQ(dialog->LifeSpend, 0);
    EXPECT_FALSE(dialog->txtLifeSpend->object().activeSelf());
    EXPECT_FALSE(dialog->objLayoutReward->activeSelf());
    EXPECT_FALSE(dialog->btnEasy->object().activeSelf());
    EXPECT_FLOAT_EQ(dialog->rectButtonPlay->anchoredPosition().x, 0);
    // Closes the dialog so that the next mode sets it up afresh.
    shell::DialogManager::Hide();
  }
}

// A result popup's record stays in force while the dialog reopens inside one scene (the booster
// purchase dialog reopens it without one) and goes at the first set-up in another scene.
TEST_F(TeamDialogTest, ARecordIsKeptInItsSceneAndDroppedInTheNext) {
  auto record = std::make_shared<BoosterDialog3vs3Params>();
  record->eType = BoosterDialogParams::EType::REPLAY;
  BoosterDialog3vs3* dialog = open(GameMode::VERSUS, 0, 0, record);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->_params, record);
  shell::DialogManager::Hide();
  open(GameMode::VERSUS, 0, 0);
  // `dialog` still points at the instance from the first opening, so this also relies on the pool
  // reusing it. The pointers are compared, so a copy of the record would fail.
  EXPECT_EQ(dialog->_params, record);
  shell::DialogManager::Hide();
  // Shifts the scene number the dialog remembers instead of loading a scene; the next set-up then
  // finds it different from the active one and lets the record go.
  dialog->currentScene += 1;  // as after a scene change
  open(GameMode::VERSUS, 0, 0);
  EXPECT_EQ(dialog->_params, nullptr);
}

TEST(TeamDialog, ResultPopupRecordsLeaveTheBattleForTheirScreen) {
  struct Case {
    const char* what;
    BoosterDialogParams::EType type;
    bool backToMap;
    int livesAfter;
    ViewIndex arrival;
  };
  // Going on and replaying each cost the 5 lives of an Easy fight (100 to 95), while the way back
  // to the map is free, although it shares the NEXT type and differs only in the flag.
  const Case cases[] = {
      {"next level", BoosterDialogParams::EType::NEXT, false, 95, ViewIndex::PrepareFightView},
      {"back to the map", BoosterDialogParams::EType::NEXT, true, 100, ViewIndex::SelectMapView},
      {"replay", BoosterDialogParams::EType::REPLAY, false, 95, ViewIndex::PrepareFightView},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::CampaignRun fresh;
    auto record = std::make_shared<BoosterDialog3vs3Params>();
    record->eType = c.type;
    record->isBackToWorldMap = c.backToMap;
    // The previous level and map differ from the selection set below (level 1, map 0), so a replay
    // that failed to restore them would show.
    record->PrevLevel = 6;
    record->PrevMap = 1;
    record->npc = 3;
    // The empty middle slot checks that the three opponents return to their own places, with no
    // closing of gaps.
    record->npc2 = -1;
    record->npc3 = 7;
    fresh.game->gameMode = GameMode::VERSUS;
    core::MapSelection::MapSelected = 0;
    core::MapSelection::LevelSelected = 1;
    auto* dialog =
        dynamic_cast<BoosterDialog3vs3*>(shell::DialogManager::Show(DialogIndex::BoosterDialog3vs3, record));
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(fresh.engine.activeScene(), 2) << "inside the battle";
    // No frames run after this call, so hiding the dialog, paying the lives and choosing the
    // arrival screen must all be done when it returns.
    dialog->OnNext();
    EXPECT_FALSE(dialog->isShow);
    EXPECT_EQ(core::LifeSystemTask::LifeCurrent(), c.livesAfter);
    // The battle is left through a scene change, so the destination is read from the game's stored
    // view and not from the screen now shown.
    EXPECT_EQ(fresh.game->defaultViewIndex, c.arrival);
    if (c.type == BoosterDialogParams::EType::REPLAY) {
      EXPECT_EQ(core::MapSelection::LevelSelected, 6);
      EXPECT_EQ(core::MapSelection::MapSelected, 1);
      EXPECT_EQ(fresh.game->npc, 3);
      EXPECT_EQ(fresh.game->npc2, -1);
      EXPECT_EQ(fresh.game->npc3, 7);
    }
  }
}

}  // namespace
}  // namespace modes
