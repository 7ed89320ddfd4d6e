#pragma once
// Seeds for tests that must know what the program-wide generator draws.
#include <cstdint>

// The seed after which the generator's next two seeds are 0 and 1: both
// draws give 0 whatever their range (the third comes from seed 134775814).
inline uint32_t SeedForZeroDraws() {
  uint32_t inverse = 134775813;  // odd: Newton's steps give its inverse mod 2^32
  for (int k = 0; k < 5; ++k) inverse *= 2 - 134775813u * inverse;
  return (0u - 1u) * inverse;
}
