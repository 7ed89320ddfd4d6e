/*
 * Turns a day-count double into text, either in the fixed layout of the thread locale or by a
 * pattern. Both routes turn away values outside the calendar range first, then split the value
 * into fields with DecodeDateTime. The pattern route scans left to right and carries one piece of
 * state between fields: whether an m now means minutes.
 */
#include "platform/date_time_text.h"

#include <cstdio>

#include "platform/code_page.h"
#include "platform/date_time.h"

std::string DateTimeToStr(double value) {
  if (!IsCalendarDateTime(value)) return std::string();
  const LocalTime t = DecodeDateTime(value);
  const uint32_t locale = ThreadLocaleId();
  char date[32];
  if (locale == 2052 || locale == 1028)
    std::snprintf(date, sizeof date, "%d/%d/%d", t.Year, t.Month, t.Day);
  else
    std::snprintf(date, sizeof date, "%d/%d/%d", t.Month, t.Day, t.Year);
  std::string text = date;
  // One millisecond past midnight already brings the time back, as 12:00:00 AM in the default
  // layout.
  if (t.Hour == 0 && t.Minute == 0 && t.Second == 0 && t.Millisecond == 0) return text;
  char time[32];
  // Hours 0 and 12 both read 12, and 13 reads 1.
  const int hour12 = t.Hour % 12 == 0 ? 12 : t.Hour % 12;
  if (locale == 2052) {
    std::snprintf(time, sizeof time, "%d:%02d:%02d", t.Hour, t.Minute, t.Second);
    return text + " " + time;
  }
  if (locale == 1028) {
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", hour12, t.Minute, t.Second);
    // Encoded to BIG5 before joining, because the whole result must be in the locale's code page.
    const std::u32string half = t.Hour < 12 ? U"上午" : U"下午";
    return text + " " + CodePage::Encode(half, CodePage::Big5) + " " + time;
  }
  std::snprintf(time, sizeof time, "%d:%02d:%02d %s", hour12, t.Minute, t.Second,
                t.Hour < 12 ? "AM" : "PM");
  return text + " " + time;
}

namespace {

std::string TwoDigits(int V) { return (V < 10 ? "0" : "") + std::to_string(V); }

}  // namespace

std::string FormatDateTime(const std::string& Format, double Value) {
  if (!IsCalendarDateTime(Value)) return std::string();
  const LocalTime t = DecodeDateTime(Value);
  std::string out;
  bool afterHour = false;
  size_t i = 0;
  while (i < Format.size()) {
    const char c = Format[i];
    if (c == '\'' || c == '"') {
      const size_t end = Format.find(c, i + 1);
      // A quote that is never closed runs to the end of Format.
      const size_t stop = end == std::string::npos ? Format.size() : end;
      out += Format.substr(i + 1, stop - i - 1);
      i = stop == Format.size() ? stop : stop + 1;
      continue;
    }
    const char lower = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    // Only the same byte extends a run, so "Mm" is two single fields, not one mm.
    size_t run = 1;
    while (i + run < Format.size() && Format[i + run] == c) ++run;
    switch (lower) {
      case 'y':
        out += run >= 3 ? std::to_string(t.Year) : TwoDigits(t.Year % 100);
        break;
      case 'm': {
        // With "hh:mm m" at 09:05 in March, the first run gives the minute 05 and clears the flag,
        // so the last m gives the month 3.
        const int v = afterHour ? t.Minute : t.Month;
        out += run >= 2 ? TwoDigits(v) : std::to_string(v);
        afterHour = false;
        break;
      }
      case 'd':
        out += run >= 2 ? TwoDigits(t.Day) : std::to_string(t.Day);
        break;
      case 'h':
        out += run >= 2 ? TwoDigits(t.Hour) : std::to_string(t.Hour);
        afterHour = true;
        i += run;
        continue;
      case 'n':
        out += run >= 2 ? TwoDigits(t.Minute) : std::to_string(t.Minute);
        break;
      case 's':
        out += run >= 2 ? TwoDigits(t.Second) : std::to_string(t.Second);
        break;
      default:
        // The continue passes over the reset below, so the colon in "h:m" keeps the flag set.
        out.append(run, c);
        i += run;
        continue;
    }
    if (lower != 'h' && lower != 'm') afterHour = false;
    i += run;
  }
  return out;
}
