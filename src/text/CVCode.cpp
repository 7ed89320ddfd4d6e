/*
 * Converts two-byte Chinese text between GB and Big5 by turning each pair into a slot number and
 * looking it up in the table for that direction. GBToBig5 and Big5ToGB share the walk in
 * ConvertPairs and differ in the slot function and table they hand it; the result is as long as
 * the input. SetGBToBig5Entry and SetBig5ToGBEntry change those tables, so later conversions see
 * the new codes.
 */
#include "text/CVCode.h"

#include "platform/errors.h"

// The formula in GBSlot would give this pair 61 * 94 + 24 = 5758; the entry sends it to 13000
// instead.
const GBIndexException GBIndexExceptions[1] = {{0xDE, 0xB9, 13000}};  // 薰

namespace {

bool InGBLead(uint8_t b) { return b >= 0xA1 && b <= 0xF7; }
bool InGBTrail(uint8_t b) { return b >= 0xA1 && b <= 0xFE; }
bool InBig5Trail(uint8_t b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0xA1 && b <= 0xFE); }

int32_t GBSlot(uint8_t lead, uint8_t trail) {
  int32_t slot = (int32_t(lead) - 0xA1) * 94 + (int32_t(trail) - 0xA1);
  for (const auto& e : GBIndexExceptions)
    if (e.Lead == lead && e.Trail == trail) slot = e.Slot;
  return slot;
}

// Each lead byte owns 157 slots, 63 for trails 40 to 7E and then 94 for A1 to FE: A4 40 gives 471
// and A4 A1 gives 534. The trail must already be checked.
int32_t Big5Slot(uint8_t lead, uint8_t trail) {
  if (trail >= 0x40 && trail <= 0x7E) return (int32_t(lead) - 0xA1) * 157 + (trail - 0x40);
  return (int32_t(lead) - 0xA1) * 157 + 63 + (trail - 0xA1);
}

// The walk both conversions share: item links pass whole, a pair with a slot
// inside the table becomes its entry, any other byte is copied.
template <typename PairSlot>
std::string ConvertPairs(const std::string& text, PairSlot pairSlot, const uint16_t* table,
                         int32_t tableSize) {
  std::string result;
  result.reserve(text.size());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const uint8_t first = uint8_t(text[i]);
    if (first == 0) {
      // A link's bytes are binary and could look like a pair, so they are skipped as a block; one
      // cut off by the end of the text is copied as far as it goes.
      const size_t take = n - i < 6 ? n - i : 6;
      result.append(text, i, take);
      i += 6;
      continue;
    }
    const uint8_t second = i + 1 < n ? uint8_t(text[i + 1]) : 0x20;
    const int32_t slot = pairSlot(first, second);
    if (slot >= 0 && slot < tableSize) {
      result += WordToPair(table[slot]);
      i += 2;
    } else {
      result.push_back(char(first));
      // Moves one byte only, so the next byte can still begin a pair.
      i += 1;
    }
  }
  return result;
}

}  // namespace

bool IsGBPair(const std::string& text) {
  return text.size() >= 2 && InGBLead(uint8_t(text[0])) && InGBTrail(uint8_t(text[1]));
}

bool IsBig5Pair(const std::string& text) {
  return text.size() >= 2 && uint8_t(text[0]) >= 0xA1 && InBig5Trail(uint8_t(text[1]));
}

// Only the length is tested here; IsGBPair is the check that the bytes are in range.
int32_t GBIndex(const std::string& text) {
  if (text.size() < 2) return -1;
  return GBSlot(uint8_t(text[0]), uint8_t(text[1]));
}

int32_t Big5Index(const std::string& text) {
  if (text.size() < 2 || !InBig5Trail(uint8_t(text[1]))) return -1;
  return Big5Slot(uint8_t(text[0]), uint8_t(text[1]));
}

std::string WordToPair(uint16_t code) {
  return std::string{char(code >> 8), char(code & 0xFF)};
}

std::string GBToBig5(const std::string& text, bool convert) {
  if (!convert || text.empty()) return text;
  return ConvertPairs(
      text,
      [](uint8_t a, uint8_t b) -> int32_t {
        return InGBLead(a) && InGBTrail(b) ? GBSlot(a, b) : -1;
      },
      GBToBig5Table, GBTableSize);
}

std::string Big5ToGB(const std::string& text) {
  return ConvertPairs(
      text,
      [](uint8_t a, uint8_t b) -> int32_t {
        return a >= 0xA1 && InBig5Trail(b) ? Big5Slot(a, b) : -1;
      },
      Big5ToGBTable, Big5TableSize);
}

// A pair without a slot in the table comes back unchanged as lead * 256 + trail.
uint16_t GBPairToBig5(uint8_t lead, uint8_t trail) {
  if (InGBLead(lead) && InGBTrail(trail)) {
    const int32_t slot = GBSlot(lead, trail);
    if (slot >= 0 && slot < GBTableSize) return GBToBig5Table[slot];
  }
  return uint16_t(lead << 8 | trail);
}

// Only upper-case digits count: any other character gives 0, as does an empty text. The 64-bit sum
// is checked after each digit, so "7FFFFFFF" passes and "80000000" throws.
int32_t HexToInt(const std::string& text) {
  int64_t value = 0;
  for (const char c : text) {
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else return 0;
    value = value * 16 + digit;
    if (value > INT32_MAX) throw EIntOverflow("Integer overflow");
  }
  return int32_t(value);
}

bool SetGBToBig5Entry(int32_t index, int32_t value) {
  if (index < 0 || index >= GBTableSize || value > 0xFFFF || value < 0) return false;
  GBToBig5Table[index] = uint16_t(value);
  return true;
}

// Unlike SetGBToBig5Entry, a value outside 16 bits is not refused: it marks the slot with
// UnmappedCode and returns true.
bool SetBig5ToGBEntry(int32_t index, int32_t value) {
  if (index < 0 || index >= Big5TableSize) return false;
  Big5ToGBTable[index] = value > 0xFFFF || value < 0 ? UnmappedCode : uint16_t(value);
  return true;
}
