#pragma once
// A headless engine with a manual device clock and the game clock, for tests of timed features.
#include <memory>

#include "core/profile/current_user.h"
#include "core/profile/profile_assistant.h"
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
  ~GameClockEngine() {
    core::CurrentUser::setMain(nullptr);
    core::TrueTime::ResetForNewRun();
  }

  /// Creates the clock component (its first step reads the device clock).
  core::TrueTime& startClock() { return engine.createObject("TrueTime").addComponent<core::TrueTime>(); }

  /// Creates the profile component, which reads and installs the stored profile.
  core::ProfileAssistant& startProfile() {
    return engine.createObject("ProfileAssistant").addComponent<core::ProfileAssistant>();
  }
  /// The clock, then the profile: what the boot scene does.
  void boot() {
    startClock();
    startProfile();
  }
  core::CurrentUser& user() { return *core::CurrentUser::main(); }

  /// Runs frames of `stepSeconds` until `seconds` have passed.
  void run(double seconds, double stepSeconds = 1.0) {
    const auto frames = static_cast<long long>(seconds / stepSeconds + 0.5);
    for (long long i = 0; i < frames; ++i) engine.step(stepSeconds);
  }

  static core::DateTime deviceStart() {
    return core::DateTime{core::DateTime::UnixEpochTicks +
                          kStartUnixMillis * core::TimeSpan::TicksPerMillisecond};
  }

  engine::Engine engine;
  std::shared_ptr<engine::ManualClock> clock;
};

}  // namespace testing_support
