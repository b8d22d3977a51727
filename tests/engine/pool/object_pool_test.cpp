/*
 * Exercises the object pool inside a real engine: registering templates, spawning, taking back at
 * once or after a delay, the maximum, and instances lost with their parent. The fixture holds the
 * engine, one pool and a factory that counts what it builds, so a test can tell a reused instance
 * from a new one. One test component writes its calls to the fixture's journal, whose order the
 * lifecycle test compares; another spawns from inside its own despawn call. Delayed despawns come
 * due as a test steps the engine by hand.
 */
#include "engine/pool/object_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"

namespace engine {
namespace {

// Records its lifecycle and pool calls in a shared journal.
struct Spark : Component, PoolListener {
  explicit Spark(std::vector<std::string>& journal) : journal_(journal) {}
  void onEnabled() override { journal_.push_back("enabled"); }
  void onDisabled() override { journal_.push_back("disabled"); }
  void onSpawned(ObjectPool&) override { journal_.push_back("spawned"); }
  void onDespawned(ObjectPool&) override { journal_.push_back("despawned"); }
  // A reference, so the journal has to outlive each Spark, including those removed in the engine's
  // teardown.
  std::vector<std::string>& journal_;
};

struct ObjectPools : ::testing::Test {
  std::vector<std::string> journal;  // declared first: the engine's teardown still writes to it
  Engine engine;
  // Goes up once per factory call; if a spawn leaves it unchanged, the instance was reused.
  int built = 0;
  // Uses engine, so it must stay declared after it. ObjectPool::find looks for the name given to
  // the component, "InGameEffect", not for the name of the scene object.
  ObjectPool& pool = engine.createObject("InGameEffectPool").addComponent<ObjectPool>("InGameEffect");

