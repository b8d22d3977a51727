#pragma once
// A headless engine with a manual device clock and the game clock, for tests of timed features.
#include <memory>

#include "core/time/true_time.h"
#include "engine/engine.h"
#include "engine/prefs.h"

namespace testing_support {

class GameClockEngine {
 public:
  /// 2027-01-01 00:00 UTC, offset 0.
  static constexpr std::int64_t kStartUnixMillis = 1798761600000;

  GameClockEngine() {
    core::TrueTime::ResetForNewRun();
    clock = std::make_shared<engine::ManualClock>(kStartUnixMillis, 0);
    engine.setClock(clock);
  }
  ~GameClockEngine() { core::TrueTime::ResetForNewRun(); }

  /// Creates the clock component (its first step reads the device clock).
  core::TrueTime& startClock() { return engine.createObject("TrueTime").addComponent<core::TrueTime>(); }

  /// Runs frames of `stepSeconds` until `seconds` have passed.
  void run(double seconds, double stepSeconds = 1.0) {
    const auto frames = static_cast<long long>(seconds / stepSeconds + 0.5);
    for (long long i = 0; i < frames; ++i) engine.step(stepSeconds);
  }

  static core::DateTime deviceStart() {
    return core::DateTime{core::DateTime::UnixEpochTicks + kStartUnixMillis * core::TimeSpan::TicksPerMillisecond};
  }

  engine::Engine engine;
  std::shared_ptr<engine::ManualClock> clock;
};

}  // namespace testing_support
