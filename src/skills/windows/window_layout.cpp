/*
 * Draws the skill windows' row texts through DrawControlText, left or right aligned.
 */
#include "skills/windows/window_layout.h"

#include "ui/wb_menu_pictures.h"

void DrawRowText(int32_t X, int32_t Y, uint16_t Colour, uint16_t Back, const std::string& Text,
                 int32_t Wrap) {
  DrawControlText(0, X, Y, 0, Colour, Back, Wrap, 15, Text, Back == 0);
}

void DrawRowTextRight(int32_t X, int32_t Y, uint16_t Colour, uint16_t Back,
                      const std::string& Text) {
  // Counts bytes, not characters: "342" starts 24 pixels left of X.
  DrawRowText(X - 8 * int32_t(Text.size()), Y, Colour, Back, Text);
}
