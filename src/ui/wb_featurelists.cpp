// The list boxes of the feature windows.
#include "ui/wb_featurelists.h"

#include <algorithm>

#include "net/wb_msgsender.h"
#include "platform/gb_text.h"

namespace {

// The constants below fill this by position, so the field order is part of their meaning:
// transparency, back, font. The colours are 16-bit 5-6-5 values, so 0xF800 sets just the five red
// bits and 0x07E0 just the six green ones.
struct TRowColours {
  bool Transparent;
  TColor565 Back, Font;
};
constexpr TRowColours Normal{true, 0x0000, 0xF800};
constexpr TRowColours Hover{true, 0xF800, 0x07E0};
// The one set here with Transparent off. DrawBand borrows its Back, so a band without text matches
// a selected row.
constexpr TRowColours Selected{false, 0x001F, 0xFFE0};
constexpr TRowColours WhiteRow{true, 0x0000, 0xFFFF};

// A row in the box's font size.
void DrawRow(uint8_t FontSize, int32_t X, int32_t Y, int32_t LineHeight, int32_t Wrap,
             const std::string& Text, const TRowColours& C) {
  // The order changes here: DrawRow takes line height before wrap and DrawControlText takes wrap
  // first, likewise font colour before back colour. Two swapped integers would still compile.
  DrawControlText(FontSize, X, Y, 0, C.Font, C.Back, Wrap, LineHeight, Text, C.Transparent);
}

// The band of a selected row without text: its back colour over the row.
void DrawBand(int32_t X, int32_t Y, int32_t Width, int32_t LineHeight) {
  FillControlRect(MakeRect(X, Y, X + Width, Y + LineHeight), Selected.Back);
}

// The width comes from the byte count, not from measured text: 5 bytes at a cell width of 8 from X
// = 10 end at 50, and an Extra of 16 moves that to 66. Empty text has no width beyond Extra.
TRect TextBox(int32_t X, int32_t Top, const std::string& Text, int32_t CharWidth, int32_t LineHeight,
              int32_t Extra = 0) {
  return MakeRect(X, Top, X + int32_t(Text.size()) * CharWidth + Extra, Top + LineHeight);
}

// Tests the position stored in the handler, for use while painting; the MouseDown methods test the
// X and Y they are given.
bool MouseIn(const Twb_MenuHandler& H, const TRect& R) { return R.Contains(H.FMouseX, H.FMouseY); }

// Signed on purpose: row indexes are int32_t and may be negative, and comparing them with an
// unsigned size() would turn -1 into a huge number.
int32_t Count(const std::vector<std::string>& Lines) { return int32_t(Lines.size()); }

}  // namespace

// --- TMirt_ListBox -------------------------------------------------------------------------

TMirt_ListBox::TMirt_ListBox(Twb_GrBasic* Parent) : Twb_GrBasic(Parent) {
  FWidth = 20;
  FHeight = 20;
}

// Flags belong to lines by index, so both go together; otherwise new lines would inherit old check
// marks.
void TMirt_ListBox::Clear() {
  FLines.clear();
  FFlags.clear();
  FItemIndex = -1;
}

// Row positions and press areas are computed from the cell size, so change the font through here
// rather than by setting FFontSize alone. AddItem also sizes the box with the current cell, so the
// font should be set before lines are added.
void TMirt_ListBox::SetFontSize(uint8_t Size) {
  FFontSize = Size;
  GetFontCellSize(Size, FCharWidth, FLineHeight);
}

// With auto-size on, a 10-byte line in the default 8 x 15 cell takes a fresh 20 x 20 box to 96 x
// 40: 16 + 10 * 8 wide and 15 + 5 higher. No flag is added here.
void TMirt_ListBox::AddItem(const std::string& Text) {
  FLines.push_back(Text);
  if (!FAutoSize) return;
  FHeight += FLineHeight + 5;
  FWidth = std::max(FWidth, 16 + int32_t(Text.size()) * FCharWidth);
}

