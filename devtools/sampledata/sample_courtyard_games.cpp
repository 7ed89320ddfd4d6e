// The sample pictures of the drinking duel, the acupoint trials, dodging,
// light-foot jumping, grab the birds, the number board with the frame
// strips, the poisonous creatures and paper cutting (pic\DorvGame.mrg and
// pic\DorvGB.mrg).
#include <algorithm>
#include <cmath>
#include <string>

#include "games/action/DorvGame.h"
#include "sample_action_games.h"
#include "sample_scenery.h"
#include "testkit/mrg_writer.h"

namespace sample_games {

using namespace sample_art;

namespace {

constexpr double Pi = 3.14159265358979;
constexpr Colour InkLine = Rgb(36, 24, 16), Wine = Rgb(150, 24, 40), Skin = Rgb(236, 196, 156);
constexpr Colour Gold = Rgb(240, 200, 70), Brass = Rgb(190, 140, 50);

// Draws Frames cells of Width x Height across a sheet row at Top, each by
// Cell(picture, frame index).
template <class F>
void Row(Picture& Sheet, int32_t Top, int32_t Width, int32_t Height, int32_t Frames, F Cell, int32_t Left = 0) {
  for (int32_t f = 0; f < Frames; ++f) {
    Picture cell(Width, Height);
    Cell(cell, f);
    Sheet.Draw(cell, Left + f * Width, Top);
  }
}

// An arm from the shoulder to the hand: a sleeve of Cloth, the hand.
void Arm(Picture& P, double Sx, double Sy, double Hx, double Hy, double Radius, Colour Cloth) {
  P.Capsule(Sx, Sy, Sx + (Hx - Sx) * 0.7, Sy + (Hy - Sy) * 0.7, Radius * 1.25, Cloth);
  P.Capsule(Sx + (Hx - Sx) * 0.6, Sy + (Hy - Sy) * 0.6, Hx, Hy, Radius, Skin);
  P.Ellipse(Hx, Hy, Radius * 1.3, Radius * 1.3, Skin);
}

// A wine bowl of Size at (X, Y) (its rim's middle), wine in it when Full.
void Bowl(Picture& P, double X, double Y, double Size, bool Full) {
  P.Ellipse(X, Y + Size * 0.25, Size * 0.5, Size * 0.45, Rgb(226, 226, 214));
  P.Rect(X - Size * 0.5, Y, X + Size * 0.5, Y + Size * 0.25, Rgb(226, 226, 214));
  P.Ellipse(X, Y, Size * 0.5, Size * 0.16, Full ? Wine : Rgb(120, 120, 110));
  P.Rect(X - Size * 0.5, Y + Size * 0.1, X + Size * 0.5, Y + Size * 0.16, Rgb(60, 80, 150));  // the blue band
}

// A drinker of Look in a Width x Height cell, Tall pixels from feet to
// crown, the feet at (Cx, Ground); Lift 0 holds the bowl before the chest, 3
// at the mouth; Lift -1 no bowl, the hands on the table.
void Drinker(Picture& P, const sample_figures::FigureLook& Look, int32_t Direction, double Cx, double Ground, double Tall,
             int32_t Lift, bool Empty = false) {
  P.Person(Look, Direction, Stand(), Cx, Ground, Tall);
  if (Lift < 0) return;
  const double side = Direction == 2 ? -1 : 1;
  const Colour cloth = {(Look.Cloth >> 11) << 3, ((Look.Cloth >> 5) & 63) << 2, (Look.Cloth & 31) << 3};
  const double shoulderY = Ground - Tall * 0.74, shoulderX = Cx + side * Tall * 0.1;
  const double mouthY = Ground - Tall * 0.84, mouthX = Cx + side * Tall * 0.12;
  const double t = Lift / 3.0;
  const double hx = shoulderX + side * Tall * (0.16 - 0.08 * t), hy = shoulderY + Tall * (0.16 - 0.24 * t);
  if (Lift == 3) P.Ellipse(mouthX, mouthY, Tall * 0.02, Tall * 0.015, Rgb(120, 40, 40));
  Bowl(P, hx + side * Tall * 0.03, hy - Tall * 0.03 * (1 - t), Tall * 0.14, !Empty && Lift < 3);
  Arm(P, shoulderX, shoulderY, hx, hy, Tall * 0.03, cloth);
}

void AddDrinkingDuel(MrgWriter& Sheets, MrgWriter& Backgrounds) {
  const auto opponent = Person(5, Rgb(60, 70, 150));
  const auto player = Person(0, Rgb(170, 50, 40));
  // The opponent's sheet: three drinking frames, the figure at rest, the
  // table with his glass, the wine of his cup.
  Picture drink01(557, 297);
  Row(drink01, 0, 119, 145, 3, [&](Picture& c, int32_t f) { Drinker(c, opponent, 5, 56, 300, 250, f + 1); });
  Picture rest(145, 145);
  Drinker(rest, opponent, 5, 66, 300, 250, -1);
  drink01.Draw(rest, 145, 145);
  Picture table(267, 152);
  table.Rect(0, 8, 267, 40, Rgb(130, 80, 44));
  table.Rect(0, 0, 267, 10, Rgb(160, 104, 60));
  table.Rect(0, 38, 267, 46, Rgb(90, 54, 30));
  table.Rect(14, 46, 40, 152, Rgb(110, 66, 36));
  table.Rect(227, 46, 253, 152, Rgb(110, 66, 36));
  table.Speckle(0, 0, 267, 152, 8, 3);
  // His glass: the walls round the wine (the game draws the wine between).
  table.Rect(42, 0, 44, 30, Rgb(220, 230, 236));
  table.Rect(77, 0, 79, 30, Rgb(220, 230, 236));
  table.Rect(44, 0, 77, 30, Rgb(200, 214, 220));
  table.Rect(50, 30, 72, 36, Rgb(220, 230, 236));
  table.Ellipse(61, 38, 18, 4, Rgb(220, 230, 236));
  // A jar and a dish beside it.
  table.Ellipse(210, 22, 20, 14, Rgb(120, 80, 50));
  table.Rect(202, 4, 218, 10, Rgb(200, 60, 40));
  table.Ellipse(140, 4, 20, 5, Rgb(236, 236, 226));
  drink01.Draw(table, 290, 145);
  drink01.Rect(111, 145, 144, 297, Wine);
  Sheets.Add("Drink01", Pic8(drink01));

  // The player's sheet: three drinking frames, the empty bowl upturned, the
  // figure at rest, the cup with its wine, and two spill frames.
  Picture drink02(1012, 289);
  Row(drink02, 0, 193, 289, 3, [&](Picture& c, int32_t f) { Drinker(c, player, 2, 110, 450, 330, f + 1); });
  Picture empty(193, 289);
  Drinker(empty, player, 2, 110, 450, 330, 1, true);
  drink02.Draw(empty, 579, 0);
  Picture atRest(172, 289);
  Drinker(atRest, player, 2, 100, 450, 330, -1);
  Arm(atRest, 78, 212, 24, 160, 10, Rgb(170, 50, 40));  // the hand held out under the cup
  drink02.Draw(atRest, 772, 0);
  drink02.Rect(944, 0, 1005, 53, Wine);
  Picture cup(61, 53);
  cup.Ellipse(30, 20, 30, 32, Rgb(226, 226, 214));
  cup.Rect(0, 0, 61, 22, Rgb(226, 226, 214));
  cup.Rect(4, 0, 57, 44, Rgb(246, 244, 236));
  cup.Rect(0, 10, 61, 14, Rgb(60, 80, 150));
  cup.Border(0, 0, 61, 53, 1, Rgb(150, 140, 120));
  drink02.Draw(cup, 944, 53);
  for (int32_t f = 0; f < 2; ++f) {
    Picture spill(68, 68);
    for (int32_t k = 0; k < 7 + f * 5; ++k) {
      const double a = k * 0.9, r = 10 + f * 14 + (k % 3) * 4;
      spill.Ellipse(34 + std::cos(a) * r * 0.6, 26 + std::sin(a) * r * 0.4 + f * 10, 5 - f, 6 - f, Wine);
    }
    spill.Capsule(34, 6, 30 - f * 6, 40 + f * 16, 4, Wine);
    drink02.Draw(spill, 944, 106 + f * 68);
  }
  Sheets.Add("Drink02", Pic8(drink02));

  // The wine gauge: a bamboo tube frame and its wine, lighter at the top.
  Picture gauge(69, 236);
  gauge.Rect(0, 0, 40, 236, Rgb(120, 150, 60));
  gauge.Rect(6, 6, 34, 230, Rgb(40, 30, 24));
  for (int32_t y = 30; y < 236; y += 46) gauge.Rect(0, y, 40, y + 5, Rgb(90, 120, 40));
  gauge.Gradient(42, 0, 69, 228, Rgb(230, 80, 90), Rgb(120, 10, 30));
  Sheets.Add("WineQty", Pic8(gauge));

  Picture room = InnRoom(640, 480, 11);
  Backgrounds.Add("DrinkBG", Jpeg(room));
}

// A glow of Radius in Colour fading out (for the lights).
void Glow(Picture& P, double Cx, double Cy, double Radius, Colour C) {
  for (int32_t y = int32_t(Cy - Radius); y <= int32_t(Cy + Radius); ++y)
    for (int32_t x = int32_t(Cx - Radius); x <= int32_t(Cx + Radius); ++x) {
      const double d = std::hypot(x + 0.5 - Cx, y + 0.5 - Cy) / Radius;
      if (d <= 1) P.Set(x, y, Mix(Rgb(255, 255, 235), C, std::min(1.0, d * 1.4)));
    }
}

void AddAcupointTrials(MrgWriter& Sheets, MrgWriter& Backgrounds) {
  // Lights growing with the frame: row 0 golden (revealed), row 1 green
  // (clicked), row 2 the red failure cross.
  Picture lights(132, 66);
  for (int32_t f = 0; f < 6; ++f) {
    Glow(lights, 22 * f + 11, 11, 4 + f * 1.2, Rgb(250, 200, 40));
    Glow(lights, 22 * f + 11, 33, 4 + f * 1.2, Rgb(60, 210, 90));
    const double r = 4 + f;
    lights.Capsule(22 * f + 11 - r, 55 - r, 22 * f + 11 + r, 55 + r, 2, Rgb(230, 30, 30));
    lights.Capsule(22 * f + 11 - r, 55 + r, 22 * f + 11 + r, 55 - r, 2, Rgb(230, 30, 30));
  }
  Sheets.Add("Hit01", Pic8(lights));
  // Sequence numbers 1-11: plain white, marked red, each on a dark disc.
  Picture numbers(198, 36);
  const Colour edge = InkLine;
  for (int32_t n = 1; n <= 11; ++n)
    for (int32_t row = 0; row < 2; ++row) {
      const double cx = 18 * (n - 1) + 9, cy = row * 18 + 9;
      numbers.Ellipse(cx, cy, 8.5, 8.5, row ? Rgb(120, 20, 20) : Rgb(40, 40, 70));
      numbers.Words(std::to_string(n), cx, cy - 7, n < 10 ? 14 : 11, row ? Rgb(255, 230, 90) : Rgb(250, 250, 250), true, &edge);
    }
  Sheets.Add("Hit02", Pic8(numbers));

  // The bronze acupuncture figure on a scroll, the points marked where the
  // lights come.
  Picture bg(640, 480);
  Planks(bg, 0, 0, 640, 480, Rgb(96, 62, 38), 40, 21);
  bg.Rect(120, 10, 520, 470, Rgb(236, 222, 186));
  bg.Speckle(120, 10, 520, 470, 8, 22);
  bg.Border(120, 10, 520, 470, 6, Rgb(120, 40, 30));
  bg.Rect(110, 4, 530, 14, Rgb(80, 50, 30));
  bg.Rect(110, 466, 530, 476, Rgb(80, 50, 30));
  const Colour bronze = Rgb(176, 124, 70), shade = Rgb(140, 94, 50);
  const double cx = 318;
  for (const int32_t k : {-1, 1}) {
    bg.Capsule(cx + k * 50, 160, cx + k * 138, 210, 14, shade);  // arms held out and down
    bg.Capsule(cx + k * 28, 305, cx + k * 78, 440, 18, shade);   // legs
    bg.Ellipse(cx + k * 84, 446, 20, 8, shade);                  // feet
  }
  bg.Trapezoid(cx, 112, 52, cx, 310, 44, bronze);
  bg.Ellipse(cx, 70, 30, 38, bronze);
  bg.Rect(cx - 12, 100, cx + 12, 116, bronze);
  bg.Outline(InkLine, 120, 10, 520, 470);
  for (int32_t i = 0; i < THitLight::PointCount; ++i) {
    const double x = AcupointPlace[size_t(i)][0] + 11, y = AcupointPlace[size_t(i)][1] + 11;
    bg.Ring(x, y, 6, 1.5, Rgb(120, 30, 20));
    bg.Ellipse(x, y, 2, 2, Rgb(120, 30, 20));
  }
  bg.Words("经络穴位图", 150, 24, 22, Rgb(120, 30, 20));
  Backgrounds.Add("HitBG", Jpeg(bg));
}

// A thrower or the hero walking in a 108 x 108 cell.
void Walker(Picture& C, const sample_figures::FigureLook& Look, int32_t Frame, int32_t Direction) {
  C.Person(Look, Direction, Walk(Frame, 6), 54, 104, 92);
}

void AddDodging(MrgWriter& Sheets, MrgWriter& Backgrounds) {
  const auto thrower = Person(4, Rgb(60, 110, 60));
  Picture dodge01(648, 216);
  Row(dodge01, 0, 108, 108, 6, [&](Picture& c, int32_t f) { Walker(c, thrower, f, 5); });
  Row(dodge01, 108, 144, 108, 2, [&](Picture& c, int32_t f) {
    c.Person(thrower, 6, Reaching(0.5 + 0.5 * f), 60, 104, 92);
    c.Ellipse(84 + f * 16, 42 + f * 6, 5, 5, Rgb(150, 150, 160));  // the stone leaving the hand
  });
  // The missile: a throwing knife flying down to the right, its point at
  // the corner the hit test reads.
  Picture knife(88, 45);
  knife.Capsule(8, 4, 60, 30, 3, Rgb(140, 90, 50));
  knife.Polygon({{56, 26}, {86, 44}, {62, 32}}, Rgb(220, 226, 236));
  knife.Polygon({{56, 26}, {62, 32}, {86, 44}, {60, 24}}, Rgb(200, 206, 220));
  knife.Capsule(2, 0, 10, 8, 2, Rgb(200, 40, 40));
  knife.Outline(InkLine);
  dodge01.Draw(knife, 295, 140);
  Sheets.Add("Dodge01", Pic8(dodge01));

  const auto hero = Person(2, Rgb(190, 50, 50));
  Picture dodge02(648, 360);
  Row(dodge02, 0, 108, 108, 6, [&](Picture& c, int32_t f) { Walker(c, hero, f, 7); });
  Row(dodge02, 216, 144, 144, 3, [&](Picture& c, int32_t f) {
    c.Person(hero, 6, Leaning(-0.5 - 0.45 * f), 60 + f * 8, 132, 92);
  });
  Sheets.Add("Dodge02", Pic8(dodge02));

  Picture yard = Courtyard(640, 480, 90, 31);
  WoodRim(yard, 11);
  Backgrounds.Add("Dodge", Jpeg(yard));
}

// A floating log of Width x Height seen from above, its bark and rings.
void Log(Picture& P, double L, double T, double W, double H, uint32_t Seed) {
  P.Rect(L + H / 2, T, L + W - H / 2, T + H, Rgb(120, 80, 44));
  for (double x = L + H / 2; x < L + W - H / 2; x += 9) P.Rect(x, T + 3, x + 2, T + H - 3, Rgb(90, 58, 30));
  P.Rect(L + H / 2, T, L + W - H / 2, T + 4, Rgb(150, 104, 60));
  P.Ellipse(L + H / 2, T + H / 2, H / 2, H / 2, Rgb(110, 72, 40));
  P.Ellipse(L + W - H / 2, T + H / 2, H / 2 - 0.5, H / 2 - 0.5, Rgb(200, 160, 100));
  P.Ring(L + W - H / 2, T + H / 2, H / 3, 1.5, Rgb(150, 110, 60));
  P.Speckle(L, T, L + W, T + H, 10, Seed);
}

void AddLightFootJumping(MrgWriter& Sheets, MrgWriter& Backgrounds) {
  Picture trunk(172, 68);
  Log(trunk, 0, 0, 168, 34, 1);
  Log(trunk, 0, 34, 172, 34, 2);
  trunk.Rect(40, 40, 130, 44, Rgb(70, 130, 60));  // moss: the log that sinks
  Sheets.Add("trunk", Pic8(trunk));
  Picture rocks(221, 282);
  for (int32_t f = 0; f < 3; ++f) {  // a round rock turning
    Rock(rocks, 94, 47 + 94 * f, 90, 42, Rgb(128, 124, 118), 3);
    const double a = f * 2 * Pi / 3;
    rocks.Ellipse(94 + std::cos(a) * 50, 47 + 94 * f + std::sin(a) * 18, 12, 7, Rgb(96, 92, 88));
    rocks.Ellipse(94 - std::cos(a) * 40, 47 + 94 * f - std::sin(a) * 14, 8, 5, Rgb(150, 146, 138));
  }
  // The mossy log tipping up as it sinks.
  rocks.Rect(190, 0, 218, 172, Rgb(120, 80, 44));
  for (int32_t y = 4; y < 172; y += 9) rocks.Rect(193, y, 215, y + 2, Rgb(90, 58, 30));
  rocks.Ellipse(204, 4, 14, 6, Rgb(200, 160, 100));
  rocks.Rect(196, 40, 212, 130, Rgb(70, 130, 60));
  Sheets.Add("rock_01", Pic8(rocks));
  Picture flat(186, 83);
  Rock(flat, 93, 41, 90, 38, Rgb(110, 112, 104), 4);
  Sheets.Add("rock_02", Pic8(flat));
  // The spikes along the top: iron teeth on a beam.
  Picture spikes(617, 74);
  spikes.Rect(0, 0, 617, 14, Rgb(80, 60, 40));
  for (int32_t x = 0; x < 617; x += 36) {
    spikes.Polygon({{double(x) + 2, 14}, {double(x) + 34, 14}, {double(x) + 18, 73}}, Rgb(170, 176, 186));
    spikes.Polygon({{double(x) + 18, 14}, {double(x) + 34, 14}, {double(x) + 18, 73}}, Rgb(120, 126, 136));
  }
  spikes.Outline(InkLine);
  Sheets.Add("rock_03", Pic8(spikes));
  // The jumper: walking right, walking left, standing and the two leaps.
  const auto hero = Person(3, Rgb(60, 70, 190));
  Picture jump(432, 252);
  Row(jump, 0, 72, 84, 6, [&](Picture& c, int32_t f) { c.Person(hero, 6, Walk(f, 6), 36, 82, 76); });
  Row(jump, 84, 72, 84, 6, [&](Picture& c, int32_t f) { c.Person(hero, 2, Walk(f, 6), 36, 82, 76); });
  Row(jump, 168, 72, 84, 4, [&](Picture& c, int32_t f) { c.Person(hero, 4, sample_figures::PoseOf(7, f * 2, 8), 36, 82, 76); });
  Picture leapRight(72, 84), leapLeft(72, 84);
  leapRight.Person(hero, 7, Raised(0.8), 36, 78, 74);
  leapLeft.Person(hero, 1, Raised(0.8), 36, 78, 74);
  jump.Draw(leapRight, 288, 168);
  jump.Draw(leapLeft, 360, 168);
  Sheets.Add("Jump01", Pic8(jump));

  Picture river = RiverFromAbove(640, 480, 41);
  WoodRim(river, 11);
  Backgrounds.Add("LightJump", Jpeg(river));
}

// A sparrow of the birds game in a 60 x 58 cell: Facing -1 left, 1 right,
// 0 towards the viewer; Wing 0-7 beats the wings.
void Sparrow(Picture& C, int32_t Facing, int32_t Wing) {
  const Colour body = Rgb(150, 110, 70), wing = Rgb(110, 76, 44), belly = Rgb(236, 220, 190);
  const double lift = std::sin(Wing * Pi / 4) * 14;
  const double cx = 29, cy = 34;
  if (Facing == 0) {
    for (const int32_t k : {-1, 1})
      C.Polygon({{cx + k * 6, cy - 6}, {cx + k * 29, cy - 8 - lift}, {cx + k * 24, cy + 4 - lift / 2}, {cx + k * 6, cy + 4}}, wing);
    C.Ellipse(cx, cy, 10, 14, body);
    C.Ellipse(cx, cy + 3, 7, 9, belly);
    C.Ellipse(cx, cy - 14, 7, 7, body);
    C.Polygon({{cx - 2, cy - 12}, {cx + 2, cy - 12}, {cx, cy - 8}}, Rgb(230, 180, 40));
    C.Set(int32_t(cx - 3), int32_t(cy - 16), InkLine);
    C.Set(int32_t(cx + 3), int32_t(cy - 16), InkLine);
  } else {
    const double f = Facing;
    C.Polygon({{cx - f * 14, cy + 2}, {cx - f * 26, cy - 2}, {cx - f * 26, cy + 8}}, wing);  // tail
    C.Ellipse(cx, cy, 16, 10, body);
    C.Ellipse(cx + f * 2, cy + 4, 11, 5, belly);
    C.Ellipse(cx + f * 14, cy - 6, 7, 7, body);
    C.Polygon({{cx + f * 20, cy - 8}, {cx + f * 27, cy - 5}, {cx + f * 20, cy - 3}}, Rgb(230, 180, 40));
    C.Set(int32_t(cx + f * 16), int32_t(cy - 8), InkLine);
    C.Polygon({{cx - f * 6, cy - 4}, {cx + f * 6, cy - 4}, {cx - f * 4, cy - 24 - lift}}, wing);
  }
  C.Outline(InkLine);
}

// A woven basket of 110 x 116 seen from above the rim; Lit puts a golden
// glow on its rim.
void Basket(Picture& C, bool Lit, int32_t Number) {
  if (Lit) C.Ellipse(55, 58, 55, 58, Rgb(255, 236, 120));
  C.Ellipse(55, 62, 48, 48, Rgb(170, 120, 60));
  for (int32_t k = 0; k < 12; ++k) {
    const double a = k * Pi / 6;
    C.Capsule(55, 62, 55 + std::cos(a) * 46, 62 + std::sin(a) * 46, 1.5, Rgb(130, 88, 40));
  }
  C.Ellipse(55, 62, 34, 34, Rgb(110, 72, 34));
  C.Ring(55, 62, 48, 5, Lit ? Rgb(255, 220, 60) : Rgb(200, 150, 80));
  const Colour edge = InkLine;
  C.Words(std::to_string(Number), 55, 48, 26, Lit ? Rgb(255, 240, 120) : Rgb(240, 220, 180), true, &edge);
}

void AddGrabTheBirds(MrgWriter& Sheets, MrgWriter& Backgrounds) {
  Picture birds(480, 174);
  for (int32_t row = 0; row < 3; ++row)
    Row(birds, row * 58, 60, 58, 8, [&](Picture& c, int32_t w) { Sparrow(c, row == 0 ? 0 : row == 1 ? -1 : 1, w); });
  Sheets.Add("Bird01", Pic8(birds));
  Picture baskets(220, 464);
  for (int32_t i = 0; i < 4; ++i)
    for (int32_t lit = 0; lit < 2; ++lit) {
      Picture c(110, 116);
      Basket(c, lit == 1, i + 1);
      baskets.Draw(c, lit * 110, i * 116);
    }
  Sheets.Add("Bird02", Pic8(baskets));

  Picture yard = Courtyard(640, 480, 70, 51);
  // A dark slate under the counter and the words in the middle of the yard.
  for (const auto& [l, t, r, b] : {std::tuple{218, 190, 420, 236}, {266, 406, 386, 442}}) {  // stone slabs
    yard.Rect(l, t, r, b, Rgb(70, 66, 60));
    yard.Border(l, t, r, b, 3, Rgb(120, 112, 100));
  }
  WoodRim(yard, 11);
  Backgrounds.Add("GrabBird", Jpeg(yard));
}

void AddNumberBoardAndFrames(MrgWriter& Sheets) {
  const Colour edge = Rgb(60, 10, 10);
  Picture narrow(240, 48);
  for (int32_t d = 0; d < 10; ++d) narrow.Words(std::to_string(d), 24 * d + 12, 4, 40, Rgb(255, 220, 80), true, &edge);
  Sheets.Add("Number", Pic8(narrow));
  Picture large(432, 48);
  for (int32_t d = 1; d <= 9; ++d) large.Words(std::to_string(d), 48 * (d - 1) + 24, 2, 44, Rgb(255, 240, 150), true, &edge);
  Sheets.Add("Number01", Pic8(large));
  Picture board(60, 60, Rgb(120, 30, 24));
  board.Border(0, 0, 60, 60, 4, Gold);
  board.Border(4, 4, 56, 56, 1, Rgb(70, 14, 10));
  Sheets.Add("NumBoard", Pic8(board));
  // The carved frame strips: top and bottom edges, left and right.
  Picture across(618, 22), down(22, 480);
  for (int32_t part = 0; part < 2; ++part) {
    for (int32_t x = 0; x < 618; ++x)
      for (int32_t y = 0; y < 11; ++y) {
        const int32_t d = part == 0 ? y : 10 - y;
        across.Set(x, part * 11 + y, d < 2 ? Rgb(70, 40, 20) : (x + d * 3) % 24 < 3 ? Rgb(200, 150, 70) : Rgb(140, 92, 48));
      }
    for (int32_t y = 0; y < 480; ++y)
      for (int32_t x = 0; x < 11; ++x) {
        const int32_t d = part == 0 ? x : 10 - x;
        down.Set(part * 11 + x, y, d < 2 ? Rgb(70, 40, 20) : (y + d * 3) % 24 < 3 ? Rgb(200, 150, 70) : Rgb(140, 92, 48));
      }
  }
  Sheets.Add("UDframe", Pic8(across));
  Sheets.Add("LRframe", Pic8(down));
}

// The five poisons in a 92 x 60 cell facing right (the caller mirrors them):
// 0 toad, 1 scorpion, 2 spider, 3 snake, 4 centipede; Frame 0-3 moves them.
void Poison(Picture& C, int32_t Kind, int32_t Frame) {
  const double step = std::sin(Frame * Pi / 2);
  switch (Kind) {
    case 0: {  // the toad, squatting, rising in the hop frames
      const double up = Frame % 2 ? 6 : 0;
      C.Ellipse(44, 38 - up, 26, 16, Rgb(110, 130, 60));
      C.Ellipse(44, 44 - up, 20, 8, Rgb(200, 190, 120));
      for (int32_t k = 0; k < 6; ++k) C.Ellipse(30 + k * 6, 30 - up + (k % 2) * 4, 2.5, 2.5, Rgb(80, 96, 40));
      C.Ellipse(64, 28 - up, 7, 6, Rgb(110, 130, 60));
      C.Ellipse(66, 25 - up, 3, 3, Rgb(240, 200, 40));
      C.Capsule(24, 46 - up, 14, 56, 3, Rgb(96, 116, 50));
      C.Capsule(62, 46 - up, 70, 56, 3, Rgb(96, 116, 50));
      break;
    }
    case 1: {  // the scorpion, its sting curled over the back
      C.Ellipse(46, 40, 18, 8, Rgb(130, 60, 30));
      for (int32_t k = 0; k < 4; ++k) C.Capsule(36 + k * 6, 44, 30 + k * 6 + step * 2, 54, 1.4, Rgb(100, 44, 20));
      for (int32_t k = 0; k < 4; ++k) C.Ellipse(28 - k * 5, 36 - k * 6, 5, 4, Rgb(140, 66, 34));
      C.Capsule(12, 16, 20, 12, 2, Rgb(90, 30, 20));
      C.Capsule(64, 38, 80, 30 + step * 2, 3, Rgb(130, 60, 30));
      C.Capsule(64, 42, 80, 48 - step * 2, 3, Rgb(130, 60, 30));
      C.Ellipse(82, 30, 5, 3, Rgb(150, 70, 40));
      C.Ellipse(82, 48, 5, 3, Rgb(150, 70, 40));
      break;
    }
    case 2: {  // the spider
      for (int32_t k = 0; k < 4; ++k)
        for (const int32_t s : {-1, 1}) {
          const double a = (k - 1.5) * 0.45 + s * step * 0.1;
          C.Capsule(46, 36, 46 + std::cos(a) * 24 * s, 36 + std::sin(a) * 12 + 10, 1.3, Rgb(40, 36, 44));
        }
      C.Ellipse(40, 36, 12, 10, Rgb(60, 50, 70));
      C.Ellipse(54, 36, 7, 6, Rgb(60, 50, 70));
      C.Ellipse(38, 33, 4, 3, Rgb(200, 40, 40));
      C.Set(57, 34, Rgb(250, 220, 60));
      break;
    }
    case 3: {  // the snake, winding
      for (int32_t x = 8; x < 76; ++x) {
        const double y = 40 + std::sin(x * 0.16 + Frame * 1.5) * 6;
        C.Ellipse(x, y, 4.5, 4.5, (x / 8) % 2 ? Rgb(60, 140, 60) : Rgb(200, 190, 60));
      }
      C.Ellipse(80, 38 + std::sin(76 * 0.16 + Frame * 1.5) * 6, 8, 6, Rgb(60, 140, 60));
      C.Set(84, int32_t(36 + std::sin(76 * 0.16 + Frame * 1.5) * 6), Rgb(240, 40, 40));
      break;
    }
    default: {  // the centipede, its legs rippling
      for (int32_t k = 0; k < 10; ++k) {
        const double x = 14 + k * 6.5, leg = std::sin(k + Frame * 1.6) * 3;
        C.Capsule(x, 44, x + leg, 52, 1, Rgb(230, 160, 40));
        C.Capsule(x, 44, x - leg, 36, 1, Rgb(230, 160, 40));
        C.Ellipse(x, 44, 4, 3.5, k % 2 ? Rgb(170, 50, 30) : Rgb(120, 30, 20));
      }
      C.Ellipse(80, 44, 5, 4, Rgb(40, 30, 30));
      C.Capsule(82, 42, 88, 36, 1, Rgb(40, 30, 30));
      break;
    }
  }
  C.Outline(InkLine);
}

void AddPoisonousCreatures(MrgWriter& Sheets, MrgWriter& Backgrounds) {
  // Rows by the sheet's table: each creature's left row then its right row.
  static constexpr int32_t RowOf[5] = {120, 0, 360, 240, 480};
  Picture sheet(368, 600);
  for (int32_t kind = 0; kind < 5; ++kind)
    for (int32_t f = 0; f < 4; ++f) {
      Picture right(92, 60);
      Poison(right, kind, f);
      sheet.Draw(right.Mirrored(), 92 * f, RowOf[kind]);
      sheet.Draw(right, 92 * f, RowOf[kind] + 60);
    }
  Sheets.Add("Poison01", Pic8(sheet));
  // The rock lips in front of the five holes, where each cover is drawn.
  static constexpr int32_t LipX[5] = {63, 157, 144, 106, 178}, LipY[5] = {90, 167, 12, 188, 100};
  Picture covers(1135, 252);
  for (int32_t k = 0; k < 5; ++k)
    for (int32_t y = 0; y < 252; ++y)
      for (int32_t x = 0; x < 227; ++x) {
        const double dx = (x - LipX[k]) / 58.0, dy = (y - LipY[k] - 10) / 30.0, d = dx * dx + dy * dy;
        if (d <= 1 && d >= 0.45 && y > LipY[k] + 6)
          covers.Set(k * 227 + x, y, Lighter(Rgb(128, 116, 100), int(Grain(x, y, k) * 12 - (d - 0.45) * 40)));
      }
  Sheets.Add("Poison02", Pic8(covers));
  // The box opening in five frames, and the frame of the wanted creature.
  Picture box(605, 94);
  for (int32_t f = 0; f < 5; ++f) {
    Picture c(105, 94);
    c.Rect(6, 34, 99, 92, Rgb(140, 90, 44));
    c.Rect(6, 34, 99, 40, Rgb(100, 60, 30));
    for (int32_t x = 20; x < 99; x += 22) c.Rect(x, 40, x + 3, 92, Rgb(110, 70, 34));
    c.Rect(46, 50, 60, 62, Brass);
    const double open = f * 8.0;
    c.Polygon({{4, 34 - open}, {101, 34 - open * 0.3}, {101, 24 - open * 0.3}, {4, 24 - open}}, Rgb(160, 104, 52));
    if (f) c.Rect(10, 36, 95, 40 + f, Rgb(30, 20, 14));
    c.Outline(InkLine);
    box.Draw(c, 105 * f, 0);
  }
  box.Border(525, 0, 605, 80, 5, Gold);
  box.Border(529, 4, 601, 76, 1, Rgb(120, 80, 20));
  Sheets.Add("Poison03", Pic8(box));
  // The hand: closing (cells 0-2), gripping (3-5) and open (6).
  Picture hands(448, 64);
  for (int32_t cell = 0; cell < 7; ++cell) {
    const double closed = cell == 6 ? 0 : cell < 3 ? cell / 2.0 : 1;
    const double cx = cell * 64 + 32;
    hands.Ellipse(cx, 42, 16, 14, Skin);
    for (int32_t k = 0; k < 4; ++k) {
      const double fx = cx - 12 + k * 8, len = 20 * (1 - 0.6 * closed);
      hands.Capsule(fx, 34, fx + closed * 3, 34 - len, 3.2, Skin);
    }
    hands.Capsule(cx + 14, 44, cx + 24 - closed * 8, 32, 3.4, Skin);
    hands.Rect(cx - 16, 54, cx + 16, 64, Rgb(170, 50, 40));  // the sleeve
  }
  hands.Outline(InkLine);
  Sheets.Add("Poison04", Pic8(hands));

  // The rocky ground with the five holes.
  Picture ground(640, 480);
  for (int32_t y = 0; y < 480; ++y)
    for (int32_t x = 0; x < 640; ++x)
      ground.Set(x, y, Lighter(Rgb(92, 80, 66), int((Smooth(x, y, 50, 61) - 0.5) * 50 + Grain(x, y, 61) * 8)));
  for (int32_t k = 0; k < 30; ++k)
    Rock(ground, (Grain(k, 1, 62) + 1) * 320, (Grain(k, 2, 62) + 1) * 240, 14 + k % 5 * 4, 9 + k % 4 * 2, Rgb(140, 130, 116), k);
  static constexpr int32_t HoleX[5] = {103, 508, 293, 132, 580}, HoleY[5] = {155, 23, 225, 405, 317};
  for (int32_t k = 0; k < 5; ++k) {
    ground.Ellipse(HoleX[k], HoleY[k] + 8, 50, 26, Rgb(60, 50, 40));
    ground.Ellipse(HoleX[k], HoleY[k] + 10, 42, 20, Rgb(24, 18, 14));
  }
  // The box stands on a mat at the lower middle.
  ground.Rect(225, 360, 350, 474, Rgb(150, 60, 40));
  ground.Border(225, 360, 350, 474, 4, Gold);
  ground.Rect(414, 414, 560, 446, Rgb(40, 30, 24));  // under the score
  ground.Border(414, 414, 560, 446, 2, Rgb(150, 110, 60));
  Backgrounds.Add("PoisonBG", Jpeg(ground));
}

void AddPaperCutting(MrgWriter& Sheets, MrgWriter& Backgrounds) {
  // The table (a narrow stand) and the stack strip of paper sheets.
  Picture cut03(70, 236);
  cut03.Rect(2, 0, 42, 12, Rgb(150, 100, 50));
  cut03.Rect(6, 12, 12, 236, Rgb(110, 70, 34));
  cut03.Rect(32, 12, 38, 236, Rgb(110, 70, 34));
  cut03.Rect(6, 120, 38, 126, Rgb(110, 70, 34));
  for (int32_t y = 7; y < 236; ++y)
    for (int32_t x = 43; x < 70; ++x) cut03.Set(x, y, y % 6 == 0 ? Rgb(200, 60, 50) : Rgb(236, 80, 64));
  Sheets.Add("Cut03", Pic8(cut03));
  // The knife: handle on the right, blade to the left.
  Picture knife(37, 13);
  knife.Polygon({{0, 6}, {22, 2}, {22, 11}}, Rgb(220, 226, 236));
  knife.Rect(22, 3, 37, 10, Rgb(110, 60, 30));
  knife.Rect(22, 1, 25, 12, Brass);
  Sheets.Add("Cut06", Pic8(knife));
  // The master waiting, his knife before him.
  const auto master = Person(6, Rgb(120, 40, 40));
  Picture wait(1560, 260);
  Row(wait, 0, 390, 260, 4, [&](Picture& c, int32_t f) {
    c.Person(master, 3, sample_figures::PoseOf(2, f, 4), 195, 250, 230);
    c.Capsule(150, 130 + f % 2 * 3, 110, 120 + f % 2 * 3, 3, Rgb(220, 226, 236));
  });
  Sheets.Add("WaitCut", Pic8(wait));
  // The stroke: a sweeping arc of light growing over three frames.
  Picture stroke(1080, 300);
  for (int32_t f = 0; f < 3; ++f)
    for (double a = -0.9; a < 0.3 + f * 0.35; a += 0.004) {
      const double r = 240 - f * 20;
      stroke.Ellipse(f * 360 + 40 + std::cos(a) * r, 260 + std::sin(a) * r * 0.9, 5 - f, 5 - f,
                     Mix(Rgb(255, 255, 255), Rgb(150, 200, 255), (a + 0.9) / 1.9));
    }
  Sheets.Add("BigCut", Pic8(stroke));
  // A sheet flying off, turning.
  Picture flying(768, 212);
  for (int32_t f = 0; f < 4; ++f) {
    const double a = f * 0.5, cx = f * 192 + 96, cy = 106;
    const double w = 60 * std::cos(a) + 10, h = 40 + 10 * f;
    flying.Polygon({{cx - w, cy - h * 0.3}, {cx + w * 0.8, cy - h}, {cx + w, cy + h * 0.3}, {cx - w * 0.8, cy + h}},
                   Rgb(236, 80, 64));
    flying.Outline(Rgb(150, 40, 30), f * 192, 0, f * 192 + 192, 212);
  }
  Sheets.Add("Cut05", Pic8(flying));
  // The lost (simplified and traditional) and the won pictures.
  for (const auto& [name, words, won] : {std::tuple{"Cut01", "失败", false}, {"Cut02", "失敗", false}, {"Cut04", "成功", true}}) {
    Picture sign(300, 200, won ? Rgb(150, 30, 24) : Rgb(50, 40, 40));
    sign.Border(0, 0, 300, 200, 8, won ? Gold : Rgb(140, 130, 120));
    sign.Border(12, 12, 288, 188, 2, won ? Gold : Rgb(140, 130, 120));
    const Colour edge = InkLine;
    sign.Words(words, 150, 46, 96, won ? Rgb(255, 220, 80) : Rgb(220, 220, 230), true, &edge);
    Sheets.Add(name, Pic8(sign));
  }
  Picture hall = Hall(640, 480, Rgb(196, 170, 130), Rgb(110, 74, 44), 71);
  // Dark boards under the white words: the call to start and the count.
  for (const auto& [l, t, r, b] : {std::tuple{240, 206, 470, 246}, {14, 352, 104, 388}}) {
    hall.Rect(l, t, r, b, Rgb(50, 32, 24));
    hall.Border(l, t, r, b, 3, Rgb(170, 120, 60));
  }
  Backgrounds.Add("CutPaper", Jpeg(hall));
}

}  // namespace

void AddCourtyardGames(MrgWriter& Sheets, MrgWriter& Backgrounds) {
  AddNumberBoardAndFrames(Sheets);
  AddDrinkingDuel(Sheets, Backgrounds);
  AddAcupointTrials(Sheets, Backgrounds);
  AddDodging(Sheets, Backgrounds);
  AddLightFootJumping(Sheets, Backgrounds);
  AddGrabTheBirds(Sheets, Backgrounds);
  AddPoisonousCreatures(Sheets, Backgrounds);
  AddPaperCutting(Sheets, Backgrounds);
}

}  // namespace sample_games
