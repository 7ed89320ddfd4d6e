/*
 * Converts between little-endian byte strings and integers or doubles. The number readers go
 * through ReadLe, which checks the 1-based range and then reads at the 0-based offset, while the
 * Int64ToStr packers share WriteLe. No state is kept between calls, and TakeBytes alone changes
 * the string it is given.
 */
#include "engine/wb_util_bytes.h"

#include <cstring>

#include "platform/errors.h"
#include "platform/record_bytes.h"

namespace {

// Checks that bytes From..From+Width-1 (1-based) lie inside Text.
void CheckRange(const std::string& Text, int64_t From, size_t Width) {
  // From < 1 must be tested first: position 0 would become the largest unsigned value, and adding
  // a width of 2 would wrap it to 1.
  if (From < 1 || static_cast<uint64_t>(From - 1) + Width > Text.size())
    throw ERangeError("Range check error");
}

uint64_t ReadLe(const std::string& Text, int64_t From, size_t Width) {
  CheckRange(Text, From, Width);
  return RecordReader(Text, static_cast<size_t>(From - 1)).UInt(Width);
}

std::string WriteLe(uint64_t Value, size_t Width) {
  std::string out(Width, '\0');
  // The cast keeps the low byte of the shifted value, so a Width of 4 drops the upper half of
  // Value.
  for (size_t k = 0; k < Width; ++k) out[k] = static_cast<char>(Value >> 8 * k);
  return out;
}

}  // namespace

uint16_t ReadWord16(const std::string& Text) { return ReadWord16At(Text, 1); }

uint16_t ReadWord16At(const std::string& Text, int32_t Pos) {
  return static_cast<uint16_t>(ReadLe(Text, Pos, 2));
}

int32_t ReadInt32(const std::string& Text) { return static_cast<int32_t>(ReadLe(Text, 1, 4)); }

int32_t ReadInt32At(const std::string& Text, int32_t Pos) {
  return static_cast<int32_t>(ReadLe(Text, Pos, 4));
}

int16_t Str2ToInt16(const std::string& Text) { return static_cast<int16_t>(ReadLe(Text, 1, 2)); }

double Str8ToDouble(const std::string& Text) {
  const uint64_t bits = ReadLe(Text, 1, 8);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

int64_t Str8ToInt64(const std::string& Text) { return static_cast<int64_t>(ReadLe(Text, 1, 8)); }

int64_t Str5ToInt64(const std::string& Text) {
  // Reading bytes 2..5 first also proves that the flag byte exists, so Text[0] needs no check of
  // its own.
  const uint32_t low = static_cast<uint32_t>(ReadLe(Text, 2, 4));
  // The signed cast makes FF FF FF FF widen to -1; without it the same bytes give 4294967295.
  if (Text[0] == 0) return static_cast<int32_t>(low);
  return low;
}

bool IsByteOne(uint8_t B) { return B == 1; }

bool FirstCharIsOne(const std::string& Text) {
  CheckRange(Text, 1, 1);
  return Text[0] == 1;
}

std::string Int64ToStr8(int64_t Value) { return WriteLe(static_cast<uint64_t>(Value), 8); }

std::string Int64ToStr5(int64_t Value) {
  if (Value < INT32_MIN || Value > int64_t{UINT32_MAX}) throw ERangeError("Range check error");
  return std::string(1, Value >= 0 ? '\1' : '\0') + WriteLe(static_cast<uint64_t>(Value), 4);
}

void TakeBytes(std::string& Text, void* Buffer, int32_t Count) {
  if (static_cast<int64_t>(Text.size()) < Count)
    throw Exception("command string size too small: " + std::to_string(Count) + " " +
                    std::to_string(Text.size()));
  // Stops a negative Count here, before the cast to size_t would make it huge.
  if (Count <= 0) return;
  std::memcpy(Buffer, Text.data(), static_cast<size_t>(Count));
  Text.erase(0, static_cast<size_t>(Count));
}

uint32_t MakeIdFromParts(uint16_t Low, uint8_t High) {
  // The division drops the lowest bit of High, so 2 and 3 give the same id.
  return static_cast<uint32_t>(High / 2) * 65536u + Low;
}

void FillThreeFlags(uint8_t (&Flags)[3], uint8_t Value) {
  Flags[0] = Flags[1] = Flags[2] = Value;
}
