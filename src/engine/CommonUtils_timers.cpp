/*
 * Measures elapsed time in two ways and turns millisecond spans into Chinese text. TvwTime is a
 * gate on the monotonic clock: HasElapsed opens it, and Start takes a new starting point only once
 * it is open. TvwTime_New is a plain stopwatch on the local wall clock, so it follows changes of
 * that clock, also backwards. Its two formatters share SplitDuration for the arithmetic and
 * AppendPart for the text.
 */
#include "engine/CommonUtils.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/gb_text.h"

int64_t LocalClockMs() { return LocalTimeToMs(CurrentClock().Now()); }

int64_t MsSince(int64_t Start) { return LocalClockMs() - Start; }

// ---------------------------------------------------------------------------

TvwTime::TvwTime() : FCreated(CurrentClock().MonotonicMs()) {}

uint32_t TvwTime::Elapsed() const {
  // The cast keeps the low 32 bits, so this count wraps after 4,294,967,295 ms; HasElapsed works
  // on the full count instead.
  return static_cast<uint32_t>(CurrentClock().MonotonicMs() - FCreated);
}

void TvwTime::Start() {
  // A call while the gate is closed is dropped, so calling this on every pass does not push the
  // start forward.
  if (!FReady) return;
  FStart = CurrentClock().MonotonicMs() - FCreated;
  FReady = false;
}

bool TvwTime::HasElapsed(uint32_t N) {
  // 64-bit on the monotonic clock: never negative, never wraps.
  const uint64_t since = CurrentClock().MonotonicMs() - FCreated - FStart;
  if (since < N) return false;
  FReady = true;
  return true;
}

// ---------------------------------------------------------------------------

void TvwTime_New::Restart() { FStart = LocalClockMs(); }

int64_t TvwTime_New::Elapsed() const { return MsSince(FStart); }

bool TvwTime_New::HasElapsed(uint32_t N) const { return Elapsed() >= static_cast<int64_t>(N); }

namespace {

struct DurationParts {
  int64_t Days, Hours, Minutes, Seconds, Millis;
};

// Peels off the largest unit first: 90061999 ms is 90061 s, giving 1 day (3661 s left), 1 hour (61
// s left), 1 minute, 1 second and 999 ms. A negative Ms gives parts of 0 or below, which
// AppendPart leaves out.
DurationParts SplitDuration(int64_t Ms) {
  DurationParts p;
  int64_t s = Ms / 1000;  // truncates toward zero, as do the divisions below
  p.Millis = Ms % 1000;
  p.Days = s / 86400;
  s -= p.Days * 86400;
  p.Hours = s / 3600;
  s -= p.Hours * 3600;
  p.Minutes = s / 60;
  s -= p.Minutes * 60;
  p.Seconds = s % 60;
  return p;
}

// Appends "<value><unit>" when value is above 0.
void AppendPart(std::string& text, int64_t value, const char* unitUtf8) {
  if (value <= 0) return;
  text += std::to_string(value);
  text += GB(unitUtf8);
}

}  // namespace

std::string TvwTime_New::FormatDuration(bool ShowMs, int64_t Ms) {
  const DurationParts p = SplitDuration(Ms);
  std::string text;
  AppendPart(text, p.Days, "天");
  AppendPart(text, p.Hours, "时");
  AppendPart(text, p.Minutes, "分");
  AppendPart(text, p.Seconds, "秒");
  if (ShowMs) AppendPart(text, p.Millis, "毫秒");
  return text;
}

std::string TvwTime_New::FormatDurationShort(bool ShowMs, int64_t Ms) {
  const DurationParts p = SplitDuration(Ms);
  std::string text;
  AppendPart(text, p.Days, "天");
  AppendPart(text, p.Hours, "时");
  // A span of an hour or more shows days and hours only: 3661000 ms gives just the hour.
  if (p.Days == 0 && p.Hours == 0) {
    AppendPart(text, p.Minutes, "分");
    AppendPart(text, p.Seconds, "秒");
    if (ShowMs) AppendPart(text, p.Millis, "毫秒");
  }
  return text;
}