// Shared by painting and pressing so that both agree on the rows. With FTopIndex 5 and 15-pixel
// lines, row 7 starts 10 + 2 * 15 = 40 pixels below FTop.
int32_t TMirt_ListBox::RowTop(int32_t Row) const {
  return ParentOrigin().Y + FTop + 10 + (Row - FTopIndex) * FLineHeight;
}

void TMirt_ListBox::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  const int32_t ox = ParentOrigin().X;
  // One past the last visible row: top 5 with 10 rows a page and 12 lines gives 12. An FPageRows
  // of 0 shows nothing.
  const int32_t end = std::min(FTopIndex + FPageRows, Count(FLines));
  // A negative FTopIndex must not reach the size_t cast, hence the max. The selected row is left
  // out and drawn afterwards in its own colours.
  for (int32_t i = std::max(FTopIndex, 0); i < end; ++i)
    if (i != FItemIndex) DrawRow(FFontSize, ox + FLeft + 20, RowTop(i), FLineHeight, FWidth, FLines[size_t(i)], Normal);
  if (FItemIndex >= FTopIndex && FItemIndex < end)
    DrawRow(FFontSize, ox + FLeft + 20, RowTop(FItemIndex), FLineHeight, FWidth, FLines[size_t(FItemIndex)],
            Selected);
  for (int32_t i = std::max(FTopIndex, 0); i < end; ++i) {
    // The size check comes first because FFlags may be shorter than FLines; a row without a flag
    // shows "X".
    const bool unticked = size_t(i) < FFlags.size() && FFlags[size_t(i)] == "0";
    DrawRow(FFontSize, ox + FLeft + 5, RowTop(i), FLineHeight, FWidth, unticked ? "_" : "X", Normal);
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
}

void TMirt_ListBox::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const int32_t ox = ParentOrigin().X;
  const int32_t end = std::min(FTopIndex + FPageRows, Count(FLines));
  for (int32_t i = std::max(FTopIndex, 0); i < end; ++i) {
    const int32_t top = RowTop(i);
    const int32_t textRight = ox + FLeft + 20 + int32_t(FLines[size_t(i)].size()) * FCharWidth;
    if (MakeRect(ox + FLeft + 40, top, textRight, top + FLineHeight).Contains(X, Y)) {
      // The selection moves before the send, so a row that cannot be sent is still marked as
      // selected.
      FItemIndex = i;
      // One byte carries the row: lists beyond 256 rows cannot open the rest.
      if (MsgSender && i < 256) MsgSender->SendListChoice(uint8_t(i));
      return;
    }
    // The check column selects the row as well, but sends nothing.
    if (MakeRect(ox + FLeft, top, ox + FLeft + 20, top + FLineHeight).Contains(X, Y)) {
      FItemIndex = i;
      // The flag list is grown to reach this row before it is indexed.
      if (FFlags.size() <= size_t(i)) FFlags.resize(size_t(i) + 1, "0");
      FFlags[size_t(i)] = FFlags[size_t(i)] == "1" ? "0" : "1";
      return;
    }
  }
}

// --- The composition lists -----------------------------------------------------------------

TMirt_ListBox3::TMirt_ListBox3(Twb_GrBasic* Parent, TRecipeListOwner* Owner)
    : Twb_ListBox(Parent), FOwner(Owner) {}

void TMirt_ListBox3::SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
  Twb_ListBox::SetBounds(Left, Top, Width, Height);
  // Forgetting the hovered line makes the next paint call ShowRecipeInfo again even if the mouse
  // is still on the same line.
  FHoverIndex = -1;
}

TRect TMirt_ListBox3::TextRect(int32_t Row, int32_t Line, int32_t Inset, int32_t Extra) const {
  const TPoint o = ParentOrigin();
  return TextBox(o.X + FLeft + Inset, o.Y + FTop + 10 + Row * FLineHeight, FLines[size_t(Line)],
                 FCharWidth, FLineHeight, Extra);
}

