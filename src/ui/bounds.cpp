/*
 * Clamps the size first, so the largest allowed place is never negative: width 900 gives 0, width
 * 100 gives 700.
 */
#include "ui/bounds.h"

#include <algorithm>

#include "engine/wb_graph.h"

TPoint PlaceOnScreen(int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
  const int32_t right = FramePictureWidth - std::clamp(Width, 0, FramePictureWidth);
  const int32_t bottom = FramePictureHeight - std::clamp(Height, 0, FramePictureHeight);
  return TPoint{std::clamp(Left, 0, right), std::clamp(Top, 0, bottom)};
}
