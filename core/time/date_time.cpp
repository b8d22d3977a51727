/*
 * Builds tick counts from device times, civil dates and stored digits, and pads numbers for timer
 * texts. The range check sits in fromTicks, which parse goes through; fromLocal and fromCivil do
 * not check.
 */
#include "core/time/date_time.h"

#include <charconv>

namespace core {

std::optional<DateTime> DateTime::fromTicks(std::int64_t ticks) {
  if (ticks < 0 || ticks > MaxTicks) return std::nullopt;
  return DateTime{ticks};
}

DateTime DateTime::fromLocal(const engine::LocalDateTime& local) {
  // The cast makes the product 64-bit; an offset of 420 minutes adds 25,200,000 ms.
  const std::int64_t localMillis =
      local.unixMillis + static_cast<std::int64_t>(local.utcOffsetMinutes) * 60'000;
  return DateTime{UnixEpochTicks + localMillis * TimeSpan::TicksPerMillisecond};
}

DateTime DateTime::fromCivil(int year, int month, int day, int hour, int minute, int second) {
  const std::int64_t days = engine::daysFromCivil(year, month, day);
  const std::int64_t secs = days * 86'400 + hour * 3600 + minute * 60 + second;
  return DateTime{UnixEpochTicks + secs * TimeSpan::TicksPerSecond};
}

std::optional<DateTime> DateTime::parse(std::string_view text) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so ptr short of end means trailing
  // text, as in "12x".
  if (ec != std::errc{} || ptr != end || text.empty()) return std::nullopt;
  return fromTicks(value);
}

std::string pad2(std::int64_t value) {
  const bool negative = value < 0;
  std::string digits = std::to_string(negative ? -value : value);
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return negative ? "-" + digits : digits;
}

}  // namespace core
