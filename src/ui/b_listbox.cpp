// The list box and the pressable label of the small-widget set.
#include "engine/rounding.h"
#include "ui/b_listbox.h"

#include <algorithm>
#include <cmath>

namespace {

// Used for rows whose colour is 0. Zero therefore means "no colour set", and a row cannot ask for
// it as a colour of its own.
constexpr TColor565 DefaultText = 0x0841;
constexpr TColor565 SelectedBack = 0x07FF;

// Counts bytes, not characters.
std::string FirstBytes(const std::string& Text) {
  return Text.substr(0, std::min(Text.size(), TB_ListRow::MaxText));
}

// Halves go to the even neighbour.

void PlacePart(Twb_GrBasic& Part, const std::string& Picture, int32_t X, int32_t Y, int32_t W,
               int32_t H) {
  // Without a picture name the number is -1, the mark for no picture.
  Part.FPicture = Picture.empty() ? -1 : MenuPictureNumber(Picture);
  Part.SetBounds(X, Y, W, H);
}

}  // namespace

// Builds the four scroll parts as children of the window and not of the list, wires them to the
// scrolling methods, then applies a default layout. The background comes first because the part
// setters add the list's own FLeft and FTop to their coordinates.
TB_ListBox::TB_ListBox(Twb_GrBasic* Parent) : Twb_GrBasic(Parent) {
  FEnabled = 1;
  FVisible = 1;
  FUpButton = new Twb_Button(Parent);
  FUpButton->FVisible = 1;
  // The parts belong to the window and may outlive the list box: their
  // callbacks hold its liveness token.
  const std::weak_ptr<const void> life = LifeToken();
  FUpButton->OnClick = [this, life](int32_t) {
    if (!life.expired()) LineUp();
  };
  FDownButton = new Twb_Button(Parent);
  FDownButton->FVisible = 1;
  FDownButton->OnClick = [this, life](int32_t) {
    if (!life.expired()) LineDown();
  };
  FTrack = new TB_Image(Parent);
  FTrack->FVisible = 1;
  FTrack->OnMouseDown = [this, life](int32_t) {
    if (!life.expired()) TrackPress();
  };
  FThumb = new TB_Image(Parent);
  FThumb->FVisible = 1;
  FThumb->OnMouseDown = [this, life](int32_t) {
    if (!life.expired()) StartDrag();
  };
  FThumb->OnMouseUp = [this, life](int32_t) {
    if (!life.expired()) EndDrag();
  };
  SetBackground("lote02", 0, 0, 263, 312);
  SetUpButton("ash013", 245, 7, 12, 12);
  SetScrollTrack("ash011", 246, 7, 10, 296);
  SetThumb("tel006", 246, 19, 10, 10);
  SetDownButton("ash014", 245, 293, 12, 12);
}

// --- layout -------------------------------------------------------------------------

void TB_ListBox::SetBackground(const std::string& Picture, int32_t X, int32_t Y, int32_t W,
                               int32_t H) {
  FPicture = Picture.empty() ? -1 : MenuPictureNumber(Picture);
  SetBounds(X, Y, W, H);
  LayOutRows();
}

void TB_ListBox::SetUpButton(const std::string& Picture, int32_t X, int32_t Y, int32_t W,
                             int32_t H) {
  PlacePart(*FUpButton, Picture, FLeft + X, FTop + Y, W, H);
}

void TB_ListBox::SetDownButton(const std::string& Picture, int32_t X, int32_t Y, int32_t W,
                               int32_t H) {
  PlacePart(*FDownButton, Picture, FLeft + X, FTop + Y, W, H);
}

void TB_ListBox::SetThumb(const std::string& Picture, int32_t X, int32_t Y, int32_t W, int32_t H) {
  PlacePart(*FThumb, Picture, FLeft + X, FTop + Y, W, H);
}

void TB_ListBox::SetScrollTrack(const std::string& Picture, int32_t X, int32_t Y, int32_t W,
                                int32_t H) {
  PlacePart(*FTrack, Picture, FLeft + X, FTop + Y, W, H);
  // The rows end one margin before the track, so moving the track changes their width.
  LayOutRows();
}

