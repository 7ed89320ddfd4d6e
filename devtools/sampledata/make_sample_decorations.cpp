// Builds the pictures of the map's decorations in a data folder: the
// placed objects (campfires, grills, the wish tree, ores, trees, fish in
// pic\ItemNpc1.mrg, with the year pictures and hearts drawn over men; sand castles, seed beds, stall places in
// pic\ItemNpc2.mrg), the weather (snow in pic\ItemNpc1.mrg; rain, leaves, blossoms, maple leaves
// and the battle fog in pic\ItemNpc3.mrg), the arrows and traps
// (pic\ItemNpc5.mrg), the light masks (pic\mask.mrg), and in
// pic\menu9.mrg the firework spark sheets "cfb001"-"cfb006", the wish
// lantern strips "glt001", "glt002", the firework shells "fre011"-"fre015",
// the scattered money and items "rmo001"-"rmo003", "wpa001"-"wpa003",
// "ThreeF" and the character firework cells "cfr001", "cfr002".
//
// Usage: make_sample_decorations <data folder>
#include <cmath>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files.h"
#include "engine/wb_file.h"
#include "testkit/ground_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_cache_fixtures.h"

#include "sample_action_games.h"

namespace {

uint16_t Rgb(int R, int G, int B) {
  auto c = [](int v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
  const uint16_t colour = uint16_t(((c(R) >> 3) << 11) | ((c(G) >> 2) << 5) | (c(B) >> 3));
  return colour ? colour : 0x0020;  // 0 is the transparent colour
}

// A picture being drawn: 0 is transparent.
struct TPicture {
  TPicture(int32_t W, int32_t H) : Width(W), Height(H), Pixels(size_t(W * H), 0) {}
  void Put(int32_t X, int32_t Y, uint16_t C) {
    if (X >= 0 && Y >= 0 && X < Width && Y < Height) Pixels[size_t(Y * Width + X)] = C;
  }
  // A filled disc; with Mesh only every other pixel (a see-through bank).
  void Disc(double CX, double CY, double R, uint16_t C, bool Mesh = false) {
    for (int32_t y = int32_t(CY - R); y <= int32_t(CY + R); ++y)
      for (int32_t x = int32_t(CX - R); x <= int32_t(CX + R); ++x)
        if ((x - CX) * (x - CX) + (y - CY) * (y - CY) <= R * R && (!Mesh || (x + y) % 2 == 0)) Put(x, y, C);
  }
  void Line(double X0, double Y0, double X1, double Y1, uint16_t C) {
    const int32_t n = int32_t(std::max(std::fabs(X1 - X0), std::fabs(Y1 - Y0))) + 1;
    for (int32_t k = 0; k <= n; ++k)
      Put(int32_t(std::lround(X0 + (X1 - X0) * k / n)), int32_t(std::lround(Y0 + (Y1 - Y0) * k / n)), C);
  }
  std::string Pic8() const { return BuildPic8FromPixels(Width, Height, Pixels); }
  std::string Cached() const { return BuildCachePicEntry(Width, Height, Pixels); }
  int32_t Width, Height;
  std::vector<uint16_t> Pixels;
};

// A falling picture of size class I and its landing frames J > 0, shrinking.
TPicture Flake(int32_t I, int32_t J, uint16_t C) {
  const int32_t size = 3 + 2 * I;
  TPicture p(size + 2, size + 2);
  p.Disc(p.Width / 2.0, p.Height / 2.0, size / 2.0 - J * 0.6, C);
  return p;
}

TPicture RainDrop(int32_t I) {
  TPicture p(3, 8 + 4 * I);
  p.Line(2, 0, 0, p.Height - 1, Rgb(170, 190, 230));
  return p;
}

TPicture Splash(int32_t J) {
  TPicture p(4 + 4 * J, 4 + J);
  for (int32_t x = 0; x < p.Width; x += 2) p.Put(x, (x * 7 + J) % p.Height, Rgb(190, 210, 240));
  return p;
}

// A leaf, blossom or maple leaf of size class I turning in frame J.
TPicture Leaf(int32_t I, int32_t J, uint16_t C, uint16_t Vein) {
  const int32_t size = 6 + 2 * I;
  TPicture p(size, size);
  const double squash = 1.0 - 0.15 * (J % 4);
  for (int32_t y = 0; y < size; ++y)
    for (int32_t x = 0; x < size; ++x)
      if (std::fabs(x - size / 2.0) + std::fabs((y - size / 2.0) / squash) < size / 2.0) p.Put(x, y, C);
  p.Line(1, size - 2, size - 2, 1, Vein);
  return p;
}

TPicture Fog(int32_t W, int32_t H, uint16_t C) {
  TPicture p(W, H);
  for (int32_t k = 0; k < 6; ++k) p.Disc(W * (k + 1) / 7.0, H / 2.0 + (k % 2 ? 8 : -8), H / 3.0, C, true);
  return p;
}

TPicture Arrow(double DX, double DY) {
  TPicture p(40, 40);
  const double len = std::hypot(DX, DY), ux = DX / len, uy = DY / len;
  p.Line(20 - 16 * ux, 20 - 16 * uy, 20 + 16 * ux, 20 + 16 * uy, Rgb(120, 80, 40));
  p.Line(20 + 16 * ux, 20 + 16 * uy, 20 + 10 * ux - 4 * uy, 20 + 10 * uy + 4 * ux, Rgb(200, 200, 210));
  p.Line(20 + 16 * ux, 20 + 16 * uy, 20 + 10 * ux + 4 * uy, 20 + 10 * uy - 4 * ux, Rgb(200, 200, 210));
  return p;
}

// A trap strip: four frames of a plate opening its jaws, FrameH high.
TPicture TrapStrip(int32_t FrameH, uint16_t Metal) {
  TPicture p(38, 4 * FrameH);
  for (int32_t f = 0; f < 4; ++f) {
    const int32_t top = f * FrameH, open = 4 * f;
    for (int32_t x = 4; x < 34; ++x) p.Put(x, top + FrameH - 6, Metal);
    for (int32_t x = 6; x < 32; x += 4) {
      p.Line(x, top + FrameH - 6, x + 2, top + FrameH - 14 - open, Rgb(220, 220, 230));
      p.Line(x, top + FrameH - 6 - 2 * open, x + 2, top + FrameH - 14 - 3 * open, Metal);
    }
  }
  return p;
}

// A raw 16-bit picture entry: int32 width, int32 height, the pixels.
std::string RawEntry(int32_t W, int32_t H, const std::vector<uint16_t>& Pixels) {
  std::string s(8 + Pixels.size() * 2, '\0');
  std::memcpy(&s[0], &W, 4);
  std::memcpy(&s[4], &H, 4);
  std::memcpy(&s[8], Pixels.data(), Pixels.size() * 2);
  return s;
}

// A round light of radius R: light levels falling from Peak to 0 (the
// lantern glow doubles them into the light map).
std::string LightMask(int32_t R, int32_t Peak) {
  std::vector<uint16_t> pixels(size_t(4 * R * R));
  for (int32_t y = 0; y < 2 * R; ++y)
    for (int32_t x = 0; x < 2 * R; ++x) {
      const double d = std::hypot(x - R + 0.5, y - R + 0.5) / R;
      pixels[size_t(y * 2 * R + x)] = uint16_t(d >= 1 ? 0 : std::lround(Peak * (1 - d * d)));
    }
  return RawEntry(2 * R, 2 * R, pixels);
}

// A spark sheet: 20 frames of 12 pixels, 13 rows of 14; each spark dims and
// shrinks as its frames go on.
TPicture SparkSheet(int R, int G, int B) {
  TPicture p(240, 182);
  for (int32_t row = 0; row < 13; ++row)
    for (int32_t f = 0; f < 20; ++f) {
      const double fade = 1.0 - f / 24.0;
      p.Disc(12 * f + 6, 14 * row + 6, 4.5 - f * 0.18,
             Rgb(int(R * fade), int(G * fade), int(B * fade)));
      p.Put(12 * f + 6, 14 * row + 6, Rgb(255, 255, 255));
    }
  return p;
}

// The flash: 8 frames of 36 pixels, a star that pulses.
TPicture FlashStrip() {
  TPicture p(288, 36);
  for (int32_t f = 0; f < 8; ++f) {
    const double r = 6 + 8 * std::sin(f * M_PI / 8);
    for (int32_t a = 0; a < 8; ++a)
      p.Line(36 * f + 18, 18, 36 * f + 18 + r * std::cos(a * M_PI / 4), 18 + r * std::sin(a * M_PI / 4),
             Rgb(255, 240, 180));
    p.Disc(36 * f + 18, 18, 3, Rgb(255, 255, 255));
  }
  return p;
}

// A lantern strip: 5 frames of 95 x 204, a paper lantern on a pole whose
// flame flickers.
TPicture LanternStrip(uint16_t Paper) {
  TPicture p(95, 5 * 204);
  for (int32_t f = 0; f < 5; ++f) {
    const int32_t top = 204 * f;
    p.Line(47, top + 60, 47, top + 203, Rgb(90, 60, 30));
    p.Line(48, top + 60, 48, top + 203, Rgb(70, 45, 20));
    p.Line(20, top + 20, 75, top + 20, Rgb(90, 60, 30));
    for (int32_t y = 0; y < 60; ++y) {
      const double half = 28 * std::sin((y + 1) * M_PI / 61);
      for (int32_t x = int32_t(47 - half); x <= int32_t(47 + half); ++x) p.Put(x, top + 22 + y, Paper);
    }
    p.Disc(47, top + 52, 6 + (f % 3), Rgb(255, 230, 120));
    for (int32_t y = 24; y < 80; y += 11) p.Line(26, top + y, 68, top + y, Rgb(150, 30, 20));
  }
  return p;
}

void AddWeatherKind(MrgWriter& Archive, const char* Name, uint16_t Colour, uint16_t Vein) {
  const std::string name = Name;
  for (int32_t i = 0; i < 5; ++i)
    for (int32_t j = 0; j < 6; ++j)
      Archive.Add(name + std::to_string(j == 0 ? i + 1 : (i + 1) * 10 + j), Leaf(i, j, Colour, Vein).Pic8());
}

// Frames side by side (Across) or stacked, each drawn by Frame(picture, k, x0, y0).
template <class F>
TPicture Strip(int32_t W, int32_t H, int32_t Frames, bool Across, F Frame) {
  TPicture p(Across ? W * Frames : W, Across ? H : H * Frames);
  for (int32_t k = 0; k < Frames; ++k) Frame(p, k, Across ? W * k : 0, Across ? 0 : H * k);
  return p;
}

TPicture Fire(int32_t H) {
  return Strip(96, H, 4, true, [H](TPicture& p, int32_t k, int32_t x0, int32_t y0) {
    for (int32_t i = 0; i < 6; ++i)
      p.Disc(x0 + 48 + 10 * std::sin(k + i), y0 + H - 12 - i * H / 9.0, H / 6.0 - i, Rgb(255, 120 + 20 * i, 30));
    p.Line(x0 + 20, y0 + H - 4, x0 + 76, y0 + H - 8, Rgb(110, 70, 30));
  });
}

TPicture Grill(uint16_t Food) {
  return Strip(144, 144, 6, true, [Food](TPicture& p, int32_t k, int32_t x0, int32_t y0) {
    for (int32_t i = 0; i < 5; ++i) p.Line(x0 + 30, y0 + 60 + 8 * i, x0 + 114, y0 + 60 + 8 * i, Rgb(90, 90, 95));
    p.Line(x0 + 36, y0 + 60, x0 + 30, y0 + 130, Rgb(60, 60, 60));
    p.Line(x0 + 108, y0 + 60, x0 + 114, y0 + 130, Rgb(60, 60, 60));
    if (Food) p.Disc(x0 + 72, y0 + 72 - (k % 2), 14, Food);
  });
}

TPicture Tree() {
  TPicture p(220, 330);
  for (int32_t y = 0; y < 290; ++y)
    for (int32_t x = 110 - y * 100 / 290; x <= 110 + y * 100 / 290; ++x) p.Put(x, y, Rgb(30, 120 + (y % 40), 40));
  for (int32_t y = 290; y < 330; ++y)
    for (int32_t x = 100; x < 120; ++x) p.Put(x, y, Rgb(110, 70, 30));
  return p;
}

TPicture Snowman(int32_t K) {
  TPicture p(60, 90);
  p.Disc(30, 62, 26, Rgb(245, 245, 250));
  p.Disc(30, 24, 16 + K % 2, Rgb(250, 250, 255));
  p.Put(25, 20, Rgb(10, 10, 10));
  p.Put(35, 20, Rgb(10, 10, 10));
  return p;
}

TPicture Blob(int32_t W, int32_t H, uint16_t C) {
  TPicture p(W, H);
  p.Disc(W / 2.0, H / 2.0, std::min(W, H) / 2.0 - 1, C);
  return p;
}

// The timed pictures over a man: Frames frames of W x H stacked one under
// the other, a disc of Colour pulsing from frame to frame.
TPicture PulseFrames(int32_t W, int32_t H, int32_t Frames, uint16_t Colour) {
  TPicture p(W, H * Frames);
  for (int32_t f = 0; f < Frames; ++f) {
    const double r = std::min(W, H) * (0.2 + 0.2 * ((f % 5) + 1) / 5.0);
    p.Disc(W / 2.0, f * H + H / 2.0, r, Colour, true);
  }
  return p;
}

// A heart of Size pixels centred in each of Frames stacked frames, beating.
TPicture HeartFrames(int32_t Size, int32_t Frames, uint16_t Colour) {
  TPicture p(Size, Size * Frames);
  for (int32_t f = 0; f < Frames; ++f) {
    const double r = Size * (0.14 + 0.02 * (f % 4));
    const double cy = f * Size + Size * 0.42;
    p.Disc(Size / 2.0 - r * 0.9, cy, r, Colour);
    p.Disc(Size / 2.0 + r * 0.9, cy, r, Colour);
    for (int32_t y = 0; y < int32_t(r * 2.2); ++y)
      for (int32_t x = -int32_t(r * 1.9) + y; x <= int32_t(r * 1.9) - y; ++x)
        p.Put(int32_t(Size / 2.0) + x, int32_t(cy + r * 0.3) + y, Colour);
  }
  return p;
}

TPicture Castle(int32_t Sub, int32_t Stage) {
  TPicture p(130, 150);
  const int32_t top = 150 - 20 * Stage;
  for (int32_t y = top; y < 150; ++y)
    for (int32_t x = 10 + (y - top) / 4; x < 120 - (y - top) / 4; ++x) p.Put(x, y, Rgb(220, 190 - 10 * Sub, 120));
  return p;
}

TPicture Stall(int32_t Style) {
  TPicture p(280, 140);
  for (int32_t y = 10; y < 140; ++y)
    for (int32_t x = 15; x < 265; ++x)
      if ((x + y) % 7) p.Put(x, y, Rgb(150 + 8 * Style, 110, 60 + 12 * Style));
  return p;
}

void AddPlacedObjects(MrgWriter& First, const std::string& Data) {
  First.Add("bfire", Fire(96).Pic8());
  First.Add("mfire", Fire(48).Pic8());
  First.Add("sfire", Fire(48).Pic8());
  const uint16_t foods[5] = {0, Rgb(160, 160, 160), Rgb(120, 160, 220), Rgb(230, 200, 140), Rgb(240, 150, 150)};
  const char* grills[5] = {"gempty", "gother", "gfish", "gchick", "gpig"};
  for (int32_t i = 0; i < 5; ++i) First.Add(grills[i], Grill(foods[i]).Pic8());
  First.Add("XMasTree", Tree().Pic8());
  for (int32_t k = 1; k <= 5; ++k) First.Add("snowpm" + std::to_string(k), Snowman(k).Pic8());
  for (int32_t n = 1; n <= 39; ++n) {
    char name[8];
    std::snprintf(name, sizeof name, "TL%.2d", n);
    First.Add(name, Blob(9, 9, Rgb(255, 200 + n, 60 + 4 * n)).Pic8());
  }
  const char* ores[3] = {"sun", "moon", "star"};
  for (int32_t i = 0; i < 3; ++i)
    First.Add(ores[i], Strip(96, 48, 5, false, [i](TPicture& p, int32_t k, int32_t x0, int32_t y0) {
                         p.Disc(x0 + 48, y0 + 28, 16 + k % 2, Rgb(140 + 40 * i, 140, 150 - 30 * i));
                       }).Pic8());
  const char* trees[6] = {"rTree1", "rTree2", "yTree1", "yTree2", "bTree1", "bTree2"};
  for (int32_t i = 0; i < 6; ++i) {
    TPicture t(190, 240);
    t.Disc(95, 90, 70, Rgb(40 + 30 * (i / 2), 140, 50));
    for (int32_t y = 150; y < 236; ++y)
      for (int32_t x = 86; x < 104; ++x) t.Put(x, y, Rgb(110, 70, 30));
    First.Add(trees[i], t.Pic8());
  }
  const char* fish[3] = {"yfish", "rfish", "bfish"};
  const uint16_t fishColours[3] = {Rgb(240, 220, 60), Rgb(230, 60, 50), Rgb(60, 90, 230)};
  for (int32_t i = 0; i < 3; ++i)
    First.Add(fish[i], Strip(48, 96, 5, false, [&](TPicture& p, int32_t k, int32_t x0, int32_t y0) {
                         p.Disc(x0 + 24, y0 + 48 + 6 * std::sin(k), 12, fishColours[i]);
                       }).Pic8());

  MrgWriter second;
  second.Add("ksand00", Castle(1, 1).Pic8());
  for (int32_t sub = 1; sub <= 3; ++sub)
    for (int32_t stage = 1; stage <= 6; ++stage)
      second.Add("ksand" + std::to_string(sub) + std::to_string(stage), Castle(sub, stage).Pic8());
  const char* seeds[3] = {"rSeed", "ySeed", "bSeed"};
  for (int32_t i = 0; i < 3; ++i) second.Add(seeds[i], Blob(40, 24, Rgb(120 + 40 * i, 90, 40)).Pic8());
  for (int32_t style = 1; style <= 10; ++style) {
    char name[12];
    std::snprintf(name, sizeof name, "Vendor%.2d", style);
    second.Add(name, Stall(style).Pic8());
    second.Add("goods" + std::to_string(style + 10), Stall(style).Pic8());
  }
  second.Add("Vendor22", Blob(40, 30, Rgb(250, 230, 120)).Pic8());
  // The whirl a child leaves or returns in: 9 frames of 120 x 120, one
  // below the other, a disc that widens frame by frame.
  second.Add("wind", Strip(120, 120, 9, false, [](TPicture& p, int32_t k, int32_t x0, int32_t y0) {
               p.Disc(x0 + 60, y0 + 60, 12 + 5 * k, Rgb(120, 200 - 10 * k, 255));
             }).Pic8());
  // The falling figures of the catching game's variant 4.
  sample_games::AddFallingFigures(second, "ItemNpc2");
  second.Write(Data + "pic\\ItemNpc2.mrg");

}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_sample_decorations <data folder>\n");
    return 2;
  }
  std::string data = Files::FromNativePath(argv[1]);
  if (data.empty() || data.back() != '\\') data += '\\';
  DataFolder = data;

