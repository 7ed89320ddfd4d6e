// Drawn sample sprites: a person (body, shadow, clothes) and a creature.
#include <cmath>

#include "testkit/pixel_values.h"
#include "testkit/sprite_writer.h"

namespace {

// Palette indexes of the drawn person and creature.
enum : uint8_t { Clear = 0, Skin = 1, Hair = 2, Eye = 3, Outline = 4, Cloth = 1, ClothDark = 2 };

struct Canvas {
  int32_t W, H;
  std::vector<uint8_t> P;
  Canvas(int32_t Width, int32_t Height) : W(Width), H(Height), P(size_t(Width) * Height, 0) {}
  void Set(int32_t X, int32_t Y, uint8_t C) {
    if (X >= 0 && X < W && Y >= 0 && Y < H) P[size_t(Y) * W + X] = C;
  }
  void Rect(int32_t L, int32_t T, int32_t R, int32_t B, uint8_t C) {
    for (int32_t y = T; y < B; ++y)
      for (int32_t x = L; x < R; ++x) Set(x, y, C);
  }
  void Ellipse(double Cx, double Cy, double Rx, double Ry, uint8_t C) {
    for (int32_t y = 0; y < H; ++y)
      for (int32_t x = 0; x < W; ++x) {
        const double dx = (x + 0.5 - Cx) / Rx, dy = (y + 0.5 - Cy) / Ry;
        if (dx * dx + dy * dy <= 1) Set(x, y, C);
      }
  }
};

// Where a direction looks: the sideways part of the facing (-1 left .. 1 right)
// and whether the face is seen (directions 3 to 5 face the viewer).
double Sideways(int32_t Direction) { return std::sin(Direction * M_PI / 4 - M_PI); }
bool FaceSeen(int32_t Direction) { return Direction >= 3 && Direction <= 5; }

// The swing of the legs and arms in frame F of N: -1 .. 1.
double Swing(int32_t F, int32_t N) { return std::sin(2 * M_PI * F / N); }

constexpr int32_t PersonW = 32, PersonH = 64;
// The drawing point is 56 below the frame's anchor row: feet at the frame's bottom.
constexpr int16_t PersonOffsetX = -16, PersonOffsetY = 56 - PersonH;

Canvas Person(int32_t Direction, int32_t F, int32_t N, bool ClothesOnly) {
  Canvas c(PersonW, PersonH);
  const double side = Sideways(Direction), swing = Swing(F, N);
  const int32_t step = int32_t(std::lround(swing * 3));
  const uint8_t body = ClothesOnly ? Cloth : Skin;
  // Legs, torso and arms (the clothes cover the torso, arms and legs).
  c.Rect(11 + step, 44, 15 + step, 63, ClothesOnly ? ClothDark : Skin);
  c.Rect(17 - step, 44, 21 - step, 63, ClothesOnly ? ClothDark : Skin);
  c.Rect(9, 22, 23, 45, body);
  c.Rect(5 - step / 2, 23, 9 - step / 2, 40, body);
  c.Rect(23 + step / 2, 23, 27 + step / 2, 40, body);
  if (ClothesOnly) {
    c.Rect(9, 36, 23, 38, ClothDark);  // the belt
    return c;
  }
  // Head, hair and the eyes of a face seen from the front or the side.
  const double cx = 16 + side * 2;
  c.Ellipse(cx, 12, 7, 9, Skin);
  c.Ellipse(cx - side * 2, 7, 8, 5, Hair);
  if (!FaceSeen(Direction) && Direction != 2 && Direction != 6) c.Ellipse(cx, 12, 7, 9, Hair);
  if (FaceSeen(Direction) || Direction == 2 || Direction == 6) {
    c.Set(int32_t(cx - 3 + side * 3), 12, Eye);
    c.Set(int32_t(cx + 2 + side * 3), 12, Eye);
  }
  return c;
}

std::string PersonEntry(int32_t FramesPerDirection, const std::vector<uint16_t>& Palette,
                        bool ClothesOnly) {
  std::vector<CpFrameFixture> frames;
  for (int32_t d = 0; d < 8; ++d)
    for (int32_t f = 0; f < FramesPerDirection; ++f) {
      CpFrameFixture frame{PersonOffsetX, PersonOffsetY, PersonW, PersonH,
                           Person(d, f, FramesPerDirection, ClothesOnly).P, {}, {}};
      frames.push_back(std::move(frame));
    }
  return BuildCpEntry(Palette, frames);
}

std::string EllipseEntry(int32_t W, int32_t H, int16_t OffsetX, int16_t OffsetY) {
  Canvas c(W, H);
  c.Ellipse(W / 2.0, H / 2.0, W / 2.0, H / 2.0, 1);
  std::vector<CpFrameFixture> frames(8, CpFrameFixture{OffsetX, OffsetY, uint16_t(W), uint16_t(H),
                                                       c.P, {}, {}});
  return BuildCpEntry({0, Rgb888(16, 16, 24)}, frames);
}

}  // namespace

std::string SampleBodyEntry(int32_t FramesPerDirection, uint16_t HairColour) {
  return PersonEntry(FramesPerDirection,
                     {0, Rgb888(236, 188, 148), HairColour, Rgb888(24, 16, 16), Rgb888(40, 24, 16)}, false);
}

std::string SampleShadowEntry() { return EllipseEntry(30, 10, -15, 51); }

std::string SampleClothesEntry(int32_t FramesPerDirection) {
  // The layer's own palette is not used: the role palette colours it.
  return PersonEntry(FramesPerDirection, {}, true);
}

RolePaletteFixture SampleClothesPalette(const std::string& Name) {
  static const int Cloths[6][3] = {{64, 96, 176}, {176, 48, 40}, {56, 136, 64},
                                   {200, 168, 64}, {120, 72, 152}, {220, 220, 210}};
  RolePaletteFixture p{Name, {}};
  for (int v = 0; v < 6; ++v) {
    const int* c = Cloths[v];
    p.Colours[v] = {0, Rgb888(c[0], c[1], c[2]), Rgb888(c[0] * 2 / 3, c[1] * 2 / 3, c[2] * 2 / 3)};
  }
  return p;
}

std::string SampleCreatureEntry(int32_t FramesPerDirection, uint16_t Fur) {
  std::vector<CpFrameFixture> frames;
  for (int32_t d = 0; d < 8; ++d)
    for (int32_t f = 0; f < FramesPerDirection; ++f) {
      Canvas c(48, 32);
      const double side = Sideways(d);
      const int32_t step = int32_t(std::lround(Swing(f, FramesPerDirection) * 2));
      // Seen from the side the body is long; from the front or back, short.
      const double length = 8 + 14 * std::fabs(side);
      c.Ellipse(24, 16, length, 8, Skin);
      for (int32_t leg = -1; leg <= 1; leg += 2) {
        const int32_t x = int32_t(24 + leg * length * 0.6);
        c.Rect(x - 2 + leg * step, 20, x + 2 + leg * step, 32, Skin);
      }
      const double headX = 24 + side * (length + 2);
      c.Ellipse(headX, 10, 7, 6, Hair);
      if (d >= 2 && d <= 6) c.Set(int32_t(headX + side * 3), 9, Eye);
      frames.push_back(CpFrameFixture{-24, 52 - 32, 48, 32, c.P, {}, {}});
    }
  return BuildCpEntry({0, Fur, uint16_t((Fur >> 1) & 0x7BEF), Rgb888(16, 8, 8)}, frames);
}

std::string SampleCreatureShadowEntry() { return EllipseEntry(40, 12, -16, 62); }