  // The returned factory keeps a pointer to this fixture and changes built and journal whenever it
  // runs. The scale of 2 and the rotation of 30 are values the lifecycle test can recognise when
  // an instance is reused.
  TemplateFactory sparkFactory() {
    return [this](Engine& e) -> SceneObject& {
      ++built;
      auto& o = e.createObject("Spark");
      o.transform().setLocalScale({2, 2, 1});
      o.transform().setLocalRotation(30);
      o.addComponent<Spark>(journal);
      return o;
    };
  }
};

TEST_F(ObjectPools, SpawnAndDespawnWalkTheLifecycle) {
  ASSERT_TRUE(pool.addTemplate("Spark", sparkFactory(), 1));
  EXPECT_EQ(built, 1);
  journal.clear();  // building ran enabled then disabled: the stored instance is off
  std::vector<std::string> events;
  pool.spawned.add([&](SceneObject& o) { events.push_back("spawned " + o.name()); });
  pool.despawned.add([&](SceneObject& o) { events.push_back("despawned " + o.name()); });

  auto& fighter = engine.createObject("Fighter");
  fighter.transform().setLocalPosition({100, 0});
  // The position is in world space: under a fighter at {100, 0}, {105, 7} is a local offset of {5,
  // 7}. The Vec2 is the direction the instance's right axis should take.
  SceneObject* a = pool.spawn("Spark", {105, 7}, Vec2{0, 1}, &fighter);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(built, 1);  // the preloaded instance
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(a->parent(), &fighter);
  EXPECT_NEAR(a->transform().position().x, 105, 1e-4f);
  EXPECT_NEAR(a->transform().position().y, 7, 1e-4f);
  EXPECT_NEAR(a->transform().right().y, 1, 1e-5f);
  // Enabled comes before spawned here, and despawned before disabled below, so both pool calls
  // reach the component while it is enabled.
  EXPECT_EQ(journal, (std::vector<std::string>{"enabled", "spawned"}));
  EXPECT_TRUE(pool.isSpawned(a));

  a->transform().setLocalScale({5, 5, 1});  // the game changes it while it is out
  pool.despawn(a);
  EXPECT_EQ(journal, (std::vector<std::string>{"enabled", "spawned", "despawned", "disabled"}));
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(a->parent(), &pool.object());
  pool.despawn(a);  // twice: nothing more
  EXPECT_EQ(journal.size(), 4u);

  // With neither direction nor parent given, the instance goes under the pool's own object and has
  // the template's rotation of 30, not the turn from its first use.
  SceneObject* b = pool.spawn("Spark", {0, 0});
  EXPECT_EQ(b, a);  // reused, not rebuilt
  EXPECT_EQ(built, 1);
  EXPECT_EQ(b->parent(), &pool.object());
  EXPECT_EQ(b->transform().localScale(), (Vec3{2, 2, 1}));  // as the template made it
  EXPECT_NEAR(b->transform().rotation(), 30, 1e-4f);
  EXPECT_EQ(events, (std::vector<std::string>{"spawned Spark", "despawned Spark", "spawned Spark"}));
}

TEST_F(ObjectPools, RegisteringTwiceKeepsOneSubPool) {
  EXPECT_TRUE(pool.addTemplate("Spark", sparkFactory(), 2));
  bool secondUsed = false;
  // The name is taken, so the call is refused and neither its factory nor its preload of 3 has any
  // effect.
  EXPECT_FALSE(pool.addTemplate(
      "Spark",
      [&](Engine& e) -> SceneObject& {
        secondUsed = true;
        return e.createObject("Other");
      },
      3));
  EXPECT_EQ(pool.instanceCount("Spark"), 2u);
  pool.spawn("Spark", {});
  pool.spawn("Spark", {});
  // Both preloaded instances are out by now, so this one comes from the first factory and built
  // goes from 2 to 3.
  pool.spawn("Spark", {});
  EXPECT_FALSE(secondUsed);
  EXPECT_EQ(built, 3);
  EXPECT_EQ(ObjectPool::find(engine, "InGameEffect"), &pool);
  EXPECT_EQ(ObjectPool::find(engine, "Nothing"), nullptr);
}

TEST_F(ObjectPools, MaximumIsRespected) {
  pool.addTemplate("Spark", sparkFactory(), 5, 2);
  EXPECT_EQ(pool.instanceCount("Spark"), 2u);  // preload capped by the maximum
  SceneObject* a = pool.spawn("Spark", {});
  SceneObject* b = pool.spawn("Spark", {});
  LogCapture log;
  EXPECT_EQ(pool.spawn("Spark", {}), nullptr);
  EXPECT_TRUE(log.contains(LogKind::Warning, "maximum of 2"));
  EXPECT_EQ(pool.spawnedCount("Spark"), 2u);
  // Taking one back frees a place under the maximum, so the next spawn succeeds with the stored
  // instance.
  pool.despawn(b);
  EXPECT_EQ(pool.spawn("Spark", {}), b);
  EXPECT_NE(a, b);
  EXPECT_EQ(built, 2);
}

TEST_F(ObjectPools, DespawnAfterDelayOnScaledTime) {
  pool.addTemplate("Spark", sparkFactory());
  SceneObject* a = pool.spawn("Spark", {});
  pool.despawn(a, 0.5);
  // Set after the delay was requested, and it still applies: at full speed the first 50 steps
  // would last 0.833 s, past the 0.5 s delay.
  engine.setTimeScale(0.5);
  for (int i = 0; i < 50; ++i) engine.step(1.0 / 60);  // 0.417 s of scaled time
  EXPECT_TRUE(pool.isSpawned(a));
  for (int i = 0; i < 15; ++i) engine.step(1.0 / 60);  // 0.542 s
  EXPECT_FALSE(pool.isSpawned(a));
  EXPECT_FALSE(a->activeSelf());

  // A delayed despawn meant for an earlier use does not take back the next one.
  engine.setTimeScale(1);
  SceneObject* b = pool.spawn("Spark", {});
  pool.despawn(b, 0.2);
  pool.despawn(b);
  // It has to be the same instance, or the last check would say nothing about the leftover delay.
  ASSERT_EQ(pool.spawn("Spark", {}), b);
  // 0.5 s, well past the 0.2 s requested during the earlier use.
  for (int i = 0; i < 30; ++i) engine.step(1.0 / 60);
  EXPECT_TRUE(pool.isSpawned(b));
}

// A projectile that shows its impact from the same pool while it is being taken back.
struct Projectile : Component, PoolListener {
  // Calls back into the pool in the middle of a despawn. The position must still be the one in use
  // at that moment, which the test checks with x = 40.
  void onDespawned(ObjectPool& pool) override { impact = pool.spawn("Spark", transform().position()); }
  SceneObject* impact = nullptr;
};

TEST_F(ObjectPools, ListenersMaySpawnWhileTakenBack) {
  pool.addTemplate("Spark", sparkFactory());
  pool.addTemplate("Ki", [](Engine& e) -> SceneObject& {
    auto& o = e.createObject("Ki");
    o.addComponent<Projectile>();
    return o;
  });
  SceneObject* ki = pool.spawn("Ki", {40, 2});
  auto* projectile = ki->getComponent<Projectile>();
  pool.despawn(ki);
  ASSERT_NE(projectile->impact, nullptr);
  EXPECT_TRUE(pool.isSpawned(projectile->impact));
  EXPECT_NEAR(projectile->impact->transform().position().x, 40, 1e-4f);
  EXPECT_FALSE(pool.isSpawned(ki));
  // The nested spawn did not keep ki from being stored for reuse.
  EXPECT_EQ(pool.spawn("Ki", {}), ki);
}

TEST_F(ObjectPools, TemplatesByPathAndForeignObjects) {
  LogCapture log;
  EXPECT_FALSE(pool.addTemplate(std::string("Effects/HitSpark")));  // no resolver yet
  EXPECT_EQ(pool.spawn("Effects/HitSpark", {}), nullptr);
  // Here an empty TemplateFactory stands for a path the resolver does not know.
  ObjectPool::setTemplateResolver(engine, [this](const std::string& path) -> TemplateFactory {
    return path == "Effects/HitSpark" ? sparkFactory() : TemplateFactory{};
  });
  EXPECT_TRUE(pool.addTemplate(std::string("Effects/HitSpark"), 1));
  EXPECT_NE(pool.spawn("Effects/HitSpark", {}), nullptr);
  EXPECT_EQ(pool.spawn("Effects/Missing", {}), nullptr);

  auto& stranger = engine.createObject("Stranger");
  // An object from outside the pool is left switched on, and a warning is logged.
  pool.despawn(&stranger);
  EXPECT_TRUE(stranger.activeSelf());
  EXPECT_TRUE(log.contains(LogKind::Warning, "does not belong"));

  // An instance destroyed with the parent it was spawned under is forgotten, not reused.
  auto& holder = engine.createObject("Holder");
  pool.spawn("Effects/HitSpark", {}, &holder);
  // The one preloaded instance is still out from the earlier spawn, so the spawn under holder made
  // a second: the count is 2 here and 1 once holder is gone.
  const size_t before = pool.instanceCount("Effects/HitSpark");
  engine.destroy(&holder);
  // No step runs in between, so the pool has to drop the instance during destroy itself.
  EXPECT_EQ(pool.instanceCount("Effects/HitSpark"), before - 1);
  // The remaining instance is still out, so this spawn needs a newly built one.
  EXPECT_NE(pool.spawn("Effects/HitSpark", {}), nullptr);
}

}  // namespace
}  // namespace engine