void TB_ListBox::LayOutRows() {
  // Heights from 4096 pixels on gave a wrapped count; no list is that high.
  const int32_t inner = std::clamp(FHeight - 2 * FMargin, 0, 4095);
  const int32_t right = FTrack ? FTrack->FLeft - FLeft - FMargin : FWidth - FMargin;
  // Only whole rows get a rectangle; a remainder at the bottom smaller than RowHeight stays empty.
  // The number of rectangles is the number of rows shown at a time.
  FRowRects.clear();
  for (int32_t i = 0; i < inner / RowHeight; ++i)
    FRowRects.push_back(
        MakeRect(FMargin, FMargin + RowHeight * i, right, FMargin + RowHeight * (i + 1)));
}

void TB_ListBox::MoveTo(int32_t X, int32_t Y) {
  FLeft = X;
  FTop = Y;
  for (Twb_GrBasic* part : {static_cast<Twb_GrBasic*>(FUpButton),
                            static_cast<Twb_GrBasic*>(FDownButton),
                            static_cast<Twb_GrBasic*>(FTrack), static_cast<Twb_GrBasic*>(FThumb)})
    part->SetBounds(part->FLeft + X, part->FTop + Y, part->FWidth, part->FHeight);
}

// --- rows ---------------------------------------------------------------------------

int64_t TB_ListBox::AddItem(const std::string& Text) {
  // FCount is the number of rows in use, and FRows may be longer after ClearAndReserve but not
  // shorter. After reserving 100, the first 100 calls fill existing entries and the next one grows
  // the vector.
  FCount += 1;
  if (int64_t(FRows.size()) < FCount) FRows.resize(size_t(FCount));
  FRows[size_t(FCount - 1)] = TB_ListRow{FirstBytes(Text), 0, 0};
  // The top row stays, but the thumb has to be placed again because the total has changed.
  SetTopRow(FTopRow);
  return FCount - 1;
}

void TB_ListBox::Clear() {
  FCount = 0;
  FTopRow = 0;
  FRows.clear();
  // Set by hand, since SyncThumb leaves the thumb alone when there are fewer than two rows.
  FThumb->FTop = FUpButton->FTop + FUpButton->FHeight;
}

// Makes room for N rows without counting them as present, so they cannot be read or set until
// AddItem reaches them. Unlike Clear, it keeps the top row and the thumb.
void TB_ListBox::ClearAndReserve(int32_t N) {
  FCount = 0;
  FRows.clear();
  FRows.resize(size_t(std::max(0, N)));
}

// Following rows move up by one, and unused reserved entries are dropped, so afterwards FRows
// holds exactly FCount rows.
void TB_ListBox::Delete(int32_t Index) {
  if (Index < 0 || Index >= FCount) return;
  FRows.erase(FRows.begin() + Index);
  FCount -= 1;
  FRows.resize(size_t(FCount));
}

TB_ListRow TB_ListBox::GetItem(int32_t Index) const {
  if (Index < 0 || Index >= FCount) return TB_ListRow{};
  return FRows[size_t(Index)];
}

// Replaces colour and selection along with the text, whereas SetText and SetColor change just
// their own field. An index outside the rows in use is ignored.
void TB_ListBox::SetItem(int32_t Index, const TB_ListRow& Row) {
  if (Index < 0 || Index >= FCount) return;
  FRows[size_t(Index)] = Row;
  FRows[size_t(Index)].Text = FirstBytes(Row.Text);
}

void TB_ListBox::SetText(int32_t Index, const std::string& Text) {
  if (Index >= 0 && Index < FCount) FRows[size_t(Index)].Text = FirstBytes(Text);
}

void TB_ListBox::SetColor(int32_t Index, TColor565 Colour) {
  if (Index >= 0 && Index < FCount) FRows[size_t(Index)].Color = Colour;
}

// --- scrolling ----------------------------------------------------------------------

void TB_ListBox::SetTopRow(int32_t N) {
  // Only the lower end is limited here; the scrolling methods see to the upper end themselves.
  FTopRow = std::max(0, N);
  SyncThumb();
}

void TB_ListBox::LineUp() {
  if (FTopRow > 0) SetTopRow(FTopRow - 1);
}

// Stops when the last row is in the last slot: 30 rows in 12 slots end at top row 18. A list that
// fits gives 0 or less and does not move.
void TB_ListBox::LineDown() {
  if (FTopRow < FCount - SlotCount()) SetTopRow(FTopRow + 1);
}

// The distance the thumb's top can travel between the buttons. The constructor's layout gives 293
// - 7 - 12 - 10 = 264 pixels, from 19 to 283.
int32_t TB_ListBox::Span() const {
  return FDownButton->FTop - FUpButton->FTop - FUpButton->FHeight - FThumb->FHeight;
}

