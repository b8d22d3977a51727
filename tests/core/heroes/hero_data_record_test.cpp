/*
 * Checks how hero records turn the hero table and saved preferences into unlock state, level,
 * rank, sprites and prices. The fixture installs three heroes and one price row in the static
 * ConfigDataManager; the tests write keys such as h1level or h1.rankuped and read the answers back
 * through the records. The saved rank-up count picks an entry of the hero's rank list, and upgrade
 * prices follow from that rank and the saved level. The saved values live in an engine's
 * preferences, so an engine has to exist before a record is asked.
 */
#include "core/tables/hero_data_record.h"

#include <gtest/gtest.h>

#include "core/game/game_manager.h"
#include "core/game/tutorial_state.h"
#include "core/profile/current_user.h"
#include "core/tables/config_data_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"

using namespace core;

namespace {

// The skin, avatar and tuning lists have three steps, but sprite_avatar2 has two, so a hero with
// two rank-ups points past its end. rankup keeps its initial value, so the level caps 30, 40 and
// 50 expected further down come from the record type and not from this helper.
HeroDataRecord hero(const std::string& key, std::vector<ERank> ranks, bool unlockedByDefault = false) {
  HeroDataRecord h;
  h.name = key;
  h.saveKey = key;
  h.ranks = std::move(ranks);
  h.isUnockDefault = unlockedByDefault;
  h.MaxLevel = 49;
  h.MaxLevel_UpRank = 20;
  h.skin_name = {"s0", "s1", "s2"};
  h.sprite_avatar = {"a0", "a1", "a2"};
  h.sprite_avatar2 = {"b0", "b1"};
  h.spriteLocked = "locked";
  h.spriteLocked2 = "locked2";
  h.levelData = "plain";
  h.levelDataWithRanks = {"r0", "r1", "r2"};
  HeroDataRecord::FeatureAtLevel ultra;
  ultra.Level_Require = 10;
  h.feature_atlevel = {ultra};
  return h;
}

class HeroRecordTest : public ::testing::Test {
 protected:
  HeroRecordTest() {
    TutorialState::isTutorial = false;
    // h1 starts at rank B and h2 at A, so h1 after one rank-up prices like h2 with none.
    auto heroes = std::make_shared<ConfigHeroData>();
    heroes->records = {hero("h0", {ERank::e, ERank::D, ERank::C}, true),
                       hero("h1", {ERank::B, ERank::A, ERank::AA}),
                       hero("h2", {ERank::A, ERank::AA, ERank::S})};
    ConfigDataManager::configHeroData = heroes;
    auto upgrade = std::make_shared<ConfigUpgradeHero>();
    ConfigUpgradeHeroRecord row;
    // Entry i requires level i, and the last one alone is priced in GEM, so the currency shows
    // when a level past the list was given entry 4. No value is set, because the tests expect
    // prices worked out from rank and level.
    for (int i = 0; i < 5; ++i) {
      CostUpgrade u;
      Cost c;
      c.LevelRequire = i;
      c.currencyType = i == 4 ? CurrencyType::GEM : CurrencyType::ZENIE;
      u.cost = {c};
      row.upgradeCosts.push_back(u);
    }
    Cost gem;
    gem.currencyType = CurrencyType::GEM;
    Cost frag;
    frag.currencyType = CurrencyType::FRAGMENT;
    row.gem_unlock = {gem, frag, gem};
    row.fragment_unlock = {frag};
    upgrade->records = {row};
    ConfigDataManager::configHeroUpgrade = upgrade;
  }
  // The tables, the tutorial flag and the main user are static and outlive the fixture, so they
  // are reset here or the next test would start with them.
  ~HeroRecordTest() override {
    ConfigDataManager::Clear();
    TutorialState::isTutorial = false;
    CurrentUser::setMain(nullptr);
  }
  HeroDataRecord& h(int id) { return ConfigDataManager::configHeroData->records[static_cast<size_t>(id)]; }
  ConfigUpgradeHeroRecord& prices() { return ConfigDataManager::configHeroUpgrade->records[0]; }
  engine::Preferences& prefs() { return e.prefs(); }
  engine::Engine e;
};

TEST_F(HeroRecordTest, SavedProgressKeysAndDefaults) {
  EXPECT_TRUE(h(0).getUnlocked());
  EXPECT_FALSE(h(1).getUnlocked());
  h(1).setUnlocked();
  // h0 is already unlocked by its table row, yet unlocking it still has to write the key.
  h(0).setUnlocked();
  EXPECT_EQ(prefs().getInt("h1unlock"), 1);
  EXPECT_EQ(prefs().getInt("h0unlock"), 1);
  h(1).AddLevel();
  h(1).AddLevel();
  EXPECT_EQ(prefs().getInt("h1level"), 2);
  EXPECT_EQ(h(1).getLevel(), 2);
  // Bought progress is durable at once, like the coins that paid for it.
  EXPECT_FALSE(prefs().dirty());

  // The tutorial hides the saved progress: the level reads 20 although 2 is stored.
  TutorialState::isTutorial = true;
  EXPECT_EQ(h(1).getLevel(), 20);
}

TEST_F(HeroRecordTest, RankUpsAreCappedAndRaiseTheProfileMaximum) {
  auto user = std::make_shared<CurrentUser>();
  CurrentUser::setMain(user);
  // The profile maximum starts at 1, so the first rank-up only equals it and changes nothing; the
  // second, to 2, is the first to raise it and must also store the profile.
  user->currentMaxRank = 1;
  h(1).setUnlocked();
  h(1).OnUpRank();
  EXPECT_EQ(h(1).getRank_Upped(), 1);
  EXPECT_EQ(user->currentMaxRank, 1);
  h(1).OnUpRank();
  EXPECT_EQ(h(1).getRank_Upped(), 2);
  EXPECT_EQ(user->currentMaxRank, 2);
  EXPECT_TRUE(prefs().has("currentUser"));
  h(1).OnUpRank();  // at the cap: stores the cap again
  EXPECT_EQ(prefs().getInt("h1.rankuped"), 2);
  EXPECT_EQ(user->currentMaxRank, 2);
  EXPECT_FALSE(prefs().dirty());

  // A stored count past the list is limited on reading: 7 becomes 2, the index of S in {A, AA, S}.
  prefs().setInt("h2.rankuped", 7);
  EXPECT_EQ(h(2).getRank_Upped(), 2);
  EXPECT_EQ(h(2).getRank(), ERank::S);
  EXPECT_EQ(h(2).getMaxRank(), ERank::S);
}

// While h1 is locked, its two stored rank-ups already count for the level cap, stones and skin,
// but energy stays at the 150 of no rank-up and the sprite is the locked one. Passing true to
// getSprite skips the locked picture and gives the first avatar, not the third.
TEST_F(HeroRecordTest, DerivedValuesByRankAndLock) {
  struct Case {
    const char* what;
    int rankUps;
    bool unlocked;
    int maxLevel, ki, stones;
    const char* skin;
    const char* sprite;
    const char* spriteSkip;
    const char* sprite2;
  } cases[] = {
      {"locked", 2, false, 50, 150, 30, "s2", "locked", "a0", "locked2"},
      {"unlocked, no rank-up", 0, true, 30, 150, 10, "s0", "a0", "a0", "b0"},
      {"unlocked, one rank-up", 1, true, 40, 200, 20, "s1", "a1", "a1", "b1"},
  };
  for (const auto& c : cases) {
    // A new engine per case starts with empty preferences, so an unlock or rank-up from the case
    // before cannot leak into this one.
    engine::Engine fresh;
    auto& x = h(1);
    fresh.prefs().setInt("h1.rankuped", c.rankUps);
    if (c.unlocked) x.setUnlocked();
    EXPECT_EQ(x.getMaxLevel_RankCurrent(), c.maxLevel) << c.what;
    EXPECT_EQ(x.GetKI_RankCurrent(), c.ki) << c.what;
    EXPECT_EQ(x.ValueStoneRequire(), c.stones) << c.what;
    EXPECT_EQ(x.getSkin(), c.skin) << c.what;
    EXPECT_EQ(x.getSprite(false), c.sprite) << c.what;
    EXPECT_EQ(x.getSprite(true), c.spriteSkip) << c.what;
    EXPECT_EQ(x.getSprite2(false), c.sprite2) << c.what;
  }
  // An explicit skin index is limited at both ends: 9 gives the last skin and -3 the first.
  EXPECT_EQ(h(1).getSkin(9), "s2");
  EXPECT_EQ(h(1).getSkin(-3), "s0");
  EXPECT_EQ(h(1).getLevelData(), "plain");
  h(1).useLevelDataWithRank = true;
  EXPECT_EQ(h(1).getLevelData(), "r0");
  // The second avatar list is short: only this lookup tolerates it.
  prefs().setInt("h0.rankuped", 2);
  EXPECT_FALSE(h(0).OnGetAvatarRankCurrent());
}

// Saved levels count from 0 while Level_Require counts from 1, so a requirement of 10 is met at
// saved level 9 and not at 8. Training mode and the tutorial are then tried one at a time at level
// 0, where the level alone would keep the skill closed.
TEST_F(HeroRecordTest, UltimateOpensAtItsLevelOrInTrainingAndTutorial) {
  h(0).setUnlocked();
  prefs().setInt("h0level", 8);
  EXPECT_FALSE(h(0).isUnlockUltra());
  prefs().setInt("h0level", 9);
  EXPECT_TRUE(h(0).isUnlockUltra());
  prefs().setInt("h0level", 0);
  GameManager::I()->gameMode = GameMode::TRANING;
  EXPECT_TRUE(h(0).isUnlockUltra());
  GameManager::I()->gameMode = GameMode::VERSUS;
  TutorialState::isTutorial = true;
  EXPECT_TRUE(h(0).isUnlockUltra());
  TutorialState::isTutorial = false;

  EXPECT_TRUE(h(0).isShowUpgrade());
  EXPECT_TRUE(h(0).isShowRankup());
  // 49 is the hero's MaxLevel, so no further upgrade is offered.
  prefs().setInt("h0level", 49);
  EXPECT_FALSE(h(0).isShowUpgrade());
  EXPECT_FALSE(h(1).isShowUpgrade());  // locked
}

TEST_F(HeroRecordTest, UpgradePrices) {
  struct Case {
    int hero, rankUps, level;
    int price;
    CurrencyType currency;
    int levelRequire;
  } cases[] = {
      {2, 0, 12, 31200, CurrencyType::GEM, 4},  // rank A at saved level 12: 4 x 1500 + 2100 x 12
      {1, 0, 0, 3 * 1500, CurrencyType::ZENIE, 0},
      {0, 0, 3, 500 * 3, CurrencyType::ZENIE, 3},
      {1, 1, 9, 4 * 1500 + 2100 * 9, CurrencyType::GEM, 4},  // beyond the list: the fifth entry, level 9
  };
  // Both keys are written in each round because h1 appears twice; otherwise its second case would
  // inherit the first one's rank-ups and level.
  for (const auto& c : cases) {
    prefs().setInt(h(c.hero).saveKey + ".rankuped", c.rankUps);
    prefs().setInt(h(c.hero).saveKey + "level", c.level);
    const CostUpgrade u = prices().GetCostUpgrade(c.hero);
    EXPECT_EQ(u.GetCoin().value, c.price) << c.hero << " at " << c.level;
    EXPECT_EQ(u.GetCoin().currencyType, c.currency);
    EXPECT_EQ(u.LevelRequire(), c.levelRequire);
  }
}

// Gem prices grow by 500 per rank step: A counts 4 and gives 2000, AA after one rank-up counts 5
// and gives 2500, and rank e counts 0. An entry priced in fragments gives 50 whatever the
// rank-ups. The fragment price is 10 even for id 7, far past the one-entry list.
TEST_F(HeroRecordTest, UnlockPricesAndErrors) {
  prefs().setInt("h0.rankuped", 0);
  EXPECT_EQ(prices().GetGemUnlock(0).value, 0);   // rank e
  EXPECT_EQ(prices().GetGemUnlock(1).value, 50);  // a fragment-priced entry
  EXPECT_EQ(prices().GetGemUnlock(2).value, 4 * 500);
  prefs().setInt("h2.rankuped", 1);
  EXPECT_EQ(prices().GetGemUnlock(2).value, 5 * 500);
  EXPECT_EQ(prices().GetFragmentUnlock(7).value, 10);

  engine::LogCapture log;
  struct Case {
    std::function<int()> price;
    const char* message;
  } cases[] = {
      {[&] { return prices().GetGemUnlock(3).value; }, "GetGemUnlock: idHero 3 out of range!"},
      {[&] { return prices().GetGemUnlock(-1).value; }, "GetGemUnlock: idHero -1 out of range!"},
      {[&] { return prices().GetCostUpgrade(5).GetCoin().value; }, "GetCostUpgrade: idHero 5 out of range!"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.price(), 0) << c.message;
    EXPECT_TRUE(log.contains(engine::LogKind::Error, c.message)) << c.message;
  }
  // With the lists empty the calls must still return a usable cost of the right currency, and log
  // which list was empty.
  prices().gem_unlock.clear();
  prices().upgradeCosts.clear();
  prices().fragment_unlock.clear();
  EXPECT_EQ(prices().GetGemUnlock(0).currencyType, CurrencyType::GEM);
  EXPECT_EQ(prices().GetCostUpgrade(0).cost.size(), 1u);
  EXPECT_EQ(prices().GetFragmentUnlock(0).currencyType, CurrencyType::FRAGMENT);
  EXPECT_TRUE(log.contains("gem_unlock array is empty!"));
  EXPECT_TRUE(log.contains("upgradeCosts is empty!"));
  EXPECT_TRUE(log.contains("fragment_unlock array is empty!"));
}

}  // namespace
