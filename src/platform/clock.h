#pragma once
// Time for the whole client: the local wall clock, a monotonic millisecond
// count and sleeping. Everything reads time through CurrentClock(), so tests
// can install a TestClock and move time by hand.
#include <cstdint>

#include "platform/date_time.h"

class Clock {
public:
  virtual ~Clock() = default;
  virtual LocalTime Now() const = 0;            // local wall time
  virtual uint64_t MonotonicMs() const = 0;     // never goes back
  virtual void Sleep(uint32_t ms) = 0;
};

// The clock in use: the system clock unless a test installed another one.
Clock& CurrentClock();
// Installs a clock (nullptr restores the system clock) and returns the one
// installed before (nullptr for the system clock). The caller keeps ownership.
Clock* SetClock(Clock* clock);

// A clock that only moves when told to; Sleep advances it.
class TestClock : public Clock {
public:
  explicit TestClock(const LocalTime& start = LocalTime{2024, 3, 7, 9, 5, 3, 42});
  LocalTime Now() const override;
  uint64_t MonotonicMs() const override { return FMonotonic; }
  void Sleep(uint32_t ms) override;

  // Moves wall and monotonic time forward together.
  void Advance(int64_t ms);
  // Sets the wall clock alone (a user changing the date); monotonic time stays.
  void SetLocalTime(const LocalTime& t);
  uint64_t SleptMs() const { return FSlept; }

private:
  int64_t FWallMs;  // ms since 30 December 1899
  uint64_t FMonotonic = 1000000;
  uint64_t FSlept = 0;
};

// Installs a TestClock for the lifetime of the object and restores the previous clock.
class ScopedTestClock {
public:
  explicit ScopedTestClock(const LocalTime& start = LocalTime{2024, 3, 7, 9, 5, 3, 42});
  ~ScopedTestClock();
  ScopedTestClock(const ScopedTestClock&) = delete;
  ScopedTestClock& operator=(const ScopedTestClock&) = delete;
  TestClock& operator*() { return FClock; }
  TestClock* operator->() { return &FClock; }

private:
  TestClock FClock;
  Clock* FPrevious;
};
