/*
 * Advances the game time frame by frame and runs timed actions against it. ClockRoutine sets the
 * time, passes it to the callbacks waiting in onGetTime, then runs Step once a frame; Step removes
 * the tasks queued by Unschedule before it ticks the others. The time and the task lists are
 * static, so they outlast the component, while the online seconds belong to the instance and reach
 * the preferences when focus is lost, on pause and on quit.
 */
#include "core/time/true_time.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"

namespace core {

ScheduledTask::NextCall::NextCall(std::function<void()> a, DateTime at) : time(at), action(std::move(a)) {}

// Needs a known time, since Now() throws otherwise. A delay of 0.0625 seconds is 62.5 ms and
// becomes 62.
ScheduledTask::NextCall::NextCall(std::function<void()> a, float seconds)
    : time(TrueTime::Now() + TimeSpan::fromMilliseconds(std::llrint(static_cast<double>(seconds) * 1000.0))),
      action(std::move(a)) {}

ScheduledTask::NextCall::NextCall(std::function<void()> a, TimeSpan after)
    : time(TrueTime::Now() + after), action(std::move(a)) {}

void ScheduledTask::Tick(DateTime t) {
  // An idle task is dropped after its first tick, so giving it a nextCall later needs a new
  // Schedule as well.
  if (!nextCall) {
    TrueTime::Unschedule(*this);
    return;
  }
  if (nextCall->time > t) return;
  // A copy: the action usually replaces nextCall, which would destroy it mid-call.
  auto action = nextCall->action;
  if (!action) return;
  // A throwing action is logged here so that the tasks after it still get their tick.
  try {
    action();
  } catch (const std::exception& e) {
    engine::log::exception(std::string("ScheduledTask ") + uniqueID.value_or("") + ": " + e.what());
  } catch (...) {
    engine::log::exception("ScheduledTask " + uniqueID.value_or("") + ": unknown error");
  }
}

DateTime TrueTime::Now() {
  if (!now) throw std::runtime_error(kUnknownTimeMessage);
  return *now;
}

void TrueTime::Schedule(std::shared_ptr<ScheduledTask> task) {
  if (!task) return;
  if (!IsKnown()) {
    onGetTime.push_back([task](DateTime) { Schedule(task); });
    return;
  }
  // Also catches the same task registered twice, which would otherwise tick twice a frame.
  if (task->uniqueID)
    std::erase_if(tasks, [&](const auto& t) { return t->uniqueID && *t->uniqueID == *task->uniqueID; });
  tasks.push_back(task);
  task->nextCall = task->OnStart(Now());
}

void TrueTime::Unschedule(ScheduledTask& task) {
  unscheduledTasks.push_back(task.shared_from_this());
}

void TrueTime::ResetForNewRun() {
  tasks.clear();
  unscheduledTasks.clear();
  now.reset();
  onGetTime.clear();
}

void TrueTime::Step(double unscaledDeltaSeconds) {
  *now = *now + TimeSpan::fromMilliseconds(std::llround(unscaledDeltaSeconds * 1000.0));
  if (!unscheduledTasks.empty()) {
    for (const auto& drop : unscheduledTasks) {
      // A task can be queued twice or already replaced, so not finding it is normal.
      auto it = std::find(tasks.begin(), tasks.end(), drop);
      if (it != tasks.end()) tasks.erase(it);
    }
    unscheduledTasks.clear();
  }
  // A snapshot: actions may register or replace tasks while the list is being ticked.
  const auto snapshot = tasks;
  for (const auto& task : snapshot) task->Tick(*now);
}

engine::Routine TrueTime::ClockRoutine() {
  // Set before the callbacks run; Schedule would otherwise queue their tasks again.
  now = DateTime::fromLocal(engine().clock().local());
  const auto waiting = onGetTime;
  for (const auto& callback : waiting) {
    try {
      callback(*now);
    } catch (const std::exception& e) {
      engine::log::exception(std::string("TrueTime: ") + e.what());
    }
  }
  for (;;) {
    Step(engine().time().unscaledDeltaTime);
    co_await engine::wait::nextFrame();
  }
}

engine::Routine TrueTime::SecondsRoutine() {
  for (;;) {
    co_await engine::wait::seconds(1);
    ++time_get_online_reward;
  }
}

void TrueTime::onCreated() {
  // Read before counting starts, so the seconds continue from the last stored value.
  time_get_online_reward = engine().prefs().getInt(kOnlineRewardKey, 0);
  startRoutine(ClockRoutine());
  startRoutine(SecondsRoutine());
}

void TrueTime::OnResetTimeGetRewardOnline() {
  engine().prefs().setInt(kOnlineRewardKey, 0);
  time_get_online_reward = 0;
}

void TrueTime::StoreOnlineSeconds() {
  engine().prefs().setInt(kOnlineRewardKey, time_get_online_reward);
}

// A phone often kills a backgrounded app without a quit notice, so the seconds are also
// written whenever the app loses focus or pauses (the engine then makes the store durable).
void TrueTime::onFocusChanged(bool hasFocus) {
  if (!hasFocus) StoreOnlineSeconds();
}

void TrueTime::onPaused(bool paused) {
  if (paused) StoreOnlineSeconds();
}

void TrueTime::onQuitting() {
  StoreOnlineSeconds();
}

}  // namespace core
