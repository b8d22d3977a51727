/*
 * Checks two functions that work on plain numbers and flags: which level and chapter are selected
 * after a win, and which coins, gems and multiplier that win brings. Levels and chapters count
 * from 0, so level 14 is the last of its chapter and map 9 the last chapter. The rows need no
 * engine or saved state, and each names itself when it fails.
 */
#include "modes/results/campaign_results.h"

#include <gtest/gtest.h>

namespace {

using modes::results::AdvanceSelection;
using modes::results::ComputeWinRewards;
using modes::results::NextSelection;

TEST(CampaignResults, AWinMovesTheSelectionOnWithinItsChapterOrBackToTheWorldMap) {
  struct Case {
    const char* name;
    int level, map, dif;
    NextSelection next;
  };
  // On Easy, level 14 of map 2 leads to level 0 of map 3, while on Hard the selection stays on
  // level 14.
  const Case cases[] = {
      {"Easy, first level", 0, 0, 0, {1, 0, false}},
      {"Easy, level 14", 13, 3, 0, {14, 3, false}},
      {"Easy, last level of chapter 3 opens chapter 4", 14, 2, 0, {0, 3, true}},
      {"Easy, last level of the last chapter stays", 14, 9, 0, {14, 9, true}},
      {"Hard, first level", 0, 5, 1, {1, 5, false}},
      {"Hard, last level stays in its chapter", 14, 2, 1, {14, 2, true}},
      {"Hard, last level of the last chapter", 14, 9, 1, {14, 9, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(AdvanceSelection(c.level, c.map, c.dif), c.next) << c.name;
}

TEST(CampaignResults, AWinPaysItsCoinsWithTheTalentAndOffersTheMultiplierOfItsKind) {
  struct Case {
    const char* name;
    bool tutorial, firstWin;
    int winsShown, baseCoins;
    float patrol;
    int gems;
    int coins, gemsPaid;
    const char* label;
  };
  // The talent's share is cut to whole coins: 1555 * 0.1 is 155.5 and adds 155. The tutorial row
  // ignores its 999 coins, the talent and the gems, and pays the 1500 given as last argument.
  const Case cases[] = {
      {"first clear of 1-1", false, true, 1, 1500, 0, 20, 1500, 20, "x2"},
      {"second win since start-up", false, true, 2, 1500, 0, 20, 1500, 20, "x2"},
      {"third win since start-up", false, true, 3, 1500, 0, 20, 1500, 20, "x3"},
      {"repeat win", false, false, 1, 150, 0, 0, 150, 0, "x5"},
      {"repeat win late in the session", false, false, 7, 150, 0, 0, 150, 0, "x5"},
      {"boss first clear", false, true, 1, 2300, 0, 50, 2300, 50, "x2"},
      {"coin talent truncates", false, true, 1, 1555, 0.1f, 20, 1555 + 155, 20, "x2"},
      {"tutorial pays the base coins", true, true, 5, 999, 0.5f, 20, 1500, 0, "x2"},
  };
  for (const Case& c : cases) {
    const auto r =
        ComputeWinRewards(c.tutorial, c.firstWin, c.winsShown, c.baseCoins, c.patrol, c.gems, 1500);
    EXPECT_EQ(r.coins, c.coins) << c.name;
    EXPECT_EQ(r.gems, c.gemsPaid) << c.name;
    EXPECT_EQ(r.label(), c.label) << c.name;
  }
}

}  // namespace
