#include "testkit/picture_fill.h"

#include <algorithm>
#include <cstdint>

void FillPicture(const Twb_MemSur& Picture, TColor565 Colour) {
  if (!Picture.Bits) return;
  for (int32_t y = 0; y < Picture.Height; ++y) std::fill_n(Picture.ScanLine(y), Picture.Width, Colour);
}
