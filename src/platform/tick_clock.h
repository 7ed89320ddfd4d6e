#pragma once
// The tick clock: an unsigned 32-bit count of milliseconds that the main
// timer sets once at the start of every tick. Timing code reads it during
// the tick; it does not change within one. 0 until the main form starts it.
//
// A read of the clock counts as a change of the frame (MarkFrameChanged):
// code that asks the time while it steps or draws something may show it
// differently on the next tick, so the main timer draws again. Code that only
// waits for a moment to come reads through Due, which marks the frame only
// once the moment has come; Peek reads for what never shows (the main
// timer's own bookkeeping).
#include <cstdint>

#include "platform/frame_changes.h"

class TickClockCell {
public:
  operator uint32_t() const {
    MarkFrameChanged();
    return FMs;
  }
  TickClockCell& operator=(uint32_t Ms) {
    FMs = Ms;
    return *this;
  }
  TickClockCell& operator+=(uint32_t Ms) {
    FMs += Ms;
    return *this;
  }
  // The count without marking the frame.
  uint32_t Peek() const { return FMs; }
  // True (and the frame marked) once more than Interval ms have passed since
  // Since; a wait still running leaves the frame as it is.
  bool Due(uint32_t Since, uint32_t Interval) const {
    if (FMs - Since <= Interval) return false;
    MarkFrameChanged();
    return true;
  }

private:
  uint32_t FMs = 0;
};

extern TickClockCell TickClock;
