// The shipped data tables: every table loads, and counts, ranges and cross-references hold.
// Each failure names the table and the row, so a broken edit says where it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "core/tables/config_data_manager.h"
#include "core/util/game_config.h"
#include "engine/localization/localization.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "support/engine_fixture.h"

namespace {

using core::ConfigDataManager;
using core::CurrencyType;
using core::ERank;
using Mission = core::ConfigDailyMissionRecord::TypeMission;

// Relies on the enumeration counting up from 0 without gaps, in step with its name list: with five
// names, the values 0 to 4 pass and 5 or -1 fail.
template <typename E>
bool inRange(E value) {
  auto i = static_cast<int>(value);
  return i >= 0 && i < static_cast<int>(core::EnumNames<E>::names.size());
}

// Compares neighbours using nothing but the less-than operator. {10, 10, 20} passes when strict is
// false and fails when it is true. Empty and one-element lists pass either way, so a caller that
// needs entries has to check for them separately.
template <typename V>
bool ascending(const V& v, bool strict) {
  for (size_t i = 1; i < v.size(); ++i)
    if (strict ? !(v[i - 1] < v[i]) : v[i] < v[i - 1]) return false;
  return true;
}

// A name here is a single path component: it may not be empty or contain a slash, even where the
// resource loader would accept the longer path.
bool validAssetName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && engine::Resources::validPath(name);
}

// The search is case-sensitive and finds the word anywhere in the name, so a hero whose name
// contained BOSS would skip the hero checks in Fighters.
bool isEnemyOrBoss(const std::string& nameShow) {
  return nameShow.find("ENEMY") != std::string::npos || nameShow.find("BOSS") != std::string::npos;
}

// Loads the real tables before each test and drops them afterwards, so a test starts from what is
// on disk and not from what another test left in the static tables.
class AuthoredTables : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    engine::LogCapture log;
    bool loaded = false;
    ConfigDataManager::I()->Init([&] { loaded = true; });
    // Init has to call back before it returns, since the flag is read straight after. A fatal
    // failure in SetUp makes GoogleTest skip the test body, so the tests can use the table
    // pointers without a null check.
    ASSERT_TRUE(loaded) << "a data table is missing or unreadable";
    for (const auto& line : log.lines())
      ADD_FAILURE() << "loading the tables logged: " << line.text;  // e.g. an unknown enumeration name
  }
  void TearDown() override { ConfigDataManager::Clear(); }

  // The row's own text in the asset, for checks of what is written rather than what is read.
  const engine::Json& rawRows(const std::string& path, const char* member = "records") {
    auto json = engine.resources().loadJson(path);
    // The member keeps the document alive, because the returned reference points into it. A second
    // call replaces the document, so a reference from an earlier call should not be used after
    // that.
    raw_ = json;
    return (*json)[member];
  }

  std::shared_ptr<const engine::Json> raw_;
};

// Expands to a chain of stream operands without parentheses, so it has to follow a << directly.
// The index is wrapped because it may be an expression.
#define ROW(table, i) table << " row " << (i) << ": "

