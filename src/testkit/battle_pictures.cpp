/*
 * Test pictures are computed as plain arrays of 16-bit pixels, row by row, with 0 as the key
 * colour. The column form builds every frame as a one-frame strip, so both forms share the same
 * border and colour rules. Colours must hold at least one entry, since its size is used as a
 * divisor.
 */
#include "testkit/battle_pictures.h"

#include <cstddef>

#include "battle/MyImage.h"
#include "engine/wb_graph.h"
#include "platform/display.h"
#include "platform/surface.h"

std::vector<uint16_t> FrameStripPixels(int32_t Frames, int32_t CellWidth, int32_t CellHeight,
                                       const std::vector<uint16_t>& Colours) {
  const int32_t width = Frames * CellWidth;
  std::vector<uint16_t> pixels(size_t(width) * CellHeight, 0);
  // The first and last rows are never visited and keep their 0, which makes the upper and lower
  // border.
  for (int32_t y = 1; y + 1 < CellHeight; ++y)
    for (int32_t x = 0; x < width; ++x) {
      // With cells 10 wide, x = 23 is column 3 of frame 2; columns 0 and 9 are border.
      const int32_t k = x / CellWidth, inner = x % CellWidth;
      if (inner == 0 || inner + 1 == CellWidth) continue;
      pixels[size_t(y) * width + x] = Colours[size_t(k) % Colours.size()];
    }
  return pixels;
}

std::vector<uint16_t> FrameColumnPixels(int32_t Frames, int32_t CellWidth, int32_t CellHeight,
                                        const std::vector<uint16_t>& Colours, int32_t Ring) {
  std::vector<uint16_t> pixels;
  pixels.reserve(size_t(Frames) * CellWidth * CellHeight);
  for (int32_t k = 0; k < Frames; ++k) {
    // The colour is picked here by k, because the one-frame strip would take the first colour each
    // time.
    std::vector<uint16_t> frame = FrameStripPixels(1, CellWidth, CellHeight, {Colours[size_t(k) % Colours.size()]});
    if (Ring > 0)
      for (int32_t y = 0; y < CellHeight; ++y)
        for (int32_t x = 0; x < CellWidth; ++x) {
          // With Ring 2 and width 10, columns 1, 2, 7 and 8 stay filled; 0 and 9 also pass the
          // test but are already 0.
          const bool band = x <= Ring || y <= Ring || x >= CellWidth - 1 - Ring || y >= CellHeight - 1 - Ring;
          if (!band) frame[size_t(y) * CellWidth + x] = 0;
        }
    // A frame is exactly as wide as the picture, so appending it whole places it below the last
    // one.
    pixels.insert(pixels.end(), frame.begin(), frame.end());
  }
  return pixels;
}

void WriteFrameBufferPng(Twb_PlainPic& Buffer, const std::string& Path) {
  Surface copy(Buffer.Width, Buffer.Height);
  for (int32_t y = 0; y < Buffer.Height; ++y)
    for (int32_t x = 0; x < Buffer.Width; ++x) copy.SetPixel(x, y, Buffer.ScanLine(y)[x]);
  WriteSurfacePng(copy, false, Path);
}

std::unique_ptr<TMyImage> BlankBattlePicture() { return std::make_unique<TMyImage>("x", 1, TPictureSearch{}); }
