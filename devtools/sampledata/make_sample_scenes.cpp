// Builds the sample scenes 1201 (a town square with a house, a tree, a
// flower bed, a fountain and a string of lanterns), 1299 (a green with a
// well), the village 21000 (its 23 building plots with a house, a door and a
// signboard element each, trees and flower beds between them) and the battle
// scene 1234 (on the square's ground, its battle field in slot 5), the
// headquarters hall 1235 on a flagstone floor of its own, altar map 9606 on
// a paved court of its own,
// the harbour town 66, the contest ring 2807, the match server's map 15044
// and the festival's lantern street 2808 on the square's ground, and the
// vehicles' interiors "0007" and "61" (a carriage's benches) and "109" (a
// ferry's deck) of a data
// folder: their records in dat\WSG.dat, their JPEG grounds in
// Pic\SceneBG.mrg and the element pictures in pic\Scene2.mrg; and the
// house floor "23004" (a plank room in a dark hall) with the furniture of
// house floors: the shape files pic\Zov_Kcbs.pkb (every kind of the 22
// categories, the carpets and tables 2 x 2 cells) and pic\Zov_Kbjs.pkb, one
// picture per category and the arranging marks "Mark12" in
// pic\HomeObj.mrg, and the closed doors of the first floors in
// pic\Scene6.mrg.
//
// Usage: make_sample_scenes <data folder>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "battle/DZ_Unit.h"
#include "housing/home_furniture.h"
#include "platform/files.h"
#include "platform/jpeg.h"
#include "testkit/ground_writer.h"
#include "testkit/hq_layout_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/scene_writer.h"

#include "sample_palette.h"

