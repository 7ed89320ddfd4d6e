#pragma once
// Little-endian fields of the bodies and files the tests build, as strings
// to join.
#include <cstdint>
#include <initializer_list>
#include <string>

inline std::string Le16(uint16_t Value) { return {char(Value & 0xFF), char(Value >> 8)}; }
inline std::string Le32(uint32_t Value) { return Le16(uint16_t(Value & 0xFFFF)) + Le16(uint16_t(Value >> 16)); }

// One byte for each value: its low eight bits.
inline std::string Bytes(std::initializer_list<int> Values) {
  std::string out;
  for (const int v : Values) out += char(v);
  return out;
}
