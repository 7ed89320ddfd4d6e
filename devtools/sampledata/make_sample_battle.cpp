// Builds the battle data of a sample data folder: the battle picture
// archives FightPic\FightPic.mrg and FightPic\FightP2.mrg with the pictures
// the battle painters use (strips of coloured frames, kind 4's obstacles and
// backdrop, the rubble of headquarters buildings, the mahjong table's
// arrow "arrow1") and the scripted map
// 5601 in the rol\ archives (two placed fighters, two talk lines, scene "1234" slot 5, a
// behaviour block and the limit records), and the grid file of the
// headquarters battle ground 999915, dat\Bomb5.dat (a tower, the white
// tiger's guardian and a trap), with the shapes of those building kinds in
// pic\mirt_Kcbs.pkb (the tower 2 x 2) and their pictures' table
// pic\mirt_Kbjs.pkb; and the command bar's pictures in the interface
// archive pic\menu8.mrg (icon sheets whose 50 x 48 cells are coloured by
// column, a darker normal row over a lighter current row, the kill-list
// button and panel, the talk box's panel "TalkWin1" and the NPC portraits
// "f" + n of the sample NPCs) with the status line's frames ("Table5a",
// "Table6a") among the battle pictures; and the pictures some battles load
// on demand: the twelve-animal pictures the fighters and zodiac marks draw
// (pic\twelve.mrg, pic\twelve2.mrg with the sign effect's falling strips
// "Snake1".."Snake4" and the kind-21 picture "twelve_9"), the seven shield
// pictures of pic\Thirteen.mrg and the four war-mode markers of
// pic\WarMark.mrg; and the sea monsters' frame columns in
// FightPic\FightM.mrg at the cell sizes the drawing cuts them by (eight
// frames each, the fire ten and the smoke seven, the wood a ring so the rest
// shows through); and the grounds of the battles the gateway scenarios start
// (their scenes in dat\WSG2.dat, the meadow and courtyard pictures in
// pic\SceneBG2.mrg). The interface panels take the colours of
// sample_palette.h.
//
// Usage: make_sample_battle <data folder>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "battle/DZ_Unit.h"
#include "platform/files.h"
#include "platform/jpeg.h"
#include "testkit/battle_files.h"
#include "testkit/battle_pictures.h"
#include "testkit/battle_resources.h"
#include "testkit/ground_writer.h"
#include "testkit/hq_layout_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/scene_writer.h"
#include "testkit/table_writers.h"

#include "sample_palette.h"

