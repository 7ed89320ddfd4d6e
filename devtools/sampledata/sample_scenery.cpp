/*
 * Paints scenery from plain shapes and noise. The functions that return a Picture create one of
 * the requested size, paint it back to front and hand it over by value; the helpers draw into a
 * Picture the caller passes in. Later strokes cover earlier ones, so the order of calls decides
 * what stands in front. No random state is kept here: variation comes from handing Seed to Grain
 * and Smooth, and layers of one picture take Seed, Seed + 1 and so on to avoid sharing a pattern.
 * Landscape places its main parts as fractions of the size, while the other backdrops largely use
 * fixed pixel distances.
 */
#include "sample_scenery.h"

#include <algorithm>
#include <cmath>

namespace sample_art {

namespace {

// Shared by Lawn and the banks of RiverFromAbove, so that both have the same green.
constexpr Colour Grass = Rgb(92, 140, 64);
constexpr Colour Stone = Rgb(150, 146, 136);

// Grass with darker tufts over the rectangle.
void Lawn(Picture& P, int32_t L, int32_t T, int32_t R, int32_t B, uint32_t Seed) {
  // The rectangle is half-open and is cut to the picture here, so it may reach past the edges; an
  // empty or reversed one paints nothing.
  for (int32_t y = std::max(0, T); y < std::min(P.Height(), B); ++y)
    for (int32_t x = std::max(0, L); x < std::min(P.Width(), R); ++x) {
      const double n = Smooth(x, y, 40, Seed) - 0.5;
      P.Set(x, y, Lighter(Grass, int(n * 50 + Grain(x, y, Seed) * 10)));
    }
  // One tuft for every 300 square pixels of the uncut rectangle: a corner of 90 x 60 gets 5400 /
  // 300 = 18. The blades rise up to 6 pixels from their root and can therefore reach above T.
  for (int32_t i = 0; i < (R - L) * (B - T) / 300; ++i) {
    const double x = L + (Grain(i, 1, Seed) + 1) / 2 * (R - L), y = T + (Grain(i, 2, Seed) + 1) / 2 * (B - T);
    P.Capsule(x, y, x - 2, y - 6, 0.8, Rgb(60, 104, 44));
    P.Capsule(x, y, x + 2, y - 5, 0.8, Rgb(70, 116, 50));
  }
}

}  // namespace

// Board is a divisor and must not be zero. Rows are counted from T, so the first board begins at
// the rectangle's top, but the upright joints are counted from the picture's left edge and not
// from L.
void Planks(Picture& Into, int32_t L, int32_t T, int32_t R, int32_t B, Colour Wood, int32_t Board, uint32_t Seed) {
  for (int32_t y = std::max(0, T); y < std::min(Into.Height(), B); ++y) {
    const int32_t row = (y - T) / Board;
    // Each row of boards gets its own shift, which keeps the upright joints, 211 pixels apart,
    // from lining up between rows.
    const int32_t joint = int32_t((Grain(row, 7, Seed) + 1) * 200);
    for (int32_t x = std::max(0, L); x < std::min(Into.Width(), R); ++x) {
      // The dark line is the top pixel row of a board: with T = 0 and Board = 26 it falls on y =
      // 0, 26, 52.
      const bool seam = (y - T) % Board == 0 || (x + joint) % 211 == 0;
      // The sine makes long streaks along the board and the noise bends them. Moving x by 37 a row
      // breaks the streaks at the seams; the Grain term below then gives a whole board one tone.
      const double grain = std::sin((x + row * 37) * 0.05 + Smooth(x, y, 12, Seed + row) * 6) * 8;
      Into.Set(x, y, seam ? Lighter(Wood, -45) : Lighter(Wood, int(grain + Grain(row, 3, Seed) * 14)));
    }
  }
}

// Size is a measure, not the full height: the crown is centred 1.05 Size above Y and its leaves
// can reach about one and a half Size. Leave that much room above Y.
void Tree(Picture& Into, double X, double Y, double Size, uint32_t Seed) {
  Into.Capsule(X, Y, X + Size * 0.05, Y - Size * 0.9, Size * 0.09, Rgb(96, 66, 40));
  Into.Capsule(X, Y - Size * 0.5, X - Size * 0.35, Y - Size * 0.95, Size * 0.04, Rgb(96, 66, 40));
  for (int32_t i = 0; i < 9; ++i) {
    // Nine clumps at 0.7 radians apart cover 5.6 radians, nearly a full turn, and Grain nudges
    // both angle and radius so the crown is not a regular ring.
    const double a = i * 0.7 + Grain(i, 0, Seed), r = Size * (0.28 + 0.08 * Grain(i, 1, Seed));
    const double cx = X + std::cos(a) * Size * 0.32, cy = Y - Size * 1.05 + std::sin(a) * Size * 0.22;
    // The dark clump goes first, a little lower and larger, so that a shaded rim stays visible
    // below the lighter one.
    Into.Ellipse(cx, cy + 3, r, r * 0.85, Rgb(40, 86, 40));
    Into.Ellipse(cx, cy, r * 0.92, r * 0.78, Rgb(60 + i * 3, 118 + i * 2, 56));
  }
}

void Pot(Picture& Into, double X, double Y, double Size) {
  // Six leaves spread evenly about X, since i - 2.5 runs from -2.5 to 2.5; the odd ones stand 0.12
  // Size higher.
  for (int32_t i = 0; i < 6; ++i)
    Into.Ellipse(X + (i - 2.5) * Size * 0.14, Y - Size * (0.9 + 0.12 * (i % 2)), Size * 0.22, Size * 0.3,
                 Rgb(50 + i * 8, 120 + i * 6, 50));
  Into.Polygon({{X - Size * 0.35, Y - Size * 0.6}, {X + Size * 0.35, Y - Size * 0.6}, {X + Size * 0.25, Y},
                {X - Size * 0.25, Y}},
               Rgb(150, 80, 50));
  // Drawn last because the rim, from 0.56 to 0.66 Size above Y, hides both the pot's upper edge
  // and the ends of the lowest leaves at 0.6.
  Into.Rect(X - Size * 0.38, Y - Size * 0.66, X + Size * 0.38, Y - Size * 0.56, Rgb(120, 60, 40));
}

void Water(Picture& Into, int32_t L, int32_t T, int32_t R, int32_t B, uint32_t Seed) {
  for (int32_t y = std::max(0, T); y < std::min(Into.Height(), B); ++y)
    for (int32_t x = std::max(0, L); x < std::min(Into.Width(), R); ++x) {
      // Stretching y by 2.5 squeezes the noise vertically, which gives patches wider than they are
      // high, as on flat water.
      const double n = Smooth(x, y * 2.5, 60, Seed);
      // The phase grows faster with y than with x, so the crests lie nearly level, about 18 pixels
      // apart (2 pi / 0.35) before the noise bends them. Just the tips above 0.93 are lightened,
      // roughly an eighth of the wave.
      const double ripple = std::sin(x * 0.06 + y * 0.35 + n * 9);
      Colour c = Mix(Rgb(40, 96, 150), Rgb(70, 140, 180), n);
      if (ripple > 0.93) c = Lighter(c, 50);
      Into.Set(x, y, c);
    }
}

// Light falls from the upper left: the dark ellipse peeps out at the lower right, the body covers
// the rest of it, and the highlight sits on the body. X and Y are the middle, not the foot.
void Rock(Picture& Into, double X, double Y, double Rx, double Ry, Colour C, uint32_t Seed) {
  Into.Ellipse(X + Rx * 0.1, Y + Ry * 0.15, Rx, Ry, Lighter(C, -50));
  Into.Ellipse(X, Y, Rx, Ry, C);
  Into.Ellipse(X - Rx * 0.3, Y - Ry * 0.35, Rx * 0.45, Ry * 0.35, Lighter(C, 25));
  Into.Speckle(X - Rx, Y - Ry, X + Rx, Y + Ry, 10, Seed);
}

void WoodRim(Picture& Into, int32_t Width) {
  const int32_t w = Into.Width(), h = Into.Height();
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      // Distance to the nearest edge, 0 on the outermost pixels. With Width = 6, d = 0 and 5 are
      // dark lines, 1 and 2 the light ridge, 3 and 4 plain wood; from 6 inwards the picture is
      // left as it was.
      const int32_t d = std::min(std::min(x, y), std::min(w - 1 - x, h - 1 - y));
      if (d >= Width) continue;
      const Colour base = d == 0 || d == Width - 1 ? Rgb(60, 36, 20) : d < 3 ? Rgb(176, 128, 72) : Rgb(120, 78, 42);
      // Dividing by 3 gives blocks of 3 x 3 pixels one tone. The seed is fixed, so the rim's grain
      // does not vary with the picture's Seed.
      Into.Set(x, y, Lighter(base, int(Grain(x / 3, y / 3, 5) * 10)));
    }
}

