#pragma once
// Seeds for tests that must know what the program-wide generator draws.
#include <cstddef>
#include <cstdint>
#include <vector>

// The seed whose step gives Next (the generator steps Seed * 134775813 + 1).
inline uint32_t SeedBefore(uint32_t Next) {
  uint32_t inverse = 134775813;  // odd: Newton's steps give its inverse mod 2^32
  for (int k = 0; k < 5; ++k) inverse *= 2 - 134775813u * inverse;
  return (Next - 1u) * inverse;
}

// The seed after which the generator's next two seeds are 0 and 1: both
// draws give 0 whatever their range (the third comes from seed 134775814).
inline uint32_t SeedForZeroDraws() { return SeedBefore(0); }

// The seed after which the next draws of Random(Range) give Values in turn
// (Range 1 to 65536; found by a search over the seeds that give the first
// value, so keep Values short).
inline uint32_t SeedForDraws(uint32_t Range, const std::vector<uint32_t>& Values) {
  auto draw = [Range](uint32_t Seed) { return uint32_t((uint64_t(Seed) * Range) >> 32); };
  if (Values.empty()) return 0;
  for (uint64_t t = ((uint64_t(Values[0]) << 32) + Range - 1) / Range; t <= 0xFFFFFFFFu; ++t) {
    if (draw(uint32_t(t)) != Values[0]) break;
    uint32_t seed = uint32_t(t);
    bool all = true;
    for (size_t i = 1; i < Values.size() && all; ++i) {
      seed = seed * 134775813u + 1u;
      all = draw(seed) == Values[i];
    }
    if (all) return SeedBefore(uint32_t(t));
  }
  return 0;
}
