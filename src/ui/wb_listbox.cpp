// The toolkit's list box and the scrolled list box with colour markup.
#include "ui/wb_listbox.h"

#include <algorithm>

#include "ui/wb_scroll.h"

// --- Twb_ListBox ---------------------------------------------------------------------

Twb_ListBox::Twb_ListBox(Twb_GrBasic* Parent) : Twb_GrBasic(Parent) {
  FWidth = 50;
  FHeight = 50;
}

// Later AddItem calls grow the box by the new cell size; the lines already added leave FWidth and
// FHeight as they are. Returns the box so that calls can be chained.
Twb_ListBox* Twb_ListBox::SetFontSize(uint8_t Size) {
  FFontSize = Size;
  GetFontCellSize(Size, FCharWidth, FLineHeight);
  return this;
}

void Twb_ListBox::Clear() {
  FLines.clear();
  FItemIndex = -1;
}

void Twb_ListBox::AddItem(const std::string& Text) {
  FLines.push_back(Text);
  if (!FAutoSize) return;
  FHeight += FLineHeight + 5;
  // Text is counted in bytes, so a two-byte GB character takes two cells: 20 bytes at 8 pixels
  // need 20 * 8 + 16 = 176.
  FWidth = std::max(FWidth, int32_t(Text.size()) * FCharWidth + 16);
}

TRect Twb_ListBox::RowRect(int32_t I) const {
  const TPoint origin = ParentOrigin();
  const int32_t left = origin.X + FLeft + 20, top = origin.Y + FTop + 10 + I * FLineHeight;
  return MakeRect(left, top, left + int32_t(FLines[size_t(I)].size()) * FCharWidth,
                  top + FLineHeight);
}

void Twb_ListBox::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  FillControlRect(ScreenRect(), 0x07E0);
  for (int32_t i = 0; i < int32_t(FLines.size()); ++i) {
    // The selected line is left for the block after the loop, so it is painted last and never in
    // hover colours.
    if (i == FItemIndex) continue;
    const TRect row = RowRect(i);
    const bool hovered = row.Contains(Handler.FMouseX, Handler.FMouseY);
    DrawControlText(0, row.Left, row.Top, 0, hovered ? 0x07E0 : 0xF800, hovered ? 0xF800 : 0,
                    FWidth, FLineHeight, FLines[size_t(i)], true);
  }
  if (FItemIndex >= 0 && FItemIndex < int32_t(FLines.size())) {
    const TRect row = RowRect(FItemIndex);
    DrawControlText(0, row.Left, row.Top, 0, 0xFFE0, 0x001F, FWidth, FLineHeight,
                    FLines[size_t(FItemIndex)], false);
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
}

void Twb_ListBox::MouseDown(uint8_t, int32_t X, int32_t Y) {
  for (int32_t i = 0; i < int32_t(FLines.size()); ++i)
    if (RowRect(i).Contains(X, Y)) {
      FItemIndex = i;
      break;
    }
  // A press beside the rows leaves the old selection, and OnClick then receives that old index, or
  // -1.
  if (OnClick) OnClick(FItemIndex);
}

// --- TScrollListBox ------------------------------------------------------------------

TScrollListBox::TScrollListBox(Twb_GrBasic* Window) : Twb_ListBox(nullptr) {
  // The base gets no parent, so the list is not yet a child when the bar is made; AddChild then
  // adds it after the bar.
  FScrollBar = new TDorv_ScrollBar(Window);
  if (Window) Window->AddChild(this);
}

// Reads the list's bounds and the track width, so SetBounds and SetTrackPicture call this after
// changing them. Left 10, width 250 and a track of 15 put the bar at 245.
void TScrollListBox::PlaceBar() {
  FScrollBar->SetBounds(FLeft + FWidth - FScrollBar->FTrackWidth, FTop, FScrollBar->FTrackWidth,
                        FHeight);
}

void TScrollListBox::SetRowGap(int32_t N) {
  FRowGap = N;
  // Clamping comes before the cast, so a negative sum becomes 0 instead of wrapping to a large
  // height. A line of 15 and a gap of 5 give 20.
  FScrollBar->SetRowHeight(uint16_t(std::clamp(FLineHeight + N, 0, 255)));
  PlaceBar();
}

void TScrollListBox::SetTrackPicture(const std::string& Name, int32_t Width, int32_t Length) {
  FScrollBar->SetTrackPicture(Name);
  FScrollBar->FTrackWidth = uint16_t(std::clamp(Width, 0, 0xFFFF));
  FScrollBar->FTrackPicLength = uint16_t(std::clamp(Length, 0, 0xFFFF));
  PlaceBar();
}

// Only the picture and the size change; the button's own position is passed back in.
void TScrollListBox::SetUpArrow(const std::string& Name, int32_t Width, int32_t Height) {
  FScrollBar->SetUpButtonPicture(Name);
  Twb_Button& b = *FScrollBar->FUpButton;
  FScrollBar->SetUpButtonBounds(b.FLeft, b.FTop, Width, Height);
}

