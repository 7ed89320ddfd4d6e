#pragma once
// The named 5-6-5 colours the frame's menus draw their texts in.
#include <cstdint>

namespace FrameColour {

constexpr uint16_t Dark = 2113, Red = 0xF800, Blue = 31, Green = 2016, White = 0xFFFF;

}  // namespace FrameColour
