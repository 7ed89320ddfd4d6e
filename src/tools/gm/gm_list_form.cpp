/*
 * Runs a scrolling list window whose derived windows add a heading and may react to a clicked row.
 * Callers clear it, add lines and then show it, and showing is what works out the number of rows
 * on screen. Painting and mouse hits share the top row and that number, so they agree on which
 * line is where. The buttons move the top row and the thumb follows; dragging the thumb works the
 * other way round.
 */
#include "tools/gm/gm_list_form.h"

#include <algorithm>

#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"

namespace {
constexpr int32_t Border = 8;
constexpr int32_t ThumbMin = 78, ThumbMaxFromBottom = 50;
constexpr int32_t RowLeft = 10, RowRight = 224, RowTop = 80, RowStep = 21, RowHeight = 16;
}  // namespace

TGmListForm::TGmListForm(int32_t CloseLeft) {
  // Must come before the children, whose places use FHeight: with 368 the thumb runs from 70 to
  // 310.
  SetBounds(300, 64, 280, 368);
  SetBorderWidth(Border);
  LoadFrameStyle2();
  FPicture = MenuPictureNumber("add015");
  // Children stand relative to the client area, inside the border.
  auto* close = new Twb_CloseButton(this);
  close->FPicture = MenuPictureNumber("cls002");
  close->SetBounds(CloseLeft - Border, 5 - Border, 16, 16);
  FCloseButton = close;
  FUpButton = new Twb_Button(this);
  FUpButton->FPicture = MenuPictureNumber("scr007");
  FUpButton->SetBounds(230 - Border, 60 - Border, 12, 12);
  FUpButton->OnMouseDown = [this] { ScrollUp(); };
  FDownButton = new Twb_Button(this);
  FDownButton->FPicture = MenuPictureNumber("scr008");
  FDownButton->SetBounds(230 - Border, FHeight - 32 - Border, 12, 12);
  FDownButton->OnMouseDown = [this] { ScrollDown(); };
  FThumb = new Twb_ScrollButton(this);
  FThumb->FPicture = MenuPictureNumber("scr005");
  FThumb->FOrientation = 1;
  FThumb->SetBounds(231 - Border, ThumbMin - Border, 10, 10);
  FThumb->FMinPos = ThumbMin - Border;
  FThumb->FMaxPos = FHeight - ThumbMaxFromBottom - Border;
  FThumb->OnChange = [this] { ThumbDragged(); };
  // While dragged the thumb follows the mouse; on release it snaps to the place of the row
  // reached.
  FThumb->OnRelease = [this] { SyncThumb(); };
}

void TGmListForm::ClearLines() {
  // FTopRow and FSelected are kept, so a refilled list stays where it was scrolled.
  FLines.clear();
  FCount = 0;
}

void TGmListForm::AddLine(const std::string& Text) {
  // Lines beyond MostLines are dropped silently.
  if (FLines.size() >= MostLines) return;
  FLines.push_back(Text);
  FCount = int32_t(FLines.size());
}

void TGmListForm::ShowWindow() {
  // A shorter list may end above the old top row, so it is pulled back to the last full page, or
  // to 0 when everything fits.
  FTopRow = std::min(FTopRow, std::max(0, FCount - VisibleRows));
  FRows = std::min(VisibleRows, FCount - FTopRow);
  SyncThumb();
  SetVisible(true);
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

void TGmListForm::ScrollUp() {
  if (FTopRow < 1) return;
  --FTopRow;
  SyncThumb();
}

void TGmListForm::ScrollDown() {
  // Also stops short lists, where the difference is zero or negative.
  if (FTopRow >= FCount - VisibleRows) return;
  ++FTopRow;
  SyncThumb();
}

void TGmListForm::ThumbDragged() {
  const int32_t span = FThumb->FMaxPos - FThumb->FMinPos;
  if (FCount <= VisibleRows || span <= 0) return;
  // With 60 rows out of view and a span of 240, a thumb 120 below its minimum gives top row 30.
  FTopRow = int32_t(int64_t(FCount - VisibleRows) * (FThumb->FTop - FThumb->FMinPos) / span);
}

void TGmListForm::SyncThumb() {
  // Parks the thumb at the top, and keeps a zero divisor out of the formula below.
  if (FCount <= VisibleRows)
    FThumb->FTop = FThumb->FMinPos;
  else
    FThumb->FTop = FThumb->FMinPos +
                   int32_t(int64_t(FThumb->FMaxPos - FThumb->FMinPos) * FTopRow / (FCount - VisibleRows));
}

// Gives the index of the line, not of the screen row, or -1. Row 0 covers y 80 to 96 and row 1
// starts at 101; the gap between belongs to neither.
int32_t TGmListForm::RowAt(int32_t X, int32_t Y) const {
  const int32_t x = X - FLeft, y = Y - FTop;
  if (x < RowLeft || x > RowRight) return -1;
  for (int32_t i = 0; i < FRows; ++i)
    if (y >= RowTop + RowStep * i && y <= RowTop + RowHeight + RowStep * i) return FTopRow + i;
  return -1;
}

void TGmListForm::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const int32_t index = RowAt(X, Y);
  if (index < 0) return;
  // Set before RowClicked, so a handler already sees the new selection. A click beside the rows
  // keeps the old one.
  FSelected = index;
  RowClicked(index);
}

void TGmListForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, false);
  const int32_t track = MenuPictureNumber("scr004");
  DrawMenuPictureRect(track, FLeft + 239, FTop + 85, TRect{0, 0, 11, 41}, true);
  DrawMenuPictureRect(track, FLeft + 239, FTop + 125, TRect{0, 100, 11, 297}, true);
  PaintHeading();
  const int32_t hovered = MenuHandler ? RowAt(MenuHandler->FMouseX, MenuHandler->FMouseY) : -1;
  // Only rows inside the list: a window never draws past its end.
  for (int32_t i = 0; i < FRows && FTopRow + i < int32_t(FLines.size()); ++i) {
    const int32_t index = FTopRow + i;
    const int32_t x = FLeft + RowLeft, y = FTop + RowTop + RowStep * i;
    const std::string& text = FLines[size_t(index)];
    if (index == hovered)
      DrawControlText(0, x, y, 0, 0xFFE0, 0xF800, 300, 20, text, true);
    else
      DrawControlText(0, x, y, 0, 0xFFFF, 0, 300, 20, text, true);
    // Drawn last, so the selected colour covers the hover colour.
    if (index == FSelected) DrawControlText(0, x, y, 0, 0xFFE0, 0, 300, 20, text, true);
  }
}
