#pragma once
// Rounding a computed position or share to the nearest whole number, halves
// to even (the default rounding mode).
#include <cmath>
#include <cstdint>

inline int32_t RoundToInt(double Value) { return int32_t(std::nearbyint(Value)); }
inline int64_t RoundToInt64(double Value) { return int64_t(std::nearbyint(Value)); }
