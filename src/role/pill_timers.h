#pragma once
// The own character's pill stopwatches keep a start date-time and a length
// in seconds; the drawing of the own man ends them and the effect list
// shows the time they have left.
#include <cstdint>

class KTime;

// Starts the stopwatch now for Seconds: its wait marked, the current
// date-time its start, its period running.
void StartStopwatch(KTime& Timer, int32_t Seconds);
// Whole seconds since the stopwatch's start date-time.
int64_t PillSecondsElapsed(const KTime& Timer);
// More seconds than the stopwatch's length have passed.
bool PillExpired(const KTime& Timer);
