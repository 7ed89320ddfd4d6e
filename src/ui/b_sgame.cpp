// Owner-drawn objects of the small games.
#include "ui/b_sgame.h"

#include <algorithm>

#include "engine/CommonUtils.h"
#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/tick_clock.h"
#include "text/wb_tpu_chin.h"
#include "ui/wb_menu_type.h"

namespace {

// Clamps before the cast, so a value outside the range sticks at the nearest end instead of
// wrapping: -5 gives 0, not 65531, and 70000 gives 65535.
uint16_t U16(int32_t V) { return uint16_t(std::clamp(V, 0, 0xFFFF)); }

// The right and bottom edges are outside, so two objects that touch never both count as hovered: X
// 302 with W 196 covers 302 to 497.
bool MouseIn(const Twb_MenuHandler& Handler, int32_t X, int32_t Y, int32_t W, int32_t H) {
  return Handler.FMouseX >= X && Handler.FMouseX < X + W && Handler.FMouseY >= Y &&
         Handler.FMouseY < Y + H;
}

// Entry Name of an open archive, keyed on colour 0; nullptr without it.
std::unique_ptr<Twb_Mem8bit> LoadEntry(Twb_MrgFile& Archive, const std::string& Name) {
  return Archive.IndexOf(Name) < 0 ? nullptr : LoadKeyedPicture(&Archive, Name);
}

// Part Rect of Sheet, keyed, into the memory back buffer.
void DrawSheet(const Twb_Mem8bit* Sheet, int32_t X, int32_t Y, const TRect& Rect) {
  if (!Sheet || !BackBuffer || !BackBuffer->Bits || !Sheet->Bits) return;
  BackBuffer->DrawRect(X, Y, *Sheet, Rect, true);
}

// Part Rect of a cached picture, keyed, into the memory back buffer.
void DrawCachedToBuffer(int32_t Picture, int32_t X, int32_t Y, const TRect& Rect) {
  if (Picture < 0 || !CachePicDB || !BackBuffer || !BackBuffer->Bits) return;
  CachePicDB->DrawRectToPic(Picture, *BackBuffer, X, Y, Rect, true);
}

void DrawBufferText(int32_t X, int32_t Y, uint8_t Style, TColor565 Font, TColor565 Back,
                    int32_t Wrap, int32_t LineHeight, const std::string& Text) {
  if (Text.empty() || !ChineseRenderer || !BackBuffer || !BackBuffer->Bits) return;
  ChineseRenderer->DrawTextToPic(X, Y, Style, Font, Back, Wrap, LineHeight, Text, *BackBuffer,
                                 Back == 0);
}

}  // namespace

std::unique_ptr<Twb_Mem8bit> LoadMem8bitPicture(const std::string& ArchiveName,
                                                const std::string& PictureName) {
  // The archive object lives only for this call; the picture returned belongs to the caller.
  const std::unique_ptr<Twb_MrgFile> archive = Twb_MrgFile::OpenOptional(ArchiveName);
  return archive ? LoadEntry(*archive, PictureName) : nullptr;
}

// --- TB_SGameBtn ----------------------------------------------------------------------

TB_SGameBtn::TB_SGameBtn(Twb_MrgFile* Archive, const std::string& Name) {
  // Exactly one source is set up. If the archive lacks the entry, FSheet stays null and FPicture
  // stays -1, and Paint then draws nothing.
  if (Archive)
    FSheet = LoadEntry(*Archive, Name);
  else
    FPicture = MenuPictureNumber(Name);
}

// Defined here because the header only forward-declares Twb_Mem8bit, and the unique_ptr needs the
// complete type to delete it. The other destructors in this source are placed here for the same
// reason.
TB_SGameBtn::~TB_SGameBtn() = default;

void TB_SGameBtn::SetBounds(int32_t X, int32_t Y, int32_t Width, int32_t Height) {
  FX = U16(X);
  FY = U16(Y);
  FWidth = U16(Width);
  FHeight = U16(Height);
}

// Does not test the position; the caller decides from FHovered whether the press belongs here.
// Kind 0 reports at once. The other kinds only show the pressed frame and leave the click to
// Paint; another press before then restarts the wait.
void TB_SGameBtn::MouseDown(int32_t X, int32_t Y) {
  if (!FEnabled) return;
  if (FKind == 0) {
    if (OnClick) OnClick(X, Y);
    return;
  }
  FFrame = FKind == 1 ? 1 : 2;
  FPressTime = TickClock;
  FPending = true;
}