namespace {

std::string Strip(int32_t Frames, int32_t Width, int32_t Height, const std::vector<uint16_t>& Colours) {
  return BuildPic8FromPixels(Frames * Width, Height, FrameStripPixels(Frames, Width, Height, Colours));
}

// An icon sheet Width x Height for the interface cache: rows 48-96 (the
// normal state) and 96-145 (the current state) in cells of 48 (Cell 44 for
// the special commands' sheet) coloured by column, the current row lighter,
// each cell with a dark frame; row 0-48 and the rest transparent.
std::string IconSheet(int32_t Width, int32_t Height, int32_t Cell) {
  std::vector<uint16_t> px(size_t(Width) * Height, 0);
  for (int32_t y = 48; y < Height && y < 145; ++y)
    for (int32_t x = 0; x < Width; ++x) {
      const bool current = y >= 96;
      const int32_t col = x / Cell, cy = (y - 48) % 48, cx = x % Cell;
      const uint16_t base = uint16_t(((col * 5) % 31) << 11 | ((col * 11) % 63) << 5 | (col * 7) % 31);
      const bool edge = cx < 2 || cx >= Cell - 2 || cy < 2 || cy >= 46;
      px[size_t(y) * Width + x] = edge ? 0x0841 : uint16_t(current ? base | 0x8410 : base);
    }
  return BuildCachePicEntry(Width, Height, px);
}

// A panel of the interface set: Colour inside a two-pixel wooden frame,
// light at the top and left.
std::vector<uint16_t> FramedPixels(int32_t Width, int32_t Height, uint16_t Colour) {
  std::vector<uint16_t> px(size_t(Width) * Height, Colour);
  for (int32_t y = 0; y < Height; ++y)
    for (int32_t x = 0; x < Width; ++x)
      if (x < 2 || y < 2 || x >= Width - 2 || y >= Height - 2)
        px[size_t(y) * Width + x] = x >= Width - 2 || y >= Height - 2 ? WoodDark : WoodLight;
  return px;
}

std::string Framed(int32_t Width, int32_t Height, uint16_t Colour) {
  return BuildCachePicEntry(Width, Height, FramedPixels(Width, Height, Colour));
}

// The kill-list button: a button face with two crossed blades.
std::string KillListButton() {
  std::vector<uint16_t> px = FramedPixels(48, 20, ButtonFace);
  for (int32_t i = 0; i < 12; ++i) {
    px[size_t(4 + i) * 48 + size_t(18 + i)] = Ink;
    px[size_t(4 + i) * 48 + size_t(29 - i)] = Ink;
  }
  return BuildCachePicEntry(48, 20, px);
}

// The obstacle sheet of kind 4: 600 x 850, bands of four 150-pixel columns
// (variant k a shade lighter), each frame with a key-coloured border.
std::string ObstacleSheet() {
  const int32_t w = 600, h = 850;
  std::vector<uint16_t> px(size_t(w) * h, 0);
  const struct {
    int32_t Top, Height;
    uint16_t Colour;
  } bands[] = {{0, 50, 0x6A20}, {150, 100, 0x7BEF}, {250, 100, 0x5AEB}, {350, 100, 0x39C7}, {450, 100, 0x8C51},
               {650, 200, 0x2C43}};
  for (const auto& b : bands)
    for (int32_t y = b.Top + 1; y < b.Top + b.Height - 1; ++y)
      for (int32_t x = 0; x < w; ++x)
        if (x % 150 != 0 && x % 150 != 149) px[size_t(y) * w + x] = uint16_t(b.Colour + 0x0841 * (x / 150));
  return BuildPic8FromPixels(w, h, px);
}

// The painter's strip "Chip2", 960 x 82: frames of 96 x 33 side by side in
// row 0 (the cursor's frame 5 is 38 high) and in the outline row at y 49,
// each frame its cell's diamond as an outline band in a colour of its own:
// marks 1, 4, 5, 7 and 9 in row 0, the grid outline 4 and the cursor marks
// 5 to 7 in the outline row. The gauges' frames lie at (799, 11) and
// (799, 15), inside frame 8 of row 0, which the marks do not use.
std::string ChipSheet() {
  const int32_t w = 960, h = 82;
  std::vector<uint16_t> px(size_t(w) * h, 0);
  const auto diamond = [&](int32_t Frame, int32_t Top, int32_t Height, uint16_t Colour) {
    const double cy = (Height - 1) / 2.0;
    for (int32_t y = 0; y < Height; ++y)
      for (int32_t x = 0; x < 96; ++x) {
        const double d = std::abs(x - 47.5) / 48.0 + std::abs(y - cy) / (cy + 0.5);
        if (d >= 0.86 && d <= 1.0) px[size_t(Top + y) * w + size_t(96 * Frame + x)] = Colour;
      }
  };
  diamond(1, 0, 33, 0xC618);
  diamond(4, 0, 33, 0x8410);
  diamond(5, 0, 38, 0xFFFF);
  diamond(7, 0, 33, 0xFC10);
  diamond(9, 0, 33, 0x07FF);
  diamond(4, 49, 33, 0x0410);
  for (int32_t k = 5; k <= 7; ++k) diamond(k, 49, 33, 0x6B4D);
  for (int32_t x = 799; x < 834; ++x) {
    for (int32_t y = 11; y < 14; ++y) px[size_t(y) * w + x] = 0xF800;
    for (int32_t y = 15; y < 18; ++y) px[size_t(y) * w + x] = 0x001F;
  }
  return BuildPic8FromPixels(w, h, px);
}

// A battle ground picture of Width x Height: Stone, a courtyard of paving
// slabs, or else a meadow with darker tufts and a trodden path; smooth
// shading, so the JPEG stays small.
std::string BattleGround(int32_t Width, int32_t Height, bool Stone) {
  std::vector<uint8_t> rgb(size_t(Width) * size_t(Height) * 3);
  for (int32_t y = 0; y < Height; ++y)
    for (int32_t x = 0; x < Width; ++x) {
      const double wave = std::sin(x / 97.0) * std::cos(y / 83.0) + 0.5 * std::sin((x + 2 * y) / 151.0);
      int r, g, b;
      if (Stone) {
        const int32_t row = y / 48, slab = (x + (row % 2) * 32) / 64;
        const bool joint = y % 48 < 2 || (x + (row % 2) * 32) % 64 < 2;
        const int shade = int(12 * wave) + (slab * 7 + row * 13) % 17 - 8;
        r = joint ? 80 : 150 + shade, g = joint ? 76 : 142 + shade, b = joint ? 70 : 128 + shade;
      } else {
        const double path = std::abs(y - Height / 2 - 120 * std::sin(x / 260.0));
        const int shade = int(18 * wave);
        if (path < 40) {
          r = 160 + shade, g = 130 + shade, b = 90 + shade / 2;
        } else {
          const bool tuft = (x * 7 + y * 13) % 61 < 3 && (x / 7 + y / 5) % 3 == 0;
          r = (tuft ? 50 : 84) + shade, g = (tuft ? 110 : 142) + shade, b = (tuft ? 40 : 62) + shade / 2;
        }
      }
      uint8_t* p = &rgb[(size_t(y) * size_t(Width) + size_t(x)) * 3];
      p[0] = uint8_t(std::clamp(r, 0, 255)), p[1] = uint8_t(std::clamp(g, 0, 255)), p[2] = uint8_t(std::clamp(b, 0, 255));
    }
  return EncodeJpeg(rgb.data(), Width, Height, 3, 75);
}

// A battle scene on Ground with its battle field 0 of Cells x Cells cells
// spanning (0, 0)-(Right, Bottom), the scene 100 pixels larger: every cell
// on the map with step cost 1; (28, 28) a side-1 start cell, (24, 24),
// (25, 27) and (32, 32) side-2 start cells, and the cells up to 6 away
// from (28, 28) escape cells, as the battle scenarios place their fighters.
SceneRecordFields BattleGroundScene(const std::string& Ground, uint8_t Cells, int16_t Right, int16_t Bottom) {
  SceneRecordFields f = FreeScene(Ground, uint16_t((Bottom + 100) / 20), uint16_t((Right + 100) / 20));
  SceneBattleFieldFields field;
  field.X2 = Right;
  field.Y2 = Bottom;
  field.CellCount = Cells;
  field.Cells.assign(size_t(Cells) * Cells, {1, 0, 0, 1});
  const auto cell = [&](int32_t X, int32_t Y) -> std::array<uint8_t, 4>& { return field.Cells[size_t(Y * Cells + X)]; };
  for (int32_t y = 22; y <= 34; ++y)
    for (int32_t x = 22; x <= 34; ++x) cell(x, y)[2] = 1;
  cell(28, 28)[1] = 1;
  for (const auto& [x, y] : {std::pair{24, 24}, {25, 27}, {32, 32}}) cell(x, y)[1] = 2;
  f.Fields = {field};
  return f;
}

// The grounds of the battles the gateway scenarios start, in dat\WSG2.dat
// with their pictures in pic\SceneBG2.mrg: the kind-1, 19 and 28 battles
// on map 120200 (scene 1202), the line battle there (g120000), the war
// mode's battle on map 17001 (ground 1700100, scene 17001), the kind-14
// battles on maps 1739900 (17399) and 211400 (whose scene 2114 reads as
// 4129), the headquarters trap battle on 9605 and the headquarters battle
// on ground 999915; the marked battle's field is wider (its marked cells
// reach column 45).
void WriteBattleGrounds(const std::string& Data) {
  MrgWriter scenes, grounds;
  scenes.Add("1202", BuildSceneRecord(BattleGroundScene("bf001", 40, 1400, 1000)));
  scenes.Add("g120000", BuildSceneRecord(BattleGroundScene("bf001", 40, 1400, 1000)));
  scenes.Add("17001", BuildSceneRecord(BattleGroundScene("bf001", 40, 1400, 1000)));
  scenes.Add("17399", BuildSceneRecord(BattleGroundScene("bf001", 50, 1800, 1300)));
  scenes.Add("4129", BuildSceneRecord(BattleGroundScene("bf001", 50, 1800, 1300)));
  scenes.Add("9605", BuildSceneRecord(BattleGroundScene("bf002", 40, 1400, 1000)));
  scenes.Add("999915", BuildSceneRecord(BattleGroundScene("bf002", 40, 1400, 1000)));
  scenes.ShareEqualData = true;
  scenes.Write(Data + "dat\\WSG2.dat");
  grounds.Add("bf001", BattleGround(1900, 1400, false));
  grounds.Add("bf002", BattleGround(1500, 1100, true));
  grounds.Write(Data + "pic\\SceneBG2.mrg");
}

void WriteArchive(const std::string& Path, const std::vector<std::pair<std::string, std::string>>& Entries) {
  MrgWriter w;
  for (const auto& [name, entry] : Entries) w.Add(name, entry);
  w.Write(Path);
}

// The pointer of the mahjong table's drawn tile and of the battle's
// fighters: an arrow pointing down in a dark rim, six frames of 28 x 27
// bobbing, gold in the first row (the own side's) and red in the second.
std::string BobbingArrow() {
  constexpr int32_t W = 28, H = 27, Frames = 6;
  static constexpr int32_t bob[Frames] = {0, 1, 2, 3, 2, 1};
  std::vector<uint16_t> px(size_t(W * Frames) * 2 * H, 0);
  for (int32_t row = 0; row < 2; ++row)
    for (int32_t f = 0; f < Frames; ++f)
      for (int32_t y = 0; y < H; ++y)
        for (int32_t x = 0; x < W; ++x) {
          const int32_t t = y - bob[f];
          // The shaft above, the head's triangle below; the rim one pixel out.
          const auto inside = [t](int32_t X, int32_t Grow) {
            if (t >= 1 - Grow && t < 12 && X >= 10 - Grow && X <= 17 + Grow) return true;
            return t >= 11 - Grow && t <= 23 + Grow && std::abs(2 * X - 27) <= 2 * (23 - t) + 2 * Grow;
          };
          uint16_t& p = px[size_t(row * H + y) * (W * Frames) + size_t(f * W + x)];
          if (inside(x, 0)) p = row == 0 ? 0xFEA0 : 0xF8A2;
          else if (inside(x, 1)) p = 0x6180;
        }
  return BuildPic8FromPixels(W * Frames, 2 * H, px);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sample_battle <data folder>\n");
    return 2;
  }
  std::string data = Files::FromNativePath(argv[1]);
  if (data.empty() || data.back() != '\\') data += '\\';
  Files::ForceDirectories(data + "FightPic");
  Files::ForceDirectories(data + "rol");

