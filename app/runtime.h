#pragma once
// Sets up the engine for a run (data folder, preferences, assets, device) and runs it.
#include <functional>
#include <memory>
#include <string>

#include "app/options.h"
#include "engine/automation/script.h"

namespace engine {
class Engine;
}

namespace app {

/// Installs the platform services a run needs; the caller keeps the engine.
void setUpEngine(engine::Engine& engine, const Options& options, const std::string& executablePath);
/// Registers the game's scenes and script commands and loads the first scene.
void installGame(engine::Engine& engine, engine::Script& script);
/// What the executable adds to a headless run when it has the drawing library: more script
/// commands ("screenshot") and the end-of-run screenshot. Empty in the tests.
struct HeadlessExtras {
  std::function<void(engine::Engine&, engine::Script&)> install;
  /// Runs after the last frame, before quitting; a non-zero result becomes the exit code.
  std::function<int(engine::Engine&)> finish;
};

/// Headless run: the script when given, else the requested frames or seconds. Returns the exit code.
int runHeadless(const Options& options, const std::string& executablePath, const HeadlessExtras& extras = {});

}  // namespace app
