#include "platform/date_time_text.h"

#include <cstdio>

#include "platform/code_page.h"
#include "platform/date_time.h"

std::string DateTimeToStr(double value) {
  const LocalTime t = DecodeDateTime(value);
  const uint32_t locale = ThreadLocaleId();
  char date[32];
  if (locale == 2052 || locale == 1028)
    std::snprintf(date, sizeof date, "%d/%d/%d", t.Year, t.Month, t.Day);
  else
    std::snprintf(date, sizeof date, "%d/%d/%d", t.Month, t.Day, t.Year);
  std::string text = date;
  if (t.Hour == 0 && t.Minute == 0 && t.Second == 0 && t.Millisecond == 0) return text;
  char time[32];
  const int hour12 = t.Hour % 12 == 0 ? 12 : t.Hour % 12;
  if (locale == 2052) {
    std::snprintf(time, sizeof time, "%d:%02d:%02d", t.Hour, t.Minute, t.Second);
    return text + " " + time;
  }
  if (locale == 1028) {
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", hour12, t.Minute, t.Second);
    const std::u32string half = t.Hour < 12 ? U"上午" : U"下午";
    return text + " " + CodePage::Encode(half, CodePage::Big5) + " " + time;
  }
  std::snprintf(time, sizeof time, "%d:%02d:%02d %s", hour12, t.Minute, t.Second,
                t.Hour < 12 ? "AM" : "PM");
  return text + " " + time;
}