  // The painter's strip (with the gauges' frames) lies in FightP2, searched
  // first; the others in FightPic, searched last.
  MrgWriter first, last;
  first.Add("Chip2", ChipSheet());
  last.Add("Bar1", Strip(1, 46, 19, {0x07E0}));
  last.Add("Table2", Strip(4, 40, 40, {0x8410, 0x4208, 0xC618, 0x2104}));
  last.Add("TalkWin2", Strip(1, 300, 80, {0x2945}));
  last.Add("Status9", Strip(12, 32, 32, {0xFFE0, 0xFC00, 0xF800}));
  last.Add("t00923", Strip(6, 48, 48, {0x07FF, 0x001F}));
  // The rubble of a destroyed headquarters building (its three variants).
  last.Add("Break3", Strip(3, 108, 57, {0xB5B6, 0xBDF7, 0xC638}));
  last.Add("Table5a", Strip(1, 226, 22, {0x2104}));
  last.Add("Table6a", Strip(1, 188, 108, {0x18C3}));
  // The tiger mark of the tally holders and the marked fighters of kind 28
  // (three frames side by side).
  last.Add("Tiger", Strip(3, 29, 33, {0xFD20}));
  // Kind 4's ground objects: the sheet of the obstacles (four variants side
  // by side in each band: rough ground at 0, blocking flat marks at 150,
  // 250, 350 and 450, the tall ones at 650), the standing obstacle of the
  // lighter grounds and the backdrop of the line battles; the tall pictures
  // are rings, so the ground shows through.
  last.Add("Obj0", ObstacleSheet());
  last.Add("T010", BuildPic8FromPixels(366, 353, FrameColumnPixels(1, 366, 353, {0x8A22}, 14)));
  last.Add("B10200", BuildPic8FromPixels(728, 407, FrameColumnPixels(1, 728, 407, {0x4A69}, 6)));
  first.Write(data + "FightPic\\FightP2.mrg");
  // The arrow over the mahjong table's drawn tile.
  last.Add("arrow1", BobbingArrow());
  last.Write(data + "FightPic\\FightPic.mrg");

