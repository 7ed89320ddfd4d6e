// Labels: the self-sizing label, the fixed label and its hinting variant.
#include <algorithm>

#include "platform/tick_clock.h"
#include "ui/wb_menu_controls.h"

namespace {

// GetFontCellSize leaves its outputs alone for a size other than 0, 1 or 2, so the starting values
// make such a size measure like size 0.
int32_t LineHeightOf(uint8_t FontSize) {
  int32_t width = 8, height = 15;
  GetFontCellSize(FontSize, width, height);
  return height;
}

// Flips the blink phase once more than 250 ms passed since the last flip.
void StepBlink(uint8_t Blink, uint8_t& Phase, uint32_t& Time) {
  if (!Blink || TickClock - Time <= 250) return;
  Phase = Phase ? 0 : 1;
  // Counting restarts from now, so a long gap between paints gives one flip and not several.
  Time = TickClock;
}

}  // namespace

// Rotates the channels: red takes green, green takes blue and blue takes red. Green has six bits
// and the others five, so it is halved on the way out and blue is doubled on the way in. Pure red
// 0xF800 becomes blue 0x001F.
TColor565 BlinkColorOf(TColor565 FontColor) {
  const int32_t r = FontColor >> 11, g = (FontColor >> 5) & 0x3F, b = FontColor & 0x1F;
  const auto pack = [](int32_t red, int32_t green, int32_t blue) {
    return TColor565((red << 11) | (green << 5) | blue);
  };
  const TColor565 rotated = pack(g >> 1, 2 * b, r);
  if (rotated != FontColor) return rotated;
  // Reached when the rotation gives the same colour, as for grey 0x4208: channels (8, 16, 8)
  // become (16, 8, 16), which is 0x8110. The cap at 31 keeps a doubled value from spilling into
  // the neighbouring channel.
  return pack(std::min(2 * (g >> 1), 31), b, std::min(2 * r, 31));
}

// ---------------------------------------------------------------------------

Twb_Label::Twb_Label(Twb_GrBasic* Parent) : Twb_GrBasic(Parent) {
  FBackColor = 0xFFFF;
  FTransparent = 1;
  FBlinkColor = BlinkColorOf(FFontColor);
}

// Caches the text size that Realign and Paint rely on, so it has to run after a change of caption
// or font size and before Realign.
void Twb_Label::Measure() {
  FTextWidth = ControlTextWidth(FFontSize, FCaption, FStyle);
  FTextHeight = LineHeightOf(FFontSize);
}

void Twb_Label::Realign() {
  const int32_t clientWidth = FParent ? FParent->GetClientRect().Width() : 800;
  FCaptionY = FTextHeight < FHeight ? (FHeight - FTextHeight) / 2 : 0;
  switch (FAlignment) {
    case 0:
      FCaptionX = 0;
      break;
    case 1:
      FCaptionX = (FWidth - FTextWidth) / 2;
      // Centring moves the label itself within its parent as well as the text within the label.
      // With a client width of 300, a label 100 wide and text 16 wide, FLeft becomes 100 and
      // FCaptionX 42.
      FLeft = (clientWidth - FWidth) / 2;
      break;
    case 2:
      FCaptionX = FWidth - FTextWidth;
      FLeft = FLeft + FWidth - FTextWidth;
      break;
    default:
      break;
  }
}

void Twb_Label::SetCaption(const std::string& Text) {
  if (Text == FCaption) return;
  FCaption = Text;
  Measure();
  Realign();
  if (FAutoSize) {
    FWidth = FTextWidth;
    FHeight = FTextHeight;
  }
}

void Twb_Label::SetAutoSize(bool Value) {
  FAutoSize = Value;
  if (!Value) return;
  // The measured size is taken over before Realign, so centring uses the new width and both
  // caption offsets come out as 0.
  Measure();
  FWidth = FTextWidth;
  FHeight = FTextHeight;
  Realign();
}

void Twb_Label::SetFontSize(uint8_t Size) {
  if (Size == FFontSize) return;
  FFontSize = Size;
  Measure();
  if (FAutoSize) {
    FWidth = FTextWidth;
    FHeight = FTextHeight;
  }
  Realign();
}

void Twb_Label::SetAlignment(uint8_t Value) {
  FAlignment = Value;
  Realign();
}

void Twb_Label::SetPosition(int32_t Left, int32_t Top) {
  FLeft = Left;
  FTop = Top;
  // Passing the current flag back measures and aligns an auto-sized label again; with auto-sizing
  // off, only the position changes.
  SetAutoSize(FAutoSize);
}

Twb_GrBasic* Twb_Label::SetLeft(int32_t Value) {
  Twb_GrBasic::SetLeft(Value);
  // Runs after the new value is stored, so a centred label returns to the middle of its parent
  // whatever Value was.
  Realign();
  return this;
}