namespace {

int Grain(int32_t X, int32_t Y, int32_t Seed) {
  uint32_t h = uint32_t(X) * 374761393u + uint32_t(Y) * 668265263u + uint32_t(Seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return int((h ^ (h >> 16)) & 31) - 16;
}

// A ground of Width x Height; Colour gives red, green, blue for a pixel.
template <class F>
std::string Ground(int32_t Width, int32_t Height, F Colour, int Quality = 88) {
  std::vector<uint8_t> rgb(size_t(Width) * size_t(Height) * 3);
  for (int32_t y = 0; y < Height; ++y)
    for (int32_t x = 0; x < Width; ++x) {
      int r, g, b;
      Colour(x, y, r, g, b);
      uint8_t* p = &rgb[(size_t(y) * size_t(Width) + size_t(x)) * 3];
      p[0] = uint8_t(std::clamp(r, 0, 255));
      p[1] = uint8_t(std::clamp(g, 0, 255));
      p[2] = uint8_t(std::clamp(b, 0, 255));
    }
  return EncodeJpeg(rgb.data(), Width, Height, 3, Quality);
}

// The square of 1201: paving stones, a grass strip along the top and a road.
std::string TownGround() {
  return Ground(1600, 1200, [](int32_t x, int32_t y, int& r, int& g, int& b) {
    const int n = Grain(x, y, 3);
    if (y < 160) {
      r = 70 + n, g = 140 + n, b = 60 + n / 2;
    } else if (y >= 680 && y < 780) {
      r = 150 + n, g = 115 + n, b = 80 + n;
    } else {
      const bool joint = x % 40 < 2 || (y + (x / 40 % 2) * 20) % 40 < 2;
      const int stone = Grain(x / 40, (y + (x / 40 % 2) * 20) / 40, 9) * 2;
      r = (joint ? 90 : 165 + stone) + n / 2, g = (joint ? 85 : 155 + stone) + n / 2,
      b = (joint ? 80 : 140 + stone) + n / 2;
    }
  });
}

// The headquarters hall 1235: flagstones over the whole of its 2000 x 3000
// scene, so that the arranging view shows floor up to the scene's edges.
// Flat stones at a low quality keep the picture small.
std::string HallGround() {
  return Ground(2000, 3000, [](int32_t x, int32_t y, int& r, int& g, int& b) {
    const int32_t row = y / 48, shift = row % 2 * 24;
    const bool joint = y % 48 < 2 || (x + shift) % 48 < 2;
    const int stone = Grain((x + shift) / 48, row, 17);
    r = joint ? 60 : 120 + stone, g = joint ? 55 : 105 + stone, b = joint ? 50 : 90 + stone;
  }, 50);
}

// The first altar map 9606: 8000 x 4000, its walkable cells (CellX 74..166
// by CellY 87..122 of the 96 x 32 diamonds, placed by the scene's extent
// and a margin of 100) a paved court on a plain meadow. Flat colours
// at a low quality keep so large a picture small.
std::string AltarGround() {
  constexpr int32_t Width = 8000, Height = 4000, GridWidth = Width + 100, GridHeight = Height + 100;
  return Ground(Width, Height, [](int32_t x, int32_t y, int& r, int& g, int& b) {
    // The diamond (CellX, CellY) has its centre at u = CellY - CellX across
    // (48 pixels a step) and v = CellX + CellY down (16 pixels a step).
    const double u = (x - GridWidth / 2 + 48) / 48.0, v = (y + GridHeight / 2 - 16) / 16.0;
    const double col = (v + u) / 2 + 0.5, row = (v - u) / 2 + 0.5;
    const int32_t cellX = int32_t(std::floor(row)), cellY = int32_t(std::floor(col));
    const bool court = cellX >= 74 && cellX <= 166 && cellY >= 87 && cellY <= 122;
    if (court) {
      const bool joint = row - cellX < 0.04 || col - cellY < 0.04;
      r = joint ? 110 : 175, g = joint ? 100 : 160, b = joint ? 90 : 135;
    } else {
      r = 80, g = 125, b = 65;
    }
  }, 30);
}

// The green of 1299 with a footpath.
std::string GreenGround() {
  return Ground(960, 720, [](int32_t x, int32_t y, int& r, int& g, int& b) {
    const int n = Grain(x, y, 5);
    const bool path = std::abs((x - 480) - (y - 360) / 2) < 30;
    if (path)
      r = 170 + n, g = 150 + n, b = 110 + n;
    else
      r = 60 + n, g = 130 + n + Grain(x / 24, y / 24, 6), b = 50 + n / 2;
  });
}

// A picture of W x H whose pixel colour is Paint(x, y) (0 transparent).
template <class F>
std::string Picture(int32_t W, int32_t H, F Paint) {
  std::vector<uint16_t> px(size_t(W) * size_t(H));
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x) px[size_t(y) * size_t(W) + size_t(x)] = Paint(x, y);
  return BuildPic8FromPixels(W, H, px);
}

// A house of 240 x 200: a tiled roof over a plastered wall with a door and
// two windows.
std::string House() {
  return Picture(240, 200, [](int32_t x, int32_t y) -> uint16_t {
    if (y < 90) {  // the roof, narrower at the top
      const int32_t inset = (90 - y) / 3;
      if (x < inset || x >= 240 - inset) return 0;
      const int shade = (y / 10) % 2 ? 20 : 0;
      return Rgb(150 - shade - y / 3, 50, 40);
    }
    if (x < 12 || x >= 228) return 0;
    const bool door = x >= 100 && x < 140 && y >= 130;
    const bool window = (x >= 40 && x < 80 && y >= 110 && y < 150) || (x >= 160 && x < 200 && y >= 110 && y < 150);
    if (door) return Rgb(100, 60, 30 + (x - 100) / 4 * 4);
    if (window) return (x % 20 < 2 || y % 20 < 2) ? Rgb(90, 60, 40) : Rgb(120, 170, 210);
    return Rgb(225 - (y - 90) / 4, 215 - (y - 90) / 4, 190 - (y - 90) / 4);
  });
}

std::string Tree() {
  return Picture(80, 120, [](int32_t x, int32_t y) -> uint16_t {
    const int32_t dx = x - 40, dy = y - 45;
    if (dx * dx + dy * dy < 38 * 38) return Rgb(40 + (dy + 40) / 2, 110 + (dx + dy) / 4 * 2, 40);
    if (x >= 34 && x < 46 && y >= 70) return Rgb(110, 75, 40);
    return 0;
  });
}

std::string FlowerBed() {
  return Picture(120, 60, [](int32_t x, int32_t y) -> uint16_t {
    if (x < 4 || x >= 116 || y < 4 || y >= 56) return Rgb(130, 120, 110);
    if ((x / 8 + y / 8) % 3 == 0 && x % 8 > 2 && y % 8 > 2) return (x / 8) % 2 ? Rgb(230, 60, 90) : Rgb(240, 210, 60);
    return Rgb(60, 120, 50);
  });
}

// Four frames of a fountain, 96 x 64 each, stacked: the water jet rises and falls.
std::string Fountain() {
  return Picture(96, 256, [](int32_t x, int32_t y) -> uint16_t {
    const int32_t frame = y / 64, fy = y % 64;
    const int32_t dx = x - 48;
    if (fy >= 40) return std::abs(dx) < 44 ? (fy < 44 ? Rgb(150, 150, 150) : Rgb(60, 110, 190)) : 0;
    const int32_t top = 10 + frame * 6;
    if (fy >= top && std::abs(dx) < 3 + (fy - top) / 6) return Rgb(170, 210, 250);
    return 0;
  });
}

std::string Lanterns() {
  return Picture(200, 24, [](int32_t x, int32_t y) -> uint16_t {
    if (y == 2 + std::abs(x - 100) / 25) return Rgb(60, 40, 30);
    if (x % 40 >= 14 && x % 40 < 26 && y >= 6 && y < 22) return Rgb(230, 60 + (y - 6) * 4, 40);
    return 0;
  });
}

std::string Well() {
  return Picture(80, 80, [](int32_t x, int32_t y) -> uint16_t {
    const int32_t dx = x - 40, dy = y - 50;
    if (y < 20 && y >= 8) return Rgb(120, 70, 40);
    if ((x >= 8 && x < 14) || (x >= 66 && x < 72)) return y < 50 ? Rgb(100, 60, 30) : 0;
    if (dx * dx * 4 / 9 + dy * dy * 4 < 36 * 36 && y >= 40) return dx * dx + dy * dy < 25 * 25 ? Rgb(30, 50, 90) : Rgb(140, 140, 140);
    return 0;
  });
}

SceneElementFields Still(const char* Name, uint16_t W, uint16_t H, uint16_t X, uint16_t Y, int16_t SortRow) {
  SceneElementFields e;
  e.Name = Name;
  e.Width = W;
  e.Height = H;
  e.X = X;
  e.Y = Y;
  e.SortRow = SortRow;
  return e;
}

void BlockBox(SceneRecordFields& F, int32_t Row0, int32_t Col0, int32_t Row1, int32_t Col1) {
  for (int32_t r = Row0; r <= Row1; ++r)
    for (int32_t c = Col0; c <= Col1; ++c) F.Block(r, c);
}

SceneRecordFields Scene1201() {
  SceneRecordFields f = FreeScene("1201", 60, 80);
  BlockBox(f, 0, 0, 0, 79);
  BlockBox(f, 59, 0, 59, 79);
  BlockBox(f, 0, 0, 59, 0);
  BlockBox(f, 0, 79, 59, 79);
  BlockBox(f, 21, 30, 24, 41);  // the house's walls: the roof above lets one pass behind
  BlockBox(f, 14, 51, 15, 52);  // the tree's trunk
  BlockBox(f, 45, 60, 46, 64);  // the fountain's basin
  SceneElementFields fountain = Still("120102", 96, 64, 1200, 860, 0);
  fountain.AnimMode = 1;
  fountain.FrameCount = 4;
  fountain.Interval = 200;
  f.Layers[0] = {Still("120101", 120, 60, 200, 900, 0), fountain};
  f.Layers[1] = {Still("120110", 240, 200, 600, 300, 24), Still("120111", 80, 120, 1000, 200, 15)};
  f.Layers[2] = {Still("120120", 200, 24, 560, 600, 0)};
  SceneBattleFieldFields field;
  field.X1 = 400;
  field.Y1 = 800;
  field.X2 = 1200;
  field.Y2 = 1100;
  f.Fields = {field};
  return f;
}

SceneRecordFields Scene1299() {
  SceneRecordFields f = FreeScene("1299", 36, 48);
  BlockBox(f, 17, 22, 18, 25);  // the well
  f.Layers[1] = {Still("129901", 80, 80, 440, 300, 18)};
  return f;
}

// --- The village 21000 --------------------------------------------------------

constexpr int32_t VillageWidth = 3300, VillageHeight = 2400;

// The door points of the village plots 1-23 and each plot's house, door and
// signboard elements of layer 3, as the village's plot lists address them.
constexpr int32_t VillageDoors[23][2] = {
    {3058, 311},  {960, 311},   {1436, 443},  {1876, 585},  {2280, 731},  {3056, 985},
    {214, 689},   {656, 843},   {1974, 1269}, {2374, 1409}, {2806, 1561}, {910, 1619},
    {1336, 1765}, {1776, 1905}, {2202, 2061}, {2624, 2207}, {316, 2085},  {756, 2225},
    {2894, 521},  {1960, 813},  {1540, 965},  {936, 1185},  {496, 1325}};
constexpr int32_t VillageSlots[23][3] = {
    {0, 3, 8},    {1, 4, 6},    {7, 11, 12},  {13, 14, 19}, {20, 21, 27}, {33, 34, 37},
    {25, 26, 22}, {32, 35, 31}, {50, 51, 49}, {57, 58, 56}, {64, 66, 62}, {67, 69, 65},
    {72, 73, 71}, {77, 78, 75}, {84, 87, 81}, {89, 94, 88}, {85, 86, 83}, {91, 92, 90},
    {17, 18, 15}, {29, 30, 28}, {38, 40, 36}, {45, 48, 46}, {54, 55, 52}};
constexpr int32_t VillageFixed[31] = {2,  5,  9,  10, 16, 23, 24, 39, 41, 42, 43, 44, 47, 53, 59, 60,
                                      61, 63, 68, 70, 74, 76, 79, 80, 82, 93, 95, 96, 97, 98, 99};

// Grass with dirt lanes between the rows of plots.
std::string VillageGround() {
  return Ground(VillageWidth, VillageHeight, [](int32_t x, int32_t y, int& r, int& g, int& b) {
    const int n = Grain(x, y, 7);
    const bool lane = std::abs((y % 480) - 360) < 26 || std::abs((x % 1100) - 1080) < 22;
    if (lane)
      r = 160 + n, g = 135 + n, b = 95 + n;
    else
      r = 75 + n, g = 140 + n + Grain(x / 32, y / 32, 8), b = 60 + n / 2;
  });
}

// A village house of 200 x 220 whose doorway stands at the bottom centre:
// the roof's colour tells the style.
std::string VillageHouse(uint16_t Roof) {
  return Picture(200, 220, [Roof](int32_t x, int32_t y) -> uint16_t {
    if (y < 100) {
      const int32_t inset = (100 - y) * 2 / 3;
      if (x < inset || x >= 200 - inset) return 0;
      return y % 12 < 2 ? Rgb(60, 40, 30) : Roof;
    }
    if (x < 10 || x >= 190) return 0;
    const bool doorway = x >= 80 && x < 120 && y >= 150;
    const bool window = (x >= 28 && x < 64 && y >= 125 && y < 160) || (x >= 136 && x < 172 && y >= 125 && y < 160);
    if (doorway) return Rgb(40, 30, 25);
    if (window) return (x % 18 < 2 || y % 18 < 2) ? Rgb(90, 60, 40) : Rgb(120, 170, 210);
    return Rgb(220 - (y - 100) / 5, 205 - (y - 100) / 5, 175 - (y - 100) / 5);
  });
}

// The open door of a house style, 40 x 70, standing in the doorway.
std::string VillageDoor(uint16_t Leaf) {
  return Picture(40, 70, [Leaf](int32_t x, int32_t y) -> uint16_t {
    if (x < 3 || x >= 37) return Rgb(70, 45, 25);
    if (x >= 16 && x < 24) return 0;  // the gap between the open leaves
    return (y % 14 < 2) ? Rgb(60, 40, 20) : Leaf;
  });
}

// A hanging signboard of 24 x 90 whose colour tells the kind; its name is
// written over it one character a line.
std::string Signboard(uint16_t Board) {
  return Picture(24, 90, [Board](int32_t x, int32_t y) -> uint16_t {
    if (x < 2 || x >= 22 || y < 2 || y >= 88) return Rgb(60, 35, 20);
    return Board;
  });
}

SceneRecordFields Scene21000() {
  SceneRecordFields f = FreeScene("21000", VillageHeight / 20, VillageWidth / 20);
  std::vector<SceneElementFields>& elements = f.Layers[1];
  elements.resize(100);
  // The plots' elements start without a picture; the plot list names them.
  for (int32_t p = 0; p < 23; ++p) {
    const int32_t dx = VillageDoors[p][0], dy = VillageDoors[p][1];
    const int16_t row = int16_t(dy / 20);
    elements[size_t(VillageSlots[p][0])] =
        Still("2100000", 200, 220, uint16_t(dx - 100), uint16_t(dy - 220), row);
    elements[size_t(VillageSlots[p][1])] = Still("2100600", 40, 70, uint16_t(dx - 20), uint16_t(dy - 70), row);
    elements[size_t(VillageSlots[p][2])] =
        Still("21030", 24, 90, uint16_t(dx + 20), uint16_t(dy - 225), int16_t(row - 1));
    BlockBox(f, dy / 20 - 5, dx / 20 - 4, dy / 20 - 1, dx / 20 + 4);  // the walls
  }
  // Trees and flower beds on a loose grid, away from the plots.
  for (size_t i = 0; i < std::size(VillageFixed); ++i) {
    const bool tree = i % 3 != 2;
    const int32_t x = 150 + int32_t(i % 8) * 400 + int32_t(i / 8 % 2) * 200;
    const int32_t y = 260 + int32_t(i / 8) * 560;
    elements[size_t(VillageFixed[i])] = tree ? Still("2100901", 80, 120, uint16_t(x), uint16_t(y), int16_t((y + 120) / 20))
                                             : Still("2100902", 120, 60, uint16_t(x), uint16_t(y), int16_t((y + 60) / 20));
  }
  return f;
}

// A carriage's interior of 800 x 600: a plank floor between dark walls,
// four rows of benches where the seats are; Tint colours the cushions.
std::string CarriageGround(int Tint) {
  return Ground(800, 600, [Tint](int32_t x, int32_t y, int& r, int& g, int& b) {
    const int n = Grain(x, y, 11);
    if (y < 120 || y > 500 || x < 100 || x > 740) {
      r = 60 + n / 2, g = 40 + n / 2, b = 30 + n / 2;
      return;
    }
    r = 150 + n + (y % 24 < 2 ? -50 : 0), g = 110 + n, b = 70 + n;
    // The benches run down to the right, as the rows of seats do.
    const int32_t row = (y - 290 - (x - 191) / 3) / 20;
    if (row >= 0 && row < 8 && row % 2 == 0) r = 120 + Tint, g = 40 + Tint / 2, b = 40;
  });
}

// A ferry's deck of 1555 x 1023: boards inside a hull on the water.
std::string FerryGround() {
  return Ground(1555, 1023, [](int32_t x, int32_t y, int& r, int& g, int& b) {
    const int n = Grain(x, y, 13);
    const double dx = (x - 880) / 640.0, dy = (y - 430) / 260.0;
    if (dx * dx + dy * dy > 1) {
      r = 30 + n / 2, g = 70 + n / 2, b = 130 + n;
    } else if (dx * dx + dy * dy > 0.85) {
      r = 110 + n, g = 70 + n, b = 40 + n;
    } else {
      r = 180 + n + (y % 20 < 2 ? -60 : 0), g = 140 + n, b = 90 + n;
    }
  });
}

// --- The house floor and its furniture ---------------------------------------

// The floor's scene: 1540 x 1040, a diamond grid of 1536 x 1024.
constexpr int32_t FloorWidth = 1540, FloorHeight = 1040, FloorGridWidth = 1536, FloorGridHeight = 1024;

// Planks on the room's cells (17..23 by 18..25), a panelled wall behind it,
// a dark hall round both. The ground is drawn 15 pixels higher than the
// cells it lies under.
std::string HouseFloorGround() {
  return Ground(FloorWidth, FloorHeight, [](int32_t x, int32_t y, int& r, int& g, int& b) {
    const int n = Grain(x, y, 17);
    int32_t cx, cy;
    TDZ::PixelToCell(cx, cy, x, y - 15, 0, 0, FloorGridWidth, FloorGridHeight);
    if (cx >= 17 && cx <= 23 && cy >= 18 && cy <= 25) {
      const bool seam = (x + 3 * y) % 48 < 2;
      r = 170 + n - (seam ? 50 : 0), g = 120 + n - (seam ? 40 : 0), b = 70 + n / 2;
    } else if (cx >= 13 && cx <= 23 && cy >= 14 && cy <= 25) {
      r = 130 + n / 2 - (x % 40 < 2 ? 30 : 0), g = 100 + n / 2, b = 80 + n / 2;
    } else {
      r = 40 + n / 2, g = 30 + n / 2, b = 26 + n / 2;
    }
  });
}

// A box standing on one cell, 96 wide and H high: a lit front, a darker
// side and a top; the diamond cell at its foot is left clear.
std::string FurnitureBox(int32_t H, uint16_t Front, uint16_t Side, uint16_t Top) {
  return Picture(96, H, [=](int32_t x, int32_t y) -> uint16_t {
    const int32_t fromBottom = H - 1 - y;
    const int32_t foot = x < 48 ? x / 3 : (95 - x) / 3;  // the diamond's lower edges
    if (fromBottom < 16 - foot) return 0;
    if (y < 16 - foot) return 0;
    if (y < 16 + foot) return Top;
    if (x < 48) return (y % 12 == 0) ? Side - 0x0821 : Side;
    return (x % 24 == 0 || y % 16 == 0) ? Front - 0x0841 : Front;
  });
}

// A diamond of one cell, 96 x 32, in a colour with a border.
std::string Diamond(uint16_t Fill, uint16_t Border) {
  return Picture(96, 32, [=](int32_t x, int32_t y) -> uint16_t {
    const int32_t dx = std::abs(x - 48), dy = std::abs(y * 2 - 31) / 2;
    const int32_t d = dx + 3 * dy;
    if (d > 47) return 0;
    return d > 42 ? Border : Fill;
  });
}

// The arranging marks: rows 33..65 the blocked cell, 66..98 delete, 99..131
// pick up; each a cell's diamond outline.
std::string ArrangingMarks() {
  return Picture(96, 132, [](int32_t x, int32_t y) -> uint16_t {
    if (y < 33) return 0;
    const int32_t band = (y - 33) / 33, fy = std::min((y - 33) % 33, 31);
    const int32_t d = std::abs(x - 48) + 3 * (std::abs(fy * 2 - 31) / 2);
    if (d > 47 || d < 40) return band == 1 && d < 40 && (x - fy * 3 == 0 || x + fy * 3 == 95) ? Rgb(230, 40, 40) : 0;
    return band == 0 ? Rgb(230, 40, 40) : band == 1 ? Rgb(250, 150, 40) : Rgb(60, 200, 90);
  });
}

// A closed door of a first floor.
std::string ClosedDoor(uint16_t Colour) {
  return Picture(60, 100, [=](int32_t x, int32_t y) -> uint16_t {
    if (x < 3 || x >= 57 || y < 3) return Rgb(60, 40, 20);
    return (x % 18 == 0) ? Colour - 0x0841 : Colour;
  });
}

// The shape files and pictures of the furniture: each category's kinds
// show its own picture, numbered 1000 + the category's entry; the carpets
// and tables take four cells (a part on each for the carpets).
void WriteFurniture(const std::string& Data) {
  struct TCategory {
    int32_t FirstKind, Variants, Height;
    uint16_t Colour;
  };
  static constexpr TCategory kCategories[] = {
      {1, 4, 140, Rgb(150, 90, 50)},   {5, 4, 80, Rgb(180, 120, 60)},   {9, 4, 150, Rgb(120, 70, 40)},
      {13, 4, 110, Rgb(140, 100, 60)}, {17, 4, 70, Rgb(90, 130, 70)},   {21, 4, 70, Rgb(70, 110, 150)},
      {25, 4, 60, Rgb(170, 60, 60)},   {29, 4, 55, Rgb(150, 130, 90)},  {33, 4, 130, Rgb(130, 60, 40)},
      {37, 4, 130, Rgb(100, 100, 110)}, {41, 4, 120, Rgb(190, 150, 60)}, {45, 4, 120, Rgb(160, 130, 90)},
      {49, 4, 60, Rgb(140, 50, 40)},   {53, 4, 60, Rgb(170, 140, 90)},  {57, 4, 70, Rgb(140, 50, 40)},
      {61, 4, 70, Rgb(170, 140, 90)},  {65, 4, 110, Rgb(180, 190, 200)}, {69, 4, 32, Rgb(120, 80, 50)},
      {73, 2, 32, Rgb(60, 90, 150)},   {75, 1, 70, Rgb(60, 170, 120)},  {76, 1, 90, Rgb(90, 150, 80)},
      {77, 1, 50, Rgb(200, 180, 120)}};
  std::vector<THqKindLayout> kinds(78);
  std::vector<THqPicture> table;
  MrgWriter pictures;
  for (size_t entry = 0; entry < std::size(kCategories); ++entry) {
    const TCategory& c = kCategories[entry];
    const uint16_t picture = uint16_t(1000 + entry);
    const bool flat = c.Height == 32, wide = flat || c.FirstKind == 49 || c.FirstKind == 53;
    table.emplace_back(picture, 0);
    pictures.Add(TKZOV_CachePic::PictureName(picture), flat ? Diamond(c.Colour, c.Colour - 0x2104)
                                                 : FurnitureBox(c.Height, c.Colour, c.Colour - 0x1082,
                                                                c.Colour + 0x0841));
    for (int32_t k = c.FirstKind; k < c.FirstKind + c.Variants; ++k) {
      THqKindLayout& kind = kinds[size_t(k)];
      kind.Class = flat ? 7 : 0;
      kind.Width = kind.Depth = wide ? 2 : 1;
      kind.Parts = {{picture, 0, 0}};
      if (flat) kind.Parts = {{picture, -1, -1}, {picture, 0, -1}, {picture, -1, 0}, {picture, 0, 0}};
    }
  }
  pictures.Add("Mark12", ArrangingMarks());
  pictures.Write(Data + "pic\\HomeObj.mrg");
  Files::WriteAllAtomic(Data + "pic\\Zov_Kcbs.pkb", HqLayoutFileBytes(kinds));
  Files::WriteAllAtomic(Data + "pic\\Zov_Kbjs.pkb", HqPictureTableBytes(table));
  MrgWriter doors;
  const uint16_t wood[4] = {Rgb(110, 65, 30), Rgb(130, 80, 40), Rgb(90, 55, 30), Rgb(150, 100, 50)};
  const char* doorNames[] = {"210902", "210906", "210904", "210903"};
  for (size_t i = 0; i < 4; ++i) doors.Add(doorNames[i], ClosedDoor(wood[i]));
  doors.Write(Data + "pic\\Scene6.mrg");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_sample_scenes <data folder>\n");
    return 2;
  }
  std::string data = Files::FromNativePath(argv[1]);
  if (data.empty() || data.back() != '\\') data += '\\';
  for (const char* folder : {"pic", "dat"}) Files::ForceDirectories(data + folder);
  MrgWriter records, grounds, pictures;
  records.Add("1201", BuildSceneRecord(Scene1201()));
  records.Add("1299", BuildSceneRecord(Scene1299()));
  records.Add("1234", BuildSceneRecord(SampleBattleScene("1201")));
  // The headquarters halls' scene on its own floor: 2000 x 3000, so that
  // the halls' cells 60..81 fall on the ground.
  records.Add("1235", BuildSceneRecord(FreeScene("1235", 150, 100)));
  // The first altar map's scene: 8000 x 4000, so that its walkable cells
  // (74..166 by 87..122) fall on its ground.
  records.Add("9606", BuildSceneRecord(FreeScene("9606", 200, 400)));
  // The harbour town's, the contest ring's and the match server's map's
  // scenes: the square's size and ground, no elements.
  for (const char* map : {"0066", "2807", "15044"}) records.Add(map, BuildSceneRecord(FreeScene("1201", 60, 80)));
  records.Add("21000", BuildSceneRecord(Scene21000()));
  // The lantern street of the festival: 3000 x 1200 on the town's paving,
  // so that the view follows the own man along the lanterns.
  records.Add("2808", BuildSceneRecord(FreeScene("1201", 60, 150)));
  records.Add("0007", BuildSceneRecord(FreeScene("0007", 30, 40)));
  records.Add("61", BuildSceneRecord(FreeScene("61", 30, 40)));
  records.Add("109", BuildSceneRecord(FreeScene("109", 52, 78)));
  records.Add("23004", BuildSceneRecord(FreeScene("23004", FloorHeight / 20, FloorWidth / 20)));
  records.Write(data + "dat\\WSG.dat");
  grounds.Add("1201", TownGround());
  grounds.Add("1299", GreenGround());
  grounds.Add("1235", HallGround());
  grounds.Add("9606", AltarGround());
  grounds.Add("21000", VillageGround());
  grounds.Add("0007", CarriageGround(60));
  grounds.Add("61", CarriageGround(0));
  grounds.Add("109", FerryGround());
  grounds.Add("23004", HouseFloorGround());
  grounds.Write(data + "pic\\SceneBG.mrg");
  pictures.Add("120101", FlowerBed());
  pictures.Add("120102", Fountain());
  pictures.Add("120110", House());
  pictures.Add("120111", Tree());
  pictures.Add("120120", Lanterns());
  pictures.Add("129901", Well());
  // Two village styles: 1 (red roof, dark door) and 3 (blue-grey roof,
  // light door), as ordinary plots, plots 1 and 2 and plots 3 and 23 take
  // them; the six signboard kinds.
  for (const auto& [style, roof, wood] : {std::tuple{1, Rgb(160, 50, 40), Rgb(110, 65, 30)},
                                          {3, Rgb(70, 90, 130), Rgb(170, 120, 70)}}) {
    for (const int32_t base : {2100000, 2100200, 2100300})
      pictures.Add(std::to_string(base + style), VillageHouse(roof));
    pictures.Add(std::to_string(2100600 + style), VillageDoor(wood));
  }
  const uint16_t boards[6] = {Rgb(200, 40, 40), Rgb(90, 90, 100), Rgb(200, 160, 60),
                              Rgb(60, 110, 60), Rgb(150, 100, 50), Rgb(220, 120, 40)};
  for (int32_t k = 1; k <= 6; ++k) pictures.Add(std::to_string(21030 + k), Signboard(boards[k - 1]));
  pictures.Add("2100901", Tree());
  pictures.Add("2100902", FlowerBed());
  pictures.Write(data + "pic\\Scene2.mrg");
  WriteFurniture(data);
  return 0;
}
