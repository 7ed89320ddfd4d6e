// The sample pictures of the needle tattoo (its back with the pattern, the
// bees, the needle, the labels and the snake, centipede and spider), the
// eagle flight (the valley and the eagles carrying the man), the healer's
// patients, angels and tools, and the magic-ball duel's balls and
// explosions (pic\DorvGB2.mrg, pic\DorvGame2.mrg, pic\CatchPic.mrg,
// pic\DorvGame3.mrg).
#include <algorithm>
#include <cmath>
#include <string>

#include "games/action/tul_CarveBee.h"
#include "sample_action_games.h"
#include "sample_scenery.h"
#include "testkit/mrg_writer.h"

namespace sample_games {

using namespace sample_art;

namespace {

constexpr double Pi = 3.14159265358979;
constexpr Colour InkLine = Rgb(36, 24, 16);

// A honey bee flying along Heading (radians, 0 to the right, screen y
// down) in a cell, wings up or down by Wing.
void FlyingBee(Picture& C, double Cx, double Cy, double Heading, int32_t Wing, double Size) {
  const double hx = std::cos(Heading), hy = std::sin(Heading);
  const double wing = Wing % 2 ? 0.5 : 1;
  for (const int32_t k : {-1, 1})
    C.Ellipse(Cx - hy * k * Size * 0.5 * wing - hx * Size * 0.1, Cy + hx * k * Size * 0.5 * wing - hy * Size * 0.1,
              Size * 0.35, Size * 0.35, Rgb(220, 236, 250));
  for (int32_t i = -3; i <= 3; ++i) {
    const double t = i * Size * 0.12;
    C.Ellipse(Cx + hx * t, Cy + hy * t, Size * 0.24, Size * 0.24, (i + 4) % 2 ? Rgb(250, 200, 30) : Rgb(50, 36, 20));
  }
  C.Ellipse(Cx + hx * Size * 0.5, Cy + hy * Size * 0.5, Size * 0.18, Size * 0.18, Rgb(50, 36, 20));
  C.Capsule(Cx - hx * Size * 0.4, Cy - hy * Size * 0.4, Cx - hx * Size * 0.6, Cy - hy * Size * 0.6, Size * 0.05, Rgb(40, 30, 20));
  C.Outline(InkLine);
}

// A long creature (the snake, the centipede) along Heading in a 128 x 128
// cell, its body waving by Frame; or the spider (Kind 3) turned so.
void Crawler(Picture& C, int32_t Kind, double Heading, int32_t Frame) {
  const double hx = std::cos(Heading), hy = std::sin(Heading), px = -hy, py = hx;
  if (Kind == 3) {
    for (int32_t k = 0; k < 4; ++k)
      for (const int32_t s : {-1, 1}) {
        const double a = Heading + s * (0.6 + k * 0.45) + std::sin(Frame * Pi / 2 + k) * 0.1;
        const double kx = 64 + std::cos(a) * 26, ky = 64 + std::sin(a) * 26;
        C.Capsule(64, 64, kx, ky, 1.5, Rgb(50, 40, 56));
        C.Capsule(kx, ky, kx + std::cos(a + s * 0.5) * 14, ky + std::sin(a + s * 0.5) * 14, 1.2, Rgb(50, 40, 56));
      }
    C.Ellipse(64 - hx * 8, 64 - hy * 8, 15, 15, Rgb(80, 50, 110));
    C.Ellipse(64 + hx * 10, 64 + hy * 10, 8, 8, Rgb(70, 44, 96));
    C.Ellipse(64 - hx * 8, 64 - hy * 8, 6, 6, Rgb(200, 40, 40));
    C.Outline(InkLine);
    return;
  }
  const Colour a = Kind == 1 ? Rgb(60, 150, 60) : Rgb(170, 60, 30), b = Kind == 1 ? Rgb(210, 200, 70) : Rgb(110, 30, 20);
  for (int32_t i = 0; i <= 48; ++i) {
    const double t = (i - 24) * 2.1, wave = std::sin(i * 0.3 + Frame * Pi / 2) * (Kind == 1 ? 8 : 3);
    const double x = 64 + hx * t + px * wave, y = 64 + hy * t + py * wave;
    if (Kind == 2 && i % 4 == 0)
      for (const int32_t s : {-1, 1})
        C.Capsule(x, y, x + px * s * 10 + hx * std::sin(i + Frame) * 3, y + py * s * 10 + hy * std::sin(i + Frame) * 3, 1, Rgb(230, 170, 40));
    C.Ellipse(x, y, Kind == 1 ? 6 : 5, Kind == 1 ? 6 : 5, (i / 4) % 2 ? a : b);
  }
  const double tx = 64 + hx * 52, ty = 64 + hy * 52;
  C.Ellipse(tx, ty, 8, 8, a);
  C.Set(int32_t(tx + px * 4), int32_t(ty + py * 4), Rgb(240, 40, 40));
  C.Set(int32_t(tx - px * 4), int32_t(ty - py * 4), Rgb(240, 40, 40));
  if (Kind == 1) C.Capsule(tx + hx * 6, ty + hy * 6, tx + hx * 12, ty + hy * 12, 1, Rgb(220, 40, 40));
  C.Outline(InkLine);
}

void AddNeedleTattoo(MrgWriter& Gb2, MrgWriter& Game2, MrgWriter& CatchPic, MrgWriter& Game3) {
  // A man's back under the lamp: the pattern to follow drawn in ink (the
  // background is drawn 10 pixels right of the pattern's coordinates), a
  // dark side panel for the words and the bees.
  Picture back(800, 600);
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) {
      const double dx = (x - 340) / 420.0, dy = (y - 300) / 330.0;
      const double lit = std::clamp(1.1 - (dx * dx + dy * dy) * 0.5, 0.0, 1.0);
      back.Set(x, y, Mix(Rgb(150, 100, 70), Rgb(236, 190, 150), lit));
    }
  back.Rect(640, 0, 800, 600, Rgb(44, 30, 24));
  back.Rect(636, 0, 640, 600, Rgb(150, 100, 50));
  for (const TRect& r : TattooPattern)
    back.Rect(r.Left - 10, r.Top, r.Right - 10, r.Bottom, Rgb(120, 60, 50));
  for (const TRect& r : TattooPattern)
    back.Rect(r.Left - 7, r.Top + 3, r.Right - 13, r.Bottom - 3, Rgb(90, 40, 40));
  back.Rect(0, 0, 640, 26, Rgb(60, 36, 26));  // the strip the instruction stands on
  Gb2.Add("BeeBg", Jpeg(back));

