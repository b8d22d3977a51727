// 1,000 ray casts against 200 colliders: the budget is 1 ms per batch.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/random.h"

namespace {

using namespace engine;

// An arena of 200 colliders (boxes turned at random, some mirrored, a few circles) on four layers.
void buildArena(Engine& e) {
  Random rng(7);
  for (int i = 0; i < 200; ++i) {
    auto& o = e.createObject("collider");
    o.transform().setLocalPosition({rng.range(-500.0f, 500.0f), rng.range(-250.0f, 250.0f)});
    o.transform().setLocalRotation(rng.range(0.0f, 360.0f));
    o.transform().setLocalScale({rng.value() < 0.5f ? -1.0f : 1.0f, 1, 1});
    o.setLayer(i % 4);
    if (i % 10 == 0)
      o.addComponent<CircleCollider>(rng.range(5.0f, 20.0f));
    else
      o.addComponent<BoxCollider>(Vec2{rng.range(10.0f, 40.0f), rng.range(10.0f, 40.0f)},
                                  Vec2{rng.range(-5.0f, 5.0f), 0});
  }
}

struct Ray {
  Vec2 origin, dir;
};

std::vector<Ray> makeRays(int n) {
  Random rng(11);
  std::vector<Ray> rays;
  for (int i = 0; i < n; ++i)
    rays.push_back({{rng.range(-500.0f, 500.0f), rng.range(-250.0f, 250.0f)}, rng.insideUnitCircle()});
  return rays;
}

// Lunge and ground-check sized rays (up to 100 units), first hit.
void BM_Raycast1000Against200(benchmark::State& state) {
  Engine e;
  buildArena(e);
  auto& world = PhysicsWorld::of(e);
  const auto rays = makeRays(1000);
  const float length = static_cast<float>(state.range(0));
  for (auto _ : state) {
    int hits = 0;
    for (const auto& r : rays) hits += static_cast<bool>(world.raycast(r.origin, r.dir, length, kAllLayers));
    benchmark::DoNotOptimize(hits);
  }
  state.SetLabel("1000 rays per iteration");
}
BENCHMARK(BM_Raycast1000Against200)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);

// All hits into a kept vector, as the beam skills walk them.
void BM_RaycastAll1000Against200(benchmark::State& state) {
  Engine e;
  buildArena(e);
  auto& world = PhysicsWorld::of(e);
  const auto rays = makeRays(1000);
  std::vector<PhysicsHit> hits;
  for (auto _ : state) {
    size_t n = 0;
    for (const auto& r : rays) n += world.raycastAll(r.origin, r.dir, 100, layerBit(1) | layerBit(2), hits);
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_RaycastAll1000Against200)->Unit(benchmark::kMicrosecond);

// An arena of N colliders as dense as the 200 one, rays spread over all of it.
struct WideArena {
  Vec2 half;
  explicit WideArena(Engine& e, int n) : half(Vec2{500, 250} * std::sqrt(static_cast<float>(n) / 200.0f)) {
    Random rng(7);
    for (int i = 0; i < n; ++i) {
      auto& o = e.createObject("collider");
      o.transform().setLocalPosition({rng.range(-half.x, half.x), rng.range(-half.y, half.y)});
      o.transform().setLocalRotation(rng.range(0.0f, 360.0f));
      o.setLayer(i % 4);
      if (i % 10 == 0)
        o.addComponent<CircleCollider>(rng.range(5.0f, 20.0f));
      else
        o.addComponent<BoxCollider>(Vec2{rng.range(10.0f, 40.0f), rng.range(10.0f, 40.0f)});
    }
  }
  std::vector<Ray> rays(int count) const {
    Random rng(11);
    std::vector<Ray> out;
    for (int i = 0; i < count; ++i)
      out.push_back({{rng.range(-half.x, half.x), rng.range(-half.y, half.y)}, rng.insideUnitCircle()});
    return out;
  }
};

// 1,000 rays among N colliders while one moving object changes its transform before every ray:
// a fighter with its own collider, or a widget with none.
template <bool kMoverHasCollider>
void BM_Raycast1000WithMovesBetween(benchmark::State& state) {
  Engine e;
  const WideArena arena(e, static_cast<int>(state.range(0)));
  auto& mover = e.createObject("mover");
  if (kMoverHasCollider) mover.addComponent<BoxCollider>(Vec2{20, 40});
  auto& world = PhysicsWorld::of(e);
  const auto rays = arena.rays(1000);
  float x = 0;
  for (auto _ : state) {
    int hits = 0;
    for (const auto& r : rays) {
      x = x > arena.half.x ? -arena.half.x : x + 0.5f;
      mover.transform().setLocalPosition({x, 0, 0});
      hits += static_cast<bool>(world.raycast(r.origin, r.dir, 100, kAllLayers));
    }
    benchmark::DoNotOptimize(hits);
  }
  state.SetLabel("1000 rays per iteration");
}
BENCHMARK(BM_Raycast1000WithMovesBetween<true>)
    ->Name("BM_Raycast1000WhileAColliderMoves")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raycast1000WithMovesBetween<false>)
    ->Name("BM_Raycast1000WhileAnObjectWithoutColliderMoves")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

// A fight's frame: every collider moves, then 1,000 rays.
void BM_EveryColliderMovesThen1000Rays(benchmark::State& state) {
  Engine e;
  const WideArena arena(e, static_cast<int>(state.range(0)));
  auto& world = PhysicsWorld::of(e);
  const auto rays = arena.rays(1000);
  std::vector<Transform*> moving;
  for (auto* o : e.rootObjects()) moving.push_back(&o->transform());
  float dx = 0.25f;
  for (auto _ : state) {
    dx = -dx;
    for (auto* t : moving) t->translate({dx, 0, 0});
    int hits = 0;
    for (const auto& r : rays) hits += static_cast<bool>(world.raycast(r.origin, r.dir, 100, kAllLayers));
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_EveryColliderMovesThen1000Rays)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
