// The second message window: rows, ticker, painting, the top-edge resize
// and scrolling.
#include <algorithm>

#include "chat/note_text.h"
#include "chat/wb_noteform.h"
#include "engine/wb_bounded.h"
#include "frame/wb_controlform.h"
#include "platform/gb_text.h"
#include "platform/memory_stream.h"
#include "ui/wb_cursor.h"

// Keeps chat lines as wrapped rows in a row store and draws the rows in view below a running
// ticker, in a window whose bottom edge stays at the screen's bottom. AddLine cuts a line into
// rows, FTopRow is the first row in view, and DrawHistory paints from there. Scrolling, clearing
// and PlaceTop call SyncThumb to bring the thumb in line with FTopRow, the row count and
// FVisibleRows, while ThumbMoved goes the other way. A resize runs from MouseDown through
// MouseDrag to MouseUp under FResizing, and loading a saved height ends in the same PlaceTop.
std::unique_ptr<Twb_NoteForm2> NoteForm2;

namespace {

constexpr int32_t ScreenBottom = 600;
constexpr int32_t HighestTop = 402, LowestTop = 492;
constexpr int32_t TrackX = 779;

Twb_Button* MakeButton(Twb_NoteForm2& Form, const char* Picture, int32_t X, int32_t Y) {
  auto* button = new Twb_Button(&Form);
  button->FPicture = MenuPictureNumber(Picture);
  button->SetBounds(X, Y, 12, 12);
  return button;
}

// The break position of a row of at most Width bytes: 0 when the text fits,
// else the longest start that does not split a double-byte character.
int32_t WrapAt(const std::string& Text, int32_t Width) {
  if (int32_t(Text.size()) <= Width) return 0;
  return int32_t(CutToWidth(Text, Width).size());
}

struct KindStyle {
  TColor565 Font;
  TColor565 Back;  // the outline colour of style 1
  uint8_t Style;
  bool Transparent;
};

// How the window's own kinds 21-28 and the chat kinds 0-16 are drawn; a
// hovered chat-kind row swaps to its highlight.
KindStyle StyleOf(uint8_t Kind, bool Hovered, TColor565 WindowBack) {
  static const TColor565 TableA[17] = {0x07EB, 0x07FE, 0xFFE0, 0x07D2, 0x9FE0, 0xFE04,
                                       0xF01F, 0x07E0, 0xF816, 0xF800, 0xFFE0, 0x07E0,
                                       0x07FF, 0xFFE0, 0xFFE0, 0xFFFF, 0x07FE};
  static const TColor565 TableB[17] = {0x07EB, 0x07FE, 0xFFE0, 0x07D2, 0x9FE0, 0xFE04,
                                       0xF01F, 0x07E0, 0xF816, 0xF800, 0xF800, 0x001F,
                                       0xF800, 0xFFE0, 0x001F, 0x07FE, 0x001F};
  static const TColor565 Own[8] = {0x07E0, 0xFFE0, 0xFFFF, 0xF800,
                                   0x0418, 0x07E0, 0xFC00, 0x87FF};
  if (Kind == 21) return {Own[0], 0x001F, 1, false};
  if (Kind >= 22 && Kind <= 28) return {Own[Kind - 21], 0, 0, false};
  // Hovering swaps the two colours of this kind and drops its outline style. It is handled before
  // the table lookup, so the tables' entries 14 are not reached.
  if (Kind == 14) return Hovered ? KindStyle{0x001F, 0xFFE0, 0, false} : KindStyle{0xFFE0, 0x001F, 1, false};
  // Kinds 17-20 and those above 28 have no entry of their own and are drawn as kind 0, which also
  // keeps the index inside the 17 entries.
  const uint8_t k = Kind <= 16 ? Kind : 0;
  if (Hovered) return {TableB[k], WindowBack, 0, false};
  return {TableA[k], 0, 0, true};
}

}  // namespace

Twb_NoteForm2::Twb_NoteForm2() : FStore(MakeRingRowStore(MaxRows)) {
  SetBounds(548, LowestTop, 252, ScreenBottom - LowestTop);
  SetBorderWidth(8);
  LoadFrameStyle2();
  FFontColor = 0x001F;
  FPicture = MenuPictureNumber("yu005");
  FTrackPicture = MenuPictureNumber("scr004");
  FClearButton = MakeButton(*this, "scr009", 230, 6);
  FClearButton->OnClick = [this](int32_t) { ClearScreen(); };
  FUpButton = MakeButton(*this, "scr007", 230, 20);
  FUpButton->OnClick = [this](int32_t) { ScrollUp(); };
  FDownButton = MakeButton(*this, "scr008", 230, FHeight - 32);
  FDownButton->OnClick = [this](int32_t) { ScrollDown(); };
  FThumb = new Twb_ScrollButton(this);
  FThumb->FPicture = MenuPictureNumber("scr005");
  FThumb->FOrientation = 1;
  // Child positions count from GetClientOrigin, 8 below the window's top, so 36 puts the thumb at
  // FTop + 44, where Paint starts the track. At its greatest position, FHeight - 46, its 10 rows
  // end at FHeight - 28, the end of the track's last piece.
  FThumb->SetBounds(230, 36, 10, 10);
  FThumb->SetMinPos(36);
  FThumb->SetMaxPos(FHeight - 46);
  FThumb->OnChange = [this] { ThumbMoved(); };
}