// Each hero row is checked by itself first; the second pass compares the save keys of every pair
// of rows. Most checks are EXPECT, so one run lists all the bad rows instead of stopping at the
// first.
TEST_F(AuthoredTables, Heroes) {
  const auto& heroes = ConfigDataManager::configHeroData->records;
  ASSERT_EQ(heroes.size(), static_cast<size_t>(core::GameConfig::MAX_HEROES))
      << "ConfigHeroData: hero ids are 0-14";
  std::set<std::string> names;
  bool anyDefault = false;
  for (size_t i = 0; i < heroes.size(); ++i) {
    const auto& h = heroes[i];
    const std::string at = "ConfigHeroData row " + std::to_string(i) + " (" + h.name + "): ";
    EXPECT_FALSE(h.name.empty()) << at << "no name";
    // insert reports false in second when the name is already in the set, so the later of two
    // equal rows is the one named.
    EXPECT_TRUE(names.insert(h.name).second) << at << "name used twice";
    EXPECT_FALSE(h.SkillSurgeName.empty() || h.SkillUltraName.empty()) << at << "skill names";
    anyDefault |= h.isUnockDefault;

    EXPECT_GE(h.MaxRank_CanUp, 0) << at;
    EXPECT_LE(h.MaxRank_CanUp, 4) << at << "at most four rank-ups";
    // The state before any rank-up needs an entry too: a hero with two rank-ups has three steps,
    // indexes 0 to 2.
    const size_t steps = static_cast<size_t>(h.MaxRank_CanUp + 1);
    // The last three lists matter only when their flag is on. With the flag off, the expected
    // count stands in for the real size and the comparison passes.
    const std::pair<const char*, size_t> lists[] = {
        {"skin_name", h.skin_name.size()},
        {"sprite_avatar", h.sprite_avatar.size()},
        {"sprite_avatar2", h.sprite_avatar2.size()},
        {"ranks", h.ranks.size()},
        {"rankup.MAX_LEVELUP", h.rankup.MAX_LEVELUP.size()},
        {"rankup.MAX_KI", h.rankup.MAX_KI.size()},
        {"rankup.StoneRequire", h.rankup.StoneRequire.size()},
        {"levelDataWithRanks", h.useLevelDataWithRank ? h.levelDataWithRanks.size() : steps},
        {"btnSurgeSprites", h.useIconSkillWithRank ? h.btnSurgeSprites.size() : steps},
        {"btnUltraSprites", h.useIconSkillWithRank ? h.btnUltraSprites.size() : steps},
    };
    for (const auto& [list, size] : lists)
      EXPECT_EQ(size, steps) << at << list << " needs MaxRank_CanUp + 1 entries";

    for (const auto& r : h.ranks) EXPECT_TRUE(inRange(r)) << at << "rank out of range";
    // Equal neighbours are allowed, so a rank-up may leave the rank or a cap as it was, but never
    // lower it.
    EXPECT_TRUE(ascending(h.ranks, false)) << at << "ranks fall with a rank-up";
    EXPECT_TRUE(ascending(h.rankup.MAX_LEVELUP, false)) << at << "level caps fall";
    EXPECT_TRUE(ascending(h.rankup.MAX_KI, false)) << at << "energy caps fall";
    if (!h.rankup.MAX_LEVELUP.empty()) {
      // The caps do not fall, so checking the last one against MaxLevel covers all of them. The
      // guard is needed because back() on an empty vector is undefined.
      EXPECT_LE(h.rankup.MAX_LEVELUP.back(), h.MaxLevel) << at;
    }
    EXPECT_GT(h.MaxLevel_UpRank, 0) << at;
    EXPECT_LE(h.MaxLevel_UpRank, h.MaxLevel) << at;

    // Stops the test for an empty list, since the next line reads entry 0.
    ASSERT_FALSE(h.feature_atlevel.empty()) << at << "the first feature opens the ultimate skill";
    EXPECT_EQ(h.feature_atlevel[0].idOption, core::HeroDataRecord::Option::Ultimate_Skill) << at;
    for (size_t f = 1; f < h.feature_atlevel.size(); ++f)
      EXPECT_LE(h.feature_atlevel[f - 1].Level_Require, h.feature_atlevel[f].Level_Require)
          << at << "feature_atlevel " << f << " is out of Level_Require order";
    for (const auto& f : h.feature_atlevel) {
      EXPECT_TRUE(inRange(f.idOption)) << at << f.feature;
      EXPECT_LE(f.Level_Require, h.MaxLevel) << at << f.feature << " can never be reached";
    }
    // The names are checked even when useLevelDataWithRank is off, because Fighters matches its
    // opponents against this list regardless of the flag.
    for (const auto& asset : h.levelDataWithRanks)
      EXPECT_TRUE(validAssetName(asset)) << at << "'" << asset << "'";
    EXPECT_TRUE(validAssetName(h.levelData)) << at << "levelData";
  }
  EXPECT_TRUE(anyDefault) << "ConfigHeroData: no hero is unlocked from the start";

  // Saved keys are saveKey + "level" / "unlock" / ".rankuped": no prefix may start another one,
  // and none may reach into the fragment counts "hero_" + id.
  for (size_t i = 0; i < heroes.size(); ++i) {
    // An empty key would count as a prefix of every other key, and two such heroes would share
    // their saved progress.
    EXPECT_FALSE(heroes[i].saveKey.empty()) << ROW("ConfigHeroData", i) << "no saveKey";
    EXPECT_NE(heroes[i].saveKey.rfind("hero_", 0), 0u)
        << ROW("ConfigHeroData", i) << "saveKey collides with fragment keys";
    for (size_t k = 0; k < heroes.size(); ++k)
      if (k != i) {
        // rfind with position 0 can match only at the start, so it works as a "starts with" test.
        // With keys h1 and h10 the second begins with the first and is reported. Equal keys are
        // caught as well, since each starts with the other. Every ordered pair is tried because
        // the relation has a direction.
        EXPECT_NE(heroes[k].saveKey.rfind(heroes[i].saveKey, 0), 0u)
            << ROW("ConfigHeroData", k) << "saveKey '" << heroes[k].saveKey << "' starts with row " << i
            << "'s";
      }
  }
}

