#pragma once
// The standard date-time text of the thread locale (ThreadLocaleId), in that
// locale's code page: the short date, then the long time unless the time of day
// is exactly midnight. 2052: "2024/3/7 9:05:03"; 1028: "2024/3/7 上午 09:05:03"
// in BIG5; any other locale: "3/7/2024 9:05:03 AM". A value that is no
// calendar date-time (IsCalendarDateTime) gives an empty text.
#include <string>

std::string DateTimeToStr(double value);

// The value formatted by Format, the class library's way: yyyy and yy the
// year, m and mm the month (the minute right after an hour), d and dd the
// day, h and hh the hour, n and nn the minute, s and ss the second; text in
// single or double quotes is copied without the quotes, other characters as
// they stand (bytes, so GB text passes through). A value that is no calendar
// date-time gives an empty text.
std::string FormatDateTime(const std::string& Format, double Value);
// The system's short date format where a text shows a date alone: Linux has
// no such setting, so it is this one pattern of ours.
inline constexpr const char* ShortDateFormat = "yyyy/m/d";
