/*
 * Draws indexed pictures from small per-pixel functions and packs them into two archives in the
 * same folder. Each picture is a palette plus a function that turns a pixel position into a
 * palette index, with 0 for pixels outside a shape. Entries are collected first and each archive
 * is written once, at the end.
 */
#include "testkit/go_table_pictures.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "platform/files.h"
#include "testkit/four_seat_pictures.h"
#include "testkit/shark_pictures.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_writer.h"

namespace {

// Compares squared distances, so no root is needed and the rim belongs to the disc: (12, 1) is 11
// from (12, 12) and lies inside for R = 11.
bool InDisc(int32_t X, int32_t Y, int32_t Cx, int32_t Cy, int32_t R) {
  return (X - Cx) * (X - Cx) + (Y - Cy) * (Y - Cy) <= R * R;
}

// A board: wood, with the 19 lines each way through the points' centres
// (32 + 21 k from the board's corner) and a dark side panel.
std::string Board(uint16_t Wood) {
  return BuildPic8Indexed(537, 487, {0, Wood, 0x0000, 0x2104}, [](int32_t x, int32_t y) -> uint8_t {
    if (x >= 430) return 3;
    // Nineteen lines span eighteen gaps, so the grid covers x 32 to 410 and y 55 to 433. Without
    // this range test the lines would run on to the board's edges.
    const bool inGrid = x >= 32 && x <= 32 + 18 * 21 && y >= 55 && y <= 55 + 18 * 21;
    if (inGrid && ((x - 32) % 21 == 0 || (y - 55) % 21 == 0)) return 2;
    return 1;
  });
}

// A button strip of three 86 x 48 frames with a frame-coloured face.
std::string Button() {
  return BuildPic8Indexed(258, 48, {0, 0x8410, 0x4208, 0x2945, 0xFFFF}, [](int32_t x, int32_t y) -> uint8_t {
    const int32_t fx = x % 86;
    // A two-pixel rim in index 4 surrounds each frame; the face takes index 1, 2 or 3 by frame, so
    // x = 100 lies in the second frame and gets 2.
    if (fx < 2 || fx > 83 || y < 2 || y > 45) return 4;
    return uint8_t(1 + x / 86);
  });
}

}  // namespace

void WriteGoTablePictures(const std::vector<std::pair<std::string, std::string>>& MoreGameEntries) {
  MrgWriter game;
  game.ShareEqualData = true;
  game.Add("BWBG1", Board(0xC4A6));
  game.Add("BWBG2", Board(0xD5AA));
  game.Add("BWSel", BuildPic8Indexed(24, 24, {0, 0xF800}, [](int32_t x, int32_t y) -> uint8_t {
             return InDisc(x, y, 12, 12, 11) && !InDisc(x, y, 12, 12, 8) ? 1 : 0;
           }));
  game.Add("BWChess", BuildPic8Indexed(40, 20, {0, 0x0841, 0xFFFF}, [](int32_t x, int32_t y) -> uint8_t {
             if (InDisc(x, y, 10, 10, 9)) return 1;
             return InDisc(x, y, 30, 10, 9) ? 2 : 0;
           }));
  for (const char* name : {"chess3", "chess3s", "chess2", "chess2s", "BWHand", "BWHands", "BWStop", "BWStops"})
    game.Add(name, Button());
  for (const auto& [name, entry] : MoreGameEntries) game.Add(name, entry);
  Files::ForceDirectories(DataFolder + "pic");
  game.Write(DataFolder + "pic\\DorvGame4.mrg");
  MrgWriter panels;
  panels.Add("F_status", BuildPic8Indexed(80, 16, {0, 0x39E7}, [](int32_t, int32_t y) -> uint8_t { return y == 15 ? 1 : 0; }));
  // The figures and the four-seat tables' pictures share the archive.
  AddFourSeatPictures(panels);
  AddSharkPictures(panels);
  panels.Write(DataFolder + "pic\\GorpGame.mrg");
}
