// A returning player's boot, as the executable runs it: the SQLite store and the stand-in services
// in a data folder (a temporary one, made and filled with a first launch before timing), the
// boot chain, the ad and remote-configuration waits, the main scene's load, until the menu has
// walked in and the loading overlay is gone. Log lines are kept in memory, so nothing is printed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/profile/current_user.h"
#include "core/tables/config_data_manager.h"
#include "core/time/true_time.h"
#include "engine/app.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/sdk/stand_ins.h"
#include "shell/scenes/global_gui.h"
#include "shell/scenes/loading_overlays.h"
#include "shell/scenes/scene_index.h"
#include "shell/scenes/scenes.h"
#include "shell/shell.h"
#include "shell/ui/view_manager.h"

namespace {

namespace fs = std::filesystem;

bool menuUncovered(engine::Engine& e) {
  shell::View* view = shell::ViewManager::CurrentView();
  auto* gui = shell::GlobalGUI::I();
  auto* overlay = gui ? gui->loadMainMenu.get() : nullptr;
  return e.activeScene() == shell::SceneIndex::MainScene && view &&
         view->viewID == core::ViewIndex::MenuView && overlay && !overlay->object().activeSelf();
}

/// One boot on the data folder; the frames it took, or -1 when the menu never showed.
long long bootToMenu(const fs::path& folder, bool firstLaunchWon) {
  core::TrueTime::ResetForNewRun();
  long long frames = -1;
  {
    engine::Engine e;
    auto app = std::make_shared<engine::Application>();
    app->dataFolder = folder.string();
    e.setApplication(app);
    e.setPrefs(std::make_shared<engine::Preferences>(
        std::make_unique<engine::SqlitePrefsBackend>((folder / "prefs.db").string())));
    if (firstLaunchWon) {
      e.prefs().setInt("vask.first", 1);
      e.prefs().save();
    }
    engine::sdk::installStandIns(e);
    shell::installShell(e);
    shell::registerGameScenes(e);
    e.loadScene(shell::SceneIndex::BootScene);
    for (long long n = 0; n < 1200; ++n) {
      if (menuUncovered(e)) {
        frames = n;
        break;
      }
      e.step(1.0 / 60);
    }
  }
  core::CurrentUser::setMain(nullptr);
  core::ConfigDataManager::Clear();
  return frames;
}

void BM_BootToMainScene(benchmark::State& state) {
  engine::LogCapture quiet;
  const fs::path folder = fs::temp_directory_path() / ("auraclash-boot-bench-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  if (bootToMenu(folder, true) < 0) state.SkipWithError("the first launch never reached the menu");
  long long frames = 0;
  for (auto _ : state) {
    const long long n = bootToMenu(folder, false);
    if (n < 0) {
      state.SkipWithError("the boot never reached the menu");
      break;
    }
    frames += n;
    quiet.clear();
  }
  fs::remove_all(folder);
  state.counters["frames"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["game_s"] =
      benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BootToMainScene)->Unit(benchmark::kMillisecond);

}  // namespace
