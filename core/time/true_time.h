#pragma once
// The game clock and its scheduled tasks.
//
// The clock reads the device's local time once, when its component is created, and from then
// on advances by the unscaled frame time of every frame (rounded to whole milliseconds); it
// never looks at the device clock again. Each frame it ticks every registered task in order.
#include <functional>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "core/time/date_time.h"
#include "core/time/single_instance.h"
#include "engine/json.h"
#include "engine/routine.h"

namespace core {

/// A timed task: due time plus action, registered with the clock, stored as XML attributes.
/// Always owned by a shared pointer (the clock keeps one while the task is registered).
class ScheduledTask : public std::enable_shared_from_this<ScheduledTask> {
 public:
  struct NextCall {
    DateTime time;
    std::function<void()> action;
    NextCall(std::function<void()> action, DateTime at);
    /// Due `seconds` after the clock's now, rounded to whole milliseconds (ties to even).
    NextCall(std::function<void()> action, float seconds);
    NextCall(std::function<void()> action, TimeSpan after);
  };

  virtual ~ScheduledTask() = default;

  /// Identity for de-duplication: one registered task per id.
  std::optional<std::string> uniqueID;
  std::optional<NextCall> nextCall;

  /// Called at registration with a known time; the result becomes `nextCall`.
  virtual std::optional<NextCall> OnStart(DateTime now) = 0;
  /// Writes the task's state as attributes of `element`.
  virtual void Serialize(pugi::xml_node element) const { (void)element; }
  /// Reads the state back; false when an attribute does not parse.
  virtual bool Deserialize(const pugi::xml_node& element) {
    (void)element;
    return true;
  }
  /// Map form (kept beside the XML form; the profile does not use it).
  virtual engine::Json Serialize() const { return engine::Json::object(); }
  virtual void Deserialize(const engine::Json& map) { (void)map; }

  void SetNextCall(std::function<void()> action, DateTime at) { nextCall.emplace(std::move(action), at); }
  void SetNextCall(std::function<void()> action, float seconds) {
    nextCall.emplace(std::move(action), seconds);
  }

  /// The clock's per-frame call. A due action runs again on every later tick until it sets
  /// a new next call or the task is dropped.
  void Tick(DateTime t);
};

class TrueTime : public SingleInstanceComponent<TrueTime> {
 public:
  TrueTime() : SingleInstanceComponent(this) {}
  static constexpr const char* kUnknownTimeMessage = "Current time is unknow. NTP servers are not avaliable.";
  static constexpr const char* kOnlineRewardKey = "time_get_online_reward";

  static inline std::vector<std::shared_ptr<ScheduledTask>> tasks;
  static inline std::vector<std::shared_ptr<ScheduledTask>> unscheduledTasks;
  static inline std::optional<DateTime> now;
  /// Registrations waiting for the time to become known; kept, and run again by a new clock.
  static inline std::vector<std::function<void(DateTime)>> onGetTime;

  /// Seconds spent in the game since the last online-reward reset.
  int time_get_online_reward = 0;

  static bool IsKnown() { return now.has_value(); }
  /// Throws std::runtime_error before the time is known.
  static DateTime Now();
  static void Schedule(std::shared_ptr<ScheduledTask> task);
  /// Dropped at the start of the next clock step.
  static void Unschedule(ScheduledTask& task);
  /// Forgets every task and the time, as at the start of a run (tests and benchmarks).
  static void ResetForNewRun();

  void OnResetTimeGetRewardOnline();

  void onCreated() override;
  void onFocusChanged(bool hasFocus) override;
  void onPaused(bool paused) override;
  void onQuitting() override;

 private:
  engine::Routine ClockRoutine();
  engine::Routine SecondsRoutine();
  static void Step(double unscaledDeltaSeconds);
  void StoreOnlineSeconds();
};

}  // namespace core
