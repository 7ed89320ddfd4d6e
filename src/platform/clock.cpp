/*
 * Hands out time through one replaceable pointer: CurrentClock returns the installed clock, or the
 * system clock while the pointer is null. TestClock holds its wall time as a millisecond count,
 * converting from and to LocalTime at its edges. ScopedTestClock installs its own clock and puts
 * the earlier one back on destruction, so nested scopes must end in reverse order.
 */
#include "platform/clock.h"
#include "platform/frame_changes.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace {
class SystemClock : public Clock {
public:
  LocalTime Now() const override {
    using namespace std::chrono;
    const auto now = system_clock::now();
    // Seconds and milliseconds both come from this one reading, so they cannot fall on different
    // sides of a second's turn.
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count();
    const std::time_t secs = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    localtime_r(&secs, &tm);
    LocalTime t;
    t.Year = tm.tm_year + 1900;
    t.Month = tm.tm_mon + 1;
    t.Day = tm.tm_mday;
    t.Hour = tm.tm_hour;
    t.Minute = tm.tm_min;
    t.Second = tm.tm_sec;
    t.Millisecond = static_cast<int>(ms % 1000);
    return t;
  }
  uint64_t MonotonicMs() const override {
    using namespace std::chrono;
    return static_cast<uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  }
  void Sleep(uint32_t ms) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
};

SystemClock& TheSystemClock() {
  static SystemClock clock;
  return clock;
}

Clock* g_clock = nullptr;
}  // namespace

Clock& CurrentClock() {
  // What a frame shows of the time of day changes by itself.
  if (FrameBeingDrawn()) MarkFrameChanged();
  return g_clock ? *g_clock : TheSystemClock();
}

Clock* SetClock(Clock* clock) {
  Clock* previous = g_clock;
  g_clock = clock;
  return previous;
}

TestClock::TestClock(const LocalTime& start) : FWallMs(LocalTimeToMs(start)) {}

LocalTime TestClock::Now() const { return MsToLocalTime(FWallMs); }

void TestClock::Advance(int64_t ms) {
  FWallMs += ms;
  FMonotonic += static_cast<uint64_t>(ms);
}

void TestClock::Sleep(uint32_t ms) {
  Advance(ms);
  FSlept += ms;
}

void TestClock::SetLocalTime(const LocalTime& t) { FWallMs = LocalTimeToMs(t); }

// FClock is declared before FPrevious, so the clock is fully built before its address is
// installed.
ScopedTestClock::ScopedTestClock(const LocalTime& start)
    : FClock(start), FPrevious(SetClock(&FClock)) {}

ScopedTestClock::~ScopedTestClock() { SetClock(FPrevious); }
