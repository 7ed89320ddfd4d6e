#pragma once
// Whether a value lies in a closed range, both ends included: the written
// rules' "First..Last" tests of kinds, ids, maps and codes.
#include <cstdint>

constexpr bool InRange(int64_t Value, int64_t First, int64_t Last) {
  return Value >= First && Value <= Last;
}
