// How a campaign result fills the piggy bank, on its own: the amounts by rank and result, the
// mode and progress it needs, the cap at the full mark and the bought jar.
#include "modes/campaign/piggy_fill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "engine/random.h"

namespace modes::campaign {
namespace {

using core::GameMode;

core::PiggyBankData jar(int rank, int start, int full, int content) {
  core::PiggyBankData j;
  j.iRank = rank;
  j.isCurrenScore = start;
  j.isScoreFull = full;
  j.isScore = content;
  return j;
}

TEST(PiggyFill, EachRankAndResultDrawsFromItsRange) {
  struct Case {
    int rank;
    bool win;
    PiggyFillRange range;
  };
  const Case cases[] = {
      {0, true, {400, 600}},  {1, true, {600, 1000}}, {2, true, {1500, 2500}},
      {0, false, {200, 300}}, {1, false, {300, 500}}, {2, false, {750, 1250}},
  };
  engine::Random random(7);
  for (const Case& c : cases) {
    SCOPED_TRACE("rank " + std::to_string(c.rank) + (c.win ? " win" : " defeat"));
    EXPECT_EQ(PiggyFillAmounts(c.rank, c.win), c.range);
    int low = 1 << 30, high = -1;
    for (int i = 0; i < 400; ++i) {
      core::PiggyBankData j = jar(c.rank, 0, 1 << 30, 0);
      const PiggyFillResult r = FillPiggyBank(j, c.win, GameMode::VERSUS, 20, false, random);
      EXPECT_EQ(r.added, j.isScore);
      EXPECT_TRUE(r.save);
      low = std::min(low, r.added);
      high = std::max(high, r.added);
    }
    EXPECT_GE(low, c.range.low);
    EXPECT_LT(high, c.range.high) << "the upper bound is never drawn";
    EXPECT_LT(low, c.range.low + (c.range.high - c.range.low) / 10) << "the range is used from its bottom";
    EXPECT_GT(high, c.range.high - (c.range.high - c.range.low) / 10) << "and up to its top";
  }
}

// Only campaign fights fill the jar, a win from total level 3 and a defeat from level 2, and a
// bought jar gets nothing (the win still saves it, the defeat does not).
TEST(PiggyFill, TheModeTheProgressAndABoughtJarDecide) {
  struct Case {
    const char* what;
    GameMode mode;
    bool win;
    int totalLevel;
    bool bought;
    bool fills, saves;
  };
  const Case cases[] = {
      {"win at level 3", GameMode::VERSUS, true, 3, false, true, true},
      {"win at level 2", GameMode::VERSUS, true, 2, false, false, false},
      {"defeat at level 2", GameMode::VERSUS, false, 2, false, true, true},
      {"defeat at level 1", GameMode::VERSUS, false, 1, false, false, false},
      {"boss mode win", GameMode::MODE_3VS3, true, 30, false, false, false},
      {"tournament defeat", GameMode::TOURNAMENT, false, 30, false, false, false},
      {"win on a bought jar", GameMode::VERSUS, true, 30, true, false, true},
      {"defeat on a bought jar", GameMode::VERSUS, false, 30, true, false, false},
  };
  engine::Random random(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    core::PiggyBankData j = jar(0, 500, 2500, 700);
    const PiggyFillResult r = FillPiggyBank(j, c.win, c.mode, c.totalLevel, c.bought, random);
    EXPECT_EQ(r.added > 0, c.fills);
    EXPECT_EQ(j.isScore, 700 + r.added);
    EXPECT_EQ(r.save, c.saves);
  }
}

TEST(PiggyFill, TheJarStopsAtItsFullMark) {
  engine::Random random(11);
  for (const auto& [rank, full, content] :
       {std::tuple{0, 2500, 2400}, std::tuple{1, 5200, 5100}, std::tuple{2, 10000, 10000}}) {
    core::PiggyBankData j = jar(rank, 0, full, content);
    const PiggyFillResult r = FillPiggyBank(j, true, GameMode::VERSUS, 10, false, random);
    EXPECT_EQ(j.isScore, full) << "rank " << rank;
    EXPECT_EQ(r.added, full - content);
  }
}

}  // namespace
}  // namespace modes::campaign
