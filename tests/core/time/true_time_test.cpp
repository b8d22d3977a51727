/*
 * Drives the game's clock and the tasks hung on it. The time is unknown until startClock(), which
 * takes it from the device clock once; from then on an engine step adds its frame time and runs
 * the tasks that are due. A task's OnStart answers with an action and a due time, or with nothing,
 * and that answer decides whether it stays in TrueTime::tasks. The last test follows the count of
 * online seconds from the stored preference into the running clock and back.
 */
#include "core/time/true_time.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/log.h"
#include "tests/support/game_clock.h"

using core::DateTime;
using core::ScheduledTask;
using core::TimeSpan;
using core::TrueTime;

namespace {

/// A task whose start and due action are given by the test.
class ProbeTask : public ScheduledTask {
 public:
  // Without a start function OnStart answers nothing, which makes a task that gets dropped. The id
  // becomes uniqueID, by which Schedule() finds an earlier task to replace.
  explicit ProbeTask(std::string id, std::function<std::optional<NextCall>(ProbeTask&, DateTime)> start = {})
      : start_(std::move(start)) {
    uniqueID = std::move(id);
  }
  std::optional<NextCall> OnStart(DateTime now) override {
    startedAt = now;
    return start_ ? start_(*this, now) : std::nullopt;
  }
  // Empty until OnStart runs, so a test can tell a waiting registration from a started one.
  std::optional<DateTime> startedAt;
  int runs = 0;

 private:
  std::function<std::optional<NextCall>(ProbeTask&, DateTime)> start_;
};

// Compares addresses and not uniqueID, so it answers for this very object even when another task
// carries the same identity.
bool registered(const ScheduledTask& t) {
  for (const auto& p : TrueTime::tasks)
    if (p.get() == &t) return true;
  return false;
}

class TrueTimeTest : public ::testing::Test {
 protected:
  testing_support::GameClockEngine env;
};

TEST_F(TrueTimeTest, TimeIsUnknownUntilTheClockExistsAndRegistrationsWait) {
  EXPECT_FALSE(TrueTime::IsKnown());
  try {
    TrueTime::Now();
    FAIL() << "Now must fail before the time is known";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), TrueTime::kUnknownTimeMessage);
  }
  auto task = std::make_shared<ProbeTask>("early");
  // The call neither throws nor starts the task; it is taken up with the clock's start time once
  // startClock() runs.
  TrueTime::Schedule(task);
  EXPECT_TRUE(TrueTime::tasks.empty());
  EXPECT_FALSE(task->startedAt);

  env.startClock();
  ASSERT_TRUE(TrueTime::IsKnown());
  EXPECT_EQ(TrueTime::Now(), env.deviceStart());
  EXPECT_TRUE(registered(*task));
  EXPECT_EQ(task->startedAt, env.deviceStart());
}

TEST_F(TrueTimeTest, AdvancesByFrameTimeRoundedToWholeMilliseconds) {
  env.startClock();
  const DateTime start = TrueTime::Now();
  // Each frame of 16.67 ms is rounded by itself to 17 ms, so sixty of them make 1020 ms and not
  // 1000.
  for (int i = 0; i < 60; ++i) env.engine.step(1.0 / 60);
  EXPECT_EQ(TrueTime::Now() - start, TimeSpan::fromMilliseconds(1020));
  // The device clock is not looked at again.
  env.clock->advanceSeconds(3600);
  env.engine.step(0.0005);  // rounds half away from zero: 1 ms
  EXPECT_EQ(TrueTime::Now() - start, TimeSpan::fromMilliseconds(1021));
}

TEST_F(TrueTimeTest, NextCallFromSecondsFallsDueInWholeMilliseconds) {
  env.startClock();
  const DateTime t = TrueTime::Now();
  EXPECT_EQ(ScheduledTask::NextCall([] {}, 1.0f).time, t + TimeSpan::fromMilliseconds(1000));
  // 2.5 ms goes down to the even 2 here, whereas a frame time of 0.5 ms goes up to 1; the two
  // roundings do not follow the same rule.
  EXPECT_EQ(ScheduledTask::NextCall([] {}, 0.0025f).time, t + TimeSpan::fromMilliseconds(2));  // ties to even
  EXPECT_EQ(ScheduledTask::NextCall([] {}, TimeSpan::fromMinutes(3)).time, t + TimeSpan::fromMinutes(3));
}

TEST_F(TrueTimeTest, OfTwoTasksWithOneIdentityOnlyTheLaterStays) {
  env.startClock();
  auto older = std::make_shared<ProbeTask>("same");
  auto other = std::make_shared<ProbeTask>("other");
  auto newer = std::make_shared<ProbeTask>("same");
  TrueTime::Schedule(older);
  TrueTime::Schedule(other);
  TrueTime::Schedule(newer);
  ASSERT_EQ(TrueTime::tasks.size(), 2u);
  // The older task leaves at once, with no step between, and the newer one joins at the end
  // instead of taking its place.
  EXPECT_EQ(TrueTime::tasks[0], other);
  EXPECT_EQ(TrueTime::tasks[1], newer);
}

