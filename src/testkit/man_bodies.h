#pragma once
// Records of the messages that announce characters, built field by field for
// the tests and benchmarks that put a second man on the map.
#include <cstdint>
#include <string>

// The 90-byte appearance record of a character's announcement: position,
// facing (down), name, figure and look (the look picks the drawn body).
std::string AppearanceRecord(uint16_t X, uint16_t Y, const std::string& Name, uint8_t Figure);