void TB_SGameBtn::Paint() {
  if (FPending) {
    // The click comes from the first paint more than 250 ms after the press: at 250 the button
    // still looks pressed, at 251 it fires. OnClick must not destroy the button, as its members
    // are read again below.
    if (TickClock - FPressTime > PressedMs) {
      FPending = false;
      FFrame = FKind == 2 && !FHovered ? 1 : 0;
      if (OnClick) OnClick(0, 0);
    }
  } else {
    // An idle toggle shows frame 1 until the mouse is over it. Hovered or disabled toggles and the
    // other kinds show frame 0.
    FFrame = FEnabled && FKind == 2 && !FHovered ? 1 : 0;
  }
  const TRect frame = MakeRect(FWidth * FFrame, 0, FWidth * (FFrame + 1), FHeight);
  if (FSheet)
    DrawSheet(FSheet.get(), FX, FY, frame);
  else
    DrawCachedToBuffer(FPicture, FX, FY, frame);
}

void TB_SGameBtn::PaintAndHitTest(const Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  // Must come before Paint, which picks a toggle's frame from FHovered. A hidden button returns
  // above, so its pending click waits until it is shown again.
  FHovered = MouseIn(Handler, FX, FY, FWidth, FHeight);
  Paint();
}

// --- TB_SGameImage ----------------------------------------------------------------------

TB_SGameImage::TB_SGameImage(Twb_MrgFile& Archive, const std::string& Name)
    : FSheet(LoadEntry(Archive, Name)) {}

TB_SGameImage::~TB_SGameImage() = default;

void TB_SGameImage::SetBounds(int32_t X, int32_t Y, int32_t Width, int32_t Height) {
  FX = U16(X);
  FY = U16(Y);
  FWidth = U16(Width);
  FHeight = U16(Height);
}

void TB_SGameImage::Paint() {
  if (FVisible && FSheet) DrawSheet(FSheet.get(), FX, FY, MakeRect(0, 0, FWidth, FHeight));
}

// --- TB_SGameLabel ----------------------------------------------------------------------

void TB_SGameLabel::SetBounds(int32_t X, int32_t Y, int32_t Width, int32_t Height) {
  FX = U16(X);
  FY = U16(Y);
  FWidth = U16(Width);
  FHeight = U16(Height);
}

void TB_SGameLabel::SetBlinking(bool On) {
  FBlinking = On;
  // Restarts the clock, so the current phase runs its full length from now.
  FPhaseTime = TickClock;
}

void TB_SGameLabel::SetVisible(bool On) {
  FVisible = On;
  FPhaseTime = TickClock;
}

void TB_SGameLabel::BlinkStep() {
  if (!FBlinking || TickClock < FPhaseTime) return;
  const int64_t since = int64_t(TickClock - FPhaseTime);
  // One call flips the phase at most once and times the next from now: after a gap of 1700 ms the
  // label changes once rather than catching up.
  if (since > (FPhaseOn ? FOnTime : FOffTime)) {
    FPhaseOn = !FPhaseOn;
    FPhaseTime = TickClock;
  }
}

void TB_SGameLabel::Paint() {
  BlinkStep();
  if (FVisible && FPhaseOn)
    DrawBufferText(FX, FY, 1, FFontColor, FBackColor, FWidth, FHeight, FText);
}

// --- TB_SGameMsgForm --------------------------------------------------------------------

TB_SGameMsgForm::TB_SGameMsgForm()
    : FYesButton(std::make_unique<TB_SGameBtn>(nullptr, "Yes001")),
      FNoButton(std::make_unique<TB_SGameBtn>(nullptr, "Yes002")) {
  FPicture = MenuPictureNumber("add004");
  FYesButton->SetBounds(FX + 30, FY + 100, 48, 20);
  FNoButton->SetBounds(FX + 113, FY + 100, 48, 20);
  // Both handlers hold this, so the panel must stay at its address. FShown is cleared before the
  // answer so that the callback can call Show for a follow-up message without having it hidden
  // again.
  FYesButton->OnClick = [this](int32_t, int32_t) {
    FShown = false;
    OnAnswer(true, FTag);
  };
  FNoButton->OnClick = [this](int32_t, int32_t) {
    FShown = false;
    OnAnswer(false, FTag);
  };
}