TEST_F(TrueTimeTest, TaskWithoutNextCallIsDroppedAndDueActionsRunUntilReplaced) {
  env.startClock();
  auto idle = std::make_shared<ProbeTask>("idle");
  auto once = std::make_shared<ProbeTask>("once", [](ProbeTask& self, DateTime now) {
    // The action captures the task by reference, which holds because the test's shared_ptr
    // outlives the steps. It unschedules its own task from inside the tick, so the tick has to
    // cope with that.
    return ScheduledTask::NextCall(
        [&self] {
          ++self.runs;
          TrueTime::Unschedule(self);
        },
        now + TimeSpan::fromSeconds(2));
  });
  auto repeating = std::make_shared<ProbeTask>("repeat", [](ProbeTask& self, DateTime now) {
    return ScheduledTask::NextCall([&self] { ++self.runs; }, now);
  });
  TrueTime::Schedule(idle);
  TrueTime::Schedule(once);
  TrueTime::Schedule(repeating);
  env.engine.step(1.0);
  // One second in, the due time of two seconds has not come; the first tick of run(5) reaches it.
  EXPECT_EQ(once->runs, 0);
  env.run(5);
  EXPECT_FALSE(registered(*idle));
  EXPECT_FALSE(registered(*once));
  EXPECT_EQ(once->runs, 1);
  // Nothing replaced its next call, so the due action ran on every tick.
  EXPECT_EQ(repeating->runs, 6);
}

TEST_F(TrueTimeTest, FailingActionIsLoggedEveryFrameAndOthersKeepRunning) {
  env.startClock();
  auto failing = std::make_shared<ProbeTask>("failing", [](ProbeTask&, DateTime now) {
    return ScheduledTask::NextCall([]() -> void { throw std::runtime_error("boom"); }, now);
  });
  auto healthy = std::make_shared<ProbeTask>("healthy", [](ProbeTask& self, DateTime now) {
    return ScheduledTask::NextCall([&self] { ++self.runs; }, now);
  });
  TrueTime::Schedule(failing);
  // Registered after the failing task, so its three runs show that the exception does not end the
  // tick for those behind it.
  TrueTime::Schedule(healthy);
  engine::LogCapture log;
  env.run(3);
  // The failing task keeps its due call after throwing, so three frames log it three times.
  EXPECT_EQ(log.count(engine::LogKind::Exception), 3u);
  EXPECT_TRUE(log.contains("boom"));
  EXPECT_EQ(healthy->runs, 3);
}

TEST_F(TrueTimeTest, UnscheduleThenScheduleAgainBeforeTheStepStillDrops) {
  env.startClock();
  auto task = std::make_shared<ProbeTask>("t", [](ProbeTask&, DateTime now) {
    // Due a day ahead, so the short step below cannot drop the task for any reason but the earlier
    // Unschedule().
    return ScheduledTask::NextCall([] {}, now + TimeSpan::fromDays(1));
  });
  TrueTime::Schedule(task);
  // The request to drop is kept until the next step and is not withdrawn by scheduling the same
  // object again.
  TrueTime::Unschedule(*task);
  TrueTime::Schedule(task);
  EXPECT_TRUE(registered(*task));
  env.engine.step(0.1);
  EXPECT_FALSE(registered(*task));
}

TEST_F(TrueTimeTest, OnlineSecondsCountScaledTimeAndAreStoredWhenTheAppLeaves) {
  // Stored before startClock(), because the clock takes its starting count from this key.
  env.engine.prefs().setInt(TrueTime::kOnlineRewardKey, 100);
  auto& clock = env.startClock();
  EXPECT_EQ(clock.time_get_online_reward, 100);
  env.run(10);
  EXPECT_EQ(clock.time_get_online_reward, 110);
  // At scale zero the count stands still although frames go on: 110 stays 110.
  env.engine.setTimeScale(0);
  env.run(10);
  EXPECT_EQ(clock.time_get_online_reward, 110);
  // The ten seconds counted so far live only in memory; the preference keeps 100 until the app
  // leaves.
  EXPECT_EQ(env.engine.prefs().getInt(TrueTime::kOnlineRewardKey), 100);

  struct Case {
    const char* what;
    std::function<void(engine::Engine&)> leave;
  } cases[] = {
      {"focus lost", [](engine::Engine& e) { e.setFocus(false); }},
      {"paused", [](engine::Engine& e) { e.setPaused(true); }},
      {"quit", [](engine::Engine& e) { e.quit(); }},
  };
  env.engine.setTimeScale(1);
  for (const auto& c : cases) {
    // Nothing restores focus or ends the pause between cases, so the ways of leaving add up in
    // this order.
    env.run(1);
    c.leave(env.engine);
    EXPECT_EQ(env.engine.prefs().getInt(TrueTime::kOnlineRewardKey), clock.time_get_online_reward) << c.what;
  }
  // Resets the running count and the preference together, without waiting for the app to leave.
  clock.OnResetTimeGetRewardOnline();
  EXPECT_EQ(clock.time_get_online_reward, 0);
  EXPECT_EQ(env.engine.prefs().getInt(TrueTime::kOnlineRewardKey), 0);
}

}  // namespace
