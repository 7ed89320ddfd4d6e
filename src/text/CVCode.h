#pragma once
// Conversion between GB (code page 936) and BIG5 texts through two code tables
// held in memory, one character at a time. Texts are byte strings; a NUL byte
// starts an embedded item link (the NUL and five bytes of item data) that
// every conversion passes through unchanged.
#include <cstdint>
#include <string>

// The entry of a code without a counterpart: written out, it gives two blanks.
constexpr uint16_t UnmappedCode = 0x2020;

constexpr int Big5TableSize = 14758;  // 94 lead bytes x 157 trail bytes
constexpr int GBTableSize = 13001;    // the GB2312 grid, unused slots, the exception slot

// BIG5 cell -> GB code (lead byte high). Built-in values from program start.
extern uint16_t Big5ToGBTable[Big5TableSize];
// GB slot -> BIG5 code (lead byte high).
extern uint16_t GBToBig5Table[GBTableSize];

// A pair that GBIndex sends to a slot of its own instead of its grid cell.
struct GBIndexException {
  uint16_t Lead, Trail, Slot;
};
extern const GBIndexException GBIndexExceptions[1];

bool IsGBPair(const std::string& text);
bool IsBig5Pair(const std::string& text);
// Slot of the first two bytes, -1 for a text shorter than two bytes. GBIndex
// computes its formula on any bytes, so the slot may lie outside the table.
int32_t GBIndex(const std::string& text);
int32_t Big5Index(const std::string& text);
std::string WordToPair(uint16_t code);

// With Convert false, or for an empty text, the text comes back unchanged.
std::string GBToBig5(const std::string& text, bool convert);
std::string Big5ToGB(const std::string& text);

// Value of upper-case hexadecimal digits; 0 at the first other byte; raises
// EIntOverflow above 2147483647.
int32_t HexToInt(const std::string& text);

// Replace one entry; false (and nothing changed) for a refused entry. The BIG5
// setter stores UnmappedCode for a value above 0xFFFF; the GB one refuses it.
bool SetGBToBig5Entry(int32_t index, int32_t value);
bool SetBig5ToGBEntry(int32_t index, int32_t value);

// The BIG5 code of one GB pair as GBToBig5 converts it (the pair itself when it
// is no convertible GB pair). For the renderer, which converts two bytes at a time.
uint16_t GBPairToBig5(uint8_t lead, uint8_t trail);
