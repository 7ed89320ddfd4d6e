// Builds the sample tile map 1000 of a data folder: an 80 x 60 tile ground of
// grass, roads, a river and a pond with their shores, a mountain ridge,
// standing trees, animated fires, rocks and an arch over the road, a wall of
// rocks with a gap in a clearing, with the
// ground textures, the edge masks, the piece sheets, the object pictures and
// their definitions, and the land bitmap; map 2000, grass with a wall of
// rocks and a tree, where the own child follows and works; and the sea map
// 9804, 12800 x 9600 pixels of water with a small island south-west of the
// point (5000, 5000) where the ships of the "ships_at_sea" scenario sail;
// and the sea headquarters' map 9857, water with an island under the
// sea-zone editor's first view, its land bitmap in dat\9857.sbk.
//
// Usage: make_sample_map <data folder>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/jpeg.h"
#include "scene/Mirt_Draw.h"
#include "testkit/ground_writer.h"
#include "testkit/mrg_writer.h"

#include "sample_palette.h"

namespace {

constexpr int32_t W = 80, H = 60;

// Value noise that repeats every Period pixels in both directions.
double Hash(int32_t X, int32_t Y, int32_t Seed) {
  uint32_t h = uint32_t(X) * 374761393u + uint32_t(Y) * 668265263u + uint32_t(Seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return double((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}
double Noise(double X, double Y, int32_t Cell, int32_t PeriodX, int32_t PeriodY, int32_t Seed) {
  const int32_t cx = PeriodX / Cell, cy = PeriodY / Cell;
  const double fx = X / Cell, fy = Y / Cell;
  const int32_t x0 = int32_t(std::floor(fx)), y0 = int32_t(std::floor(fy));
  const double tx = fx - x0, ty = fy - y0;
  auto at = [&](int32_t x, int32_t y) { return Hash(((x % cx) + cx) % cx, ((y % cy) + cy) % cy, Seed); };
  auto smooth = [](double t) { return t * t * (3 - 2 * t); };
  const double a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
  const double sx = smooth(tx), sy = smooth(ty);
  return (a * (1 - sx) + b * sx) * (1 - sy) + (c * (1 - sx) + d * sx) * sy;
}
// Several octaves of Noise over the 480 x 384 texture.
double Fractal(double X, double Y, int32_t Seed) {
  return 0.5 * Noise(X, Y, 48, 480, 384, Seed) + 0.3 * Noise(X, Y, 16, 480, 384, Seed + 1) +
         0.2 * Noise(X, Y, 4, 480, 384, Seed + 2);
}

// A 480 x 384 texture as a JPEG; Colour gives red, green, blue for a pixel.
template <class F>
std::string Texture(F Colour) {
  std::vector<uint8_t> rgb(size_t(480) * 384 * 3);
  for (int32_t y = 0; y < 384; ++y)
    for (int32_t x = 0; x < 480; ++x) {
      int r, g, b;
      Colour(x, y, r, g, b);
      uint8_t* p = &rgb[(size_t(y) * 480 + size_t(x)) * 3];
      p[0] = uint8_t(std::clamp(r, 0, 255));
      p[1] = uint8_t(std::clamp(g, 0, 255));
      p[2] = uint8_t(std::clamp(b, 0, 255));
    }
  return EncodeJpeg(rgb.data(), 480, 384, 3, 88);
}

std::string GrassTexture(int32_t Seed, int Dark) {
  return Texture([=](int32_t x, int32_t y, int& r, int& g, int& b) {
    const double n = Fractal(x, y, Seed);
    const double blade = Hash(x, y, Seed + 9) > 0.93 ? 25 : 0;
    r = int(60 + 50 * n) - Dark;
    g = int(120 + 70 * n + blade) - Dark;
    b = int(40 + 30 * n) - Dark / 2;
  });
}

std::string WaterTexture(int32_t Frame, int Deep) {
  const double pi = 3.14159265358979;
  return Texture([=](int32_t x, int32_t y, int& r, int& g, int& b) {
    const double wave = std::sin(2 * pi * (x / 120.0 + y / 96.0 + Frame / 3.0)) +
                        std::sin(2 * pi * (x / 80.0 - y / 128.0 - Frame / 3.0));
    const double n = Fractal(x, y, 40);
    r = int(30 + 15 * wave + 20 * n) - Deep;
    g = int(90 + 20 * wave + 30 * n) - Deep;
    b = int(170 + 25 * wave + 30 * n) - Deep / 2;
  });
}

std::string RoadTexture() {
  return Texture([](int32_t x, int32_t y, int& r, int& g, int& b) {
    const double n = Fractal(x, y, 20);
    const double pebble = Noise(x, y, 4, 480, 384, 31) > 0.8 ? -30 : 0;
    r = int(150 + 50 * n + pebble);
    g = int(125 + 45 * n + pebble);
    b = int(90 + 35 * n + pebble);
  });
}

std::string DirtTexture() {
  return Texture([](int32_t x, int32_t y, int& r, int& g, int& b) {
    const double n = Fractal(x, y, 50);
    r = int(120 + 60 * n);
    g = int(90 + 45 * n);
    b = int(60 + 30 * n);
  });
}

// The edge masks: 4 styles x 8 directions of 48 x 48; $FFFF lets the
// neighbour's ground in near its side, 0 keeps the tile's own.
std::string EdgeMasks() {
  std::vector<uint16_t> px(size_t(4 * 48) * 8 * 48, 0);
  // Direction -> the neighbour's side: (dx, dy) of the neighbour.
  const int32_t side[8][2] = {{1, 1}, {0, 1}, {-1, 1}, {1, 0}, {-1, 0}, {1, -1}, {0, -1}, {-1, -1}};
  for (int32_t style = 0; style < 4; ++style)
    for (int32_t dir = 0; dir < 8; ++dir)
      for (int32_t y = 0; y < 48; ++y)
        for (int32_t x = 0; x < 48; ++x) {
          const int32_t dx = side[dir][0], dy = side[dir][1];
          const double ex = dx > 0 ? 47 - x : x, ey = dy > 0 ? 47 - y : y;
          double d;
          if (dx != 0 && dy != 0)
            d = std::sqrt(ex * ex + ey * ey) * 1.1;
          else
            d = dx != 0 ? ex : ey;
          const double edge = 9 + 5 * style / 3.0 +
                              7 * Noise(x + style * 48, y + dir * 48, 6, 192, 384, 70 + style);
          if (d < edge) px[size_t(dir * 48 + y) * 192 + size_t(style * 48 + x)] = 0xFFFF;
        }
  return BuildPic8FromPixels(192, 384, px);
}

// A picture of Width x Height drawn by Colour (0 for transparent), its
// colours reduced to a few levels so it fits an 8-bit sheet.
template <class F>
std::string Sheet(int32_t Width, int32_t Height, F Colour) {
  std::vector<uint16_t> px(size_t(Width) * size_t(Height));
  for (int32_t y = 0; y < Height; ++y)
    for (int32_t x = 0; x < Width; ++x) px[size_t(y) * size_t(Width) + size_t(x)] = Colour(x, y);
  return BuildPic8FromPixels(Width, Height, px);
}

uint16_t Shade(int R, int G, int B, double Light) {
  const int level = int(std::clamp(Light, 0.0, 1.0) * 7);  // eight shades
  const double f = 0.45 + 0.55 * level / 7.0;
  return Rgb(int(R * f), int(G * f), int(B * f));
}

// The mountain sheet: group 1 (codes 4 to 6), three rocky peaks 144 wide
// and 240 high with their feet at the bottom.
std::string MountainSheet() {
  return Sheet(432, 2108, [](int32_t x, int32_t y) -> uint16_t {
    if (y >= 240) return 0;
    const int32_t h = x / 144, lx = x % 144;
    const double peak = 60 + 12 * h, top = 30 + 20 * Hash(h, 0, 3);
    const double half = (y - top) * 0.34 + 5 * Noise(lx, y, 8, 144, 240, 5 + h);
    if (y < top || std::fabs(lx - peak) > half) return 0;
    const double light = 0.35 + 0.5 * (lx < peak ? 1.0 : 0.4) * (1 - (y - top) / 260.0) +
                         0.2 * Noise(lx, y, 6, 144, 240, 9);
    if (y - top < 22 && std::fabs(lx - peak) < half * 0.8) return Shade(240, 240, 250, light);
    return Shade(130, 115, 100, light);
  });
}

// The coast sheet: group 1 (codes 1 to 3) are shores along the top of
// water, a sandy band across the tile's top edge; group 2 (codes 4 to 6),
// drawn one tile to the left, shores along the left of water. Both again
// 1488 lower for groups 16 and 17.
std::string CoastSheet() {
  return Sheet(432, 2976, [](int32_t x, int32_t y) -> uint16_t {
    const int32_t ly = y % 1488, lx = x % 144, h = x / 144;
    double across;  // distance from the shore line
    if (ly < 144)
      across = ly - 48 + 10 * (Noise(lx + 144 * h, ly, 16, 432, 144, 21) - 0.5);
    else if (ly < 288)
      across = lx - 48 + 10 * (Noise(lx, ly + 144 * h, 16, 144, 432, 22) - 0.5);
    else
      return 0;
    if (std::fabs(across) > 11) return 0;
    if (across > 6) return Rgb(190, 200, 200);  // foam on the water side
    return Shade(225, 205, 150, 0.75 + 0.25 * Hash(lx, ly, 4));
  });
}

std::string TreePicture() {
  return Sheet(96, 144, [](int32_t x, int32_t y) -> uint16_t {
    if (y >= 92 && std::abs(x - 48) < 7) return Shade(110, 70, 40, 0.5 + (x < 48 ? 0.3 : 0));
    const double blobs[4][3] = {{48, 42, 32}, {30, 62, 24}, {66, 62, 24}, {48, 74, 22}};
    for (const auto& b : blobs) {
      const double dx = x - b[0], dy = y - b[1];
      if (dx * dx + dy * dy < b[2] * b[2]) {
        const double light = 0.9 - (dx + dy) / (2.5 * b[2]) * 0.5 + 0.2 * (Hash(x, y, 7) - 0.5);
        return Shade(60, 150, 50, light);
      }
    }
    return 0;
  });
}

std::string RockPicture() {
  return Sheet(48, 48, [](int32_t x, int32_t y) -> uint16_t {
    const double dx = (x - 24) / 18.0, dy = (y - 30) / 12.0;
    if (dx * dx + dy * dy > 1) return 0;
    return Shade(150, 150, 145, 0.9 - 0.4 * (dx + dy) + 0.15 * Hash(x, y, 2));
  });
}

// A fire of four frames stacked downwards.
std::string FirePicture() {
  return Sheet(48, 192, [](int32_t x, int32_t y) -> uint16_t {
    const int32_t f = y / 48, ly = y % 48;
    if (ly > 40 && std::abs(x - 24) < 14) return Rgb(90, 60, 40);  // the logs
    const double sway = 3 * std::sin(f * 1.7 + ly / 6.0);
    const double width = (ly - 6) * 0.4;
    if (ly < 6 || ly > 41 || std::fabs(x - 24 - sway) > width) return 0;
    const double heat = 1 - std::fabs(x - 24 - sway) / (width + 1);
    return heat > 0.6 ? Rgb(255, 230, 120) : heat > 0.3 ? Rgb(250, 150, 40) : Rgb(200, 60, 20);
  });
}

// A wooden arch over a road: two posts and a beam, 144 x 192.
std::string ArchPicture() {
  return Sheet(144, 192, [](int32_t x, int32_t y) -> uint16_t {
    const bool post = (x >= 8 && x < 22) || (x >= 122 && x < 136);
    const bool beam = y >= 20 && y < 40;
    const bool roof = y < 20 && y >= 20 - (72 - std::abs(x - 72)) / 4;
    if (roof) return Shade(170, 50, 40, 0.7 + 0.3 * (y % 4 == 0));
    if (beam) return Shade(120, 80, 45, 0.8 - 0.3 * (y > 34));
    if (post && y >= 40) return Shade(120, 80, 45, x % 14 < 5 ? 0.95 : 0.65);
    return 0;
  });
}

void Write(const std::string& Data, const std::string& Name, const std::string& Bytes) {
  Files::WriteAllAtomic(Data + Name, Bytes);
}

GroundFileFields Map1000(std::vector<TPoint>& Land) {
  GroundFileFields f(W, H);
  auto river = [](int32_t row) { return 20 + int32_t(std::lround(4 * std::sin(row / 7.0))); };
  for (int32_t c = 0; c < W; ++c)
    for (int32_t r = 0; r < H; ++r) {
      TGroundTile& t = f.At(c, r);
      t.Kind = Noise(c * 8, r * 8, 48, 640, 480, 11) > 0.62 ? 48 : 44;
      t.EdgeStyle = uint8_t(Hash(c, r, 12) * 4);
      if (r == 30 || r == 31 || c == 46) t.Kind = 20;
      const int32_t rc = river(r);
      if (c >= rc && c < rc + 3) t.Kind = 80;
      if (c >= 52 && r >= 42) t.Kind = 90;  // a lake in the south-east
      if (t.Kind == 80 || t.Kind == 90)
        for (int32_t k = 0; k < 9; ++k) f.Block(c * 3 + k % 3, r * 3 + k / 3);
      else
        Land.push_back({c, r});
    }
  // Bridges: the roads cross the river on planks of road ground.
  for (int32_t r : {30, 31})
    for (int32_t c = river(r); c < river(r) + 3; ++c) {
      f.At(c, r).Kind = 20;
      for (int32_t k = 0; k < 9; ++k) f.CellBits[size_t((c * 3 + k % 3) / 8) * CellBitsRows + size_t(r * 3 + k / 3)] &=
          uint8_t(~(0x80 >> ((c * 3 + k % 3) % 8)));
    }
  // Shores along the lake: its top edge and its left edge.
  for (int32_t c = 52; c < W; c += 3) f.At(c, 41).Coast = uint8_t(1 + (c / 3) % 3);
  for (int32_t r = 42; r < H; r += 3) f.At(52, r).Coast = uint8_t(4 + (r / 3) % 3);
  // A ridge of peaks in the north-east; their feet stand on rows 4 and 8.
  for (int32_t c = 56; c < 78; c += 3) {
    f.At(c, 2).Mountain = uint8_t(4 + (c / 3) % 3);
    f.At(c + 1, 6).Mountain = uint8_t(4 + (c / 3 + 1) % 3);
  }
  // Trees standing in the grass, rocks and fires on the ground, arches
  // over the roads.
  for (int32_t n = 0; n < 70; ++n) {
    const int32_t c = int32_t(Hash(n, 1, 50) * W), r = int32_t(Hash(n, 2, 50) * H);
    if (f.At(c, r).Kind != 44 && f.At(c, r).Kind != 48) continue;
    if (f.At(c, r).Mountain || r < 10) continue;
    if (c >= 28 && c <= 45 && r <= 32) continue;  // the clearing by the wall
    f.Lists[1].push_back({1000, c, r});
    f.Block(c * 3 + 1, r * 3 + 1);
  }
  for (int32_t n = 0; n < 30; ++n) {
    const int32_t c = int32_t(Hash(n, 3, 51) * W), r = int32_t(Hash(n, 4, 51) * H);
    if (f.At(c, r).Kind == 44) f.Lists[0].push_back({uint32_t(n % 5 == 0 ? 1002 : 1001), c, r});
  }
  // A wall of rocks in a clearing east of the river: ground cells of column
  // 121 blocked from row 30 to row 95 but for a gap in row 55 (the own walk
  // of the local gateway goes through it).
  for (int32_t row = 30; row <= 95; ++row)
    if (row != 55) f.Block(121, row);
  for (int32_t r = 10; r <= 31; ++r)
    if (r != 55 / 3) f.Lists[0].push_back({1001, 40, r});
  f.Lists[0].push_back({1002, 44, 28});
  f.Lists[0].push_back({1002, 48, 33});
  f.Lists[2].push_back({1003, 47, 32});
  f.Lists[2].push_back({1003, 32, 32});
  return f;
}

// Map 2000 of the gateway's "own_child": grass, a wall of rocks (ground
// column 160 blocked from row 50 to row 110 but for a gap in row 80) and a
// tree of the felling area 9 (tile 56, 30) beyond it.
GroundFileFields Map2000(std::vector<TPoint>& Land) {
  GroundFileFields f(W, H);
  for (int32_t c = 0; c < W; ++c)
    for (int32_t r = 0; r < H; ++r) {
      f.At(c, r).Kind = 44;
      f.At(c, r).EdgeStyle = uint8_t(Hash(c, r, 13) * 4);
      Land.push_back({c, r});
    }
  constexpr int32_t wall = 160, gap = 80;
  for (int32_t row = 50; row <= 110; ++row)
    if (row != gap) f.Block(wall, row);
  for (int32_t r = 50 / 3; r <= 110 / 3; ++r)
    if (r != gap / 3) f.Lists[0].push_back({1001, wall / 3, r});
  f.Lists[1].push_back({1000, 56, 30});
  f.Block(56 * 3 + 1, 30 * 3 + 1);
  return f;
}

// The sea map 9804: water (the pond's ground) but for an island of 4 x 4
// tiles, which is land.
GroundFileFields Map9804(std::vector<TPoint>& Land) {
  GroundFileFields f(12800 / TileSize + 1, 9600 / TileSize);
  for (int32_t c = 0; c < f.Width; ++c)
    for (int32_t r = 0; r < f.Height; ++r) f.At(c, r).Kind = 90;
  for (int32_t c = 98; c < 102; ++c)
    for (int32_t r = 106; r < 110; ++r) {
      f.At(c, r).Kind = 44;
      Land.push_back({c, r});
    }
  return f;
}

// The sea headquarters' map 9857: water, its cells blocked for walking (the
// sea-zone editor places mines there), with an island of 20 x 20 tiles of
// land, its cells open, under the editor's first view (6900, 3700).
GroundFileFields Map9857(std::vector<TPoint>& Land) {
  GroundFileFields f(12816 / TileSize + 1, 9504 / TileSize);
  for (int32_t c = 0; c < f.Width; ++c)
    for (int32_t r = 0; r < f.Height; ++r) f.At(c, r).Kind = 90;
  for (int32_t cx = 0; cx < f.Width * 3; ++cx)
    for (int32_t cy = 0; cy < f.Height * 3; ++cy)
      if (cx < 140 * 3 || cx >= 160 * 3 || cy < 80 * 3 || cy >= 100 * 3) f.Block(cx, cy);
  for (int32_t c = 140; c < 160; ++c)
    for (int32_t r = 80; r < 100; ++r) {
      f.At(c, r).Kind = 44;
      Land.push_back({c, r});
    }
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_sample_map <data folder>\n");
    return 2;
  }
  std::string data = Files::FromNativePath(argv[1]);
  if (data.empty() || data.back() != '\\') data += '\\';
  for (const char* folder : {"pic", "dat"}) Files::ForceDirectories(data + folder);

  std::vector<TPoint> land;
  const GroundFileFields ground = Map1000(land);
  MrgWriter grounds, lands;
  grounds.Add("1000", PackGroundEntry(BuildGroundFile(ground)));
  std::vector<TPoint> land2000;
  grounds.Add("2000", PackGroundEntry(BuildGroundFile(Map2000(land2000))));
  std::vector<TPoint> land9804;
  grounds.Add("9804", PackGroundEntry(BuildGroundFile(Map9804(land9804))));
  std::vector<TPoint> land9857;
  grounds.Add("9857", PackGroundEntry(BuildGroundFile(Map9857(land9857))));
  grounds.Write(data + "pic\\MapMrg5.mrg");
  Files::WriteAllAtomic(data + "dat\\9857.sbk", BuildLandBits(land9857));
  lands.Add("1000", BuildLandBits(land));
  lands.Add("2000", BuildLandBits(land2000));
  lands.Add("9804", BuildLandBits(land9804));
  lands.Write(data + "dat\\SeaBK.mrg");

  MrgWriter j5, j;
  j5.Add("Grass1", GrassTexture(1, 0));
  j5.Add("Grass2", GrassTexture(5, 30));
  j5.Add("Road1", RoadTexture());
  for (int32_t frame = 0; frame < 3; ++frame) {
    j5.Add("Water" + std::to_string(1 + frame), WaterTexture(frame, 0));
    j5.Add("Water" + std::to_string(4 + frame), WaterTexture(frame, 30));
    // The sea maps' own water in place of Water1 to Water6, deeper.
    j5.Add("water" + std::to_string(7 + frame), WaterTexture(frame, 45));
    j5.Add("water" + std::to_string(10 + frame), WaterTexture(frame, 70));
  }
  j5.Write(data + "pic\\Mirt_J5.mrg");
  j.Add("Dirt1", DirtTexture());
  j.Write(data + "pic\\Mirt_J.mrg");

  MrgWriter com, com3, com5;
  com.Add("Mt1", MountainSheet());
  com.Add("Coast", CoastSheet());
  com.Write(data + "pic\\Mirt_Com.mrg");
  com5.Add("Mask3", EdgeMasks());
  com5.Write(data + "pic\\Mirt_Com5.mrg");
  com3.Add("Tree", TreePicture());
  com3.Add("Rock", RockPicture());
  com3.Add("Fire", FirePicture());
  com3.Add("Arch", ArchPicture());
  com3.Write(data + "pic\\Mirt_Com3.mrg");
  const ObjectDefinitionFiles defs = BuildObjectDefinitions({
      ObjectDefinition(1000, "Tree.bmp", 5001, 96, 144, 24, 120),
      ObjectDefinition(1001, "Rock.bmp", 5002, 48, 48, 0, 12),
      ObjectDefinition(1002, "Fire.bmp", 5003, 48, 48, 0, 16, 4, 2),
      ObjectDefinition(1003, "Arch.bmp", 5004, 144, 192, 48, 144),
  });
  Write(data, "pic\\Comt2.Pos", defs.Pos);
  Write(data, "pic\\S02.pak", defs.Pak);
  return 0;
}
