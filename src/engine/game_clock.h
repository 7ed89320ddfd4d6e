#pragma once
// The game clock's units, in ke (75 s of real time): 8 a double-hour, 96 a
// day, 2880 a 30-day month, 34560 a 12-month year.
#include <cstdint>

constexpr int32_t KePerDoubleHour = 8, KePerDay = 96, KePerMonth = 2880, KePerYear = 34560;
