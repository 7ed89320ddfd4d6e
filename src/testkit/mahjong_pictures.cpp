#include "testkit/mahjong_pictures.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/wb_file.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_writer.h"

namespace {

// A framed box of one colour, FrameCount frames of W x H side by side, each
// frame a little lighter.
std::string MjBox(int32_t W, int32_t H, int32_t FrameCount, uint16_t Colour) {
  std::vector<uint16_t> palette{0, 0x0000};
  // In a 5-6-5 colour the step 0x0841 adds 1 to red and blue and 2 to green.
  for (int32_t f = 0; f < FrameCount; ++f) palette.push_back(uint16_t(Colour + 0x0841 * f));
  return BuildPic8Indexed(W * FrameCount, H, palette, [=](int32_t x, int32_t y) -> uint8_t {
    // The column within its own frame, so that each frame gets its own rim. With W = 50, x = 73 is
    // column 23 of frame 1 and takes palette index 3.
    const int32_t fx = x % W;
    if (fx == 0 || fx == W - 1 || y == 0 || y == H - 1) return 1;
    return uint8_t(2 + x / W);
  });
}

// Nine tiles of W x H side by side.
std::string MjStrip(int32_t Suit, int32_t W, int32_t H) {
  std::vector<uint16_t> palette{0, 0x0000};
  // Tile n lands at palette index n + 1, which is what 2 + x / W yields for the tile's pixels: the
  // ninth tile has x / W = 8 and index 10.
  for (int32_t n = 1; n <= 9; ++n) palette.push_back(MahjongTileColour(Suit, n));
  return BuildPic8Indexed(9 * W, H, palette, [=](int32_t x, int32_t y) -> uint8_t {
    const int32_t fx = x % W;
    if (fx == 0 || fx == W - 1 || y == 0 || y == H - 1) return 1;
    return uint8_t(2 + x / W);
  });
}

}  // namespace

uint16_t MahjongTileColour(int32_t Suit, int32_t Number) {
  static constexpr uint16_t Bases[5] = {0xF800, 0x07E0, 0x001F, 0xFFE0, 0xF81F};
  // The base keeps its high bits and the number fills in low ones: suit 0, number 1 gives 0xE000 |
  // 0x0821 = 0xE821. Suit wraps at 5 and must not be negative.
  return uint16_t((Bases[Suit % 5] & 0xE79C) | uint16_t(Number * 0x0821 & 0x18E3));
}

