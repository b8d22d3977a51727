// The game's own script commands on a store that refuses writes: a set-pref whose save fails
// fails its line with the store's reason (before, it reported success).
#include <gtest/gtest.h>

#include <memory>

#include "app/runtime.h"
#include "engine/driver.h"
#include "engine/engine.h"
#include "engine/prefs.h"

namespace {

struct ReadOnlyStore final : engine::PrefsBackend {
  std::map<std::string, engine::PrefValue> loadAll() override { return {}; }
  bool commit(bool, const std::map<std::string, std::optional<engine::PrefValue>>&) override { return false; }
  std::string lastError() const override { return "attempt to write a readonly database"; }
};

TEST(SceneCommands, SetPrefOnAStoreThatCannotSaveFailsWithTheStoresError) {
  engine::Engine e;
  e.setPrefs(std::make_shared<engine::Preferences>(std::make_unique<ReadOnlyStore>()));
  engine::FixedStepDriver driver(e);
  engine::Script script;
  app::installGame(e, script);
  std::string error, output;
  ASSERT_TRUE(script.parse("set-pref vask.first 1\n", "s.txt", error)) << error;
  EXPECT_FALSE(script.run(e, driver, output, error));
  EXPECT_NE(error.find("s.txt:1: set-pref:"), std::string::npos) << error;
  EXPECT_NE(error.find("attempt to write a readonly database"), std::string::npos) << error;
}

}  // namespace
