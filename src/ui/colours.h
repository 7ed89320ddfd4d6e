#pragma once
// The plain colours of the interface as 5-6-5 pixel words, one name each.
#include <cstdint>

using TColor565 = uint16_t;

namespace Colour {
constexpr TColor565 White = 0xFFFF;
constexpr TColor565 Yellow = 0xFFE0;
constexpr TColor565 Red = 0xF800;
constexpr TColor565 Green = 0x07E0;  // 2016
constexpr TColor565 Cyan = 0x07FF;
constexpr TColor565 Blue = 0x001F;   // 31
constexpr TColor565 Dark = 0x0841;   // 2113, the near-black of texts
}  // namespace Colour
