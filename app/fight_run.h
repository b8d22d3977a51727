#pragma once
// One battle without the menus (--headless --fight MODE): the game's own battle scene on the
// fixed step, both sides by AI (the player's by a bot with a stream of its own), from the intro
// to the route the HUD chooses for the mode. It prints one JSON line:
//   {"mode":"campaign","seed":1,"winner":"player","route":"PopupWin","fightSeconds":41.2,
//    "hp":{"player":[...],"npc":[...]},"stars":3,"frames":3120,"hash":"..."}
// The same arguments print the same line. The player's data stays untouched: the run keeps its
// store in memory.
#include <string>

#include "app/options.h"

namespace engine {
class Engine;
class Script;
}  // namespace engine

namespace app {

/// Longest fight the run waits for, in fight seconds; a fight still going then has no winner.
inline constexpr double kFightRunLimitSeconds = 300;

/// The result of a fight run, before it is printed.
struct FightRunResult {
  bool started = false;  ///< the battle was built and its intro played
  bool ended = false;    ///< the battle ended and the HUD chose its route
  std::string line;      ///< the JSON line
  std::string problem;   ///< why it did not start or end, when it did not
};

/// The script command "fight MODE [SEED [CHAPTER LEVEL]]": from wherever the session is, a battle
/// of that mode at the selected campaign position (or the one named), the player's side played by a seeded
/// bot (screenshots of a fight in the window). Also "bot SEED": the player's side of every later battle,
/// however the menus start it, is played by a seeded bot.
void registerFightCommand(engine::Script& script);

/// Runs the fight on an engine the caller set up (resources, clock); the run's own store,
/// stand-ins and seed are installed here.
FightRunResult runFight(engine::Engine& engine, const Options& options);

/// The executable's --fight: prints the line (or the problem) and answers the exit code.
int runFightCommand(const Options& options, const std::string& executablePath);

}  // namespace app
