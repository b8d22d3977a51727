#pragma once
// The device's local clock. Not the game clock: that one is read once and then advanced by frames.
#include "engine/time.h"

namespace core {

class DateTimeHelper {
 public:
  /// The running engine's device clock now (the system clock when no engine runs).
  static engine::LocalDateTime GetTimeNow();
  static engine::LocalDateTime GetTimeNow(const engine::DeviceClock& clock) { return clock.local(); }
};

}  // namespace core
