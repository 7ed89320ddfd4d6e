#pragma once
// Whether a value lies in a closed range, both ends included: the written
// rules' "First..Last" tests of kinds, ids, maps and codes.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

constexpr bool InRange(int64_t Value, int64_t First, int64_t Last) {
  return Value >= First && Value <= Last;
}

// A list of numbers and ranges, both ends included, in any order.
struct TRange {
  int32_t First, Last;
};
inline bool InRanges(const TRange* First, const TRange* Last, int32_t Value) {
  for (; First != Last; ++First)
    if (Value >= First->First && Value <= First->Last) return true;
  return false;
}
inline bool InRanges(std::initializer_list<TRange> Ranges, int32_t Value) {
  return InRanges(Ranges.begin(), Ranges.end(), Value);
}
template <size_t N>
bool InRanges(const TRange (&Ranges)[N], int32_t Value) {
  return InRanges(Ranges, Ranges + N, Value);
}

// Whether Value is one of the listed numbers.
inline bool InList(int32_t Value, std::initializer_list<int32_t> List) {
  for (const int32_t listed : List)
    if (listed == Value) return true;
  return false;
}
