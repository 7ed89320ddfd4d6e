#pragma once
// Tables of inclusive map-number ranges, sorted by their first map number and
// disjoint: rows with First and Last members, found by binary search.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

// True when every row's First <= Last and each row starts after the previous
// one ends: what FindMapRange relies on. Checked at compile time.
template <typename Row, size_t N>
constexpr bool SortedDisjointRanges(const Row (&Table)[N]) {
  for (size_t i = 0; i < N; ++i) {
    if (Table[i].First > Table[i].Last) return false;
    if (i > 0 && Table[i].First <= Table[i - 1].Last) return false;
  }
  return true;
}

// The row that holds Map, or nullptr.
template <typename Row, size_t N>
const Row* FindMapRange(const Row (&Table)[N], uint32_t Map) {
  const Row* it = std::upper_bound(std::begin(Table), std::end(Table), Map,
                                   [](uint32_t m, const Row& r) { return m < r.First; });
  if (it == std::begin(Table)) return nullptr;
  --it;
  return Map <= it->Last ? it : nullptr;
}