  struct TMonsterStrip {
    const char* Name;
    int32_t Frames, Width, Height;
    uint16_t Colour;
    int32_t Ring;
  };
  const TMonsterStrip monsters[] = {
      {"Dinosaur", 8, 656, 946, 0x3B20, 0}, {"Lizard", 8, 1570, 895, 0x5AA0, 0},
      {"Taco", 8, 269, 384, 0xA0A8, 0},     {"Taco1", 8, 288, 426, 0xA8C8, 0},
      {"Taco2", 8, 505, 709, 0xB0E8, 0},    {"Taco3", 8, 639, 625, 0xB908, 0},
      {"Wood", 8, 980, 730, 0x8200, 10},    {"Smoke", 7, 568, 516, 0x2104, 0},
      {"Fire", 10, 280, 210, 0x6000, 0}};
  MrgWriter sea;
  for (const TMonsterStrip& m : monsters) {
    // Each frame a shade lighter, so the animation shows.
    std::vector<uint16_t> shades;
    for (int32_t k = 0; k < m.Frames; ++k) shades.push_back(uint16_t(m.Colour + 0x0841 * k));
    sea.Add(m.Name, BuildPic8FromPixels(m.Width, m.Frames * m.Height,
                                        FrameColumnPixels(m.Frames, m.Width, m.Height, shades, m.Ring)));
  }
  sea.Write(data + "FightPic\\FightM.mrg");