Twb_GrBasic* Twb_Label::SetTop(int32_t Value) {
  Twb_GrBasic::SetTop(Value);
  Realign();
  return this;
}

void Twb_Label::SetFontColor(TColor565 Value) {
  if (Value == FFontColor) return;
  FFontColor = Value;
  FBlinkColor = BlinkColorOf(FFontColor);
}

void Twb_Label::SetBackColor(TColor565 Value) {
  if (Value == FBackColor) return;
  FBackColor = Value;
  FBlinkColor = BlinkColorOf(FFontColor);
}

void Twb_Label::Paint() {
  StepBlink(FBlink, FBlinkPhase, FBlinkTime);
  const TPoint origin = ParentOrigin();
  // The phase can still be 1 when blinking is switched off, so FBlink is tested too and the font
  // colour returns.
  const TColor565 colour = FBlink && FBlinkPhase == 1 ? FBlinkColor : FFontColor;
  DrawControlText(FFontSize, origin.X + FLeft + FCaptionX, origin.Y + FTop + FCaptionY, FStyle,
                  colour, FBackColor, FTextWidth, FTextHeight, FCaption, FTransparent);
}

void Twb_Label::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
}

// ---------------------------------------------------------------------------

Twb_FixedLabel::Twb_FixedLabel(Twb_GrBasic* Parent) : Twb_GrBasic(Parent) {
  FBackColor = 0xFFFF;
  FTransparent = 1;
  FBlinkColor = BlinkColorOf(FFontColor);
}

// Takes the text width as bytes times cell width and moves only the caption, leaving FLeft alone.
// Three bytes of 8 pixels in a width of 100 start at 38 when centred and at 76 when right-aligned.
void Twb_FixedLabel::Realign() {
  const int32_t textWidth = static_cast<int32_t>(FCaption.size()) * FCharWidth;
  FCaptionY = FLineHeight < FHeight ? (FHeight - FLineHeight) / 2 : 0;
  switch (FAlignment) {
    case 0: FCaptionX = 0; break;
    case 1: FCaptionX = (FWidth - textWidth) / 2; break;
    case 2: FCaptionX = FWidth - textWidth; break;
    default: break;
  }
}

void Twb_FixedLabel::SetAlignment(uint8_t Value) {
  FAlignment = Value;
  Realign();
}

void Twb_FixedLabel::SetFontSize(uint8_t Size) {
  FFontSize = Size;
  // The cell size must be fetched before Realign, which computes both offsets from it.
  GetFontCellSize(Size, FCharWidth, FLineHeight);
  Realign();
}

void Twb_FixedLabel::SetCaption(const std::string& Text) {
  if (Text == FCaption) return;
  FCaption = Text;
  Realign();
}

Twb_GrBasic* Twb_FixedLabel::SetLeft(int32_t Value) {
  Twb_GrBasic::SetLeft(Value);
  Realign();
  return this;
}

Twb_GrBasic* Twb_FixedLabel::SetTop(int32_t Value) {
  Twb_GrBasic::SetTop(Value);
  Realign();
  return this;
}

void Twb_FixedLabel::SetFontColor(TColor565 Value) {
  if (Value == FFontColor) return;
  FFontColor = Value;
  FBlinkColor = BlinkColorOf(FFontColor);
}

void Twb_FixedLabel::SetBackColor(TColor565 Value) {
  if (Value == FBackColor) return;
  FBackColor = Value;
  FBlinkColor = BlinkColorOf(FFontColor);
}

void Twb_FixedLabel::Paint() {
  StepBlink(FBlink, FBlinkPhase, FBlinkTime);
  const TPoint origin = ParentOrigin();
  const TColor565 colour = FBlink && FBlinkPhase == 1 ? FBlinkColor : FFontColor;
  DrawControlText(FFontSize, origin.X + FLeft + FCaptionX, origin.Y + FTop + FCaptionY, 0, colour,
                  FBackColor, FWidth, FLineHeight, FCaption, FTransparent);
}

// Leaves FHovered untouched, so the mouse finds whatever was hit beneath the label, such as its
// window.
void Twb_FixedLabel::PaintAndHitTest(Twb_MenuHandler&) {
  if (FVisible) Paint();
}

void TDorv_Label::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
}

// Draws the hint as a filled strip 19 pixels high, starting 20 below the label's top. The width
// allows 8 pixels a byte plus 2 on either side, so ten bytes give 84.
void TDorv_Label::PaintHint() {
  if (!BackSurface) return;
  const TPoint origin = ParentOrigin();
  const int32_t x = origin.X + FLeft, y = origin.Y + FTop + 20;
  const int32_t width = 8 * static_cast<int32_t>(FHint.size()) + 4;
  FillControlRect(TRect{x, y, x + width, origin.Y + FTop + 39}, 0xFFE0);
  DrawControlText(0, x + 2, y + 2, 0, 0x0841, 0, width, 19, FHint, true);
}
