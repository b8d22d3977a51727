/*
 * Checks easing curves, tweens, sequences and smooth damping against values worked out by hand.
 * The fixture owns an engine, one scene object and a float; a test creates tweens on them, steps
 * the engine a fixed number of frames and then compares the state. Eight default frames make one
 * second, so frame counts translate directly into positions on a curve. Completion counters and
 * the manager's active count show whether a tween ended, was killed or is still running. The ease
 * and smooth damp tests call plain functions and need no engine.
 */
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/tween/smooth_damp.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Vec3;

constexpr double kStep = 0.125;  // exact in binary, so loop ends land on frames

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, MatchTheCurve) {
  const auto& c = GetParam();
  EXPECT_NEAR(engine::evaluateEase(c.ease, c.t), c.expected, 1e-4f)
      << engine::easeName(c.ease) << " at " << c.t;
}

INSTANTIATE_TEST_SUITE_P(
    Curves, EaseValues,
    ::testing::Values(EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
                      EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
                      EaseCase{Ease::InOutQuad, 0.75f, 0.875f}, EaseCase{Ease::InCubic, 0.5f, 0.125f},
                      EaseCase{Ease::OutCubic, 0.5f, 0.875f}, EaseCase{Ease::InOutCubic, 0.25f, 0.0625f},
                      EaseCase{Ease::InQuart, 0.5f, 0.0625f}, EaseCase{Ease::OutQuart, 0.5f, 0.9375f},
                      EaseCase{Ease::InOutQuart, 0.75f, 0.96875f}, EaseCase{Ease::InQuint, 0.5f, 0.03125f},
                      EaseCase{Ease::OutQuint, 0.5f, 0.96875f}, EaseCase{Ease::InOutQuint, 0.25f, 0.015625f},
                      EaseCase{Ease::InSine, 0.5f, 0.2928932f}, EaseCase{Ease::OutSine, 0.5f, 0.7071068f},
                      EaseCase{Ease::InOutSine, 0.25f, 0.1464466f}, EaseCase{Ease::InExpo, 0.5f, 0.03125f},
                      EaseCase{Ease::InExpo, 0.0f, 0.0f}, EaseCase{Ease::OutExpo, 0.5f, 0.96875f},
                      EaseCase{Ease::OutExpo, 1.0f, 1.0f}, EaseCase{Ease::InOutExpo, 0.25f, 0.015625f},
                      EaseCase{Ease::InCirc, 0.5f, 0.1339746f}, EaseCase{Ease::OutCirc, 0.5f, 0.8660254f},
                      EaseCase{Ease::InOutCirc, 0.75f, 0.9330127f}, EaseCase{Ease::InBack, 0.5f, -0.0876975f},
                      EaseCase{Ease::OutBack, 0.5f, 1.0876975f},
                      EaseCase{Ease::InOutBack, 0.25f, -0.0996818f}, EaseCase{Ease::InOutBack, 1.0f, 1.0f},
                      EaseCase{Ease::OutQuad, 1.5f, 1.0f}),
    [](const ::testing::TestParamInfo<EaseCase>& info) {
      // The index keeps the names unique, which GoogleTest requires: eases such as InOutQuad
      // appear more than once.
      return std::string(engine::easeName(info.param.ease)) + "_" + std::to_string(info.index);
    });

TEST(EaseNames, RoundTripAndRefuseUnknown) {
  EXPECT_EQ(engine::parseEase("InOutBack"), Ease::InOutBack);
  EXPECT_EQ(engine::easeName(Ease::OutCirc), "OutCirc");
  EXPECT_FALSE(engine::parseEase("Bounce").has_value());
}

struct TweenFixture : ::testing::Test {
  engine::Engine engine;
  // Declared after the engine because its initializer calls it, and members are initialized in
  // declaration order.
  engine::SceneObject& obj = engine.createObject("Obj");
  float value = 0;
  void run(int frames, double dt = kStep) {
    for (int i = 0; i < frames; ++i) engine.step(dt);
  }
  // The getter and setter capture the fixture, so the tween reads and writes the shared value.
  // Linear easing makes expected values proportional to time; a test sets value beforehand to
  // choose the start.
  engine::Tween floatTween(float end, double seconds) {
    return engine::tween::to([this] { return value; }, [this](float v) { value = v; }, end, seconds)
        .setEase(Ease::Linear);
  }
};

