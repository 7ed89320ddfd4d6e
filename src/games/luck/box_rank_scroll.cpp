/*
 * Keeps a list's top row and its scroll thumb in step, converting row numbers to window y values
 * and back.
 */
#include "games/luck/box_rank_scroll.h"

#include "ui/wb_menu.h"
#include "ui/wb_menu_controls.h"

void TBoxRankScroll::ScrollUp() {
  if (FTopRow >= 1) --FTopRow;
  SyncThumb();
}

void TBoxRankScroll::ScrollDown() {
  if (FTopRow < FRowCount - FVisibleRows) ++FTopRow;
  SyncThumb();
}

void TBoxRankScroll::ThumbDragged() {
  if (FRowCount <= FVisibleRows || FThumbMax <= FThumbMin) return;
  // Multiplied before dividing: 34 rows, 14 visible, thumb at 193 give 20 * 151 / 303 = 9.
  FTopRow = (FRowCount - FVisibleRows) * (ThumbTop() - FThumbMin) / (FThumbMax - FThumbMin);
}

void TBoxRankScroll::SyncThumb() {
  if (!FThumb) return;
  const int32_t top = FRowCount <= FVisibleRows
                          ? FThumbMin
                          : FThumbMin + (FThumbMax - FThumbMin) * FTopRow / (FRowCount - FVisibleRows);
  FThumb->SetTop(top);
}

int32_t TBoxRankScroll::ThumbTop() const { return FThumb ? FThumb->FTop : FThumbMin; }