// Ties the single price row to the hero table: enough upgrade entries for the highest level, and
// one unlock price of each kind per hero, found by the hero's index.
TEST_F(AuthoredTables, UpgradePrices) {
  const auto& rows = ConfigDataManager::configHeroUpgrade->records;
  ASSERT_EQ(rows.size(), 1u) << "ConfigHeroUpgrade: every caller reads row 0";
  const auto& up = rows[0];
  int maxLevel = 0;
  // Entries are picked by the saved level, which starts at 0, and a hero at MaxLevel is offered no
  // upgrade. A highest MaxLevel of 49 therefore needs entries 0 to 48, which is 49 of them.
  for (const auto& h : ConfigDataManager::configHeroData->records) maxLevel = std::max(maxLevel, h.MaxLevel);
  EXPECT_GE(static_cast<int>(up.upgradeCosts.size()), maxLevel)
      << "ConfigHeroUpgrade: a price for every level";
  // Starting at 0 also rules out a negative requirement in the first entry. Equal requirements in
  // a row are allowed.
  int lastRequire = 0;
  for (size_t l = 0; l < up.upgradeCosts.size(); ++l) {
    const auto& c = up.upgradeCosts[l].cost;
    // Has to end the test for an empty list, because the following lines read its first cost.
    ASSERT_FALSE(c.empty()) << ROW("ConfigHeroUpgrade upgradeCosts", l) << "no cost";
    EXPECT_EQ(c[0].currencyType, CurrencyType::ZENIE) << ROW("ConfigHeroUpgrade upgradeCosts", l);
    EXPECT_GE(c[0].LevelRequire, lastRequire)
        << ROW("ConfigHeroUpgrade upgradeCosts", l) << "requirement falls";
    lastRequire = c[0].LevelRequire;
  }
  const size_t heroes = ConfigDataManager::configHeroData->records.size();
  // Both sizes must match before the loop below uses one index for the two lists.
  ASSERT_EQ(up.gem_unlock.size(), heroes) << "ConfigHeroUpgrade: one unlock price per hero";
  ASSERT_EQ(up.fragment_unlock.size(), heroes) << "ConfigHeroUpgrade: one fragment price per hero";
  // ZENIE and STONE are not in the set, so a hero priced in either of them fails here.
  const std::set<CurrencyType> unlockCurrencies{CurrencyType::GEM,         CurrencyType::FRAGMENT,
                                                CurrencyType::ADS,         CurrencyType::DIRECT_ADS,
                                                CurrencyType::TICKET_SPIN, CurrencyType::IAP};
  for (size_t i = 0; i < heroes; ++i) {
    EXPECT_TRUE(unlockCurrencies.count(up.gem_unlock[i].currencyType))
        << ROW("ConfigHeroUpgrade gem_unlock", i);
    EXPECT_EQ(up.fragment_unlock[i].currencyType, CurrencyType::FRAGMENT)
        << ROW("ConfigHeroUpgrade fragment_unlock", i);
    EXPECT_GE(up.gem_unlock[i].LevelRequire, 0) << ROW("ConfigHeroUpgrade gem_unlock", i);
  }
}

