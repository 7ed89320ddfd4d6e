/*
 * Holds the program's shared tick count, which starts at 0.
 */
#include "platform/tick_clock.h"

TickClockCell TickClock;
