// The quests panel on the real menu, dialog framework and item-received dialog: a mission's claim
// (its coins or gems, its medals in the claim's own save), the medal bar's milestones and caps,
// the achievements' stages and the go buttons of both tabs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/tables/config_data_manager.h"
#include "core/tables/enum_names.h"
#include "engine/engine.h"
#include "engine/prefs.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "shell/dialogs/dialog_params.h"
#include "shell/dialogs/item_received_params.h"
#include "shell/localization/localize_mono.h"
#include "shell/widgets/tool_tip.h"
#include "shop/item_received/buy_zeni_dialog.h"
#include "shop/quests/achievement_tab.h"
#include "shop/quests/daily_task_panel.h"
#include "shop/quests/quest_go.h"
#include "shop/quests/quests_dialog.h"
#include "tests/support/live_ops_fixture.h"

namespace shop::quests {
namespace {

using core::DialogIndex;
using core::ViewIndex;

// Plays the panel as a player would, but through its handlers: the fixture opens the menu and the
// panel, a test writes counts or medals straight into the saved data, then calls a claim or go
// handler. The outcome is read in two steps. What is saved and which dialog opened are checked at
// once, while coins and gems are checked after simulated time, since they are credited later than
// the claim. Labels are redrawn by the load and show methods, so a test that changes data calls
// one of these before reading a label. Rows are addressed by their index in the record tables.
int rowOf(TypeMission type) {
  const auto& records = DailyTaskPanel::Records();
  for (size_t i = 0; i < records.size(); ++i)
    if (records[i].idMission == type) return static_cast<int>(i);
  return -1;
}

// The achievements' counterpart of rowOf. The -1 for an absent type has to be ruled out before the
// result is used as an index.
int achievementOf(TypeMission type) {
  const auto& records = Achievement::Records();
  for (size_t i = 0; i < records.size(); ++i)
    if (records[i].idMission == type) return static_cast<int>(i);
  return -1;
}

// Each test starts with the panel open on a menu of its own, on an empty in-memory store unless
// another one is passed in.
class QuestsPanelTest : public ::testing::Test {
 protected:
  explicit QuestsPanelTest(
      std::shared_ptr<engine::MemoryPrefsBackend> disk = std::make_shared<engine::MemoryPrefsBackend>())
      : live(std::move(disk)) {}

  void SetUp() override {
    // The counter is static and outlives a test, so it is reset before the menu is built.
    BuyZeniDialog::BuyZeniDialogCounter = 0;
    ASSERT_NE(live.showMenu(), nullptr);
    live.menu()->OnDailyMission();
    run().run(0.2);
    // daily() and achievements() dereference panel() without a check, so a panel that failed to
    // open has to stop the test here.
    ASSERT_NE(panel(), nullptr);
  }
  testing_support::CampaignRun& run() { return live.run; }
  core::DataManager& data() { return *live.run.data; }
  // Looked up afresh on each call, and null while the menu holds no quests object.
  QuestsDialog* panel() {
    auto* o = live.menu()->OBJ_DAILY_QUESTSA.get();
    return o ? o->getComponent<QuestsDialog>() : nullptr;
  }
  DailyTaskPanel& daily() { return *panel()->QuestTaskPanel; }
  Achievement& achievements() { return *panel()->QuestAchivement; }
  // The list stays in record order even after the rows are sorted on screen, because sorting
  // changes only the sibling index. That is why an index from rowOf still finds its row after a
  // claim. The type must be one the table lists.
  DailyTaskItem& row(TypeMission type) { return *daily().dailyTaskList[static_cast<size_t>(rowOf(type))]; }
  /// Today's count of a mission, as the actions that count it would leave it.
  void count(TypeMission type, int n) { data().GetDailyMission(static_cast<int>(type)).number = n; }
  // Null when the top dialog is of another type or there is none, which the tests read as "nothing
  // was paid".
  BuyZeniDialog* reward() { return run().topDialog<BuyZeniDialog>(); }

