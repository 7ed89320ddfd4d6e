// Picture buttons: the button and its family, the tab button and the
// draggable button.
#include "platform/tick_clock.h"
#include "ui/wb_menu_controls.h"

namespace {

constexpr uint32_t PressedTime = 250;

// Frame State of a strip of Width-wide frames.
TRect FrameRect(int32_t State, int32_t Width, int32_t Height) {
  return TRect{State * Width, 0, State * Width + Width, Height};
}

void DrawStripFrame(const Twb_GrBasic& Control, int32_t State, bool Transparent) {
  if (Control.FPicture == -1) return;
  const TPoint origin = Control.ParentOrigin();
  DrawMenuPictureRect(Control.FPicture, origin.X + Control.FLeft, origin.Y + Control.FTop,
                      FrameRect(State, Control.FWidth, Control.FHeight), Transparent);
}

// Over the control and over an opaque pixel of its current frame.
bool HitsStrip(const Twb_GrBasic& Control, int32_t State, const Twb_MenuHandler& Handler) {
  if (!Control.MouseInside(Handler)) return false;
  const TRect rect = Control.ScreenRect();
  // Frames lie side by side, so the column shifts by State widths: 3 pixels into a 20-wide control
  // in state 1 reads column 23. The rectangle test above keeps it inside that frame.
  return MenuPictureOpaqueAt(Control.FPicture, Handler.FMouseX - rect.Left + State * Control.FWidth,
                             Handler.FMouseY - rect.Top);
}

// Back to frame 0 once more than 250 ms passed since the press; true when
// it went back now.
bool EndPress(int32_t& State, uint32_t PressTime) {
  // The reset goes with the test, so a press gives true only once; the closing buttons rely on
  // this to hide their window once per press.
  if (State != 1 || TickClock - PressTime <= PressedTime) return false;
  State = 0;
  return true;
}

}  // namespace

Twb_Button::Twb_Button(Twb_GrBasic* Parent) : Twb_GrBasic(Parent) {
  FPicture = -1;
  FEnabled = 1;
  FFontColor = 0x0841;
}

// Centres by byte count times cell width. FLeft and FTop are part of the result, so it goes stale
// on a move, which is why the setters repeat it. Left 20, width 100 and two characters of 8 give
// 20 + 42.
void Twb_Button::CentreCaption() {
  FCaptionY = FTop + (FHeight - FLineHeight) / 2;
  FCaptionX = FLeft + (FWidth - static_cast<int32_t>(FCaption.size()) * FCharWidth) / 2;
}

void Twb_Button::SetFontSize(uint8_t Size) {
  GetFontCellSize(Size, FCharWidth, FLineHeight);
  CentreCaption();
}

void Twb_Button::SetCaption(const std::string& Text) {
  FCaption = Text;
  CentreCaption();
}

Twb_GrBasic* Twb_Button::SetLeft(int32_t Value) {
  Twb_GrBasic::SetLeft(Value);
  CentreCaption();
  return this;
}

Twb_GrBasic* Twb_Button::SetTop(int32_t Value) {
  Twb_GrBasic::SetTop(Value);
  CentreCaption();
  return this;
}

void Twb_Button::SetWidth(int32_t Value) {
  Twb_GrBasic::SetWidth(Value);
  CentreCaption();
}

void Twb_Button::SetHeight(int32_t Value) {
  Twb_GrBasic::SetHeight(Value);
  CentreCaption();
}

void Twb_Button::SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
  Twb_GrBasic::SetBounds(Left, Top, Width, Height);
  CentreCaption();
}

bool Twb_Button::PressTimeOver() { return EndPress(FState, FPressTime); }

void Twb_Button::DrawFrame(bool Transparent) { DrawStripFrame(*this, FState, Transparent); }

void Twb_Button::DrawCaption() {
  if (FCaption.empty()) return;
  const TPoint origin = ParentOrigin();
  DrawControlText(0, origin.X + FCaptionX, origin.Y + FCaptionY, 0, FFontColor, FBackColor, FWidth,
                  FLineHeight, FCaption, true);
}

