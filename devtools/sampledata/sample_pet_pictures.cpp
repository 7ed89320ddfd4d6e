// The sample pets and sharks: the Q-pets' sprites (each species its own
// beast, walking and standing in the eight directions), the pet shark's
// looks for its care window and the meadow the pet windows show the pet on.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "game_art.h"
#include "sample_pet_pictures.h"
#include "testkit/sprite_writer.h"

namespace sample_games {

using namespace sample_art;

namespace {

constexpr double Pi = 3.14159265358979;
constexpr Colour InkLine = Rgb(36, 24, 16);

// How a species looks: its body plan and colours.
enum class Plan { Beast, Bird, Turtle, Dragon };
// Belly colours more than the underside: DrawPet also uses it for a dragon's spines and, when its
// red is below 60, for a beast's round ears.
struct Species {
  Plan Body;
  Colour Fur, Belly;
  double Size;   // body half length in pixels
  double Leg;    // leg length
  int32_t Ears;  // 0 round, 1 pointed, 2 long, 3 horns, 4 none
  int32_t Tail;  // 0 thin, 1 bushy, 2 stub, 3 curly
  double Snout;  // how far the nose reaches
};

// The Q-pets by their pictures 20500-20518 (the pet kinds' rows): dog,
// cat, bird, the fifth kind's fox, mouse, pig, rabbit, a goat, a panda,
// monkey, sheep, a hen, duck, bear, turtle, a squirrel, deer, horse, dragon.
const Species& SpeciesOf(int32_t Picture) {
  // Built on the first call and kept until the program ends, so the reference returned stays good
  // for as long as the callers draw with it.
  static const std::map<int32_t, Species> table = {
      {20500, {Plan::Beast, Rgb(200, 150, 90), Rgb(240, 220, 190), 11, 8, 0, 0, 7}},
      {20501, {Plan::Beast, Rgb(240, 170, 80), Rgb(250, 240, 220), 10, 6, 1, 0, 3}},
      {20502, {Plan::Bird, Rgb(90, 170, 230), Rgb(250, 230, 120), 7, 5, 4, 0, 4}},
      {20503, {Plan::Beast, Rgb(220, 110, 40), Rgb(250, 240, 230), 11, 7, 1, 1, 7}},
      {20504, {Plan::Beast, Rgb(246, 244, 240), Rgb(250, 200, 200), 7, 3, 0, 0, 4}},
      {20505, {Plan::Beast, Rgb(250, 180, 180), Rgb(250, 210, 210), 12, 5, 1, 3, 5}},
      {20506, {Plan::Beast, Rgb(250, 250, 246), Rgb(250, 220, 230), 9, 5, 2, 2, 3}},
      {20507, {Plan::Beast, Rgb(210, 200, 180), Rgb(240, 236, 220), 11, 9, 3, 2, 6}},
      {20508, {Plan::Beast, Rgb(246, 246, 246), Rgb(40, 40, 44), 12, 6, 0, 2, 4}},
      {20509, {Plan::Beast, Rgb(150, 100, 60), Rgb(230, 190, 150), 9, 9, 0, 3, 3}},
      {20510, {Plan::Beast, Rgb(246, 244, 230), Rgb(230, 220, 200), 12, 7, 3, 2, 4}},
      {20511, {Plan::Bird, Rgb(240, 236, 226), Rgb(230, 60, 40), 8, 6, 4, 1, 3}},
      {20512, {Plan::Bird, Rgb(250, 230, 90), Rgb(250, 170, 40), 8, 4, 4, 2, 6}},
      {20513, {Plan::Beast, Rgb(120, 80, 50), Rgb(170, 130, 90), 13, 6, 0, 2, 5}},
      {20514, {Plan::Turtle, Rgb(90, 150, 80), Rgb(150, 120, 60), 11, 4, 4, 2, 5}},
      {20515, {Plan::Beast, Rgb(180, 110, 60), Rgb(240, 210, 170), 8, 5, 1, 1, 3}},
      {20516, {Plan::Beast, Rgb(190, 130, 70), Rgb(246, 236, 220), 11, 11, 3, 2, 6}},
      {20517, {Plan::Beast, Rgb(150, 90, 50), Rgb(70, 40, 24), 14, 12, 1, 1, 8}},
      {20518, {Plan::Dragon, Rgb(70, 170, 90), Rgb(230, 210, 80), 13, 7, 3, 0, 8}},
  };
  const auto it = table.find(Picture);
  // A number with no row gets the one with the lowest key, 20500, because std::map keeps its keys
  // sorted. An unknown picture therefore still draws a pet.
  return it != table.end() ? it->second : table.begin()->second;
}

// The pet standing at (Cx, Ground) facing Direction (0-7: 4 towards the
// viewer, 2 left, 6 right), its legs at Step (-1 .. 1).
void DrawPet(Picture& P, const Species& S, int32_t Direction, double Step, double Cx, double Ground) {
  // side runs from -1 (left) to 1 (right) and depth from -1 (away) to 1 (towards the viewer).
  // Direction 6 gives side 1 and depth about 0, direction 4 gives 0 and 1, and a diagonal such as
  // 3 gives about -0.71 and 0.71.
  const double side = std::sin(Direction * Pi / 4 - Pi), depth = -std::cos(Direction * Pi / 4), turn = std::fabs(side);
  // Foreshortening: a Size of 11 stays 11 in side view but shrinks to 4.95 seen from the front or
  // back. The 6 lifts the body's centre above the top of the legs.
  const double len = S.Size * (0.45 + 0.55 * turn), bodyY = Ground - S.Leg - 6;
  const double facing = side >= 0 ? 1 : -1;
  const double hx = Cx + side * (len + 4), hy = bodyY - 6 - (S.Body == Plan::Bird ? 2 : 0);
  // Kept as a lambda because its place in the drawing order depends on the direction; it runs once
  // per pet, either before the tail and body or after them.
  const auto head = [&] {
    const double r = S.Body == Plan::Bird ? 5 : 6.5;
    if (S.Ears == 1)
      for (const int32_t k : {-1, 1}) P.Polygon({{hx + k * 4 - 2, hy - 3}, {hx + k * 4 + 2, hy - 3}, {hx + k * 3.5, hy - 11}}, S.Fur);
    if (S.Ears == 2)
      for (const int32_t k : {-1, 1}) P.Ellipse(hx + k * 3, hy - 11, 2, 7, S.Fur);
    if (S.Ears == 3)
      for (const int32_t k : {-1, 1}) P.Capsule(hx + k * 3, hy - 4, hx + k * 6, hy - 11, 1.3, Rgb(160, 130, 90));
    // The dark-belly test picks out row 20508, whose belly red is 40, and gives it dark ears on a
    // light head. The other beasts' bellies start at 70, so their round ears take the fur colour.
    if (S.Ears == 0)
      for (const int32_t k : {-1, 1}) P.Ellipse(hx + k * 5, hy - 5, 3, 3, S.Body == Plan::Beast && S.Belly.R < 60 ? S.Belly : S.Fur);
    P.Ellipse(hx, hy, r, r * 0.9, S.Fur);
    // Directions 0, 1 and 7 have a depth of -0.7 or less and show the back of the head, so they
    // get no eyes, beak or nose.
    if (depth > -0.3) {
      const double ex = hx + side * 2;
      // The front and diagonal views have a turn of at most 0.71 and show two eyes; the side views
      // have a turn of 1 and show one, shifted towards the nose.
      if (turn < 0.8) P.Set(int32_t(ex - 2.5), int32_t(hy - 1), InkLine);
      P.Set(int32_t(ex + (turn < 0.8 ? 2.5 : side * 2.5)), int32_t(hy - 1), InkLine);
      if (S.Body == Plan::Bird)
        P.Polygon({{hx + side * 4, hy}, {hx + side * (4 + S.Snout), hy + 1.5}, {hx + side * 4, hy + 3}}, Rgb(240, 170, 40));
      else
        P.Ellipse(hx + side * S.Snout * 0.5, hy + 2, 2 + S.Snout * 0.2, 1.8, Lighter(S.Fur, 30));
      P.Set(int32_t(hx + side * (S.Snout * 0.5 + 1)), int32_t(hy + 1), InkLine);
    }
  };
  // Later shapes cover earlier ones, so a pet looking away has its head drawn first, behind the
  // body. The matching test near the end is the exact opposite, which keeps the head from being
  // drawn twice or left out.
  if (depth < -0.3) head();
  // The tail behind.
  const double tx = Cx - side * len, ty = bodyY - 2;
  // The tail sits at the end opposite the head and comes before the body, which then hides its
  // root. A value without a case of its own, such as 2, gives the stub.
  switch (S.Tail) {
    case 0: P.Capsule(tx, ty, tx - facing * 7, ty - 6, 1.2, S.Fur); break;
    case 1: P.Ellipse(tx - facing * 6, ty - 4, 5, 3.5, S.Fur); break;
    case 3: P.Ring(tx - facing * 4, ty - 3, 3.5, 1.2, S.Fur); break;
    default: P.Ellipse(tx - facing * 2, ty - 2, 2.5, 2.5, S.Fur); break;
  }
  // Legs (two for a bird).
  const int32_t legs = S.Body == Plan::Bird ? 1 : 2;
  for (int32_t k = -1; k <= 1; k += 2)
    for (int32_t pair = 0; pair < legs; ++pair) {
      // k chooses the front or hind legs and pair the near or far one. The 2.5 pixel spread fades
      // as the pet turns side-on, where a pair shares one hip; a bird has a single pair, spread by
      // k instead.
      const double lx = Cx + (legs == 1 ? 0 : k * len * 0.6) + (pair ? -1 : 1) * 2.5 * (1 - turn) * (legs == 1 ? k : 1);
      // The sign makes diagonally opposite legs swing together, as in a trot. At Step 1 a foot
      // moves 3.9 pixels in side view but only 0.9 from the front, and the hip stays put.
      const double swing = k * (pair ? -1 : 1) * Step * 3 * (0.3 + turn);
      P.Capsule(lx, bodyY + 2, lx + swing, Ground - 1, S.Body == Plan::Bird ? 0.8 : 1.8,
                S.Body == Plan::Bird ? Rgb(240, 170, 40) : Lighter(S.Fur, pair ? -30 : 0));
    }
  if (S.Body == Plan::Turtle) {
    P.Ellipse(Cx, bodyY, len + 3, 7, Rgb(110, 90, 50));
    P.Ellipse(Cx, bodyY - 2, len + 1, 6, S.Fur);
    for (int32_t k = -1; k <= 1; ++k) P.Ring(Cx + k * len * 0.45, bodyY - 2, 3, 1, Lighter(S.Fur, -40));
  } else {
    P.Ellipse(Cx, bodyY, len + 2, S.Body == Plan::Bird ? 6 : 6 + S.Size * 0.1, S.Fur);
    P.Ellipse(Cx + side, bodyY + 3, len * 0.8, 2.5, S.Belly);
  }
  if (S.Body == Plan::Bird)  // a folded wing
    P.Ellipse(Cx - side * 2, bodyY - 1, len * 0.7, 4, Lighter(S.Fur, -35));
  if (S.Body == Plan::Dragon)  // spines along the back
    for (int32_t k = -2; k <= 2; ++k) P.Polygon({{Cx + k * len / 3 - 2, bodyY - 6}, {Cx + k * len / 3 + 2, bodyY - 6}, {Cx + k * len / 3, bodyY - 11}}, S.Belly);
  if (depth >= -0.3) head();
  P.Outline(InkLine);
}

// One frame on the creature working canvas (ground point at (56, 108),
// anchored 52 rows above the drawing point).
CpFrameFixture PetFrame(const Species& S, int32_t Direction, double Step, std::vector<uint16_t>& Palette) {
  Picture c(112, 120);
  DrawPet(c, S, Direction, Step, 56, 108);
  // The box starts inside out, so a picture with nothing drawn leaves r at or below l. The right
  // and bottom edges are exclusive, which makes r - l the width.
  int32_t l = 112, t = 120, r = 0, b = 0;
  for (int32_t y = 0; y < 120; ++y)
    for (int32_t x = 0; x < 112; ++x)
      if (c.Drawn(x, y)) l = std::min(l, x), t = std::min(t, y), r = std::max(r, x + 1), b = std::max(b, y + 1);
  CpFrameFixture f;
  // An empty picture still yields a valid frame, a single pixel of index 0.
  if (r <= l) {
    f.Width = f.Height = 1, f.Pixels = {0};
    return f;
  }
  f.Width = uint16_t(r - l), f.Height = uint16_t(b - t);
  // Offsets are measured from the drawing point, not the canvas corner: a box starting at (40, 70)
  // gives -16 and 14. Cropping thus leaves the pet standing on the same spot in each frame.
  f.OffsetX = int16_t(l - 56), f.OffsetY = int16_t(t - 108 + 52);
  const std::vector<uint16_t> px = Pixels565(c);
  for (int32_t y = t; y < b; ++y)
    for (int32_t x = l; x < r; ++x) {
      const uint16_t v = px[size_t(y) * 112 + size_t(x)];
      // Index 0 is kept for empty pixels, so a drawn colour whose 5-6-5 value is 0 would vanish as
      // well.
      if (!v) {
        f.Pixels.push_back(0);
        continue;
      }
      // The search skips entry 0, so the caller must pass a palette that already holds it. Colours
      // found in earlier frames are reused, and the palette grows from frame to frame.
      auto at = std::find(Palette.begin() + 1, Palette.end(), v);
      if (at == Palette.end()) {
        // Indices are stored in one byte, so the palette stops at 256 entries; a further new
        // colour falls back to entry 1, the first one found. insert may move the storage, which is
        // why its returned iterator replaces the old one.
        if (Palette.size() >= 256) at = Palette.begin() + 1;
        else at = Palette.insert(Palette.end(), v);
      }
      f.Pixels.push_back(uint8_t(at - Palette.begin()));
    }
  return f;
}

}  // namespace

std::string QPetEntry(int32_t Picture, int32_t Motion, int32_t Frames) {
  const Species& s = SpeciesOf(Picture);
  // One palette serves all the frames, seeded with the reserved entry 0 that PetFrame relies on.
  // It is complete only after the last frame, so the entry has to be built after the loops.
  std::vector<uint16_t> palette{0};
  std::vector<CpFrameFixture> frames;
  // Frames are stored direction by direction, 8 * Frames in total. Motion 1 swings the legs
  // through one full sine, so 4 frames step 0, 1, 0, -1 and loop smoothly; any other motion
  // repeats the standing pose.
  for (int32_t d = 0; d < 8; ++d)
    for (int32_t f = 0; f < Frames; ++f)
      frames.push_back(PetFrame(s, d, Motion == 1 ? std::sin(2 * Pi * f / Frames) : 0, palette));
  return BuildCpEntry(palette, frames);
}

std::vector<uint16_t> MeadowWell(int32_t Width, int32_t Height) {
  Picture p(Width, Height);
  // The sky takes the top two fifths: a Height of 100 puts the horizon at row 40.
  const int32_t horizon = Height * 2 / 5;
  p.Gradient(0, 0, Width, horizon, Rgb(130, 190, 240), Rgb(210, 232, 246));
  for (int32_t x = 0; x < Width; ++x) {
    // The hills are one-pixel columns of varying height. They reach just past the horizon so that
    // no gap shows, and the ground loop then paints over the overlap.
    const double h = horizon - 18 * Smooth(x, 0, 60, 501);
    p.Rect(x, h, x + 1, horizon + 1, Rgb(110, 160, 110));
  }
  for (int32_t y = horizon; y < Height; ++y)
    for (int32_t x = 0; x < Width; ++x)
      p.Set(x, y, Lighter(Rgb(100, 160, 70), int((Smooth(x, y, 20, 502) - 0.5) * 30 + Grain(x, y, 503) * 8)));
  // (Grain + 1) / 2 turns -1 to 1 into 0 to 1, which keeps the flowers' centres between 10 rows
  // below the horizon and 10 above the bottom edge: rows 50 to 90 for a Height of 100.
  for (int32_t k = 0; k < 12; ++k)
    p.Ellipse((Grain(k, 1, 504) + 1) / 2 * Width, horizon + 10 + (Grain(k, 2, 504) + 1) / 2 * (Height - horizon - 20), 2, 2,
              k % 2 ? Rgb(250, 240, 120) : Rgb(250, 250, 250));
  p.Ellipse(Width * 0.2, Height * 0.12, 16, 7, Rgb(250, 250, 252));
  p.Ellipse(Width * 0.28, Height * 0.1, 12, 6, Rgb(250, 250, 252));
  return Pixels565(p);
}

std::vector<uint16_t> SharkPixels(int32_t Look) {
  static constexpr Colour Skins[4] = {Rgb(70, 110, 180), Rgb(120, 150, 200), Rgb(60, 80, 110), Rgb(160, 180, 210)};
  // Look is clamped, so a value below 0 takes the first skin and one above 3 the last, never
  // reading outside the table.
  const Colour skin = Skins[std::clamp(Look, 0, 3)], belly = Rgb(236, 240, 244);
  Picture p(240, 120);
  // The shark faces right. The tail and dorsal fin come before the body ellipse, which covers
  // their inner ends; the belly, pectoral fin, eye and gills must follow it or they would be
  // painted over.
  p.Polygon({{40, 62}, {8, 30}, {18, 62}, {6, 96}}, Lighter(skin, -20));     // the tail
  p.Polygon({{110, 44}, {130, 6}, {150, 46}}, Lighter(skin, -20));           // the dorsal fin
  p.Ellipse(126, 64, 92, 26, skin);
  p.Ellipse(140, 74, 72, 12, belly);
  p.Polygon({{120, 80}, {150, 84}, {112, 108}}, Lighter(skin, -30));         // the pectoral fin
  p.Polygon({{210, 60}, {226, 66}, {210, 72}}, skin);                        // the snout
  p.Ellipse(196, 56, 4, 4, Rgb(20, 20, 30));
  p.Ellipse(195, 55, 1.5, 1.5, Rgb(250, 250, 250));
  for (int32_t k = 0; k < 3; ++k) p.Capsule(168 - k * 7, 58, 166 - k * 7, 72, 1, Lighter(skin, -50));  // the gills
  for (int32_t k = 0; k < 6; ++k) p.Polygon({{178.0 + k * 6, 76}, {181.0 + k * 6, 76}, {179.5 + k * 6, 81}}, belly);  // teeth
  p.Outline(Rgb(24, 30, 44));
  return Pixels565(p);
}

}  // namespace sample_games