// Checks the opponents against the hero table. Ids are row indexes, so the highest tournament id,
// 70, needs at least 71 rows.
TEST_F(AuthoredTables, Fighters) {
  const auto& table = *ConfigDataManager::configFighterNPC;
  const auto& rows = table.records;
  ASSERT_GE(rows.size(), 71u) << "ConfigFighter: tournament teams use ids up to 70";
  // The stored list is derived from the rows, so editing a fighter without rebuilding it leaves
  // the two out of step. Running the builder again and comparing catches that.
  EXPECT_EQ(table.listHeroRank, core::ConfigFighter::BuildHeroRankList(rows))
      << "ConfigFighter: listHeroRank is not the list its rows give; rebuild it";
  EXPECT_FALSE(table.listHeroRank.empty());

  const auto& heroes = ConfigDataManager::configHeroData->records;
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& f = rows[i];
    const std::string at = "ConfigFighter row " + std::to_string(i) + " (" + f.name_show + "): ";
    EXPECT_FALSE(f.name_show.empty()) << at;
    EXPECT_TRUE(inRange(f.rank)) << at << "rank";
    EXPECT_FALSE(f.skin_name.empty()) << at << "skin";
    const std::string asset = f.GetLevelData()[0];
    EXPECT_TRUE(validAssetName(asset) && engine::Resources::validPath("CharacterInfo/AI_" + asset))
        << at << "tuning asset '" << asset << "'";
    // Enemies and bosses have no row in the hero table, so the match below would always fail for
    // them.
    if (isEnemyOrBoss(f.name_show)) continue;
    // A hero opponent wears one of that hero's skins with the tuning of the same rank-up step.
    bool matched = false;
    for (const auto& h : heroes) {
      if (h.name != f.name_show) continue;
      // Skin, tuning asset and rank must all agree at the same step s: the skin of step 1 with the
      // tuning of step 2 does not count. The loop stops at the shortest of the three lists because
      // their lengths are checked in the Heroes test, and this one may run without it or after it
      // failed.
      for (size_t s = 0; s < h.skin_name.size() && s < h.levelDataWithRanks.size() && s < h.ranks.size(); ++s)
        matched |= h.skin_name[s] == f.skin_name && h.levelDataWithRanks[s] == asset && h.ranks[s] == f.rank;
    }
    EXPECT_TRUE(matched) << at << "no hero step with this name, skin, tuning asset and rank";
  }
}

TEST_F(AuthoredTables, CampaignAndBackdrops) {
  const auto& map = *ConfigDataManager::configBattleMap;
  ASSERT_GE(map.records.size(), 2u) << "ConfigBattleMap: the first two chapters pick backdrops 0 and 1";
  for (size_t i = 0; i < map.records.size(); ++i) {
    // Levels and chapters refer to backdrops by number, so moving a row without changing its id
    // would show up here.
    EXPECT_EQ(map.records[i].id, static_cast<int>(i))
        << ROW("ConfigBattleMap", i) << "id is not the row index";
    EXPECT_FALSE(map.records[i].name.empty()) << ROW("ConfigBattleMap", i);
    EXPECT_TRUE(engine::Resources::validPath("Map/" + map.records[i].prefab) &&
                validAssetName(map.records[i].prefab))
        << ROW("ConfigBattleMap", i) << "prefab '" << map.records[i].prefab << "'";
  }
  ASSERT_EQ(map.maps.size(), 10u) << "ConfigBattleMap: ten chapters";
  const auto& fighters = ConfigDataManager::configFighterNPC->records;
  for (size_t c = 0; c < map.maps.size(); ++c) {
    // Must be fatal: the loop below and the boss check index levels 0 to 14 without looking at the
    // size again.
    ASSERT_EQ(map.maps[c].level.size(), 15u) << "ConfigBattleMap chapter " << c << ": fifteen levels";
    for (size_t l = 0; l < 15; ++l) {
      const auto& lv = map.maps[c].level[l];
      // All three opponents have to exist, so even a level meant for fewer fighters needs valid
      // ids in npc2 and npc3.
      for (int id : {lv.npc1, lv.npc2, lv.npc3})
        EXPECT_TRUE(id >= 0 && id < static_cast<int>(fighters.size()))
            << "ConfigBattleMap chapter " << c << " level " << l << ": fighter id " << id
            << " is not in ConfigFighter";
    }
    int boss = map.maps[c].level[14].npc1;
    // The range was only reported above and the test went on, so it is tested again before the id
    // is used as an index.
    if (boss >= 0 && boss < static_cast<int>(fighters.size())) {
      EXPECT_NE(fighters[static_cast<size_t>(boss)].name_show.find("BOSS"), std::string::npos)
          << "ConfigBattleMap chapter " << c << " level 14: the last level is led by a boss";
    }
  }
}