Picture Courtyard(int32_t Width, int32_t Height, int32_t Wall, uint32_t Seed) {
  Picture p(Width, Height, Stone);
  // Flagstones in staggered rows.
  for (int32_t y = Wall; y < Height; ++y) {
    // Slabs are 68 x 44 and odd rows move by half a slab. At y = Wall + 50 the row is 1 and the
    // shift 34, so x = 34 gives column 1 and starts a joint.
    const int32_t row = (y - Wall) / 44, shift = row % 2 ? 34 : 0;
    for (int32_t x = 0; x < Width; ++x) {
      const int32_t col = (x + shift) / 68;
      const bool joint = (y - Wall) % 44 < 2 || (x + shift) % 68 < 2;
      // The first term gives a slab its own tone, the second lets broad light and dark areas run
      // across the slabs.
      const double tone = Grain(col, row, Seed) * 14 + (Smooth(x, y, 90, Seed) - 0.5) * 30;
      Colour c = joint ? Rgb(112, 108, 98) : Lighter(Rgb(168, 160, 144), int(tone + Grain(x, y, Seed) * 6));
      if (!joint && Smooth(x, y, 25, Seed + 9) > 0.9) c = Mix(c, Rgb(110, 130, 80), 0.3);  // moss
      p.Set(x, y, c);
    }
  }
  // The wall: white plaster on a grey plinth, a tiled roof over it.
  const int32_t roof = Wall * 2 / 5;
  p.Rect(0, roof, Width, Wall, Rgb(232, 226, 208));
  p.Speckle(0, roof, Width, Wall, 6, Seed + 1);
  p.Rect(0, Wall - Wall / 6, Width, Wall, Rgb(118, 112, 104));
  for (int32_t x = 40; x < Width; x += 160) {  // lattice windows
    p.Rect(x, roof + Wall / 8, x + 60, Wall - Wall / 4, Rgb(110, 70, 40));
    for (int32_t k = 0; k < 5; ++k) p.Rect(x + 4 + k * 12, roof + Wall / 8 + 4, x + 10 + k * 12, Wall - Wall / 4 - 4, Rgb(236, 220, 180));
  }
  for (int32_t y = 0; y < roof; ++y)
    for (int32_t x = 0; x < Width; ++x) {
      const bool ridge = y < roof / 4;
      const bool groove = (x % 14) < 3;
      p.Set(x, y, ridge ? Rgb(52, 56, 66) : groove ? Rgb(58, 62, 72) : Rgb(86, 92, 104));
    }
  // The dark eave must follow the tiles, as it covers their lowest 4 rows.
  p.Rect(0, roof - 4, Width, roof, Rgb(44, 46, 54));
  // Green at the corners, a tree and pots.
  Lawn(p, 0, Height - 60, 90, Height, Seed + 2);
  Lawn(p, Width - 90, Height - 60, Width, Height, Seed + 3);
  // Comes after the lawn it stands on; its crown rises well above the 60 pixels of grass.
  Tree(p, Width - 60, Height - 20, 150, Seed);
  Pot(p, 40, Wall + 60, 40);
  Pot(p, Width - 44, Wall + 70, 36);
  return p;
}

