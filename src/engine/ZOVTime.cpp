/*
 * Measures waits as offsets from construction; MarkStart clears FIdle and a successful IsDue sets
 * it, so repeated marks cannot extend a wait.
 */
#include "engine/ZOVTime.h"

#include "platform/clock.h"

ZOVTime::ZOVTime() : FStart(CurrentClock().MonotonicMs()) {}

int64_t ZOVTime::Elapsed() const { return int64_t(CurrentClock().MonotonicMs() - FStart); }

void ZOVTime::MarkStart() {
  if (!FIdle) return;
  FMark = Elapsed();
  FIdle = false;
}

bool ZOVTime::IsDue(int64_t Ms) {
  if (Elapsed() - FMark < Ms) return false;
  FIdle = true;
  return true;
}
