// Frame-loop and preferences costs of the engine core.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"

namespace {

struct Ticker : engine::Component {
  int ticks = 0;
  void onUpdate() override { ++ticks; }
};

engine::Routine waitForever(const bool& flag) {
  co_await engine::wait::until([&flag] { return flag; });
}

engine::Routine waitSeconds() {
  for (;;) co_await engine::wait::seconds(3600);
}

// One frame with N updating components and N routines waiting on conditions and timers.
void BM_FrameWithComponentsAndRoutines(benchmark::State& state) {
  engine::Engine e;
  bool never = false;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto& o = e.createObject("obj" + std::to_string(i));
    auto& t = o.addComponent<Ticker>();
    t.startRoutine(i % 2 ? waitForever(never) : waitSeconds());
  }
  e.step(1.0 / 60);  // starts
  for (auto _ : state) e.step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameWithComponentsAndRoutines)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

// Destroying N objects that each run a routine, as a scene switch or a cleared wave does.
void BM_DestroyObjectsWithRoutines(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::unique_ptr<engine::Engine> e;
  std::vector<engine::SceneObject*> objects;
  for (auto _ : state) {
    state.PauseTiming();  // the set-up and the previous engine's teardown are not measured
    e.reset();
    e = std::make_unique<engine::Engine>();
    objects.clear();
    for (int i = 0; i < n; ++i) {
      auto& o = e->createObject("obj");
      o.addComponent<Ticker>().startRoutine(waitSeconds());
      objects.push_back(&o);
    }
    e->step(1.0 / 60);
    state.ResumeTiming();
    for (auto* o : objects) e->destroy(o);
    e->flushDestroys();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DestroyObjectsWithRoutines)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A durable save of one changed integer (WAL, synchronous=FULL).
void BM_PrefsDurableSaveOneInt(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / ("auraclash-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  {
    engine::Preferences p(std::make_unique<engine::SqlitePrefsBackend>((dir / "prefs.db").string()));
    for (int i = 0; i < 200; ++i) p.setString("key" + std::to_string(i), std::string(200, 'x'));
    p.save();
    int v = 0;
    for (auto _ : state) {
      p.setInt("coins", ++v);
      benchmark::DoNotOptimize(p.save());
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefsDurableSaveOneInt)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