TEST_F(TweenFixture, ValueRunsItsDelayThenReachesTheTargetAndCompletesOnce) {
  int completions = 0;
  value = 2;
  floatTween(12, 1.0).setDelay(0.5).onComplete([&] { ++completions; });
  run(3);  // 0.375 s: still waiting
  EXPECT_FLOAT_EQ(value, 2);
  value = 4;  // the start is read when the delay is over
  // Eight frames in total are 1.0 s, of which 0.5 s is delay. Half of the way from 4 to 12 is 8; a
  // start read at creation would give 7.
  run(5);     // 1.0 s: half way
  EXPECT_NEAR(value, 4 + 8 * 0.5f, 1e-4f);
  // The tween ends at 1.5 s, frame 12, and the four frames after that must not complete it again.
  run(8);
  EXPECT_FLOAT_EQ(value, 12);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(engine::tweens(engine).activeCount(), 0u);
}

TEST_F(TweenFixture, YoyoLoopsGoThereAndBack) {
  int completions = 0;
  auto t = floatTween(10, 1.0).setLoops(3, LoopType::Yoyo).onComplete([&] { ++completions; });
  std::vector<float> seen;
  for (int i = 0; i < 6; ++i) {
    // Samples every 0.5 s, so each one-second loop is seen at its middle and its end. An odd
    // number of loops finishes at the target, 10, rather than at the start.
    run(4);
    seen.push_back(value);
  }
  std::vector<float> expected{5, 10, 5, 0, 5, 10};
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-3f) << "sample " << i;
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t.active());
}

TEST_F(TweenFixture, RestartLoopsJumpBackAndEndlessLoopsNeverComplete) {
  bool done = false;
  floatTween(10, 1.0).setLoops(-1, LoopType::Restart).onComplete([&] { done = true; });
  // Ten frames are 1.25 s: one full loop and a quarter of the next, so the value is 2.5.
  run(10);
  EXPECT_NEAR(value, 2.5f, 1e-3f);
  run(100);
  EXPECT_FALSE(done);
  EXPECT_EQ(engine::tweens(engine).activeCount(), 1u);
}

TEST_F(TweenFixture, RotationTravelsTheWholeWay) {
  // -4500 degrees is twelve and a half turns. Reducing the target to the equivalent angle 180
  // would lose the turns, so the halfway value must be -2250.
  auto t = engine::tween::rotate(obj, -4500, 2.0).setEase(Ease::Linear);
  run(8);
  EXPECT_NEAR(obj.transform().rotation(), -2250, 1e-2f);
  run(8);
  EXPECT_NEAR(obj.transform().rotation(), -4500, 1e-2f);
  EXPECT_FALSE(t.active());
}

TEST_F(TweenFixture, RotationStartsFromTheCurrentAngleInOneTurn) {
  // A wheel left at -4500 (= 180) spins the full distance again from 180, not from -4500.
  obj.transform().setLocalRotation(-4500);
  engine::tween::rotateLocal(obj, -720, 1.0).setEase(Ease::Linear);
  run(4);
  // The distance is -900 degrees, so half time gives -270. Starting from the raw -4500 would give
  // -2610.
  EXPECT_NEAR(obj.transform().localRotation(), 180 + (-720 - 180) * 0.5f, 1e-2f);
}

