#pragma once
// The scrolling of the box-opening ranking's list: a top row moved by the
// up and down buttons and a vertical thumb between two window y values,
// kept in step both ways. Its arithmetic is the one of the prize choice
// windows' group lists.
#include <cstdint>

class Twb_ScrollButton;

struct TBoxRankScroll {
  int32_t FRowCount = 0;
  int32_t FTopRow = 0;
  int32_t FVisibleRows = 14;
  int32_t FThumbMin = 42, FThumbMax = 345;  // window y of the thumb's top
  Twb_ScrollButton* FThumb = nullptr;       // a child of the list's window

  // Top row - 1 while it is at least 1, then the thumb follows.
  void ScrollUp();
  // Top row + 1 while it is below the row count less the window rows.
  void ScrollDown();
  // The top row the dragged thumb stands for.
  void ThumbDragged();
  // The thumb at the place of the top row.
  void SyncThumb();
  // The thumb's top within the window (FThumbMin without a thumb).
  int32_t ThumbTop() const;
};
