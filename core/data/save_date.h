#pragma once
// A date-time as the saved game keeps it: a local wall-clock time in 100-nanosecond ticks since
// 0001-01-01T00:00:00, plus how its zone was written. Its text is ISO 8601, lossless:
// "2026-12-27T13:33:33.25+01:00"; the zero date (no zone) is "0001-01-01T00:00:00".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/time.h"

namespace core {

struct SaveDate {
  enum class Zone { Unspecified, Utc, Offset };

  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static constexpr std::int64_t kTicksPerDay = kTicksPerSecond * 86'400;

  std::int64_t ticks = 0;  ///< local wall-clock time, 100 ns units since 0001-01-01
  Zone zone = Zone::Unspecified;
  int offsetMinutes = 0;  ///< only for Zone::Offset

  /// The device's local "now", with its UTC offset.
  static SaveDate fromLocal(const engine::LocalDateTime& local);
  static SaveDate fromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

  int year() const;
  /// The same wall-clock time one calendar year earlier (29 February becomes 28 February).
  SaveDate minusOneYear() const;

  std::string toText() const;
  /// Nothing when the text is not of the ISO form above.
  static std::optional<SaveDate> parse(std::string_view text);

  bool operator==(const SaveDate&) const = default;
};

}  // namespace core
