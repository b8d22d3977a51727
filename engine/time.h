#pragma once
// Frame time and the device clock.
#include <chrono>
#include <cstdint>
#include <memory>

namespace engine {

/// Frame time, advanced once per frame by the driver. Seconds throughout.
struct FrameTime {
  double deltaTime = 0;          ///< scaled: unscaledDeltaTime * timeScale
  double unscaledDeltaTime = 0;  ///< real step of this frame
  double timeScale = 1;          ///< 0 pauses scaled time
  double time = 0;               ///< scaled seconds since start
  double unscaledTime = 0;       ///< real seconds since start
  double sceneLoadedAt = 0;      ///< scaled time when the current scene loaded
  std::int64_t frameCount = 0;
  double timeSinceSceneLoad() const { return time - sceneLoadedAt; }
};

/// A broken-down local date-time, as the device shows it.
struct LocalDateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
  int dayOfWeek = 4;  ///< 0 = Sunday … 6 = Saturday
  int utcOffsetMinutes = 0;
  std::int64_t unixMillis = 0;  ///< the same instant, UTC milliseconds since 1970
};

/// The device clock, injectable so tests can set "now".
class DeviceClock {
 public:
  virtual ~DeviceClock() = default;
  virtual std::int64_t nowUnixMillis() const = 0;
  virtual int utcOffsetMinutes() const = 0;
  LocalDateTime local() const;
  static LocalDateTime breakDown(std::int64_t unixMillis, int utcOffsetMinutes);
};

class SystemClock final : public DeviceClock {
 public:
  std::int64_t nowUnixMillis() const override;
  int utcOffsetMinutes() const override;
};

/// A clock that stands still until told to move.
class ManualClock final : public DeviceClock {
 public:
  explicit ManualClock(std::int64_t unixMillis = 1798761600000 /* 2027-01-01 */, int offsetMinutes = 0)
      : now_(unixMillis), offset_(offsetMinutes) {}
  std::int64_t nowUnixMillis() const override { return now_; }
  int utcOffsetMinutes() const override { return offset_; }
  void set(std::int64_t unixMillis) { now_ = unixMillis; }
  void advanceSeconds(double s) { now_ += static_cast<std::int64_t>(s * 1000.0); }
  void setOffset(int minutes) { offset_ = minutes; }

 private:
  std::int64_t now_;
  int offset_;
};

/// Days since 1970-01-01 for a civil date (proleptic Gregorian).
std::int64_t daysFromCivil(int year, int month, int day);

}  // namespace engine