TPoint Twb_NoteForm2::GetClientOrigin() const { return TPoint{FLeft, FTop + FBorderWidth}; }

int32_t Twb_NoteForm2::RowCount() const { return FStore->RowCount(); }
const TNoteRow& Twb_NoteForm2::Row(int32_t I) const { return FStore->Row(I); }

void Twb_NoteForm2::AddLine(const std::string& Line, uint8_t Kind, int32_t SpeakerId) {
  const int32_t oldCount = RowCount();
  if (Kind == 9) SpeakerId = -1;
  // With 27 cells to a line, kinds below 10 wrap at 27 bytes and the others at 23.
  const int32_t width = Kind < 10 ? FLineChars : FLineChars - 4;
  FStore->PushLine(std::string_view(Line).substr(0, Twb_NoteForm::StoredLineBytes));
  std::string text(GbPrefix(Line, MaxLineBytes));
  bool continued = false;
  // An empty line is pushed to the store but gets no row. For 60 letters of kind 21 the rows take
  // 23, then four spaces and 19, then four spaces and the last 18.
  while (!text.empty()) {
    int32_t n = WrapAt(text, width);
    // A continuation must shorten the text; one that would not goes whole
    // into its row.
    if (continued && n <= 4) n = 0;
    TNoteRow& row = FStore->AppendRow(FStore->LineCount() - 1);
    // Here 0 means that the rest goes into this row, either because it fits or because no useful
    // cut was found.
    row.Text.assign(text, 0, n <= 0 ? text.size() : size_t(n));
    row.LinkCount = 0;
    row.Info = TNoteRowInfo{Kind, SpeakerId, FStore->LineCount() - 1};
    if (n <= 0) break;
    // The indent replaces the bytes just stored, so the text shrinks by n - 4 each time. That is
    // why a continuation with n of 4 or less would loop forever.
    text.replace(0, size_t(n), 4, ' ');
    // Just the first row of a line carries the speaker.
    SpeakerId = -1;
    continued = true;
  }
  // The view follows the new rows only if the old last row was in view before they were added.
  // With 100 rows and 4 visible, a top row of 96 follows and 95 stays.
  if (FTopRow + FVisibleRows >= oldCount) ScrollToBottom();
}

void Twb_NoteForm2::AddNotice(const std::string& Text, int Colour) {
  QueueTickerNotice(FNotices, FTickerPos, FTickerStamp, Text, Colour, FLineChars);
}

void Twb_NoteForm2::ClearHistory() {
  FStore->Clear();
  FTopRow = 0;
  SyncThumb();
}

void Twb_NoteForm2::ClearScreen() {
  // Clearing comes first and leaves FNotices alone, so notices already queued keep running and
  // this one joins them.
  ClearHistory();
  AddNotice(GB("荧幕对话清除"), 0);
}

// Returns the slot counted from the first row in view, not a row index, or -1 when no row is under
// the mouse. The offset of 32 and the step of FLineHeight + 1 must match DrawHistory, or the
// highlight would land on another row.
int32_t Twb_NoteForm2::RowAtMouse() const {
  const int32_t x = MenuMouseX() - FLeft - FTextLeft;
  const int32_t y = MenuMouseY() - FTop - 32;
  if (x < 0 || y < 0 || x >= FCharWidth * FLineChars || y >= (FLineHeight + 1) * FVisibleRows)
    return -1;
  const int32_t slot = y / (FLineHeight + 1);
  return slot < std::min(RowCount() - FTopRow, FVisibleRows) ? slot : -1;
}

void Twb_NoteForm2::DrawHistory() {
  const int32_t n = std::min(RowCount() - FTopRow, FVisibleRows);
  const int32_t hover = RowAtMouse();
  const int32_t step = FLineHeight + 1;
  for (int32_t i = 0; i < n; ++i) {
    const TNoteRow& row = Row(FTopRow + i);
    const KindStyle style = StyleOf(row.Info.Kind, i == hover, FBackColor);
    DrawControlText(0, FLeft + FTextLeft, FTop + 32 + i * step, style.Style, style.Font,
                    style.Back, FWidth, step, row.Text, style.Transparent);
  }
}

