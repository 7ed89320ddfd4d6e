#include "platform/locale_compare.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// Punctuation and symbols in the system's sort order; all sort before digits.
constexpr const char kPunctuation[] = " !\"#$%&()*,./:;?@[\\]^_`{|}~+<=>";

bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// One character of a text: its first-level weight, or 0 for the hyphen and
// apostrophe that the first level skips (their kind is then in Special).
struct Unit {
  uint32_t Weight;
  int Special;  // 1 apostrophe, 2 hyphen, 0 otherwise
  size_t Length;
};

Unit UnitAt(const std::string& s, size_t i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  if (IsLeadByte(c) && i + 1 < s.size()) {
    const unsigned char t = static_cast<unsigned char>(s[i + 1]);
    return {0x10000u + (static_cast<uint32_t>(c) << 8) + t, 0, 2};
  }
  if (c == '\'') return {0, 1, 1};
  if (c == '-') return {0, 2, 1};
  if (c < 0x20) return {1u + c, 0, 1};
  if (c == 0x7F) return {33, 0, 1};
  if (c >= '0' && c <= '9') return {100u + (c - '0'), 0, 1};
  if (c >= 'a' && c <= 'z') return {200u + (c - 'a'), 0, 1};
  if (c >= 'A' && c <= 'Z') return {200u + (c - 'A'), 0, 1};
  if (c < 0x80) {
    const char* p = std::strchr(kPunctuation, static_cast<char>(c));
    return {40u + static_cast<uint32_t>(p - kPunctuation), 0, 1};
  }
  return {0x1000u + c, 0, 1};  // a lone high byte
}

// The next hyphen or apostrophe at or after i; s.size() when none is left.
size_t NextSpecial(const std::string& s, size_t i, int& kind) {
  while (i < s.size()) {
    const Unit u = UnitAt(s, i);
    if (u.Special != 0) {
      kind = u.Special;
      return i;
    }
    i += u.Length;
  }
  return i;
}

int Sign(int64_t v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

}  // namespace

int LocaleCompareIgnoreCase(const std::string& a, const std::string& b) {
  // First level: the characters' weights, hyphens and apostrophes skipped.
  size_t i = 0, j = 0;
  for (;;) {
    Unit ua{0, 0, 0}, ub{0, 0, 0};
    while (i < a.size() && (ua = UnitAt(a, i)).Special != 0) i += ua.Length;
    while (j < b.size() && (ub = UnitAt(b, j)).Special != 0) j += ub.Length;
    const bool endA = i >= a.size(), endB = j >= b.size();
    if (endA || endB) {
      if (endA != endB) return endA ? -1 : 1;
      break;
    }
    if (ua.Weight != ub.Weight) return ua.Weight < ub.Weight ? -1 : 1;
    i += ua.Length;
    j += ub.Length;
  }
  // Equal at the first level: the hyphens and apostrophes decide.
  i = j = 0;
  for (;;) {
    int kindA = 0, kindB = 0;
    i = NextSpecial(a, i, kindA);
    j = NextSpecial(b, j, kindB);
    const bool endA = i >= a.size(), endB = j >= b.size();
    if (endA || endB) return endA == endB ? 0 : (endA ? -1 : 1);
    if (i != j) return Sign(static_cast<int64_t>(i) - static_cast<int64_t>(j));
    if (kindA != kindB) return kindA < kindB ? -1 : 1;
    ++i;
    ++j;
  }
}

std::string LocaleFoldCase(const std::string& text) {
  std::string result = text;
  for (size_t i = 0; i < result.size();) {
    const unsigned char c = static_cast<unsigned char>(result[i]);
    if (IsLeadByte(c) && i + 1 < result.size()) {
      i += 2;
      continue;
    }
    if (c >= 'a' && c <= 'z') result[i] = static_cast<char>(c - 32);
    ++i;
  }
  return result;
}

void LocaleSort(std::vector<std::string>& Texts) {
  std::stable_sort(Texts.begin(), Texts.end(),
                   [](const std::string& a, const std::string& b) { return LocaleCompareIgnoreCase(a, b) < 0; });
}

void LocaleSortUnique(std::vector<std::string>& Texts) {
  LocaleSort(Texts);
  Texts.erase(std::unique(Texts.begin(), Texts.end(),
                          [](const std::string& a, const std::string& b) { return LocaleCompareIgnoreCase(a, b) == 0; }),
              Texts.end());
}