namespace {

std::vector<std::pair<std::string, std::string>> MahjongPictureEntries() {
  struct Entries {
    std::vector<std::pair<std::string, std::string>> List;
    void Add(const std::string& Name, std::string Entry) { List.emplace_back(Name, std::move(Entry)); }
  } game;
  game.Add("mjtable", MjBox(538, 500, 1, 0x0320));
  for (const char* name : {"tinBG", "tin", "hu", "gangBG", "gang", "pen", "eat", "fangGB", "fang", "mjleaveBG",
                           "mjleave", "mjstartBG", "mjstart", "eat2", "pen2", "gang2BG", "gang2", "tin2BG", "tin2",
                           "hu2"})
    game.Add(name, MjBox(50, 30, 2, 0x8410));
  const char* suits[5] = {"won", "sol", "ton", "zei", "wha"};
  // Odd v makes tiles of 21 x 32, a strip 189 wide; even v makes 28 x 24, a strip 252 wide. A
  // suit's four strips share their colours, since v does not reach MahjongTileColour.
  for (int32_t s = 0; s < 5; ++s)
    for (int32_t v = 1; v <= 4; ++v)
      game.Add(std::to_string(v) + suits[s], v % 2 == 1 ? MjStrip(s, 21, 32) : MjStrip(s, 28, 24));
  for (int32_t i = 1; i <= 4; ++i) game.Add("male" + std::to_string(i), MjBox(26, 26, 2, uint16_t(0x2104 * i)));
  for (int32_t i = 1; i <= 5; ++i) game.Add("female" + std::to_string(i), MjBox(26, 26, 2, uint16_t(0xF800 + 0x0040 * i)));
  // Row 0 is a filler, so that i from 1 to 9 can index the sizes directly.
  const int32_t backs[10][2] = {{0, 0}, {21, 32}, {12, 24}, {21, 32}, {12, 24}, {21, 32}, {21, 32}, {28, 24}, {26, 26}, {21, 32}};
  for (int32_t i = 1; i <= 9; ++i)
    game.Add(std::to_string(i) + "mj", MjBox(backs[i][0], backs[i][1], 1, uint16_t(0x4208 + 0x0400 * i)));
  game.Add("mjkuang", BuildPic8Indexed(50, 30, {0, 0xFFE0}, [](int32_t x, int32_t y) -> uint8_t {
             // A frame two pixels thick: columns 0, 1, 48 and 49 and rows 0, 1, 28 and 29; the
             // inside stays at index 0.
             return x < 2 || x > 47 || y < 2 || y > 27 ? 1 : 0;
           }));
  game.Add("mjform2", MjBox(138, 199, 1, 0x6B4D));
  game.Add("kuangdice", MjBox(160, 120, 1, 0x39E7));
  game.Add("mjdiceGB", MjBox(58, 28, 2, 0xC618));
  game.Add("mjdice", MjBox(58, 28, 2, 0xC618));
  // Starting six steps below 0xFFFF leaves the sixth frame at 0xF7BE, so no step overflows 16
  // bits.
  game.Add("dice", MjBox(27, 29, 6, 0xFFFF - 0x0841 * 6));
  game.Add("QKOarr", MjBox(50, 50, 4, 0xFD20));
  game.Add("QKBarr", MjBox(50, 50, 4, 0x7BEF));
  game.Add("LiPai01", MjBox(20, 20, 1, 0xF800));
  game.Add("LiPai02", MjBox(20, 20, 1, 0xF800));
  for (int32_t i = 1; i <= 6; ++i)
    game.Add("cake" + std::to_string(i), BuildPic8Indexed(190, 180, {0, uint16_t(0xFC00 + 0x0010 * i)}, [](int32_t x, int32_t y) -> uint8_t {
               // Only the lower right 65 x 45 pixels of the 190 x 180 picture are filled.
               return x >= 125 && x < 190 && y >= 135 && y < 180 ? 1 : 0;
             }));
  game.Add("cakeopen", MjBox(120, 60, 1, 0xFEA0));
  game.Add(GB("未命中"), MjBox(120, 30, 1, 0x8000));
  game.Add("start", MjBox(200, 40, 1, 0x07FF));
  game.Add("tokenGB", MjBox(40, 40, 1, 0xFFE0));
  game.Add("token", MjBox(40, 40, 1, 0xFFE0));
  return game.List;
}

std::string CakeBackgroundEntry() { return BuildJpegEntry(640, 480, 3); }

std::string MahjongArrowEntry() { return MjBox(28, 27, 6, 0xF800); }

}  // namespace

void WriteMahjongPictures() {
  MrgWriter game;
  for (const auto& [name, entry] : MahjongPictureEntries()) game.Add(name, entry);
  // DorvGB3.mrg goes into this folder too, so only FightPic needs another call.
  Files::ForceDirectories(DataFolder + "pic");
  game.Write(DataFolder + "pic\\DorvGame4.mrg");
  MrgWriter gb3;
  gb3.Add("cakebg", CakeBackgroundEntry());
  gb3.Write(DataFolder + "pic\\DorvGB3.mrg");
  MrgWriter fight;
  fight.Add("arrow1", MahjongArrowEntry());
  Files::ForceDirectories(DataFolder + "FightPic");
  fight.Write(DataFolder + "FightPic\\FightPic.mrg");
}
