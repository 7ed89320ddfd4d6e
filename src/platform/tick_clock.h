#pragma once
// The tick clock: an unsigned 32-bit count of milliseconds that the main
// timer sets once at the start of every tick. Timing code reads it during
// the tick; it does not change within one. 0 until the main form starts it.
#include <cstdint>

extern uint32_t TickClock;