  testing_support::LiveOpsRun live;
};

// The login mission at chapter index 2: 10 × 3 coins through the item-received dialog, its 10
// medals on the bar and in the pass, the mission claimed, ALL and "mission.all" counted, the row
// at the bottom reading completed.
TEST_F(QuestsPanelTest, TheLoginMissionPaysItsCoinsAndMedals) {
  // The chapter has to be set before the load, because the load writes the reward labels: 10 × (2
  // + 1) = 30.
  data().setMapCurrent(2);
  daily().LoadDailyTaskData();
  EXPECT_EQ(row(TypeMission::LOGIN).LBL_REWARD->text(), "30")
      << "the login counted itself on the menu's set-up";
  EXPECT_TRUE(panel()->ReCheckDailyTask());
  // Taken before the claim, so that the later checks measure only what this claim adds.
  const int coins = data().zeni();
  const int pass = data().GetBattlePassProgress();

  daily().OnClaim(rowOf(TypeMission::LOGIN));
  ASSERT_NE(reward(), nullptr);
  EXPECT_EQ(reward()->txtValue->text(), "x30");
  EXPECT_TRUE(reward()->offersVideo());
  EXPECT_EQ(reward()->location, "DailyTaskPanel");
  // No time has run since the claim, so these checks see what the claim itself stored and nothing
  // that an animation added.
  EXPECT_EQ(data().battlePassData.dailyProgress, 10)
      << "the medals are in the claim's save, not the flight's landing";
  EXPECT_EQ(data().GetBattlePassProgress() - pass, 10);
  EXPECT_TRUE(data().GetDailyMission(static_cast<int>(TypeMission::LOGIN)).isClaimed);
  // Claiming a mission is what advances the mission ALL, once per claim.
  EXPECT_EQ(data().GetDailyMission(static_cast<int>(TypeMission::ALL)).number, 1);
  EXPECT_EQ(run().engine.prefs().getInt("mission.all"), 1);

  run().run(2.5);  // the coins and the medal land
  EXPECT_EQ(data().zeni() - coins, 30);
  EXPECT_EQ(daily().txtProgress->text(), "10/150");
  DailyTaskItem& login = row(TypeMission::LOGIN);
  EXPECT_EQ(login.LBL_CLAIM->text(),
            shell::localizationOf(run().engine)
                .upper(shell::localizationOf(run().engine).localize("Quest.Completed")));
  EXPECT_FALSE(login.BTN_CLAIM->interactable);
  EXPECT_EQ(login.object().siblingIndex(), static_cast<int>(daily().dailyTaskList.size()) - 1)
      << "claimed rows go last";
  EXPECT_EQ(row(TypeMission::ALL).object().siblingIndex(), 0) << "the mission ALL above all";

  // A second tap pays nothing more.
  live.closeDialogs();
  // The dialog is closed first, so that a null reward() can only mean that the second claim opened
  // nothing.
  daily().OnClaim(rowOf(TypeMission::LOGIN));
  EXPECT_EQ(reward(), nullptr);
  EXPECT_EQ(data().battlePassData.dailyProgress, 10);
}

// A gem mission pays its gems (not scaled by the chapter); a complete row sits above those in progress.
TEST_F(QuestsPanelTest, AGemMissionPaysItsGemsAndCompleteRowsComeFirst) {
  // At index 3 coins would pay four times their number, so a label of "x25" shows that gems are
  // left alone.
  data().setMapCurrent(3);
  count(TypeMission::STORY_MODE_HARD, 2);
  // Reads the new count and sorts the rows again; without it the sibling indexes would still
  // reflect the state before the count was set.
  daily().LoadDailyTaskData();
  DailyTaskItem& hard = row(TypeMission::STORY_MODE_HARD);
  EXPECT_EQ(hard.LBL_REWARD->text(), "x25");
  EXPECT_LT(hard.object().siblingIndex(), row(TypeMission::CASINO).object().siblingIndex());
  const int gems = data().diamond();
  daily().OnClaim(rowOf(TypeMission::STORY_MODE_HARD));
  ASSERT_NE(reward(), nullptr);
  EXPECT_EQ(reward()->txtValue->text(), "x25");
  run().run(2.5);
  EXPECT_EQ(data().diamond() - gems, 25);
  // Medals follow the reward's number whatever its currency, so 25 gems also bring 25 medals.
  EXPECT_EQ(data().battlePassData.dailyProgress, 25);
}

// The day's medals stop at 200, the pass at 1000; the claim still counts in full where it fits.
TEST_F(QuestsPanelTest, TheMedalsStopAtTheirCaps) {
  // The two caps apply separately. 190 + 30 stops at 200 while the pass goes from 500 to 530; 0 +
  // 30 gives 30 while the pass stops at 1000 instead of 1020.
  struct Case {
    int daily, pass, wantDaily, wantPass;
  };
  for (const Case c : {Case{190, 500, 200, 530}, Case{0, 990, 30, 1000}, Case{200, 1000, 200, 1000}}) {
    SCOPED_TRACE(std::to_string(c.daily) + " today, " + std::to_string(c.pass) + " in the pass");
    data().battlePassData.dailyProgress = c.daily;
    data().battlePassData.progress = c.pass;
    // Replacing the whole entry also clears the claimed flag left by the previous round, which
    // would otherwise block the next claim. The rows are not reloaded, so the claim has to work
    // from the saved data and not from what the row shows.
    data().GetDailyMission(static_cast<int>(TypeMission::ALL)) = {8, false};  // worth 30 medals
    daily().OnClaim(rowOf(TypeMission::ALL));
    EXPECT_EQ(data().battlePassData.dailyProgress, c.wantDaily);
    EXPECT_EQ(data().GetBattlePassProgress(), c.wantPass);
    live.closeDialogs();
  }
  // Lets the flights of the three claims finish before the bar is set by hand, so that none of
  // them lands during the checks below.
  run().run(1.5);  // the medals land
  data().battlePassData.dailyProgress = 200;
  daily().OnShowProgressToday();
  EXPECT_EQ(daily().txtProgress->text(), "200/150");
  // The text is right at once, but the fill is given a second before it is read.
  run().run(1);
  EXPECT_FLOAT_EQ(daily().imgProgress->fillAmount, 1);
}

// Milestone 0 opens at 30 medals: at 29 its button shows the reward's tooltip; at 30 it pays and is
// marked; once claimed it shows the tooltip again. Each kind of milestone pays by its entry.
TEST_F(QuestsPanelTest, MilestonesOpenAtThirtyMedalsAndPayOnce) {
  // The tooltip window may not exist before its first use, and once made it may be inactive, so
  // both count as not shown.
  auto tooltipShown = [] {
    engine::SceneObject* tip =
        shell::DialogManager::Existing()->FindSingleWindow(shell::ToolTipItem::kTemplate);
    return tip && tip->activeSelf();
  };
  // Writing the medals does not redraw the bar or its buttons; the call after it does.
  data().battlePassData.dailyProgress = 29;
  daily().OnShowProgressToday();
  EXPECT_FALSE(daily().animRewardProgress[0]->activeSelf());
  daily().OnGetRewardProgress(0);
  EXPECT_TRUE(tooltipShown());
  EXPECT_EQ(reward(), nullptr);
  // The milestone's own flag stays 0, so showing the tooltip does not use up the reward.
  EXPECT_EQ(run().engine.prefs().getInt("mission.complete.id0"), 0);
  // Longer than the tooltip's two seconds, so it must be gone by the check.
  run().run(2.5);
  EXPECT_FALSE(tooltipShown()) << "the tooltip hides after two seconds";

  data().battlePassData.dailyProgress = 30;
  daily().OnShowProgressToday();
  EXPECT_TRUE(daily().animRewardProgress[0]->activeSelf()) << "it invites the claim";
  daily().OnGetRewardProgress(0);
  ASSERT_NE(reward(), nullptr);
  EXPECT_EQ(reward()->txtValue->text(), "x500");
  EXPECT_EQ(reward()->location, "DailyTaskPanel");
  // This stored flag marks the milestone as paid, and it is already set while the reward dialog is
  // still open.
  EXPECT_EQ(run().engine.prefs().getInt("mission.complete.id0"), 1);
  EXPECT_TRUE(daily().objProgressComplete[0]->activeSelf());
  EXPECT_FALSE(daily().animRewardProgress[0]->activeSelf());
  live.closeDialogs();
  daily().OnGetRewardProgress(0);
  EXPECT_EQ(reward(), nullptr) << "claimed once";
  // Gives the tooltip raised by the repeated tap time to hide before the other milestones are
  // tried.
  run().run(2.5);

  // The table's other milestones: a random common stone, 30 gems, coins, two stones of tier 3.
  data().battlePassData.dailyProgress = 150;
  struct Case {
    int milestone;
    BuyZeniDialog::TypeItem type;
    int value;
  };
  for (const Case c :
       {Case{1, BuyZeniDialog::TypeItem::STONE, 1}, Case{2, BuyZeniDialog::TypeItem::GEM, 30},
        Case{3, BuyZeniDialog::TypeItem::COIN, 1500}, Case{4, BuyZeniDialog::TypeItem::STONE, 2}}) {
    SCOPED_TRACE("milestone " + std::to_string(c.milestone));
    daily().OnGetRewardProgress(c.milestone);
    ASSERT_NE(reward(), nullptr);
    EXPECT_EQ(reward()->typeItem, c.type);
    EXPECT_EQ(reward()->value, c.value);
    // The stone is drawn at random, so only the range of its ID can be checked; milestone 4 has a
    // fixed ID.
    if (c.milestone == 1) {
      EXPECT_GE(reward()->ID, 0);
      EXPECT_LE(reward()->ID, 2) << "a common tier";
    }
    if (c.milestone == 4) {
      EXPECT_EQ(reward()->ID, 3);
    }
    // Each reward has to be closed before the next claim, or reward() could return the previous
    // one.
    live.closeDialogs();
  }
  // Indexes come from template buttons: outside the five, nothing happens.
  for (int bad : {-1, 5}) {
    // The valid indexes run from 0 to 4, so -1 and 5 are the nearest ones outside on either side.
    daily().OnGetRewardProgress(bad);
    EXPECT_EQ(reward(), nullptr);
  }
}

// A stage reached twice over is claimed twice in a row: coins with the video bonus, then the next
// stage at once. A completed row reads its last target, cannot be pressed and sits last; a gem
// stage pays without the bonus.
TEST_F(QuestsPanelTest, AnAchievementReachedTwiceIsClaimedTwiceThenReadsCompleted) {
  // The panel opens on the daily tab, so the achievements are brought up before their rows are
  // read.
  panel()->ShowTab(OnTabQuests::ACHIVEMENTS);
  run().run(0.2);
  const int casino = achievementOf(TypeMission::CASINO);  // stages 10, 50, 200 for coins
  ASSERT_GE(casino, 0);
  core::AchievementDataNote* note = data().GetAchievement(static_cast<int>(TypeMission::CASINO));
  // 60 is past the targets 10 and 50 but short of 200, so exactly two claims are due.
  note->number = 60;
  EXPECT_TRUE(achievements().ReCheckAchievement());
  // Redraws and sorts the rows from the changed count, which the checks on position and text rely
  // on.
  achievements().LoadDataAchievement();
  DailyTaskItem& row = *achievements().achievementTaskList[static_cast<size_t>(casino)];
  EXPECT_EQ(row.object().siblingIndex(), 0) << "claimable first";
  EXPECT_EQ(row.LBL_TASK_DESCRIPTION->text(), "Spin the lucky wheel 10 times");
  const int coins = data().zeni();

  achievements().OnClaim(casino);
  ASSERT_NE(reward(), nullptr);
  EXPECT_EQ(reward()->value, 2000);
  EXPECT_TRUE(reward()->offersVideo());
  // The claim moves the stage on immediately, and the row is redrawn with the next target without
  // another load.
  EXPECT_EQ(data().GetAchievement(static_cast<int>(TypeMission::CASINO))->currentTarget, 1);
  EXPECT_EQ(row.LBL_TASK_DESCRIPTION->text(), "Spin the lucky wheel 50 times");
  // The count of 60 is cut to the stage's target of 50.
  EXPECT_EQ(row.LBL_TASK_PROGRESS->text(), "50/50");
  live.closeDialogs();
  achievements().OnClaim(casino);
  ASSERT_NE(reward(), nullptr);
  EXPECT_EQ(reward()->value, 8000);
  live.closeDialogs();
  run().run(2.5);
  // Both claims are credited in full: 2000 + 8000 = 10000.
  EXPECT_EQ(data().zeni() - coins, 10000);
  // At the third stage the count is below the target, so it is shown uncut and is still the full
  // 60: claims do not spend it.
  EXPECT_EQ(row.LBL_TASK_PROGRESS->text(), "60/200");

  // Fetched again rather than relying on the earlier pointer after two claims.
  note = data().GetAchievement(static_cast<int>(TypeMission::CASINO));
  // With three stages, index 3 is one past the last and means completed. The row falls back to
  // stage 2, so a count of 500 reads "200/200".
  note->currentTarget = 3;
  note->number = 500;
  achievements().LoadDataAchievement();
  EXPECT_EQ(row.LBL_TASK_PROGRESS->text(), "200/200");
  EXPECT_EQ(row.LBL_TASK_DESCRIPTION->text(), "Spin the lucky wheel 200 times");
  EXPECT_EQ(row.LBL_REWARD->text(), "25000");
  EXPECT_FALSE(row.BTN_CLAIM->interactable);
  EXPECT_EQ(row.object().siblingIndex(), static_cast<int>(achievements().achievementTaskList.size()) - 1);
  // The button is disabled, but the handler is called directly here, so it must refuse a completed
  // achievement by itself.
  achievements().OnClaim(casino);
  EXPECT_EQ(reward(), nullptr);

  const int story = achievementOf(TypeMission::STORY_MODE_NORMAL);  // gems
  data().GetAchievement(static_cast<int>(TypeMission::STORY_MODE_NORMAL))->number = 10;
  // The row is not reloaded after the count changes, so the claim has to read the stored count.
  achievements().OnClaim(story);
  ASSERT_NE(reward(), nullptr);
  EXPECT_EQ(reward()->typeItem, BuyZeniDialog::TypeItem::GEM);
  EXPECT_FALSE(reward()->offersVideo());
}

// Every claim's reward is owed from the claim's own save: a stop right after it (before the
// item-received dialog's icons or the medal land) loses nothing and repeats nothing.
class QuestsStopTest : public ::testing::Test {};

// Two runs share one in-memory store: the first claims and is destroyed, the second starts from
// whatever reached that store.
TEST_F(QuestsStopTest, AStopRightAfterAClaimKeepsItsMedalsAndCoins) {
  auto disk = std::make_shared<engine::MemoryPrefsBackend>();
  // Declared outside the block because the balance from before the claim is compared with the
  // second run's.
  int coins = 0;
  {
    testing_support::LiveOpsRun first(disk);
    ASSERT_NE(first.showMenu(), nullptr);
    first.menu()->OnDailyMission();
    first.run.run(0.2);
    auto* panel = first.menu()->OBJ_DAILY_QUESTSA->getComponent<QuestsDialog>();
    coins = first.run.data->zeni();
    // No time runs after this call, so the coins have not been credited and only the debt recorded
    // by the claim can bring them back.
    panel->QuestTaskPanel->OnClaim(rowOf(TypeMission::LOGIN));
    // Stopped here, before a frame has run.
  }
  testing_support::LiveOpsRun second(disk);
  core::DataManager& data = *second.run.data;
  // Medals and the claimed flag are there as soon as the data is loaded, before the scene is; only
  // the coins wait for sceneLoaded().
  EXPECT_EQ(data.battlePassData.dailyProgress, 10);
  EXPECT_TRUE(data.GetDailyMission(static_cast<int>(TypeMission::LOGIN)).isClaimed);
  second.sceneLoaded();
  EXPECT_EQ(data.zeni() - coins, 10) << "the owed coins are credited at the next start";
  // Loading the scene again must find the debt settled, or the same 10 coins would be paid twice.
  second.sceneLoaded();
  EXPECT_EQ(data.zeni() - coins, 10) << "once";
}

// One go button and where it should lead. A screen of None means that the menu stays, and a dialog
// of None means that none opens.
struct GoCase {
  const char* name;
  EView view;
  // The same view can lead elsewhere in the other table, so both values are needed to find the
  // destination.
  GoTable table;
  int progress;  ///< campaign levels cleared
  ViewIndex screen;
  DialogIndex dialog;
};

// Inherits the open panel, so each case leaves from the place where the buttons are.
class QuestsGoTest : public QuestsPanelTest, public ::testing::WithParamInterface<GoCase> {};

TEST_P(QuestsGoTest, AGoButtonLeadsWhereItsActionIsDone) {
  const GoCase& c = GetParam();
  for (ViewIndex v : {ViewIndex::CasinoView, ViewIndex::ShopView, ViewIndex::TournamentView,
                      ViewIndex::ArenaView, ViewIndex::PvpView})
    live.standIn(v);
  for (DialogIndex d : {DialogIndex::PopupConvert, DialogIndex::PopupIAP, DialogIndex::PopupLife,
                        DialogIndex::popupTalent, DialogIndex::OnlineAndFreeDialog})
    live.standIn(d);
  // A chapter has 15 levels, so a flat count splits into chapter and level: 10 becomes chapter 0,
  // level 10.
  data().setMapCurrent(c.progress / 15);
  data().setLevelCurrent(c.progress % 15);
  Go(run().engine, c.view, c.table);
  run().run(1.5);  // the curtain and the switch
  EXPECT_EQ(live.shownView(), c.screen == ViewIndex::None ? ViewIndex::MenuView : c.screen);
  EXPECT_EQ(live.shownDialog(), c.dialog);
  auto* shown = dynamic_cast<testing_support::RecordingDialog*>(shell::DialogManager::CurrentDialog());
  if (c.dialog == DialogIndex::PopupIAP) {
    auto params = std::dynamic_pointer_cast<shell::PopupIapParams>(shown->params);
    ASSERT_NE(params, nullptr);
    // The three views share one shop dialog, and the panel named in its parameters is what tells
    // them apart.
    const auto want = c.view == EView::CHEST  ? shell::PopupIapParams::TypePopup::CHEST
                      : c.view == EView::COIN ? shell::PopupIapParams::TypePopup::COINS
                                              : shell::PopupIapParams::TypePopup::GEMS;
    EXPECT_EQ(params->targetPanel, want);
  }
  if (c.dialog == DialogIndex::OnlineAndFreeDialog) {
    auto params = std::dynamic_pointer_cast<shell::OnlineParams>(shown->params);
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->tab, c.view == EView::ONLINE_REWARD ? shell::OnlineParams::OnlineTab::ONLINE
                                                          : shell::OnlineParams::OnlineTab::FREE);
  }
  // Reaching the screen is not enough: the game mode has to be set on the way as well.
  if (c.screen == ViewIndex::TournamentView) {
    EXPECT_EQ(run().game->gameMode, core::GameMode::TOURNAMENT);
  }
  if (c.screen == ViewIndex::SelectMapView) {
    EXPECT_EQ(run().game->gameMode, core::GameMode::VERSUS);
  }
  if (c.dialog == DialogIndex::MessageWithOptionDialog) {
    auto* message = shell::DialogManager::CurrentDialog();
    ASSERT_NE(message, nullptr);
    engine::Localization& loc = shell::localizationOf(run().engine);
    // The warning is filled with level 10, chapter 1 and the feature's name. Only its first ten
    // bytes are searched for, so the wording after them is not pinned here.
    const std::string want =
        loc.localize("Other.WarningFeature", {"10", "1", loc.localize("Tournament.Title")});
    EXPECT_NE(message->object()
                  .find("Content/Message")
                  ->getComponent<engine::Text>()
                  ->text()
                  .find(want.substr(0, 10)),
              std::string::npos);
  }
}

// The pairs show the rules at their edges. The daily tournament opens at 10 cleared levels and
// warns at 9, while the achievement one goes to the arena even at 0. COIN opens the shop from the
// daily table and leads nowhere from the achievement table.
constexpr GoCase kGoCases[] = {
    {"DailyCasino", EView::CASINO, GoTable::Daily, 0, ViewIndex::CasinoView, DialogIndex::None},
    {"DailyConvert", EView::CONVERT, GoTable::Daily, 0, ViewIndex::None, DialogIndex::PopupConvert},
    {"DailySplit", EView::SPLIT, GoTable::Daily, 0, ViewIndex::None, DialogIndex::PopupConvert},
    {"DailyHeroes", EView::HEROES, GoTable::Daily, 0, ViewIndex::ShopView, DialogIndex::None},
    {"DailyTournamentOpen", EView::TOURNAMENT, GoTable::Daily, 10, ViewIndex::TournamentView,
     DialogIndex::None},
    {"DailyTournamentBeforeLevelTen", EView::TOURNAMENT, GoTable::Daily, 9, ViewIndex::None,
     DialogIndex::MessageWithOptionDialog},
    {"DailyCampaign", EView::CAMPAIGN, GoTable::Daily, 0, ViewIndex::SelectMapView, DialogIndex::None},
    {"DailyChest", EView::CHEST, GoTable::Daily, 0, ViewIndex::None, DialogIndex::PopupIAP},
    {"DailyCoins", EView::COIN, GoTable::Daily, 0, ViewIndex::None, DialogIndex::PopupIAP},
    {"DailyGems", EView::GEM, GoTable::Daily, 0, ViewIndex::None, DialogIndex::PopupIAP},
    {"DailyLife", EView::LIFE, GoTable::Daily, 0, ViewIndex::None, DialogIndex::PopupLife},
    {"DailyOnline", EView::ONLINE_REWARD, GoTable::Daily, 0, ViewIndex::None,
     DialogIndex::OnlineAndFreeDialog},
    {"DailyFree", EView::FREE_REWARD, GoTable::Daily, 0, ViewIndex::None, DialogIndex::OnlineAndFreeDialog},
    {"DailyNowhere", EView::TEST1, GoTable::Daily, 0, ViewIndex::None, DialogIndex::None},
    {"AchievementTournament", EView::TOURNAMENT, GoTable::Achievement, 0, ViewIndex::ArenaView,
     DialogIndex::None},
    {"AchievementBoss", EView::MODE_BOSS, GoTable::Achievement, 0, ViewIndex::ArenaView, DialogIndex::None},
    {"AchievementFighters", EView::USING_HERO, GoTable::Achievement, 0, ViewIndex::ShopView,
     DialogIndex::None},
    {"AchievementTalents", EView::EVOVLE, GoTable::Achievement, 0, ViewIndex::None, DialogIndex::popupTalent},
    {"AchievementMerge", EView::MERGE, GoTable::Achievement, 0, ViewIndex::None, DialogIndex::PopupConvert},
    {"AchievementChest", EView::CHEST, GoTable::Achievement, 0, ViewIndex::None, DialogIndex::PopupIAP},
    {"AchievementCampaign", EView::CAMPAIGN, GoTable::Achievement, 0, ViewIndex::SelectMapView,
     DialogIndex::None},
    {"AchievementPvpThroughTheMenusGate", EView::MODE_PVP, GoTable::Achievement, 12, ViewIndex::PvpView,
     DialogIndex::None},
    {"AchievementNowhere", EView::COIN, GoTable::Achievement, 0, ViewIndex::None, DialogIndex::None},
};

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, QuestsGoTest, ::testing::ValuesIn(kGoCases),
                         [](const ::testing::TestParamInfo<GoCase>& info) {
                           return std::string(info.param.name);
                         });

