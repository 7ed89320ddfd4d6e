#pragma once
// Message fields: little-endian integers, length-prefixed strings and fixed
// blocks, with the conversion routines every subsystem uses and the two
// field classes: TNetCommon_Write builds a request field by field,
// TNetCommon_Read reads a received body field by field.
#include <cstdint>
#include <string>

class RecordReader;

// 2-byte string of bits 0-7 and 8-15.
std::string WordToLEBytes2(int32_t Value);
// 4-byte string of bits 0-7, 8-15, 16-23 and 24-31.
std::string IntToLEBytes4(int32_t Value);
// A 4-byte string as a signed 32-bit value, a 2-byte one as unsigned 16-bit,
// a 1-byte one as the byte; any other length gives 0.
int32_t LEBytesToInt(const std::string& Bytes);
// An 8-byte string as a signed 64-bit value; any other length gives 0.
int64_t LEBytesToInt64(const std::string& Bytes);

// False when Size is 0 or above 1024. Otherwise fills Size bytes of
// Destination with Text (when it has at most 1024 bytes) zero-padded, or
// with zeros alone, and answers true.
bool StringToBlock(const std::string& Text, void* Destination, int32_t Size);

bool HasAllBits32(uint32_t Value, uint32_t Mask);
bool HasAllBits16(uint16_t Value, uint16_t Mask);
bool HasAllBits8(uint8_t Value, uint8_t Mask);

// One length byte and the text; a text over 255 bytes is a range error.
std::string ByteLenString(const std::string& Text);
// A 16-bit length, low byte first, and the text; over 65535 bytes is a range error.
std::string WordLenString(const std::string& Text);

class TNetCommon_Write {
public:
  void Clear() { FData.clear(); }
  bool WriteCode(uint8_t Code);
  bool WriteByte(uint8_t Value);
  bool WriteWord(uint16_t Value);
  // A dword of 0 .. 0xFFFFFFFF; a negative value is a range error and
  // nothing is appended.
  bool WriteLongWord(int64_t Value);
  bool WriteInteger(int32_t Value);
  // A WordLenString; over 65535 bytes is a range error. False for an empty
  // text (only the length 0 is written).
  bool WriteString(const std::string& Text);
  std::string GetData() const { return FData; }

  std::string FData;
};

// Positions are 1-based, as the handlers count them: FPos is the position
// of the next unread byte, 1 after SetBuffer(Body, 1). Reading past the end
// never fails: a missing fixed-width field reads 0 and leaves FPos alone.
class TNetCommon_Read {
public:
  void SetBuffer(const std::string& Body, int32_t Position);
  bool AtEnd() const;
  bool HasBytes(int32_t Count) const;
  uint8_t ReadByte();
  uint16_t ReadWord();
  // A dword of 0 .. 2^31 - 1; a value with the top bit set is a range error
  // and FPos does not move.
  uint32_t ReadLongWord();
  int32_t ReadInteger();
  int64_t ReadInt64();
  // A WordLenString; empty at the end, for a length 0, or when fewer bytes
  // than the length remain (the length stays consumed).
  std::string ReadString();
  // A WordLenString copied into Size bytes with StringToBlock; false with
  // Destination untouched when the string is empty.
  bool ReadBlock(void* Destination, int32_t Size);
  // Every byte from FPos on; FPos moves past the end.
  std::string ReadRest();

  std::string FData;
  int32_t FPos = 1;

private:
  // A reader of the bytes from FPos on; FPos must lie in 1 .. size + 1.
  RecordReader Unread() const;
  // The Width bytes at FPos, advancing; empty and no move when they are not
  // all there (LEBytesToInt then reads 0).
  std::string Take(int32_t Width);
};

// The shared field reader of the receive handlers and the field writer of
// the request builder.
extern TNetCommon_Read NetReader;
extern TNetCommon_Write NetWriter;