  MrgWriter snow;
  for (int32_t i = 0; i < 5; ++i)
    for (int32_t j = 0; j < 4; ++j)
      snow.Add("snow" + std::to_string(i + 1) + "_" + std::to_string(j + 1), Flake(i, j, Rgb(250, 250, 255)).Pic8());
  AddPlacedObjects(snow, data);
  // The year pictures (15 frames of 100 x 110) and the flight's hearts
  // (15 frames of 180 x 180) drawn over men.
  snow.Add("year9201", PulseFrames(100, 110, 15, Rgb(250, 200, 60)).Pic8());
  snow.Add("year9202", PulseFrames(100, 110, 15, Rgb(120, 220, 250)).Pic8());
  snow.Add("mLheart1", HeartFrames(180, 15, Rgb(250, 80, 140)).Pic8());
  snow.Add("mLheart2", HeartFrames(180, 15, Rgb(250, 160, 200)).Pic8());
  // The falling figures of the catching game's variants 1 and 2.
  sample_games::AddFallingFigures(snow, "ItemNpc1");
  snow.Write(data + "pic\\ItemNpc1.mrg");

  MrgWriter npc3;
  for (int32_t i = 0; i < 5; ++i) npc3.Add("rain" + std::to_string(i + 1), RainDrop(i).Pic8());
  for (int32_t j = 1; j <= 3; ++j) npc3.Add("rain" + std::to_string(j + 10), Splash(j).Pic8());
  AddWeatherKind(npc3, "leaf", Rgb(200, 160, 40), Rgb(120, 90, 20));
  AddWeatherKind(npc3, "flower", Rgb(250, 180, 200), Rgb(250, 240, 120));
  AddWeatherKind(npc3, "maple", Rgb(210, 50, 30), Rgb(140, 20, 10));
  npc3.Add("BFog1", Fog(420, 160, Rgb(200, 200, 205)).Pic8());
  npc3.Add("BFog2", Fog(380, 140, Rgb(185, 185, 195)).Pic8());
  npc3.Add("SFog1", Fog(220, 90, Rgb(215, 215, 220)).Pic8());
  npc3.Add("SFog2", Fog(180, 80, Rgb(190, 190, 200)).Pic8());
  npc3.Write(data + "pic\\ItemNpc3.mrg");

