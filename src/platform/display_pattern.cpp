// The pattern the display self-test draws: every channel's full range and the
// surface operations the game uses.
#include "platform/display.h"

namespace {

uint16_t Pack(uint32_t R, uint32_t G6, uint32_t B, bool Rgb555) {
  if (Rgb555) return uint16_t((R << 10) | ((G6 >> 1) << 5) | B);
  return uint16_t((R << 11) | (G6 << 5) | B);
}

}  // namespace

void DrawDisplayTestPattern(Surface& Frame, bool Rgb555) {
  const int32_t w = Frame.Width(), h = Frame.Height();
  Frame.Fill(0);
  // Three ramps: red, green and blue, each step one channel value.
  for (int32_t y = 0; y < 64 && y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const uint32_t step = uint32_t(x) * 64 / uint32_t(w);
      Frame.SetPixel(x, y, Pack(step >> 1, 0, 0, Rgb555));
      if (y + 64 < h) Frame.SetPixel(x, y + 64, Pack(0, step, 0, Rgb555));
      if (y + 128 < h) Frame.SetPixel(x, y + 128, Pack(0, 0, step >> 1, Rgb555));
    }
  // A mixed field where every pixel differs from its neighbours.
  for (int32_t y = 192; y < 400 && y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      Frame.SetPixel(x, y, uint16_t((uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u) >> 7) &
                               (Rgb555 ? 0x7FFF : 0xFFFF));
  // A keyed sprite, drawn plainly and stretched.
  Surface sprite(40, 30);
  sprite.Fill(0);
  for (int32_t y = 0; y < 30; ++y)
    for (int32_t x = 0; x < 40; ++x)
      if ((x - 20) * (x - 20) + (y - 15) * (y - 15) * 2 < 300)
        sprite.SetPixel(x, y, Pack(31, uint32_t(x + y) & 63, uint32_t(y) & 31, Rgb555));
  sprite.SetColorKey(0);
  Frame.FillRect(TRect{0, 400, w, h}, Pack(4, 8, 12, Rgb555));
  Frame.Draw(20, 420, sprite, true);
  Frame.Draw(80, 420, sprite, false);
  Frame.StretchDraw(TRect{140, 410, 300, 530}, sprite, true);
  Frame.FillRect(TRect{320, 420, 780, 580}, 0xFFFF & (Rgb555 ? 0x7FFF : 0xFFFF));
  Frame.FillRect(TRect{330, 430, 770, 570}, Pack(31, 0, 31, Rgb555));
}
