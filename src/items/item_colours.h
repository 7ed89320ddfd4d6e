#pragma once
// The named 5-6-5 colours the item windows draw their texts in.
#include <cstdint>

namespace ItemColour {

constexpr uint16_t White = 0xFFFF, Yellow = 0xFFE0, Red = 0xF800, Green = 0x07E0, Cyan = 0x07FF;

}  // namespace ItemColour
