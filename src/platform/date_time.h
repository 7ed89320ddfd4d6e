#pragma once
// Local date and time values as the client stores and sends them: a double of
// days since 30 December 1899 00:00, the time of day as the fraction.
#include <cstdint>

struct LocalTime {
  int Year = 1899, Month = 12, Day = 30;
  int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};

// Whole days from 30 December 1899 to the given date (negative before it).
int64_t DaysSinceEpoch(int year, int month, int day);
bool IsLeapYear(int year);

// The day numbers whose dates the date-time texts can show: 1 January of the
// year 1 up to, not including, 1 January 10000.
constexpr double FirstCalendarDay = -693593.0, PastLastCalendarDay = 2958466.0;
// Whether Value is a date-time of those years: finite and in that range. A
// day number from a message or a file is tested here before it is shown.
bool IsCalendarDateTime(double Value);

double EncodeDateTime(const LocalTime& t);
// A value that is no calendar date-time (IsCalendarDateTime) gives the
// default LocalTime, 30 December 1899 00:00, never a conversion out of range.
LocalTime DecodeDateTime(double value);

// Milliseconds since 30 December 1899 00:00 of the given local time.
int64_t LocalTimeToMs(const LocalTime& t);
LocalTime MsToLocalTime(int64_t ms);
