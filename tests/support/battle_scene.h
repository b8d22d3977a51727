#pragma once
// A battle scene as the menus launch it, without the menus: every layer installed as the
// executable does, the kept managers with the shipped tables and an in-memory saved game, the
// match set up in GameManager, then the battle scene loaded and run on the fixed step. The player's
// side is driven by the recorded controls of the test (or a bot), the enemy by its stand-in AI.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/runtime.h"
#include "battle/fighter/base_character.h"
#include "battle/hud/in_game_gui.h"
#include "battle/hud/result_popups.h"
#include "battle/in_game_manager.h"
#include "battle/player/input_sources.h"
#include "battle/player/player_control.h"
#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "core/game/map_selection.h"
#include "core/game/tutorial_state.h"
#include "core/profile/current_user.h"
#include "core/tables/config_data_manager.h"
#include "core/time/true_time.h"
#include "engine/automation/script.h"
#include "engine/driver.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/sdk/stand_ins.h"
#include "engine/time.h"
#include "services/analytics/nubrix_analytics_manager.h"
#include "shell/scenes/scene_index.h"
#include "shell/scenes/scenes.h"
#include "support/paths.h"

namespace testsupport {

struct Match {
  core::GameMode mode = core::GameMode::VERSUS;
  std::vector<int> team{0, 5, 10};  ///< the three slots as the preferences hold them
  std::vector<int> enemies{15, 16, 17};
  int chapter = 0;
  int level = 0;
};

class BattleScene : public ::testing::Test {
 public:
  BattleScene() {
    core::TrueTime::ResetForNewRun();
    engine.setResources(std::make_shared<engine::Resources>(test::sourceAssets()));
    engine.setClock(std::make_shared<engine::ManualClock>());
    engine::sdk::installStandIns(engine);
    app::registerGame(engine, script);
    shell::ensureManagers(engine);
    bool loaded = false;
    core::ConfigDataManager::I()->Init([&loaded] { loaded = true; });
    EXPECT_TRUE(loaded) << "a data table is missing";
    core::DataManager::I()->Init();
    gm = core::GameManager::I();
    if (auto* analytics = services::NubrixAnalyticsManager::instance()) analytics->InitializeNubrix();
    // The test's own controls for the player unless it asks for a bot.
    battle::InGameManager::playerInput = [this](battle::InGameManager&) { return controls; };
  }
  ~BattleScene() override {
    battle::InGameManager::playerInput = nullptr;
    battle::ResultPopups::clear();
    core::TutorialState::isTutorial = false;
    core::MapSelection::LevelSelected = core::MapSelection::MapSelected = -1;
    core::CurrentUser::setMain(nullptr);
    core::TrueTime::ResetForNewRun();
    core::ConfigDataManager::Clear();
  }

  /// Sets the match up as the launching screens would and loads its scene (one frame).
  void load(const Match& m, int scene = shell::SceneIndex::Battle3vs3) {
    gm->gameMode = m.mode;
    core::MapSelection::MapSelected = m.chapter;
    core::MapSelection::LevelSelected = m.level;
    gm->setPlayer(m.team.size() > 0 ? m.team[0] : -1);
    gm->setPlayer2(m.team.size() > 1 ? m.team[1] : -1);
    gm->setPlayer3(m.team.size() > 2 ? m.team[2] : -1);
    gm->npc = m.enemies.size() > 0 ? m.enemies[0] : -1;
    gm->npc2 = m.enemies.size() > 1 ? m.enemies[1] : -1;
    gm->npc3 = m.enemies.size() > 2 ? m.enemies[2] : -1;
    engine.loadScene(scene);
    driver.runFrames(1);
  }
  /// load(), then runs until the fight is live (the intro is over).
  void start(const Match& m, int scene = shell::SceneIndex::Battle3vs3) {
    load(m, scene);
    ASSERT_TRUE(runUntil([this] { return battle() && battle()->isFighting; }, 15)) << "the intro never ended";
  }
  /// Runs frame by frame until the condition holds; false after `seconds` of game time.
  bool runUntil(const std::function<bool()>& done, double seconds) {
    const double end = engine.time().unscaledTime + seconds;
    while (engine.time().unscaledTime < end) {
      if (done()) return true;
      driver.runFrames(1);
    }
    return done();
  }
  void frames(int n) { driver.runFrames(n); }
  void seconds(double s) { driver.runSeconds(s); }

  battle::InGameManager* battle() const { return battle::InGameManager::current(); }
  battle::InGameGUI* hud() const { return battle::InGameGUI::current(); }
  battle::PlayerControl* player() const {
    return battle() ? dynamic_cast<battle::PlayerControl*>(battle()->Player()) : nullptr;
  }
  battle::BaseCharacter* npc() const { return battle() ? battle()->NPC() : nullptr; }
  /// Knocks out every member of a side at once.
  static void knockOut(battle::BaseCharacter& f) {
    for (size_t i = 0; i < f.baseCharInfos.size(); ++i)
      if (static_cast<int>(i) != f.currentChar) f.baseCharInfos[i].hp = 0;
    f.setHP(0);
  }

  engine::Engine engine;
  engine::FixedStepDriver driver{engine};
  engine::Script script;
  core::GameManager* gm = nullptr;
  std::shared_ptr<battle::RecordedInput> controls = std::make_shared<battle::RecordedInput>();
};

}  // namespace testsupport