// Looks at the table twice: the raw JSON shows whether each field was written, and the typed rows
// show whether the values make sense together.
TEST_F(AuthoredTables, AiLevels) {
  const auto& rows = ConfigDataManager::configAI->records;
  ASSERT_GE(rows.size(), 30u) << "ConfigAI: levels 0 to 29";
  // These are the keys as the asset spells them and have to match letter for letter, including
  // diffcult, counter_tate and transorm_rate. A field renamed in the asset must be renamed here
  // too.
  const char* fields[] = {"id",
                          "diffcult",
                          "melee_range",
                          "defend_move_range",
                          "strong_atk_range",
                          "defend_rate",
                          "counter_atk_rate",
                          "counter_strong_atk_rate",
                          "counter_counter_rate",
                          "counter_block_rate",
                          "block_counter_rate",
                          "melee_rate",
                          "atk_combo_rate",
                          "atk_strong_rate",
                          "counter_tate",
                          "stop_atk_rate",
                          "dash_counter_rate",
                          "dash_atk_combo_rate",
                          "dash_atk_strong_rate",
                          "dash_atk_counter_rate",
                          "normal_skill_rate",
                          "super_skill_rate",
                          "ultra_skill_rate",
                          "charge_rate",
                          "transorm_rate",
                          "action_delay",
                          "idle_time"};
  // A typed row cannot tell a written 0 from a field that was left out, so presence is checked on
  // the text itself.
  const auto& raw = rawRows("DataTable/ConfigAI");
  for (size_t i = 0; i < raw.size(); ++i)
    for (const char* f : fields) EXPECT_TRUE(raw[i].contains(f)) << ROW("ConfigAI", i) << "no " << f;
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& a = rows[i];
    EXPECT_EQ(a.id, static_cast<int>(i)) << ROW("ConfigAI", i) << "id is not the row index";
    // Rates are whole percentages. A new rate field has to be added here as well, or its range
    // goes unchecked.
    const int rates[] = {a.defend_rate,          a.counter_atk_rate,     a.counter_strong_atk_rate,
                         a.counter_counter_rate, a.counter_block_rate,   a.block_counter_rate,
                         a.melee_rate,           a.atk_combo_rate,       a.atk_strong_rate,
                         a.counter_tate,         a.stop_atk_rate,        a.dash_counter_rate,
                         a.dash_atk_combo_rate,  a.dash_atk_strong_rate, a.dash_atk_counter_rate,
                         a.normal_skill_rate,    a.super_skill_rate,     a.ultra_skill_rate,
                         a.charge_rate,          a.transorm_rate};
    for (int r : rates) EXPECT_TRUE(r >= 0 && r <= 100) << ROW("ConfigAI", i) << "a rate of " << r << "%";
    // The two shares are parts of the same hundred: 60 and 45 are each valid rates, but together
    // they make 105 and fail.
    EXPECT_LE(a.atk_combo_rate + a.atk_strong_rate, 100) << ROW("ConfigAI", i) << "melee shares exceed 100";
    EXPECT_GT(a.melee_range, 0) << ROW("ConfigAI", i);
    // Melee is the shortest of the three distances; the defend and strong-attack ranges may equal
    // it but not be smaller.
    EXPECT_LE(a.melee_range, a.defend_move_range) << ROW("ConfigAI", i);
    EXPECT_LE(a.melee_range, a.strong_atk_range) << ROW("ConfigAI", i);
    EXPECT_GE(a.action_delay, 0) << ROW("ConfigAI", i);
    EXPECT_GE(a.idle_time, 0) << ROW("ConfigAI", i);
    // Row 0 has no level below it to compare with. Equal rates on neighbouring levels pass.
    if (i > 0) {
      EXPECT_GE(a.melee_rate, rows[i - 1].melee_rate) << ROW("ConfigAI", i) << "weaker than the level below";
    }
  }
}