void TMirt_ListBox3::PaintSelection(int32_t Page) {
  if (!FOwner || FItemIndex == -1) return;
  // FItemIndex is a row of the page, not an entry: row 3 on page 2 is entry 31. Turning the page
  // therefore moves the selection to the entry in the same row.
  const int32_t entry = 14 * Page + FItemIndex;
  if (entry < 0 || entry >= FOwner->RecipeCount() || entry >= Count(FLines)) return;
  // This runs on every paint, so the owner is told only when its selected entry differs.
  if (entry != FOwner->SelectedRecipe()) FOwner->SelectRecipe(entry);
  const TPoint o = ParentOrigin();
  DrawRow(FFontSize, o.X + FLeft + 10, o.Y + FTop + 10 + FItemIndex * FLineHeight, FLineHeight, FWidth,
          FLines[size_t(entry)], Selected);
  FOwner->DrawRecipePicture(FOwner->RecipeCode(entry), o.X + FLeft + 140, o.Y + FTop);
}

void TMirt_ListBox3::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible || !FOwner) return;
  const int32_t page = FOwner->RecipePage();
  bool hoveredRow = false;
  for (int32_t r = 0; r < 14; ++r) {
    const int32_t i = 14 * page + r;
    if (i < 0 || i >= Count(FLines)) break;
    const TRect text = TextRect(r, i, 10);
    if (MouseIn(Handler, text)) {
      hoveredRow = true;
      if (i != FHoverIndex && i < FOwner->RecipeCount()) {
        FOwner->ShowRecipeInfo(i);
        FHoverIndex = int16_t(i);
      }
      // The hovered row is skipped when it is also the selected one, which PaintSelection draws
      // below.
      if (r != FItemIndex) DrawRow(FFontSize, text.Left, text.Top, FLineHeight, FWidth, FLines[size_t(i)], Hover);
    } else {
      DrawRow(FFontSize, text.Left, text.Top, FLineHeight, FWidth, FLines[size_t(i)], Normal);
    }
  }
  // Runs on each paint with no row under the mouse, not just when the mouse leaves one, so
  // HideRecipeInfo must stand repeated calls.
  if (!hoveredRow) {
    FOwner->HideRecipeInfo();
    FHoverIndex = -1;
  }
  PaintSelection(page);
  const TPoint o = ParentOrigin();
  // The hover area is the box from 10 pixels in, not the rows' text, so the box also claims the
  // mouse beside or below its lines.
  if (MakeRect(o.X + FLeft + 10, o.Y + FTop, o.X + FLeft + FWidth, o.Y + FTop + FHeight)
          .Contains(Handler.FMouseX, Handler.FMouseY))
    Handler.FHovered = this;
}

void TMirt_ListBox3::MouseDown(uint8_t, int32_t X, int32_t Y) {
  if (!FOwner) return;
  const int32_t page = FOwner->RecipePage();
  int32_t found = -1;
  for (int32_t r = 0; r < 14 && 14 * page + r < Count(FLines); ++r)
    if (TextRect(r, 14 * page + r, 10, 16).Contains(X, Y)) {
      found = r;
      break;
    }
  if (found >= 0)
    FItemIndex = found;
  else if (FHoverIndex != -1)
    FItemIndex = FHoverIndex - 14 * page;
  // Fires for a miss too, with the old selection or -1, so handlers must accept -1.
  if (OnClick) OnClick(FItemIndex);
}

TZOV_ListBox3::TZOV_ListBox3(Twb_GrBasic* Parent, TRecipeListOwner* Owner)
    : Twb_ListBox(Parent), FOwner(Owner) {}

