#include "platform/tick_clock.h"

uint32_t TickClock = 0;
