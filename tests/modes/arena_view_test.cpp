// The arena hub on the real screen framework and its template: the tabs and their progress gates,
// the boss tickets, the boss picker on each difficulty, and what a boss play hands the team
// dialog. The screens and dialogs it leads to are recording stand-ins.
#include "modes/arena/arena_view.h"

#include <gtest/gtest.h>

#include "core/game/map_selection.h"
#include "shell/localization/localize_mono.h"
#include "tests/modes/modes_fixture.h"

namespace modes {
namespace {

using core::DialogIndex;
using core::ViewIndex;
using testing_support::ModesFixture;

class ArenaTest : public ::testing::Test {
 protected:
  ModesFixture f;
  ArenaView* arena = nullptr;

  // A chapter has 15 levels, both counted from zero: a total of 14 is the last level of chapter 0,
  // 15 is level 0 of chapter 1, and 32 is level 2 of chapter 2.
  void setProgress(int total) {
    f.data->setMapCurrent(total / 15);
    f.data->setLevelCurrent(total % 15);
  }
  ArenaView* open(std::shared_ptr<core::ViewParams> params = nullptr) {
    // May be called again within a test; arena then points to the view shown last. EXPECT is used
    // because ASSERT cannot be used in a function that returns a value.
    arena = f.show<ArenaView>(ViewIndex::ArenaView, std::move(params));
    EXPECT_NE(arena, nullptr);
    return arena;
  }
  // Reads through arena, so open has to come first.
  engine::SceneObject& screen() { return arena->object(); }
  std::string localize(const std::string& key, const std::vector<std::string>& args = {}) {
    return shell::localizationOf(f.engine).localize(key, args);
  }
};

// --- tab gates ---------------------------------------------------------------------------------

struct GateCase {
  const char* name;
  int tab;
  const char* button;
  int totalLevel;
  ViewIndex opens;  ///< None: the feature warning shows instead
  // Level, chapter and feature name, in the order the warning text takes them. A case that opens
  // nothing needs all three, because the test reads the third.
  std::vector<std::string> warning;
};
// Lets a failing case print its name; without it the test library would dump the bytes of the
// struct.
void PrintTo(const GateCase& c, std::ostream* os) {
  *os << c.name;
}

class ArenaGates : public ArenaTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(ArenaGates, PlayOpensOrWarnsByCampaignProgress) {
  const GateCase& c = GetParam();
  f.standInView(ViewIndex::TournamentView);
  f.standInView(ViewIndex::SelectMapView);
  f.standInDialog(DialogIndex::BoosterDialog3vs3);
  setProgress(c.totalLevel);
  open(std::make_shared<ArenaParams>(c.tab));
  ASSERT_TRUE(ModesFixture::click(screen(), c.button));
  f.run(1.5);
  if (c.opens != ViewIndex::None) {
    EXPECT_EQ(f.shownView(), c.opens);
    // Cases that open a view have no warning arguments, so going on would index an empty list.
    return;
  }
  std::vector<std::string> args = c.warning;
  // The case table is built before any engine exists, so it can only hold the key; the translation
  // is looked up here. "3v3" is plain text and is passed on as it is.
  if (args[2] == "Tournament.Title") args[2] = localize("Tournament.Title");
  EXPECT_EQ(f.shownMessage(), localize("Other.WarningFeature", args));
  EXPECT_EQ(f.shownView(), ViewIndex::ArenaView);
}

// The tournament gate is tested on both sides, 4 and 5, and the boss gate at 14, one short of the
// 15 its warning names. The names become part of the test names, so they may hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Levels, ArenaGates,
                         ::testing::Values(GateCase{"TournamentAt4Warns",
                                                    ArenaParams::Tournament,
                                                    "Panel/Tournament/Play",
                                                    4,
                                                    ViewIndex::None,
                                                    {"5", "1", "Tournament.Title"}},
                                           GateCase{"TournamentAt5Opens",
                                                    ArenaParams::Tournament,
                                                    "Panel/Tournament/Play",
                                                    5,
                                                    ViewIndex::TournamentView,
                                                    {}},
                                           GateCase{"BossAt14Warns",
                                                    ArenaParams::Boss,
                                                    "Panel/Boss/Fight",
                                                    14,
                                                    ViewIndex::None,
                                                    {"15", "1", "3v3"}},
                                           GateCase{"StoryOpensTheWorldMap",
                                                    ArenaParams::Story,
                                                    "Panel/Story/Play",
                                                    0,
                                                    ViewIndex::SelectMapView,
                                                    {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArenaTest, TheWarningsGoLeadsToTheWorldMap) {
  f.standInView(ViewIndex::SelectMapView);
  // One level short of the tournament gate, so the next press warns instead of opening the
  // tournament.
  setProgress(4);
  open();
  arena->OnNextTournament();
  f.run(0.5);
  ModesFixture::click(shell::DialogManager::CurrentDialog()->object(), "Content/OptionButton");
  f.run(1.5);
  EXPECT_EQ(f.shownView(), ViewIndex::SelectMapView);
}

// --- boss tickets ------------------------------------------------------------------------------

TEST_F(ArenaTest, RemainingTicketsAndTheGreyFightButton) {
  struct Case {
    int tickets;
    const char* label;
    bool grey;
    bool opensDialog;
  };
  auto& dialog = f.standInDialog(DialogIndex::BoosterDialog3vs3);
  setProgress(15);
  // Clears the last level of chapter 0 on Easy, which opens its boss. With the progress gate
  // passed as well, only the tickets differ between the two cases.
  f.data->SetCompletedLevel(14, 0, 0);
  for (const Case& c : {Case{3, "REMAINING 3/3", false, true}, Case{0, "REMAINING 0/3", true, false}}) {
    f.data->setBossModeTicket(c.tickets);
    open(std::make_shared<ArenaParams>(ArenaParams::Boss));
    EXPECT_EQ(ModesFixture::textAt(screen(), "Panel/Boss/Tickets"), c.label);
    EXPECT_EQ(arena->img3vs3Next->grey, c.grey);
    const int before = dialog.opened;
    arena->OnNext3vs3();
    f.run(0.2);
    EXPECT_EQ(dialog.opened - before, c.opensDialog ? 1 : 0) << c.tickets;
    // Clears whatever the press left open, so that the second case starts without a dialog on top.
    shell::DialogManager::Hide();
    f.run(0.2);
  }
}

// --- the boss picker -------------------------------------------------------------------------

struct PickerCase {
  const char* name;
  int difficulty;
  int mapCurrent;
  std::vector<int> easyChapterFinished;  ///< chapters whose level 14 is completed at the saved difficulty
  std::vector<int> beatenOnEasy;
  // Counted from zero; the chapter label shows it plus one.
  int lands;
  bool unlocked;
};
void PrintTo(const PickerCase& c, std::ostream* os) {
  *os << c.name;
}

class ArenaPicker : public ArenaTest, public ::testing::WithParamInterface<PickerCase> {};

TEST_P(ArenaPicker, LandsOnTheBossTheProgressReaches) {
  const PickerCase& c = GetParam();
  f.data->setMapCurrent(c.mapCurrent);
  for (int m : c.easyChapterFinished) f.data->SetCompletedLevel(14, 0, m);
  for (int m : c.beatenOnEasy) f.data->SetCompletedMap3vs3(m, 0);
  // Set before the view opens, because the saved difficulty decides which boss it starts on.
  f.gm->setDif(c.difficulty);
  open(std::make_shared<ArenaParams>(ArenaParams::Boss));
  EXPECT_EQ(arena->currenMap3vs3, c.lands);
  EXPECT_EQ(arena->unlockCurrent3vs3, c.unlocked);
  EXPECT_EQ(ModesFixture::activeAt(screen(), "Panel/Boss/BossPicture/Lock"), !c.unlocked);
  // A locked boss is tinted black, so only its outline can be seen.
  EXPECT_EQ(arena->imgBoss->color, c.unlocked ? engine::Color::white() : engine::Color::black());
  EXPECT_EQ(ModesFixture::textAt(screen(), "Panel/Boss/Chapter"),
            localize("Other.Chapter", {std::to_string(c.lands + 1)}));
}

// On Hard the picker takes the highest boss beaten on Easy, gaps included: 0, 1 and 3 beaten lands
// on 3. On Easy it takes the first unbeaten boss that is open, so with 0 and 1 beaten at chapter
// index 3 it lands on 2. At chapter index 2 boss 2 is still closed and the picker stays on 1.
INSTANTIATE_TEST_SUITE_P(
    Progress, ArenaPicker,
    ::testing::Values(PickerCase{"HardWithNothingBeatenStaysLocked", 1, 3, {}, {}, 0, false},
                      PickerCase{"HardLandsOnTheLastBossBeatenOnEasy", 1, 5, {}, {0, 1, 3}, 3, true},
                      PickerCase{"EasyOnAFreshProfileIsLocked", 0, 0, {}, {}, 0, false},
                      PickerCase{"EasyOpensOnceTheChapterBossLevelIsCleared", 0, 0, {0}, {}, 0, true},
                      PickerCase{"EasyOpensOnceTheNextChapterIsReached", 0, 1, {}, {}, 0, true},
                      PickerCase{"EasyLandsOnTheFirstReachedBossNotBeaten", 0, 3, {}, {0, 1}, 2, true},
                      PickerCase{"EasyStopsAtTheFirstChapterNotReached", 0, 2, {}, {0, 1}, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArenaTest, ArrowsMoveThePickerAndLockedBossesExplainThemselves) {
  setProgress(15);
  f.data->setMapCurrent(1);
  open(std::make_shared<ArenaParams>(ArenaParams::Boss));
  EXPECT_FALSE(arena->btnPreBoss->interactable) << "no chapter before the first";
  // The arrows also reach locked bosses: from 0 two steps lead to 2, which is closed because the
  // progress stands at chapter index 1.
  arena->OnChangeBoss3vs3(true);
  arena->OnChangeBoss3vs3(true);
  EXPECT_EQ(arena->currenMap3vs3, 2);
  EXPECT_FALSE(arena->unlockCurrent3vs3);
  EXPECT_TRUE(arena->btnPreBoss->interactable);
  // More steps than the list has bosses left; the picker has to stop at the last one and not wrap
  // around or run past the end.
  for (int i = 0; i < 20; ++i) arena->OnChangeBoss3vs3(true);
  EXPECT_EQ(arena->currenMap3vs3, static_cast<int>(arena->npc3vs3s.size()) - 1);
  EXPECT_FALSE(arena->btnNextBoss->interactable);
}

TEST_F(ArenaTest, LockedBossMessages) {
  setProgress(15);
  f.data->setMapCurrent(1);
  open(std::make_shared<ArenaParams>(ArenaParams::Boss));
  // Nothing is beaten on Easy yet, so Hard refuses even the first boss, and with its own message.
  arena->OnSelectDif(1);
  arena->OnNext3vs3();
  f.run(0.5);
  EXPECT_EQ(f.shownMessage(), "Win in easy mode first");
  shell::DialogManager::Hide();
  f.run(0.5);
  // Back on Easy, two steps lead to boss index 2. Its lock depends on campaign progress, and the
  // message names it as chapter 3.
  arena->OnSelectDif(0);
  arena->OnChangeBoss3vs3(true);
  arena->OnChangeBoss3vs3(true);
  arena->OnNext3vs3();
  f.run(0.5);
  EXPECT_EQ(f.shownMessage(), "Defeat the last boss of chapter 3 first");
}

TEST_F(ArenaTest, RewardMarksFollowTheBossState) {
  setProgress(20);
  f.data->SetCompletedMap3vs3(0, 0);
  // Two rewards already taken on Easy, which the count below shows as 2/3.
  f.data->Add3vs3RewardCount(0, 0);
  f.data->Add3vs3RewardCount(0, 0);
  open(std::make_shared<ArenaParams>(ArenaParams::Boss));
  // A step back from the second boss lands on the first, and one from the first must stay there,
  // so the check that follows holds from either start.
  arena->OnChangeBoss3vs3(false);
  ASSERT_EQ(arena->currenMap3vs3, 0);
  EXPECT_FALSE(ModesFixture::activeAt(screen(), "Panel/Boss/Reward/Ticket"));
  EXPECT_TRUE(ModesFixture::activeAt(screen(), "Panel/Boss/Reward/Gem"));
  EXPECT_EQ(ModesFixture::textAt(screen(), "Panel/Boss/Reward/Gem/Count"), "2/3");
  EXPECT_EQ(ModesFixture::textAt(screen(), "Panel/Boss/Reward/Gem/Rate"), "30% drop");
  arena->OnSelectDif(1);  // Hard: not beaten there, its first win pays a ticket
  EXPECT_TRUE(ModesFixture::activeAt(screen(), "Panel/Boss/Reward/Ticket"));
}

// --- the boss play ---------------------------------------------------------------------------

TEST_F(ArenaTest, BossPlaySetsTheMatchAndOpensTheTeamDialog) {
  auto& dialog = f.standInDialog(DialogIndex::BoosterDialog3vs3);
  setProgress(32);
  // Bosses 0 and 1 are beaten on Easy and the progress stands at level 2 of chapter index 2. Boss
  // 2 is still closed, so the picker starts on 1, and the Easy win there also opens Hard.
  f.data->SetCompletedMap3vs3(0, 0);
  f.data->SetCompletedMap3vs3(1, 0);
  f.gm->setPlayer(4);
  // Different from the current player 4, so the test can tell that the lead fighter of the last
  // 3v3 battle is put back.
  f.gm->setCachePlayer3vs3(7);
  f.gm->setDif(0);
  open(std::make_shared<ArenaParams>(ArenaParams::Boss));
  ASSERT_EQ(arena->currenMap3vs3, 1) << "chapter 2's boss level is not cleared yet";
  arena->OnSelectDif(1);
  ASSERT_EQ(arena->currenMap3vs3, 1);
  arena->OnNext3vs3();
  f.run(0.2);
  EXPECT_EQ(dialog.opened, 1);
  EXPECT_EQ(dialog.params, nullptr) << "opened without parameters";
  EXPECT_EQ(f.gm->gameMode, core::GameMode::MODE_3VS3);
  EXPECT_EQ(f.gm->dif(), 1);
  EXPECT_EQ(f.gm->player(), 7) << "the lead fighter of the last battle";
  // The three opponents come from the entry at the picker's index, in the same slot order.
  const NPC3vs3& trio = arena->npc3vs3s[1];
  EXPECT_EQ((std::vector<int>{f.gm->npc, f.gm->npc2, f.gm->npc3}),
            (std::vector<int>{trio.npc, trio.npc2, trio.npc3}));
  // The boss fight is set on the chapter's last level, index 14 of 15.
  EXPECT_EQ(core::MapSelection::LevelSelected, 14);
  EXPECT_EQ(core::MapSelection::MapSelected, 1);
  EXPECT_EQ(f.data->BossModeTicket(), 3) << "the team dialog spends the ticket";
}

TEST_F(ArenaTest, ParamsOpenTheirTabAndBackGoesToTheMenu) {
  f.standInView(ViewIndex::MenuView);
  // Each state also serves as the index of its toggle, so the order of the toggles has to match
  // the ArenaParams values.
  for (int state : {ArenaParams::Boss, ArenaParams::Tournament, ArenaParams::Story}) {
    open(std::make_shared<ArenaParams>(state));
    EXPECT_EQ(ModesFixture::activeAt(screen(), "Panel/Story"), state == ArenaParams::Story) << state;
    EXPECT_EQ(ModesFixture::activeAt(screen(), "Panel/Tournament"), state == ArenaParams::Tournament)
        << state;
    EXPECT_EQ(ModesFixture::activeAt(screen(), "Panel/Boss"), state == ArenaParams::Boss) << state;
    EXPECT_TRUE(arena->toggles[static_cast<size_t>(state)]->isOn()) << state;
  }
  arena->OnBack();
  f.run(1.5);
  EXPECT_EQ(f.shownView(), ViewIndex::MenuView);
}

}  // namespace
}  // namespace modes
