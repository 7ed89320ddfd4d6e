// The action games' sample pictures of the two archives they share with
// the board games (pic\DorvGB3.mrg, pic\DorvGame4.mrg): spot the
// differences (fifteen places, each difference patched where the game's
// table puts it), the river crossing, the assassins, the mud dolls, the
// inner force circles, the magic-ball duel's hall and stone, the jigsaw's
// pictures and previews, the healer's ward, fly stabbing and the
// quick-blade duel.
#include <algorithm>
#include <cmath>
#include <string>

#include "games/action/Morel_FindError.h"
#include "sample_action_games.h"
#include "sample_scenery.h"

namespace sample_games {

using namespace sample_art;

namespace {

constexpr double Pi = 3.14159265358979;
constexpr Colour InkLine = Rgb(36, 24, 16), Gold = Rgb(240, 200, 70);

// A dark misty mountain backdrop with a scroll frame: the river's rules and
// the differences' board.
Picture Mist(int32_t Width, int32_t Height) {
  Picture p(Width, Height);
  p.Gradient(0, 0, Width, Height, Rgb(40, 50, 70), Rgb(24, 30, 44));
  for (int32_t k = 0; k < 4; ++k)
    for (int32_t x = 0; x < Width; ++x) {
      const double h = Height * (0.35 + 0.15 * k) - 80 * Smooth(x, k, 140, 170 + uint32_t(k));
      p.Rect(x, h, x + 1, Height, Mix(Rgb(60, 72, 96), Rgb(30, 36, 52), k / 3.0));
    }
  WoodRim(p, 6);
  return p;
}

// A small thing to find, drawn at (X, Y) in one of six kinds.
void Oddity(Picture& P, int32_t Kind, double X, double Y) {
  switch (Kind % 6) {
    case 0:  // a red flower
      for (int32_t k = 0; k < 5; ++k) P.Ellipse(X + std::cos(k * 1.26) * 4, Y + std::sin(k * 1.26) * 4, 3.5, 3.5, Rgb(230, 40, 60));
      P.Ellipse(X, Y, 2.5, 2.5, Rgb(250, 220, 60));
      break;
    case 1:  // a black bird
      P.Polygon({{X - 9, Y - 3}, {X, Y + 2}, {X + 9, Y - 3}, {X, Y - 1}}, Rgb(30, 30, 36));
      break;
    case 2:  // a gold coin
      P.Ellipse(X, Y, 6, 6, Rgb(240, 190, 40));
      P.Rect(X - 2, Y - 2, X + 2, Y + 2, Rgb(150, 100, 20));
      break;
    case 3:  // a blue butterfly
      P.Ellipse(X - 4, Y, 4, 6, Rgb(60, 110, 230));
      P.Ellipse(X + 4, Y, 4, 6, Rgb(60, 110, 230));
      P.Rect(X - 1, Y - 5, X + 1, Y + 5, Rgb(30, 30, 30));
      break;
    case 4:  // a green pear
      P.Ellipse(X, Y + 2, 6, 6, Rgb(120, 200, 60));
      P.Ellipse(X, Y - 4, 4, 4, Rgb(120, 200, 60));
      break;
    default:  // a white cat's face
      P.Ellipse(X, Y, 7, 6, Rgb(246, 246, 246));
      P.Polygon({{X - 7, Y - 2}, {X - 5, Y - 9}, {X - 2, Y - 4}}, Rgb(246, 246, 246));
      P.Polygon({{X + 7, Y - 2}, {X + 5, Y - 9}, {X + 2, Y - 4}}, Rgb(246, 246, 246));
      P.Set(int32_t(X - 3), int32_t(Y - 1), Rgb(30, 30, 30));
      P.Set(int32_t(X + 3), int32_t(Y - 1), Rgb(30, 30, 30));
      break;
  }
}

constexpr int32_t PatchSize = 24;
constexpr int32_t BaseWidth = 280, BaseHeight = 400;

void AddDifferences(Entries& Gb3, Entries& Game4) {
  Gb3.push_back({"GMIST", Jpeg(Mist(640, 480))});
  for (int32_t p = 0; p < FindErrorPictures; ++p) {
    const Picture base = Landscape(p, BaseWidth, BaseHeight, uint32_t(200 + p));
    Game4.push_back({"GB" + std::to_string(p + 1), Pic8(base)});
    // Each patch is the right picture's own piece where the table puts it,
    // with a thing the left picture lacks: the right copy stands at (414,
    // 55) and a patch at the table point plus (74, 4).
    for (int32_t d = 0; d < FindErrorDifferences; ++d) {
      const TPoint at = FindErrorTable[size_t(p)][size_t(d)];
      Picture patch = base.Cut(at.X + 74 - TMorel_FindError::RightX, at.Y + 4 - TMorel_FindError::PictureY, PatchSize, PatchSize);
      Oddity(patch, p + d, PatchSize / 2.0, PatchSize / 2.0);
      for (int32_t y = 0; y < PatchSize; ++y)  // whatever lies outside the base stays as the base: opaque
        for (int32_t x = 0; x < PatchSize; ++x)
          if (!patch.Drawn(x, y)) patch.Set(x, y, Rgb(236, 230, 214));
      Game4.push_back({"G" + std::to_string(p + 1) + (d < 9 ? "0" : "") + std::to_string(d + 1), Pic8(patch)});
    }
  }
  const Colour edge = InkLine;
  Picture life(36, 36, Rgb(60, 30, 30));  // a heart on its tile
  life.Ellipse(12, 14, 7, 7, Rgb(230, 40, 50));
  life.Ellipse(24, 14, 7, 7, Rgb(230, 40, 50));
  life.Polygon({{5, 16}, {31, 16}, {18, 30}}, Rgb(230, 40, 50));
  life.Border(0, 0, 36, 36, 2, Gold);
  Game4.push_back({"GCH", Pic8(life)});
  Picture token(36, 36, Rgb(60, 40, 20));  // the hint token: a jade disc
  token.Ellipse(18, 18, 15, 15, Rgb(90, 180, 120));
  token.Ellipse(18, 18, 5, 5, Rgb(60, 40, 20));
  token.Border(0, 0, 36, 36, 2, Gold);
  Game4.push_back({"GDO", Pic8(token)});
  Picture icon(36, 36, Rgb(40, 50, 90));  // a difference still to find
  icon.Words("?", 18, 3, 30, Rgb(250, 230, 120), true, &edge);
  icon.Border(0, 0, 36, 36, 2, Gold);
  Game4.push_back({"GQU", Pic8(icon)});
  Picture circle(30, 30);
  circle.Ring(15, 15, 14, 3, Rgb(250, 60, 40));
  Game4.push_back({"GOO", Pic8(circle)});
  Picture cross(20, 20);
  cross.Capsule(3, 3, 17, 17, 2, Rgb(250, 40, 40));
  cross.Capsule(17, 3, 3, 17, 2, Rgb(250, 40, 40));
  Game4.push_back({"GXX", Pic8(cross)});
}

// The people of the river: 1 the hero, 2 the robber, 3 the master, 4 and
// 5 the female disciples, 6 the mistress, 7 and 8 the male disciples.
sample_figures::FigureLook RiverPerson(int32_t Role) {
  static constexpr Colour Cloths[9] = {Rgb(0, 0, 0),      Rgb(50, 90, 190),   Rgb(50, 46, 50),  Rgb(140, 120, 90),
                                       Rgb(230, 130, 160), Rgb(240, 150, 170), Rgb(130, 60, 140), Rgb(70, 140, 70),
                                       Rgb(90, 150, 80)};
  const bool female = Role == 4 || Role == 5 || Role == 6;
  auto look = Person(Role + 10, Cloths[Role], female);
  if (Role == 3) look.HairStyle = 5, look.Robe = true;
  if (Role == 2) look.HairStyle = 2;
  return look;
}

// A 50 x 100 role facing right (or left), with what marks who they are.
Picture Role(int32_t Role, bool Right) {
  Picture c(50, 100);
  c.Person(RiverPerson(Role), Right ? 6 : 2, Stand(), 25, 98, 92);
  const double s = Right ? 1 : -1;
  if (Role == 1) c.Capsule(25 - s * 10, 40, 25 - s * 18, 8, 1.5, Rgb(220, 226, 236));  // the sword on his back
  if (Role == 2) c.Rect(15, 17, 35, 22, Rgb(20, 20, 24));                                 // the robber's mask
  if (Role == 3) c.Capsule(25 + s * 14, 96, 25 + s * 16, 30, 1.5, Rgb(120, 80, 40));     // the master's staff
  return c;
}

void AddRiverCrossing(Entries& Gb3, Entries& Game4) {
  // The river runs from the upper left down to the lower right between
  // the left bank (lower left) and the right bank (upper right); the
  // picture stands at (80, 0) of the screen.
  Picture river(800, 600);
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) {
      const double sx = x + 80, upper = 0.55 * sx - 125, lower = 0.55 * sx + 160;
      const double n = Smooth(x, y, 40, 180);
      if (y > upper && y < lower) {
        const bool ripple = std::sin(sx * 0.05 + y * 0.12 + n * 8) > 0.94;
        river.Set(x, y, ripple ? Rgb(150, 200, 230) : Mix(Rgb(50, 110, 160), Rgb(70, 140, 180), n));
      } else if (std::fabs(y - upper) < 8 || std::fabs(y - lower) < 8) {
        river.Set(x, y, Rgb(196, 176, 128));
      } else {
        river.Set(x, y, Lighter(Rgb(96, 150, 70), int((n - 0.5) * 40 + Grain(x, y, 181) * 8)));
      }
    }
  for (const auto& [x, y] : {std::pair{30, 590}, {690, 150}, {740, 60}, {600, 40}}) Tree(river, x, y, 130, uint32_t(x));
  river.Rect(360, 0, 720, 34, Rgb(50, 40, 34));  // the plaque of the notices
  Gb3.push_back({"RBG", Jpeg(river)});
  for (int32_t r = 1; r <= 8; ++r) {
    Game4.push_back({"LRole" + std::to_string(r), Pic8(Role(r, false))});
    Game4.push_back({"RRole" + std::to_string(r), Pic8(Role(r, true))});
  }
  // The three failures, each two frames side by side: the robber striking,
  // the master and the mistress scolding, their victims cowering.
  static constexpr struct { int32_t W, H, Striker, Victim; } Fails[3] = {{148, 111, 2, 4}, {156, 128, 3, 7}, {160, 116, 6, 4}};
  for (int32_t k = 0; k < 3; ++k) {
    const auto& f = Fails[k];
    Picture sheet(f.W, f.H);
    for (int32_t half = 0; half < 2; ++half) {
      Picture c(f.W / 2, f.H);
      c.Person(RiverPerson(f.Striker), 6, Reaching(half ? 1.0 : 0.3), f.W / 4.0, f.H - 2.0, f.H - 12.0);
      if (half) c.Capsule(f.W / 4.0 + 14, f.H * 0.3, f.W / 2.0 - 2, f.H * 0.25, 2, Rgb(220, 226, 236));
      sheet.Draw(c, half * (f.W / 2), 0);
    }
    Game4.push_back({"Hit" + std::to_string(k + 1), Pic8(sheet)});
  }
  Picture fight(60, 40);  // stars of the blow
  for (int32_t k = 0; k < 5; ++k) {
    const double x = 10 + k * 10, y = 20 + (k % 2 ? -8 : 8);
    for (int32_t s = 0; s < 4; ++s) fight.Capsule(x, y, x + std::cos(s * Pi / 4) * 6, y + std::sin(s * Pi / 4) * 6, 1.2, Rgb(255, 230, 60));
    for (int32_t s = 0; s < 4; ++s) fight.Capsule(x, y, x - std::cos(s * Pi / 4) * 6, y - std::sin(s * Pi / 4) * 6, 1.2, Rgb(255, 230, 60));
  }
  Game4.push_back({"RFight", Pic8(fight)});
  Picture raft(200, 110);
  for (int32_t k = 0; k < 8; ++k) raft.Capsule(8 + k * 24, 70, 20 + k * 24, 104, 11, k % 2 ? Rgb(160, 110, 60) : Rgb(140, 96, 50));
  raft.Rect(4, 80, 196, 86, Rgb(100, 66, 30));
  raft.Capsule(186, 40, 196, 100, 3, Rgb(110, 70, 36));  // the pole
  raft.Outline(InkLine);
  Game4.push_back({"RBoat", Pic8(raft)});
  Picture go(42, 42);
  go.Ellipse(21, 21, 20, 20, Rgb(190, 40, 30));
  go.Ring(21, 21, 20, 2.5, Gold);
  const Colour edge = InkLine;
  go.Words("开", 21, 9, 24, Rgb(255, 236, 150), true, &edge);
  Game4.push_back({"RPButton", Pic8(go)});
}

// An assassin in black with a sword in a cell, Reach 0 waiting, 1 thrusting.
void Assassin(Picture& C, int32_t Kind, double Cx, double Ground, double Tall, double Reach) {
  static constexpr Colour Cloths[3] = {Rgb(40, 40, 46), Rgb(70, 30, 30), Rgb(30, 50, 60)};
  auto look = Person(20 + Kind, Cloths[Kind]);
  look.HairStyle = 2;
  C.Person(look, 2, Reaching(Reach), Cx, Ground, Tall);
  const double hy = Ground - Tall * (0.74 - 0.2 * (1 - Reach)), hx = Cx - Tall * (0.12 + 0.28 * Reach);
  if (Kind == 2) C.Ellipse(hx, hy, Tall * 0.03, Tall * 0.03, Rgb(180, 190, 200));  // the dart in his hand
  else C.Capsule(hx, hy, hx - Tall * 0.35, hy - Tall * 0.1 * (1 - Reach), Tall * 0.012, Rgb(220, 226, 236));
  C.Rect(Cx - Tall * 0.07, Ground - Tall * 0.86, Cx + Tall * 0.07, Ground - Tall * 0.82, Rgb(20, 20, 24));  // the mask
}

void AddAssassins(Entries& Gb3, Entries& Game4) {
  // The forest road at dusk (its near part is the moving road strip).
  Picture road(800, 600);
  road.Gradient(0, 0, 800, 260, Rgb(60, 50, 80), Rgb(140, 100, 90));
  for (int32_t x = 0; x < 800; ++x) {
    const double h = 200 - 60 * Smooth(x, 0, 70, 190);
    road.Rect(x, h, x + 1, 260, Rgb(30, 44, 36));
  }
  road.Rect(0, 260, 800, 600, Rgb(60, 70, 50));
  road.Polygon({{330, 200}, {420, 200}, {800, 600}, {0, 600}}, Rgb(130, 110, 80));
  Gb3.push_back({"KABG", Jpeg(road)});
  for (int32_t f = 0; f < 3; ++f) {
    Picture strip(800, 600, Rgb(60, 70, 50));
    strip.Polygon({{330 - 60.0, -60}, {420 + 60.0, -60}, {800, 600}, {0, 600}}, Rgb(130, 110, 80));
    for (int32_t k = 0; k < 8; ++k) {  // stones of the road running by
      const double t = std::fmod(k / 8.0 + f / 24.0, 1.0), y = t * 340, x = 400 + (k % 2 ? 1 : -1) * (60 + t * 250);
      strip.Ellipse(x, y, 6 + t * 12, 3 + t * 6, Rgb(100, 86, 60));
    }
    for (int32_t k = 0; k < 6; ++k) {  // grass tufts at the sides
      const double y = std::fmod(k * 60.0 + f * 20, 340.0), x = k % 2 ? 60 + y * 0.2 : 740 - y * 0.2;
      strip.Capsule(x, y, x - 4, y - 14, 2, Rgb(80, 110, 60));
    }
    Gb3.push_back({"BGMove" + std::to_string(f + 1), Jpeg(strip)});
  }
  const char* const kinds[3] = {"Assa", "Assb", "Assc"};
  static constexpr int32_t Halves[3][2] = {{421, 215}, {404, 266}, {323, 264}};
  // Where each kind's body stands in its frame-5 half (the hit rectangle).
  static constexpr int32_t BodyX[3] = {310, 300, 160};
  for (int32_t k = 0; k < 3; ++k) {
    for (int32_t f = 1; f <= 4; ++f) {
      const int32_t w = 80 + 20 * f, h = 100 + 20 * f;
      Picture c(w, h);
      Assassin(c, k, w / 2.0, h - 2.0, h - 8.0, 0);
      Game4.push_back({kinds[k] + std::to_string(f), Pic8(c)});
    }
    const int32_t w = Halves[k][0], h = Halves[k][1];
    Picture sheet(2 * w, h);
    Picture waiting(w, h), striking(w, h);
    Assassin(waiting, k, BodyX[k], h - 4.0, h - 20.0, 0.1);
    Assassin(striking, k, BodyX[k], h - 4.0, h - 20.0, 1);
    sheet.Draw(waiting, 0, 0);
    sheet.Draw(striking, w, 0);
    Game4.push_back({kinds[k] + std::string("5"), Pic8(sheet)});
  }
  // The hero running right with his sword, jumping, and his three swings.
  auto hero = Person(1, Rgb(40, 90, 190));
  const auto heroWithSword = [&](Picture& C, double Cx, double Ground, double Tall, const sample_figures::FigurePose& Pose,
                                 double Angle) {
    C.Person(hero, 6, Pose, Cx, Ground, Tall);
    const double hx = Cx + Tall * 0.2, hy = Ground - Tall * 0.6;
    C.Capsule(hx, hy, hx + std::cos(Angle) * Tall * 0.5, hy + std::sin(Angle) * Tall * 0.5, Tall * 0.012, Rgb(230, 236, 246));
    C.Rect(hx - 3, hy - 3, hx + 3, hy + 3, Gold);
  };
  Picture run(528, 265);
  for (int32_t f = 0; f < 2; ++f) {
    Picture c(264, 265);
    heroWithSword(c, 132, 262, 250, Walk(f * 2 + 1, 4), -0.3);
    run.Draw(c, 264 * f, 0);
  }
  Game4.push_back({"Killer1", Pic8(run)});
  Picture jump(264, 265);
  heroWithSword(jump, 132, 250, 230, Raised(0.9), -1.2);
  Game4.push_back({"Killer2", Pic8(jump)});
  static constexpr struct { const char* Name; int32_t W, H; double Ground, Angle; } Swings[3] = {
      {"Killer3", 976, 478, 470, -0.9}, {"Killer4", 1176, 350, 345, -0.2}, {"Killer5", 1236, 228, 225, 0.2}};
  for (const auto& s : Swings) {
    Picture sheet(s.W, s.H);
    for (int32_t half = 0; half < 2; ++half) {
      Picture c(s.W / 2, s.H);
      const double tall = std::min(250.0, s.H - 10.0);
      heroWithSword(c, 132, s.Ground, tall, Reaching(0.6 + 0.4 * half), s.Angle);
      // The sword's sweep: a bright arc over the half of the strike.
      for (double a = -1.2; a < 0.9; a += 0.01)
        c.Ellipse(132 + tall * 0.2 + std::cos(a) * tall * (0.9 + 0.3 * half), s.Ground - tall * 0.6 + std::sin(a) * tall * 0.7, 2, 2,
                  Rgb(220, 236, 255));
      sheet.Draw(c, half * (s.W / 2), 0);
    }
    Game4.push_back({s.Name, Pic8(sheet)});
  }
  Picture dart(132, 32);
  for (int32_t f = 0; f < 2; ++f) {
    const double cx = 66 * f + 33, a = f * Pi / 4;
    for (int32_t k = 0; k < 4; ++k) {
      const double b = a + k * Pi / 2;
      dart.Polygon({{cx, 16}, {cx + std::cos(b) * 14, 16 + std::sin(b) * 14}, {cx + std::cos(b + 0.4) * 6, 16 + std::sin(b + 0.4) * 6}},
                   Rgb(200, 206, 220));
    }
    dart.Ellipse(cx, 16, 3, 3, Rgb(90, 90, 100));
  }
  dart.Outline(InkLine);
  Game4.push_back({"HideW", Pic8(dart)});
  Picture blood(288, 94);
  for (int32_t f = 0; f < 2; ++f)
    for (int32_t k = 0; k < 14 + f * 8; ++k) {
      const double a = k * 0.9, r = 10 + (k % 5) * (8 + f * 6);
      blood.Ellipse(144 * f + 72 + std::cos(a) * r, 47 + std::sin(a) * r * 0.6, 5 - k % 3, 4 - k % 3 * 0.8, Rgb(180, 16, 24));
    }
  Game4.push_back({"Blooding", Pic8(blood)});
}

void AddMudDolls(Entries& Gb3, Entries& Game4) {
  // Six places to search, each shown for three of the eighteen stage
  // backgrounds (the archive stores each once).
  std::vector<std::string> places;
  for (int32_t k = 0; k < 6; ++k) {
    Picture place = Landscape(k + 1, 640, 480, uint32_t(300 + k));
    // In the dusk the yellow words stand out; things lie about to search.
    for (int32_t y = 0; y < 480; ++y)
      for (int32_t x = 0; x < 640; ++x) place.Set(x, y, Mix(place.At(x, y), Rgb(20, 24, 50), 0.35));
    for (int32_t n = 0; n < 40; ++n) {
      const double x = (Grain(n, 1, 310 + uint32_t(k)) + 1) * 320, y = 60 + (Grain(n, 2, 310 + uint32_t(k)) + 1) * 205;
      if (n % 3 == 0) Rock(place, x, y, 10, 7, Rgb(110, 104, 96), uint32_t(n));
      else place.Ellipse(x, y, 4 + n % 4, 3 + n % 3, n % 3 == 1 ? Rgb(80, 110, 50) : Rgb(120, 90, 60));
    }
    place.Rect(470, 0, 640, 22, Rgb(50, 40, 34));  // where the count of dolls left stands
    place.Rect(360, 0, 420, 22, Rgb(50, 40, 34));
    places.push_back(Jpeg(place));
  }
  for (int32_t b = 1; b <= 18; ++b) Gb3.push_back({"DDBG" + std::to_string(b), places[size_t(b - 1) % 6]});
  for (int32_t t = 1; t <= 3; ++t) {  // the little mud dolls: brown, ochre, grey
    static constexpr Colour Clays[4] = {Rgb(0, 0, 0), Rgb(220, 140, 90), Rgb(236, 200, 120), Rgb(200, 190, 180)};
    Picture doll(14, 20);
    doll.Ellipse(7, 5, 4, 4.5, Clays[t]);
    doll.Ellipse(7, 14, 6, 6, Clays[t]);
    doll.Set(5, 4, InkLine);
    doll.Set(9, 4, InkLine);
    doll.Rect(5, 7, 9, 8, Rgb(200, 60, 60));
    Game4.push_back({"DDoll" + std::to_string(t), Pic8(doll)});
  }
}

void AddInnerForce(Entries& Gb3, Entries& Game4) {
  Picture hall = Hall(800, 600, Rgb(70, 50, 40), Rgb(90, 60, 36), 210);
  hall.Rect(0, 0, 800, 40, Rgb(40, 28, 20));
  Gb3.push_back({"IFBG", Jpeg(hall)});
  for (int32_t p = 1; p <= 6; ++p) {
    const auto look = Person(30 + p, Rgb(180 - p * 16, 80 + p * 18, 60 + p * 20), p % 3 == 0);
    Picture standing(64, 150), fallen(150, 64);
    sample_figures::FigurePose stance = sample_figures::PoseOf(2, 0, 8);
    standing.Person(look, 4, stance, 32, 146, 136);
    fallen.Person(look, 2, Leaning(-1.5), 75, 60, 120);
    Game4.push_back({"IFMana" + std::to_string(p), Pic8(standing)});
    Game4.push_back({"IFManb" + std::to_string(p), Pic8(fallen)});
  }
  // The circle of inner force, frame f emptied by f sixteenths from the top.
  Picture life(560, 35);
  for (int32_t f = 0; f < 16; ++f)
    for (int32_t y = 0; y < 35; ++y)
      for (int32_t x = 0; x < 35; ++x) {
        const double d = std::hypot(x - 17, y - 17);
        if (d > 16) continue;
        life.Set(f * 35 + x, y, d > 13 ? Rgb(250, 236, 180) : y * 16 >= f * 35 ? Mix(Rgb(80, 160, 255), Rgb(40, 80, 220), y / 35.0) : Rgb(24, 24, 40));
      }
  Game4.push_back({"IFLife", Pic8(life)});
  Picture player(80, 150);
  player.Person(Person(1, Rgb(200, 50, 40)), 6, Reaching(1), 36, 146, 136);
  Game4.push_back({"IFMan", Pic8(player)});
  Picture ring(128, 63);
  for (int32_t f = 0; f < 2; ++f) {
    ring.Ring(31 + 65 * f, 31, 24 + f * 4, 4, Rgb(130, 220, 255));
    ring.Ring(31 + 65 * f, 31, 14 + f * 4, 2, Rgb(220, 250, 255));
  }
  Game4.push_back({"IFRound", Pic8(ring)});
}

void AddMagicBallHall(Entries& Gb3, Entries& Game4) {
  // The hall of the duel: two board wells of 8 x 15 cells, the preview
  // wells beside them and plaques for the time and the scores.
  Picture hall(640, 480);
  hall.Gradient(0, 0, 640, 480, Rgb(40, 30, 70), Rgb(20, 16, 40));
  hall.Rect(0, 0, 640, 16, Rgb(30, 22, 50));
  for (const int32_t left : {70, 367}) {
    hall.Rect(left - 6, 32, left + 206, 419, Rgb(150, 110, 60));
    hall.Rect(left, 38, left + 200, 413, Rgb(16, 14, 30));
    for (int32_t c = 1; c < 8; ++c) hall.Rect(left + 25 * c, 38, left + 25 * c + 1, 413, Rgb(34, 30, 56));
    for (int32_t r = 1; r < 15; ++r) hall.Rect(left, 38 + 25 * r, left + 200, 38 + 25 * r + 1, Rgb(34, 30, 56));
  }
  for (const int32_t left : {12, 601}) {
    hall.Rect(left - 4, 63, left + 29, 96, Rgb(150, 110, 60));
    hall.Rect(left, 67, left + 25, 92, Rgb(16, 14, 30));
  }
  hall.Rect(270, 436, 381, 466, Rgb(70, 40, 30));
  hall.Border(270, 436, 381, 466, 3, Gold);
  for (const int32_t right : {240, 541}) {
    hall.Rect(right - 70, 444, right + 6, 470, Rgb(70, 40, 30));
    hall.Border(right - 70, 444, right + 6, 470, 2, Gold);
  }
  Gb3.push_back({"MB000", Jpeg(hall)});
  Picture stone(25, 50);  // the grey stone a big clear sends over
  for (int32_t half = 0; half < 2; ++half) {
    stone.Rect(1, 1 + 25 * half, 24, 24 + 25 * half, Rgb(120, 116, 110));
    stone.Rect(1, 1 + 25 * half, 24, 4 + 25 * half, Rgb(160, 156, 150));
    stone.Rect(4, 12 + 25 * half, 14, 13 + 25 * half, Rgb(80, 76, 72));
    stone.Rect(12, 17 + 25 * half, 22, 18 + 25 * half, Rgb(80, 76, 72));
  }
  Game4.push_back({"MB010", Pic8(stone)});
}

void AddJigsaw(Entries& Gb3, Entries& Game4) {
  for (const char group : {'1', '2', '3'})
    for (const char number : {'1', '2', '3', '4', '5'}) {
      const int32_t k = (group - '1') * 5 + (number - '1');
      const Picture whole = Landscape(k, 320, 480, uint32_t(400 + k));
      Gb3.push_back({std::string(1, group) + "Y" + number, Jpeg(whole)});
      Picture preview(32, 48);
      for (int32_t y = 0; y < 48; ++y)
        for (int32_t x = 0; x < 32; ++x) preview.Set(x, y, whole.At(x * 10 + 5, y * 10 + 5));
      preview.Border(0, 0, 32, 48, 1, Rgb(250, 240, 210));
      Game4.push_back({std::string(1, group) + "S" + number, Pic8(preview)});
    }
}

void AddHealersWard(Entries& Gb3) {
  Picture ward = Hall(640, 480, Rgb(200, 190, 160), Rgb(120, 90, 60), 220);
  ward.Rect(406, 390, 634, 470, Rgb(60, 40, 30));  // the board of the instructions
  ward.Border(406, 390, 634, 470, 3, Gold);
  ward.Rect(290, 390, 360, 420, Rgb(60, 40, 30));  // the seconds' plaque
  Gb3.push_back({"HosBack", Jpeg(ward)});
}

// The man of fly stabbing in his 450 x 450 picture, a long needle in his
// hand: standing, or stabbing into the left, upper or right zone.
Picture FlyMan(int32_t Stab) {
  Picture c(450, 450);
  const auto look = Person(8, Rgb(150, 60, 40));
  c.Person(look, 4, Stab ? Raised(0.7) : Stand(), 225, 446, 300);
  // The stab zones' middles in this picture (the man stands at (179, 29)).
  static constexpr double TipX[4] = {0, 4, 160, 390}, TipY[4] = {0, 36, 2, 40};
  const double hx = Stab == 1 ? 82 : Stab ? 368 : 264, hy = Stab ? 186 : 330;
  const double tx = Stab ? TipX[Stab] : 300, ty = Stab ? TipY[Stab] : 200;
  c.Capsule(hx, hy, tx, ty, 2, Rgb(250, 214, 80));
  return c;
}

void AddFlyStabbing(Entries& Gb3, Entries& Game4) {
  Picture room = InnRoom(800, 600, 230);
  room.Rect(0, 430, 800, 600, Rgb(50, 34, 24));  // the floor the words stand on
  Gb3.push_back({"FlyBG", Jpeg(room)});
  const char* const names[4] = {"FlyMan", "FlyManL", "FlyManU", "FlyManR"};
  for (int32_t s = 0; s < 4; ++s) Game4.push_back({names[s], Pic8(FlyMan(s))});
  Picture spark(77, 36);
  for (int32_t f = 0; f < 2; ++f)
    for (int32_t k = 0; k < 8; ++k) {
      const double a = k * Pi / 4, r = 8 + f * 8;
      spark.Capsule(38 * f + 18, 18, 38 * f + 18 + std::cos(a) * r, 18 + std::sin(a) * r, 1.5, Rgb(255, 236, 120));
    }
  Game4.push_back({"FlyHit", Pic8(spark)});
  Picture plate(200, 60, Rgb(50, 34, 24));
  plate.Border(0, 0, 200, 60, 4, Gold);
  plate.Ellipse(40, 30, 12, 9, Rgb(30, 30, 34));
  plate.Ellipse(34, 22, 8, 5, Rgb(200, 220, 240));
  plate.Ellipse(46, 22, 8, 5, Rgb(200, 220, 240));
  Game4.push_back({"FlyShow", Pic8(plate)});
  Picture flies(180, 45);
  for (int32_t f = 0; f < 4; ++f) {
    static constexpr int32_t Left[4] = {0, 45, 91, 135};
    const double cx = Left[f] + 22, facing = f < 2 ? -1 : 1, wing = f % 2 ? 4 : 0;
    flies.Ellipse(cx - 6, 16 - wing, 9, 5, Rgb(210, 226, 246));
    flies.Ellipse(cx + 6, 16 - wing, 9, 5, Rgb(210, 226, 246));
    flies.Ellipse(cx, 26, 10, 7, Rgb(40, 44, 40));
    flies.Ellipse(cx + facing * 9, 25, 5, 5, Rgb(60, 30, 30));
    flies.Set(int32_t(cx + facing * 11), 23, Rgb(220, 60, 40));
  }
  flies.Outline(Rgb(16, 16, 16));
  Game4.push_back({"FlyLR", Pic8(flies)});
}

// An arrow of the duel in a 50 x 50 cell: 0 up, 1 down, 2 left, 3 right.
void Arrow(Picture& C, int32_t Way, Colour Fill) {
  const auto turn = [Way](double X, double Y) -> std::pair<double, double> {
    switch (Way) {
      case 0: return {25 + X, 25 - Y};
      case 1: return {25 - X, 25 + Y};
      case 2: return {25 - Y, 25 - X};
      default: return {25 + Y, 25 + X};
    }
  };
  C.Polygon({turn(0, 21), turn(19, 2), turn(7, 2), turn(7, -20), turn(-7, -20), turn(-7, 2), turn(-19, 2)}, Fill);
  C.Outline(InkLine);
}

// A duellist of the quick blade: the left one faces right.
Picture Duellist(int32_t W, bool Left, int32_t Pose) {
  Picture c(W, 200);
  const auto look = Person(Left ? 2 : 5, Left ? Rgb(180, 40, 40) : Rgb(40, 50, 170));
  const double facing = Left ? 1 : -1, cx = W / 2.0;
  c.Person(look, Left ? 6 : 2, Pose == 0 ? Stand() : Pose == 1 ? Reaching(0.7) : Pose == 2 ? Reaching(1) : Raised(0.5), cx, 196, 180);
  const double hx = cx + facing * (Pose == 1 ? 40 : Pose == 2 ? 60 : 20), hy = Pose == 3 ? 60 : 100;
  const double a = Pose == 3 ? -Pi / 2 : Pose == 0 ? Pi / 2.5 : 0;
  c.Capsule(hx, hy, hx + facing * std::cos(a) * 70, hy + std::sin(a) * 70 * (Pose == 0 ? 1 : -1), 2, Rgb(230, 236, 246));
  return c;
}

void AddQuickBlade(Entries& Gb3, Entries& Game4) {
  Picture yard = Courtyard(640, 480, 60, 240);
  yard.Rect(40, 20, 600, 52, Rgb(50, 36, 28));  // under the two bars
  yard.Rect(280, 190, 500, 232, Rgb(50, 36, 28));  // the timer's place
  yard.Border(280, 190, 500, 232, 3, Gold);
  Gb3.push_back({"QKBG", Jpeg(yard)});
  for (const auto& [name, colour] : {std::pair{"QKLeft", Rgb(220, 50, 40)}, {"QKRight", Rgb(50, 90, 220)}}) {
    Picture bar(270, 18);
    for (int32_t s = 0; s < 5; ++s) {
      bar.Rect(s * 54, 0, s * 54 + 52, 18, colour);
      bar.Rect(s * 54, 0, s * 54 + 52, 5, Lighter(colour, 60));
      bar.Border(s * 54, 0, s * 54 + 52, 18, 1, Lighter(colour, -90));
    }
    Game4.push_back({name, Pic8(bar)});
  }
  Game4.push_back({"QKPStop", Pic8(Duellist(150, true, 0))});
  Game4.push_back({"QKNStop", Pic8(Duellist(150, false, 0))});
  Game4.push_back({"QKPAtck1", Pic8(Duellist(150, true, 1))});
  Game4.push_back({"QKPAtck2", Pic8(Duellist(170, true, 2))});
  Game4.push_back({"QKNDefe", Pic8(Duellist(150, false, 3))});
  Game4.push_back({"QKNAtck1", Pic8(Duellist(150, false, 1))});
  Game4.push_back({"QKNAtck2", Pic8(Duellist(170, false, 2))});
  Game4.push_back({"QKPDefe", Pic8(Duellist(150, true, 3))});
  for (const auto& [name, colour] : {std::pair{"QKBarr", Rgb(250, 220, 60)}, {"QKOarr", Rgb(70, 230, 100)}}) {
    Picture arrows(200, 50);
    for (int32_t w = 0; w < 4; ++w) {
      Picture c(50, 50);
      Arrow(c, w, colour);
      arrows.Draw(c, 50 * w, 0);
    }
    Game4.push_back({name, Pic8(arrows)});
  }
  Picture row(545, 50, Rgb(40, 30, 24));
  for (int32_t s = 0; s < 8; ++s) row.Border(s * 71 + 2, 2, s * 71 + 52, 48, 2, Rgb(150, 110, 70));
  Game4.push_back({"QKInBG", Pic8(row)});
  Picture marks(100, 50);
  marks.Border(0, 0, 50, 50, 3, Rgb(230, 230, 230));
  marks.Rect(55, 44, 95, 48, Rgb(250, 250, 90));
  Game4.push_back({"QKIN", Pic8(marks)});
  Picture blood(564, 204);
  for (int32_t f = 0; f < 3; ++f)
    for (int32_t k = 0; k < 10 + f * 10; ++k) {
      const double a = k * 0.77, r = 10 + (k % 6) * (6 + f * 8);
      blood.Ellipse(188 * f + 94 + std::cos(a) * r, 102 + std::sin(a) * r * 0.8, 4 - k % 3, 4 - k % 3, Rgb(190, 12, 20));
    }
  Game4.push_back({"QKBlood", Pic8(blood)});
}

}  // namespace

SharedEntries ActionGameSharedEntries() {
  SharedEntries e;
  AddMagicBallHall(e.DorvGB3, e.DorvGame4);
  AddDifferences(e.DorvGB3, e.DorvGame4);
  AddRiverCrossing(e.DorvGB3, e.DorvGame4);
  AddAssassins(e.DorvGB3, e.DorvGame4);
  AddMudDolls(e.DorvGB3, e.DorvGame4);
  AddInnerForce(e.DorvGB3, e.DorvGame4);
  AddJigsaw(e.DorvGB3, e.DorvGame4);
  AddHealersWard(e.DorvGB3);
  AddFlyStabbing(e.DorvGB3, e.DorvGame4);
  AddQuickBlade(e.DorvGB3, e.DorvGame4);
  return e;
}

}  // namespace sample_games