TEST_F(AuthoredTables, GameModes) {
  auto& modes = *ConfigDataManager::configGameMode;
  // The lookup at the end of this test passes a mode number as the key, which works only while the
  // key column is id.
  EXPECT_EQ(modes.primaryKeyName, "id");
  std::set<int> ids;
  for (size_t i = 0; i < modes.records.size(); ++i) {
    const auto& m = modes.records[i];
    // A lookup by id can return just one row, so a second row with the same id could never be
    // reached through it.
    EXPECT_TRUE(ids.insert(m.id).second) << ROW("ConfigGameMode", i) << "id " << m.id << " used twice";
    EXPECT_FALSE(m.name.empty() || m.rule.empty()) << ROW("ConfigGameMode", i);
    EXPECT_GE(m.reward, 0) << ROW("ConfigGameMode", i);
  }
  // Every mode looks itself up at the easy difficulty: key = mode + 0 x 4, modes 0 (arcade) to 6 (PvP).
  for (int mode = 0; mode <= 6; ++mode)
    EXPECT_NE(modes.GetRecord(mode), nullptr) << "ConfigGameMode: no row for mode " << mode;
}

// The first pass checks each mission and adds up totals; the checks after it need those totals
// complete.
TEST_F(AuthoredTables, DailyMissions) {
  const auto& daily = *ConfigDataManager::configDailyMission;
  ASSERT_FALSE(daily.records.empty());
  int medals = 0, others = 0;
  std::set<Mission> seen;
  for (size_t i = 0; i < daily.records.size(); ++i) {
    const auto& d = daily.records[i];
    EXPECT_TRUE(inRange(d.idMission) && inRange(d.eView) && inRange(d.reward_type))
        << ROW("ConfigDailyMission", i);
    EXPECT_TRUE(seen.insert(d.idMission).second) << ROW("ConfigDailyMission", i) << "mission type used twice";
    EXPECT_GT(d.target, 0) << ROW("ConfigDailyMission", i);
    EXPECT_GT(d.reward, 0) << ROW("ConfigDailyMission", i);
    EXPECT_FALSE(d.desciption.empty()) << ROW("ConfigDailyMission", i) << "no localization key";
    medals += d.reward;
    // The ALL mission counts claims of the others, so it is left out of the number that can be
    // claimed.
    if (d.idMission != Mission::ALL) ++others;
  }
  // Needs a second pass because the ALL row may stand before other missions. With seven others, a
  // target of 7 can be reached and 8 cannot.
  for (size_t i = 0; i < daily.records.size(); ++i)
    if (daily.records[i].idMission == Mission::ALL) {
      EXPECT_LE(daily.records[i].target, others)
          << ROW("ConfigDailyMission", i) << "more claims asked than missions";
    }
  // The sum includes the ALL mission's own reward. With 140 medals in total, the last milestone
  // would stay out of reach even on a day when everything was claimed.
  EXPECT_GE(medals, 150) << "ConfigDailyMission: a day's missions cannot fill the 150-medal bar";
  ASSERT_EQ(daily.dailyTaskRewards.size(), 5u) << "ConfigDailyMission: five milestone rewards";
  for (size_t i = 0; i < daily.dailyTaskRewards.size(); ++i) {
    const auto& g = daily.dailyTaskRewards[i];
    EXPECT_TRUE(g.itemType == CurrencyType::ZENIE || g.itemType == CurrencyType::GEM ||
                g.itemType == CurrencyType::STONE)
        << "ConfigDailyMission dailyTaskRewards " << i << ": this type grants nothing";
    EXPECT_GT(g.value, 0) << "ConfigDailyMission dailyTaskRewards " << i;
    // A gem milestone has to state exactly 30, while the other types may use any positive value.
    if (g.itemType == CurrencyType::GEM) {
      EXPECT_EQ(g.value, 30) << "ConfigDailyMission dailyTaskRewards " << i << ": gem milestones grant 30";
    }
    if (g.itemType == CurrencyType::STONE) {
      // The tier is checked for stones alone, since the level has no such limit for the other
      // reward types.
      EXPECT_LE(g.itemLevel, 6) << "ConfigDailyMission dailyTaskRewards " << i << ": stone tier";
    }
  }
}

