#pragma once
// The named 5-6-5 colours the toolkit's windows draw their texts in; a file
// takes the ones it uses with `using UiColour::Yellow;`.
#include <cstdint>

namespace UiColour {

constexpr uint16_t Yellow = 0xFFE0;
constexpr uint16_t White = 0xFFFF;
constexpr uint16_t Red = 0xF800;
constexpr uint16_t Orange = 0xFC00;
constexpr uint16_t Cyan = 0x07FF;
constexpr uint16_t Green = 0x07E0;
constexpr uint16_t Blue = 0x001F;

}  // namespace UiColour
