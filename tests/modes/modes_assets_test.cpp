// The authored data of the arena, tournament and PvP screens, checked as the game loads it:
// the country table and its flags, the fake-name pool, the portraits by fighter, the boss trios
// and pictures, the leaderboard's values, and the templates' sprites.
#include <gtest/gtest.h>

#include <set>

#include "core/game/game_manager.h"
#include "core/tables/config_data_manager.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/templates/templates.h"
#include "modes/arena/arena_view.h"
#include "modes/leaderboard/flag_manager.h"
#include "modes/leaderboard/leaderboard_manager.h"
#include "modes/leaderboard/player_info.h"

namespace modes {
namespace {

// Loads the config tables into a bare engine before each test, then holds the authored JSON, the
// tables and the instantiated templates against one another, so a missing picture or a wrong id
// fails here. Some tests read raw JSON, others read the fields that a component holds once its
// template is built. A picture counts as present when its name is non-empty and exists under
// "sprites/". The fighter rows come through a static table pointer, so they may be read only
// between SetUp and TearDown.
struct Assets : ::testing::Test {
  engine::Engine engine;
  engine::Resources& res = engine.resources();
  bool sprite(const std::string& name) { return !name.empty() && res.exists("sprites/" + name); }
  void SetUp() override {
    core::ConfigDataManager::RegisterLoaders(res);
    for (size_t i = 0; i < core::ConfigDataManager::kTablePaths.size(); ++i)
      core::ConfigDataManager::LoadTable(res, i);
  }
  void TearDown() override { core::ConfigDataManager::Clear(); }
  const std::vector<core::ConfigFighterRecord>& fighters() {
    return core::ConfigDataManager::configFighterNPC->records;
  }
};

TEST_F(Assets, CountriesHaveUniqueTwoLetterCodesAndAFlagEach) {
  const auto list = res.loadJson(FlagManager::kFlagAsset);
  ASSERT_TRUE(list && list->is_array() && !list->empty());
  std::set<std::string> codes;
  for (const auto& c : *list) {
    // A record without the key reads as an empty string, so the gap is reported by the checks
    // below.
    const std::string code = c.value("code", "");
    EXPECT_TRUE(IsCountryCode(code)) << code;
    EXPECT_TRUE(codes.insert(code).second) << "listed twice: " << code;
    EXPECT_FALSE(c.value("name", "").empty()) << code;
    EXPECT_TRUE(sprite(FlagManager::kFlagFolder + code)) << "no flag for " << code;
  }
}

TEST_F(Assets, TheNamePoolIsLargeSafeAndFromKnownCountries) {
  auto& flags = engine.createObject("Flags").addComponent<FlagManager>();
  flags.Init();
  const auto raw = res.loadJson(FlagManager::kFakeUserAsset);
  ASSERT_TRUE(raw && raw->is_array());
  // The loop below pairs record i of the file with cached user i. One dropped record would shift
  // the later pairs and check names against the wrong country.
  EXPECT_EQ(flags.cachedFakeUsers.size(), raw->size()) << "every record taken";
  EXPECT_GT(flags.cachedFakeUsers.size(), 2u * FLeaderBoardManager::kBoardSize)
      << "a board and plenty of opponents";
  std::set<std::string> names;
  for (size_t i = 0; i < raw->size(); ++i) {
    const std::string name = (*raw)[i].value("name", "");
    EXPECT_EQ(SanitizePlayerName(name), name) << "shown as authored: " << name;
    EXPECT_TRUE(names.insert(name).second) << "twice: " << name;
    // Looks the flag up by the code that Init stored, which ties the name pool to the country
    // table.
    EXPECT_FALSE(flags.GetCountryFlag(flags.cachedFakeUsers[i]->code).empty()) << name;
  }
}

TEST_F(Assets, APortraitForEveryFighterRow) {
  auto& gm = engine.createObject("GameManager").addComponent<core::GameManager>();
  // The two lists are matched by position, so a fighter row added without a portrait stops the
  // test here.
  ASSERT_EQ(gm.spriteChars.size(), fighters().size());
  for (size_t i = 0; i < gm.spriteChars.size(); ++i) EXPECT_TRUE(sprite(gm.spriteChars[i])) << i;
  EXPECT_TRUE(sprite(core::ConfigFighter::GetSpriteNPC(PlayerInfo::kPlayerIconId)));
}

TEST_F(Assets, TheArenaFightsTheBossRowsWithAPictureEachChapter) {
  engine::SceneObject* view = engine::Templates::of(engine).instantiate("ui/Views/ArenaView");
  ASSERT_NE(view, nullptr);
  const auto* arena = view->getComponent<ArenaView>();
  ASSERT_EQ(arena->npc3vs3s.size(), 10u);
  // Pictures are indexed by chapter in the loop below, so the lengths must agree before it runs.
  ASSERT_EQ(arena->sprBosss.size(), arena->npc3vs3s.size());
  std::set<int> leads;
  for (size_t m = 0; m < arena->npc3vs3s.size(); ++m) {
    const NPC3vs3& t = arena->npc3vs3s[m];
    for (int id : {t.npc, t.npc2, t.npc3}) {
      // Asserted because the id becomes an index on the next line, where -1 would turn into a huge
      // unsigned number. An empty slot is therefore not allowed in a trio.
      ASSERT_TRUE(id >= 0 && id < static_cast<int>(fighters().size())) << m;
      // Searching backwards from position 0 can match only at the start, so this is a prefix test:
      // "BOSS 3" gives 0, "MINI BOSS" gives npos.
      EXPECT_EQ(fighters()[static_cast<size_t>(id)].name_show.rfind("BOSS", 0), 0u)
          << "chapter " << m << " id " << id;
    }
    // Only the lead must be unique; the other two fighters may return in several chapters.
    leads.insert(t.npc);
    EXPECT_TRUE(sprite(arena->sprBosss[m])) << arena->sprBosss[m];
  }
  EXPECT_EQ(leads.size(), 10u) << "each chapter has its own boss";
}

TEST_F(Assets, LeaderboardValuesAndNoGeolocationAddressByDefault) {
  engine::SceneObject* managers = engine::Templates::of(engine).instantiate(FLeaderBoardManager::kTemplate);
  ASSERT_NE(managers, nullptr);
  const auto* board = managers->getComponent<FLeaderBoardManager>();
  const auto* flags = managers->getComponent<FlagManager>();
  ASSERT_TRUE(board && flags);
  EXPECT_GT(board->initScoreMin, 0);
  // A third of the maximum must lie strictly above the minimum: with a minimum of 100, a maximum
  // of 300 fails.
  EXPECT_GT(board->initScoreMax / 3, board->initScoreMin) << "room for the player's first rank number";
  EXPECT_EQ(flags->url, "") << "the look-up is a setting, off unless set";
}

TEST_F(Assets, TheScreensTemplatesNameOnlySpritesThatExist) {
  const std::vector<std::string> templates = {"ui/Views/ArenaView",      "ui/Views/TournamentView",
                                              "ui/Views/PvpView",        "ui/Pvp/FLBItem",
                                              "ui/Pvp/PvpChoseHeroItem", "ui/Pvp/PvpIconItem"};
  // A std::function, captured by reference, lets the lambda call itself. `where` stays the
  // template's path at every depth, so a failure names its template.
  std::function<void(const engine::Json&, const std::string&)> walk = [&](const engine::Json& j,
                                                                          const std::string& where) {
    if (j.is_object()) {
      for (const auto& [key, value] : j.items()) {
        // These keys hold a single name, and an empty one passes as no picture. A sprite field
        // under a new key goes unchecked until it is added here or to the lists below.
        const bool names =
            key == "sprite" || key == "sprRandomNPC" || key == "sprHidden" || key == "bgSpriteDF";
        if (names && value.is_string() && !value.get<std::string>().empty()) {
          EXPECT_TRUE(sprite(value.get<std::string>())) << where << ": " << value;
        }
        // Here each entry must name a picture: an empty string in a list fails, unlike an empty
        // single name above.
        const bool lists = key == "sprBosss" || key == "sprCountDowns" || key == "icon_default" ||
                           key == "spriteBgs" || key == "sttBgs" || key == "bgSprites";
        if (lists && value.is_array()) {
          for (const auto& s : value)
            EXPECT_TRUE(s.is_string() && sprite(s.get<std::string>())) << where << ": " << s;
        }
        // Descends into every value, whatever its key; plain strings and numbers end the walk.
        walk(value, where);
      }
    } else if (j.is_array()) {
      for (const auto& e : j) walk(e, where);
    }
  };
  for (const auto& path : templates) {
    EXPECT_TRUE(engine::Templates::of(engine).validate(path).empty()) << path;
    const auto json = res.loadJson(path);
    ASSERT_TRUE(json) << path;
    walk(*json, path);
  }
}

}  // namespace
}  // namespace modes