// Checks the stages of each achievement together with its text in every language, so this test
// needs the localization sheets as well as the table.
TEST_F(AuthoredTables, Achievements) {
  const auto& rows = ConfigDataManager::configAchivement->records;
  engine::Localization localization(&engine.resources());
  // Without the sheets each text check below would fail for the same reason, so the test ends
  // here.
  ASSERT_TRUE(localization.read());
  // These three types must have a row, wherever it stands in the table.
  for (Mission needed : {Mission::USINGMONNEY, Mission::USINGDIAMO, Mission::PLAY_MODE_PVP})
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const auto& r) { return r.idMission == needed; }))
        << "ConfigAchivement: no row for " << core::EnumName(needed);
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& a = rows[i];
    EXPECT_TRUE(inRange(a.idMission) && inRange(a.eView) && inRange(a.reward_type))
        << ROW("ConfigAchivement", i);
    EXPECT_FALSE(a.targets.empty()) << ROW("ConfigAchivement", i) << "no stages";
    // Target i pays reward i, so three targets need exactly three rewards.
    EXPECT_EQ(a.targets.size(), a.rewards.size()) << ROW("ConfigAchivement", i) << "a reward per stage";
    // Strictly rising, because two stages with the same target would be completed at the same
    // moment. Together with the check that follows, the first target is at least 1.
    EXPECT_TRUE(ascending(a.targets, true)) << ROW("ConfigAchivement", i) << "stage targets must rise";
    EXPECT_TRUE(std::all_of(a.targets.begin(), a.targets.end(), [](int t) { return t > 0; }))
        << ROW("ConfigAchivement", i);
    EXPECT_TRUE(std::all_of(a.rewards.begin(), a.rewards.end(), [](int r) { return r > 0; }))
        << ROW("ConfigAchivement", i);
    // The text is a localization key whose text in every sheet has a '*' for the target.
    EXPECT_TRUE(localization.hasKey(a.txtQuestAchivement))
        << ROW("ConfigAchivement", i) << "no text for its key";
    for (const std::string& sheet : localization.sheets()) {
      // The language has to be set before localize is called, because the lookup uses the current
      // one. Asking without it would test the same sheet again and again.
      localization.setLanguage(sheet);
      EXPECT_NE(localization.localize(a.txtQuestAchivement).find('*'), std::string::npos)
          << ROW("ConfigAchivement", i) << "no '*' for the target in " << sheet;
    }
    // Progress notes are found by "id contains the type's name": no row's name may sit inside another's.
    for (size_t k = 0; k < rows.size(); ++k)
      if (k != i) {
        // With types named PLAY and PLAY_MODE, a note for the second would also be found when
        // looking for the first. The loops cover both directions, and two rows with the same type
        // fail too, because a name contains itself.
        EXPECT_EQ(std::string(core::EnumName(rows[k].idMission)).find(core::EnumName(a.idMission)),
                  std::string::npos)
            << ROW("ConfigAchivement", k) << "its mission name contains row " << i << "'s";
      }
  }
}

