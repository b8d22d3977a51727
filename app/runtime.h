#pragma once
// Sets up the engine for a run (data folder, preferences, assets, device) and runs it.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/options.h"
#include "engine/automation/script.h"

namespace engine {
class Engine;
class StepDriver;
}  // namespace engine

namespace app {

/// Installs the platform services a run needs; the caller keeps the engine. Answers why the run
/// cannot work (an assets folder that is not one, a data folder that cannot keep the player's
/// data), in one line; empty when it can. A run given such an answer stops with it.
std::string setUpEngine(engine::Engine& engine, const Options& options, const std::string& executablePath);
/// Why a run that went through its frames did not work (start-up stopped at a data table);
/// empty when it did.
std::string runProblem(engine::Engine& engine);
/// Registers every layer's types, the controls, the scenes and the script commands.
void registerGame(engine::Engine& engine, engine::Script& script);
/// registerGame, then loads the first scene.
void installGame(engine::Engine& engine, engine::Script& script);
/// What the executable or a test adds to a run, headless or in the window: more script
/// commands ("screenshot") and the end-of-run screenshot. Empty in most tests.
struct HeadlessExtras {
  /// Runs after the platform set-up, before the game starts (a test's clock or screen size).
  std::function<void(engine::Engine&)> prepare;
  std::function<void(engine::Engine&, engine::Script&)> install;
  /// Runs after the last frame, before quitting; a non-zero result becomes the exit code.
  std::function<int(engine::Engine&)> finish;
};

/// The part a headless run and a window run share: the script commands of every layer, the
/// game, the extras' commands.
void startGame(engine::Engine& engine, engine::Script& script, const HeadlessExtras& extras);
/// The script's "screenshot FILE.png": `take` writes the picture and answers an error text,
/// empty when it was written.
void registerScreenshotCommand(engine::Script& script,
                               std::function<std::string(engine::Engine&, const std::string& path)> take);
/// Runs the options' script on the driver, else their frames or seconds. Returns the exit code,
/// or nothing when the options name no script, frames or seconds.
std::optional<int> runRequested(engine::Engine& engine, engine::StepDriver& driver, const Options& options,
                                engine::Script& script);
/// The end of a run: the extras' finish, quitting, the summary line. Returns the exit code.
int finishRun(engine::Engine& engine, const HeadlessExtras& extras, int status);

/// Headless run: the script when given, else the requested frames or seconds. Returns the exit code.
int runHeadless(const Options& options, const std::string& executablePath, const HeadlessExtras& extras = {});

}  // namespace app
