// Pop-up forms: the plain pop-up and the scrolling list pop-up, and the
// scroll thumb the list pop-up scrolls with.
#include <algorithm>
#include <cmath>

#include "ui/wb_menu_controls.h"

// --- Scroll thumb ----------------------------------------------------------------

Twb_ScrollButton::Twb_ScrollButton(Twb_GrBasic* Parent) : Twb_GrBasic(Parent) { FEnabled = 1; }

// Pushes a thumb that lies before the new limit onto it. FOrientation picks the coordinate (1 the
// top, otherwise the left), so it has to be set before the limits.
void Twb_ScrollButton::SetMinPos(int32_t Value) {
  FMinPos = Value;
  int32_t& pos = FOrientation == 1 ? FTop : FLeft;
  if (pos < Value) pos = Value;
}

void Twb_ScrollButton::SetMaxPos(int32_t Value) {
  FMaxPos = Value;
  int32_t& pos = FOrientation == 1 ? FTop : FLeft;
  if (pos > Value) pos = Value;
}

// Spreads the possible top rows over the thumb's way. From 20 to 169 with 30 rows and 8 visible,
// top row 11 gives 20 + 149 * 11 / 22 = 94. When all rows fit, the divisor could be 0, so the
// thumb goes to its start instead.
void Twb_ScrollButton::PlaceForTopRow(int32_t Top, int32_t Rows, int32_t Visible) {
  int32_t& pos = FOrientation == 1 ? FTop : FLeft;
  pos = Rows <= Visible ? FMinPos
                        : FMinPos + int32_t(int64_t(FMaxPos - FMinPos) * Top / (Rows - Visible));
}

// The reverse of PlaceForTopRow, or -1 when nothing can scroll. Both round down, so a round trip
// can lose a row: the thumb at 94 in that example reads back as 1628 / 149 = 10.
int32_t Twb_ScrollButton::TopRowAtThumb(int32_t Rows, int32_t Visible) const {
  const int32_t span = FMaxPos - FMinPos;
  if (Rows <= Visible || span <= 0) return -1;
  const int32_t pos = FOrientation == 1 ? FTop : FLeft;
  return int32_t(int64_t(pos - FMinPos) * (Rows - Visible) / span);
}

void Twb_ScrollButton::Paint() {
  const TPoint origin = ParentOrigin();
  DrawMenuPicture(FPicture, origin.X + FLeft, origin.Y + FTop, true);
}

void Twb_ScrollButton::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  const TPoint origin = ParentOrigin();
  // Only opaque pixels of the picture count; under a transparent one, whatever was hit before
  // stays hovered.
  if (MenuPictureOpaqueAt(FPicture, Handler.FMouseX - (origin.X + FLeft),
                          Handler.FMouseY - (origin.Y + FTop)))
    Handler.FHovered = this;
}

void Twb_ScrollButton::MouseDown(uint8_t, int32_t X, int32_t Y) {
  if (!FEnabled) return;
  FPressed = 1;
  // The distance from the thumb's edge to the pointer. MouseDrag subtracts it, so the thumb does
  // not jump when the drag begins.
  FGrabOffset = FOrientation == 1 ? Y - FTop : X - FLeft;
}

void Twb_ScrollButton::MouseDrag(uint8_t, int32_t X, int32_t Y) {
  if (!FPressed) return;
  // std::clamp needs its upper limit at or above the lower one; a list form 40 high has FMaxPos 9
  // and FMinPos 20.
  const int32_t pos = std::clamp((FOrientation == 1 ? Y : X) - FGrabOffset, FMinPos,
                                 std::max(FMinPos, FMaxPos));
  (FOrientation == 1 ? FTop : FLeft) = pos;
  // Called after the position is stored, because ThumbMoved reads it from the thumb.
  if (OnChange) OnChange();
}

void Twb_ScrollButton::MouseUp(uint8_t, int32_t, int32_t) {
  if (!FEnabled) return;
  const bool pressed = FPressed;
  // Cleared before OnRelease, which runs only if the press began on this thumb.
  FPressed = 0;
  if (pressed && OnRelease) OnRelease();
}

// --- Pop-ups -------------------------------------------------------------------------

