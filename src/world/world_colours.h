#pragma once
// The named 5-6-5 colours the world draws its marks, plates and texts in; a
// file takes the ones it uses with `using WorldColour::Yellow;`.
#include <cstdint>

namespace WorldColour {

constexpr uint16_t Red = 0xF800, Green = 0x07E0, Blue = 0x001F, Yellow = 0xFFE0, Cyan = 0x07FF,
                   Magenta = 0xF81F, White = 0xFFFF, Orange = 0xFE04, Purple = 0xA815;

}  // namespace WorldColour
