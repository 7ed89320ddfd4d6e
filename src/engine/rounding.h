#pragma once
// Whole numbers of the widths the game keeps: a computed position or share
// rounded to the nearest one, halves to even (the default rounding mode);
// a wide number held to the signed or unsigned 32-bit range; a computed
// value truncated into the int32 range.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

inline int32_t RoundToInt(double Value) { return int32_t(std::nearbyint(Value)); }
inline int64_t RoundToInt64(double Value) { return int64_t(std::nearbyint(Value)); }

// Value, or the nearest end of the int32 range when it lies beyond it (a
// count of seconds from a file made milliseconds, a position past 2 GB).
inline int32_t ClampToInt32(int64_t Value) {
  return int32_t(std::clamp<int64_t>(Value, std::numeric_limits<int32_t>::min(),
                                     std::numeric_limits<int32_t>::max()));
}
// The same for the unsigned 32-bit amounts (money, counts): 0 below, the
// largest amount beyond.
inline uint32_t ClampToUInt32(int64_t Value) {
  return uint32_t(std::clamp<int64_t>(Value, 0, std::numeric_limits<uint32_t>::max()));
}

// Value truncated toward zero and held to the int32 range (the infinities
// to its ends); not a number counts as 0. A position or step computed from
// a server's value, or from a time that ran on far, stays defined.
inline int32_t SaturatingTrunc(double Value) {
  if (std::isnan(Value)) return 0;
  const double t = std::trunc(Value);
  if (t <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (t >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return int32_t(t);
}
