// Small control variants: the picture control of the extra widget set and
// the draggable strip window. (The tab button lives with the buttons, the
// mail picture with the images.)
#include "ui/wb_menu_controls.h"

TB_Image::TB_Image(Twb_GrBasic* Parent) : Twb_GrBasic(Parent) {
  FEnabled = 1;
  FBackColor = 0;
  FFontColor = 2113;
  // A negative picture number means none: PaintAndHitTest then neither draws the control nor lets
  // it take the hover.
  FPicture = -1;
}

// The width assumes 8 pixels a character. Set bounds and alignment first, since the place is
// worked out here and not while painting: four characters in a width of 100 start 34 pixels in
// when centred, 68 when right-aligned.
void TB_Image::SetText(const std::string& Text) {
  FText = Text;
  FTextWidth = 8 * static_cast<int32_t>(Text.size());
  // Placed once, from the parent window's position at this moment.
  const int32_t px = FParent ? FParent->FLeft : 0, py = FParent ? FParent->FTop : 0;
  FTextY = py + FTop + (FHeight - FTextHeight) / 2;
  switch (FAlignment) {
    case 0: FTextX = px + FLeft; break;
    case 1: FTextX = px + FLeft + (FWidth - FTextWidth) / 2; break;
    case 2: FTextX = px + FLeft + FWidth - FTextWidth; break;
    default: break;
  }
}

void TB_Image::SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
  Twb_GrBasic::SetBounds(Left, Top, Width, Height);
  // Each call resets the source to the top left corner at the control's size, so set any other
  // FSourceRect afterwards.
  FSourceRect = TRect{0, 0, FWidth, FHeight};
}

void TB_Image::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible || FPicture < 0) return;
  const TPoint origin = ParentOrigin();
  DrawMenuPictureRect(FPicture, origin.X + FLeft, origin.Y + FTop, FSourceRect, true);
  if (!FText.empty())
    DrawControlText(0, FTextX, FTextY, 0, FFontColor, FBackColor, FTextWidth, FTextHeight, FText,
                    true);
  // A disabled picture still takes the hover; FEnabled is tested in the mouse handlers.
  if (MouseInside(Handler)) Handler.FHovered = this;
}

void TB_Image::MouseDown(uint8_t, int32_t, int32_t) {
  if (FEnabled && OnMouseDown) OnMouseDown(FTag);
}

void TB_Image::MouseUp(uint8_t, int32_t, int32_t) {
  if (FEnabled && OnMouseUp) OnMouseUp(FTag);
}

// ---------------------------------------------------------------------------

Tpelk_FloatForm::Tpelk_FloatForm(int32_t Mode) : Twb_Form(NoFrame{}) { FDraggable = Mode == 1; }

// The grab offset keeps the grabbed point under the mouse: a press at X 130 in a window at 100
// stores 30, and a drag to 150 moves the window to 120.
void Tpelk_FloatForm::MouseDown(uint8_t, int32_t X, int32_t Y) {
  if (!FDraggable) return;
  if (X < FLeft || X >= FLeft + FWidth || Y < FTop || Y >= FTop + FHeight) return;
  FDragging = 1;
  FGrabX = X - FLeft;
  FGrabY = Y - FTop;
}

void Tpelk_FloatForm::MouseDrag(uint8_t, int32_t X, int32_t Y) {
  if (!FDragging) return;
  SetLeft(X - FGrabX);
  SetTop(Y - FGrabY);
}

void Tpelk_FloatForm::MouseUp(uint8_t, int32_t, int32_t) { FDragging = 0; }
