// The window's driver on a clock the test moves: frames that are slow, fast, stalled or
// throttled behind another window all step the game in fixed steps, draw once per frame,
// bound their catch-up and sleep what is left of each frame.
#include "engine/driver.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/app.h"
#include "engine/engine.h"

namespace {

using engine::Engine;

// Moves only when a frame sleeps or draws. Sleeps as asked, except the ones listed, which wake
// at half the time (a signal, a coarse timer).
struct TestClock final : engine::FrameClock {
  double now = 1000;
  int sleeps = 0;
  std::set<int> wakeEarly;  // by the index of the sleep
  double nowSeconds() override { return now; }
  void sleepSeconds(double s) override { now += wakeEarly.count(sleeps++) ? s / 2 : s; }
};

// Drawing a frame costs the time its row says (the last value repeats).
struct TimedBackend final : engine::Backend {
  TestClock& clock;
  std::vector<double> costs;
  int draws = 0;
  TimedBackend(TestClock& c, std::vector<double> k) : clock(c), costs(std::move(k)) {}
  void render(Engine&) override {
    clock.now += costs[std::min(static_cast<size_t>(draws), costs.size() - 1)];
    ++draws;
  }
};

struct PacingCase {
  std::string name;
  int displayHz;
  std::vector<double> drawCosts;  ///< seconds, one per drawn frame
  std::set<int> wakeEarly;
  std::vector<int> stepsPerFrame;  ///< what each frame must run
};

class Pacing : public ::testing::TestWithParam<PacingCase> {};

TEST_P(Pacing, StepsDrawsAndSleeps) {
  const PacingCase& c = GetParam();
  Engine e;
  e.app().displayRefreshRate = c.displayHz;
  TestClock clock;
  clock.wakeEarly = c.wakeEarly;
  TimedBackend backend(clock, c.drawCosts);
  e.setBackend(&backend);
  std::set<double> deltas;
  e.frameEnded.add([&] { deltas.insert(e.time().unscaledDeltaTime); });
  engine::RealTimeDriver driver(e, clock);
  const double start = clock.now;

  std::vector<int> ran;
  double lastStart = start;
  for (size_t i = 0; i < c.stepsPerFrame.size(); ++i) {
    lastStart = clock.now;
    ran.push_back(driver.frame());
  }

  EXPECT_EQ(ran, c.stepsPerFrame);
  // Every step is the headless run's step, whatever the frame took.
  EXPECT_EQ(deltas, (std::set<double>{engine::kLogicStepSeconds}));
  // One draw per frame that stepped, none for a frame that owed nothing.
  int stepped = 0, total = 0;
  for (int n : ran) {
    stepped += n > 0;
    total += n;
  }
  EXPECT_EQ(backend.draws, stepped);
  EXPECT_EQ(driver.stats().steps, total);
  EXPECT_EQ(e.time().frameCount, total);
  // Real time up to the last frame is stepped or dropped, to within a step (the first frame
  // steps at once): the game never runs ahead, and falls behind only by what stalls dropped.
  const double accounted =
      static_cast<double>(total + driver.stats().droppedSteps - 1) * engine::kLogicStepSeconds;
  EXPECT_NEAR(accounted, lastStart - start, engine::kLogicStepSeconds);
  e.setBackend(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, Pacing,
    ::testing::Values(
        // A fast machine: a step and a draw per frame, the rest of the frame asleep.
        PacingCase{"FastFramesSleepTheRestOfTheFrame", 60, {0.002}, {}, {1, 1, 1, 1, 1, 1, 1, 1}},
        // A display faster than the logic is not drawn faster: nothing would change.
        PacingCase{"A144HzDisplayStillDrawsEachStepOnce", 144, {0.001}, {}, {1, 1, 1, 1, 1, 1}},
        // A 30 Hz display: two steps per drawn frame keep the game at real time.
        PacingCase{"A30HzDisplayRunsTwoStepsPerFrame", 30, {0.002}, {}, {1, 2, 2, 2, 2}},
        // Frames of 25 ms: the accumulator owes one step, then two, and keeps real time.
        PacingCase{"SlowFramesCatchUpInWholeSteps", 60, {0.025}, {}, {1, 1, 2, 1, 2, 1, 2}},
        // Frames of 100 ms owe six steps each: four run, the rest are dropped.
        PacingCase{"VerySlowFramesAreBoundedAndTheGameSlowsDown", 60, {0.1}, {}, {1, 4, 4, 4}},
        // A two-second hitch: one bounded catch-up, then one step a frame at once.
        PacingCase{"AStallIsDroppedNotReplayed", 60, {0.002, 0.002, 2.0, 0.002}, {}, {1, 1, 1, 4, 1, 1, 1}},
        // Behind another window the desktop shows a frame a second; back in front the game goes
        // on at its pace, without racing through the seconds it was throttled.
        PacingCase{"BackAfterFocusLossThrottledFramesDoNotReplay",
                   60,
                   {0.002, 1.0, 1.0, 1.0, 0.002},
                   {},
                   {1, 1, 4, 4, 4, 1, 1, 1}},
        // A sleep that wakes early: that frame owes no step and draws nothing, the next one does.
        PacingCase{"AnEarlyWakeDrawsNothing", 60, {0.002}, {1}, {1, 1, 0, 1, 1}}),
    [](const auto& info) { return info.param.name; });

// A script's "wait" in the window: exactly the steps asked, however the frames went, so the
// window and a headless run of one script see the same steps.
TEST(RealTimeDriver, RunFramesRunsExactlyTheStepsAskedAndQuitStops) {
  Engine e;
  TestClock clock;
  TimedBackend backend(clock, {0.002, 0.002, 0.5, 0.002});
  e.setBackend(&backend);
  engine::RealTimeDriver driver(e, clock);
  EXPECT_EQ(driver.runFrames(10), 10);
  EXPECT_EQ(driver.runSeconds(0.5), 30);
  EXPECT_EQ(e.time().frameCount, 40);
  EXPECT_GT(driver.stats().droppedSteps, 0);  // the half-second draw was not replayed

  e.quit();
  EXPECT_EQ(driver.runFrames(5), 0);
  e.setBackend(nullptr);
}

TEST(RealTimeDriver, TheFrameRateFollowsTheDisplayCappedByTheGamesTarget) {
  Engine e;
  TestClock clock;
  engine::RealTimeDriver driver(e, clock);
  struct Row {
    int displayHz, target;
    double period;
  };
  for (const Row& r :
       {Row{0, 60, 1.0 / 60}, Row{75, 30, 1.0 / 30}, Row{30, 60, 1.0 / 30}, Row{240, 0, 1.0 / 60}}) {
    e.app().displayRefreshRate = r.displayHz;
    e.app().targetFrameRate = r.target;
    EXPECT_DOUBLE_EQ(driver.framePeriod(), r.period) << r.displayHz << " Hz, target " << r.target;
  }
}

}  // namespace
