/*
 * Draws test pictures by formula and packs them into a named archive. Each helper hands
 * BuildPic8Indexed a size, a short colour list and a function that answers, for one pixel, a place
 * in that list. An animated sheet has its frames side by side, so the function splits x into the
 * frame x / W and the column x % W. AddSharkPictures only adds entries to the caller's archive;
 * WriteSharkPictures builds the whole archive and puts it on disk.
 */
#include "testkit/shark_pictures.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "platform/files.h"
#include "testkit/four_seat_pictures.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_writer.h"

namespace {

// The ellipse equation multiplied out by both squared radii, so nothing is divided or rounded and
// points on the edge count as inside. The products are 64-bit. Both radii should be above 0: with
// Rx 0 the row no longer matters.
bool InIntegerEllipse(int32_t X, int32_t Y, int32_t Cx, int32_t Cy, int32_t Rx, int32_t Ry) {
  const int64_t dx = X - Cx, dy = Y - Cy;
  return dx * dx * Ry * Ry + dy * dy * Rx * Rx <= int64_t(Rx) * Rx * Ry * Ry;
}

// Water of Frames frames: bands of two blues whose waves move frame by frame.
std::string Water(int32_t Frames, uint16_t Deep, uint16_t Light) {
  constexpr int32_t W = 630, H = 470;
  return BuildPic8Indexed(Frames * W, H, {0, Deep, Light, 0xFFFF}, [=](int32_t x, int32_t y) -> uint8_t {
    const int32_t f = x / W, fx = x % W;
    // Scattered glints, tested before the bands so that they lie on top; they move 7 columns left
    // per frame.
    if ((fx + 7 * f + y * 3) % 97 == 0 && y % 23 < 2) return 3;
    // The light band is every fifth 40-column stripe and moves 10 columns left per frame. In the
    // top rows it covers columns 0-39 and 200-239 in frame 0, then 0-29 and 190-229 in frame 1.
    return ((fx + 10 * f) / 40 + y / 30) % 5 == 0 ? 2 : 1;
  });
}

// A shark of Frames frames W x H facing left, its tail swinging.
std::string Shark(int32_t Frames, int32_t W, int32_t H, uint16_t Body) {
  return BuildPic8Indexed(Frames * W, H, {0, Body, 0xFFFF, 0x0000}, [=](int32_t x, int32_t y) -> uint8_t {
    const int32_t f = x / W, fx = x % W;
    // The tail's offset repeats every four frames: with H 50 it is -5, 0, 5 and 10 rows.
    const int32_t cy = H / 2, swing = (f % 4 - 1) * H / 10;
    if (InIntegerEllipse(fx, y, W * 2 / 5, cy, W * 3 / 10, H * 3 / 10)) {
      // The eye is tested before the belly and back colours, or they would cover it.
      if (InIntegerEllipse(fx, y, W / 5, cy - H / 10, 3, 3)) return 3;
      return y > cy + H / 8 ? 2 : 1;
    }
    // Fin on the back and the tail at the right.
    if (fx > W * 3 / 10 && fx < W / 2 && y < cy && y > cy - H * 9 / 20 + (fx - W * 3 / 10)) return 1;
    // With W 123 the body ends at column 49 + 36 = 85 and the tail starts at 86, so the two meet
    // without a gap.
    const int32_t tx = fx - W * 7 / 10;
    // A wedge that widens to the right around the swung middle row. With W 123 and H 50, tx 10
    // gives 500 / 123 * 2 = 8, so rows less than 8 from the middle are filled.
    if (tx >= 0 && tx < W / 4 && y - cy - swing > -tx * H / W * 2 && y - cy - swing < tx * H / W * 2) return 1;
    return 0;
  });
}

// A bite: jaws opening and closing over Frames frames W x H.
std::string Jaws(int32_t Frames, int32_t W, int32_t H, uint16_t Body) {
  return BuildPic8Indexed(Frames * W, H, {0, Body, 0xFFFF, 0xF800}, [=](int32_t x, int32_t y) -> uint8_t {
    // The opening rises over the first half of the frames and falls over the second. For 16 frames
    // of height 100 it runs 0, 5, up to 35 in frames 7 and 8, then back to 0.
    const int32_t f = x / W, fx = x % W, open = (f < Frames / 2 ? f : Frames - 1 - f) * H / (Frames + 4);
    const int32_t cy = H / 2;
    if (!InIntegerEllipse(fx, y, W / 2, cy, W * 2 / 5, H * 2 / 5)) return 0;
    // With H 100 and an opening of 20 the mouth covers rows 39-61. Teeth fill four of every eight
    // columns in rows 39-42 and 58-61; the rest is the fourth colour.
    if (y > cy - open / 2 - 2 && y < cy + open / 2 + 2) return fx % 8 < 4 && (y < cy - open / 2 + 3 || y > cy + open / 2 - 3) ? 2 : 3;
    return 1;
  });
}

// An ellipse with a smaller mark up and left of its centre. The + 1 keeps the mark's radii above 0
// even for the 4 x 4 picture.
std::string Disc(int32_t W, int32_t H, uint16_t Face, uint16_t Mark) {
  return BuildPic8Indexed(W, H, {0, Face, Mark}, [=](int32_t x, int32_t y) -> uint8_t {
    if (!InIntegerEllipse(x, y, W / 2, H / 2, W / 2 - 1, H / 2 - 1)) return 0;
    return InIntegerEllipse(x, y, W / 3, H / 3, W / 8 + 1, H / 8 + 1) ? 2 : 1;
  });
}

// A strip of Frames frames W x H: a framed box whose inner part grows.
std::string Growing(int32_t Frames, int32_t W, int32_t H, uint16_t Face, uint16_t Edge) {
  return BuildPic8Indexed(Frames * W, H, {0, Face, Edge}, [=](int32_t x, int32_t y) -> uint8_t {
    const int32_t f = x / W, fx = x % W;
    if (fx < 3 || y < 3 || fx >= W - 3 || y >= H - 3) return 2;
    // The Face part shrinks towards the left edge while the part of index 0 grows. With W 62 and 8
    // frames it is 49 columns wide in frame 0 and gone in frame 7; a single frame shows just the
    // border.
    return fx < 3 + (W - 6) * (Frames - 1 - f) / Frames ? 1 : 0;
  });
}

}  // namespace

