// The main menu's replay of a campaign win the battle cached but the win popup never claimed.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/data/data_manager.h"
#include "shell/menu/menu_checks.h"
#include "tests/support/data_manager_fixture.h"

namespace shell::menu {
namespace {

// Carries a level and map pair so one assertion checks both halves of a campaign position: a
// marker that reaches the right level in the wrong map still fails.
struct Marker {
  int level = 0;
  int map = 0;
  bool operator==(const Marker&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Marker& m) {
  return os << "(level " << m.level << ", map " << m.map << ")";
}

// One row of the table: the state to seed, the win to cache and the state expected after the
// replay. Both markers are given before and after, so a row also proves that the marker of the
// difficulty not played stays put.
struct WinCase {
  std::string name;
  core::WinCache cache;
  Marker easyBefore, hardBefore;
  std::array<bool, 3> earnedBefore;  ///< star flags of the won level before the replay
  Marker easyAfter, hardAfter;
  std::array<bool, 3> earnedAfter;
  int starsAdded;
  Marker unlocked;  ///< the level opened at the cache's difficulty
};

void PrintTo(const WinCase& c, std::ostream* os) {
  *os << c.name;
}

// Builds a cache flagged as won; fields not set here keep their defaults. A test that needs a loss
// clears isWin on the result.
core::WinCache win(int level, int map, int dif, std::array<bool, 3> stars) {
  core::WinCache c;
  c.level = level;
  c.map = map;
  c.dif = dif;
  c.isWin = true;
  c.isStars = stars;
  return c;
}

class CachedWin : public ::testing::TestWithParam<WinCase> {};

// Seeds the markers, the star total and the earlier stars, caches the win, replays it once and
// compares the state with the row. A second replay then has to return false and leave the star
// total alone.
TEST_P(CachedWin, CreditsWhatTheFightEarnedAndMovesItsOwnMarker) {
  const WinCase& c = GetParam();
  testing_support::DataManagerFixture f;
  core::DataManager& d = f.start();
  d.setLevelCurrent(c.easyBefore.level);
  d.setMapCurrent(c.easyBefore.map);
  d.setLevelHardCurrent(c.hardBefore.level);
  d.setMapHardCurrent(c.hardBefore.map);
  // A start other than zero tells adding apart from overwriting: with two new stars the total must
  // be 9, and a replay that stored just the count would leave 2.
  d.setStarReward(7);
  // Earlier stars are written under the cache's own level, difficulty and map, since a flag under
  // another key would not count as already earned.
  for (int i = 0; i < 3; ++i)
    if (c.earnedBefore[static_cast<size_t>(i)]) d.SetStarLevel(c.cache.level, c.cache.dif, c.cache.map, i);
  d.CacheLevelWin(c.cache);

  EXPECT_TRUE(applyCachedWin(d));

  // The extra parentheses keep the comma inside the braces from splitting the macro argument.
  EXPECT_EQ((Marker{d.LevelCurrent(), d.MapCurrent()}), c.easyAfter);
  EXPECT_EQ((Marker{d.LevelHardCurrent(), d.MapHardCurrent()}), c.hardAfter);
  // Unlit flags are checked too, so a replay that lit all three stars regardless of the cache
  // fails in the first row at star 1.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(d.GetStarLevel(c.cache.level, c.cache.dif, c.cache.map, i) == 1,
              c.earnedAfter[static_cast<size_t>(i)])
        << "star " << i;
  // In the row AStarEarnedBeforeCountsOnce three stars are cached and star 0 is already lit, so
  // the total goes from 7 to 9, not 10.
  EXPECT_EQ(d.StarReward(), 7 + c.starsAdded);
  // The unlock is separate from the marker: replaying level 2 of map 0 opens level 3 there, even
  // though the marker stays at level 6 of map 1.
  EXPECT_EQ(d.OnGetUnlockLevel(c.unlocked.level, c.cache.dif, c.unlocked.map), 1);
  EXPECT_TRUE(d.GetCompletedLevel(c.cache.level, c.cache.dif, c.cache.map));
  EXPECT_FALSE(d.GetCacheLevelWin().isWin);
  EXPECT_FALSE(f.prefs().dirty()) << "the replayed win must be durable";

