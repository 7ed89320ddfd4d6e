#include "testkit/battle_pictures.h"

#include <cstddef>


std::vector<uint16_t> FrameStripPixels(int32_t Frames, int32_t CellWidth, int32_t CellHeight,
                                       const std::vector<uint16_t>& Colours) {
  const int32_t width = Frames * CellWidth;
  std::vector<uint16_t> pixels(size_t(width) * CellHeight, 0);
  for (int32_t y = 1; y + 1 < CellHeight; ++y)
    for (int32_t x = 0; x < width; ++x) {
      const int32_t k = x / CellWidth, inner = x % CellWidth;
      if (inner == 0 || inner + 1 == CellWidth) continue;
      pixels[size_t(y) * width + x] = Colours[size_t(k) % Colours.size()];
    }
  return pixels;
}