void TB_SGameMsgForm::Show(const std::string& Text, uint8_t Mode, int32_t Tag,
                           TMsgAnswer Callback, TDialogOwner Owner) {
  FShown = true;
  OnAnswer.Set(std::move(Callback), std::move(Owner));
  FTag = Tag;
  FYesButton->FVisible = Mode == 1 || Mode == 2;
  FNoButton->FVisible = Mode == 1;
  // A lone Yes is centred: (196 - 48) / 2 = 74.
  FYesButton->SetBounds(FX + (Mode == 2 ? 74 : 30), FY + 100, 48, 20);
  FMode = Mode;
  std::string wrapped = Text;
  WrapByColumns(wrapped, WrapChars);
  FLines.clear();
  size_t start = 0;
  // Splits at '\r'; an empty text still gives one empty line. At 8 pixels a byte, "ab" is 16 wide
  // and gets Left (196 - 16) / 2 = 90. Tops run 20, 40, 60, 80, so four lines end at 100, where
  // the buttons begin.
  for (;;) {
    const size_t end = wrapped.find('\r', start);
    const std::string line = wrapped.substr(start, end == std::string::npos ? end : end - start);
    const int32_t width = 8 * int32_t(line.size());
    const int32_t i = int32_t(FLines.size());
    FLines.push_back(TB_Str{line, (FWidth - width) / 2, 20 * i + 20, width, 20});
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

void TB_SGameMsgForm::MouseDown() {
  if (FMode != 0) return;
  FShown = false;
  OnAnswer(true, FTag);
  // Taken out and cleared before the call, so it runs once and the callback can install a new
  // OnClosed.
  const std::function<void()> closed = std::move(OnClosed);
  OnClosed = nullptr;
  if (closed) closed();
}

void TB_SGameMsgForm::PaintAndHitTest(const Twb_MenuHandler& Handler) {
  if (!FShown) return;
  FHovered = MouseIn(Handler, FX, FY, FWidth, FHeight);
  DrawCachedToBuffer(FPicture, FX, FY, MakeRect(0, 0, FWidth, FHeight));
  for (const TB_Str& line : FLines)
    DrawBufferText(FX + line.Left, FY + line.Top, 0, 0x0841, 0, line.Width, line.Height,
                   line.Text);
  // A button's delayed click, and so OnAnswer, runs inside these calls. The callback must not
  // destroy the panel, which is still in use here.
  FYesButton->PaintAndHitTest(Handler);
  FNoButton->PaintAndHitTest(Handler);
}

// --- TB_Timer -------------------------------------------------------------------------------

int32_t TB_Timer::ValueOfFields() const {
  return ((FHours * 60 + FMinutes) * 60 + FSeconds) * 100 + FHundredths;
}

void TB_Timer::FieldsOfValue() {
  // A negative value shows as zero. 366105 splits into 1 h, 1 min, 1 s and 5 hundredths; hours
  // stop at 255 so that the byte cannot wrap.
  const int32_t v = std::max(0, FValue);
  FHours = uint8_t(std::min(v / 360000, 255));
  FMinutes = uint8_t(v / 6000 % 60);
  FSeconds = uint8_t(v / 100 % 60);
  FHundredths = uint8_t(v % 100);
}

void TB_Timer::Step() {
  if (!FRunning || TickClock < FLastTime) return;
  // The fields are the source here, so a direct write to FValue is lost at the next step; use
  // SetValue, which updates both.
  FValue = ValueOfFields();
  const int64_t elapsed = int64_t(TickClock - FLastTime) / 10;
  FLastTime = TickClock;
  // Reaching zero exactly is not yet a time-up: 5 left and 5 elapsed leaves 0, and the next step
  // with at least 1 elapsed fires.
  if (elapsed > FValue) {
    FValue = FResetValue;
    if (OnTimeUp) OnTimeUp(FTag);
  } else {
    FValue -= int32_t(elapsed);
  }
  // Runs after OnTimeUp, so a value set by the callback reaches the fields too.
  FieldsOfValue();
}

void TB_Timer::SetRunning(bool On) {
  FRunning = On;
  // Without this, the time spent stopped would be deducted in one step.
  if (On) FLastTime = TickClock;
}

void TB_Timer::SetTime(int32_t Hours, int32_t Minutes, int32_t Seconds, int32_t Hundredths) {
  FHours = uint8_t(Hours);
  FMinutes = uint8_t(Minutes);
  FSeconds = uint8_t(Seconds);
  FHundredths = uint8_t(Hundredths);
  FValue = ValueOfFields();
  FResetValue = FValue;
}

void TB_Timer::SetValue(int32_t Hundredths) {
  // Leaves FResetValue alone, so the next time-up still restarts from the earlier start value.
  FValue = Hundredths;
  FieldsOfValue();
}

void TB_Timer::SetStartValue(int32_t Hundredths) {
  SetValue(Hundredths);
  FResetValue = Hundredths;
}

// --- TGorp_Ani ------------------------------------------------------------------------------

TGorp_Ani::TGorp_Ani(Twb_MrgFile& Archive, const std::string& PictureName, int32_t Columns,
                     int32_t Rows)
    : FSheet(LoadEntry(Archive, PictureName)), FColumns(Columns), FRows(Rows) {
  // A grid of no columns or rows has frames of no size rather than a
  // division by zero.
  if (FSheet && Columns > 0 && Rows > 0) {
    FFrameWidth = FSheet->Width / Columns;
    FFrameHeight = FSheet->Height / Rows;
  }
  FFrameRect = MakeRect(0, 0, FFrameWidth, FFrameHeight);
  FEndMode = 1;
  FSource = 1;
}

std::unique_ptr<TGorp_Ani> TGorp_Ani::CreateCached(int32_t Picture, int32_t FrameWidth,
                                                   int32_t FrameHeight, int32_t Columns,
                                                   int32_t Rows) {
  // The default constructor is private, so make_unique cannot call it.
  std::unique_ptr<TGorp_Ani> ani(new TGorp_Ani());
  ani->FPicture = Picture;
  ani->FFrameWidth = FrameWidth;
  ani->FFrameHeight = FrameHeight;
  ani->FColumns = Columns;
  ani->FRows = Rows;
  ani->FFrameRect = MakeRect(0, 0, FrameWidth, FrameHeight);
  ani->FSource = 2;
  return ani;
}

TGorp_Ani::~TGorp_Ani() = default;

void TGorp_Ani::Play(int32_t X, int32_t Y, uint32_t Interval, uint32_t Duration) {
  FPlaying = true;
  FInterval = Interval;
  FDuration = Duration;
  FX = X;
  FY = Y;
  FStartTime = TickClock;
  // Zero lets the first NextFrame take frame 0 without waiting, once TickClock itself exceeds
  // Interval.
  FLastFrameTime = 0;
  FCounter = 0;
}

void TGorp_Ani::End() {
  // Cleared first, so OnEnd can call Play to start again.
  FPlaying = false;
  if (OnEnd) OnEnd();
}

void TGorp_Ani::NextFrame() {
  if (!FPlaying) return;
  const int32_t frames = FColumns * FRows;
  // The frames test also guards the remainder and divisions below against zero. With 4 columns and
  // 2 rows, counter 5 selects row 1, column 1, and counter 8 wraps to 0.
  if (TickClock - FLastFrameTime > FInterval && frames > 0) {
    FLastFrameTime = TickClock;
    FCounter %= frames;
    const int32_t row = FCounter / FColumns, column = FCounter % FColumns;
    FFrameRect = MakeRect(column * FFrameWidth, row * FFrameHeight, (column + 1) * FFrameWidth,
                          (row + 1) * FFrameHeight);
    FCounter += 1;
  }
  // Checked on every call, not just when the frame changes, so mode 4 moves 3 pixels a call
  // whatever FInterval is.
  switch (FEndMode) {
    case 2:
      if (FCounter == FColumns - 1) End();
      break;
    case 3:
      if (FDuration != 0 && TickClock - FStartTime > FDuration) End();
      break;
    case 4:
      FX -= 3;
      // Does not use End, because OnEnd follows on every step and would run twice on the last one.
      if (FX < FLeftLimit) FPlaying = false;
      if (OnEnd) OnEnd();
      break;
    default:
      break;
  }
}

void TGorp_Ani::Animate() {
  if (!FPlaying) return;
  // This may end the animation, yet the current frame is still drawn once more.
  NextFrame();
  Draw();
}

void TGorp_Ani::Draw() {
  if (FSource == 1)
    DrawSheet(FSheet.get(), FX, FY, FFrameRect);
  else if (FSource == 2)
    DrawMenuPictureRect(FPicture, FX, FY, FFrameRect, true);
}