void TZOV_ListBox3::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible || !FOwner) return;
  const TPoint o = ParentOrigin();
  const int32_t page = FOwner->RecipePage();
  for (int32_t r = 0; r < 14; ++r) {
    const int32_t i = 14 * page + r;
    if (i < 0 || i >= Count(FLines)) break;
    const TRect text = TextBox(o.X + FLeft + 10, o.Y + FTop + 10 + r * FLineHeight, FLines[size_t(i)],
                               FCharWidth, FLineHeight);
    const bool hovered = MouseIn(Handler, text);
    // Only a row both hovered and selected is skipped. A selected row without the mouse is drawn
    // normal first and then painted over below.
    if (!(hovered && r == FItemIndex))
      DrawRow(FFontSize, text.Left, text.Top, FLineHeight, FWidth, FLines[size_t(i)], hovered ? Hover : Normal);
  }
  if (FItemIndex != -1) {
    const int32_t entry = 14 * page + FItemIndex;
    // The selected row may have no entry on the current page, so it is checked against both the
    // recipes and the lines before either is read.
    if (entry >= 0 && entry < FOwner->RecipeCount() && entry < Count(FLines)) {
      if (entry != FOwner->SelectedRecipe()) FOwner->SelectRecipe(entry);
      DrawRow(FFontSize, o.X + FLeft + 10, o.Y + FTop + 10 + FItemIndex * FLineHeight, FLineHeight, FWidth,
              FLines[size_t(entry)], Selected);
      FOwner->DrawRecipePicture(FOwner->RecipeCode(entry), o.X + FLeft + 140, o.Y + FTop);
    }
  }
  if (MakeRect(o.X + FLeft + 10, o.Y + FTop, o.X + FLeft + FWidth, o.Y + FTop + FHeight)
          .Contains(Handler.FMouseX, Handler.FMouseY))
    Handler.FHovered = this;
}

void TZOV_ListBox3::MouseDown(uint8_t, int32_t X, int32_t Y) {
  if (!FOwner) return;
  const TPoint o = ParentOrigin();
  const int32_t page = FOwner->RecipePage();
  for (int32_t r = 0; r < 14 && 14 * page + r < Count(FLines); ++r) {
    const int32_t top = o.Y + FTop + 10 + r * FLineHeight;
    // The text is drawn from 10 but the press area ends at 3 plus the text width: for 10 bytes of
    // 8 pixels it runs from 10 to 83, while the text runs to 90.
    const int32_t right = o.X + FLeft + 3 + int32_t(FLines[size_t(14 * page + r)].size()) * FCharWidth;
    if (MakeRect(o.X + FLeft + 10, top, right, top + FLineHeight).Contains(X, Y)) {
      FItemIndex = r;
      break;
    }
  }
  // A miss keeps the old selection and still calls OnClick with it.
  if (OnClick) OnClick(FItemIndex);
}

void TMirt_ListBox4::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  const TPoint o = ParentOrigin();
  // No paging or clipping to FHeight: each line is drawn, however many there are.
  for (int32_t i = 0; i < Count(FLines); ++i)
    DrawRow(FFontSize, o.X + FLeft + 10, o.Y + FTop + 10 + i * FLineHeight, FLineHeight, FWidth + 16,
            FLines[size_t(i)], WhiteRow);
  if (MakeRect(o.X + FLeft + 10, o.Y + FTop, o.X + FLeft + FWidth, o.Y + FTop + FHeight)
          .Contains(Handler.FMouseX, Handler.FMouseY))
    Handler.FHovered = this;
}

// --- Work lists -------------------------------------------------------------------------