// Seed changes just the boards; lanterns, shelf and jars stand at fixed heights in pixels, so a
// very low picture would have its floor cut through them.
Picture InnRoom(int32_t Width, int32_t Height, uint32_t Seed) {
  Picture p(Width, Height);
  const int32_t floor = Height * 5 / 8;
  Planks(p, 0, 0, Width, floor, Rgb(150, 104, 64), 26, Seed);
  Planks(p, 0, floor, Width, Height, Rgb(120, 84, 52), 34, Seed + 1);
  p.Rect(0, floor - 6, Width, floor, Rgb(70, 44, 26));
  p.Rect(0, 0, Width, 70, Rgb(70, 40, 24));  // the beam the words stand on
  p.Rect(0, 66, Width, 72, Rgb(40, 24, 14));
  for (const int32_t x : {120, Width - 130}) {  // hanging lanterns
    // The cord starts under the beam and ends inside the lantern, whose body spans 116 to 184. The
    // two gold caps are painted last to cover the body's top and bottom.
    p.Capsule(x, 72, x, 120, 1.5, Rgb(40, 24, 14));
    p.Ellipse(x, 150, 26, 34, Rgb(200, 50, 40));
    p.Ellipse(x - 8, 140, 8, 14, Rgb(240, 120, 80));
    p.Rect(x - 14, 114, x + 14, 120, Rgb(230, 190, 60));
    p.Rect(x - 14, 180, x + 14, 186, Rgb(230, 190, 60));
  }
  // Wine jars along the wall and a shelf.
  p.Rect(Width / 2 - 150, 150, Width / 2 + 150, 158, Rgb(96, 60, 34));
  for (int32_t k = 0; k < 5; ++k) {
    // Five jars centred on the shelf, from 120 left to 120 right of the middle. They reach down to
    // 152, two pixels over the shelf's top at 150, so no gap shows.
    const double x = Width / 2 - 120 + k * 60;
    p.Ellipse(x, 130, 20, 22, Rgb(130 + k * 6, 90, 60));
    p.Rect(x - 8, 104, x + 8, 112, Rgb(200, 60, 40));
  }
  return p;
}