// Places the thumb in proportion to the top row. With 30 rows, 12 slots and a span of 264, top row
// 9 gives 9 x 264 / 18 = 132, so the thumb goes to 19 + 132 = 151. When all rows fit it returns
// early, which also avoids dividing by zero.
void TB_ListBox::SyncThumb() {
  const int64_t n = SlotCount();
  if (FCount < 2 || FCount <= n) return;
  FThumb->FTop = FUpButton->FTop + FUpButton->FHeight +
                 RoundToInt(double(FTopRow) * Span() / double(FCount - n));
}

// Pages by one screenful towards the side of the thumb that was pressed. With 30 rows in 12 slots,
// presses below go from 0 to 12 and then to 18, not 24, so the last page stays full. If the rows
// do not fill the slots, c - n is negative and SetTopRow makes it 0.
void TB_ListBox::TrackPress() {
  if (FCount < 2 || !MenuHandler) return;
  const int32_t n = SlotCount(), t = FTopRow;
  const int32_t c = int32_t(std::min<int64_t>(FCount, INT32_MAX));
  if (MenuHandler->FMouseY - ParentOrigin().Y < FThumb->FTop)
    SetTopRow(n >= t ? 0 : t - n);
  else
    SetTopRow(t + 2 * n < c ? t + n : c - n);
}

// Remembers where the thumb was taken hold of, so it does not jump to the mouse. FTop is
// subtracted here and again in DragStep and so cancels out: a thumb at 100 is at 115 once the
// mouse has moved 15 down.
void TB_ListBox::StartDrag() {
  FDragging = true;
  const int32_t mouseY = MenuHandler ? MenuHandler->FMouseY : 0;
  FGrab = mouseY - ParentOrigin().Y - FTop - FThumb->FTop;
}

// The reverse of SyncThumb: 132 pixels of 264 with 18 hidden rows give top row 9. It writes
// FTopRow directly, because SetTopRow would snap the thumb to the row's exact place and pull it
// from under the mouse.
void TB_ListBox::ThumbDragged() {
  const int32_t span = Span();
  if (FCount <= 1 || span <= 0) return;
  const double moved = FThumb->FTop - FUpButton->FTop - FUpButton->FHeight;
  FTopRow = std::max(0, RoundToInt(double(FCount - SlotCount()) * moved / span));
}

void TB_ListBox::DragStep(const Twb_MenuHandler& Handler) {
  if (!FDragging) return;
  const int32_t top = Handler.FMouseY - FGrab - ParentOrigin().Y - FTop;
  // A position beyond either button is ignored, and the thumb keeps its last place.
  if (top >= FUpButton->FTop + FUpButton->FHeight && top <= FDownButton->FTop - FThumb->FHeight)
    FThumb->FTop = top;
  ThumbDragged();
}

// --- input --------------------------------------------------------------------------

int32_t TB_ListBox::SlotAt(int32_t X, int32_t Y) const {
  const TPoint origin = ParentOrigin();
  const int32_t x = X - origin.X - FLeft, y = Y - origin.Y - FTop;
  // Slots below the last row are not searched, so a press on the empty part gives -1.
  for (int32_t i = 0; i < SlotCount() && FTopRow + i < FCount; ++i)
    if (FRowRects[size_t(i)].Contains(x, y)) return i;
  return -1;
}

// Tells OnRowPress first, then changes the selection, and calls OnClick last, also when no row was
// hit. FPressHit keeps the result for DblClick, which gets no position.
void TB_ListBox::MouseDown(uint8_t, int32_t X, int32_t Y) {
  if (!FEnabled || FCount == 0) return;
  FPressHit = false;
  const int32_t slot = SlotAt(X, Y);
  if (slot >= 0) {
    FPressHit = true;
    // Fixed before the handler runs, so a handler that scrolls does not change which row is
    // selected.
    const int32_t index = FTopRow + slot;
    if (OnRowPress) OnRowPress(index);
    // The row handler may have emptied the list.
    if (index < FCount) SelectPressed(index);
  }
  if (OnClick) OnClick();
}

