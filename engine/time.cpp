/*
 * Converts calendar dates to day counts, and a UTC instant plus an offset to local date and time
 * fields. local() reads both values from the clock it is called on and passes them to breakDown(),
 * which keeps no state. Both directions count years from March, so a leap day comes last in its
 * year.
 */
#include "engine/time.h"

#include <ctime>

namespace engine {

// January and February count as months 10 and 11 of the year before. For 1970-01-01, y becomes
// 1969, era 4, yoe 369 and doy 306; the sum is 719468, so the result is 0.
std::int64_t daysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

LocalDateTime DeviceClock::breakDown(std::int64_t unixMillis, int offsetMinutes) {
  LocalDateTime out;
  out.unixMillis = unixMillis;
  out.utcOffsetMinutes = offsetMinutes;
  std::int64_t localMs = unixMillis + static_cast<std::int64_t>(offsetMinutes) * 60000;
  // Rounds down before 1970: a localMs of -1 gives day -1 and 23:59:59.999, where plain division
  // would give day 0 and a negative time.
  std::int64_t days = localMs >= 0 ? localMs / 86400000 : (localMs - 86399999) / 86400000;
  std::int64_t msOfDay = localMs - days * 86400000;
  out.hour = static_cast<int>(msOfDay / 3600000);
  out.minute = static_cast<int>(msOfDay / 60000 % 60);
  out.second = static_cast<int>(msOfDay / 1000 % 60);
  out.millisecond = static_cast<int>(msOfDay % 1000);
  out.dayOfWeek = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  // civil_from_days
  std::int64_t z = days + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  out.year = static_cast<int>(y + (m <= 2));
  out.month = static_cast<int>(m);
  out.day = static_cast<int>(d);
  return out;
}

LocalDateTime DeviceClock::local() const {
  return breakDown(nowUnixMillis(), utcOffsetMinutes());
}

std::int64_t SystemClock::nowUnixMillis() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The offset in force now, summer time included; tm_gmtoff counts seconds east of UTC.
int SystemClock::utcOffsetMinutes() const {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace engine