// Wall fills the whole picture first and the boards then cover the lower two fifths: in a hall 480
// high the floor starts at 288.
Picture Hall(int32_t Width, int32_t Height, Colour Wall, Colour Floor, uint32_t Seed) {
  Picture p(Width, Height, Wall);
  const int32_t floor = Height * 3 / 5;
  p.Speckle(0, 0, Width, floor, 8, Seed);
  for (int32_t x = 60; x < Width; x += 180) {  // pillars and hangings
    p.Rect(x - 14, 0, x + 14, floor, Rgb(140, 40, 30));
    p.Rect(x - 10, 0, x - 6, floor, Rgb(170, 60, 44));
  }
  // Starting at 150 puts the hangings midway between the pillars at 60, 240, 420. The bound of
  // Width - 60 keeps the last one, 30 pixels to either side of x, clear of the right edge.
  for (int32_t x = 150; x < Width - 60; x += 180) {
    p.Rect(x - 30, 40, x + 30, 200, Rgb(236, 226, 196));
    p.Border(x - 30, 40, x + 30, 200, 3, Rgb(120, 80, 40));
    for (int32_t k = 0; k < 4; ++k) p.Capsule(x, 70 + k * 32, x + 6, 84 + k * 32, 3, Rgb(50, 40, 30));
  }
  Planks(p, 0, floor, Width, Height, Floor, 30, Seed + 1);
  p.Rect(0, floor - 8, Width, floor, Rgb(80, 50, 30));
  return p;
}

Picture RiverFromAbove(int32_t Width, int32_t Height, uint32_t Seed) {
  Picture p(Width, Height);
  // Water goes under the whole picture and the banks are painted over it, so the wavering edge
  // needs no matching on the water's side.
  Water(p, 0, 0, Width, Height, Seed);
  for (int32_t y = 0; y < Height; ++y) {  // grassy banks, wavering
    // Each bank is 60 to 100 pixels wide. Sampling the noise at 0 and at 9 makes the two sides
    // waver differently.
    const int32_t left = 60 + int32_t(Smooth(0, y, 70, Seed) * 40), right = Width - 60 - int32_t(Smooth(9, y, 70, Seed) * 40);
    for (int32_t x = 0; x < Width; ++x)
      if (x < left || x > right) {
        // Eight pixels of sand lie next to the water. With left = 80, x from 72 to 79 is sand and
        // anything less is grass; on the right the sand begins just past right.
        const bool shore = x >= left - 8 && x < left + 0 ? true : x <= right + 8 && x > right;
        p.Set(x, y, shore ? Rgb(190, 170, 120) : Lighter(Grass, int(Grain(x, y, Seed) * 12)));
      }
  }
  // The remainder is taken of k * 53 before 40 or 90 is added, so the start of a streak wraps
  // round on low pictures.
  for (int32_t k = 0; k < 8; ++k)  // foam streaks
    p.Capsule(150 + k * 50, 40 + k * 53 % Height, 160 + k * 50, 90 + k * 53 % Height, 1.5, Rgb(200, 230, 240));
  return p;
}

// The horizon is at Top / 2. The far bank fills from there to Top, the water from Top to Bottom,
// and the near bank the rest, so the order 0 < Top < Bottom < Height is expected.
Picture RiverAcross(int32_t Width, int32_t Height, int32_t Top, int32_t Bottom, uint32_t Seed) {
  Picture p(Width, Height);
  p.Gradient(0, 0, Width, Top / 2, Rgb(150, 196, 230), Rgb(210, 230, 240));
  for (int32_t x = 0; x < Width; ++x) {  // far hills
    // Hilltops stand 20 to 60 pixels above the horizon: with Top = 200 they lie between y = 40 and
    // 80.
    const double h = Top / 2 - 40 * Smooth(x, 0, 120, Seed) - 20;
    p.Rect(x, h, x + 1, Top / 2 + 1, Rgb(110, 140, 120));
  }
  Lawn(p, 0, Top / 2, Width, Top, Seed + 1);
  Water(p, 0, Top, Width, Bottom, Seed + 2);
  // Laid after the water because its tufts can rise over the edge at Bottom. The sand strips
  // follow, both on the land side, so they do not narrow the river.
  Lawn(p, 0, Bottom, Width, Height, Seed + 3);
  p.Rect(0, Top - 6, Width, Top, Rgb(190, 170, 120));
  p.Rect(0, Bottom, Width, Bottom + 8, Rgb(190, 170, 120));
  return p;
}