// Mode 0 keeps at most one row selected, mode 1 switches each row on its own, and higher modes
// only record the index. FSelected is set even when the press switched the row off.
void TB_ListBox::SelectPressed(int32_t Index) {
  // Read before the loop clears all rows; otherwise pressing the selected row in mode 0 could not
  // switch it off.
  const uint8_t was = FRows[size_t(Index)].Selected;
  if (FSelectMode == 0)
    for (int64_t i = 0; i < FCount; ++i) FRows[size_t(i)].Selected = 0;
  if (FSelectMode <= 1) FRows[size_t(Index)].Selected = was ? 0 : 1;
  FSelected = Index;
}

// A right press reports the row but leaves selection and FPressHit alone.
void TB_ListBox::RightMouseDown(uint8_t, int32_t X, int32_t Y) {
  if (!FEnabled || FCount == 0) return;
  const int32_t slot = SlotAt(X, Y);
  if (slot >= 0 && OnRowRightPress) OnRowRightPress(FTopRow + slot);
  if (OnRightClick) OnRightClick();
}

void TB_ListBox::DblClick() {
  if (FEnabled && FPressHit && OnDblClick) OnDblClick();
}

// --- drawing ------------------------------------------------------------------------

std::string TB_ListBox::CutToWidth(const std::string& Text, int32_t Width) {
  // Counts 8 pixels for each byte. A width of 80 allows 10 bytes: a text of up to 10 stays whole,
  // a longer one of single-byte characters is cut to 9, and one of double-byte characters to 10.
  const size_t limit = size_t(std::max(0, Width / 8));
  if (Text.size() <= limit) return Text;
  // Characters starting before the limit's last byte; a double-byte
  // character is never cut in half.
  size_t end = 0;
  while (end < Text.size() && end + 1 < limit)
    end += uint8_t(Text[end]) >= 127 && end + 1 < Text.size() ? 2 : 1;
  return Text.substr(0, end);
}

void TB_ListBox::Paint() {
  const TPoint origin = ParentOrigin();
  const int32_t left = origin.X + FLeft, top = origin.Y + FTop;
  if (FPicture >= 0)
    DrawMenuPictureRect(FPicture, left, top, MakeRect(0, 0, FWidth, FHeight), true);
  // Worked out anew on each paint; PaintAndHitTest reads it afterwards to report -1 when no row is
  // hovered.
  FRowHovered = false;
  const int32_t mx = MenuHandler ? MenuHandler->FMouseX : -1;
  const int32_t my = MenuHandler ? MenuHandler->FMouseY : -1;
  for (int32_t i = 0; i < SlotCount() && FTopRow + i < FCount; ++i) {
    const TRect& slot = FRowRects[size_t(i)];
    const TB_ListRow& row = FRows[size_t(FTopRow + i)];
    TColor565 back = row.Selected ? SelectedBack : 0;
    if (FHoverHighlight && slot.Contains(mx - left, my - top)) {
      // The hover colour replaces the selection colour while the mouse is on the row.
      back = FHoverColor;
      if (OnHover) {
        // With a hover handler set, moving onto a highlighted row also ends a thumb drag.
        FDragging = false;
        OnHover(FTopRow + i);
      }
      FRowHovered = true;
    }
    const int32_t w = slot.Width();
    DrawControlText(0, left + slot.Left, top + slot.Top, 0, row.Color ? row.Color : DefaultText,
                    back, w, RowHeight, CutToWidth(row.Text, w), back == 0);
  }
}

void TB_ListBox::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (!FRowHovered && OnHover) OnHover(-1);
  if (MouseInside(Handler)) Handler.FHovered = this;
  // The parts come after the list itself, so a part under the mouse can take the hover over from
  // it; the thumb comes last and lies on top of the track.
  for (Twb_GrBasic* part : {static_cast<Twb_GrBasic*>(FTrack), static_cast<Twb_GrBasic*>(FUpButton),
                            static_cast<Twb_GrBasic*>(FDownButton),
                            static_cast<Twb_GrBasic*>(FThumb)})
    part->PaintAndHitTest(Handler);
  // Runs after the drawing, so a dragged thumb and its new top row appear with the next frame.
  DragStep(Handler);
}

// --- TB_Label -----------------------------------------------------------------------

TB_Label::TB_Label(Twb_GrBasic* Parent) : Twb_Label(Parent) { FEnabled = 1; }

// Passes on the tag and the X it was given, unchanged, so the handler has to convert it if it
// needs a place within the label.
void TB_Label::MouseDown(uint8_t, int32_t X, int32_t) {
  if (FEnabled && OnClick) OnClick(FTag, X);
}
