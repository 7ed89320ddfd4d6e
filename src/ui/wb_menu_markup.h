#pragma once
// Colour markup in the toolkit's texts and the character cells of its font
// sizes (wb_menu_markup.cpp); light, for the code that draws or strips
// marked texts without the toolkit's classes.
#include <cstdint>
#include <string>

#include "ui/wb_menu_type.h"

// Keys of a markup item.
enum TCommandType : uint8_t { cmdFontColor, cmdBackColor };

// Character cell of a font size: 0 8 x 15, 1 10 x 19, 2 12 x 24; other
// sizes leave Width and Height unchanged.
void GetFontCellSize(int32_t FontSize, int32_t& Width, int32_t& Height);
// Draws Text at (X, Y) on the back surface with the small font, transparent,
// starting in BackColor and FontColor and changing them at every markup
// block "[[[Key=Value ...]]]" (keys FontColor and BackColor, values the
// colour names of TColorType, matched without regard to ASCII case).
void DrawMarkedText(int32_t X, int32_t Y, int32_t WrapWidth, const std::string& Text,
                    int32_t FontSize, TColor565 BackColor, TColor565 FontColor);
// Text without its markup blocks.
std::string StripMarkup(const std::string& Text);
