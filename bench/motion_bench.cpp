// Per-frame costs of tweens and skeletons.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/skeleton.h"
#include "engine/engine.h"
#include "engine/json.h"
#include "engine/tween/tween.h"

namespace {

// 500 running tweens (half transform moves and scales on their own objects, half value tweens
// through getter and setter), endless yoyo loops so none finishes: one tick of the manager.
void BM_TweenTick(benchmark::State& state) {
  engine::Engine e;
  const int n = static_cast<int>(state.range(0));
  std::vector<float> values(static_cast<size_t>(n), 0.0f);
  for (int i = 0; i < n; ++i) {
    if (i % 2 == 0) {
      auto& o = e.createObject("icon" + std::to_string(i));
      auto t = i % 4 == 0 ? engine::tween::moveLocal(o, {100.0f + i, 50, 0}, 1.0 + i * 0.001)
                          : engine::tween::scaleLocal(o, 1.5f, 0.7);
      t.setEase(engine::Ease::OutBack).setLoops(-1, engine::LoopType::Yoyo);
    } else {
      float* v = &values[static_cast<size_t>(i)];
      engine::tween::to([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5 + i * 0.001)
          .setEase(engine::Ease::InOutSine)
          .setLoops(-1, engine::LoopType::Yoyo);
    }
  }
  auto& manager = engine::tweens(e);
  for (auto _ : state) {
    manager.tick(1.0 / 60, 1.0 / 60);
    benchmark::ClobberMemory();
  }
  if (manager.activeCount() != static_cast<size_t>(n)) state.SkipWithError("tweens finished early");
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenTick)->Arg(500)->Unit(benchmark::kMicrosecond);

// 100 fighters' skeletons looping an attack with a hit event: one engine frame.
void BM_SkeletonFrame(benchmark::State& state) {
  engine::Engine e;
  auto data = engine::SkeletonData::parse(engine::Json::parse(R"({"name": "b", "animations": [
      {"name": "Atk", "duration": 0.4, "events": [{"name": "Hit", "time": 0.15}]}]})"),
                                          "bench");
  const int n = static_cast<int>(state.range(0));
  int hits = 0;
  for (int i = 0; i < n; ++i) {
    auto& s = e.createObject("fighter" + std::to_string(i)).addComponent<engine::AnimatedSkeleton>();
    s.setSkeletonData(data);
    s.initialize(true);
    s.state().event.add([&hits](const engine::TrackEntry&, const engine::SkeletonEventData&) { ++hits; });
    s.state().setAnimation(0, "Atk", true);
  }
  e.step(1.0 / 60);
  for (auto _ : state) e.step(1.0 / 60);
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SkeletonFrame)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
