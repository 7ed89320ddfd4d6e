#pragma once
// A place and size as the widget sets pass them: left, top, width, height;
// and a place read from a file kept on the screen.
#include <cstdint>

#include "platform/rect.h"

struct TBounds {
  int32_t X = 0, Y = 0, Width = 0, Height = 0;
};

// The record of the four values, in that order.
inline TBounds MakeBounds(int32_t X, int32_t Y, int32_t Width, int32_t Height) {
  return TBounds{X, Y, Width, Height};
}

// Where a box of Width x Height whose place (Left, Top) a file gave stands:
// moved the least so that it lies wholly on the 800 x 600 screen, whatever
// the file held (a box larger than the screen stands at its top left).
TPoint PlaceOnScreen(int32_t Left, int32_t Top, int32_t Width, int32_t Height);