  MrgWriter npc5;
  npc5.Add("FlyEr", Arrow(61, 35).Pic8());
  npc5.Add("FlyEr2", Arrow(-58, 41).Pic8());
  npc5.Add("FlyEr3", Arrow(67, -39).Pic8());
  npc5.Add("FlyEr4", Arrow(-55, -46).Pic8());
  const char* traps[10] = {"jiguan11", "jiguan1", "jiguan22", "jiguan2", "jiguan33",
                           "jiguan3",  "jiguan44", "jiguan4", "jiguan55", "jiguan5"};
  for (int32_t k = 0; k < 10; ++k)
    npc5.Add(traps[k], TrapStrip(k == 4 || k == 5 ? 46 : 50, Rgb(100 + 12 * k, 100, 110)).Pic8());
  // The crystal refining: ten fire frames of 120 x 92 and fourteen smoke
  // frames of 320 x 240, stacked downwards.
  npc5.Add("DanFire", Strip(120, 92, 10, false, [](TPicture& p, int32_t k, int32_t x0, int32_t y0) {
             for (int32_t i = 0; i < 5; ++i)
               p.Disc(x0 + 60 + 8 * std::sin(k + i), y0 + 80 - 14 * i, 18 - 3 * i, Rgb(255, 100 + 30 * i, 20));
           }).Pic8());
  npc5.Add("DanSmoke", Strip(320, 240, 14, false, [](TPicture& p, int32_t k, int32_t x0, int32_t y0) {
             for (int32_t i = 0; i < 6; ++i)
               p.Disc(x0 + 160 + 30 * std::sin(k * 0.5 + i), y0 + 220 - 30 * i - 2 * k, 20 + 4 * i,
                      Rgb(150 + 10 * i, 150 + 10 * i, 160), true);
           }).Pic8());
  npc5.Write(data + "pic\\ItemNpc5.mrg");

