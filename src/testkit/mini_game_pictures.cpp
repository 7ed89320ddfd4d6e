#include "testkit/mini_game_pictures.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "testkit/mrg_writer.h"
#include "testkit/picture_writer.h"

namespace {

using TPaint = std::function<uint16_t(int32_t X, int32_t Y)>;

// An 8-bit entry from a painting function; colour 0 stays the key.
std::string Picture8(int32_t Width, int32_t Height, const TPaint& Paint) {
  std::map<uint16_t, uint8_t> indexOf{{0, 0}};
  Pic8EntryFields f;
  f.Width = Width;
  f.Height = Height;
  f.Palette.push_back(0);
  std::vector<uint8_t> indexes(size_t(Width) * size_t(Height));
  for (int32_t y = 0; y < Height; ++y)
    for (int32_t x = 0; x < Width; ++x) {
      const uint16_t colour = Paint(x, y);
      auto at = indexOf.find(colour);
      if (at == indexOf.end()) {
        // Pictures stay within 256 colours: the nearest earlier one is reused.
        if (f.Palette.size() >= 256) {
          indexes[size_t(y) * size_t(Width) + size_t(x)] = 1;
          continue;
        }
        at = indexOf.emplace(colour, uint8_t(f.Palette.size())).first;
        f.Palette.push_back(colour);
      }
      indexes[size_t(y) * size_t(Width) + size_t(x)] = at->second;
    }
  f.Packed = PackPic8Rows(indexes, Width, Height);
  return BuildPic8Entry(f);
}

uint16_t Rgb(int32_t R, int32_t G, int32_t B) {
  return uint16_t(((std::clamp(R, 0, 255) >> 3) << 11) | ((std::clamp(G, 0, 255) >> 2) << 5) | (std::clamp(B, 0, 255) >> 3));
}

// Whether (X, Y) of a Width x Height cell lies on a bar of Digit.
bool OnDigit(int32_t Digit, int32_t X, int32_t Y, int32_t Width, int32_t Height) {
  static const char* const Bars[10] = {"abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"};
  const int32_t t = std::max(2, Width / 6), half = Height / 2;
  const auto in = [&](int32_t L, int32_t T, int32_t R, int32_t B) { return X >= L && X < R && Y >= T && Y < B; };
  for (const char* bar = Bars[Digit]; *bar; ++bar) {
    const bool lit = *bar == 'a'   ? in(t, 0, Width - t, t)
                     : *bar == 'b' ? in(Width - t, t, Width, half)
                     : *bar == 'c' ? in(Width - t, half, Width, Height - t)
                     : *bar == 'd' ? in(t, Height - t, Width - t, Height)
                     : *bar == 'e' ? in(0, half, t, Height - t)
                     : *bar == 'f' ? in(0, t, t, half)
                                   : in(t, half - t / 2, Width - t, half + t / 2 + 1);
    if (lit) return true;
  }
  return false;
}

bool InEllipse(int32_t X, int32_t Y, int32_t Cx, int32_t Cy, int32_t Rx, int32_t Ry) {
  const double dx = double(X - Cx) / Rx, dy = double(Y - Cy) / Ry;
  return dx * dx + dy * dy <= 1.0;
}

// A seated drinker in a Width x Height frame: head, body and an arm that
// rises with Lift (0 at rest, 3 the cup at the mouth).
uint16_t Drinker(int32_t X, int32_t Y, int32_t Width, int32_t Height, int32_t Lift, uint16_t Robe) {
  const int32_t cx = Width / 2;
  if (InEllipse(X, Y, cx, Height / 5, Width / 8, Height / 9)) return Rgb(240, 200, 160);
  if (InEllipse(X, Y, cx, Height * 3 / 5, Width / 4, Height / 3)) return Robe;
  const int32_t armY = Height / 2 - Lift * Height / 10;
  if (X >= cx + Width / 6 && X < cx + Width / 3 && Y >= armY && Y < armY + Height / 12) return Rgb(240, 200, 160);
  return 0;
}

std::string BallPicture(int32_t Colour) {
  return Picture8(25, 50, [Colour](int32_t X, int32_t Y) -> uint16_t {
    const bool falling = Y >= 25;
    const int32_t y = Y % 25;
    if (!InEllipse(X, y, 12, 12, 11, 11)) return 0;
    if (falling && !InEllipse(X, y, 12, 12, 8, 8)) return 0xFFFF;
    return BallColour(Colour);
  });
}

std::string BoomPicture(int32_t Picture) {
  constexpr int32_t Width = 140, Frame = 150;
  return Picture8(Width, Frame * 6, [Picture](int32_t X, int32_t Y) -> uint16_t {
    const int32_t frame = Y / Frame, y = Y % Frame;
    const int32_t r = 12 + frame * 10;
    if (!InEllipse(X, y, 70, 88, r, r) || InEllipse(X, y, 70, 88, r - 8, r - 8)) return 0;
    const int32_t fade = 255 - frame * 30;
    return Rgb(fade, fade * (Picture + 1) / 5, fade / (Picture + 1));
  });
}

}  // namespace