void Twb_NoteForm2::Paint() {
  // The whole background at the lowest top, then its top rows at the
  // window's own top: after a resize it covers the window down to the
  // screen's bottom.
  DrawMenuPictureRect(FPicture, FLeft, LowestTop, TRect{0, 0, FWidth, ScreenBottom - LowestTop}, true);
  // At the highest top, 402, these 98 rows reach 500 and overlap the lower copy that starts at
  // 492, so no gap opens between the two.
  DrawMenuPictureRect(FPicture, FLeft, FTop, TRect{0, 0, FWidth, 98}, true);
  // The track's length follows the window and its last 8 rows are drawn separately, directly
  // below. At height 108 the long piece covers FTop + 44 to FTop + 72 and the end piece follows to
  // FTop + 80.
  DrawMenuPictureRect(FTrackPicture, TrackX, FTop + 44, TRect{0, 0, 10, FHeight - 80}, true);
  DrawMenuPictureRect(FTrackPicture, TrackX, FTop + FHeight - 36, TRect{0, 288, 10, 296}, true);
  // The ticker advances as part of painting, and PaintAndHitTest skips Paint for a hidden window.
  // The delay is recomputed only when StepTicker returns true, from the number of notices left
  // after that step.
  if (StepTicker(FNotices, FTickerPos, FTickerStamp, FTickerDelay))
    FTickerDelay = TickerDelayFor(FNotices.size());
  for (const TTickerPart& part : TickerParts(FNotices, FTickerPos, FLineChars)) {
    const int colour = part.Colour >= 0 && part.Colour < 5 ? part.Colour : 0;
    DrawControlText(0, FLeft + FTextLeft + part.X, FTop + FTextTop, 0, NoticeColors[colour][0],
                    NoticeColors[colour][1], FWidth, FLineHeight, part.Text, true);
  }
  DrawHistory();
}

void Twb_NoteForm2::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
  // Drawn after the children so that the letter lies on top of the clear button.
  DrawControlText(0, TrackX, FTop + 11, 0, 0x528A, 0, 16, 16, "c", true);
}

int32_t Twb_NoteForm2::GetCursor() {
  const int32_t y = MenuMouseY();
  if (y >= FTop && y < FTop + ChatResizeBand) return -7;
  if (y >= FTop + FHeight - ChatResizeBand && y < FTop + FHeight) return -7;
  return Twb_Form::GetCursor();
}

void Twb_NoteForm2::MouseDown(uint8_t, int32_t, int32_t Y) {
  if (Y >= FTop && Y < FTop + ChatResizeBand) FResizing = true;
}

void Twb_NoteForm2::MouseUp(uint8_t, int32_t, int32_t) {
  if (!FResizing) return;
  if (MouseCursor) MouseCursor->SetDragging(false);
  FResizing = false;
}

void Twb_NoteForm2::MouseDrag(uint8_t, int32_t, int32_t Y) {
  // A position out of range is ignored, not clamped: the window stays at the last top that was
  // accepted.
  if (!FResizing || Y < HighestTop || Y > LowestTop) return;
  PlaceTop(Y);
}

// Derives everything that depends on the top, with the bottom fixed at 600. A top of 402 gives
// height 198 and 154 / 16 = 9 rows; 492 gives 108 and 4 rows. FVisibleRows and the thumb's range
// must be set before SyncThumb, which places the thumb by them.
void Twb_NoteForm2::PlaceTop(int32_t Y) {
  FTop = Y;
  FHeight = ScreenBottom - Y;
  FVisibleRows = (FHeight - 44) / 16;
  FDownButton->FTop = FHeight - 32;
  FThumb->SetMaxPos(FHeight - 46);
  SyncThumb();
  if (ControlForm) ControlForm->PlaceNoteForm2Buttons();
}

void Twb_NoteForm2::LoadFromStream(TMemoryStream& Stream) {
  int32_t height = Stream.ReadI32();
  // A height a resize could not make keeps the lowest window.
  if (height < ScreenBottom - LowestTop || height > ScreenBottom - HighestTop)
    height = ScreenBottom - LowestTop;
  PlaceTop(ScreenBottom - height);
}

void Twb_NoteForm2::SaveToStream(TMemoryStream& Stream) { Stream.WriteI32(FHeight); }

// When all rows fit, the view goes back to the first row, whatever FTopRow was before.
void Twb_NoteForm2::SyncThumb() {
  if (RowCount() <= FVisibleRows) FTopRow = 0;
  FThumb->PlaceForTopRow(FTopRow, RowCount(), FVisibleRows);
}

void Twb_NoteForm2::ThumbMoved() { FTopRow = std::max(0, FThumb->TopRowAtThumb(RowCount(), FVisibleRows)); }

void Twb_NoteForm2::ScrollUp() {
  if (FTopRow >= 1) --FTopRow;
  SyncThumb();
}

void Twb_NoteForm2::ScrollDown() {
  // The last step puts the newest row on the bottom line. With fewer rows than lines the
  // difference is negative and nothing moves.
  if (FTopRow < RowCount() - FVisibleRows) ++FTopRow;
  SyncThumb();
}

void Twb_NoteForm2::ScrollToBottom() {
  FTopRow = std::max(0, RowCount() - FVisibleRows);
  SyncThumb();
}
