#pragma once
// Item-code lists of the item rules as sorted tables of inclusive ranges,
// searched by halving.
#include <algorithm>
#include <cstddef>
#include <cstdint>

struct TCodeRange {
  uint16_t Low, High;
};

// True when Code lies in one of the ranges (sorted by Low, not overlapping).
template <size_t N>
bool InCodeRanges(const TCodeRange (&Ranges)[N], uint16_t Code) {
  const TCodeRange* end = Ranges + N;
  const TCodeRange* next =
      std::upper_bound(Ranges, end, Code, [](uint16_t C, const TCodeRange& R) { return C < R.Low; });
  return next != Ranges && Code <= (next - 1)->High;
}

// The rows of a rule table: a range and what it stands for.
template <typename T>
struct TCodeRule {
  uint16_t Low, High;
  T Rule;
};

// The rule of the range holding Code, or Default.
template <typename T, size_t N>
T FindCodeRule(const TCodeRule<T> (&Rules)[N], uint16_t Code, T Default) {
  const TCodeRule<T>* end = Rules + N;
  const TCodeRule<T>* next = std::upper_bound(
      Rules, end, Code, [](uint16_t C, const TCodeRule<T>& R) { return C < R.Low; });
  if (next == Rules || Code > (next - 1)->High) return Default;
  return (next - 1)->Rule;
}
