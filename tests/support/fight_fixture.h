#pragma once
// A headless engine over the shipped assets with the data tables, a saved game in memory and the
// battle's component types: enough to build an arena from the real templates and tuning assets.
#include <gtest/gtest.h>

#include <memory>

#include "battle/battle.h"
#include "battle/demo/arena.h"
#include "battle/demo/fight_bot.h"
#include "battle/fighter/base_character.h"
#include "battle/in_game_manager.h"
#include "battle/player/input_sources.h"
#include "battle/player/player_control.h"
#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "core/game/map_selection.h"
#include "core/game/tutorial_state.h"
#include "core/tables/config_data_manager.h"
#include "engine/driver.h"
#include "engine/engine.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "shell/shell.h"
#include "tests/support/paths.h"

namespace testing_support {

class FightFixture : public ::testing::Test {
 public:
  FightFixture() {
    engine.setResources(std::make_shared<engine::Resources>(test::sourceAssets()));
    engine.setClock(std::make_shared<engine::ManualClock>());
    shell::installShell(engine);
    battle::installBattle(engine);
    core::TutorialState::isTutorial = false;
    bool loaded = false;
    core::ConfigDataManager::I()->Init([&] { loaded = true; });
    EXPECT_TRUE(loaded) << "a data table is missing";
    data = &engine.createObject("DataManager").addComponent<core::DataManager>();
    data->Init();
    gm = core::GameManager::I();
  }
  ~FightFixture() override {
    core::ConfigDataManager::Clear();
    core::MapSelection::LevelSelected = 0;
    core::MapSelection::MapSelected = 0;
    core::TutorialState::isTutorial = false;
  }

  /// An arena built from its set-up, fighting.
  battle::Arena& fight(const battle::ArenaSpec& setup) {
    arena = battle::buildArena(engine, setup);
    EXPECT_TRUE(arena) << "the arena could not be built";
    seed_ = setup.seed;
    battle::startArenaFight(arena);
    return arena;
  }
  /// The player's fighter, typed.
  battle::PlayerControl& player() { return *static_cast<battle::PlayerControl*>(arena.player); }
  /// The player's controls by a bot of their own; the NPC fights with its AI.
  void addBots() { player().inputCtr.setSource(std::make_shared<battle::BotInput>(seed_ * 7919 + 1)); }
  /// The player's controls from frames the test gives ahead.
  battle::RecordedInput& controls() {
    auto source = std::make_shared<battle::RecordedInput>();
    player().inputCtr.setSource(source);
    return *source;
  }
  void frames(int n) { driver.runFrames(n); }
  void seconds(double s) { driver.runSeconds(s); }

  engine::Engine engine;
  engine::FixedStepDriver driver{engine};
  core::DataManager* data = nullptr;
  core::GameManager* gm = nullptr;
  battle::Arena arena;

 private:
  std::uint64_t seed_ = 1;
};

}  // namespace testing_support