  // The panel's bee (four frames), the bee sprite (8 directions, two wing
  // frames each), the stung bee, the needle, the labels.
  Picture panel(240, 50);
  for (int32_t f = 0; f < 4; ++f) {
    Picture c(60, 50);
    FlyingBee(c, 30, 26, Pi, f, 40);
    panel.Draw(c, 60 * f, 0);
  }
  Game2.Add("Bee1", Pic8(panel));
  Picture bees(800, 120);
  for (int32_t d = 0; d < 8; ++d)
    for (int32_t w = 0; w < 2; ++w) {
      Picture c(100, 60);
      FlyingBee(c, 50, 30, Pi / 2 - (d - 1) * Pi / 4, w, 40);
      bees.Draw(c, 100 * ((d % 4) * 2 + w), 60 * (d / 4));
    }
  Game2.Add("Bee2", Pic8(bees));
  Picture stung(60, 50);
  FlyingBee(stung, 30, 30, Pi * 0.8, 0, 40);
  stung.Capsule(12, 8, 20, 16, 2, Rgb(230, 40, 40));
  stung.Capsule(20, 8, 12, 16, 2, Rgb(230, 40, 40));
  Game2.Add("Bee3", Pic8(stung));
  // The needle: its point at the picture's top left (the point the game
  // tests), the eye at the other end, the grip in the middle.
  Picture needle(110, 82);
  needle.Capsule(1, 1, 104, 78, 2, Rgb(250, 214, 80));
  needle.Capsule(44, 33, 66, 49, 4, Rgb(200, 150, 40));
  needle.Ring(104, 78, 4, 1.5, Rgb(220, 180, 60));
  needle.Set(0, 0, Rgb(255, 250, 200));
  Game2.Add("Bee4", Pic8(needle));
  // The six labels, one a checkpoint, on the dark ground they are drawn on.
  Picture words(360, 32);
  const char* const labels[6] = {"委中", "列缺", "合谷", "箕门", "冲门", "血海"};
  const Colour edge = InkLine;
  for (int32_t i = 0; i < 6; ++i) words.Words(labels[i], 60 * i + 30, 2, 26, Rgb(255, 240, 120), true, &edge);
  Game2.Add("BeeWord", Pic8(words));
  // The sting mark and the mark of leaving the pattern.
  Picture sting(30, 30);
  for (int32_t k = 0; k < 8; ++k) sting.Capsule(15, 15, 15 + std::cos(k * Pi / 4) * 13, 15 + std::sin(k * Pi / 4) * 13, 1.5, Rgb(250, 60, 40));
  CatchPic.Add("Bee5", Pic8(sting));
  Picture off(30, 30);
  off.Ring(15, 15, 14, 3, Rgb(250, 160, 40));
  off.Capsule(15, 7, 15, 17, 2, Rgb(250, 160, 40));
  off.Ellipse(15, 22, 2, 2, Rgb(250, 160, 40));
  CatchPic.Add("Bee6", Pic8(off));
  // The snake, the centipede and the spider: 4 frames across, 8 directions
  // down (0 up, then turning left round to 7 up-right).
  for (int32_t kind = 1; kind <= 3; ++kind) {
    Picture sheet(512, 1024);
    for (int32_t d = 0; d < 8; ++d)
      for (int32_t f = 0; f < 4; ++f) {
        Picture c(128, 128);
        Crawler(c, kind, (270 - 45 * d) * Pi / 180, f);
        sheet.Draw(c, 128 * f, 128 * d);
      }
    Game3.Add("CB00" + std::to_string(kind), Pic8(sheet));
  }
}

// An eagle with spread wings in a 160 x 160 cell flying right (Facing 1)
// or left, the wings beating by Wing (0-7); its back at (80, 70) where the
// man stands.
void Eagle(Picture& C, int32_t Facing, int32_t Wing) {
  const double lift = std::cos(Wing * Pi / 4) * 30;
  const Colour wing = Rgb(110, 70, 36), dark = Rgb(70, 44, 24), white = Rgb(240, 236, 226);
  for (const int32_t k : {-1, 1}) {
    C.Polygon({{80.0 + k * 16, 76}, {80.0 + k * 78, 60 - lift}, {80.0 + k * 70, 76 - lift * 0.5}, {80.0 + k * 20, 92}}, wing);
    for (int32_t f = 0; f < 4; ++f)
      C.Capsule(80.0 + k * (60 + f * 5), 62 - lift + f * 4, 80.0 + k * (74 + f * 2), 66 - lift + f * 6, 3, dark);
  }
  C.Ellipse(80, 86, 30, 14, wing);
  C.Polygon({{80.0 - Facing * 26, 84}, {80.0 - Facing * 46, 78}, {80.0 - Facing * 46, 96}}, dark);  // tail
  C.Ellipse(80 + Facing * 30, 80, 11, 9, white);
  C.Polygon({{80.0 + Facing * 38, 78}, {80.0 + Facing * 48, 82}, {80.0 + Facing * 38, 86}}, Rgb(240, 190, 40));
  C.Set(80 + Facing * 33, 77, InkLine);
  C.Outline(InkLine);
}

void AddEagleFlight(MrgWriter& Gb2, MrgWriter& Game2) {
  for (int32_t stage = 0; stage < 3; ++stage) {
    Picture valley = Valley(640, 480, stage, 151);
    valley.Rect(0, 0, 160, 60, Rgb(60, 48, 40));  // the plaque the lives stand on
    valley.Border(0, 0, 160, 60, 3, Rgb(150, 110, 60));
    Gb2.Add("m" + std::to_string(stage + 1), Jpeg(valley));
  }
  Picture eagles(1280, 320);
  for (int32_t row = 0; row < 2; ++row)
    for (int32_t w = 0; w < 8; ++w) {
      Picture c(160, 160);
      Eagle(c, row == 0 ? 1 : -1, w);
      eagles.Draw(c, 160 * w, 160 * row);
    }
  Game2.Add("Eagle", Pic8(eagles));
  // The man: standing right and left, recovering right and left (row 0),
  // leaping (row 1), falling in four frames (row 2); the life icon.
  const auto man = Person(7, Rgb(60, 120, 200));
  Picture sheet(248, 186);
  const auto put = [&](int32_t Cell, int32_t RowY, int32_t Direction, const sample_figures::FigurePose& Pose) {
    Picture c(62, 62);
    c.Person(man, Direction, Pose, 31, 58, 52);
    sheet.Draw(c, Cell * 62, RowY);
  };
  put(0, 0, 6, Stand());
  put(1, 0, 2, Stand());
  put(2, 0, 6, Leaning(0.3));
  put(3, 0, 2, Leaning(0.3));
  put(0, 62, 6, Raised(0.9));
  put(1, 62, 2, Raised(0.9));
  for (int32_t f = 0; f < 4; ++f) put(f, 124, 4, Leaning(-0.5 - f * 0.5));
  Picture life(17, 22);
  life.Ellipse(8, 11, 7, 9, Rgb(230, 50, 50));
  life.Ellipse(6, 7, 2, 3, Rgb(250, 160, 160));
  life.Outline(InkLine);
  for (int32_t y = 98; y < 120; ++y)
    for (int32_t x = 138; x < 155; ++x) sheet.Clear(x, y);
  sheet.Draw(life, 138, 98);
  Game2.Add("EagleMan", Pic8(sheet));
}

// A patient of Kind lying on a mat in an 80 x 90 frame, breathing by Frame.
void Patient(Picture& C, int32_t Kind, int32_t Frame) {
  static constexpr Colour Gowns[3] = {Rgb(120, 140, 210), Rgb(210, 130, 120), Rgb(120, 190, 120)};
  const auto look = Person(Kind * 3 + 2, Gowns[Kind], Kind == 1);
  C.Rect(2, 70, 78, 84, Rgb(190, 170, 120));  // the mat
  C.Rect(2, 84, 78, 88, Rgb(140, 110, 70));
  C.Person(look, 6, Leaning(-1.52), 72, 74 - (Frame % 3 == 1 ? 1 : 0), 60);
  C.Rect(40, 60, 78, 72, Rgb(236, 230, 214));  // the blanket over the legs
  C.Rect(40, 60, 78, 62, Rgb(200, 190, 170));
}

void AddHealer(MrgWriter& Game3) {
  static constexpr const char* Patients[3] = {"PMLeft", "PMMid", "PMMRight"};
  static constexpr const char* Skeletons[3] = {"SKL", "SKM", "SKR"};
  for (int32_t k = 0; k < 3; ++k) {
    Picture sheet(80, 540);
    for (int32_t f = 0; f < 6; ++f) {
      Picture c(80, 90);
      Patient(c, k, f);
      sheet.Draw(c, 0, 90 * f);
    }
    Game3.Add(Patients[k], Pic8(sheet));
    Picture bones(80, 90);
    bones.Rect(2, 70, 78, 84, Rgb(190, 170, 120));
    bones.Ellipse(40, 20, 12, 13, Rgb(236, 232, 220));
    bones.Ellipse(35, 19, 3, 3, Rgb(40, 30, 30));
    bones.Ellipse(45, 19, 3, 3, Rgb(40, 30, 30));
    bones.Capsule(40, 34, 40, 60, 2.5, Rgb(236, 232, 220));
    for (int32_t r = 0; r < 4; ++r) bones.Capsule(30, 38 + r * 5, 50, 38 + r * 5, 1.5, Rgb(236, 232, 220));
    bones.Capsule(40, 60, 30, 78, 2, Rgb(236, 232, 220));
    bones.Capsule(40, 60, 50, 78, 2, Rgb(236, 232, 220));
    bones.Outline(InkLine);
    Game3.Add(Skeletons[k], Pic8(bones));
  }
  Picture ghost(70, 540);
  for (int32_t f = 0; f < 6; ++f) {
    const double y = 90 * f;
    ghost.Ellipse(35, y + 30, 20, 24, Rgb(220, 230, 246));
    ghost.Polygon({{15, y + 30}, {55, y + 30}, {50, y + 80}, {35, y + 70 + f % 2 * 6}, {20, y + 80}}, Rgb(220, 230, 246));
    ghost.Ellipse(28, y + 26, 3, 4, Rgb(60, 70, 90));
    ghost.Ellipse(42, y + 26, 3, 4, Rgb(60, 70, 90));
  }
  Game3.Add("Ghost", Pic8(ghost));
  // The angel coming for a patient: white robe, wings beating, a halo.
  Picture angel(75, 630);
  const auto robe = Person(5, Rgb(240, 240, 236), true);
  for (int32_t f = 0; f < 7; ++f) {
    Picture c(75, 90);
    const double lift = std::sin(f * Pi / 3.5) * 10;
    for (const int32_t k : {-1, 1}) c.Polygon({{37, 40}, {37.0 + k * 36, 26 - lift}, {37.0 + k * 30, 56}}, Rgb(250, 250, 255));
    c.Person(robe, 4, Raised(0.2), 37, 86, 70);
    c.Ring(37, 14, 8, 2, Rgb(250, 220, 80));
    angel.Draw(c, 0, 90 * f);
  }
  Game3.Add("Angel", Pic8(angel));
  Picture jar(40, 280);
  for (int32_t f = 0; f < 4; ++f) {
    const double y = 70 * f;
    jar.Ellipse(20, y + 46, 15, 18, Rgb(60, 160, 80));
    jar.Rect(13, y + 18, 27, y + 32, Rgb(60, 160, 80));
    jar.Rect(11, y + 12, 29, y + 18, Rgb(150, 100, 50));
    jar.Ellipse(14, y + 42, 3, 6, Rgb(160, 230, 170));
    jar.Ellipse(20, y + 6 - f % 2 * 2, 3, 3, Rgb(200, 250, 210));  // the cure rising
  }
  jar.Outline(InkLine);
  Game3.Add("PosCan", Pic8(jar));
  Picture sword(40, 100);
  for (int32_t f = 0; f < 2; ++f) {
    const double y = 50 * f;
    sword.Capsule(20 + f, y + 2, 20 - f, y + 46, 1.5, Rgb(230, 236, 246));
    sword.Ellipse(20, y + 46, 3, 3, Rgb(250, 210, 80));
  }
  sword.Outline(InkLine);
  Game3.Add("Sword", Pic8(sword));
  Picture bar(50, 5);
  for (int32_t x = 0; x < 50; ++x) bar.Rect(x, 0, x + 1, 5, Mix(Rgb(230, 40, 30), Rgb(60, 220, 60), x / 49.0));
  Game3.Add("LifeBar", Pic8(bar));
}

// The magic balls: seven colours of glass beads, the settled look on top
// and the falling look (a bright rim) below; the four bursts.
void AddMagicBalls(MrgWriter& Game3) {
  static constexpr Colour Colours[8] = {Rgb(0, 0, 0),       Rgb(230, 50, 50),  Rgb(50, 200, 60),  Rgb(60, 100, 240),
                                        Rgb(240, 220, 50),  Rgb(200, 70, 220), Rgb(50, 220, 220), Rgb(250, 150, 40)};
  for (int32_t colour = 1; colour <= 7; ++colour) {
    Picture ball(25, 50);
    for (int32_t half = 0; half < 2; ++half) {
      const double cy = 12.5 + 25 * half;
      ball.Ellipse(12.5, cy, 11.5, 11.5, Lighter(Colours[colour], -70));
      ball.Ellipse(12, cy - 0.5, 10, 10, Colours[colour]);
      ball.Ellipse(9, cy - 4, 4, 3, Lighter(Colours[colour], 90));
      if (half) ball.Ring(12.5, cy, 12, 1.5, Rgb(255, 255, 240));
    }
    Game3.Add("MB00" + std::to_string(colour <= 2 ? colour : colour + 1), Pic8(ball));
  }
  static constexpr Colour Bursts[5] = {Rgb(0, 0, 0), Rgb(250, 90, 60), Rgb(110, 240, 110), Rgb(120, 160, 255), Rgb(255, 230, 90)};
  for (int32_t k = 1; k <= 4; ++k) {
    Picture boom(140, 900);
    for (int32_t f = 0; f < 6; ++f) {
      const double r = 12 + f * 11, cy = 150 * f + 88;
      for (int32_t s = 0; s < 12; ++s) {
        const double a = s * Pi / 6 + f * 0.2;
        boom.Capsule(70 + std::cos(a) * r * 0.4, cy + std::sin(a) * r * 0.4, 70 + std::cos(a) * r, cy + std::sin(a) * r, 3 - f * 0.3,
                     Lighter(Bursts[k], -f * 25));
      }
      boom.Ellipse(70, cy, 10 - f, 10 - f, Rgb(255, 255, 230));
    }
    Game3.Add("MB01" + std::to_string(k), Pic8(boom));
  }
}

}  // namespace

void AddNeedleEagleHealer(MrgWriter& Gb2, MrgWriter& Game2, MrgWriter& CatchPic, MrgWriter& Game3) {
  AddNeedleTattoo(Gb2, Game2, CatchPic, Game3);
  AddEagleFlight(Gb2, Game2);
  AddHealer(Game3);
  AddMagicBalls(Game3);
}

}  // namespace sample_games