uint16_t NarrowDigitColour(int32_t Digit) { return Rgb(255, 40 + Digit * 20, 40); }
uint16_t LargeDigitColour(int32_t Digit) { return Rgb(40, 255, 40 + Digit * 20); }
uint16_t BallColour(int32_t Colour) {
  static const uint16_t Colours[8] = {0, Rgb(230, 40, 40), Rgb(40, 200, 40), Rgb(60, 90, 240), Rgb(240, 220, 40),
                                      Rgb(200, 60, 220), Rgb(40, 220, 220), Rgb(250, 140, 30)};
  return Colour >= 1 && Colour <= 7 ? Colours[Colour] : Rgb(120, 120, 120);
}

void WriteMiniGamePictures(const std::string& Folder) {
  MrgWriter sheets;
  sheets.Add("Number", Picture8(240, 48, [](int32_t X, int32_t Y) -> uint16_t {
    const int32_t d = X / 24;
    return OnDigit(d, X % 24, Y, 24, 48) ? NarrowDigitColour(d) : 0;
  }));
  sheets.Add("Number01", Picture8(432, 48, [](int32_t X, int32_t Y) -> uint16_t {
    const int32_t d = X / 48 + 1;
    return OnDigit(d, X % 48, Y, 48, 48) ? LargeDigitColour(d) : 0;
  }));
  sheets.Add("NumBoard", Picture8(60, 60, [](int32_t X, int32_t Y) -> uint16_t {
    return X < 3 || Y < 3 || X >= 57 || Y >= 57 ? Rgb(200, 170, 90) : NumberBoardColour;
  }));
  sheets.Add("UDframe", Picture8(618, 22, [](int32_t, int32_t Y) { return Y < 11 ? Rgb(150, 110, 60) : Rgb(120, 90, 50); }));
  sheets.Add("LRframe", Picture8(22, 480, [](int32_t X, int32_t) { return X < 11 ? Rgb(150, 110, 60) : Rgb(120, 90, 50); }));
  // The opponent's sheet: three drinking frames, the table, the figure at
  // rest and the wine of his cup.
  sheets.Add("Drink01", Picture8(557, 297, [](int32_t X, int32_t Y) -> uint16_t {
    if (Y < 145 && X < 357) return Drinker(X % 119, Y, 119, 145, X / 119 + 1, Rgb(60, 60, 160));
    if (X >= 145 && X < 290 && Y >= 145 && Y < 290) return Drinker(X - 145, Y - 145, 145, 145, 0, Rgb(60, 60, 160));
    if (X >= 290 && Y >= 145 && Y < 297) return Y < 165 ? Rgb(140, 90, 40) : (X - 290) % 80 < 12 ? Rgb(110, 70, 30) : 0;
    if (X >= 111 && X < 144 && Y < 290) return Rgb(150, 20, 40);
    return 0;
  }));
  // The player's sheet: three drinking frames, the empty cup, the figure at
  // rest, the cup with its wine, and two spill frames.
  sheets.Add("Drink02", Picture8(1012, 289, [](int32_t X, int32_t Y) -> uint16_t {
    if (X < 579) return Drinker(X % 193, Y, 193, 289, X / 193 + 1, Rgb(160, 50, 50));
    if (X < 772) return Drinker(X - 579, Y, 193, 289, 2, Rgb(160, 50, 50));
    if (X < 944) return Drinker(X - 772, Y, 172, 289, 0, Rgb(160, 50, 50));
    if (X < 1005 && Y < 53) return Rgb(150, 20, 40);
    if (X < 1005 && Y < 106) return X - 944 < 4 || X >= 1001 || Y >= 102 ? Rgb(220, 220, 230) : 0;
    if (Y < 242) return ((X + Y) / 6) % 2 ? Rgb(150, 20, 40) : 0;
    return 0;
  }));
  sheets.Add("WineQty", Picture8(69, 236, [](int32_t X, int32_t Y) -> uint16_t {
    if (X < 40) return X < 3 || X >= 37 || Y < 3 || Y >= 233 ? Rgb(200, 170, 90) : 0;
    if (X >= 42 && Y < 228) return Rgb(200, 30 + Y / 2, 40);
    return 0;
  }));
  sheets.Write(Folder + "pic\\DorvGame.mrg");

  MrgWriter backgrounds;
  backgrounds.Add("DrinkBG", BuildJpegEntry(640, 480, 3, 80));
  backgrounds.Write(Folder + "pic\\DorvGB.mrg");
  MrgWriter duelBackground;
  duelBackground.Add("MB000", BuildJpegEntry(640, 480, 3, 80));
  duelBackground.Write(Folder + "pic\\DorvGB3.mrg");

  MrgWriter balls;
  for (int32_t colour = 1; colour <= 7; ++colour)
    balls.Add("MB00" + std::to_string(colour <= 2 ? colour : colour + 1), BallPicture(colour));
  for (int32_t k = 1; k <= 4; ++k) balls.Add("MB01" + std::to_string(k), BoomPicture(k));
  balls.Write(Folder + "pic\\DorvGame3.mrg");
  MrgWriter stones;
  stones.Add("MB010", MagicBallStoneEntry());
  stones.Write(Folder + "pic\\DorvGame4.mrg");
}

std::string MagicBallStoneEntry() {
  return Picture8(25, 50, [](int32_t X, int32_t Y) -> uint16_t {
    const int32_t y = Y % 25;
    return X >= 1 && X < 24 && y >= 1 && y < 24 ? ((X + y) % 6 ? Rgb(120, 120, 120) : Rgb(80, 80, 80)) : 0;
  });
}
