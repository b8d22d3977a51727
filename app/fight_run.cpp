/*
 * Runs a battle without the menus, either as the script commands "fight" and "bot" inside a
 * running session or as a complete run on an engine of its own that prints one JSON line. Both
 * ways go through setUpMatch, which writes mode, position and teams into the shared GameManager
 * and MapSelection, and playByBot, which sets the static InGameManager::playerInput. Both are done
 * before the battle scene is loaded. runFight then steps frames until the HUD names a route or a
 * limit is reached, and runFightCommand turns its result into output and an exit code.
 */
#include "app/fight_run.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>

#include "app/runtime.h"
#include "battle/fighter/base_character.h"
#include "battle/hud/in_game_gui.h"
#include "battle/hud/result_popups.h"
#include "battle/in_game_manager.h"
#include "battle/player/input_sources.h"
#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "core/game/map_selection.h"
#include "core/tables/config_data_manager.h"
#include "engine/app.h"
#include "engine/automation/script.h"
#include "engine/driver.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/sdk/stand_ins.h"
#include "shell/scenes/global_gui.h"
#include "shell/scenes/scene_index.h"
#include "shell/scenes/scenes.h"
#include "shell/ui/view_manager.h"

namespace app {

namespace {

struct Mode {
  const char* name;
  core::GameMode mode;
};
// parseOptions in app/options.cpp checks --fight against its own list of the same six names. A
// name added only there would pass the parser and then fall back to VERSUS in modeOf.
constexpr Mode kModes[] = {
    {"campaign", core::GameMode::VERSUS},       {"boss", core::GameMode::MODE_3VS3},
    {"tournament", core::GameMode::TOURNAMENT}, {"pvp", core::GameMode::PVP},
    {"training", core::GameMode::TRANING},      {"survival", core::GameMode::SURVIVAL}};

// Both limits are inclusive and count from 0, so "9 14" is accepted and "10 0" is refused.
// parseOptions repeats them as literals.
constexpr long long kLastChapter = 9, kLastLevel = 14;

// An unknown name becomes VERSUS without an error, so callers check the name first.
core::GameMode modeOf(const std::string& name) {
  for (const Mode& m : kModes)
    if (name == m.name) return m.mode;
  return core::GameMode::VERSUS;
}

// Always three decimals: 41.2 becomes "41.200". snprintf cuts a text that is too long for the
// buffer instead of writing past it.
std::string number(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.3f", v);
  return buffer;
}

// Builds a JSON array of the team's health, with values below zero shown as 0: 120, -5 and 30 give
// "[120,0,30]". A null fighter gives "[]".
std::string members(const battle::BaseCharacter* f) {
  std::string out = "[";
  if (f)
    for (size_t i = 0; i < f->baseCharInfos.size(); ++i)
      out += (i ? "," : "") + std::to_string(std::max(f->baseCharInfos[i].hp, 0));
  return out + "]";
}

/// The match as the menus would have left it for this mode.
void setUpMatch(const FightOptions& fight) {
  auto* gm = core::GameManager::I();
  // Mode and position are written first because SetNPCThisLevel below takes no arguments: the
  // level has to be selected before its enemies are asked for.
  gm->gameMode = modeOf(fight.mode);
  core::MapSelection::MapSelected = fight.chapter;
  core::MapSelection::LevelSelected = fight.level;
  // An empty team keeps the heroes the manager already holds. A given team overwrites all three
  // slots, so 3,7 is stored as 3, 7 and -1 and no third hero stays from an earlier match.
  if (!fight.team.empty()) {
    gm->setPlayer(fight.team[0]);
    gm->setPlayer2(fight.team.size() > 1 ? fight.team[1] : -1);
    gm->setPlayer3(fight.team.size() > 2 ? fight.team[2] : -1);
  }
  if (fight.enemies.empty()) {
    gm->SetNPCThisLevel();
  } else {
    gm->npc = fight.enemies[0];
    gm->npc2 = fight.enemies.size() > 1 ? fight.enemies[1] : -1;
    gm->npc3 = fight.enemies.size() > 2 ? fight.enemies[2] : -1;
  }
  // Comes after both branches, when the enemy slots have their final values.
  gm->SetEnemyAI();
}

/// The player's controls of the next battles from a bot with a stream of its own.
void playByBot(std::uint64_t seed) {
  // Unsigned arithmetic wraps, so a large seed is no error. Seed 0 gives 1, and because the factor
  // is odd, different seeds give different bot seeds.
  const std::uint64_t botSeed = seed * 0x9E3779B97F4A7C15ull + 1;
  // The seed is captured by value because the factory stays in the static after this call returns.
  // Each call of it builds a new bot from the same seed, so the bot's stream starts over.
  battle::InGameManager::playerInput = [botSeed](battle::InGameManager&) {
    return std::make_shared<battle::BotInput>(botSeed);
  };
}

}  // namespace

void registerFightCommand(engine::Script& script) {
  using Args = std::vector<std::string>;
  // A command is a check that returns the usage text, or an empty string when the arguments fit,
  // and an action. The action reads a[0] without testing the size, so it relies on the check.
  script.registerCommand(
      "bot",
      [](const Args& a) {
        long long seed = 0;
        return a.size() == 1 && (a[0] == "off" || engine::parseCount(a[0], seed))
                   ? std::string()
                   : std::string("usage: bot SEED|off");
      },
      [](engine::Script::Context&, const Args& a) -> std::string {
        // Off: the player's side is the player's again (in a script, nobody: a fight left alone is lost).
        if (a[0] == "off") {
          battle::InGameManager::playerInput = nullptr;
          return {};
        }
        long long seed = 1;
        engine::parseCount(a[0], seed);
        playByBot(static_cast<std::uint64_t>(seed));
        return {};
      });
  script.registerCommand(
      "fight",
      [](const Args& a) {
        long long seed = 0, chapter = 0, level = 0;
        bool known = !a.empty();
        if (known)
          known = std::any_of(std::begin(kModes), std::end(kModes),
                              [&](const Mode& m) { return a[0] == m.name; });
        // Arguments that are absent pass. The limits are compared only after both numbers were
        // parsed.
        const bool numbers =
            (a.size() < 2 || engine::parseCount(a[1], seed)) &&
            (a.size() < 4 || (engine::parseCount(a[2], chapter) && engine::parseCount(a[3], level) &&
                              chapter <= kLastChapter && level <= kLastLevel));
        // Three arguments would be a chapter without a level: "fight boss 5 2" is refused, "fight
        // boss 5 2 7" is accepted.
        return known && a.size() != 3 && a.size() <= 4 && numbers
                   ? std::string()
                   : std::string(
                         "usage: fight campaign|boss|tournament|pvp|training|survival [SEED [CHAPTER "
                         "LEVEL]]");
      },
      [](engine::Script::Context& c, const Args& a) -> std::string {
        long long seed = 1, chapter = 0, level = 0;
        if (a.size() > 1) engine::parseCount(a[1], seed);
        // setUpMatch uses the manager without testing it, so this test has to come first.
        if (!core::GameManager::I()) return "fight: the game is not set up yet";
        FightOptions fight;
        fight.mode = a[0];
        // The campaign position the menus selected, unless the script names one.
        fight.chapter = std::max(core::MapSelection::MapSelected, 0);
        fight.level = std::max(core::MapSelection::LevelSelected, 0);
        if (a.size() == 4 && engine::parseCount(a[2], chapter) && engine::parseCount(a[3], level)) {
          fight.chapter = static_cast<int>(chapter);
          fight.level = static_cast<int>(level);
        }
        setUpMatch(fight);
        playByBot(static_cast<std::uint64_t>(seed));
        // As the menus leave for a battle: the screens make way, the battle loads behind its cover.
        const int scene =
            fight.mode == "training" ? shell::SceneIndex::Battle : shell::SceneIndex::Battle3vs3;
        if (shell::ViewManager::Existing()) shell::ViewManager::SwitchView(core::ViewIndex::EmptyView);
        auto* gui = shell::GlobalGUI::I();
        // Three ways in, by preference: the battle loader for the 3vs3 scene, the main menu's
        // loader for training or when there is no battle loader, and a direct scene load when the
        // GUI offers neither.
        if (gui && gui->loadBattle && scene == shell::SceneIndex::Battle3vs3)
          gui->loadBattle->EnterBattle(nullptr);
        else if (gui && gui->loadMainMenu)
          gui->loadMainMenu->ShowBackground(scene);
        else
          c.engine.loadScene(scene);
        return {};
      });
}

FightRunResult runFight(engine::Engine& e, const Options& o) {
  FightRunResult result;
  const FightOptions& fight = *o.fight;
  // Seeded before anything is built, so random draws during set-up already depend on the run's
  // seed.
  engine::seedRandomStreams(o.seed);
  // The run keeps its own store: the player's saved game is never read or changed.
  e.setPrefs(std::make_shared<engine::Preferences>(std::make_unique<engine::MemoryPrefsBackend>()));
  engine::sdk::installStandIns(e);
  // Needed only because registerGame adds its commands to a script; none is run here. installGame
  // would not do, as it also loads the boot scene.
  engine::Script script;
  registerGame(e, script);
  shell::ensureManagers(e);
  bool loaded = false;
  // The flag is tested right after the call, so a callback that has not run by then counts as a
  // missing table.
  core::ConfigDataManager::I()->Init([&loaded] { loaded = true; });
  if (!loaded) {
    result.problem = "a data table is missing: " + core::ConfigDataManager::StoppedAt();
    return result;
  }
  core::DataManager::I()->Init();
  setUpMatch(fight);

  // Both sides by AI.
  playByBot(o.seed);
  // The result popups belong to the modes: here the route they would take is the answer.
  for (core::DialogIndex popup :
       {core::DialogIndex::PopupWin, core::DialogIndex::PopupLose, core::DialogIndex::PopupWin3vs3,
        core::DialogIndex::PopupWinTournament, core::DialogIndex::PopupWinPVP})
    battle::ResultPopups::install(popup, [](const std::shared_ptr<battle::FightResult>&) { return true; });

  const bool training = modeOf(fight.mode) == core::GameMode::TRANING;
  e.loadScene(training ? shell::SceneIndex::Battle : shell::SceneIndex::Battle3vs3);
  engine::FixedStepDriver driver(e);
  // One frame is run before the battle and its HUD are looked up.
  driver.runFrames(1);
  battle::InGameManager* battle = battle::InGameManager::current();
  battle::InGameGUI* gui = battle::InGameGUI::current();
  if (!battle || !gui) {
    result.problem = "the battle scene could not be built";
    return result;
  }
  // The end flow (two camera shots, a revive offer that times out) comes after the fight clock.
  constexpr double kEndAllowance = 40;
  // (300 + 40) * 60 = 20400 frames, which bounds the loop even if the fight clock stands still.
  const auto limitFrames = static_cast<long long>((kFightRunLimitSeconds + kEndAllowance) * 60);
  for (long long frame = 0; frame < limitFrames; ++frame) {
    driver.runFrames(1);
    battle = battle::InGameManager::current();
    if (!battle) break;  // the battle left (nothing to fight with)
    // Tested before the clock, so a route chosen in the frame where time runs out still counts as
    // an end.
    if (!gui->endRoute().empty()) break;
    // Nobody plays the end-of-fight overlays here.
    gui->CloseEndOverlays();
    if (battle->fightTime > kFightRunLimitSeconds) break;
  }
  battle = battle::InGameManager::current();
  if (!battle || !battle->Player()) {
    result.problem = "the battle did not start: no valid hero or enemy to fight with";
    // Both hooks are static and would otherwise carry over into later battles of this process.
    battle::InGameManager::playerInput = nullptr;
    battle::ResultPopups::clear();
    return result;
  }
  result.started = true;
  result.ended = !gui->endRoute().empty();
  int stars = 0;
  // Only a won campaign fight counts stars; other modes and lost fights report 0.
  if (battle->isEndBattle() && battle->playerWon() && modeOf(fight.mode) == core::GameMode::VERSUS)
    if (auto* data = core::DataManager::I())
      for (bool star : data->GetCacheLevelWin().isStars) stars += star ? 1 : 0;
  char hash[24];
  // Padded to 16 digits, which fit the buffer with their terminator. The hash is printed as a
  // string because many JSON readers lose precision in numbers above 2^53.
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(battle->StateHash()));
  std::ostringstream line;
  line << "{\"mode\":\"" << fight.mode << "\",\"seed\":" << o.seed << ",\"winner\":\""
       << (!battle->isEndBattle() ? "none"
           : battle->playerWon()  ? "player"
                                  : "npc")
       << "\",\"route\":\"" << gui->endRoute() << "\",\"fightSeconds\":" << number(battle->fightTime)
       << ",\"hp\":{\"player\":" << members(battle->Player()) << ",\"npc\":" << members(battle->NPC())
       << "},\"stars\":" << stars << ",\"frames\":" << e.time().frameCount << ",\"hash\":\"" << hash << "\"}";
  result.line = line.str();
  // The line is already filled here, so a fight that ran out of time reports both its state and a
  // problem.
  if (!result.ended) result.problem = "the fight did not end within " + number(kFightRunLimitSeconds) + " s";
  battle::InGameManager::playerInput = nullptr;
  battle::ResultPopups::clear();
  return result;
}