// Each chapter's track must stand at its own index and have the same number of cells as chapter 0,
// with star thresholds that rise from cell to cell and stay within 1 to 90.
TEST_F(AuthoredTables, StarRewards) {
  const auto& maps = ConfigDataManager::configStarReward->MapId;
  ASSERT_EQ(maps.size(), 10u) << "ConfigStarReward: one track per chapter";
  for (size_t c = 0; c < maps.size(); ++c) {
    EXPECT_EQ(maps[c].map, static_cast<int>(c))
        << "ConfigStarReward chapter " << c << ": map is not the chapter";
    // Ends the test for an empty track; otherwise chapter 0 could be empty and every other empty
    // chapter would agree with it.
    ASSERT_FALSE(maps[c].Reward.empty()) << "ConfigStarReward chapter " << c;
    EXPECT_EQ(maps[c].Reward.size(), maps[0].Reward.size())
        << "ConfigStarReward chapter " << c << ": the panel has one cell count";
    for (size_t k = 0; k < maps[c].Reward.size(); ++k) {
      const auto& cell = maps[c].Reward[k];
      EXPECT_TRUE(cell.starUnlock > 0 && cell.starUnlock <= 90)
          << "ConfigStarReward chapter " << c << " cell " << k << ": a chapter has 90 stars";
      if (k > 0) {
        // Strictly greater, so two cells never open at the same star count: 10, 20, 30 passes and
        // 10, 20, 20 fails.
        EXPECT_GT(cell.starUnlock, maps[c].Reward[k - 1].starUnlock)
            << "ConfigStarReward chapter " << c << " cell " << k;
      }
      EXPECT_GT(cell.valueGemFree, 0) << "ConfigStarReward chapter " << c << " cell " << k;
      // The paid reward may equal the free one but never be lower.
      EXPECT_GE(cell.valueGemIap, cell.valueGemFree) << "ConfigStarReward chapter " << c << " cell " << k;
    }
  }
}

// Rows are found by talent and not by position, so their order is free. The limits at the end
// leave RECOVER at most 0.7, as 0.3 + 0.7 is the full HP, and SKILL_SPECIAL at most 4.5, as 5 -
// 4.5 is the lowest cool-down of 0.5 s.
TEST_F(AuthoredTables, Talents) {
  const auto& talents = *ConfigDataManager::configTalentData;
  EXPECT_GT(talents.upgradeCoinBase, 0);
  EXPECT_GE(talents.upCoinRate, 0);
  // With exactly as many rows as talents and a row found for each of them below, no talent can
  // have two rows.
  ASSERT_EQ(talents.talentDatas.size(), static_cast<size_t>(core::kTalentCount))
      << "ConfigTalentData: nine talents";
  for (int t = 0; t < core::kTalentCount; ++t) {
    const auto* node = talents.FindNode(static_cast<core::ETalent>(t));
    // Must be fatal, because the lines after it read through the pointer.
    ASSERT_NE(node, nullptr) << "ConfigTalentData: no row for "
                             << core::EnumName(static_cast<core::ETalent>(t));
    // The name column repeats the talent in text form, so a row whose talent was changed but not
    // its name is caught here.
    EXPECT_EQ(node->name, core::EnumName(node->talent)) << "ConfigTalentData " << node->name;
    EXPECT_FALSE(node->values.empty()) << "ConfigTalentData " << node->name;
    // Strictly rising means that each further level improves the talent; a level that repeats the
    // previous value fails.
    EXPECT_TRUE(ascending(node->values, true)) << "ConfigTalentData " << node->name << ": values must rise";
  }
  // Revive restores 0.3 + RECOVER of the maximum HP: never more than all of it.
  EXPECT_LE(talents.GetTalentMax(core::ETalent::RECOVER) + 0.3f, 1.0f);
  // SKILL_SPECIAL comes off cool-downs of 5 s and more, which stop at 0.5 s.
  EXPECT_LE(talents.GetTalentMax(core::ETalent::SKILL_SPECIAL), 4.5f);
}

}  // namespace
