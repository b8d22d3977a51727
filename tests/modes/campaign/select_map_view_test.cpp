// The world map on the real screen and dialog frameworks, over the shipped tables and templates:
// what a player at a given point of the campaign finds open, where the marker points, what a pick
// starts, the star badge, the locked chapters and the way back.
#include "modes/campaign/select_map_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/scroll_lists.h"
#include "engine/ui/selectable.h"
#include "modes/campaign/campaign_rules.h"
#include "shell/dialogs/common_dialogs.h"
#include "shell/dialogs/dialog_params.h"
#include "shell/localization/localize_mono.h"
#include "tests/support/campaign_fixture.h"

namespace modes {
namespace {

using core::DialogIndex;
using core::ViewIndex;

// Stands in for a real dialog and records how it was opened. params starts as null, so a null
// there shows an opening without a record only when setups has also gone up.
class RecordingDialog : public shell::BaseDialog {
 public:
  int setups = 0;
  std::shared_ptr<shell::DialogParams> params;
  void Setup(std::shared_ptr<shell::DialogParams> p) override {
    BaseDialog::Setup(p);
    ++setups;
    params = p;
  }
};

class WorldMapTest : public ::testing::Test {
 protected:
  testing_support::CampaignRun run;

  // Switches to the map and lets the engine run before reading the current view. The cast gives
  // null when another view is showing, so callers assert the result before using it.
  SelectMapView* show() {
    shell::ViewManager::SwitchView(ViewIndex::SelectMapView);
    run.run(1);
    return dynamic_cast<SelectMapView*>(shell::ViewManager::CurrentView());
  }
  // Puts the player at a point of the Easy campaign: earlier chapters are opened in full, the
  // current one up to and including the given level. setProgress(2, 6) opens all levels of
  // chapters 0 and 1 and levels 0 to 6 of chapter 2. It only opens levels and never closes one, so
  // calls on the same run add up.
  void setProgress(int chapter, int level) {
    run.data->setMapCurrent(chapter);
    run.data->setLevelCurrent(level);
    for (int c = 0; c <= chapter; ++c)
      for (int l = 0; l < (c < chapter ? campaign::kLevels : level + 1); ++l)
        run.data->OnUnlockedLevel(l, 0, c);
  }
  // Uses at() so that a chapter or level outside the built map throws instead of reading past the
  // end. The node belongs to the map, so the reference must not outlive it.
  SelectLevelNode& node(SelectMapView& map, int chapter, int level) {
    return *map.selectLevelGroups.at(static_cast<size_t>(chapter))->levelNodes.at(static_cast<size_t>(level));
  }
  // Looks the key up in the engine's own localization, so the tests compare against the text in
  // the current language rather than fixed wording.
  std::string text(const char* key) { return shell::localizationOf(run.engine).localize(key); }
  shell::BaseDialog* top() { return run.topDialog<shell::BaseDialog>(); }
};

TEST_F(WorldMapTest, ANewPlayerFindsLevelOneOneOpenOnEasyAndEverythingElseClosed) {
  // No setProgress call comes first, so this is the untouched state of a new run.
  SelectMapView* map = show();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(run.game->dif(), 0);
  EXPECT_EQ(SelectMapView::MapSelected, 0) << "the -1 of a fresh start becomes the furthest chapter";
  EXPECT_EQ(SelectMapView::LevelSelected, 0);
  EXPECT_EQ(map->idMap, 0);

  EXPECT_TRUE(node(*map, 0, 0)._unlock);
  EXPECT_TRUE(node(*map, 0, 0).btnNode->interactable);
  for (int level = 1; level < campaign::kLevels; ++level) {
    EXPECT_FALSE(node(*map, 0, level)._unlock) << level;
    EXPECT_FALSE(node(*map, 0, level).btnNode->interactable) << level;
  }
  // An assertion that stops the test, because the lines below index the list up to 9.
  ASSERT_EQ(map->mapScrollItems.size(), 10u);
  EXPECT_FALSE(map->mapScrollItems[0]->isLocked());
  EXPECT_EQ(map->mapScrollItems[0]->txtProgress->text(), "1/15");
  for (size_t c = 1; c < 10; ++c) EXPECT_TRUE(map->mapScrollItems[c]->isLocked()) << c;
  // Chapters are counted from 0 in code and from 1 on screen, so chapter 0 fills the text with
  // "1".
  EXPECT_EQ(map->txtChapterName->text(), shell::localizationOf(run.engine).localize("Other.Chapter", {"1"}));

  ASSERT_TRUE(map->objTargetLevel->activeSelf());
  const engine::Vec3 marker = map->objTargetLevel->transform().position();
  const engine::Vec3 first = node(*map, 0, 0).transform().position();
  EXPECT_NEAR(marker.x, first.x, 0.01f);
  EXPECT_NEAR(marker.y, first.y, 0.01f);

  EXPECT_TRUE(map->isLockedHard);
  EXPECT_EQ(map->imgButtonHard->sprite, map->spriteButtonLock_Hard);
  // With Hard locked, the call has to leave the difficulty and both tab markers as they were and
  // answer with a message instead.
  map->OnSelectDif(1);
  auto* message = run.topDialog<shell::MessageDialog>();
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->msg->text(), text("Other.NotificationSelectMode"));
  EXPECT_EQ(run.game->dif(), 0) << "the map stays on Easy";
  EXPECT_TRUE(map->objSelectEasy->activeSelf());
  EXPECT_FALSE(map->objSelectHard->activeSelf());
}

// Each chapter left behind on Easy opens its first level on Hard, and the Hard tab shows those
// chapters open; the furthest of them is the furthest chapter on Hard.
TEST_F(WorldMapTest, ChaptersLeftBehindOnEasyOpenOnHard) {
  struct Case {
    int mapCurrent;
    int hardCurrent;
  };
  // With MapCurrent 3, chapters 0, 1 and 2 lie behind the player, so those three are open on Hard
  // and the furthest is 2. The cases share one run and must go upward: unlocks from an earlier
  // case stay, and would be wrong for a smaller MapCurrent after it.
  for (const Case c : {Case{1, 0}, Case{3, 2}, Case{9, 8}}) {
    SCOPED_TRACE("MapCurrent " + std::to_string(c.mapCurrent));
    setProgress(c.mapCurrent, 0);
    SelectMapView* map = show();
    ASSERT_NE(map, nullptr);
    // setProgress unlocks on difficulty 0 only, so the Hard progress checked here has to be
    // derived from the Easy one.
    EXPECT_EQ(run.data->MapHardCurrent(), c.hardCurrent);
    EXPECT_FALSE(map->isLockedHard);
    for (int chapter = 0; chapter < 10; ++chapter)
      EXPECT_EQ(run.data->OnGetUnlockLevel(0, 1, chapter), chapter < c.mapCurrent ? 1 : 0) << chapter;

    map->OnSelectDif(1);
    EXPECT_TRUE(map->objSelectHard->activeSelf());
    EXPECT_EQ(top(), nullptr) << "no message: Hard is open";
    for (int chapter = 0; chapter < 10; ++chapter)
      EXPECT_EQ(map->mapScrollItems[static_cast<size_t>(chapter)]->isLocked(), chapter >= c.mapCurrent)
          << chapter;
    EXPECT_EQ(SelectMapView::MapSelected, c.hardCurrent) << "a new tab starts at its furthest chapter";
    EXPECT_EQ(map->mapScrollItems[0]->txtProgress->text(), "1/15") << "levels open on Hard";
    // Leaves the map so that show() in the next case is a real change of view and the map opens
    // again with the new progress.
    shell::ViewManager::SwitchView(ViewIndex::EmptyView);
    run.run(1);
  }
}

TEST_F(WorldMapTest, APickSelectsTheLevelFillsTheEnemiesAndOpensTheTeamDialogOnce) {
  auto& team = run.standInDialog<RecordingDialog>(DialogIndex::BoosterDialog3vs3);
  setProgress(2, 6);
  SelectMapView* map = show();
  ASSERT_NE(map, nullptr);
  // The picks below use nodes of chapter 2, so the map must have started on that chapter.
  ASSERT_EQ(SelectMapView::MapSelected, 2);
  // Set to another mode first, so that finding VERSUS afterwards proves that the pick changed it.
  run.game->gameMode = core::GameMode::ARCADE;

  SelectLevelNode& level = node(*map, 2, 3);
  level.btnNode->click();
  level.btnNode->click();  // a second quick tap
  // A different level is refused as well while the dialog is open. Had this click counted,
  // LevelSelected would be 1 instead of 3.
  node(*map, 2, 1).btnNode->click();
  EXPECT_EQ(team.setups, 1);
  EXPECT_EQ(team.params, nullptr) << "opened without a record";
  EXPECT_EQ(SelectMapView::LevelSelected, 3);
  EXPECT_EQ(run.game->gameMode, core::GameMode::VERSUS);
  // The battle table is indexed by chapter and level just like the nodes, so node (2, 3) must
  // bring the three enemies of maps[2].level[3].
  const core::SLevel& enemies = core::ConfigDataManager::configBattleMap->maps[2].level[3];
  EXPECT_EQ(run.game->npc, enemies.npc1);
  EXPECT_EQ(run.game->npc2, enemies.npc2);
  EXPECT_EQ(run.game->npc3, enemies.npc3);

  shell::DialogManager::Hide();
  node(*map, 2, 1).btnNode->click();
  EXPECT_EQ(team.setups, 2) << "once the dialog has closed, the next pick works";
  EXPECT_EQ(SelectMapView::LevelSelected, 1);
}

TEST_F(WorldMapTest, TheMarkerPointsAtTheFirstOpenLevelNotYetWon) {
  // Levels 0 to 5 are open and 0 to 2 get won, so the marker belongs on level 3.
  setProgress(0, 5);
  for (int level = 0; level < 3; ++level) run.data->SetCompletedLevel(level, 0, 0);
  SelectMapView* map = show();
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(map->objTargetLevel->activeSelf());
  EXPECT_NEAR(map->objTargetLevel->transform().position().x, node(*map, 0, 3).transform().position().x,
              0.01f);

  // After this levels 0 to 5 are all won and level 6 is still closed, which leaves the marker no
  // target. OnShowLevelsMap redraws the chapter in the view that is already open.
  for (int level = 3; level <= 5; ++level) run.data->SetCompletedLevel(level, 0, 0);
  map->OnShowLevelsMap(0);
  EXPECT_FALSE(map->objTargetLevel->activeSelf()) << "every open level is won";
}

TEST_F(WorldMapTest, ABossShowsItsRewardUntilWonAndStarsShowOnceWonOnEasy) {
  setProgress(0, 4);
  // The arguments are level, difficulty, chapter and star. Level 0 gets its first star on Easy and
  // its third on Hard, so a mix-up of the two rows would show.
  run.data->SetStarLevel(0, 0, 0, 0);
  run.data->SetStarLevel(0, 1, 0, 2);
  SelectMapView* map = show();
  ASSERT_NE(map, nullptr);
  SelectLevelNode& boss = node(*map, 0, 4);
  EXPECT_TRUE(boss.isLevelBoss);
  EXPECT_TRUE(boss.objReward->activeSelf());
  for (engine::Image* star : boss.imgStars) EXPECT_FALSE(star->object().activeSelf());
  SelectLevelNode& first = node(*map, 0, 0);
  EXPECT_FALSE(first.imgStars[0]->object().activeSelf()) << "a star without the win shows nothing";

  // Both wins are on Easy. The boss has no star, yet its stars must appear: the win decides
  // whether stars are visible, and earning one only decides whether it is grey.
  run.data->SetCompletedLevel(4, 0, 0);
  run.data->SetCompletedLevel(0, 0, 0);
  map->OnShowLevelsMap(0);
  EXPECT_FALSE(boss.objReward->activeSelf());
  for (engine::Image* star : boss.imgStars) EXPECT_TRUE(star->object().activeSelf());
  const std::vector<bool> easyEarned{true, false, false}, hardEarned{false, false, true};
  for (size_t s = 0; s < 3; ++s) {
    EXPECT_EQ(!first.imgStars[s]->grey, easyEarned[s]) << s;
    EXPECT_EQ(!first.imgHardStars[s]->grey, hardEarned[s]) << s;
  }
}

// Stars of both difficulties count for the chapter's track (at most 90); the badge shows while
// an open cell still has its free or its premium reward to take.
TEST(WorldMap, StarsOfBothDifficultiesOpenTrackCells) {
  struct Case {
    int easyStars, hardStars;  // earned level by level, three per level
    int openCells;             // of the six (15, 30, 45, 60, 75, 90 stars)
  };
  // The cases sit on the edges of the cells: 14 stars open none and 15 open the first, 15 + 15 =
  // 30 open the second, and 45 + 45 = 90 open all six.
  for (const Case c : {Case{0, 0, 0}, Case{14, 0, 0}, Case{15, 0, 1}, Case{15, 15, 2}, Case{45, 45, 6}}) {
    SCOPED_TRACE(std::to_string(c.easyStars) + " + " + std::to_string(c.hardStars) + " stars");
    // A new run for each case, since stars once set would otherwise carry over into the next
    // count.
    testing_support::CampaignRun run;
    ASSERT_EQ(core::ConfigDataManager::configStarReward->MapId[0].Reward[1].starUnlock, 30);
    // Star n goes to level n / 3 as its star n % 3, filling levels in order. For 15 stars the last
    // is n = 14, the third star of level 4.
    for (int dif = 0; dif < 2; ++dif)
      for (int n = 0; n < (dif == 0 ? c.easyStars : c.hardStars); ++n)
        run.data->SetStarLevel(n / 3, dif, 0, n % 3);
    shell::ViewManager::SwitchView(ViewIndex::SelectMapView);
    run.run(1);
    auto* map = dynamic_cast<SelectMapView*>(shell::ViewManager::CurrentView());
    ASSERT_NE(map, nullptr);
    const auto& cells = run.data->rewardStar[0].lstCell;
    for (size_t i = 0; i < cells.size(); ++i)
      EXPECT_EQ(cells[i].isUnlock, static_cast<int>(i) < c.openCells) << i;
    EXPECT_EQ(map->noteButtonStarReward->activeSelf(), c.openCells > 0);
    EXPECT_EQ(map->txtStars->text(), std::to_string(c.easyStars + c.hardStars) + "/90");
  }
}

TEST_F(WorldMapTest, TheBadgeWaitsForEitherRewardOfAnOpenCellEvenWithoutThePremiumTrack) {
  struct Case {
    bool freeTaken, premiumTaken;
    bool badge;
  };
  SelectMapView* map = show();
  ASSERT_NE(map, nullptr);
  ASSERT_FALSE(run.data->rewardStar[0].isUnlockPorvil);
  auto& cell = run.data->rewardStar[0].lstCell[0];
  // The cell is opened by hand because this run has no stars. The badge then goes out only when
  // both rewards are taken, so a premium reward left on a closed premium track still keeps it lit.
  cell.isUnlock = true;
  for (const Case c : {Case{false, false, true}, Case{true, false, true}, Case{false, true, true},
                       Case{true, true, false}}) {
    cell.isclaim = c.freeTaken;
    cell.isCollect = c.premiumTaken;
    // The flags were changed directly on the data, so the badge has to be worked out again by
    // hand.
    map->CheckNoteStar();
    EXPECT_EQ(map->noteButtonStarReward->activeSelf(), c.badge) << c.freeTaken << c.premiumTaken;
  }
}

// On the Hard tab the answer is Hard's and its OK goes back to the furthest chapter on Hard, not
// to Easy's furthest chapter: that one is locked on Hard, and going there would ask again forever.
TEST_F(WorldMapTest, SwipingToALockedChapterSaysSoAndItsOkGoesBackToTheFurthestChapterOfTheTab) {
  struct Case {
    int dif;
    int swipeTo;
    const char* message;
    int backTo;
  };
  // With progress (1, 3) Easy has chapters 0 and 1 open, so chapter 3 is locked and the way back
  // leads to 1. Hard has only chapter 0 open, so chapter 2 is locked and the way back leads to 0.
  for (const Case c :
       {Case{0, 3, "Other.NotificationSelectMap", 1}, Case{1, 2, "Other.NotificationSelectMode", 0}}) {
    SCOPED_TRACE(c.message);
    setProgress(1, 3);
    SelectMapView* map = show();
    ASSERT_NE(map, nullptr);
    map->OnSelectDif(c.dif);
    // The scroll takes time and the lock is answered only after it comes to rest, hence the check
    // right here and again after the run.
    map->magnetic->scrollToIndex(c.swipeTo, true);
    EXPECT_EQ(top(), nullptr) << "no message while the carousel still moves";
    run.run(2);
    EXPECT_EQ(map->idMap, c.swipeTo) << "the locked chapter's levels stay visible";
    EXPECT_FALSE(node(*map, c.swipeTo, 0).btnNode->interactable);
    auto* message = run.topDialog<shell::MessageWithOptionDialog>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->msg->text(), text(c.message));
    // The handler is called directly rather than by a click, so it is first checked to be set.
    ASSERT_TRUE(message->OnOptionButton);
    message->OnOptionButton();
    run.run(2);
    // The selected chapter, the carousel's position and the chapter whose levels are drawn are
    // kept separately, and after the way back all three must agree.
    EXPECT_EQ(SelectMapView::MapSelected, c.backTo);
    EXPECT_EQ(map->magnetic->currentSelectedIndex(), c.backTo);
    EXPECT_EQ(map->idMap, c.backTo);
    shell::DialogManager::Hide();
    shell::ViewManager::SwitchView(ViewIndex::EmptyView);
    run.run(1);
  }
}

TEST(WorldMap, BackLeadsToTheArenaHubOrToTheMenuWhileTheHubIsNotBuilt) {
  for (bool hubBuilt : {false, true}) {
    testing_support::CampaignRun run;
    if (hubBuilt) {
      run.standInView<shell::View>(ViewIndex::ArenaView);
    } else {
      // The hub's entry names a template that is not there.
      shell::ViewManager::Existing()
          ->view_Pool->Find(shell::viewTemplateName(ViewIndex::ArenaView))
          ->prefabName = "NoArenaView";
    }
    shell::ViewManager::SwitchView(ViewIndex::SelectMapView);
    run.run(1);
    auto* map = dynamic_cast<SelectMapView*>(shell::ViewManager::CurrentView());
    ASSERT_NE(map, nullptr);
    // OnBack only starts the change of view. The engine has to run before the current index tells
    // where it led, and with no hub template that is the menu.
    map->OnBack();
    run.run(2);
    EXPECT_EQ(shell::ViewManager::Existing()->currentViewIndex,
              hubBuilt ? ViewIndex::ArenaView : ViewIndex::MenuView);
  }
}

}  // namespace
}  // namespace modes