void Twb_PopForm::Popup(int32_t X, int32_t Y) {
  // A 0 in either coordinate keeps the present place, so (0, 300) does not move the form.
  if (X != 0 && Y != 0) {
    FLeft = X;
    FTop = Y;
  }
  if (MenuHandler) MenuHandler->ShowPopup(this);
}

void TSolidForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // The whole rectangle takes the mouse, and does so before the children are painted, so a child
  // under the mouse replaces the form as the hovered control.
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void TDorv_PopForm::Popup(int32_t X, int32_t Y) {
  if (X != 0 && Y != 0) {
    FLeft = X;
    FTop = Y;
  }
  if (MenuHandler) MenuHandler->ShowScrollPopup(this);
}

// Needs the form's final bounds, since every part is placed from FWidth and FHeight.
void TDorv_PopForm::CreateScrollButtons() {
  FTopRow = 0;
  FShownRows = 0;
  FSelectedRow = -1;
  FHighlightPicture = MenuPictureNumber("ash011");
  FUpButton = new Twb_Button(this);
  FUpButton->SetBounds(FWidth - 18, 4, 15, 15);
  FUpButton->FPicture = MenuPictureNumber("npg001");
  FUpButton->OnMouseDown = [this] { LineUp(); };
  FDownButton = new Twb_Button(this);
  FDownButton->SetBounds(FWidth - 18, FHeight - 19, 15, 15);
  FDownButton->FPicture = MenuPictureNumber("npg002");
  FDownButton->OnMouseDown = [this] { LineDown(); };
  FThumb = new Twb_ScrollButton(this);
  FThumb->SetBounds(FWidth - 15, 20, 10, 10);
  FThumb->FPicture = MenuPictureNumber("scr005");
  FThumb->FOrientation = 1;
  FThumb->FMinPos = 20;
  // The thumb is 10 high, so at this limit it ends at FHeight - 21, two pixels above the down
  // button.
  FThumb->FMaxPos = FHeight - 31;
  FThumb->OnChange = [this] { ThumbMoved(); };
  // While dragged the thumb follows the mouse freely; the release sets it to the exact place of
  // the row reached.
  FThumb->OnRelease = [this] { PlaceThumb(); };
  // Height / 20 to the nearest whole number, halves to the even neighbour.
  FVisibleRows = uint8_t(std::max(0, int32_t(std::nearbyint(FHeight / 20.0)) - 2));
  FTag = 0;
}

// Call it after CreateScrollButtons, which works out FVisibleRows.
void TDorv_PopForm::SetRowCount(int32_t Count) {
  FTopRow = 0;
  FRowCount = Count;
  FShownRows = std::min(Count, int32_t(FVisibleRows));
}

void TDorv_PopForm::LineUp() {
  if (FTopRow < 1) return;
  FTopRow -= 1;
  PlaceThumb();
}

void TDorv_PopForm::LineDown() {
  // The last top row still fills the form. With 5 rows and 8 visible the limit is -3, so row 0
  // already stops here.
  if (FTopRow >= FRowCount - FVisibleRows) return;
  FTopRow += 1;
  PlaceThumb();
}

void TDorv_PopForm::ThumbMoved() {
  if (!FThumb || FVisibleRows >= FRowCount) return;
  const int32_t span = FThumb->FMaxPos - FThumb->FMinPos;
  // Keeps the division below from a zero or negative way, as on a very short form.
  if (span <= 0) return;
  // In 64 bits: a long list times the thumb's way would not fit 32.
  FTopRow = int32_t(int64_t(FRowCount - FVisibleRows) * (FThumb->FTop - FThumb->FMinPos) / span);
}

// Writes FTop directly, so OnChange does not run and the top row is not worked out again from the
// rounded position.
void TDorv_PopForm::PlaceThumb() {
  if (!FThumb) return;
  if (FVisibleRows >= FRowCount)
    FThumb->FTop = FThumb->FMinPos;
  else
    FThumb->FTop = FThumb->FMinPos + int32_t(int64_t(FThumb->FMaxPos - FThumb->FMinPos) * FTopRow /
                                             (FRowCount - FVisibleRows));
}
