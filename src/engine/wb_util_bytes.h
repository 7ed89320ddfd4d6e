#pragma once
// Byte-string readers and packers shared by every subsystem (message
// fields, record bytes, ids). Implemented in wb_util_bytes.cpp.
#include <cstdint>
#include <string>

// ---------------------------------------------------------------------------
// Byte-string readers and packers (wb_util_bytes.cpp)
// ---------------------------------------------------------------------------

// Byte strings are std::string holding bytes, any value included. Positions
// at this interface are 1-based, as the message handlers count them; integers
// in byte strings are little-endian. Readers raise ERangeError instead of
// reading outside the text.

uint16_t ReadWord16(const std::string& Text);
uint16_t ReadWord16At(const std::string& Text, int32_t Pos);
int32_t ReadInt32(const std::string& Text);
int32_t ReadInt32At(const std::string& Text, int32_t Pos);
int16_t Str2ToInt16(const std::string& Text);
double Str8ToDouble(const std::string& Text);
int64_t Str8ToInt64(const std::string& Text);
// Byte 1 is a sign flag: 0 reads bytes 2..5 as a signed 32-bit value, any
// other value as an unsigned one.
int64_t Str5ToInt64(const std::string& Text);
bool IsByteOne(uint8_t B);
bool FirstCharIsOne(const std::string& Text);

std::string Int64ToStr8(int64_t Value);
// 01 and the low 32 bits for 0..4294967295, 00 and the 32-bit two's
// complement for -2147483648..-1; any other value raises ERangeError.
std::string Int64ToStr5(int64_t Value);
// Moves the first Count bytes of Text into Buffer. A Text shorter than Count
// raises Exception "command string size too small: <Count> <length>" and
// changes nothing.
void TakeBytes(std::string& Text, void* Buffer, int32_t Count);
// (High div 2) * 65536 + Low.
uint32_t MakeIdFromParts(uint16_t Low, uint8_t High);
// Sets the three flag bytes of a tile-cache record (one per animation frame).
void FillThreeFlags(uint8_t (&Flags)[3], uint8_t Value);