Picture Valley(int32_t Width, int32_t Height, int32_t Stage, uint32_t Seed) {
  Picture p(Width, Height);
  const Colour sky = Stage == 2 ? Rgb(120, 170, 230) : Rgb(160, 200, 230);
  p.Gradient(0, 0, Width, Height, sky, Rgb(200, 220, 236));
  // Cliffs on both sides, the floor in the lowest stage.
  for (int32_t y = 0; y < Height; ++y) {
    // Height above the valley's foot, counted through the stages. With Height = 480 the top row of
    // Stage 0 has v = 480 and the bottom row of Stage 1 has 481, so the rock pattern runs on
    // between pictures made with the same Seed and Height.
    const double v = Stage * Height + (Height - y);
    // The cliffs draw back 20 pixels a side with each stage: the left one is 90 to 150 wide at
    // Stage 0 and 50 to 110 at Stage 2.
    const double left = 90 + 60 * Smooth(0, v, 90, Seed) - Stage * 20, right = Width - 90 - 60 * Smooth(5, v, 90, Seed) + Stage * 20;
    for (int32_t x = 0; x < Width; ++x)
      if (x < left || x > right) {
        const double n = Smooth(x, v, 30, Seed + 3);
        // Dark where the sine passes close to zero, which leaves thin slanting lines that the
        // noise bends.
        const bool crack = std::fabs(std::sin(x * 0.08 + v * 0.03 + n * 4)) < 0.05;
        p.Set(x, y, crack ? Rgb(80, 70, 60) : Mix(Rgb(130, 116, 100), Rgb(170, 156, 136), n));
      }
  }
  if (Stage == 0) {
    Lawn(p, 0, Height - 70, Width, Height, Seed + 4);
    p.Rect(Width / 2 - 60, Height - 50, Width / 2 + 60, Height - 30, Rgb(60, 120, 170));  // a stream
  }
  if (Stage == 2)
    for (int32_t k = 0; k < 3; ++k) {  // snowy peaks far off
      const double cx = 200 + k * 130, top = 60 + k * 20;
      p.Polygon({{cx, top}, {cx + 90, top + 140}, {cx - 90, top + 140}}, Rgb(140, 150, 170));
      // The cap's sides slope almost like the peak's, 30 over 46 against 90 over 140, so the snow
      // follows the outline.
      p.Polygon({{cx, top}, {cx + 30, top + 46}, {cx - 30, top + 46}}, Rgb(240, 244, 250));
    }
  for (int32_t k = 0; k < 3; ++k) {  // clouds
    // Stage enters the noise so that stacked pictures do not repeat the same clouds. They are
    // painted last and may drift in front of the cliffs.
    const double cx = 150 + (Grain(k, Stage, Seed) + 1) * 180, cy = 80 + k * 140;
    for (int32_t j = 0; j < 4; ++j) p.Ellipse(cx + j * 26, cy + (j % 2) * 6, 30, 16, Rgb(246, 248, 252));
  }
  return p;
}

Picture Meadow(int32_t Width, int32_t Height, int32_t Horizon, uint32_t Seed) {
  Picture p(Width, Height);
  p.Gradient(0, 0, Width, Horizon, Rgb(110, 170, 230), Rgb(200, 226, 240));
  for (int32_t x = 0; x < Width; ++x) {
    const double h = Horizon - 50 * Smooth(x, 0, 160, Seed);
    // Hills go one row below the horizon to leave no gap; the lawn then covers that row.
    p.Rect(x, h, x + 1, Horizon + 1, Rgb(100, 150, 110));
  }
  Lawn(p, 0, Horizon, Width, Height, Seed + 1);
  for (int32_t k = 0; k < 30; ++k) {  // flowers
    // Flowers keep 20 pixels below the horizon and 10 above the lower edge: with Height = 480 and
    // Horizon = 200, y runs from 220 to 470. The ground must be deeper than 30 pixels for this.
    const double x = (Grain(k, 1, Seed) + 1) / 2 * Width, y = Horizon + 20 + (Grain(k, 2, Seed) + 1) / 2 * (Height - Horizon - 30);
    const Colour petal = k % 3 == 0 ? Rgb(240, 220, 80) : k % 3 == 1 ? Rgb(240, 240, 240) : Rgb(230, 110, 150);
    // Five petals at 1.256 radians, a fifth of a turn, round the heart drawn next.
    for (int32_t j = 0; j < 5; ++j) p.Ellipse(x + std::cos(j * 1.256) * 3, y + std::sin(j * 1.256) * 3, 2.5, 2.5, petal);
    p.Ellipse(x, y, 1.5, 1.5, Rgb(200, 140, 40));
  }
  for (int32_t k = 0; k < 3; ++k) {
    const double cx = 100 + k * 210, cy = 40 + (k % 2) * 30;
    for (int32_t j = 0; j < 4; ++j) p.Ellipse(cx + j * 24, cy + (j % 2) * 5, 26, 13, Rgb(248, 250, 252));
  }
  return p;
}

}  // namespace sample_art

