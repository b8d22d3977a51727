/*
 * Runs the config table loader against a scratch assets folder and checks when it reports
 * completion. The fixture writes a loadable file for each table path, a test then removes or
 * overwrites at most one of them, and Init is called with a callback that counts or flags
 * completion. Outcomes are read from the static table pointers, StoppedAt and the captured log.
 * Those statics outlive a test, so the teardown clears them.
 */
#include "core/tables/config_data_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/log.h"
#include "support/engine_fixture.h"
#include "support/scratch.h"

namespace {

namespace fs = std::filesystem;
using core::ConfigDataManager;

// A throw-away assets folder holding a minimal table (one row) for each of the ten paths.
class ConfigDataManagerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    folder = testsupport::scratchPath();
    fs::create_directories(folder / "DataTable");
    // The generic one-row file goes to every path first; the three writes below replace it where a
    // test needs real values or where the rows sit under another name, talentDatas or MapId.
    for (const char* path : ConfigDataManager::kTablePaths) write(path, R"({"records":[{}]})");
    write("DataTable/ConfigGameMode",
          R"({"primaryKeyName":"id","records":[{"id":6,"name":"PVP","reward":300}]})");
    write("DataTable/ConfigTalentData", R"({"upgradeCoinBase":500,"talentDatas":[{}]})");
    write("DataTable/ConfigStarReward", R"({"records":[],"MapId":[{"map":0}]})");
    engine.setResources(std::make_shared<engine::Resources>(folder.string()));
  }
  void TearDown() override {
    ConfigDataManager::Clear();
    // The error_code overload keeps a failed clean-up from throwing out of the teardown.
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  void write(const std::string& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is written out before
    // Init reads it. Opening truncates, which lets a test overwrite a fixture file.
    std::ofstream(folder / (path + ".json")) << text;
  }
  void remove(const std::string& path) { fs::remove(folder / (path + ".json")); }

  fs::path folder;
};

TEST_F(ConfigDataManagerTest, WithEveryTableTheCallbackRunsInsideInit) {
  int calls = 0;
  ConfigDataManager::I()->Init([&] { ++calls; });
  EXPECT_EQ(calls, 1);
  for (size_t i = 0; i < ConfigDataManager::kTablePaths.size(); ++i)
    EXPECT_TRUE(ConfigDataManager::TablePresent(i)) << ConfigDataManager::kTablePaths[i];
  ASSERT_NE(ConfigDataManager::configGameMode->GetRecord(6), nullptr);
  EXPECT_EQ(ConfigDataManager::configGameMode->GetRecord(6)->reward, 300);
  EXPECT_EQ(ConfigDataManager::configTalentData->upgradeCoinBase, 500);
  frames(3);
  EXPECT_EQ(calls, 1);
}

TEST_F(ConfigDataManagerTest, AMissingTableStopsStartUpAndSaysWhichOne) {
  remove("DataTable/ConfigAI");
  engine::LogCapture log;
  int calls = 0;
  ConfigDataManager::I()->Init([&] { ++calls; });
  frames(10);
  EXPECT_EQ(calls, 0);
  // Tables load in order and loading halts at the first failure: the four before ConfigAI stay
  // loaded, while ConfigAI and the five after it stay unset.
  EXPECT_TRUE(ConfigDataManager::configBattleMap && ConfigDataManager::configFighterNPC &&
              ConfigDataManager::configHeroData && ConfigDataManager::configHeroUpgrade);
  EXPECT_FALSE(ConfigDataManager::configAI || ConfigDataManager::configGameMode ||
               ConfigDataManager::configDailyMission || ConfigDataManager::configTalentData ||
               ConfigDataManager::configAchivement || ConfigDataManager::configStarReward);
  ASSERT_EQ(log.count(engine::LogKind::Error), 1u);  // said once, not every frame
  EXPECT_TRUE(log.contains(engine::LogKind::Error, "DataTable/ConfigAI"));
}

// A table of the wrong shape, or one that loads with no rows, is as unusable as a missing one:
// an empty achievement table would make the next spend reconcile every stored entry away.
struct UnusableTable {
  const char* path;
  const char* text;
};

class ConfigDataManagerUnusableTest : public ConfigDataManagerTest,
                                      public ::testing::WithParamInterface<UnusableTable> {};

TEST_P(ConfigDataManagerUnusableTest, StopsStartUpAndSaysWhichOne) {
  write(GetParam().path, GetParam().text);
  engine::LogCapture log;
  bool done = false;
  ConfigDataManager::I()->Init([&] { done = true; });
  frames(2);
  EXPECT_FALSE(done);
  EXPECT_TRUE(log.contains(engine::LogKind::Error, GetParam().path));
  EXPECT_EQ(ConfigDataManager::StoppedAt(), GetParam().path);
}

// The cases are a top-level array, an empty MapId beside a filled records, records given as an
// object, empty records, and an empty talentDatas beside a valid upgradeCoinBase.
INSTANTIATE_TEST_SUITE_P(
    Tables, ConfigDataManagerUnusableTest,
    ::testing::Values(
        UnusableTable{"DataTable/ConfigStarReward", "[1, 2, 3]"},
        UnusableTable{"DataTable/ConfigStarReward", R"({"records":[{}],"MapId":[]})"},
        UnusableTable{"DataTable/ConfigAchivement", R"({"primaryKeyName":"idMission","records":{}})"},
        UnusableTable{"DataTable/ConfigAchivement", R"({"primaryKeyName":"idMission","records":[]})"},
        UnusableTable{"DataTable/ConfigTalentData", R"({"upgradeCoinBase":500,"talentDatas":[]})"}));

}  // namespace
