#pragma once
// Little-endian fields of the bodies and files the tests build, as strings
// to join.
#include <cstdint>
#include <string>

inline std::string Le16(uint16_t Value) { return {char(Value & 0xFF), char(Value >> 8)}; }
inline std::string Le32(uint32_t Value) { return Le16(uint16_t(Value & 0xFFFF)) + Le16(uint16_t(Value >> 16)); }
