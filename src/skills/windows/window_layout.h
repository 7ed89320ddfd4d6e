#pragma once
// What the skill windows share of their layout: the width of their frames'
// border and their texts in the small font.
#include <cstdint>
#include <string>

// The border of the skill windows' frames; the windows place their controls
// at their picture's coordinates less this border.
constexpr int32_t kSkillWindowBorder = 8;

// A text (GB) of the windows' rows, headings and values: font 0, lines 15
// high, wrapped at Wrap; on Back, or drawn transparent when Back is 0.
void DrawRowText(int32_t X, int32_t Y, uint16_t Colour, uint16_t Back, const std::string& Text,
                 int32_t Wrap = 800);
// The same text ending at X, 8 pixels a byte (the numbers of a row).
void DrawRowTextRight(int32_t X, int32_t Y, uint16_t Colour, uint16_t Back,
                      const std::string& Text);