int runFightCommand(const Options& o, const std::string& executablePath) {
  engine::log::setConsoleLevel(o.verbose ? engine::LogKind::Info : engine::LogKind::Warning);
  engine::Engine e;
  auto application = std::make_shared<engine::Application>();
  if (o.size) {
    application->screenWidth = o.size->width;
    application->screenHeight = o.size->height;
  }
  // Fixed, so the environment's language has no influence on the run.
  application->deviceLanguage = "English";
  e.setApplication(application);
  if (!o.assets.empty())
    if (std::string problem = engine::Resources::assetsFolderProblem(o.assets); !problem.empty()) {
      std::cerr << "auraclash: --assets " << o.assets << ": the folder " << problem << "\n";
      return 2;
    }
  e.setResources(
      std::make_shared<engine::Resources>(engine::Resources::findAssetsFolder(o.assets, executablePath)));
  const FightRunResult r = runFight(e, o);
  // The JSON line goes to standard output and problems to standard error, so a caller can parse
  // the output alone.
  if (!r.line.empty()) std::cout << r.line << "\n";
  if (!r.problem.empty()) std::cerr << "auraclash: " << r.problem << "\n";
  e.quit();
  // 0 needs a fight that started and ended; a fight that did not start or ran out of time gives 1,
  // an unusable assets folder gave 2 above.
  return r.started && r.ended ? 0 : 1;
}

}  // namespace app
