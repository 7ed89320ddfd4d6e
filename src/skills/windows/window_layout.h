#pragma once
// What the skill windows share of their layout: the width of their frames'
// border and the text of a list row.
#include <cstdint>
#include <string>

// The border of the skill windows' frames; the windows place their controls
// at their picture's coordinates less this border.
constexpr int32_t kSkillWindowBorder = 8;

// A list row's text (GB) in font 0, 15 high, wrapped at Wrap; on Back, or
// drawn transparent when Back is 0.
void DrawRowText(int32_t X, int32_t Y, uint16_t Colour, uint16_t Back, const std::string& Text,
                 int32_t Wrap = 800);
// The same text ending at X, 8 pixels a byte (the numbers of a row).
void DrawRowTextRight(int32_t X, int32_t Y, uint16_t Colour, uint16_t Back, const std::string& Text);
