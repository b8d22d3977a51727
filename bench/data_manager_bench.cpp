// The saved game's costs on a real store (SQLite, WAL, synchronous=FULL): one wallet change
// (serialise the main save, write it, durable save) and one rolling daily reset.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "core/data/data_manager.h"
#include "core/profile/current_user.h"
#include "core/profile/profile_assistant.h"
#include "core/time/true_time.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"

namespace {

// The destructor's body runs before the members go, so the static state is cleared while the
// engine and its objects still exist. The engine owns the component that data points to.
struct StoreOnDisk {
  std::filesystem::path dir;
  engine::Engine engine;
  core::DataManager* data = nullptr;

  explicit StoreOnDisk(const char* name) {
    engine::log::setQuiet(true);
    // The process id keeps two runs at once on separate databases.
    dir = std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    engine.setClock(std::make_shared<engine::ManualClock>());
    engine.setPrefs(std::make_shared<engine::Preferences>(
        std::make_unique<engine::SqlitePrefsBackend>((dir / "prefs.db").string())));
    // This state is static and outlives an engine, and each run of a benchmark builds a new
    // fixture in the same process, so it is cleared here before the component is added.
    core::TrueTime::ResetForNewRun();
    engine.createObject("TrueTime").addComponent<core::TrueTime>();
    engine.createObject("ProfileAssistant").addComponent<core::ProfileAssistant>();
    data = &engine.createObject("DataManager").addComponent<core::DataManager>();
    data->Init();
    // A lived-in save: a day's missions and some progress.
    for (int i = 0; i < 12; ++i) data->UpdateDailyMission(i, i + 1);
    data->AddZeni(125000, "bench");
  }
  ~StoreOnDisk() {
    core::CurrentUser::setMain(nullptr);
    core::TrueTime::ResetForNewRun();
    std::filesystem::remove_all(dir);
  }
};

void BM_WalletChangeDurable(benchmark::State& state) {
  StoreOnDisk s("auraclash-bench-wallet");
  for (auto _ : state) s.data->AddDiamond(5, "Bench_Wallet");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WalletChangeDurable)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_DailyReset(benchmark::State& state) {
  StoreOnDisk s("auraclash-bench-reset");
  // The reference is held across all passes, so it relies on the reset updating this schedule in
  // place.
  auto& day = *core::CurrentUser::main()->_OnedaySchedule;
  for (auto _ : state) {
    state.PauseTiming();
    // The manual clock does not move on its own, so the expiry is cleared by hand to make each
    // pass find a day to reset; the clearing stays out of the timing.
    day.ExpiredTime.reset();  // the rolling day is over
    state.ResumeTiming();
    s.data->CheckResetNewDay();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DailyReset)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
