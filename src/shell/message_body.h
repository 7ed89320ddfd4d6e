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