// Every description the tables name has a text; a row shows it with its target, in every sheet.
TEST_F(QuestsPanelTest, EveryRowReadsItsTextInEveryLanguage) {
  engine::Localization& loc = shell::localizationOf(run().engine);
  for (const std::string sheet : {"English", "Japan", "BDN", "TBN", "ThaiLan", "VietNam"}) {
    SCOPED_TRACE(sheet);
    loc.setLanguage(sheet);
    // Gives the labels time to take up the new language before they are read.
    run().run(0.1);
    for (size_t i = 0; i < DailyTaskPanel::Records().size(); ++i) {
      const auto& record = DailyTaskPanel::Records()[i];
      EXPECT_TRUE(loc.hasKey(record.desciption)) << record.desciption;
      const std::string shown = daily().dailyTaskList[i]->LBL_TASK_DESCRIPTION->text();
      EXPECT_EQ(shown, loc.localize(record.desciption, {std::to_string(record.target)}));
      // A brace left in the text would mean a placeholder that the target did not fill.
      EXPECT_EQ(shown.find('{'), std::string::npos) << shown;
    }
    for (size_t i = 0; i < Achievement::Records().size(); ++i) {
      // Asks for the text directly instead of reading a label, as the achievements tab is not
      // opened in this test. Getting the key back would mean that the sheet has no text for it.
      const std::string shown = achievements().DescriptionOf(Achievement::Records()[i]);
      EXPECT_NE(shown, Achievement::Records()[i].txtQuestAchivement) << "a key on screen";
    }
  }
  loc.setLanguage("English");
}

}  // namespace
}  // namespace shop::quests