namespace {

// The shared drawing of both work lists; HideFrom: entries from this index
// on show their band without text (-1 none).
void PaintWorks(Twb_ListBox& Box, TWorkListOwner& Works, Twb_MenuHandler& Handler, int32_t HideFrom) {
  const TPoint o = Box.ParentOrigin();
  const int32_t page = Works.WorkPage();
  const auto& lines = Box.FLines;
  for (int32_t r = 0; r < 10; ++r) {
    const int32_t i = 10 * page + r;
    if (i < 0 || i >= Count(lines)) break;
    const TRect text = TextBox(o.X + Box.FLeft, o.Y + Box.FTop + 10 + r * Box.FLineHeight,
                               lines[size_t(i)], Box.FCharWidth, Box.FLineHeight);
    DrawRow(Box.FFontSize, text.Left, text.Top, Box.FLineHeight, Box.FWidth, lines[size_t(i)],
            MouseIn(Handler, text) ? Hover : Normal);
  }
  const int32_t entry = 10 * page + Box.FItemIndex;
  // The -1 test is needed beside the entry test: on page 1, an index of -1 gives entry 9, which
  // looks valid.
  if (Box.FItemIndex != -1 && entry >= 0) {
    const bool exists = entry < Count(lines);
    const int32_t top = o.Y + Box.FTop + 10 + Box.FItemIndex * Box.FLineHeight;
    // The band of the hidden entries stands at the selected row whether or
    // not the page has a line there (the page may have changed since).
    if (HideFrom >= 0 && entry >= HideFrom)
      DrawBand(o.X + Box.FLeft, top, Box.FWidth, Box.FLineHeight);
    else if (exists)
      DrawRow(Box.FFontSize, o.X + Box.FLeft, top, Box.FLineHeight, Box.FWidth, lines[size_t(entry)], Selected);
    // A press sets mode 0, so the next paint passes the chosen work on. From mode 2 on, the row is
    // still drawn as selected but the owner's work stays as it is.
    if (exists && Works.PlacementMode() < 2) Works.SelectWork(entry);
  }
  if (MakeRect(o.X + Box.FLeft, o.Y + Box.FTop + 10, o.X + Box.FLeft + Box.FWidth, o.Y + Box.FTop + Box.FHeight)
          .Contains(Handler.FMouseX, Handler.FMouseY))
    Handler.FHovered = &Box;
}

// Records only the row and mode 0; SelectWork is left to the next PaintWorks. The press area
// reaches 20 pixels past the text, and OnClick fires even when no row was hit.
void PressWorks(Twb_ListBox& Box, TWorkListOwner& Works, int32_t X, int32_t Y) {
  const TPoint o = Box.ParentOrigin();
  const int32_t page = Works.WorkPage();
  for (int32_t r = 0; r < 10 && 10 * page + r < Count(Box.FLines); ++r) {
    if (TextBox(o.X + Box.FLeft, o.Y + Box.FTop + 10 + r * Box.FLineHeight, Box.FLines[size_t(10 * page + r)],
                Box.FCharWidth, Box.FLineHeight, 20)
            .Contains(X, Y)) {
      Box.FItemIndex = r;
      Works.SetPlacementMode(0);
      break;
    }
  }
  if (Box.OnClick) Box.OnClick(Box.FItemIndex);
}

// The storage lists: the column header, then 10 rows of the page.
void PaintStore(Twb_ListBox& Box, TStoreListOwner& Store, Twb_MenuHandler& Handler) {
  const TPoint o = Box.ParentOrigin();
  // The header is placed from the line height: with 15-pixel lines it stands 15 pixels above FTop,
  // while the rows start 10 below it. It is drawn even when the page has no rows.
  DrawRow(Box.FFontSize, o.X + Box.FLeft, o.Y + Box.FTop + Box.FLineHeight - 30, Box.FLineHeight, Box.FWidth,
          GB("物品名称        全部数量       剩余数量"), TRowColours{true, 0x0000, 0xFFE0});
  const int32_t page = Store.StorePage();
  for (int32_t r = 0; r < 10; ++r) {
    const int32_t i = 10 * page + r;
    if (i < 0 || i >= Count(Box.FLines)) break;
    const TRect text = TextBox(o.X + Box.FLeft, o.Y + Box.FTop + 10 + r * Box.FLineHeight,
                               Box.FLines[size_t(i)], Box.FCharWidth, Box.FLineHeight);
    DrawRow(Box.FFontSize, text.Left, text.Top, Box.FLineHeight, Box.FWidth, Box.FLines[size_t(i)],
            MouseIn(Handler, text) ? Hover : WhiteRow);
  }
}

}  // namespace

// The base gets no recipe owner, so its own paint and press would return at once; both are
// overridden here to work through FWorks.
TMirt_ListBox5::TMirt_ListBox5(Twb_GrBasic* Parent, TWorkListOwner* Owner)
    : TMirt_ListBox3(Parent, nullptr), FWorks(Owner) {}

void TMirt_ListBox5::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (FVisible && FWorks) PaintWorks(*this, *FWorks, Handler, -1);
}

