#pragma once
// Local wall-clock date-times as tick counts: 100 ns ticks since the start of 1 January of the
// year 1, no time zone stored. Stored times are these tick counts in decimal digits.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/time.h"

namespace core {

/// A signed duration in 100 ns ticks.
struct TimeSpan {
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

  std::int64_t ticks = 0;

  static constexpr TimeSpan fromMilliseconds(std::int64_t ms) { return {ms * TicksPerMillisecond}; }
  static constexpr TimeSpan fromSeconds(std::int64_t s) { return {s * TicksPerSecond}; }
  static constexpr TimeSpan fromMinutes(std::int64_t m) { return {m * TicksPerMinute}; }
  static constexpr TimeSpan fromHours(std::int64_t h) { return {h * TicksPerHour}; }
  static constexpr TimeSpan fromDays(std::int64_t d) { return {d * TicksPerDay}; }

  // Components truncated toward zero: negative spans give zero or negative parts.
  constexpr int days() const { return static_cast<int>(ticks / TicksPerDay); }
  constexpr int hours() const { return static_cast<int>((ticks / TicksPerHour) % 24); }
  constexpr int minutes() const { return static_cast<int>((ticks / TicksPerMinute) % 60); }
  constexpr int seconds() const { return static_cast<int>((ticks / TicksPerSecond) % 60); }
  /// Whole hours of the span, fraction dropped, not limited to 23.
  constexpr std::int64_t wholeHours() const { return ticks / TicksPerHour; }
  constexpr double totalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
  constexpr double totalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }

  constexpr TimeSpan operator+(TimeSpan o) const { return {ticks + o.ticks}; }
  constexpr TimeSpan operator-(TimeSpan o) const { return {ticks - o.ticks}; }
  constexpr auto operator<=>(const TimeSpan&) const = default;
};

/// A local date-time on the tick scale.
struct DateTime {
  static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
  /// Ticks of 1970-01-01 00:00:00.
  static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

  std::int64_t ticks = 0;

  /// Null when the count is outside 0 … MaxTicks.
  static std::optional<DateTime> fromTicks(std::int64_t ticks);
  /// The same wall-clock moment as the device shows it (UTC plus its offset).
  static DateTime fromLocal(const engine::LocalDateTime& local);
  /// A civil date and time, for tests and tables.
  static DateTime fromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  /// Parses a stored tick count: a signed 64-bit integer in range, nothing else around it.
  static std::optional<DateTime> parse(std::string_view text);
  std::string toString() const { return std::to_string(ticks); }

  constexpr DateTime operator+(TimeSpan s) const { return {ticks + s.ticks}; }
  constexpr DateTime operator-(TimeSpan s) const { return {ticks - s.ticks}; }
  constexpr TimeSpan operator-(DateTime o) const { return {ticks - o.ticks}; }
  constexpr auto operator<=>(const DateTime&) const = default;
};

/// "{0:00}": at least two digits, zero-filled, a minus sign in front when negative (-5 → "-05").
std::string pad2(std::int64_t value);

}  // namespace core
