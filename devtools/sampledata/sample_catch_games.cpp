// The sample pictures of the catching and searching games: the falling
// people (pic\CatchMan.mrg, pic\CatchMp.mrg and their figures in
// pic\ItemNpc1.mrg, pic\ItemNpc2.mrg, pic\KongFu9.mrg), fishing
// (pic\CatchPic.mrg, pic\CatchBG.mrg), the fire toad (pic\ToadBG.mrg,
// pic\ToadPic.mrg), the fruit and the bees (pic\brel_jpg.mrg,
// pic\brel_bmp.mrg) with the bees' hand cursors (cursor\Cur82_01.ani to
// Cur82_03.ani).
#include <algorithm>
#include <cmath>
#include <string>

#include "games/action/VW_FireToad.h"
#include "platform/files.h"
#include "sample_action_games.h"
#include "sample_scenery.h"
#include "testkit/cursor_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/table_writers.h"

namespace sample_games {

using namespace sample_art;

namespace {

constexpr double Pi = 3.14159265358979;
constexpr Colour InkLine = Rgb(36, 24, 16);

// Pads numbers below ten to two digits, so 3 becomes "03" and 11 stays "11". Entry names are built
// from it, so the padding is part of the key a frame is stored under.
std::string TwoDigits(int32_t N) { return (N < 10 ? "0" : "") + std::to_string(N); }

// A person falling in a 30 x 40 cell, arms and legs flung out by Frame;
// Caught puts them in a bubble, Landed lays them on the ground.
Picture Faller(const sample_figures::FigureLook& Look, int32_t Frame, int32_t State) {
  Picture c(30, 40);
  // The landed figure returns early and ignores Frame. Its lean of -1.45 tips it almost flat, and
  // the stars sit at the left of the cell.
  if (State == 2) {
    c.Person(Look, 2, Leaning(-1.45), 15, 39, 30);
    c.Ellipse(6, 30, 3, 2, Rgb(250, 230, 80));  // the dizzy stars
    c.Ellipse(12, 26, 2, 2, Rgb(250, 230, 80));
    return c;
  }
  // The bubble and its gleam go in before the person, since shapes drawn later cover earlier ones.
  // Drawn afterwards they would hide the figure.
  if (State == 1) {
    c.Ellipse(15, 20, 14, 19, Rgb(170, 220, 250));
    c.Ellipse(10, 10, 4, 5, Rgb(240, 250, 255));
  }
  // The sine runs 0, 1, 0, -1 over frames 0 to 3, so the falling arms stand at 0.6, 0.9, 0.6 and
  // 0.3 while the legs swing 0, 0.6, 0 and -0.6. In the bubble the arms stay at 0.9 whatever the
  // frame. The legs still follow Frame, and the callers pass 0 there, which keeps them still.
  sample_figures::FigurePose pose = Raised(State == 1 ? 0.9 : 0.6 + 0.3 * std::sin(Frame * Pi / 2));
  pose.Spread = 1;
  pose.LegSwing = std::sin(Frame * Pi / 2) * 0.6;
  c.Person(Look, 4, pose, 15, 37, 28);
  return c;
}

// The three archives of the falling figures of the variants 1-4.
struct FallingLooks {
  // The archive's name without folder or extension. AddFallingFigures compares it with the name it
  // is given, so the spelling and case must match exactly.
  const char* Archive;
  const char* Falling;
  const char* Broken;
  // Passed to Person as the figure's number. Its parity also counts: an odd number turns on
  // Person's third argument, so changing 7 to 8 changes more than the number alone.
  int32_t Look;
  Colour Cloth;
};
constexpr FallingLooks Variants[] = {{"ItemNpc1", "sdown", "sbroken1", 7, Rgb(90, 150, 210)},
                                     {"ItemNpc2", "sdown2", "kbroken1", 3, Rgb(220, 120, 40)},
                                     {"KongFu9", "951", "953", 8, Rgb(130, 60, 160)}};

// Builds the background archive and the figure archive in memory and appends them to Files under
// paths relative to the sample folder. Nothing reaches the disk here; WriteCatchGames does the
// writing.
void AddFallingPeople(std::vector<std::pair<std::string, std::string>>& Files) {
  MrgWriter background;
  Picture yard = Courtyard(640, 480, 70, 81);
  // The slate runs to x 700 on a picture 640 wide, so the right side of its border falls outside
  // the picture and the slate looks cut off by the screen's edge.
  yard.Rect(556, 112, 700, 170, Rgb(70, 60, 50));  // the slate under the miss counter
  yard.Border(556, 112, 700, 170, 3, Rgb(150, 110, 60));
  background.Add("CatchMan", Jpeg(yard));
  Files.push_back({"pic\\CatchMan.mrg", background.Build()});

  MrgWriter catcher;
  const auto man = Person(1, Rgb(180, 40, 40));
  // Eleven frames in a fixed order: 0 and 1 face the viewer in two stages of one pose, 2 to 5 walk
  // right, 6 to 9 walk left, and 10 raises the arms under the net. The subtractions i - 2 and i -
  // 6 restart the walk at step 0 for either direction.
  for (int32_t i = 0; i < 11; ++i) {
    Picture c(60, 90);
    if (i < 2) c.Person(man, 4, sample_figures::PoseOf(7, i * 4, 8), 30, 88, 78);
    else if (i < 6) c.Person(man, 6, Walk(i - 2, 4), 30, 88, 78);
    else if (i < 10) c.Person(man, 2, Walk(i - 6, 4), 30, 88, 78);
    else c.Person(man, 4, Raised(1), 30, 88, 78);
    // The big round net he holds up.
    if (i == 10) c.Ring(30, 10, 9, 2, Rgb(200, 170, 90));
    // Three digits, "001" to "011", keep the catcher's frames apart from the falling person's "00"
    // to "03", which go into the same archive below.
    catcher.Add("0" + TwoDigits(i + 1), Pic8(c));
  }
  const auto faller = Person(4, Rgb(60, 130, 70));
  for (int32_t f = 0; f < 4; ++f) catcher.Add(TwoDigits(f), Pic8(Faller(faller, f, 0)));
  catcher.Add("Safe", Pic8(Faller(faller, 0, 1)));
  catcher.Add("Dead", Pic8(Faller(faller, 0, 2)));
  Files.push_back({"pic\\CatchMp.mrg", catcher.Build()});
}

// A fish of the pool in a 119 x 65 cell swimming along Direction (0 right,
// 1 down, 2 left, 3 up), its tail beating by Frame.
void Fish(Picture& C, int32_t Direction, int32_t Frame, Colour Body, Colour Fin) {
  // The tail swings through a whole beat in six frames: 0, about 5.2, 5.2, 0, -5.2 and -5.2 pixels
  // for frames 0 to 5. The sideways fish moves its tail up and down by it, the upright one left
  // and right.
  const double beat = std::sin(Frame * Pi / 3) * 6;
  if (Direction == 0 || Direction == 2) {
    // The fish is drawn facing right in a cell of its own, and the left-facing one is that cell
    // mirrored, so the two directions can't drift apart in shape. The outline comes last because
    // it has to run round body, fins and tail together.
    Picture right(119, 65);
    right.Polygon({{34, 30}, {20, 18 + beat}, {22, 44 + beat}}, Fin);
    right.Ellipse(60, 30, 30, 11, Body);
    right.Ellipse(62, 34, 22, 5, Lighter(Body, 50));
    right.Polygon({{52, 20}, {66, 12}, {72, 21}}, Fin);
    right.Ellipse(82, 27, 2, 2, InkLine);
    right.Outline(Lighter(Body, -70));
    C.Draw(Direction == 0 ? right : right.Mirrored(), 0, 0);
    return;
  }
  // Swimming up or down: seen from above, the body upright in the cell.
  const double dir = Direction == 1 ? 1 : -1, cy = 30;
  // The sign dir puts the tail behind and the eyes ahead of the centre at y 30. Swimming down, the
  // tail reaches y 2 and the eyes lie at 42; swimming up, the tail reaches 58 and the eyes lie at
  // 18.
  C.Polygon({{55, cy - dir * 14}, {48 + beat, cy - dir * 28}, {62 + beat, cy - dir * 28}}, Fin);
  C.Ellipse(55, cy, 8, 18, Body);
  C.Ellipse(55, cy + dir * 4, 4, 10, Lighter(Body, 50));
  C.Ellipse(51, cy + dir * 12, 1.5, 1.5, InkLine);
  C.Ellipse(59, cy + dir * 12, 1.5, 1.5, InkLine);
  C.Outline(Lighter(Body, -70));
}

// A column of frames one under another, each drawn by Cell.
template <class F>
Picture Column(int32_t Width, int32_t Height, int32_t Frames, F Cell, int32_t Pitch = 0) {
  // A Pitch of 0 means the frames touch. A larger one leaves a gap between frames but none below
  // the last: the net's 7 frames of 169 at a pitch of 171 give 171 * 6 + 169 = 1195 rows. Frames
  // must be at least 1 for the height to hold.
  const int32_t pitch = Pitch ? Pitch : Height;
  Picture sheet(Width, pitch * (Frames - 1) + Height);
  for (int32_t f = 0; f < Frames; ++f) {
    // A fresh picture for each frame keeps a shape that runs past the frame's edge from spilling
    // into its neighbour, and lets Cell work in coordinates that start at 0, 0.
    Picture c(Width, Height);
    Cell(c, f);
    sheet.Draw(c, 0, f * pitch);
  }
  return sheet;
}

}  // namespace

void AddFishing(MrgWriter& CatchPic) {
  // The waterfall down its cliff (drawn opaque), its streaks moving.
  CatchPic.Add("WaterFall", Pic8(Column(238, 410, 4, [](Picture& c, int32_t f) {
    for (int32_t y = 0; y < 410; ++y)
      for (int32_t x = 0; x < 238; ++x) {
        // The cliff's width waves between 16 and 44 pixels down the fall. The same value is taken
        // from both sides, so the right bank mirrors the left.
        const double edge = 30 + 14 * std::sin(y * 0.03);
        if (x < edge || x > 238 - edge) {
          c.Set(x, y, Lighter(Rgb(110, 100, 90), int((Smooth(x, y, 20, 3) - 0.5) * 60)));
          continue;
        }
        // Taking f * 24 from y moves the second wave 24 pixels down per frame, which makes the
        // water fall. The first wave depends on x alone and holds the streaks in place. Their sum
        // lies between -2 and 2 and is cut at 1.2 and 0.3 into foam, light and deep water.
        const double streak = std::sin(x * 0.45 + std::sin(x * 0.1) * 3) + std::sin((y - f * 24) * 0.08 + x);
        c.Set(x, y, streak > 1.2 ? Rgb(240, 250, 255) : streak > 0.3 ? Rgb(170, 210, 236) : Rgb(120, 176, 220));
      }
    for (int32_t x = 20; x < 218; x += 8) c.Ellipse(x, 400 + (x + f * 5) % 9, 8, 6, Rgb(240, 250, 255));
  })));
  // A far fish leaping at the foot of the fall, sinking frame by frame.
  CatchPic.Add("FishFar", Pic8(Column(44, 66, 10, [](Picture& c, int32_t f) {
    const double a = f * 0.35;
    // The fish sinks 2 pixels and loses 0.6 of its half-length per frame, from 20 down and 12 long
    // to 38 down and 6.6 long. From frame 6 a ring spreads at y 40, where it goes under.
    c.Ellipse(22, 20 + f * 2, 12 - f * 0.6, 5, Rgb(200, 120, 60));
    // The literals 20.0, 14.0 and 26.0 make these coordinates doubles. With plain 20 + f * 2 the
    // value would be an int that is not a constant, and the braces reject narrowing it to double.
    c.Polygon({{10, 20.0 + f * 2}, {4, 14.0 + f * 2 + std::sin(a) * 3}, {4, 26.0 + f * 2}}, Rgb(220, 160, 80));
    if (f > 5) c.Ring(22, 40, 8 + f, 2, Rgb(220, 240, 255));
  })));
  // One entry has to spell out std::tuple so that the list gets its element type; the plain braced
  // entry then converts to it.
  for (const auto& [name, body, fin] : {std::tuple{"FishNear", Rgb(210, 120, 50), Rgb(240, 170, 80)},
                                        {"NearFish2", Rgb(230, 200, 50), Rgb(250, 90, 60)}}) {
    // Eleven frames across and four rows down, 1309 x 260. The row is the direction number Fish
    // takes, so the rows run right, down, left, up.
    Picture sheet(119 * 11, 65 * 4);
    for (int32_t dir = 0; dir < 4; ++dir)
      for (int32_t f = 0; f < 11; ++f) {
        Picture c(119, 65);
        Fish(c, dir, f, body, fin);
        sheet.Draw(c, 119 * f, 65 * dir);
      }
    CatchPic.Add(name, Pic8(sheet));
  }
  // The aiming cursors: a hook ring turning, golden once the gauge is full.
  for (const auto& [name, colour] : {std::pair{"Cursor", Rgb(240, 240, 250)}, {"Cursor2", Rgb(255, 190, 40)}})
    CatchPic.Add(name, Pic8(Column(32, 32, 5, [colour = colour](Picture& c, int32_t f) {
      c.Ring(16, 16, 13, 2.5, colour);
      // Five frames of 72 degrees make one full turn, so the step after the last frame is the
      // first again and the cursor turns without a jump.
      const double a = f * 2 * Pi / 5;
      c.Capsule(16, 16, 16 + std::cos(a) * 12, 16 + std::sin(a) * 12, 1.3, colour);
      c.Outline(InkLine);
    })));
  // The water column of a cast: spray alone, or with the fish leaping.
  for (const bool caught : {false, true})
    CatchPic.Add(caught ? "FishCol" : "EmptyCol", Pic8(Column(200, 302, 6, [caught](Picture& c, int32_t f) {
      // The column grows from 60 to 260 pixels above y 300. A drop's share of that height depends
      // on k alone, so it climbs steadily as h grows, while its sideways place also depends on f
      // and jitters from frame to frame.
      const double h = 60 + f * 40;
      for (int32_t k = 0; k < 40; ++k) {
        const double x = 100 + Grain(k, f, 7) * 50, y = 300 - (Grain(k, 1, 7) + 1) / 2 * h;
        c.Ellipse(x, y, 4, 6, k % 3 ? Rgb(200, 230, 250) : Rgb(250, 252, 255));
      }
      c.Ellipse(100, 296, 70, 8, Rgb(220, 240, 255));
      if (caught) {
        Picture fish(119, 65);
        Fish(fish, 0, f, Rgb(210, 120, 50), Rgb(240, 170, 80));
        // The fish rides near the top of the spray: its cell starts at y 230 in the first frame
        // and at 30 in the last. It is drawn after the drops so that they don't cover it.
        c.Draw(fish, 40, int32_t(290 - h));
      }
    })));
  // The fisher's arm swinging the net forward from the bottom edge.
  CatchPic.Add("FishHand", Pic8(Column(620, 200, 6, [](Picture& c, int32_t f) {
    // The shoulder lies at y 230, below the 200 high cell, so the arm enters from the bottom edge.
    // With y running down, a more negative angle lifts the arm: from -0.3 to -1.55 the hand moves
    // from about (330, 183) to about (125, 70).
    const double a = -0.3 - f * 0.25, sx = 120, sy = 230;
    const double hx = sx + std::cos(a) * 220, hy = sy + std::sin(a) * 160;
    c.Capsule(sx, sy, hx, hy, 26, Rgb(60, 90, 150));
    c.Capsule(hx, hy, hx + std::cos(a) * 60, hy + std::sin(a) * 40, 18, Rgb(236, 196, 156));
    c.Capsule(hx, hy, hx + 200, hy - 30 + f * 10, 3, Rgb(120, 80, 40));
    c.Outline(InkLine);
  })));
  // The net flying out and opening.
  CatchPic.Add("FishKF", Pic8(Column(306, 169, 7, [](Picture& c, int32_t f) {
    // The radius opens from 20 to 128 and is stretched 1.6 across and halved down, so the net
    // looks seen at a slant. In the last two frames it reaches beyond the cell's sides: 128 * 1.6
    // is 204.8, against 153 from the centre to the edge.
    const double r = 20 + f * 18;
    for (int32_t k = 0; k < 12; ++k) {
      const double a = k * Pi / 6;
      c.Capsule(153, 84, 153 + std::cos(a) * r * 1.6, 84 + std::sin(a) * r * 0.5, 1, Rgb(220, 210, 180));
    }
    for (double rr = r / 3; rr <= r; rr += r / 3)
      for (double a = 0; a < 2 * Pi; a += 0.02)
        c.Set(int32_t(153 + std::cos(a) * rr * 1.6), int32_t(84 + std::sin(a) * rr * 0.5), Rgb(220, 210, 180));
  }, 171)));
  CatchPic.Add("snow", Pic8(Column(800, 525, 3, [](Picture& c, int32_t f) {
    for (int32_t k = 0; k < 160; ++k) {
      // The noise takes k but not f, so a flake keeps its place between frames and just falls 14
      // pixels. The fmod brings one that leaves the bottom back in at the top: 520 becomes 534 and
      // then 9.
      const double x = (Grain(k, 1, 9) + 1) * 400, y = std::fmod((Grain(k, 2, 9) + 1) * 262 + f * 14, 525.0);
      c.Ellipse(x + std::sin(f + k) * 3, y, 1.5 + k % 3 * 0.6, 1.5 + k % 3 * 0.6, Rgb(250, 250, 255));
    }
  })));
  // The score panel: a dark lacquered board with a gold rim and its title tab.
  Picture panel(220, 240, Rgb(40, 26, 20));
  panel.Border(0, 0, 220, 240, 4, Rgb(200, 150, 60));
  panel.Rect(6, 50, 214, 54, Rgb(120, 80, 40));
  CatchPic.Add("TableBG", Pic8(panel));
  Picture tab(226, 10, Rgb(150, 100, 50));
  tab.Rect(0, 0, 226, 3, Rgb(220, 170, 80));
  CatchPic.Add("Table", Pic8(tab));
  for (const auto& [name, body, fin] : {std::tuple{"FishLeft", Rgb(210, 120, 50), Rgb(240, 170, 80)},
                                        {"FishLeft2", Rgb(230, 200, 50), Rgb(250, 90, 60)}}) {
    Picture icon(36, 26);
    icon.Polygon({{8, 13}, {1, 5}, {1, 21}}, fin);
    icon.Ellipse(20, 13, 13, 7, body);
    icon.Ellipse(28, 11, 1.5, 1.5, InkLine);
    icon.Outline(Rgb(250, 240, 200));
    CatchPic.Add(name, Pic8(icon));
  }
  for (const auto& [name, colour] : {std::pair{"FishRed", Rgb(230, 40, 30)}, {"Yellow", Rgb(240, 220, 40)}, {"green", Rgb(60, 220, 60)}}) {
    Picture piece(9, 20, colour);
    piece.Rect(0, 0, 9, 4, Lighter(colour, 60));
    piece.Border(0, 0, 9, 20, 1, Lighter(colour, -90));
    CatchPic.Add(name, Pic8(piece));
  }
}

// Adds the falling, bubble and broken figures of the variant whose archive is named, in one look
// so that they show the same person. A name that matches none of the variants adds nothing.
void AddFallingFigures(MrgWriter& Archive, const std::string& ArchiveName) {
  for (const FallingLooks& v : Variants) {
    if (ArchiveName != v.Archive) continue;
    const auto look = Person(v.Look, v.Cloth, v.Look % 2 == 1);
    // Frame 1 is the widest moment of the fall, with arms at 0.9 and legs at 0.6, which suits a
    // single still picture.
    Archive.Add(v.Falling, Pic8(Faller(look, 1, 0)));
    // The bubble's entry is "sbubble" in both ItemNpc archives, while KongFu9 numbers its entries,
    // which puts it at 952 between 951 and 953.
    if (ArchiveName != "KongFu9") Archive.Add("sbubble", Pic8(Faller(look, 0, 1)));
    else Archive.Add("952", Pic8(Faller(look, 0, 1)));
    Archive.Add(v.Broken, Pic8(Faller(look, 0, 2)));
  }
}

namespace {

// The cave of the fire toad: rock where the map is free, embers where it
// burns; Frame (0-2) flickers the flames.
Picture Cave(int32_t Frame) {
  Picture p(640, 480);
  for (int32_t y = 0; y < 480; ++y)
    for (int32_t x = 0; x < 640; ++x) {
      const int32_t c = x / 10, r = y / 10;  // map column c + 1, row r + 1
      // The map is stored column by column, 48 rows to a column, and a map square covers 10 x 10
      // pixels. Pixel (125, 83) is c 12 and r 8, hence index 12 * 48 + 8 = 584. Swapping c and r
      // would turn the cave on its side, so that the picture no longer fits the map.
      const bool fire = FireToadMap[size_t(c) * 48 + size_t(r)] != 0;
      // The flames' noise seed includes Frame, so the embers change between the three pictures.
      // The rock's seeds 101 and 102 are fixed, which holds the rock still while the fire
      // flickers.
      const double n = Smooth(x, y, 14, 100 + uint32_t(Frame)), g = Grain(x, y, 101);
      if (fire && y < 64)  // the cave's roof: glowing crust under the words
        p.Set(x, y, n > 0.85 ? Rgb(170, 60, 20) : Rgb(70 + int(n * 30), 24, 14));
      else if (fire)
        p.Set(x, y, n > 0.75 ? Rgb(250, 180, 60) : n > 0.45 ? Rgb(210, 80, 20) : Rgb(120, 30, 14));
      else
        p.Set(x, y, Lighter(Rgb(96, 84, 72), int((Smooth(x, y, 30, 102) - 0.5) * 40 + g * 8)));
    }
  return p;
}

void AddFireToad(std::vector<std::pair<std::string, std::string>>& Files) {
  MrgWriter cave;
  // The cave's entries count from 1, "BG01" to "BG03", while the toad's below count from 0,
  // "Toad00" to "Toad03".
  for (int32_t f = 0; f < 3; ++f) cave.Add("BG0" + std::to_string(f + 1), Jpeg(Cave(f), 85));
  Files.push_back({"pic\\ToadBG.mrg", cave.Build()});
  MrgWriter toad;
  for (int32_t f = 0; f < 4; ++f) {  // the fire toad glowing, its throat puffing
    Picture t(22, 20);
    t.Ellipse(11, 12, 10, 7, Rgb(230, 60, 20));
    // The throat swaps between 6 x 3 and 7 x 4 on even and odd frames, so the four frames hold two
    // puffs.
    t.Ellipse(11, 15, 6 + f % 2, 3 + f % 2, Rgb(250, 200, 60));
    t.Ellipse(6, 6, 3, 3, Rgb(230, 60, 20));
    t.Ellipse(16, 6, 3, 3, Rgb(230, 60, 20));
    t.Set(6, 5, Rgb(250, 250, 80));
    t.Set(16, 5, Rgb(250, 250, 80));
    t.Outline(Rgb(90, 20, 10));
    toad.Add("Toad0" + std::to_string(f), Pic8(t));
  }
  // The man, rows up, left, down, right.
  const auto man = Person(2, Rgb(60, 80, 190));
  // Turns a sheet row into the facing number Person takes. The order of the rows is fixed by this
  // table, and both the walking and the squatting sheet use it.
  static constexpr int32_t FacingOf[4] = {0, 2, 4, 6};
  Picture walk(180, 180), squat(45, 180);
  for (int32_t row = 0; row < 4; ++row) {
    for (int32_t f = 0; f < 4; ++f) {
      Picture c(45, 45);
      c.Person(man, FacingOf[row], Walk(f, 4), 19, 38, 34);
      walk.Draw(c, 45 * f, 45 * row);
    }
    Picture s(45, 45);
    sample_figures::FigurePose duck = Leaning(0.5);
    duck.Spread = 1;
    // The squat is the same man at size 24 instead of 34, leaning and with spread legs, his feet 2
    // pixels lower than when he walks.
    s.Person(man, FacingOf[row], duck, 19, 40, 24);
    squat.Draw(s, 0, 45 * row);
  }
  toad.Add("ManWalk", Pic8(walk));
  toad.Add("ManSquat", Pic8(squat));
  Picture fall(35, 35);
  fall.Person(man, 6, Leaning(-1.5), 17, 30, 30);
  toad.Add("Fall", Pic8(fall));
  Picture bat(240, 35);
  for (int32_t f = 0; f < 4; ++f) {
    // The wing tips lie at y 6 - lift, so they go 6, -4, 6 and 16 through the four frames. They
    // reach 22 pixels either side of cx, from 5 to 49 in a 60 wide frame, so the bats can be drawn
    // straight onto the sheet without touching.
    const double lift = std::sin(f * Pi / 2) * 10, cx = 60 * f + 27;
    for (const int32_t k : {-1, 1})
      bat.Polygon({{cx + k * 4, 10}, {cx + k * 22, 6 - lift}, {cx + k * 18, 14}, {cx + k * 12, 12}, {cx + k * 8, 16}}, Rgb(70, 40, 90));
    bat.Ellipse(cx, 11, 5, 6, Rgb(50, 30, 60));
    bat.Set(int32_t(cx - 2), 9, Rgb(250, 60, 60));
    bat.Set(int32_t(cx + 2), 9, Rgb(250, 60, 60));
  }
  bat.Outline(Rgb(20, 10, 24));
  toad.Add("bat", Pic8(bat));
  Files.push_back({"pic\\ToadPic.mrg", toad.Build()});
}

// A fruit of kind 0-4 (peach, apple, pear, orange, grapes) or the bad one
// (5, a rotten black fruit with a fly) centred in a 40 x 40 cell.
void Fruit(Picture& C, int32_t Kind, double X, double Y) {
  // Indexed by Kind for 0 to 4. The rotten fruit, 5, has no skin here and must be caught by its
  // own branch before the last one reads the table.
  static constexpr Colour Skins[5] = {Rgb(250, 160, 150), Rgb(220, 40, 40), Rgb(220, 210, 90), Rgb(250, 150, 30),
                                      Rgb(130, 60, 170)};
  if (Kind == 4) {
    // Seven grapes in rows of 3, 3 and 1, the middle row moved 3 pixels right so that it sits in
    // the gaps. Grape 4, for one, is in row 1 at X + 3, Y + 2.
    for (int32_t k = 0; k < 7; ++k) C.Ellipse(X - 6 + (k % 3) * 6 + (k / 3 % 2) * 3, Y - 4 + k / 3 * 6, 5, 5, Skins[4]);
  } else if (Kind == 5) {
    C.Ellipse(X, Y + 2, 13, 12, Rgb(60, 50, 40));
    C.Ellipse(X - 4, Y, 4, 3, Rgb(100, 120, 50));
    C.Ellipse(X + 9, Y - 12, 3, 2, Rgb(30, 30, 30));
  } else {
    C.Ellipse(X, Y + 2, 13, 13 - (Kind == 2 ? 0 : 1), Skins[Kind]);
    if (Kind == 2) C.Ellipse(X, Y - 8, 8, 8, Skins[Kind]);
    C.Ellipse(X - 5, Y - 2, 4, 3, Lighter(Skins[Kind], 60));
  }
  C.Capsule(X, Y - 10, X + 2, Y - 16, 1.2, Rgb(100, 70, 30));
  C.Ellipse(X + 6, Y - 14, 5, 2.5, Rgb(70, 150, 50));
  C.Outline(InkLine);
}

// A beehive hanging from its branch in an 80 x 100 cell; Active swarms.
void Hive(Picture& C, bool Active, int32_t Frame) {
  C.Rect(0, 2, 80, 8, Rgb(100, 70, 40));
  C.Capsule(40, 8, 40, 20, 2, Rgb(100, 70, 40));
  // The five rolls widen downwards with half-widths 18, 21, 24 and 27, and the last is cut back to
  // 22 to round off the bottom.
  for (int32_t k = 0; k < 5; ++k) C.Ellipse(40, 30 + k * 13, 18 + k * 3 - (k > 3 ? 8 : 0), 8, Active ? Rgb(240, 190, 60) : Rgb(190, 150, 80));
  for (int32_t k = 0; k < 5; ++k) C.Rect(20, 36 + k * 13, 60, 38 + k * 13, Active ? Rgb(200, 140, 30) : Rgb(150, 110, 60));
  C.Ellipse(40, 70, 6, 5, Rgb(60, 40, 20));
  if (Active)
    for (int32_t k = 0; k < 6; ++k) {
      // The six bees are one radian apart on an oval round the hive, and a frame moves them on by
      // 0.8, so they seem to circle it.
      const double a = k + Frame * 0.8;
      C.Ellipse(40 + std::cos(a) * 34, 56 + std::sin(a) * 30, 3, 2, Rgb(250, 220, 40));
    }
  C.Outline(InkLine);
}

void Bee(Picture& C, double X, double Y, int32_t Facing) {
  // Facing is 1 for right and -1 for left and multiplies the offsets of wings and head, which
  // mirrors the bee; other values would pull it out of shape. The wings come first so that the
  // body covers their roots.
  C.Ellipse(X - Facing * 3, Y - 6, 5, 4, Rgb(230, 240, 255));
  C.Ellipse(X + Facing * 2, Y - 6, 4, 3, Rgb(230, 240, 255));
  C.Ellipse(X, Y, 8, 5, Rgb(250, 210, 40));
  C.Rect(X - 3, Y - 5, X - 1, Y + 5, Rgb(40, 30, 20));
  C.Rect(X + 2, Y - 5, X + 4, Y + 5, Rgb(40, 30, 20));
  C.Ellipse(X + Facing * 8, Y, 3, 3, Rgb(40, 30, 20));
  C.Outline(InkLine);
}

void AddFruitAndBees(std::vector<std::pair<std::string, std::string>>& Files) {
  MrgWriter backgrounds;
  Picture orchard = Meadow(640, 480, 250, 121);
  for (const int32_t x : {60, 190, 460, 590}) {
    Tree(orchard, x, 300, 160, uint32_t(x));
    // Multiplying by 37 and 23 and taking the remainder scatters the fruit the same way on every
    // run. Fruit 3 lands at x - 39, y 159.
    for (int32_t k = 0; k < 7; ++k)  // the fruit on the trees
      orchard.Ellipse(x - 50 + (k * 37) % 100, 150 + (k * 23) % 60, 6, 6, k % 2 ? Rgb(230, 60, 40) : Rgb(250, 170, 60));
  }
  orchard.Rect(0, 0, 640, 28, Rgb(60, 40, 24));  // the beam the score stands on
  backgrounds.Add("fruit", Jpeg(orchard));
  Picture meadow = Meadow(640, 480, 200, 131);
  meadow.Rect(0, 0, 640, 28, Rgb(60, 40, 24));
  meadow.Rect(0, 22, 640, 28, Rgb(100, 70, 40));  // the branch the hives hang from
  backgrounds.Add("bee", Jpeg(meadow));
  Files.push_back({"pic\\brel_jpg.mrg", backgrounds.Build()});

  MrgWriter sheets;
  // The sheet is packed by hand: six fruit cells of 40 along the top, the splash below the first,
  // then the catcher's 120 x 110 cells from y 80. Two walking rows and the standing figure at y
  // 300 end at 410, the sheet's full height.
  Picture fruit(480, 410);
  for (int32_t k = 0; k < 6; ++k) Fruit(fruit, k, 40 * k + 20, 22);
  for (int32_t k = 0; k < 8; ++k)  // the splash of a fruit on the ground
    fruit.Ellipse(20 + std::cos(k * Pi / 4) * 12, 64 + std::sin(k * Pi / 4) * 6, 4, 3, Rgb(240, 120, 100));
  fruit.Ellipse(20, 66, 9, 4, Rgb(220, 80, 70));
  const auto catcher = Person(6, Rgb(200, 150, 40));
  for (int32_t row = 0; row < 2; ++row)
    for (int32_t f = 0; f < 4; ++f) {
      Picture c(120, 110);
      c.Person(catcher, row == 0 ? 6 : 2, Walk(f, 4), 60, 106, 92);
      // Drawn after the man, so the basket covers his middle. The standing figure repeats the same
      // basket numbers, and the two must stay equal or the basket jumps when he stops.
      c.Ellipse(60, 62, 24, 10, Rgb(170, 120, 60));  // the basket held before him
      c.Rect(36, 52, 84, 62, Rgb(140, 96, 44));
      fruit.Draw(c, 120 * f, 80 + 110 * row);
    }
  Picture standing(120, 110);
  standing.Person(catcher, 4, Stand(), 60, 106, 92);
  standing.Ellipse(60, 62, 24, 10, Rgb(170, 120, 60));
  standing.Rect(36, 52, 84, 62, Rgb(140, 96, 44));
  fruit.Draw(standing, 0, 300);
  sheets.Add("fruit", Pic8(fruit));

  // The bee sheet holds the quiet hive at the top left, the two swarming frames below it at y 100,
  // the bees flying left and right at x 292, and the ringed icon at (280, 120).
  Picture bee(320, 200);
  Picture idle(80, 100);
  Hive(idle, false, 0);
  bee.Draw(idle, 0, 0);
  for (int32_t f = 0; f < 2; ++f) {
    Picture active(80, 100);
    Hive(active, true, f);
    bee.Draw(active, 80 * f, 100);
  }
  Bee(bee, 292, 13, -1);
  Bee(bee, 292, 38, 1);
  Picture icon(40, 40);
  Bee(icon, 20, 22, 1);
  // The ring follows Bee, whose last step outlines the picture, so the ring itself gets no dark
  // line.
  icon.Ring(20, 20, 19, 2, Rgb(250, 220, 60));
  bee.Draw(icon, 280, 120);
  sheets.Add("bee", Pic8(bee));
  Files.push_back({"pic\\brel_bmp.mrg", sheets.Build()});
}

// A 32 x 32 hand cursor in ARGB: open (0), missed, a shaken hand (1), or
// holding a bee (2).
std::string HandCursor(int32_t State) {
  CursorPictureParts picture;
  picture.Width = picture.Height = 32;
  picture.HotX = picture.HotY = 12;
  Picture p(32, 32);
  const Colour skin = Rgb(240, 200, 160);
  p.Ellipse(16, 20, 9, 8, skin);
  for (int32_t k = 0; k < 4; ++k) {
    // A missed catch moves the fingers 2 pixels over and slants their tips 3 more, and a closed
    // hand shortens them from 10 to 4.
    const double len = State == 2 ? 4 : 10, x = 10 + k * 4 + (State == 1 ? 2 : 0);
    p.Capsule(x, 16, x + (State == 1 ? 3 : 0), 16 - len, 1.6, skin);
  }
  p.Capsule(24, 20, 29, 14, 1.8, skin);
  if (State == 2) {
    p.Ellipse(16, 14, 6, 4, Rgb(250, 210, 40));
    p.Rect(14, 10, 16, 18, Rgb(40, 30, 20));
  }
  p.Outline(InkLine);
  // The resize fills the pixels with 0, which is fully transparent in ARGB. The loop below writes
  // just the drawn ones, so the rest of the square stays see-through.
  picture.Pixels.resize(32 * 32);
  for (int32_t y = 0; y < 32; ++y)
    for (int32_t x = 0; x < 32; ++x)
      if (p.Drawn(x, y)) {
        const Colour c = p.At(x, y);
        // Alpha sits in the top byte, then red, green and blue, so the skin colour (240, 200, 160)
        // becomes 0xFFF0C8A0.
        picture.Pixels[size_t(y) * 32 + size_t(x)] = 0xFF000000u | uint32_t(c.R) << 16 | uint32_t(c.G) << 8 | uint32_t(c.B);
      }
  AniWriter hand;
  // The animated cursor holds a single frame, so the hand doesn't move; the three states are three
  // separate files.
  hand.Frames.push_back(CurFile(picture));
  return hand.Build();
}

}  // namespace

void WriteCatchGames(const std::string& Folder) {
  std::vector<std::pair<std::string, std::string>> files;
  AddFallingPeople(files);
  MrgWriter fishBg;
  Picture pool(800, 600);
  for (int32_t y = 0; y < 600; ++y)  // cliffs, the pool, the near bank
    for (int32_t x = 0; x < 800; ++x)
      pool.Set(x, y, Lighter(Rgb(110, 100, 90), int((Smooth(x, y, 40, 141) - 0.5) * 60 + Grain(x, y, 141) * 8)));
  // The water goes over the rock that already fills the picture, and the rim is drawn after both
  // to hide the pool's straight upper and lower edges at y 320 and 500.
  Water(pool, 234, 277, 576, 322, 142);
  Water(pool, 40, 320, 782, 500, 143);
  for (int32_t x = 0; x < 800; x += 2) {  // the pool's soft rim
    pool.Ellipse(x, 320 + std::sin(x * 0.05) * 3, 3, 3, Rgb(80, 120, 150));
    pool.Ellipse(x, 500 + std::sin(x * 0.04) * 4, 4, 4, Rgb(130, 120, 100));
  }
  for (int32_t k = 0; k < 12; ++k) Rock(pool, 30 + k * 68, 540 + (k % 3) * 14, 40, 22, Rgb(130, 124, 110), uint32_t(k));
  for (const int32_t x : {60, 720}) Tree(pool, x, 300, 200, uint32_t(x));
  fishBg.Add("FishBG", Jpeg(pool));
  files.push_back({"pic\\CatchBG.mrg", fishBg.Build()});
  AddFireToad(files);
  AddFruitAndBees(files);
  // Writing starts once the archives have been built, and Folder is put directly before the path,
  // which is why it must end in a delimiter.
  for (const auto& [path, bytes] : files) WriteFixtureFile(Folder + path, bytes);
  Files::ForceDirectories(Folder + "cursor");
  // The files count from 1 and the states from 0: Cur82_01 is the open hand, Cur82_02 the missed
  // one and Cur82_03 the one holding a bee.
  for (int32_t n = 1; n <= 3; ++n) WriteFixtureFile(Folder + "cursor\\Cur82_0" + std::to_string(n) + ".ani", HandCursor(n - 1));
}

}  // namespace sample_games
