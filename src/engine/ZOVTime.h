#pragma once
// A stopwatch polled once per frame: it tells whether at least N ms have
// passed since waiting last started. It counts on the monotonic clock in 64
// bits, so a wall clock set back does not stretch a wait and a long-lived
// stopwatch (the main form keeps one for the whole run) never overflows.
#include <cstdint>

class ZOVTime {
public:
  ZOVTime();

  // Milliseconds since creation.
  int64_t Elapsed() const;
  // Takes a new mark when no wait is in progress; otherwise does nothing.
  void MarkStart();
  // True once Ms have passed since the mark (0 for a fresh stopwatch); the
  // stopwatch then becomes idle, so the next MarkStart takes a fresh mark.
  bool IsDue(int64_t Ms);
  bool Idle() const { return FIdle; }

private:
  uint64_t FStart;
  int64_t FMark = 0;
  bool FIdle = true;
};