namespace sample_art {

namespace {

// A house with a tiled roof standing on (X, Y), Width wide.
void House(Picture& P, double X, double Y, double Width, Colour Wall, Colour Roof) {
  // X is the left edge here, not the middle as for Tree and Pot. At Width = 100 the wall is 55
  // high, the roof's ridge stands 90 above Y, and the eaves stick out 12 on both sides.
  const double h = Width * 0.55;
  P.Rect(X, Y - h, X + Width, Y, Wall);
  P.Polygon({{X - Width * 0.12, Y - h}, {X + Width * 1.12, Y - h}, {X + Width * 0.9, Y - h - Width * 0.35},
             {X + Width * 0.1, Y - h - Width * 0.35}},
            Roof);
  P.Rect(X + Width * 0.4, Y - h * 0.6, X + Width * 0.6, Y, Rgb(110, 66, 36));
  P.Rect(X + Width * 0.1, Y - h * 0.7, X + Width * 0.3, Y - h * 0.4, Rgb(236, 220, 170));
  P.Rect(X + Width * 0.7, Y - h * 0.7, X + Width * 0.9, Y - h * 0.4, Rgb(236, 220, 170));
}

void Pine(Picture& P, double X, double Y, double Size) {
  P.Rect(X - Size * 0.05, Y - Size * 0.3, X + Size * 0.05, Y, Rgb(100, 66, 40));
  // Three tiers from the bottom up, each narrower and lighter. A tier's base lies below the tip of
  // the one before (0.42 against 0.55 Size), so they overlap without gaps.
  for (int32_t k = 0; k < 3; ++k)
    P.Polygon({{X, Y - Size * (0.55 + 0.22 * k)}, {X + Size * (0.35 - 0.08 * k), Y - Size * (0.2 + 0.22 * k)},
               {X - Size * (0.35 - 0.08 * k), Y - Size * (0.2 + 0.22 * k)}},
              Rgb(40 + k * 12, 100 + k * 14, 60));
}

// Count is the number of flowers whatever the area, unlike the tufts of Lawn. The colour goes by
// k, so the three kinds come out in equal shares.
void Flowers(Picture& P, double L, double T, double R, double B, int32_t Count, uint32_t Seed) {
  for (int32_t k = 0; k < Count; ++k) {
    const double x = L + (Grain(k, 1, Seed) + 1) / 2 * (R - L), y = T + (Grain(k, 2, Seed) + 1) / 2 * (B - T);
    const Colour c = k % 3 == 0 ? Rgb(240, 80, 100) : k % 3 == 1 ? Rgb(250, 220, 60) : Rgb(240, 240, 250);
    P.Ellipse(x, y, 3, 3, c);
    P.Set(int32_t(x), int32_t(y), Rgb(200, 120, 30));
  }
}

void Lantern(Picture& P, double X, double Y, double Size) {
  P.Capsule(X, Y - Size, X, Y - Size * 0.6, 1, Rgb(60, 40, 30));
  P.Ellipse(X, Y, Size * 0.5, Size * 0.65, Rgb(220, 50, 40));
  P.Rect(X - Size * 0.3, Y - Size * 0.7, X + Size * 0.3, Y - Size * 0.55, Rgb(230, 190, 60));
  P.Rect(X - Size * 0.3, Y + Size * 0.55, X + Size * 0.3, Y + Size * 0.7, Rgb(230, 190, 60));
}

}  // namespace

// A negative remainder of Kind matches no numbered case and ends in the bridge scene.
Picture Landscape(int32_t Kind, int32_t Width, int32_t Height, uint32_t Seed) {
  const double W = Width, H = Height;
  // One value from 0 to 1 for the whole picture, so parts that use it move together: the village's
  // first house starts between 0.06 and 0.10 of the width.
  const double j = (Grain(int32_t(Seed), 3, 77) + 1) / 2;  // moves the parts a little
  Picture p(Width, Height);
  switch (Kind % 6) {
    case 0: {  // a village
      p.Gradient(0, 0, W, H * 0.4, Rgb(120, 180, 236), Rgb(200, 226, 246));
      p.Rect(0, H * 0.4, W, H, Rgb(110, 170, 80));
      p.Polygon({{W * 0.45, H}, {W * 0.55, H}, {W * 0.52, H * 0.45}, {W * 0.5, H * 0.45}}, Rgb(200, 180, 130));
      House(p, W * (0.06 + 0.04 * j), H * 0.62, W * 0.3, Rgb(236, 226, 200), Rgb(90, 60, 50));
      House(p, W * 0.62, H * 0.58, W * 0.3, Rgb(226, 210, 180), Rgb(60, 70, 90));
      House(p, W * 0.3, H * 0.47, W * 0.18, Rgb(236, 226, 200), Rgb(150, 60, 40));
      Tree(p, W * 0.15, H * 0.95, W * 0.3, Seed);
      Tree(p, W * 0.85, H * 0.92, W * 0.26, Seed + 1);
      Flowers(p, 0, H * 0.7, W, H, 30, Seed);
      p.Ellipse(W * (0.7 + 0.1 * j), H * 0.12, W * 0.08, W * 0.08, Rgb(250, 230, 120));
      break;
    }
    case 1: {  // a lake with a pagoda
      p.Gradient(0, 0, W, H * 0.45, Rgb(236, 170, 120), Rgb(250, 220, 170));
      p.Polygon({{0, H * 0.45}, {W * 0.3, H * 0.22}, {W * 0.6, H * 0.45}}, Rgb(110, 110, 140));
      p.Polygon({{W * 0.4, H * 0.45}, {W * 0.75, H * 0.18}, {W, H * 0.35}, {W, H * 0.45}}, Rgb(90, 90, 120));
      p.Rect(0, H * 0.45, W, H * 0.8, Rgb(70, 120, 170));
      for (int32_t k = 0; k < 12; ++k) p.Rect(W * (0.1 + 0.07 * k), H * (0.5 + 0.02 * (k % 5)), W * (0.15 + 0.07 * k), H * (0.5 + 0.02 * (k % 5)) + 2, Rgb(150, 190, 220));
      p.Rect(0, H * 0.8, W, H, Rgb(100, 150, 70));
      // Built upwards: the next storey is narrower and its wall hides the upper part of the roof
      // below, which is why the order matters.
      for (int32_t k = 0; k < 5; ++k) {  // the pagoda's storeys
        const double w = W * (0.12 - 0.015 * k), y = H * (0.45 - 0.06 * k);
        p.Rect(W * 0.2 - w * 0.6, y - H * 0.05, W * 0.2 + w * 0.6, y, Rgb(200, 180, 150));
        p.Polygon({{W * 0.2 - w, y - H * 0.05}, {W * 0.2 + w, y - H * 0.05}, {W * 0.2, y - H * 0.085}}, Rgb(70, 60, 60));
      }
      p.Polygon({{W * (0.55 + 0.1 * j), H * 0.62}, {W * (0.8 + 0.1 * j), H * 0.62}, {W * (0.75 + 0.1 * j), H * 0.66},
                 {W * (0.6 + 0.1 * j), H * 0.66}},
                Rgb(110, 70, 40));
      // The mast must carry the same 0.1 * j as the hull above, or it would leave the boat.
      p.Capsule(W * (0.68 + 0.1 * j), H * 0.62, W * (0.68 + 0.1 * j), H * 0.55, 1.5, Rgb(60, 40, 30));
      Flowers(p, 0, H * 0.82, W, H, 20, Seed);
      break;
    }
    case 2: {  // a garden with a moon gate
      p.Rect(0, 0, W, H * 0.55, Rgb(236, 232, 220));
      p.Rect(0, 0, W, H * 0.06, Rgb(70, 70, 80));
      p.Ellipse(W * 0.5, H * 0.35, W * 0.28, W * 0.28, Rgb(120, 170, 100));
      p.Ring(W * 0.5, H * 0.35, W * 0.3, W * 0.03, Rgb(150, 140, 130));
      p.Rect(0, H * 0.55, W, H, Rgb(150, 140, 120));
      for (int32_t y = int32_t(H * 0.55); y < Height; y += 20)
        for (int32_t x = (y / 20) % 2 * 15; x < Width; x += 30) p.Rect(x, y, x + 28, y + 18, Rgb(170, 160, 140));
      for (int32_t k = 0; k < 6; ++k) p.Rect(W * (0.05 + 0.02 * k), H * 0.1, W * (0.06 + 0.02 * k), H * 0.6, Rgb(80, 150, 70));
      Rock(p, W * (0.8 - 0.05 * j), H * 0.7, W * 0.1, H * 0.08, Rgb(140, 140, 150), Seed);
      Pot(p, W * 0.25, H * 0.85, W * 0.12);
      Pot(p, W * 0.7, H * 0.9, W * 0.14);
      Flowers(p, W * 0.3, H * 0.2, W * 0.7, H * 0.5, 20, Seed);
      break;
    }
    case 3: {  // a market street
      p.Rect(0, 0, W, H, Rgb(190, 170, 140));
      p.Gradient(0, 0, W, H * 0.2, Rgb(140, 190, 236), Rgb(200, 226, 246));
      // The two houses run off the left and right edges, leaving a gap from 0.45 to 0.55 of the
      // width between their walls.
      House(p, -W * 0.05, H * 0.45, W * 0.5, Rgb(220, 200, 170), Rgb(80, 60, 60));
      House(p, W * 0.55, H * 0.45, W * 0.5, Rgb(210, 190, 160), Rgb(60, 60, 80));
      for (int32_t k = 0; k < 3; ++k) {  // stalls with awnings
        const double x = W * (0.05 + 0.32 * k), y = H * (0.62 + 0.08 * (k % 2));
        p.Rect(x, y, x + W * 0.26, y + H * 0.08, Rgb(140, 90, 50));
        // Six stripes of 0.045 make 0.27 of the width, a little more than the counter's 0.26.
        for (int32_t s = 0; s < 6; ++s)
          p.Rect(x + s * W * 0.045, y - H * 0.06, x + (s + 1) * W * 0.045, y - H * 0.03, s % 2 ? Rgb(230, 60, 50) : Rgb(250, 240, 230));
        for (int32_t g = 0; g < 4; ++g) p.Ellipse(x + W * (0.04 + 0.06 * g), y - 4, W * 0.025, W * 0.02, g % 2 ? Rgb(250, 150, 40) : Rgb(120, 190, 60));
      }
      for (int32_t k = 0; k < 5; ++k) Lantern(p, W * (0.1 + 0.2 * k), H * (0.22 + 0.02 * (k % 2)), W * 0.05);
      break;
    }
    case 4: {  // a temple on its steps
      p.Gradient(0, 0, W, H * 0.5, Rgb(160, 200, 230), Rgb(230, 236, 240));
      Pine(p, W * 0.12, H * 0.6, W * 0.4);
      Pine(p, W * 0.88, H * 0.62, W * 0.36);
      p.Rect(W * 0.2, H * 0.3, W * 0.8, H * 0.52, Rgb(180, 50, 40));
      p.Polygon({{W * 0.1, H * 0.3}, {W * 0.9, H * 0.3}, {W * 0.75, H * 0.2}, {W * 0.25, H * 0.2}}, Rgb(60, 60, 70));
      for (int32_t k = 0; k < 4; ++k) p.Rect(W * (0.25 + 0.15 * k), H * 0.32, W * (0.28 + 0.15 * k), H * 0.52, Rgb(120, 30, 24));
      p.Rect(W * 0.42, H * 0.38, W * 0.58, H * 0.52, Rgb(60, 30, 20));
      // Each step is wider and lower than the last; the sixth ends at 0.76 of the height, exactly
      // where the court begins.
      for (int32_t k = 0; k < 6; ++k) p.Rect(W * (0.2 - 0.03 * k), H * (0.52 + 0.04 * k), W * (0.8 + 0.03 * k), H * (0.56 + 0.04 * k), k % 2 ? Rgb(170, 166, 156) : Rgb(190, 186, 176));
      p.Rect(0, H * 0.76, W, H, Rgb(150, 140, 120));
      p.Ellipse(W * 0.5, H * 0.86, W * 0.1, H * 0.04, Rgb(110, 90, 60));  // the incense burner
      p.Rect(W * 0.46, H * 0.8, W * 0.54, H * 0.86, Rgb(130, 100, 60));
      p.Capsule(W * 0.5, H * 0.8, W * (0.48 + 0.04 * j), H * 0.7, 2, Rgb(210, 210, 220));
      break;
    }
    default: {  // an arched bridge over a stream
      p.Gradient(0, 0, W, H * 0.4, Rgb(150, 200, 236), Rgb(220, 236, 246));
      p.Rect(0, H * 0.4, W, H, Rgb(100, 160, 80));
      p.Polygon({{W * 0.3, H * 0.4}, {W * 0.7, H * 0.4}, {W, H}, {0, H}}, Rgb(80, 140, 190));
      for (int32_t k = 0; k < 10; ++k) p.Rect(W * (0.2 + 0.06 * k), H * (0.6 + 0.03 * (k % 4)), W * (0.24 + 0.06 * k), H * (0.6 + 0.03 * (k % 4)) + 2, Rgb(170, 210, 236));
      // The arch is stamped from small blocks along a half ellipse. A step of 0.01 moves x by at
      // most 0.0042 W, under 3 pixels at a width of 640, so blocks 6 wide overlap.
      for (double a = 0; a < 3.14159; a += 0.01) {
        const double x = W * 0.5 - std::cos(a) * W * 0.42, y = H * 0.62 - std::sin(a) * H * 0.16;
        p.Rect(x - 3, y - 6, x + 3, y + 6, Rgb(190, 70, 50));
      }
      for (int32_t k = 0; k < 9; ++k) {
        // Uses the same ellipse as the deck, so a change to one must be made to both. The nine
        // posts run from 0.2 to 2.92 radians, nearly even at both ends.
        const double a = 0.2 + k * 0.34, x = W * 0.5 - std::cos(a) * W * 0.42, y = H * 0.62 - std::sin(a) * H * 0.16;
        p.Rect(x - 2, y - 24, x + 2, y - 4, Rgb(160, 50, 40));
      }
      for (const double x : {0.1, 0.9}) {  // willows
        p.Rect(W * x - 4, H * 0.25, W * x + 4, H * 0.6, Rgb(100, 70, 40));
        for (int32_t k = 0; k < 9; ++k) p.Capsule(W * x, H * 0.25, W * x + (k - 4) * W * 0.02, H * (0.45 + 0.02 * (k % 3)), 1.5, Rgb(120, 170, 80));
      }
      Flowers(p, 0, H * 0.45, W * 0.3, H, 15, Seed);
      Flowers(p, W * 0.7, H * 0.45, W, H, 15, Seed + 1);
      // At this height the stream reaches from 0.1 to 0.9 of the width, so the fish stays in the
      // water for j from 0 to 1.
      p.Ellipse(W * (0.3 + 0.2 * j), H * 0.8, W * 0.05, W * 0.02, Rgb(240, 150, 40));  // a carp
      break;
    }
  }
  return p;
}

}  // namespace sample_art