TEST_F(TweenFixture, KillByTargetStopsWithoutCompletion) {
  int completions = 0;
  engine::tween::moveLocal(obj, {100, 0, 0}, 1.0).onComplete([&] { ++completions; });
  engine::tween::scaleLocal(obj, 2.0f, 1.0).onComplete([&] { ++completions; });
  // Built from a getter and a setter with no scene object, so killing by object cannot match it.
  auto other = floatTween(1, 1.0).onComplete([&] { ++completions; });
  run(3);
  // Recorded in mid-flight, so the later comparison shows that the object stays where the kill
  // left it instead of moving on or jumping to the end.
  Vec3 at = obj.transform().localPosition();
  EXPECT_EQ(engine::tween::kill(obj), 2);
  run(20);
  EXPECT_EQ(obj.transform().localPosition(), at);
  EXPECT_EQ(completions, 1);  // only the untargeted tween
  EXPECT_FALSE(engine::tweens(engine).isTweening(obj));
}

TEST_F(TweenFixture, KillWithCompleteJumpsToTheEnd) {
  int completions = 0;
  auto t = engine::tween::moveLocal(obj, {100, 0, 0}, 1.0).onComplete([&] { ++completions; });
  run(2);
  t.kill(true);
  EXPECT_EQ(obj.transform().localPosition(), (Vec3{100, 0, 0}));
  EXPECT_EQ(completions, 1);
  // A second kill through the same handle finds a finished tween, so the completion callback must
  // not run again.
  t.kill(true);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenFixture, DestroyedTargetStopsTheTween) {
  int completions = 0;
  auto t = engine::tween::moveLocal(obj, {100, 0, 0}, 1.0).onComplete([&] { ++completions; });
  run(2);
  // Happens a quarter of the way in. The 20 frames that follow would carry the tween past its end
  // if it were still running, so zero completions means it was dropped.
  engine.destroy(&obj);
  run(20);
  EXPECT_FALSE(t.active());
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenFixture, UnscaledTweenRunsAtTimeScaleZero) {
  float scaled = 0;
  engine::tween::to([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0);
  floatTween(1, 1.0).setIgnoreTimeScale();
  engine.setTimeScale(0);
  // 2.5 s of unscaled time is enough for the one-second tween, while the scaled one receives no
  // time and stays at 0.
  run(20);
  EXPECT_FLOAT_EQ(value, 1);
  EXPECT_FLOAT_EQ(scaled, 0);
}

TEST_F(TweenFixture, SnappingAndIntegerCountUp) {
  std::vector<int> counts;
  engine::tween::count(0, 5, 1.0, [&](int v) { counts.push_back(v); }).setEase(Ease::Linear);
  floatTween(10, 1.0).setSnapping();
  run(3);
  EXPECT_FLOAT_EQ(value, 4);  // 3.75
  // The callback runs once per frame even when the rounded number has not changed, which is why 1,
  // 2 and 4 appear twice in the expected list.
  run(5);
  // 0.625, 1.25, 1.875, 2.5, 3.125, 3.75, 4.375, 5: the half rounds to even
  EXPECT_EQ(counts, (std::vector<int>{1, 1, 2, 2, 3, 4, 4, 5}));
}

TEST_F(TweenFixture, ThrowingSetterIsLoggedAndStopsOnlyThatTween) {
  engine::LogCapture log;
  engine::tween::to([] { return 0.0f; }, [](float) { throw std::runtime_error("bad setter"); }, 1.0f, 1.0);
  floatTween(1, 1.0);
  // Ten frames take the second tween past its one-second end; reaching 1 shows that the exception
  // did not cut short the update of the others.
  run(10);
  EXPECT_TRUE(log.contains(engine::LogKind::Exception, "bad setter"));
  EXPECT_FLOAT_EQ(value, 1);
}

TEST_F(TweenFixture, SequenceRunsInOrder) {
  std::vector<std::string> order;
  auto a = engine::tween::moveLocal(obj, {10, 0, 0}, 1.0).setEase(Ease::Linear).onComplete([&] {
    order.push_back("a");
  });
  // The target's x is 10, where a leaves the object. Its start has to be read when its turn comes,
  // not at creation, or x would begin again from 0.
  auto b = engine::tween::moveLocal(obj, {10, 20, 0}, 1.0).setEase(Ease::Linear).onComplete([&] {
    order.push_back("b");
  });
  auto c = floatTween(5, 0.5).onComplete([&] { order.push_back("c"); });
  // Timeline: a runs from 0 to 1 s, b from 1 to 2 s, c is joined to b's start and ends at 1.5 s,
  // and the interval lasts until 2.5 s. That is why "c" comes before "b" in the final order.
  auto seq = engine::tween::sequence(engine);
  seq.append(a)
      .appendCallback([&] { order.push_back("after a"); })
      .append(b)
      .join(c)
      .appendInterval(0.5)
      .appendCallback([&] { order.push_back("end"); })
      .onComplete([&] { order.push_back("done"); });
  EXPECT_DOUBLE_EQ(seq.cycleDuration(), 2.5);
  run(4);
  EXPECT_NEAR(obj.transform().localPosition().x, 5, 1e-3f);
  EXPECT_NEAR(obj.transform().localPosition().y, 0, 1e-3f);
  run(8);  // 1.5 s: b half way from where a ended
  EXPECT_NEAR(obj.transform().localPosition().x, 10, 1e-3f);
  EXPECT_NEAR(obj.transform().localPosition().y, 10, 1e-3f);
  EXPECT_FLOAT_EQ(value, 5);
  run(8);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "after a", "c", "b", "end", "done"}));
  EXPECT_EQ(engine::tweens(engine).activeCount(), 0u);
}