void TScrollListBox::SetDownArrow(const std::string& Name, int32_t Width, int32_t Height) {
  FScrollBar->SetDownButtonPicture(Name);
  Twb_Button& b = *FScrollBar->FDownButton;
  FScrollBar->SetDownButtonBounds(b.FLeft, b.FTop, Width, Height);
}

void TScrollListBox::SetThumb(const std::string& Name, int32_t Width, int32_t Height) {
  FScrollBar->SetThumbPicture(Name);
  Twb_ScrollButton& t = *FScrollBar->FThumb;
  FScrollBar->SetThumbBounds(t.FLeft, t.FTop, Width, Height);
}

int32_t TScrollListBox::GetTopIndex() const { return FScrollBar->FTopIndex; }

void TScrollListBox::SetVisible(bool Visible) {
  Twb_ListBox::SetVisible(Visible);
  FScrollBar->SetAllVisible(Visible);
}

void TScrollListBox::SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
  Twb_ListBox::SetBounds(Left, Top, Width, Height);
  PlaceBar();
}

Twb_ListBox* TScrollListBox::SetFontSize(uint8_t Size) {
  Twb_ListBox::SetFontSize(Size);
  FScrollBar->SetRowHeight(uint16_t(std::clamp(RowHeight(), 0, 255)));
  PlaceBar();
  return this;
}

void TScrollListBox::Clear() {
  Twb_ListBox::Clear();
  // An old top index would point past the emptied list.
  FScrollBar->ScrollToTop();
}

void TScrollListBox::AddItem(const std::string& Text) {
  Twb_ListBox::AddItem(Text);
  // The list shows one row more than the bar's page, so the bar is told one line less: 12 lines
  // count as 11.
  FScrollBar->SetItemCount(int32_t(FLines.size()) - 1);
}

void TScrollListBox::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  const TPoint origin = ParentOrigin();
  const int32_t left = origin.X + FLeft + 20, top = GetTopIndex();
  const int32_t count = int32_t(FLines.size());
  int32_t selectedRow = -1;
  // A page of 4 gives i from 0 to 4, five rows, fewer when the lines run out.
  for (int32_t i = 0; i <= FScrollBar->FPageRows && top + i < count; ++i) {
    const int32_t e = top + i;
    const int32_t rowTop = origin.Y + FTop + 10 + i * RowHeight();
    // Noted only while the selected line is in view; selectedRow staying -1 skips the block below,
    // which can therefore index FLines unchecked.
    if (e == FItemIndex) {
      selectedRow = i;
      continue;
    }
    const std::string& line = FLines[size_t(e)];
    DrawMarkedText(left, rowTop, FWidth, line, FFontSize, 0, FTextColor);
    if (!FHoverHighlight) continue;
    // The hovered row is painted a second time over its marked text. The markup is stripped first,
    // as it would otherwise widen the row and show as text.
    const std::string plain = StripMarkup(line);
    const TRect row = MakeRect(left, rowTop, left + int32_t(plain.size()) * FCharWidth,
                               rowTop + RowHeight());
    if (row.Contains(Handler.FMouseX, Handler.FMouseY))
      DrawControlText(FFontSize, left, rowTop, 0, FHoverColor, FHoverBackColor, FWidth,
                      FLineHeight, plain, true);
  }
  if (selectedRow >= 0)
    DrawControlText(FFontSize, left, origin.Y + FTop + 10 + selectedRow * RowHeight(), 0,
                    FSelColor, FSelBackColor, FWidth, FLineHeight,
                    StripMarkup(FLines[size_t(FItemIndex)]), false);
  // The bar's strip is left out, so the list does not claim the hover there.
  const TRect box = MakeRect(origin.X + FLeft, origin.Y + FTop,
                             origin.X + FLeft + FWidth - FScrollBar->FWidth,
                             origin.Y + FTop + FHeight);
  if (box.Contains(Handler.FMouseX, Handler.FMouseY)) Handler.FHovered = this;
}

void TScrollListBox::MouseDown(uint8_t, int32_t X, int32_t Y) {
  // A display-only list neither selects nor calls OnClick.
  if (!FSelectable) return;
  const TPoint origin = ParentOrigin();
  const int32_t left = origin.X + FLeft + 20, top = GetTopIndex();
  const int32_t count = int32_t(FLines.size());
  for (int32_t i = 0; i <= FScrollBar->FPageRows && top + i < count; ++i) {
    const int32_t rowTop = origin.Y + FTop + 10 + i * RowHeight();
    const TRect row = MakeRect(left, rowTop, left + int32_t(FLines[size_t(top + i)].size()) * FCharWidth,
                               rowTop + RowHeight());
    if (row.Contains(X, Y)) {
      FItemIndex = top + i;
      break;
    }
  }
  if (OnClick) OnClick(FItemIndex);
}
