// Boot to the main scene's first frame: data tables, saved game, UI root and pools, the boot
// chain and the scene load, with a ready ad stand-in so the bounded ad waits end at once.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/profile/current_user.h"
#include "core/tables/config_data_manager.h"
#include "core/time/true_time.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/sdk/ads.h"
#include "engine/sdk/stand_ins.h"
#include "shell/scenes/scene_index.h"
#include "shell/scenes/scenes.h"
#include "shell/shell.h"

namespace {

void BM_BootToMainScene(benchmark::State& state) {
  engine::log::setQuiet(true);
  long long frames = 0;
  for (auto _ : state) {
    core::TrueTime::ResetForNewRun();
    {
      engine::Engine e;
      e.setClock(std::make_shared<engine::ManualClock>());
      e.prefs().setInt("vask.first", 1);
      engine::sdk::installStandIns(e);
      engine::sdk::AdSettings ready;
      ready.initializeSeconds = 0;
      ready.loadSeconds = 0;
      e.setService(std::make_shared<engine::sdk::AdMediation>(e, ready));
      shell::installShell(e);
      shell::registerGameScenes(e);
      e.loadScene(shell::SceneIndex::BootScene);
      long long n = 0;
      while (e.activeScene() != shell::SceneIndex::MainScene && n < 600) {
        e.step(1.0 / 60);
        ++n;
      }
      e.step(1.0 / 60);  // the main scene's first frame
      frames += n + 1;
      if (e.activeScene() != shell::SceneIndex::MainScene) state.SkipWithError("the boot never reached the main scene");
    }
    core::CurrentUser::setMain(nullptr);
    core::ConfigDataManager::Clear();
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BootToMainScene)->Unit(benchmark::kMillisecond);

}  // namespace