void TMirt_ListBox5::MouseDown(uint8_t, int32_t X, int32_t Y) {
  if (FWorks) PressWorks(*this, *FWorks, X, Y);
}

TZOV_ListBox5::TZOV_ListBox5(Twb_GrBasic* Parent, TWorkListOwner* Owner)
    : TZOV_ListBox3(Parent, nullptr), FWorks(Owner) {}

void TZOV_ListBox5::PaintAndHitTest(Twb_MenuHandler& Handler) {
  // Entry 22 is row 2 of page 2, both counted from 0. The band is filled after the rows, so it
  // covers the text already drawn there.
  if (FVisible && FWorks) PaintWorks(*this, *FWorks, Handler, 22);
}

void TZOV_ListBox5::MouseDown(uint8_t, int32_t X, int32_t Y) {
  if (FWorks) PressWorks(*this, *FWorks, X, Y);
}

// MouseDown is not overridden: the inherited one returns at once because the recipe owner is null,
// so OnClick is not called either.
TMirt_ListBox6::TMirt_ListBox6(Twb_GrBasic* Parent, TStoreListOwner* Owner)
    : TMirt_ListBox3(Parent, nullptr), FStore(Owner) {}

void TMirt_ListBox6::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (FVisible && FStore) PaintStore(*this, *FStore, Handler);
}

TZOV_ListBox6::TZOV_ListBox6(Twb_GrBasic* Parent, TStoreListOwner* Owner)
    : TZOV_ListBox3(Parent, nullptr), FStore(Owner) {}

void TZOV_ListBox6::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (FVisible && FStore) PaintStore(*this, *FStore, Handler);
}

// --- The box choice ------------------------------------------------------------------------

TMirt_ListBox7::TMirt_ListBox7(Twb_GrBasic* Parent, TBoxChoiceOwner* Owner)
    : TMirt_ListBox3(Parent, nullptr), FBoxes(Owner) {}

void TMirt_ListBox7::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  const TPoint o = ParentOrigin();
  for (int32_t i = 0; i < Count(FLines); ++i) {
    const TRect text = TextBox(o.X + FLeft, o.Y + FTop + 10 + i * FLineHeight, FLines[size_t(i)],
                               FCharWidth, FLineHeight);
    DrawRow(FFontSize, text.Left, text.Top, FLineHeight, FWidth, FLines[size_t(i)],
            MouseIn(Handler, text) ? TRowColours{true, 0xFFFF, 0x07E0} : Normal);
  }
  // Drawn last, over the row's normal or hover text. The range check covers both no selection and
  // an index left over from a longer list.
  if (FItemIndex >= 0 && FItemIndex < Count(FLines))
    DrawRow(FFontSize, o.X + FLeft, o.Y + FTop + 10 + FItemIndex * FLineHeight, FLineHeight, FWidth,
            FLines[size_t(FItemIndex)], Selected);
  if (MakeRect(o.X + FLeft, o.Y + FTop + 10, o.X + FLeft + FWidth, o.Y + FTop + FHeight)
          .Contains(Handler.FMouseX, Handler.FMouseY))
    Handler.FHovered = this;
}

void TMirt_ListBox7::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const TPoint o = ParentOrigin();
  for (int32_t i = 0; i < Count(FLines); ++i) {
    if (!TextBox(o.X + FLeft, o.Y + FTop + 10 + i * FLineHeight, FLines[size_t(i)], FCharWidth,
                 FLineHeight, 20)
             .Contains(X, Y))
      continue;
    FItemIndex = i;
    // The action hangs on the line's index, not its text, so the lines must be added in this
    // order. Further lines can be selected but ask nothing of the owner.
    if (FBoxes && i == 0) FBoxes->OpenBankStore();
    if (FBoxes && i == 1) FBoxes->RequestBox();
    break;
  }
  if (OnClick) OnClick(FItemIndex);
  // Kept last, after OnClick: nothing of this list is touched once the owner has been told to let
  // the menu go. It runs even when the press hit no line.
  if (FBoxes) FBoxes->ReleaseBoxMenu();
}
