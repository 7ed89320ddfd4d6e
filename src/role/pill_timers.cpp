/*
 * Runs the pill stopwatches on calendar date-times counted in days, which StartStopwatch stamps
 * and the other two functions measure against.
 */
#include "role/pill_timers.h"

#include <cmath>

#include "battle/DZ_Fight_Unit.h"
#include "platform/clock.h"
#include "platform/date_time.h"

void StartStopwatch(KTime& Timer, int32_t Seconds) {
  Timer.MarkStart();
  Timer.FStamp = EncodeDateTime(CurrentClock().Now());
  Timer.FSeconds = Seconds;
  Timer.FPeriodOn = 1;
}

int64_t PillSecondsElapsed(const KTime& Timer) {
  const double days = EncodeDateTime(CurrentClock().Now()) - Timer.FStamp;
  // Rounds to milliseconds before cutting to whole seconds, so that a double holding 2.9999999 s
  // counts as 3.
  return std::llround(days * 86400000.0) / 1000;
}

bool PillExpired(const KTime& Timer) { return PillSecondsElapsed(Timer) > Timer.FSeconds; }
