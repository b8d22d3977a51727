/*
 * Checks that switching scenes destroys what belonged to the old one, that a switch asked for
 * during a frame waits for its end, and that an asynchronous load advances over several frames.
 * The scene tests share a fixture with two scenes of one named object each, so a path lookup tells
 * which scene is alive. Two tests without the fixture cover seeded random numbers and the split of
 * a UTC time into local fields.
 */
#include "engine/random.h"
#include "support/engine_fixture.h"

namespace {

struct Marker : engine::Component {};

class Scenes : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    engine.registerScene(0, "First", [](engine::Engine& e) { e.createObject("first-object"); });
    engine.registerScene(1, "Second", [](engine::Engine& e) { e.createObject("second-object"); });
    engine.sceneLoaded.add([this](int index) { loaded.push_back(index); });
  }
  std::vector<int> loaded;
};

TEST_F(Scenes, SwitchKeepsSurvivorsAndDestroysTheRest) {
  engine.loadScene(0);
  auto& keeper = engine.createObject("manager");
  engine.createObject("child", &keeper);
  keeper.keepAcrossLoads();
  // A handle can still be asked about its object after the switch has destroyed it, which a raw
  // pointer could not.
  engine::Handle<engine::SceneObject> doomed(engine.findByPath("first-object"));
  ASSERT_FALSE(doomed.destroyed());

  engine.loadScene(1);
  EXPECT_TRUE(doomed.destroyed());
  EXPECT_NE(engine.findByPath("manager/child"), nullptr);
  EXPECT_NE(engine.findByPath("second-object"), nullptr);
  EXPECT_EQ(engine.activeScene(), 1);
  EXPECT_EQ(loaded, (std::vector<int>{0, 1}));
}

TEST_F(Scenes, SwitchRequestedInsideAFrameHappensAtItsEnd) {
  engine.loadScene(0);
  struct Switcher : engine::Component {
    bool sawOld = false;
    void onUpdate() override {
      engine().loadScene(1);
      sawOld = engine().findByPath("first-object") != nullptr;
    }
  };
  auto& s = engine.createObject("switcher").addComponent<Switcher>();
  // Without this the switch would destroy the component that s refers to, and the checks after the
  // frame would read a dead object.
  s.object().keepAcrossLoads();
  frames(1);
  EXPECT_TRUE(s.sawOld);
  EXPECT_EQ(engine.activeScene(), 1);
}

TEST_F(Scenes, AsyncLoadReportsProgressOverFrames) {
  engine.loadScene(0);
  auto load = engine.loadSceneAsync(1);
  std::vector<float> progress{load->progress};
  // The cap of 20 samples turns a load that never ends into a failure instead of a hang.
  while (!load->done && progress.size() < 20) {
    frames(1);
    progress.push_back(load->progress);
  }
  EXPECT_TRUE(load->done);
  EXPECT_GT(progress.size(), 2u);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  EXPECT_EQ(engine.activeScene(), 1);
}

TEST_F(Scenes, TimeSinceSceneLoadRestarts) {
  engine.loadScene(0);
  seconds(1);
  engine.loadScene(1);
  seconds(0.5);
  EXPECT_NEAR(engine.time().timeSinceSceneLoad(), 0.5, 1e-6);
  EXPECT_NEAR(engine.time().time, 1.5, 1e-6);
}

TEST(Random, SeededRunsRepeatAndRangesHold) {
  engine::Random a(42), b(42);
  for (int i = 0; i < 1000; ++i) {
    int x = a.range(3, 7);
    EXPECT_EQ(x, b.range(3, 7));
    EXPECT_GE(x, 3);
    EXPECT_LT(x, 7);
    float f = a.range(-1.0f, 1.0f);
    // b makes the same draws though their results are dropped, or the two generators would be out
    // of step at the next comparison.
    b.range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
    auto p = a.insideUnitCircle();
    b.insideUnitCircle();
    EXPECT_LE(p.length(), 1.0f + 1e-6f);
  }
  // An empty integer range gives its lower bound, though the upper one is otherwise excluded.
  EXPECT_EQ(a.range(5, 5), 5);
}

TEST(DeviceClock, BreaksDownLocalTime) {
  // 2026-12-26 23:30 UTC seen from UTC+7 is Sunday 2026-12-27 06:30.
  engine::ManualClock clock(1798327800000LL, 7 * 60);
  auto t = clock.local();
  EXPECT_EQ(t.year, 2026);
  EXPECT_EQ(t.month, 12);
  EXPECT_EQ(t.day, 27);
  EXPECT_EQ(t.hour, 6);
  EXPECT_EQ(t.minute, 30);
  EXPECT_EQ(t.dayOfWeek, 0);
}

}  // namespace
