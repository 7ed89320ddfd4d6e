/*
 * Converts between calendar dates, day counts from 30 December 1899 and milliseconds from that
 * same midnight. Dates pass through DaysFromCivil and CivilFromDays, which count from 1970, and
 * kEpochFrom1970 shifts between the two origins. The double form is not a plain scaling of the
 * milliseconds: on negative days its fraction grows away from zero.
 */
#include "platform/date_time.h"

#include <cmath>

namespace {
// Days from 1970-01-01 to the civil date (proleptic Gregorian), after H. Hinnant.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // The year is counted from March, so January and February belong to the year before and a leap
  // day comes last.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Days before the month, with March as 0: April gives (153 + 2) / 5 = 31.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Leap days are taken out before dividing by 365: the last day of an era, 146096, gives 145999 /
  // 365 = 399, not 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(y + (month <= 2));
}

const int64_t kEpochFrom1970 = DaysFromCivil(1899, 12, 30);
constexpr int64_t kMsPerDay = 86400000;
}  // namespace

int64_t DaysSinceEpoch(int year, int month, int day) {
  return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
         kEpochFrom1970;
}

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int64_t LocalTimeToMs(const LocalTime& t) {
  return DaysSinceEpoch(t.Year, t.Month, t.Day) * kMsPerDay +
         ((t.Hour * 3600 + t.Minute * 60 + t.Second) * 1000LL + t.Millisecond);
}

LocalTime MsToLocalTime(int64_t ms) {
  // Division truncates toward zero, so a negative rest is moved into the day before: -1 ms becomes
  // day -1 at 23:59:59.999.
  int64_t days = ms / kMsPerDay;
  int64_t rest = ms % kMsPerDay;
  if (rest < 0) {
    rest += kMsPerDay;
    --days;
  }
  LocalTime t;
  CivilFromDays(days + kEpochFrom1970, t.Year, t.Month, t.Day);
  t.Hour = static_cast<int>(rest / 3600000);
  t.Minute = static_cast<int>(rest / 60000 % 60);
  t.Second = static_cast<int>(rest / 1000 % 60);
  t.Millisecond = static_cast<int>(rest % 1000);
  return t;
}

double EncodeDateTime(const LocalTime& t) {
  const double days = static_cast<double>(DaysSinceEpoch(t.Year, t.Month, t.Day));
  const double frac =
      ((t.Hour * 3600 + t.Minute * 60 + t.Second) * 1000.0 + t.Millisecond) / kMsPerDay;
  // Before the epoch the fraction still counts forward from midnight, as stored.
  return days >= 0 ? days + frac : days - frac;
}

bool IsCalendarDateTime(double Value) {
  return std::isfinite(Value) && Value >= FirstCalendarDay && Value < PastLastCalendarDay;
}

LocalTime DecodeDateTime(double value) {
  if (!IsCalendarDateTime(value)) return LocalTime{};
  // The sign belongs to the whole days only: -1.25 is day -1 at 06:00. A fraction that rounds up
  // to 24 hours carries into the next day.
  const double whole = std::trunc(value);
  const int64_t ms =
      static_cast<int64_t>(std::llround(std::fabs(value - whole) * kMsPerDay));
  return MsToLocalTime(static_cast<int64_t>(whole) * kMsPerDay + ms);
}