  // Entries are taken by their index, which follows the names.
  MrgWriter masks;
  for (int32_t k = 0; k < 8; ++k)
    masks.Add("light" + std::to_string(k), LightMask(48 + 8 * (k / 2), k % 2 ? 24 : 30));
  masks.Write(data + "pic\\mask.mrg");

  ArchiveEntries menu9;
  menu9.emplace_back("cfb001", SparkSheet(255, 120, 80).Cached());
  menu9.emplace_back("cfb002", FlashStrip().Cached());
  menu9.emplace_back("cfb003", SparkSheet(120, 255, 120).Cached());
  menu9.emplace_back("cfb004", SparkSheet(120, 160, 255).Cached());
  menu9.emplace_back("cfb005", SparkSheet(255, 230, 90).Cached());
  menu9.emplace_back("cfb006", SparkSheet(230, 120, 255).Cached());
  menu9.emplace_back("glt001", LanternStrip(Rgb(230, 60, 40)).Cached());
  menu9.emplace_back("glt002", LanternStrip(Rgb(240, 150, 40)).Cached());
  // Firework shells: 16 frames across, a spark that grows and fades out.
  const struct {
    const char* Name;
    int32_t W, H;
    uint16_t C;
  } shells[] = {{"fre011", 42, 41, Rgb(255, 200, 80)}, {"fre012", 36, 35, Rgb(255, 90, 90)},
                {"fre013", 20, 22, Rgb(120, 220, 255)}, {"fre014", 20, 30, Rgb(160, 255, 120)},
                {"fre015", 20, 20, Rgb(255, 140, 230)}};
  for (const auto& s : shells)
    menu9.emplace_back(s.Name, Strip(s.W, s.H, 16, true, [&s](TPicture& p, int32_t k, int32_t x0, int32_t y0) {
                         const double r = k == 15 ? 1.5 : 2 + (std::min(s.W, s.H) / 2 - 3) * std::sin(k * M_PI / 15);
                         p.Disc(x0 + s.W / 2.0, y0 + s.H / 2.0, r, s.C, k > 10);
                         p.Put(x0 + s.W / 2, y0 + s.H / 2, Rgb(255, 255, 255));
                       }).Cached());
  // Money and items: 5 frames across of a turning coin, ingot, bundle or
  // item box; "ThreeF" one picture.
  const struct {
    const char* Name;
    int32_t W, H;
    uint16_t C;
  } pieces[] = {{"rmo001", 35, 25, Rgb(240, 200, 60)}, {"rmo002", 100, 65, Rgb(230, 230, 240)},
                {"rmo003", 75, 30, Rgb(250, 210, 90)}, {"wpa001", 20, 24, Rgb(200, 120, 60)},
                {"wpa002", 23, 20, Rgb(120, 180, 90)}, {"wpa003", 23, 20, Rgb(90, 140, 220)}};
  for (const auto& s : pieces)
    menu9.emplace_back(s.Name, Strip(s.W, s.H, 5, true, [&s](TPicture& p, int32_t k, int32_t x0, int32_t y0) {
                         const double rx = (s.W / 2.0 - 1) * (0.4 + 0.15 * k);
                         for (int32_t y = 2; y < s.H - 2; ++y)
                           for (int32_t x = int32_t(s.W / 2 - rx); x <= int32_t(s.W / 2 + rx); ++x)
                             p.Put(x0 + x, y0 + y, s.C);
                         p.Line(x0 + s.W / 2.0, y0 + 3, x0 + s.W / 2.0, y0 + s.H - 4, Rgb(120, 80, 20));
                       }).Cached());
  TPicture bundle(48, 40);
  bundle.Disc(24, 22, 16, Rgb(200, 60, 50));
  bundle.Line(12, 8, 36, 8, Rgb(250, 220, 90));
  menu9.emplace_back("ThreeF", bundle.Cached());
  // Character firework cells: 4 sparkle frames across, 12 colour rows.
  for (const auto& [name, h] : {std::pair{"cfr001", 7}, {"cfr002", 9}}) {
    TPicture cells(4 * h, 12 * h);
    for (int32_t row = 0; row < 12; ++row)
      for (int32_t f = 0; f < 4; ++f) {
        const int32_t hue = row % 6;
        const uint16_t c = Rgb(hue == 0 || hue == 3 || hue == 4 ? 255 : 90, hue == 1 || hue == 3 || hue == 5 ? 255 : 90,
                               hue == 2 || hue == 4 || hue == 5 ? 255 : 90);
        cells.Disc(f * h + h / 2.0, row * h + h / 2.0, 1 + f % 3 + (row >= 6 ? 0.5 : 0), c);
      }
    menu9.emplace_back(name, cells.Cached());
  }
  WriteDataArchive("pic\\menu9.mrg", menu9);
  return 0;
}
