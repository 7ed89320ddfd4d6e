// The editor at its least: a control with a text, as the window stream
// stores it.
#include "ui/wb_menu.h"

Twb_Editor::Twb_Editor(Twb_GrBasic* Parent) : Twb_GrBasic(Parent) {
  FPicture = -1;
  FFontColor = 0xFFFF;
  FEnabled = 1;
}

void Twb_Editor::Paint() {
  const TPoint origin = ParentOrigin();
  const int32_t x = origin.X + FLeft, y = origin.Y + FTop;
  DrawControlText(0, x, y, 0, FCaptionColor, FBackColor, FWidth, 15, FCaption, true);
  DrawControlText(0, x + 8 * int32_t(FCaption.size()), y, 0, FFontColor, FBackColor, FWidth, 15,
                  FText, true);
}

void Twb_Editor::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.HoveredObject = this;
}
