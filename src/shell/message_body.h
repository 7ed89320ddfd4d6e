#pragma once
// Bounded reads of a received message body for the receive handlers: fields
// at 0-based offsets, little-endian; a field beyond the body's end is a
// range error (the drain drops the message). A thin front over the record
// reader of the platform layer.
#include <cstddef>
#include <cstdint>
#include <string>

uint8_t BodyByte(const std::string& Body, size_t Offset);
uint16_t BodyWord(const std::string& Body, size_t Offset);
int32_t BodyInt32(const std::string& Body, size_t Offset);
// An int32 character id, which must not be negative.
int32_t BodyId(const std::string& Body, size_t Offset);
std::string BodyBytes(const std::string& Body, size_t Offset, size_t Count);
// How many whole records of RecordSize bytes the body holds from Offset:
// repeated records are counted by the bytes there are, never by a count
// the server sends.
size_t BodyRecords(const std::string& Body, size_t Offset, size_t RecordSize);
// The 5-byte number at Offset, read by the engine's Str5ToInt64 (a flag
// byte, then an int32 that is signed when the flag is 0, unsigned otherwise).
int64_t BodyNumber5(const std::string& Body, size_t Offset);
// The body from Offset on (empty at the end; past the end a range error).
std::string BodyRest(const std::string& Body, size_t Offset);