void Twb_Button::Paint() {
  // The reset comes before drawing and before the hit test, which both read FState. Without a
  // paint this button stays pressed, however much time passes.
  PressTimeOver();
  DrawFrame(true);
  DrawCaption();
}

void Twb_Button::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (HitsStrip(*this, FState, Handler)) Handler.FHovered = this;
}

void Twb_Button::MouseDown(uint8_t, int32_t, int32_t) {
  // State 1 blocks further presses until a paint resets it. It is set before the callbacks, so a
  // press made from inside them is ignored too.
  if (!FEnabled || FState == 1) return;
  FPressTime = TickClock;
  FState = 1;
  if (OnMouseDown) OnMouseDown();
  if (OnClick) OnClick(FTag);
}

void Twb_Button::RightMouseDown(uint8_t, int32_t, int32_t) {
  if (FEnabled && OnRightClick) OnRightClick();
}

void Twb_ModalButton::Paint() {
  // The click is reported at the press, but the window is hidden only when the pressed frame ends.
  if (PressTimeOver() && FParent && MenuHandler) MenuHandler->HideForm(FParent);
  DrawFrame(true);
  DrawCaption();
}

void Twb_ModalButton::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (FVisible) return Twb_Button::PaintAndHitTest(Handler);
  // A button hidden while pressed still has to run its timer, or its window would stay open.
  if (PressTimeOver() && FParent && MenuHandler) MenuHandler->HideForm(FParent);
}

void Twb_ModalButton2::Paint() {
  PressTimeOver();
  DrawFrame(FTransparent);
  DrawCaption();
}

void Twb_DoCloseButton::Paint() {
  if (PressTimeOver()) {
    if (FParent && MenuHandler) MenuHandler->HideForm(FParent);
    // Runs after the hide request and replaces the callback at the press; this class does not call
    // OnClick.
    if (OnMouseDown) OnMouseDown();
  }
  DrawFrame(true);
}

void Twb_DoCloseButton::MouseDown(uint8_t, int32_t, int32_t) {
  if (!FEnabled || FState == 1) return;
  FPressTime = TickClock;
  FState = 1;
}

void Twb_TabButton::SetSelected(bool Value) {
  FSelected = Value;
  FState = Value ? 1 : 0;
}

void Twb_TabButton::Paint() {
  // PressTimeOver is left out, or a selected tab would fall back to frame 0 after 250 ms. A
  // pressed tab stays down until SetSelected(false).
  DrawFrame(true);
  DrawCaption();
}

void Twb_TabButton::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (HitsStrip(*this, FState, Handler)) Handler.FHovered = this;
}

void Twb_TabButton::MouseDown(uint8_t Shift, int32_t X, int32_t Y) {
  // Written before the base call so that OnClick can already read the new tag from the parent; a
  // disabled or selected tab writes it too.
  if (FParent) FParent->FTag = FTag;
  Twb_Button::MouseDown(Shift, X, Y);
}

// ---------------------------------------------------------------------------

Twb_DragButton::Twb_DragButton(Twb_GrBasic* Parent) : Twb_GrBasic(Parent) { FEnabled = 1; }

void Twb_DragButton::Paint() {
  EndPress(FState, FPressTime);
  DrawStripFrame(*this, FState, true);
}

void Twb_DragButton::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (HitsStrip(*this, FState, Handler)) Handler.FHovered = this;
}

void Twb_DragButton::MouseDown(uint8_t, int32_t, int32_t) {
  if (!FEnabled || FState == 1) return;
  FPressTime = TickClock;
  FState = 1;
}

void Twb_DragButton::MouseDrag(uint8_t, int32_t X, int32_t Y) {
  FDragged = 1;
  FLeft = X - FWidth / 2;
  FTop = Y - FHeight / 2;
}

void Twb_DragButton::MouseUp(uint8_t, int32_t, int32_t) {
  // The flag is cleared before either callback runs. A drop goes to whatever is hovered at
  // release; without a drag the release counts as the click.
  const bool dragged = FDragged;
  FDragged = 0;
  if (dragged) {
    if (OnDragDrop) OnDragDrop(this, MenuHandler ? MenuHandler->FHovered : THoveredRef());
  } else if (OnClick) {
    OnClick(FTag);
  }
}