TEST_F(TweenFixture, RestartingSequenceRunsItsCallbacksEveryLoop) {
  int calls = 0;
  auto seq = engine::tween::sequence(engine);
  seq.append(floatTween(10, 0.5)).appendCallback([&] { ++calls; }).setLoops(3);
  // Four frames end exactly on the 0.5 s loop boundary. The callback at the end of the first loop
  // has run, and the value already shows the start of the second.
  run(4);
  EXPECT_NEAR(value, 0, 1e-3f);  // back at the start of the second loop
  EXPECT_EQ(calls, 1);
  // Goes past the 1.5 s total. The last loop does not rewind, so the value rests at 10.
  run(20);
  EXPECT_EQ(calls, 3);
  EXPECT_FLOAT_EQ(value, 10);
}

TEST_F(TweenFixture, TweenAlreadyRunningIsNotTakenIntoASequence) {
  engine::LogCapture log;
  auto t = floatTween(1, 1.0);
  // One frame is enough to start the tween; append then refuses it with a warning and the sequence
  // keeps a length of zero.
  run(1);
  auto seq = engine::tween::sequence(engine);
  seq.append(t);
  EXPECT_DOUBLE_EQ(seq.cycleDuration(), 0);
  EXPECT_TRUE(log.contains(engine::LogKind::Warning, "already running"));
}

TEST(SmoothDamp, ApproachesWithoutOvershootAndRespectsMaxSpeed) {
  // The velocity is passed by reference and updated, so the same variable has to be handed back on
  // each call for the motion to stay smooth.
  float v = 0, x = 0;
  for (int i = 0; i < 120; ++i) {
    x = engine::smoothDamp(x, 10, v, 0.3f, 1 / 60.f);
    ASSERT_LE(x, 10.0f);
  }
  EXPECT_NEAR(x, 10, 1e-2f);

  float slowV = 0;
  float slow = engine::smoothDamp(0.0f, 100.0f, slowV, 0.1f, 0.1f, 5.0f);
  EXPECT_LE(slow, 0.5f + 1e-4f);  // at most 5 units per second for 0.1 s

  engine::Vec3 vel{};
  engine::Vec3 p = engine::smoothDamp(engine::Vec3{0, 0, 0}, engine::Vec3{3, 4, 0}, vel, 0.2f, 0.0f);
  EXPECT_EQ(p, (engine::Vec3{0, 0, 0}));  // no time, no motion
  // Five seconds of frames, carrying on with the velocity left by the zero-time call, which must
  // not have spoiled it.
  for (int i = 0; i < 300; ++i) p = engine::smoothDamp(p, engine::Vec3{3, 4, 0}, vel, 0.2f, 1 / 60.f);
  EXPECT_NEAR(p.x, 3, 1e-3f);
  EXPECT_NEAR(p.y, 4, 1e-3f);
}

}  // namespace
