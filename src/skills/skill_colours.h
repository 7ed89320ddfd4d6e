#pragma once
// The named 5-6-5 colours the skill windows draw their texts in; a file
// takes the ones it uses with `using SkillColour::Yellow;`.
#include <cstdint>

namespace SkillColour {

constexpr uint16_t Blue = 0x001F, Yellow = 0xFFE0, Grey = 0x8410, Dark = 2113, Red = 0xF800,
                   Green = 0x07E0;

}  // namespace SkillColour
