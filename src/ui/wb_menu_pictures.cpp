// What the controls draw: interface pictures, item icons, texts and fills,
// all on BackSurface. Every picture the toolkit draws goes through here.
#include "platform/surface.h"
#include "text/wb_tpu_chin.h"
#include "ui/wb_menu.h"

// Interface pictures and item icons come from the picture caches, which are
// not part of the client yet: until they are, no picture has a name and
// nothing is drawn.
int32_t MenuPictureNumber(const std::string&) { return -1; }
void DrawMenuPicture(int32_t, int32_t, int32_t, bool) {}
void DrawMenuPictureRect(int32_t, int32_t, int32_t, const TRect&, bool) {}
bool MenuPictureOpaqueAt(int32_t, int32_t, int32_t) { return false; }
void DrawItemIcon(int32_t, int32_t, int32_t) {}
void SetItemDragIcon(int32_t) {}

void DrawControlText(int32_t FontSize, int32_t X, int32_t Y, int32_t Style, TColor565 FontColor,
                     TColor565 BackColor, int32_t WrapWidth, int32_t LineHeight,
                     const std::string& Text, bool Transparent) {
  if (!BackSurface || !ChineseRenderer || Text.empty()) return;
  Twb_Chinese& r = *ChineseRenderer;
  const uint8_t style = static_cast<uint8_t>(Style);
  switch (FontSize) {
    case 1:
      r.DrawTextMedium(X, Y, style, FontColor, BackColor, WrapWidth, LineHeight, Text,
                       *BackSurface, Transparent);
      break;
    case 2:
      r.DrawTextLarge(X, Y, style, FontColor, BackColor, WrapWidth, LineHeight, Text,
                      *BackSurface, Transparent);
      break;
    default:
      r.DrawText(X, Y, style, FontColor, BackColor, WrapWidth, LineHeight, Text, *BackSurface,
                 Transparent);
      break;
  }
}

int32_t ControlTextWidth(int32_t FontSize, const std::string& Text, int32_t Style) {
  switch (FontSize) {
    case 1: return Twb_Chinese::TextWidthMedium(Text, Style);
    case 2: return Twb_Chinese::TextWidthLarge(Text, Style);
    default: return Twb_Chinese::TextWidth(Text, Style);
  }
}

void FillControlRect(const TRect& Rect, TColor565 Colour) {
  if (BackSurface) BackSurface->FillRect(Rect, Colour);
}
