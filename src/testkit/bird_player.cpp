#include "testkit/bird_player.h"

#include <algorithm>

#include "engine/wb_graph.h"
#include "testkit/mini_game_pictures.h"

namespace {

// The screen points of the basket pictures.
constexpr int32_t BasketAt[4][2] = {{109, 39}, {574, 39}, {109, 349}, {574, 349}};

uint16_t PixelOf(const Twb_PlainPic& Frame, int32_t X, int32_t Y) {
  if (X < 0 || Y < 0 || X >= Frame.Width || Y >= Frame.Height) return 0;
  return Frame.ScanLine(Y)[X];
}

}  // namespace

bool FindBirdOnScreen(const Twb_PlainPic& Frame, int32_t& X, int32_t& Y) {
  // A body's top is one pixel wide and its middle 10 pixels below it, its
  // bottom 20; inside the frame strips of the game area.
  // A row is read through its own pointer: the frame is searched whole
  // many times a game, and almost every pixel is not a bird's.
  const int32_t bottom = std::min<int32_t>(463, Frame.Height), right = std::min<int32_t>(703, Frame.Width);
  for (int32_t y = 15; y < bottom; ++y) {
    const uint16_t* row = Frame.ScanLine(y);
    for (int32_t x = 85; x < right; ++x) {
      if (row[x] != BirdColour) continue;
      if (PixelOf(Frame, x - 1, y) == BirdColour || PixelOf(Frame, x + 1, y) == BirdColour ||
          PixelOf(Frame, x, y - 1) == BirdColour)
        continue;
      if (PixelOf(Frame, x, y + 10) != BirdColour || PixelOf(Frame, x, y + 20) != BirdColour) continue;
      X = x;
      Y = y + 10;
      return true;
    }
  }
  return false;
}

int32_t LitBasketOnScreen(const Twb_PlainPic& Frame) {
  for (int32_t b = 1; b <= 4; ++b)
    if (PixelOf(Frame, BasketAt[b - 1][0] + 1, BasketAt[b - 1][1] + 100) == LitBasketColour &&
        PixelOf(Frame, BasketAt[b - 1][0] + 108, BasketAt[b - 1][1] + 100) == LitBasketColour)
      return b;
  return 0;
}

void BasketMiddle(int32_t Basket, int32_t& X, int32_t& Y) {
  X = BasketAt[Basket - 1][0] + 55;
  Y = BasketAt[Basket - 1][1] + 58;
}