  const auto write = [&](const std::string& Name, const std::string& Entry) {
    MrgWriter w;
    w.Add("5601", Entry);
    w.Write(data + "rol\\" + Name + ".mrg");
  };
  write("Rol", MapRoleRecord(10, 12, 201, 2) + MapRoleRecord(12, 10, 201, 2) + MapRoleRecord(0, 0, 0, 0));
  write("Tlk", TalkLineRecord(201, 50475) + TalkLineRecord(38520, 50476) + TalkLineRecord(0, 0));
  write("Sce", SceneRecordBytes("1234", 5));
  write("Beh", std::string(32, '\0'));
  write("Lim", std::string(52, '\0'));

  // The command bar's icons, the kill-list button and panel, the command
  // list's panel and the battle switch's three states.
  Files::ForceDirectories(data + "pic");
  MrgWriter bar;
  bar.Add("Table2", IconSheet(1250, 145, 48));
  bar.Add("Table4", IconSheet(194, 145, 48));
  bar.Add("Table7", IconSheet(290, 145, 48));
  for (const char* name : {"Table8", "Table9", "Table10"}) bar.Add(name, IconSheet(98, 145, 48));
  bar.Add("Table30s", IconSheet(176, 144, 44));
  // The panels write light texts: the dark wells of the interface set.
  bar.Add("m9_004", Framed(164, 99, NightWell));
  bar.Add("KBut28", KillListButton());
  bar.Add("cwugon29", Framed(200, 250, FieldWell));
  bar.Add("TalkWin2", Framed(178, 227, NightWell));
  // The talk box across the bottom and the portraits standing on it.
  bar.Add("TalkWin1", Framed(800, 140, FieldWell));
  for (int32_t n : {1, 2, 3, 5, 46})
    bar.Add("f" + std::to_string(n), Framed(120, 200, uint16_t(0x4208 + 0x0841 * n)));
  bar.Write(data + "pic\\menu8.mrg");

