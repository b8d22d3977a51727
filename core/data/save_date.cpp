/*
 * Converts a SaveDate between its tick count, calendar fields and ISO text. Dividing ticks by
 * kTicksPerDay gives the day, which the two day-count helpers turn into year, month and day and
 * back; the remainder is the time of day. The zone travels beside the ticks and is never added to
 * them, so the text shows the stored wall-clock time as it is. parse checks ranges before it calls
 * fromCivil, which checks nothing itself.
 */
#include "core/data/save_date.h"

#include <cstdio>

namespace core {

namespace {

// Days since 0001-01-01 for a proleptic Gregorian date, and back.
std::int64_t daysFromYearOne(int y, int m, int d) {
  return engine::daysFromCivil(y, m, d) - engine::daysFromCivil(1, 1, 1);
}

void civilFromYearOne(std::int64_t days, int& y, int& m, int& d) {
  // Counts days from 1 March of year 0, so a leap day falls at the end of its counted year. Day 0
  // gives z = 306, then doy = 306 and mp = 10, which is 1 January of year 1.
  std::int64_t z = days + engine::daysFromCivil(1, 1, 1) + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing by 365. Day 1460, a 29 February, gives 1459 / 365 = 3
  // and so stays in year 3 of the era.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

bool leapYear(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leapYear(y) ? 29 : days[m - 1];
}

bool digits(std::string_view s, size_t at, size_t count, int& out) {
  if (at + count > s.size()) return false;
  out = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

}  // namespace

SaveDate SaveDate::fromCivil(int year, int month, int day, int hour, int minute, int second) {
  SaveDate d;
  d.ticks = daysFromYearOne(year, month, day) * kTicksPerDay +
            (static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second) * kTicksPerSecond;
  return d;
}

SaveDate SaveDate::fromLocal(const engine::LocalDateTime& local) {
  SaveDate d = fromCivil(local.year, local.month, local.day, local.hour, local.minute, local.second);
  d.ticks += static_cast<std::int64_t>(local.millisecond) * 10'000;
  d.zone = Zone::Offset;
  d.offsetMinutes = local.utcOffsetMinutes;
  return d;
}

int SaveDate::year() const {
  int y, m, d;
  civilFromYearOne(ticks / kTicksPerDay, y, m, d);
  return y;
}

SaveDate SaveDate::minusOneYear() const {
  int y, m, d;
  const std::int64_t days = ticks / kTicksPerDay;
  civilFromYearOne(days, y, m, d);
  // Dates count from year 1, so there is no earlier year to go to; the zero date comes back
  // unchanged.
  if (y <= 1) return *this;
  SaveDate out = *this;
  const int ny = y - 1;
  const int nd = d > daysInMonth(ny, m) ? daysInMonth(ny, m) : d;
  out.ticks = daysFromYearOne(ny, m, nd) * kTicksPerDay + ticks % kTicksPerDay;
  return out;
}

std::string SaveDate::toText() const {
  int y, mo, d;
  const std::int64_t days = ticks / kTicksPerDay;
  std::int64_t rest = ticks % kTicksPerDay;
  civilFromYearOne(days, y, mo, d);
  const int h = static_cast<int>(rest / (3600 * kTicksPerSecond));
  rest %= 3600 * kTicksPerSecond;
  const int mi = static_cast<int>(rest / (60 * kTicksPerSecond));
  rest %= 60 * kTicksPerSecond;
  const int s = static_cast<int>(rest / kTicksPerSecond);
  const int fraction = static_cast<int>(rest % kTicksPerSecond);

  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", y, mo, d, h, mi, s);
  std::string out = buf;
  // 2,500,000 ticks print as ".2500000" and are cut to ".25". The trimming loop needs no length
  // check, as a nonzero fraction has a digit other than 0 to stop at.
  if (fraction != 0) {
    std::snprintf(buf, sizeof buf, ".%07d", fraction);
    std::string f = buf;
    while (f.back() == '0') f.pop_back();
    out += f;
  }
  if (zone == Zone::Utc) {
    out += 'Z';
  } else if (zone == Zone::Offset) {
    // The sign is written apart from the digits: -90 becomes "-01:30", where dividing it directly
    // would put a minus on both parts.
    const int a = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    std::snprintf(buf, sizeof buf, "%c%02d:%02d", offsetMinutes < 0 ? '-' : '+', a / 60, a % 60);
    out += buf;
  }
  return out;
}

std::optional<SaveDate> SaveDate::parse(std::string_view t) {
  int y, mo, d, h, mi, s;
  if (!digits(t, 0, 4, y) || t.size() < 19 || t[4] != '-' || !digits(t, 5, 2, mo) || t[7] != '-' ||
      !digits(t, 8, 2, d) || t[10] != 'T' || !digits(t, 11, 2, h) || t[13] != ':' || !digits(t, 14, 2, mi) ||
      t[16] != ':' || !digits(t, 17, 2, s))
    return std::nullopt;
  // The month is tested before daysInMonth uses it as an index, so the order of these tests
  // matters.
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo) || h > 23 || mi > 59 || s > 59)
    return std::nullopt;
  SaveDate out = fromCivil(y, mo, d, h, mi, s);
  size_t at = 19;
  if (at < t.size() && t[at] == '.') {
    ++at;
    std::int64_t fraction = 0;
    int count = 0;
    while (at < t.size() && t[at] >= '0' && t[at] <= '9') {
      if (++count > 7) return std::nullopt;
      fraction = fraction * 10 + (t[at] - '0');
      ++at;
    }
    if (count == 0) return std::nullopt;
    // Pads to seven digits: ".25" reads as 25 with two digits and becomes 2,500,000 ticks.
    for (int i = count; i < 7; ++i) fraction *= 10;
    out.ticks += fraction;
  }
  if (at == t.size()) return out;
  if (t[at] == 'Z' && at + 1 == t.size()) {
    out.zone = Zone::Utc;
    return out;
  }
  int oh, om;
  if ((t[at] == '+' || t[at] == '-') && at + 6 == t.size() && digits(t, at + 1, 2, oh) && t[at + 3] == ':' &&
      digits(t, at + 4, 2, om) && oh <= 14 && om <= 59) {
    out.zone = Zone::Offset;
    out.offsetMinutes = (t[at] == '-' ? -1 : 1) * (oh * 60 + om);
    return out;
  }
  return std::nullopt;
}

}  // namespace core
