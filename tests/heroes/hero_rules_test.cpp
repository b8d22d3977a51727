// The collection's small rules: level labels, the purchase product's fighter, rank-up costs,
// feature rows and rank pages.
#include <gtest/gtest.h>

#include "core/tables/config_data_manager.h"
#include "heroes/common/hero_rows.h"
#include "heroes/preview/unlock_stats.h"
#include "heroes/rank/rank_dialogs.h"
#include "heroes/shop/shop_view.h"
#include "tests/support/hero_fixture.h"

namespace heroes {
namespace {

TEST(HeroRules, RequiredLevelsReadAsChapterAndLevelFromOne) {
  // A chapter has fifteen levels and both numbers count from 1: level 14 is still 1.15 and 15
  // opens 2.1. For 149, 149 / 15 = 9 and 149 % 15 = 14, which reads 10.15.
  const std::pair<int, const char*> cases[] = {{0, "1.1"},  {5, "1.6"},  {14, "1.15"},
                                               {15, "2.1"}, {20, "2.6"}, {149, "10.15"}};
  for (const auto& [level, label] : cases) EXPECT_EQ(LevelLabel(level), label) << level;
}

TEST(HeroRules, APurchaseNamesItsFighterInCanonicalDigitsOnly) {
  // Fifteen heroes have ids 0 to 14, so 14 is the last product accepted and 15 the first one
  // refused.
  testing_support::installHeroTables(std::vector<testing_support::HeroSpec>(15));
  // Signs, spaces, leading zeros and trailing characters are refused because each fighter has
  // exactly one product name. The eleven-digit number does not fit a 32-bit int and must give -1
  // rather than wrap round to some fighter.
  const std::pair<const char*, int> cases[] = {
      {"unlock_hero_0", 0},
      {"unlock_hero_3", 3},
      {"unlock_hero_14", 14},
      {"unlock_hero_15", -1},  // beyond the hero table
      {"unlock_hero_03", -1},  // another product than fighter 3's
      {"unlock_hero_-1", -1},
      {"unlock_hero_+3", -1},
      {"unlock_hero_ 3", -1},
      {"unlock_hero_3 ", -1},
      {"unlock_hero_3x", -1},
      {"unlock_hero_", -1},
      {"unlock_hero_99999999999", -1},
      {"UNLOCK_HERO_3", -1},
      {"unlock_herro_3", -1},
      {"xunlock_hero_3", -1},
      {"", -1},
  };
  for (const auto& [product, fighter] : cases) EXPECT_EQ(ParseUnlockProduct(product), fighter) << product;
  core::ConfigDataManager::Clear();
}

TEST(HeroRules, RankUpCostsGrowWithTheRankAndAVideoStepNeedsAtLeastOne) {
  using core::ERank;
  struct Case {
    ERank rank;
    int gems, videos;
  };
  // Gems are 400 for each rank above e: B is three up, 1200, and S is six up, 2400, since AA lies
  // between A and S. Videos are ten for each rank less five, so B needs 25. Rank e would come to
  // -5 and is raised to 1.
  for (Case c : {Case{ERank::e, 0, 1}, Case{ERank::D, 400, 5}, Case{ERank::C, 800, 15},
                 Case{ERank::B, 1200, 25}, Case{ERank::A, 1600, 35}, Case{ERank::S, 2400, 55}}) {
    EXPECT_EQ(GemRankupPrice(c.rank), c.gems) << static_cast<int>(c.rank);
    EXPECT_EQ(VideoRankupTarget(c.rank), c.videos) << static_cast<int>(c.rank);
  }
}

TEST(HeroRules, AFeatureRowLocksBelowItsLevelAndBelowTheStepsCap) {
  struct Case {
    int level, require, cap;
    bool locked;
  };
  // A row is locked only while the level is below both the requirement and the cap. With 36
  // required and a cap of 30, level 29 is locked and level 30 is open, though 36 cannot be reached
  // in that step.
  for (Case c : {Case{9, 10, 30, true}, Case{10, 10, 30, false}, Case{11, 10, 30, false},
                 Case{30, 36, 30, false},  // held at the step's cap: reached
                 Case{29, 36, 30, true}, Case{1, 1, 30, false}})
    EXPECT_EQ(FeatureLocked(c.level, c.require, c.cap), c.locked)
        << c.level << " " << c.require << " " << c.cap;
  // Fractions become percentages without trailing zeros: 0.125 keeps its half as 12.5, 0.1 is
  // plain 10, and values above one go past 100.
  const std::pair<float, const char*> percents[] = {
      {0.125f, "12.5"}, {0.1f, "10"}, {0.05f, "5"}, {0.02f, "2"}, {1.5f, "150"}};
  for (const auto& [p, shown] : percents)
    EXPECT_EQ(FeaturePercentText(p), std::string("<color=#6FEE55>+") + shown + "%</color>") << p;
}

TEST(HeroRules, RankPagesAreTenLevelsEachAndNeverMoreThanTheSteps) {
  struct Case {
    int maxLevelUpRank, steps, pages;
  };
  // The last level counts from 0, so 29 means thirty levels and three pages, while 20 means
  // twenty-one and only two full ones. With 99 there would be ten pages, held to the three steps;
  // 5 does not fill a single page and gives none.
  for (Case c :
       {Case{20, 3, 2}, Case{29, 3, 3}, Case{39, 4, 4}, Case{49, 5, 5}, Case{99, 3, 3}, Case{5, 3, 0}}) {
    core::HeroDataRecord row;
    row.MaxLevel_UpRank = c.maxLevelUpRank;
    row.ranks.assign(static_cast<size_t>(c.steps), core::ERank::C);
    row.MaxRank_CanUp = c.steps - 1;
    EXPECT_EQ(RankPageCount(row), c.pages) << c.maxLevelUpRank << " / " << c.steps;
  }
}

}  // namespace
}  // namespace heroes