  // The twelve-animal pictures the fighter figures and the zodiac marks
  // draw, the sign effect's strips (four frames each, 144 pixels high in
  // strip 1, 96 in the others), the kind-21 picture; the shields; the
  // war-mode markers.
  WriteArchive(data + "pic\\twelve.mrg", {{"twelve51", Strip(1, 64, 64, {0xFD20})},
                                          {"twelve52", Strip(1, 64, 64, {0xFFE0})},
                                          {"twelve53", Strip(1, 64, 64, {0x07E0})},
                                          {"twelve62", Strip(1, 64, 64, {0x07FF})}});
  std::vector<std::pair<std::string, std::string>> twelve2;
  for (int32_t n = 5; n <= 9; ++n)
    twelve2.push_back({"twelve_" + std::to_string(n), Strip(1, 64, 64, {uint16_t(0x8010 + 0x1000 * (n - 5))})});
  for (int32_t n = 1; n <= 4; ++n)
    twelve2.push_back({"Snake" + std::to_string(n),
                       BuildPic8FromPixels(144, 4 * (n == 1 ? 144 : 96),
                                           FrameColumnPixels(4, 144, n == 1 ? 144 : 96, {0x07E0, 0x05E0, 0x03E0, 0x01E0}))});
  WriteArchive(data + "pic\\twelve2.mrg", twelve2);
  std::vector<std::pair<std::string, std::string>> shields, marks;
  for (int32_t n = 1; n <= 7; ++n)
    shields.push_back({"Thirteen" + std::to_string(n) + "s", Strip(1, 60, 60, {uint16_t(0x001F + 0x0800 * n)})});
  WriteArchive(data + "pic\\Thirteen.mrg", shields);
  for (int32_t n = 1; n <= 4; ++n)
    marks.push_back({WarMarkEntry + std::to_string(n), Strip(1, 24, 24, {uint16_t(0xF800 >> (n - 1))})});
  WriteArchive(data + WarMarkArchive, marks);

  // Building kinds 103 (the tower 45023), 95 (the guardian 44005) and 79
  // (the trap 46001) at their anchor cells.
  Files::ForceDirectories(data + "dat");
  WriteFixtureFile(data + "dat\\Bomb5.dat", BattleGridBytes({{103, 26, 28}, {95, 30, 38}, {79, 30, 28}}));
  std::vector<THqKindLayout> kinds(104);
  kinds[103] = {.Class = 1, .Width = 2, .Depth = 2, .Parts = {{303, 0, 0}}};
  kinds[95] = {.Class = 0, .Width = 3, .Depth = 2, .Parts = {{1003, 0, 0}}};
  // The first territory's guardian (kind 93), which stands as its sacred
  // beast's figure.
  kinds[93] = {.Class = 0, .Width = 3, .Depth = 2, .Parts = {{1001, 0, 0}}};
  kinds[79] = {.Class = 0, .Width = 1, .Depth = 1, .Parts = {{79, 0, 0}}};
  // The hall's low table (kind 65) the arranging scenario places.
  kinds[65] = {.Class = 0, .Width = 1, .Depth = 1, .Parts = {{650, 0, 0}}};
  Files::ForceDirectories(data + "pic");
  WriteFixtureFile(data + "pic\\mirt_Kcbs.pkb", HqLayoutFileBytes(kinds));
  WriteFixtureFile(data + "pic\\mirt_Kbjs.pkb", HqPictureTableBytes({79, 303, 650, 1001, 1003}));
  // The buildings' pictures and the arranging cursor's cursorMarks: a diamond of
  // 96 x 32 in each band of 33 rows from row 33 (blocked, delete, pick up).
  std::vector<uint16_t> cursorMarks(size_t(96) * 132, 0);
  const uint16_t markColours[3] = {0xF800, 0xFFE0, 0x07FF};
  for (int32_t band = 0; band < 3; ++band)
    for (int32_t y = 0; y < 32; ++y)
      for (int32_t x = 0; x < 96; ++x)
        if (std::abs(x - 48) * 32 + std::abs(y - 16) * 96 <= 48 * 32 && (x + y) % 3 == 0)
          cursorMarks[size_t(33 + 33 * band + y) * 96 + size_t(x)] = markColours[band];
  WriteArchive(data + "pic\\KComMrg.Mrg", {{"t00650", Strip(1, 80, 56, {0x8A22})},
                                             {"t00303", Strip(1, 96, 120, {0x6B4D})},
                                             {"t00079", Strip(1, 64, 24, {0x4208})},
                                             {"Mark12", BuildPic8FromPixels(96, 132, cursorMarks)}});
  WriteBattleGrounds(data);
  return 0;
}