  // The cache is gone: a second menu visit credits nothing more.
  EXPECT_FALSE(applyCachedWin(d));
  EXPECT_EQ(d.StarReward(), 7 + c.starsAdded);
}

// Levels count from 0 and 14 ends a chapter, so a win at 14 of map 3 moves the marker to level 0
// of map 4, while at 14 of map 9 it stays. The hard row at level 5 of map 2 puts the easy marker
// in map 6: a comparison with the easy chapter would take the win for an old one and leave the
// hard marker unmoved. With difficulty 2 both markers stand on the won level, yet neither may
// move, though level 5 still opens.
INSTANTIATE_TEST_SUITE_P(Menu, CachedWin,
                         ::testing::Values(WinCase{"OnlyTheCachedStars",
                                                   win(3, 0, 0, {true, false, true}),
                                                   {3, 0},
                                                   {0, 0},
                                                   {false, false, false},
                                                   {4, 0},
                                                   {0, 0},
                                                   {true, false, true},
                                                   2,
                                                   {4, 0}},
                                           WinCase{"AStarEarnedBeforeCountsOnce",
                                                   win(3, 0, 0, {true, true, true}),
                                                   {3, 0},
                                                   {0, 0},
                                                   {true, false, false},
                                                   {4, 0},
                                                   {0, 0},
                                                   {true, true, true},
                                                   2,
                                                   {4, 0}},
                                           WinCase{"ReplayOfAnOldLevelKeepsTheMarker",
                                                   win(2, 0, 0, {true, false, false}),
                                                   {6, 1},
                                                   {0, 0},
                                                   {false, false, false},
                                                   {6, 1},
                                                   {0, 0},
                                                   {true, false, false},
                                                   1,
                                                   {3, 0}},
                                           WinCase{"LastLevelOfAChapterOpensTheNextChapter",
                                                   win(14, 3, 0, {true, true, true}),
                                                   {14, 3},
                                                   {0, 0},
                                                   {false, false, false},
                                                   {0, 4},
                                                   {0, 0},
                                                   {true, true, true},
                                                   3,
                                                   {0, 4}},
                                           WinCase{"LastLevelOfTheLastChapterKeepsTheMarkerOnIt",
                                                   win(14, 9, 0, {true, true, false}),
                                                   {14, 9},
                                                   {0, 0},
                                                   {false, false, false},
                                                   {14, 9},
                                                   {0, 0},
                                                   {true, true, false},
                                                   2,
                                                   {14, 9}},
                                           WinCase{"HardComparesWithTheHardChapter",
                                                   win(5, 2, 1, {true, false, false}),
                                                   {0, 6},
                                                   {5, 2},
                                                   {false, false, false},
                                                   {0, 6},
                                                   {6, 2},
                                                   {true, false, false},
                                                   1,
                                                   {6, 2}},
                                           WinCase{"HardOpensItsNextChapter",
                                                   win(14, 1, 1, {true, false, false}),
                                                   {0, 5},
                                                   {14, 1},
                                                   {false, false, false},
                                                   {0, 5},
                                                   {0, 2},
                                                   {true, false, false},
                                                   1,
                                                   {0, 2}},
                                           WinCase{"OtherDifficultiesMoveNoMarker",
                                                   win(4, 1, 2, {true, true, false}),
                                                   {4, 1},
                                                   {4, 1},
                                                   {false, false, false},
                                                   {4, 1},
                                                   {4, 1},
                                                   {true, true, false},
                                                   2,
                                                   {5, 1}}),
                         [](const auto& info) { return info.param.name; });

// Covers two ways to have nothing to replay: an empty cache, and a cached result that is not a
// win.
TEST(CachedWinMissing, NothingCachedOrALossChangesNothing) {
  testing_support::DataManagerFixture f;
  core::DataManager& d = f.start();
  d.setLevelCurrent(3);
  EXPECT_FALSE(applyCachedWin(d));

  // The loss carries three stars and sits on the current marker, so the cleared isWin flag alone
  // has to stop the credit.
  core::WinCache lost = win(3, 0, 0, {true, true, true});
  lost.isWin = false;
  d.CacheLevelWin(lost);
  EXPECT_FALSE(applyCachedWin(d));
  EXPECT_EQ(d.LevelCurrent(), 3);
  EXPECT_EQ(d.StarReward(), 0);
  EXPECT_EQ(d.GetStarLevel(3, 0, 0, 0), 0);
  EXPECT_FALSE(d.GetCompletedLevel(3, 0, 0));
}

}  // namespace
}  // namespace shell::menu
