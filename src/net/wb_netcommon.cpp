/*
 * Converts between integers or strings and their little-endian wire bytes, and builds the field
 * writer and reader on those conversions. The writer appends to FData until it is cleared. The
 * reader keeps a 1-based position, and most of its reads go through Take, which moves only when
 * the whole field is present. The reader and writer objects defined here are shared by the whole
 * program, so a user must clear or set them before starting a message.
 */
#include "net/wb_netcommon.h"

#include <cstring>

#include "platform/errors.h"
#include "platform/record_bytes.h"

TNetCommon_Read NetReader;
TNetCommon_Write NetWriter;

std::string WordToLEBytes2(int32_t Value) {
  // Shifting an unsigned copy gives plain bit patterns for negative values too: -2 ends up as FE
  // FF FF FF in the four-byte form.
  const auto v = static_cast<uint32_t>(Value);
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}

std::string IntToLEBytes4(int32_t Value) {
  const auto v = static_cast<uint32_t>(Value);
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                     static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
}

int32_t LEBytesToInt(const std::string& Bytes) {
  switch (Bytes.size()) {
    // Only the four-byte form carries a sign; FF FF gives 65535, not -1.
    case 4: return RecordReader(Bytes).I32();
    case 2: return RecordReader(Bytes).U16();
    case 1: return RecordReader(Bytes).U8();
    default: return 0;
  }
}

int64_t LEBytesToInt64(const std::string& Bytes) {
  if (Bytes.size() != 8) return 0;
  return RecordReader(Bytes).I64();
}

bool StringToBlock(const std::string& Text, void* Destination, int32_t Size) {
  if (Size <= 0 || Size > 1024) return false;
  char block[1024] = {};
  // The text goes through a zeroed 1024-byte buffer, so the copy below can take Size bytes
  // whatever the text length. A text longer than Size is cut there with no terminating zero.
  if (Text.size() <= sizeof block) std::memcpy(block, Text.data(), Text.size());
  std::memcpy(Destination, block, static_cast<size_t>(Size));
  return true;
}

// A mask of 0 gives true for each value, since no bit is asked for.
bool HasAllBits32(uint32_t Value, uint32_t Mask) { return (Value & Mask) == Mask; }
bool HasAllBits16(uint16_t Value, uint16_t Mask) { return (Value & Mask) == Mask; }
bool HasAllBits8(uint8_t Value, uint8_t Mask) { return (Value & Mask) == Mask; }

std::string ByteLenString(const std::string& Text) {
  if (Text.size() > 255) throw ERangeError("text longer than 255 bytes");
  return static_cast<char>(Text.size()) + Text;
}

std::string WordLenString(const std::string& Text) {
  if (Text.size() > 65535) throw ERangeError("text longer than 65535 bytes");
  return WordToLEBytes2(static_cast<int32_t>(Text.size())) + Text;
}

// --- TNetCommon_Write -------------------------------------------------------

bool TNetCommon_Write::WriteCode(uint8_t Code) {
  FData += static_cast<char>(Code);
  return true;
}

bool TNetCommon_Write::WriteByte(uint8_t Value) {
  FData += static_cast<char>(Value);
  return true;
}

bool TNetCommon_Write::WriteWord(uint16_t Value) {
  FData += WordToLEBytes2(Value);
  return true;
}

bool TNetCommon_Write::WriteLongWord(int64_t Value) {
  // The parameter is 64 bits wide so that a negative number is still visible here instead of
  // wrapping into a large dword.
  if (Value < 0 || Value > 0xFFFFFFFFLL) throw ERangeError("dword field out of range");
  FData += IntToLEBytes4(static_cast<int32_t>(static_cast<uint32_t>(Value)));
  return true;
}

bool TNetCommon_Write::WriteInteger(int32_t Value) {
  FData += IntToLEBytes4(Value);
  return true;
}

bool TNetCommon_Write::WriteString(const std::string& Text) {
  // WordLenString throws before the append takes place, so an overlong text leaves FData as it
  // was.
  FData += WordLenString(Text);
  return !Text.empty();
}

// --- TNetCommon_Read --------------------------------------------------------

void TNetCommon_Read::SetBuffer(const std::string& Body, int32_t Position) {
  FData = Body;
  FPos = Position;
}

bool TNetCommon_Read::AtEnd() const {
  // A position below 1 also counts as the end, which keeps Take and ReadRest from calling Unread
  // with it.
  return FPos < 1 || static_cast<int64_t>(FPos) > static_cast<int64_t>(FData.size());
}

bool TNetCommon_Read::HasBytes(int32_t Count) const {
  if (FPos < 1) return false;
  // Unread bytes are size - (FPos - 1): with 16 bytes and FPos 16 one is left. The 64-bit sum goes
  // negative when FPos lies far past the end, and the answer is then false.
  return static_cast<int64_t>(FData.size()) - (static_cast<int64_t>(FPos) - 1) >= Count;
}

RecordReader TNetCommon_Read::Unread() const {
  return RecordReader(FData, static_cast<size_t>(FPos - 1));
}

std::string TNetCommon_Read::Take(int32_t Width) {
  if (AtEnd() || !HasBytes(Width)) return std::string();
  // Unread makes a temporary reader, so reading from it does not move FPos; the next line has to.
  std::string bytes = Unread().Text(static_cast<size_t>(Width));
  FPos += Width;
  return bytes;
}

uint8_t TNetCommon_Read::ReadByte() { return static_cast<uint8_t>(LEBytesToInt(Take(1))); }

uint16_t TNetCommon_Read::ReadWord() { return static_cast<uint16_t>(LEBytesToInt(Take(2))); }

uint32_t TNetCommon_Read::ReadLongWord() {
  // The value is looked at before Take consumes it, so FPos still points at the field when this
  // throws, and ReadInteger can read the same bytes.
  if (HasBytes(4) && (Unread().U32() & 0x80000000u))
    throw ERangeError("dword field above 2^31 - 1");
  return static_cast<uint32_t>(LEBytesToInt(Take(4)));
}

int32_t TNetCommon_Read::ReadInteger() { return LEBytesToInt(Take(4)); }

int64_t TNetCommon_Read::ReadInt64() { return LEBytesToInt64(Take(8)); }

std::string TNetCommon_Read::ReadString() {
  const uint16_t length = ReadWord();
  // ReadWord has already moved past the length here. It also gives 0 when fewer than two bytes
  // remain, and in that case FPos has not moved.
  if (length == 0 || !HasBytes(length)) return std::string();
  std::string text = Unread().Text(length);
  FPos += length;
  return text;
}

bool TNetCommon_Read::ReadBlock(void* Destination, int32_t Size) {
  const std::string text = ReadString();
  if (text.empty()) return false;
  // The string is consumed by now, even if StringToBlock refuses the size.
  return StringToBlock(text, Destination, Size);
}

std::string TNetCommon_Read::ReadRest() {
  if (AtEnd()) return std::string();
  std::string rest = Unread().Rest();
  // One past the last byte is the position at which AtEnd becomes true.
  FPos = static_cast<int32_t>(FData.size()) + 1;
  return rest;
}
