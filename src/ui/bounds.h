#pragma once
// A place and size as the widget sets pass them: left, top, width, height.
#include <cstdint>

struct TBounds {
  int32_t X = 0, Y = 0, Width = 0, Height = 0;
};

// The record of the four values, in that order.
inline TBounds MakeBounds(int32_t X, int32_t Y, int32_t Width, int32_t Height) {
  return TBounds{X, Y, Width, Height};
}
