/*
 * Checks how table rows are read from JSON and then queried: key lookups, random fighter draws and
 * talent values. Most tests parse a small JSON text into a record or table and compare members,
 * with a log capture open where a warning or error is expected. The fighter fixture fills its rows
 * by hand and derives the draw list from them. The talent fixture feeds the player's levels and
 * purchase count in through static callbacks, which it has to unset afterwards.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/tables/config_tables.h"
#include "core/tables/config_talent_data.h"
#include "core/util/collection_util.h"
#include "engine/log.h"

namespace {

using core::ConfigFighter;
using core::ConfigFighterRecord;
using core::ERank;
using HeroRank = core::ConfigHeroData::HeroRank;

TEST(ConfigFighterRecord, GetLevelDataSplitsOnEveryComma) {
  struct Case {
    std::string text;
    std::vector<std::string> items;
  };
  // Each comma adds one item and nothing is trimmed or dropped: " a, b," has two commas and gives
  // three items, the last one empty, while empty text still gives one empty item.
  const Case cases[] = {
      {"Kestrel_r0", {"Kestrel_r0"}}, {"a,b", {"a", "b"}}, {"a,,b", {"a", "", "b"}}, {"", {""}},
      {" a, b,", {" a", " b", ""}},
  };
  for (const auto& c : cases) {
    ConfigFighterRecord r;
    r.level_data = c.text;
    EXPECT_EQ(r.GetLevelData(), c.items) << "'" << c.text << "'";
  }
}

TEST(TableJson, EnumerationsReadFromNamesOrNumbers) {
  engine::LogCapture log;
  auto j = engine::Json::parse(R"({"name_show":"Vey","rank":"e","skin_name":"s","level_data":"x"})");
  ConfigFighterRecord r;
  // Starts from a rank other than the expected one, so the check below proves that the name was
  // really read.
  r.rank = ERank::SSS;
  from_json(j, r);
  EXPECT_EQ(r.rank, ERank::e);
  from_json(engine::Json::parse(R"({"rank":4})"), r);
  EXPECT_EQ(r.rank, ERank::A);
  EXPECT_EQ(log.count(engine::LogKind::Warning), 0u);

  // Names are case-sensitive: "E" is no rank; the value is kept and the bad text reported.
  from_json(engine::Json::parse(R"({"rank":"E","name_show":7})"), r);
  EXPECT_EQ(r.rank, ERank::A);
  EXPECT_EQ(r.name_show, "Vey");  // a member of the wrong type keeps its value too
  EXPECT_TRUE(log.contains(engine::LogKind::Warning, "ERank"));
}

TEST(TableJson, HeroRowsKeepTheirDefaultsForMissingMembers) {
  core::HeroDataRecord hero;
  from_json(engine::Json::parse(R"({"name":"Vey","ranks":["C","B","A"],"rankup":{"MAX_KI":[1,2,3]}})"), hero);
  EXPECT_EQ(hero.name, "Vey");
  EXPECT_EQ(hero.ranks, (std::vector<ERank>{ERank::C, ERank::B, ERank::A}));
  EXPECT_EQ(hero.MaxRank_CanUp, 2);
  EXPECT_EQ(hero.rankup.MAX_KI, (std::vector<int>{1, 2, 3}));
  // The JSON has a rankup object with only MAX_KI, so its other lists must keep their defaults
  // instead of being emptied with it.
  EXPECT_EQ(hero.rankup.MAX_LEVELUP, (std::vector<int>{30, 40, 50, 50, 50}));
  EXPECT_EQ(hero.rankup.StoneRequire, (std::vector<int>{10, 20, 30, 40, 50}));
}

TEST(KdDataTable, GetRecordTakesTheFirstRowWithTheKey) {
  core::ConfigGameMode modes;
  from_json(engine::Json::parse(R"({"primaryKeyName":"id","records":[
      {"id":1,"name":"first"},{"id":4,"name":"four"},{"id":1,"name":"repeat"}]})"),
            modes);
  ASSERT_NE(modes.GetRecord(1), nullptr);
  EXPECT_EQ(modes.GetRecord(1)->name, "first");
  EXPECT_EQ(modes.GetRecord(4)->name, "four");
  EXPECT_EQ(modes.GetRecord(9), nullptr);
  EXPECT_EQ(modes.GetRecord(std::string("1")), nullptr);  // a key of another kind never matches

  engine::LogCapture log;
  core::ConfigGameMode badKey;
  from_json(engine::Json::parse(R"({"primaryKeyName":"nope","records":[{"id":1}]})"), badKey);
  // The row does have id 1, but lookups compare the member named by primaryKeyName, and no row has
  // one called "nope".
  EXPECT_EQ(badKey.GetRecord(1), nullptr);
  EXPECT_TRUE(log.contains(engine::LogKind::Error, "nope"));
}

class FighterDraws : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed seed makes the draws repeat from run to run.
    core::CollectionUtil::SetSeed(11);
    const std::pair<const char*, ERank> rows[] = {
        {"Vey", ERank::e},  {"Orrin", ERank::D},          {"Sable", ERank::C},      {"ENEMY Drone", ERank::B},
        {"Tarn", ERank::B}, {"Brightmaw BOSS", ERank::A}, {"Boss Pell", ERank::SS}, {"Quill", ERank::SSS},
    };
    for (const auto& [name, rank] : rows) {
      ConfigFighterRecord r;
      r.name_show = name;
      r.rank = rank;
      fighters.records.push_back(r);
    }
    // The draw list is computed from the rows, so it has to be built after the last one is added.
    fighters.listHeroRank = ConfigFighter::BuildHeroRankList(fighters.records);
  }
  // Collects the distinct ranks over 200 draws, so a test can compare the whole set a filter lets
  // through instead of single random results.
  std::set<int> drawn(const std::function<HeroRank()>& draw) {
    std::set<int> ranks;
    for (int i = 0; i < 200; ++i) ranks.insert(draw().heroRank);
    return ranks;
  }
  ConfigFighter fighters;
};

TEST_F(FighterDraws, TheListLeavesOutEnemyAndBossRowsCaseSensitively) {
  // Each entry is a row index and a rank: Tarn is row 4 with rank B, giving {4, 3}. Rows 3 and 5
  // are dropped for "ENEMY" and "BOSS", while "Boss Pell" in row 6 stays because its case differs.
  EXPECT_EQ(fighters.listHeroRank, (std::vector<HeroRank>{{0, 0}, {1, 1}, {2, 2}, {4, 3}, {6, 7}, {7, 8}}));
}

TEST_F(FighterDraws, RankFilters) {
  EXPECT_EQ(drawn([&] { return fighters.GetRandomHeroRank(3, 1); }), (std::set<int>{2, 3}));
  // The Up form has no lower bound near the given rank: it also reaches ranks 0 and 1, which the
  // plain form above leaves out.
  EXPECT_EQ(drawn([&] { return fighters.GetRandomHeroRankUp(3, 1); }), (std::set<int>{0, 1, 2, 3}));
  EXPECT_EQ(drawn([&] { return fighters.GetRandomHeroRank(); }), (std::set<int>{0, 1, 2, 3, 7, 8}));
  // No listed row has rank 5, so the filter is left with nothing and the default comes back. That
  // value equals the entry for row 0.
  EXPECT_EQ(fighters.GetRandomHeroRank(5, 0), HeroRank(0, 0));
  EXPECT_EQ(fighters.GetRandomHeroRankUp(-5, 0), HeroRank(0, 0));
}

TEST(ConfigFighter, DrawsFromAnEmptyListGiveTheDefault) {
  ConfigFighter empty;
  EXPECT_EQ(empty.GetRandomHeroRank(), HeroRank(0, 0));
  EXPECT_EQ(empty.GetRandomHeroRank(3, 9), HeroRank(0, 0));
  EXPECT_EQ(empty.GetRandomNPCIconId(), 0);
}

class TalentTable : public ::testing::Test {
 protected:
  void SetUp() override {
    from_json(engine::Json::parse(R"({"upgradeCoinBase":1000,"upCoinRate":0.15,"talentDatas":[
        {"name":"STRENGTH","talent":"STRENGTH","values":[50,100,150]},
        {"name":"POWER","talent":8,"values":[0.05]},
        {"name":"STRENGTH again","talent":"STRENGTH","values":[9,9,9,9]}]})"),
              table);
    // Both callbacks capture this fixture but are stored in statics, so TearDown must reset them
    // before the fixture is destroyed.
    core::ConfigTalentData::levelSource = [this](core::ETalent t) { return levels[static_cast<int>(t)]; };
    core::ConfigTalentData::upgradeCountSource = [this] { return bought; };
  }
  void TearDown() override {
    core::ConfigTalentData::levelSource = nullptr;
    core::ConfigTalentData::upgradeCountSource = nullptr;
  }
  core::ConfigTalentData table;
  // Indexed by talent number. Levels count from zero and index the talent's values, so -1 means
  // not learnt.
  int levels[core::kTalentCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
  int bought = 0;
};

TEST_F(TalentTable, ValuesAtThePlayersLevel) {
  using core::ETalent;
  EXPECT_EQ(table.GetTalentValue(ETalent::STRENGTH), 0);  // not learnt
  levels[0] = 1;
  EXPECT_EQ(table.GetTalentValue(ETalent::STRENGTH), 100);  // the first row of the talent wins
  levels[0] = 3;
  EXPECT_EQ(table.GetTalentValue(ETalent::STRENGTH), 0);  // beyond its values
  levels[5] = 0;
  EXPECT_EQ(table.GetTalentValue(ETalent::ENERGY), 0);  // no row
  EXPECT_FLOAT_EQ(table.GetTalentMax(ETalent::POWER), 0.05f);
  EXPECT_EQ(table.GetTalentMaxLevel(ETalent::ENERGY), 0);
  // Adds up the values of all rows, the repeated STRENGTH row included: 3 + 1 + 4 = 8.
  EXPECT_EQ(table.MaxTalentsUpgrade(), 8);
}

TEST_F(TalentTable, MaxLevelAndPrice) {
  levels[0] = 1;
  EXPECT_FALSE(table.IsTalentMaxLevel(0));
  levels[0] = 2;
  // Three values make level 2 the last index, hence the top.
  EXPECT_TRUE(table.IsTalentMaxLevel(0));
  EXPECT_TRUE(table.IsTalentMaxLevel(5));   // no row: any level, even -1, is the top
  EXPECT_FALSE(table.IsTalentMaxLevel(8));  // one value, not learnt
  EXPECT_EQ(table.UpgradeCoin(), 1000);
  bought = 3;
  // Each purchase adds 15% of the base price, without compounding: 1000 * (1 + 3 * 0.15) = 1450.
  EXPECT_EQ(table.UpgradeCoin(), 1450);
  // Without a data manager every talent is unlearnt.
  core::ConfigTalentData::levelSource = nullptr;
  EXPECT_EQ(table.GetTalentValue(core::ETalent::STRENGTH), 0);
}

}  // namespace
