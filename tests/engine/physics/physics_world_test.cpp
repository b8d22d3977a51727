#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/random.h"

namespace engine {
namespace {

constexpr float kRoot2 = 1.41421356f;

struct BoxSpec {
  Vec2 position{};
  float rotation = 0;
  Vec2 scale{1, 1};
  Vec2 size{2, 2};
  Vec2 offset{};
  int layer = 0;
};

BoxCollider& makeBox(Engine& e, const BoxSpec& s, const std::string& name = "box") {
  auto& o = e.createObject(name);
  o.transform().setLocalPosition(s.position);
  o.transform().setLocalRotation(s.rotation);
  o.transform().setLocalScale({s.scale.x, s.scale.y, 1});
  o.setLayer(s.layer);
  return o.addComponent<BoxCollider>(s.size, s.offset);
}

void expectNear(Vec2 actual, Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// ---------------------------------------------------------------- casts against one box

enum class Cast { Ray, Box };

struct CastCase {
  const char* name;
  BoxSpec target;
  Cast cast;
  Vec2 origin;
  Vec2 direction;
  float distance;
  Vec2 querySize{};  // box casts
  float queryAngle = 0;
  bool hits = true;
  float expectDistance = 0;
  Vec2 expectPoint{};
  Vec2 expectNormal{};
};

TEST(PhysicsQueries, CastsAgainstTurnedAndMirroredBoxes) {
  const std::vector<CastCase> cases = {
      {"ray, plain box", {{10, 0}}, Cast::Ray, {0, 0}, {1, 0}, 100, {}, 0, true, 9, {9, 0}, {-1, 0}},
      {"ray, unnormalised direction",
       {{10, 0}},
       Cast::Ray,
       {0, 0},
       {5, 0},
       100,
       {},
       0,
       true,
       9,
       {9, 0},
       {-1, 0}},
      {"ray, box turned 45 degrees",
       {{10, 0}, 45},
       Cast::Ray,
       {0, 0.5f},
       {1, 0},
       100,
       {},
       0,
       true,
       10 - (kRoot2 - 0.5f),
       {10 - (kRoot2 - 0.5f), 0.5f},
       {-1 / kRoot2, 1 / kRoot2}},
      {"ray, mirrored box moves its offset",
       {{10, 0}, 0, {-1, 1}, {2, 2}, {3, 0}},
       Cast::Ray,
       {0, 0},
       {1, 0},
       100,
       {},
       0,
       true,
       6,
       {6, 0},
       {-1, 0}},
      {"ray, scaled then turned 90 degrees",
       {{10, 0}, 90, {2, 1}},
       Cast::Ray,
       {0, 0},
       {1, 0},
       100,
       {},
       0,
       true,
       9,
       {9, 0},
       {-1, 0}},
      {"ray from above, turned 90 degrees",
       {{0, 10}, 90, {2, 1}},
       Cast::Ray,
       {0, 0},
       {0, 1},
       100,
       {},
       0,
       true,
       8,
       {0, 8},
       {0, -1}},
      {"ray passes beside", {{10, 5}}, Cast::Ray, {0, 0}, {1, 0}, 100, {}, 0, false},
      {"ray too short", {{10, 0}}, Cast::Ray, {0, 0}, {1, 0}, 8.5f, {}, 0, false},
      {"ray just reaching counts", {{10, 0}}, Cast::Ray, {0, 0}, {1, 0}, 9, {}, 0, true, 9, {9, 0}, {-1, 0}},
      {"ray pointing away", {{10, 0}}, Cast::Ray, {0, 0}, {-1, 0}, 100, {}, 0, false},
      {"ray starting inside",
       {{10, 0}},
       Cast::Ray,
       {10.5f, 0},
       {1, 0},
       100,
       {},
       0,
       true,
       0,
       {10.5f, 0},
       {-1, 0}},
      {"box cast, plain", {{10, 0}}, Cast::Box, {0, 0}, {1, 0}, 100, {2, 2}, 0, true, 8, {9, 0}, {-1, 0}},
      {"box cast, query turned 45",
       {{10, 0}},
       Cast::Box,
       {0, 0},
       {1, 0},
       100,
       {2, 2},
       45,
       true,
       9 - kRoot2,
       {9, 0},
       {-1, 0}},
      {"box cast, target turned 45",
       {{10, 0}, 45},
       Cast::Box,
       {0, 0},
       {1, 0},
       100,
       {2, 2},
       0,
       true,
       10 - kRoot2 - 1,
       {10 - kRoot2, 0},
       {-1, 0}},
      {"box cast, falling onto the ground",
       {{0, -5}, 0, {1, 1}, {20, 2}},
       Cast::Box,
       {3, 0},
       {0, -1},
       10,
       {2, 2},
       0,
       true,
       3,
       {3, -4},
       {0, 1}},
      {"box cast into a mirrored box",
       {{10, 0}, 0, {-1, 1}, {2, 2}, {3, 0}},
       Cast::Box,
       {0, 0},
       {1, 0},
       100,
       {2, 2},
       0,
       true,
       5,
       {6, 0},
       {-1, 0}},
      {"box cast, zero travel overlapping",
       {{10, 0}},
       Cast::Box,
       {9.5f, 0},
       {0, 0},
       0,
       {2, 2},
       0,
       true,
       0,
       {9.75f, 0},
       {-1, 0}},
      {"box cast, zero travel apart", {{10, 0}}, Cast::Box, {5, 0}, {0, 0}, 0, {2, 2}, 0, false},
      {"box cast, turned box overlapping a corner",
       {{10, 0}},
       Cast::Box,
       {8, 0},
       {0, 0},
       0,
       {2, 2},
       45,
       true,
       0,
       {(9 + 9 + 8 + kRoot2) / 3, 0},
       {-1, 0}},  // centre of the overlapping triangle
      {"box cast stops short", {{10, 0}}, Cast::Box, {0, 0}, {1, 0}, 7.9f, {2, 2}, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    auto& target = makeBox(e, c.target);
    auto& world = PhysicsWorld::of(e);
    PhysicsHit hit = c.cast == Cast::Ray
                         ? world.raycast(c.origin, c.direction, c.distance)
                         : world.boxCast(c.origin, c.querySize, c.queryAngle, c.direction, c.distance);
    ASSERT_EQ(static_cast<bool>(hit), c.hits);
    if (!c.hits) continue;
    EXPECT_EQ(hit.collider, &target);
    EXPECT_NEAR(hit.distance, c.expectDistance, 1e-3f);
    expectNear(hit.point, c.expectPoint, "point");
    if (c.cast == Cast::Box && c.expectDistance == 0 && c.queryAngle != 0) {
      // a turned box overlapping: the least-overlap axis is one of the query's own
      EXPECT_NEAR(hit.normal.length(), 1.0f, 1e-4f);
    } else {
      expectNear(hit.normal, c.expectNormal, "normal");
    }
  }
}

// -------------------------------------------------------- circles as targets and queries

TEST(PhysicsQueries, CircleColliders) {
  Engine e;
  auto& o = e.createObject("ball");
  o.transform().setLocalPosition({10, 0});
  o.transform().setLocalScale({2, 0.5f, 1});  // the larger scale wins: radius 2
  auto& ball = o.addComponent<CircleCollider>(1.0f);
  auto& world = PhysicsWorld::of(e);

  PhysicsHit ray = world.raycast({0, 0}, {1, 0}, 100);
  ASSERT_EQ(ray.collider, &ball);
  EXPECT_NEAR(ray.distance, 8, 1e-4f);
  expectNear(ray.normal, {-1, 0}, "ray normal");

  // The moving box's corner meets the circle first, off its centre line.
  o.transform().setLocalScale({1, 1, 1});
  o.transform().setLocalPosition({10, 1.5f});
  PhysicsHit swept = world.boxCast({0, 0}, {2, 2}, 0, {1, 0}, 100);
  ASSERT_EQ(swept.collider, &ball);
  const float s = 9 - std::sqrt(0.75f);
  EXPECT_NEAR(swept.distance, s, 1e-3f);
  expectNear(swept.point, {1 + s, 1}, "corner contact");
  expectNear(swept.normal, {-std::sqrt(0.75f), -0.5f}, "corner normal");

  EXPECT_TRUE(world.overlapCircle({10, 3}, 0.6f));
  EXPECT_FALSE(world.overlapCircle({10, 3}, 0.4f));
}

// ---------------------------------------------------------------------- order of all hits

TEST(PhysicsQueries, AllHitsComeByDistanceThenCreation) {
  Engine e;
  auto& far = makeBox(e, {{15, 0}}, "far");
  auto& nearest = makeBox(e, {{5, 0}}, "near");
  auto& twinLow = makeBox(e, {{20, -0.5f}}, "twinLow");
  auto& middle = makeBox(e, {{10, 0}, 30}, "middle");
  auto& twinHigh = makeBox(e, {{20, 0.5f}}, "twinHigh");
  makeBox(e, {{10, 10}}, "aside");
  auto& world = PhysicsWorld::of(e);

  std::vector<PhysicsHit> hits;
  ASSERT_EQ(world.raycastAll({0, 0}, {1, 0}, 100, kAllLayers, hits), 5u);
  const std::vector<Collider*> expected = {&nearest, &middle, &far, &twinLow, &twinHigh};
  for (size_t i = 0; i < hits.size(); ++i) EXPECT_EQ(hits[i].collider, expected[i]) << i;
  EXPECT_EQ(hits[3].distance, hits[4].distance);
  EXPECT_EQ(world.raycast({0, 0}, {1, 0}, 100).collider, &nearest);

  ASSERT_EQ(world.boxCastAll({0, 0}, {1, 1}, 0, {1, 0}, 100, kAllLayers, hits), 5u);
  for (size_t i = 0; i < hits.size(); ++i) EXPECT_EQ(hits[i].collider, expected[i]) << i;

  // Overlaps all sit at distance 0: creation order.
  ASSERT_EQ(world.overlapBoxAll({12, 0}, {20, 2}, 0, kAllLayers, hits), 5u);
  const std::vector<Collider*> created = {&far, &nearest, &twinLow, &middle, &twinHigh};
  for (size_t i = 0; i < hits.size(); ++i) EXPECT_EQ(hits[i].collider, created[i]) << i;

  ASSERT_EQ(world.overlapCircleAll({20, 0}, 0.5f, kAllLayers, hits), 2u);
  EXPECT_EQ(hits[0].collider, &twinLow);
  EXPECT_EQ(hits[1].collider, &twinHigh);
}

// -------------------------------------------------------------------- what can be hit

TEST(PhysicsQueries, LayerMaskFiltersByObjectLayer) {
  Engine e;
  auto& onThree = makeBox(e, {{5, 0}, 0, {1, 1}, {2, 2}, {}, 3});
  auto& onFive = makeBox(e, {{10, 0}, 0, {1, 1}, {2, 2}, {}, 5});
  auto& world = PhysicsWorld::of(e);
  EXPECT_EQ(world.raycast({0, 0}, {1, 0}, 100, layerBit(5)).collider, &onFive);
  EXPECT_EQ(world.raycast({0, 0}, {1, 0}, 100, layerBit(3) | layerBit(5)).collider, &onThree);
  EXPECT_FALSE(world.raycast({0, 0}, {1, 0}, 100, 0));
  EXPECT_FALSE(world.overlapBox({5, 0}, {1, 1}, 0, layerBit(5)));
  onFive.object().setLayer(3);  // read at query time
  std::vector<PhysicsHit> hits;
  EXPECT_EQ(world.raycastAll({0, 0}, {1, 0}, 100, layerBit(3), hits), 2u);
}

TEST(PhysicsQueries, OnlyEnabledCollidersOnActiveObjectsAreHit) {
  Engine e;
  auto& box = makeBox(e, {{10, 0}});
  auto& world = PhysicsWorld::of(e);
  ASSERT_TRUE(world.raycast({0, 0}, {1, 0}));
  box.setEnabled(false);
  EXPECT_FALSE(world.raycast({0, 0}, {1, 0}));
  EXPECT_FALSE(world.overlapCircle({10, 0}, 1));
  box.setEnabled(true);
  box.object().setActive(false);
  EXPECT_FALSE(world.boxCast({0, 0}, {1, 1}, 0, {1, 0}, 100));
  box.object().setActive(true);
  EXPECT_TRUE(world.raycast({0, 0}, {1, 0}));

  e.destroy(&box.object());
  EXPECT_FALSE(world.raycast({0, 0}, {1, 0}));
  EXPECT_EQ(world.colliderCount(), 0u);
}

TEST(PhysicsQueries, ShapesFollowEveryChangeBetweenQueries) {
  Engine e;
  auto& parent = e.createObject("fighter");
  auto& body = e.createObject("BODY", &parent);
  auto& box = body.addComponent<BoxCollider>(Vec2{2, 2});
  auto& world = PhysicsWorld::of(e);
  parent.transform().setLocalPosition({10, 0});
  EXPECT_NEAR(world.raycast({0, 0}, {1, 0}).distance, 9, 1e-4f);
  parent.transform().translate({5, 0});
  EXPECT_NEAR(world.raycast({0, 0}, {1, 0}).distance, 14, 1e-4f);
  box.setSize({6, 2});
  EXPECT_NEAR(world.raycast({0, 0}, {1, 0}).distance, 12, 1e-4f);
  box.setOffset({1, 0});
  EXPECT_NEAR(world.raycast({0, 0}, {1, 0}).distance, 13, 1e-4f);
  parent.transform().setLocalScale({-1, 1, 1});  // facing left mirrors the offset
  EXPECT_NEAR(world.raycast({0, 0}, {1, 0}).distance, 11, 1e-4f);
  body.setParent(nullptr, false);  // back to the origin: the ray starts inside
  EXPECT_EQ(world.raycast({0, 0}, {1, 0}).distance, 0);
}

// The broad phase (shapes sorted by left edge, very wide ones apart) must never lose a hit:
// every answer in a crowded arena matches the same collider asked about alone.
TEST(PhysicsQueries, CrowdedArenaAgreesWithEachColliderAlone) {
  Random rng(5);
  std::vector<BoxSpec> specs;
  specs.push_back({{0, -60}, 0, {1, 1}, {2000, 10}});  // the floor: far wider than the rest
  for (int i = 0; i < 40; ++i)
    specs.push_back({{rng.range(-200.0f, 200.0f), rng.range(-50.0f, 50.0f)},
                     rng.range(0.0f, 360.0f),
                     {rng.value() < 0.5f ? -1.0f : 1.0f, 1},
                     {rng.range(2.0f, 30.0f), rng.range(2.0f, 30.0f)},
                     {rng.range(-3.0f, 3.0f), 0}});
  Engine arena;
  for (const auto& sp : specs) makeBox(arena, sp);
  std::vector<std::unique_ptr<Engine>> alone;
  for (const auto& sp : specs) {
    alone.push_back(std::make_unique<Engine>());
    makeBox(*alone.back(), sp);
  }
  auto& world = PhysicsWorld::of(arena);
  std::vector<PhysicsHit> hits;
  for (int r = 0; r < 60; ++r) {
    const Vec2 origin{rng.range(-250.0f, 250.0f), rng.range(-80.0f, 80.0f)};
    const Vec2 dir = rng.insideUnitCircle();
    const float length = r % 3 == 0 ? kInfiniteDistance : rng.range(5.0f, 150.0f);
    const bool box = r % 2 == 1;
    if (box)
      world.boxCastAll(origin, {4, 3}, 20, dir, length, kAllLayers, hits);
    else
      world.raycastAll(origin, dir, length, kAllLayers, hits);
    std::vector<float> expected;
    for (auto& e : alone) {
      auto& w = PhysicsWorld::of(*e);
      PhysicsHit h = box ? w.boxCast(origin, {4, 3}, 20, dir, length) : w.raycast(origin, dir, length);
      if (h) expected.push_back(h.distance);
    }
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(hits.size(), expected.size()) << "query " << r;
    for (size_t i = 0; i < hits.size(); ++i)
      EXPECT_NEAR(hits[i].distance, expected[i], 1e-4f) << "query " << r;
  }
}

// Between queries the world reshapes only what moved: whatever is edited (a collider, an
// ancestor, a parent link, a size, colliders coming and going, few edits or many), every
// answer matches each live collider's own shape tested alone.
TEST(PhysicsQueries, AnswersFollowEveryEditAsIfEachColliderWereAskedAlone) {
  Random rng(17);
  const auto pick = [&](size_t n) { return static_cast<size_t>(rng.range(0, static_cast<int>(n))); };
  Engine e;
  std::vector<SceneObject*> groups;
  for (int g = 0; g < 6; ++g) groups.push_back(&e.createObject("group"));
  const auto group = [&] { return groups[pick(groups.size())]; };
  std::vector<Handle<Collider>> colliders;
  const auto spawn = [&] {
    auto& o = e.createObject("c", rng.value() < 0.5f ? group() : nullptr);
    o.transform().setLocalPosition({rng.range(-150.0f, 150.0f), rng.range(-60.0f, 60.0f)});
    o.transform().setLocalRotation(rng.range(0.0f, 360.0f));
    o.setLayer(rng.range(0, 4));
    if (rng.value() < 0.2f)
      colliders.push_back(&o.addComponent<CircleCollider>(rng.range(1.0f, 8.0f)));
    else
      colliders.push_back(&o.addComponent<BoxCollider>(Vec2{rng.range(1.0f, 20.0f), rng.range(1.0f, 20.0f)}));
  };
  for (int i = 0; i < 300; ++i) spawn();
  const auto live = [&]() -> Collider* {
    for (int tries = 0; tries < 20; ++tries)
      if (auto* c = colliders[pick(colliders.size())].get()) return c;
    return nullptr;
  };
  const std::vector<std::function<void()>> edits = {
      [&] {
        if (auto* c = live())
          c->transform().translate({rng.range(-20.0f, 20.0f), rng.range(-20.0f, 20.0f), 0});
      },
      [&] {
        if (auto* c = live()) c->transform().setLocalRotation(rng.range(0.0f, 360.0f));
      },
      [&] {
        group()->transform().translate({rng.range(-30.0f, 30.0f), 0, 0});
      },
      [&] {
        group()->transform().setLocalScale({rng.value() < 0.5f ? -1.0f : 1.0f, 1, 1});
      },
      [&] {
        if (auto* c = live()) c->object().setParent(rng.value() < 0.5f ? nullptr : group());
      },
      [&] {
        if (auto* c = live()) c->setOffset({rng.range(-5.0f, 5.0f), rng.range(-5.0f, 5.0f)});
      },
      [&] {
        if (auto* c = live()) c->setEnabled(!c->enabled());
      },
      [&] {
        if (auto* c = live()) e.destroy(&c->object());
      },
      spawn,
  };
  auto& world = PhysicsWorld::of(e);
  std::vector<PhysicsHit> hits;
  for (int round = 0; round < 40; ++round) {
    const int count = round % 4 == 0 ? 120 : rng.range(0, 6);  // now and then past a rebuild
    for (int k = 0; k < count; ++k) edits[pick(edits.size())]();
    for (int q = 0; q < 8; ++q) {
      const Vec2 origin{rng.range(-200.0f, 200.0f), rng.range(-80.0f, 80.0f)};
      const Vec2 dir = rng.insideUnitCircle();
      const Vec2 unit = dir.normalized();  // as the world makes it, so both sides round alike
      const float length = rng.range(20.0f, 300.0f);
      const LayerMask mask = q % 2 ? kAllLayers : layerBit(1) | layerBit(2);
      world.raycastAll(origin, dir, length, mask, hits);
      std::vector<std::pair<float, Collider*>> expected;
      for (const auto& h : colliders) {
        Collider* c = h.get();
        if (!c || !c->hittable() || !(mask & layerBit(c->layer()))) continue;
        Contact contact;
        if (geometry::rayCast(origin, unit, length, c->worldShape(), contact))
          expected.push_back({contact.distance, c});
      }
      std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second->creationIndex() < b.second->creationIndex();
      });
      ASSERT_EQ(hits.size(), expected.size()) << "round " << round << ", query " << q;
      for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(hits[i].collider, expected[i].second) << "round " << round << ", hit " << i;
        EXPECT_NEAR(hits[i].distance, expected[i].first, 1e-4f);
      }
    }
  }
}

TEST(PhysicsQueries, BadInputFindsNothing) {
  Engine e;
  makeBox(e, {{0, 0}});
  auto& world = PhysicsWorld::of(e);
  const float nan = std::nanf("");
  EXPECT_FALSE(world.raycast({0, 0}, {0, 0}));
  EXPECT_FALSE(world.raycast({nan, 0}, {1, 0}));
  EXPECT_FALSE(world.boxCast({0, 0}, {1, 1}, nan, {1, 0}, 10));
  EXPECT_FALSE(world.overlapCircle({0, nan}, 1));
}

}  // namespace
}  // namespace engine