void AddSharkPictures(MrgWriter& Archive) {
  Archive.Add("F_S_Threshold", Water(3, 0x03B4, 0x2D7F));
  Archive.Add("F_S_Deep", Water(3, 0x0010, 0x0218));
  Archive.Add("F_S_Shoal", Water(3, 0x0577, 0x47DF));
  Archive.Add("F_S_destination", Water(3, 0x0413, 0xFFE0));
  Archive.Add("F_S_GetBack", Water(1, 0x0496, 0x3E3F));
  // The frame: a wooden border with the play area open.
  Archive.Add("F_S_BF", BuildPic8Indexed(630, 470, {0, 0x8A22, 0xC4A6}, [](int32_t x, int32_t y) -> uint8_t {
                // Leaves a border of 12 pixels on each side, so the opening is 606 x 446.
                if (x >= 12 && x < 618 && y >= 12 && y < 458) return 0;
                return (x + y) % 9 == 0 ? 2 : 1;
              }));
  static constexpr const char* Colours[4] = {"A_S_Black", "A_S_Blue", "A_S_Green", "A_S_Red"};
  static constexpr uint16_t Bodies[4] = {0x39E7, 0x231F, 0x2589, 0xD8A3};
  // Colours and Bodies are matched by position, so keep both in the same order; the bite sheet
  // takes the swimming sheet's name with a "J" behind it.
  for (int32_t k = 0; k < 4; ++k) {
    Archive.Add(Colours[k], Shark(8, 123, 50, Bodies[k]));
    Archive.Add(std::string(Colours[k]) + "J", Jaws(16, 150, 100, Bodies[k]));
  }
  Archive.Add("A_S_Get", Shark(8, 116, 136, 0x6B6D));
  Archive.Add("f_S_Bomb", Disc(28, 25, 0x2104, 0xF800));
  Archive.Add("F_S_BombB", Disc(42, 37, 0x2104, 0xF800));
  Archive.Add("F_S_Leg", Disc(43, 95, 0xC3A0, 0xFFFF));
  Archive.Add("F_S_Fish", Disc(26, 73, 0x867D, 0x0000));
  Archive.Add("F_S_Meet", Disc(40, 40, 0xB0A2, 0xFFDF));
  Archive.Add("A_S_Paling", Growing(8, 148, 296, 0x8B00, 0x4A00));
  Archive.Add("A_S_EndBall", Growing(8, 62, 61, 0xF800, 0xFFFF));
  Archive.Add("F_S_Branch1", Disc(4, 4, 0x6A00, 0x6A00));
  Archive.Add("F_S_Branch2", Disc(113, 40, 0x6A00, 0x4100));
  Archive.Add("F_S_Branch3", Disc(40, 113, 0x6A00, 0x4100));
  Archive.Add("A_S_Atk", Jaws(16, 200, 150, 0x7BEF));
  Archive.Add("F_S_AniF", BuildPic8Indexed(210, 160, {0, 0xFFE0}, [](int32_t x, int32_t y) -> uint8_t {
                return x < 3 || y < 3 || x >= 207 || y >= 157 ? 1 : 0;
              }));
  Archive.Add("A_S_Win", Growing(8, 234, 88, 0xFFE0, 0xFD20));
  Archive.Add("A_S_Lost", Growing(1, 234, 88, 0x8410, 0x4208));
}

// Built once a run: every screen's fixture writes the same bytes.
void WriteSharkPictures() {
  static const std::string bytes = [] {
    MrgWriter archive;
    AddFourSeatPictures(archive);
    AddSharkPictures(archive);
    return archive.Build();
  }();
  // Only the bytes are kept between calls. The path is made from DataFolder each time, so a test
  // with another folder still gets its own file.
  Files::ForceDirectories(DataFolder + "pic");
  Files::WriteAllAtomic(DataFolder + "pic\\GorpGame.mrg", bytes);
}
