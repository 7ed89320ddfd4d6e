// The sample pictures of the river crossing, the assassins, the mud dolls
// and the inner force circles: backgrounds for pic\DorvGB3.mrg and sheets
// for pic\DorvGame4.mrg. Each is made once a run: tests write the archives
// often.
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "testkit/mini_game_pictures.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_writer.h"

namespace {

using TTablePaint = uint16_t (*)(int32_t X, int32_t Y, int32_t W, int32_t H, int32_t Variant);

// Scales each distance by its radius, so one test against 1.0 serves any ellipse, and points
// exactly on the edge count as inside. The division is done in double; integer division would
// flatten the shape. The radii must not be zero.
bool TableEllipse(int32_t X, int32_t Y, int32_t Cx, int32_t Cy, int32_t Rx, int32_t Ry) {
  const double dx = double(X - Cx) / Rx, dy = double(Y - Cy) / Ry;
  return dx * dx + dy * dy <= 1.0;
}

// A standing figure filling its frame: head, robe in the variant's colour.
uint16_t Figure(int32_t X, int32_t Y, int32_t W, int32_t H, int32_t Variant) {
  // The head is tested before the robe and so covers it where they meet: in a 50 x 100 frame the
  // head reaches down to row 26 while the robe starts at row 20.
  if (TableEllipse(X, Y, W / 2, H / 7, W / 5, H / 8)) return Rgb565Clamped(240, 200, 160);
  // The remainders are taken before the sums, which keeps red in 60..249, green in 51..200 and
  // blue in 90..249 for variants from 0 up. Variant 1 gives (83, 163, 141).
  if (TableEllipse(X, Y, W / 2, H * 3 / 5, W * 2 / 5, H * 2 / 5))
    return Rgb565Clamped(60 + Variant * 23 % 190, 200 - Variant * 37 % 150, 90 + Variant * 51 % 160);
  return 0;
}

// Two figures side by side, the frames of one sheet.
uint16_t TwoFigures(int32_t X, int32_t Y, int32_t W, int32_t H, int32_t Variant) {
  // X % w is the column inside a frame and X / w the frame number, so W must be even. The second
  // frame is drawn three variants on: a sheet of variant 20 shows 20 and then 23.
  const int32_t w = W / 2;
  return Figure(X % w, Y, w, H, Variant + X / w * 3);
}

// Fills the rows below the middle with planks 12 pixels wide in two alternating browns.
uint16_t Raft(int32_t X, int32_t Y, int32_t, int32_t H, int32_t) {
  return Y > H / 2 ? ((X / 12) % 2 ? Rgb565Clamped(150, 100, 50) : Rgb565Clamped(120, 80, 40)) : 0;
}

uint16_t GoButton(int32_t X, int32_t Y, int32_t W, int32_t H, int32_t) {
  return TableEllipse(X, Y, W / 2, H / 2, W / 2 - 1, H / 2 - 1) ? Rgb565Clamped(230, 60, 40) : 0;
}

// X + Y is constant along a diagonal, so three of every nine diagonals are coloured, cut to the
// ellipse.
uint16_t Fight(int32_t X, int32_t Y, int32_t W, int32_t H, int32_t) {
  return (X + Y) % 9 < 3 && TableEllipse(X, Y, W / 2, H / 2, W / 2, H / 2) ? Rgb565Clamped(255, 240, 0) : 0;
}

// Both frames show the same blade, which widens to the right: the limit on the distance from the
// middle row grows from 4 at x = 0 to 10 at x = 65 of a 132-pixel sheet.
uint16_t Weapon(int32_t X, int32_t Y, int32_t W, int32_t H, int32_t) {
  const int32_t x = X % (W / 2);
  return std::abs(Y - H / 2) < 4 + x / 10 ? Rgb565Clamped(200, 200, 220) : 0;
}

// The second frame's stain is narrower by 10 in its horizontal radius: 72 and then 62 on the
// 288-pixel sheet.
uint16_t Blood(int32_t X, int32_t Y, int32_t W, int32_t H, int32_t) {
  const int32_t w = W / 2;
  return TableEllipse(X % w, Y, w / 2, H / 2, w / 2 - (X / w) * 10, H / 2 - 5) ? Rgb565Clamped(200, 0, 0) : 0;
}

uint16_t Doll(int32_t X, int32_t Y, int32_t W, int32_t H, int32_t Variant) {
  if (TableEllipse(X, Y, W / 2, H / 4, W / 3, H / 4)) return Rgb565Clamped(170, 120, 70);
  return TableEllipse(X, Y, W / 2, H * 2 / 3, W / 2, H / 3) ? Rgb565Clamped(140 + Variant * 30, 90, 50) : 0;
}

// The circle strip: frame f shows the circle with f sixteenths emptied.
uint16_t LifeStrip(int32_t X, int32_t Y, int32_t, int32_t H, int32_t) {
  // Multiplying both sides avoids a rounded row height. With H = 35, frame 8 fills from row 18
  // down (18 * 16 = 288 >= 280). The inner disc covers rows 4 to 30, so frame 1 still looks full
  // and frames 14 and 15 look empty.
  const int32_t f = X / 35, x = X % 35;
  if (!TableEllipse(x, Y, 17, 17, 16, 16)) return 0;
  if (!TableEllipse(x, Y, 17, 17, 13, 13)) return Rgb565Clamped(255, 255, 255);
  return Y * 16 >= f * H ? Rgb565Clamped(40, 120, 255) : Rgb565Clamped(20, 20, 40);
}

uint16_t Ring(int32_t X, int32_t Y, int32_t W, int32_t H, int32_t) {
  // A ring is the disc of radius r without the disc of radius r - 4. The second frame's ring is
  // larger, 28 against 24, and still fits the 64 x 63 frame.
  const int32_t w = W / 2, x = X % w, r = X / w ? 28 : 24;
  return TableEllipse(x, Y, w / 2, H / 2, r, r) && !TableEllipse(x, Y, w / 2, H / 2, r - 4, r - 4)
             ? Rgb565Clamped(120, 220, 255)
             : 0;
}

// The last frame of an assassin: the waiting half, then the striking half
// with the blade out.
uint16_t Assassin5(int32_t X, int32_t Y, int32_t W, int32_t H, int32_t Variant) {
  // The blade is tested before the figure and so lies in front of it: seven rows around the
  // middle, across the left half of the second frame.
  const int32_t w = W / 2, x = X % w;
  if (X / w == 1 && Y > H / 2 - 4 && Y < H / 2 + 4 && x < w / 2) return Rgb565Clamped(230, 230, 240);
  return Figure(x, Y, w, H, Variant);
}

struct TTableEntry {
  std::string Name;
  std::string Data;
};

// The lambda runs on the first call and its result stays for the rest of the run, so the returned
// reference remains valid and later calls paint nothing.
const std::vector<TTableEntry>& TableSheets() {
  static const std::vector<TTableEntry> sheets = [] {
    std::vector<TTableEntry> s;
    // Hands the sheet's full size to the painter for each pixel; painters of two-frame sheets
    // halve the width themselves. Variant stays 0 for painters that ignore it.
    const auto add = [&s](const std::string& Name, int32_t W, int32_t H, TTablePaint Paint, int32_t Variant = 0) {
      s.push_back({Name, BuildPic8Painted(W, H, [&](int32_t X, int32_t Y) { return Paint(X, Y, W, H, Variant); })});
    };
    // The left side takes variants 1 to 8 and the right side 9 to 16, so equal numbers on the two
    // sides differ in robe colour.
    for (int32_t r = 1; r <= 8; ++r) {
      add("LRole" + std::to_string(r), 50, 100, Figure, r);
      add("RRole" + std::to_string(r), 50, 100, Figure, r + 8);
    }
    add("Hit1", 148, 111, TwoFigures, 20);
    add("Hit2", 156, 128, TwoFigures, 21);
    add("Hit3", 160, 116, TwoFigures, 22);
    add("RFight", 60, 40, Fight);
    add("RBoat", 200, 110, Raft);
    add("RPButton", 42, 42, GoButton);
    const char* kinds[3] = {"Assa", "Assb", "Assc"};
    // Width and height of one half of each fifth sheet; the width is doubled when the sheet is
    // added, so "Assa5" is 842 x 215.
    const int32_t halves[3][2] = {{421, 215}, {404, 266}, {323, 264}};
    for (int32_t k = 0; k < 3; ++k) {
      for (int32_t f = 1; f <= 4; ++f) add(kinds[k] + std::to_string(f), 80 + 20 * f, 100 + 20 * f, Figure, 30 + k);
      add(kinds[k] + std::string("5"), 2 * halves[k][0], halves[k][1], Assassin5, 30 + k);
    }
    add("Killer1", 528, 265, TwoFigures, 40);
    add("Killer2", 264, 265, Figure, 41);
    add("Killer3", 976, 478, TwoFigures, 42);
    add("Killer4", 1176, 350, TwoFigures, 43);
    add("Killer5", 1236, 228, TwoFigures, 44);
    add("HideW", 132, 32, Weapon);
    add("Blooding", 288, 94, Blood);
    for (int32_t t = 1; t <= 3; ++t) add("DDoll" + std::to_string(t), 14, 20, Doll, t);
    for (int32_t p = 1; p <= 6; ++p) {
      add("IFMana" + std::to_string(p), 64, 150, Figure, 50 + p);
      add("IFManb" + std::to_string(p), 150, 64, Figure, 50 + p);
    }
    add("IFLife", 560, 35, LifeStrip);
    add("IFMan", 80, 150, Figure, 60);
    add("IFRound", 128, 63, Ring);
    return s;
  }();
  return sheets;
}

}  // namespace

// The two JPEG pictures are encoded on the first call and serve 25 backgrounds: six of 800 x 600
// and nineteen of 640 x 480. Later calls just add the kept bytes to the writers they are given.
void AddTableGamePictures(MrgWriter& Backgrounds, MrgWriter& Sheets) {
  static const std::string screen = BuildJpegEntry(800, 600, 3, 60);
  static const std::string area = BuildJpegEntry(640, 480, 3, 60);
  for (const char* name : {"RBG", "KABG", "BGMove1", "BGMove2", "BGMove3", "IFBG"}) Backgrounds.Add(name, screen);
  Backgrounds.Add("GMIST", area);
  for (int32_t b = 1; b <= 18; ++b) Backgrounds.Add("DDBG" + std::to_string(b), area);
  for (const TTableEntry& entry : TableSheets()) Sheets.Add(entry.Name, entry.Data);
  Backgrounds.ShareEqualData = Sheets.ShareEqualData = true;
}
