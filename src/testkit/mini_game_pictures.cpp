/*
 * Paints the mini-games' pictures from simple shapes and stores them in the archives the games
 * load. Nearly every sheet is a function from a pixel to a 16-bit colour, which returns 0 where
 * nothing is painted and finds its animation frame by dividing X or Y by the cell size.
 * BuildMiniGameArchives fills a set of archive writers, partly through the Add functions, and
 * MiniGameArchives keeps the finished set. WriteMiniGamePictures then writes that set under a
 * folder. Sizes and cell positions have to agree with the rectangles the games cut from the
 * sheets.
 */
#include "testkit/mini_game_pictures.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "testkit/catch_game_pictures.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_writer.h"

namespace {

// Whether (X, Y) of a Width x Height cell lies on a bar of Digit.
bool OnDigit(int32_t Digit, int32_t X, int32_t Y, int32_t Width, int32_t Height) {
  // Seven-segment digits: a is the top bar, b upper right, c lower right, d bottom, e lower left,
  // f upper left and g the middle. Digit 1 lights b and c only. Digit indexes the table directly,
  // so it must be 0 to 9.
  static const char* const Bars[10] = {"abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"};
  // The bar thickness is a sixth of the width but at least 2: a cell 24 wide gets 4, while one 10
  // wide would get 1 and is raised to 2.
  const int32_t t = std::max(2, Width / 6), half = Height / 2;
  const auto in = [&](int32_t L, int32_t T, int32_t R, int32_t B) { return X >= L && X < R && Y >= T && Y < B; };
  for (const char* bar = Bars[Digit]; *bar; ++bar) {
    // In a 24 x 48 cell t is 4 and half is 24, so the middle bar covers rows 22 to 26 and columns
    // 4 to 19.
    const bool lit = *bar == 'a'   ? in(t, 0, Width - t, t)
                     : *bar == 'b' ? in(Width - t, t, Width, half)
                     : *bar == 'c' ? in(Width - t, half, Width, Height - t)
                     : *bar == 'd' ? in(t, Height - t, Width - t, Height)
                     : *bar == 'e' ? in(0, half, t, Height - t)
                     : *bar == 'f' ? in(0, t, t, half)
                                   : in(t, half - t / 2, Width - t, half + t / 2 + 1);
    if (lit) return true;
  }
  return false;
}

bool InEllipse(int32_t X, int32_t Y, int32_t Cx, int32_t Cy, int32_t Rx, int32_t Ry) {
  // The division is done in double, as whole numbers would round 11 / 12 down to 0 and make the
  // shape too large. The rim counts as inside: with centre 12 and radius 11, X = 1 is in and X = 0
  // is out.
  const double dx = double(X - Cx) / Rx, dy = double(Y - Cy) / Ry;
  return dx * dx + dy * dy <= 1.0;
}

// A seated drinker in a Width x Height frame: head, body and an arm that
// rises with Lift (0 at rest, 3 the cup at the mouth).
uint16_t Drinker(int32_t X, int32_t Y, int32_t Width, int32_t Height, int32_t Lift, uint16_t Robe) {
  // The first shape that holds the pixel wins, so the head covers the robe and the robe covers the
  // arm.
  const int32_t cx = Width / 2;
  if (InEllipse(X, Y, cx, Height / 5, Width / 8, Height / 9)) return Rgb565Clamped(240, 200, 160);
  if (InEllipse(X, Y, cx, Height * 3 / 5, Width / 4, Height / 3)) return Robe;
  // Each step of Lift raises the arm by a tenth of the height. At a height of 145 the arm starts
  // at row 72 for Lift 0 and at 72 - 43 = 29 for Lift 3, the row of the head's centre.
  const int32_t armY = Height / 2 - Lift * Height / 10;
  if (X >= cx + Width / 6 && X < cx + Width / 3 && Y >= armY && Y < armY + Height / 12) return Rgb565Clamped(240, 200, 160);
  return 0;
}

std::string BallPicture(int32_t Colour) {
  return BuildPic8Painted(25, 50, [Colour](int32_t X, int32_t Y) -> uint16_t {
    // Two 25 x 25 cells lie one above the other. The lower one keeps the ball's colour only within
    // radius 8 and paints the ring out to radius 11 white, so the two states differ at the rim and
    // agree in the middle.
    const bool falling = Y >= 25;
    const int32_t y = Y % 25;
    if (!InEllipse(X, y, 12, 12, 11, 11)) return 0;
    if (falling && !InEllipse(X, y, 12, 12, 8, 8)) return 0xFFFF;
    return BallColour(Colour);
  });
}

std::string BoomPicture(int32_t Picture) {
  constexpr int32_t Width = 140, Frame = 150;
  return BuildPic8Painted(Width, Frame * 6, [Picture](int32_t X, int32_t Y) -> uint16_t {
    const int32_t frame = Y / Frame, y = Y % Frame;
    // A ring 8 pixels thick grows around (70, 88) from radius 12 in frame 0 to 62 in frame 5,
    // while its brightness falls from 255 to 105. Picture shifts the mix from red towards green.
    const int32_t r = 12 + frame * 10;
    if (!InEllipse(X, y, 70, 88, r, r) || InEllipse(X, y, 70, 88, r - 8, r - 8)) return 0;
    const int32_t fade = 255 - frame * 30;
    return Rgb565Clamped(fade, fade * (Picture + 1) / 5, fade / (Picture + 1));
  });
}


// The sheets of the acupoint trials, dodging, light-foot jumping and grab
// the birds, added to pic\DorvGame.mrg.
void AddCourtyardSheets(MrgWriter& Sheets) {
  // Lights in three rows (revealed, clicked, failure marker), growing with
  // the frame.
  Sheets.Add("Hit01", BuildPic8Painted(132, 66, [](int32_t X, int32_t Y) -> uint16_t {
    // Six cells of 22 pixels across, with radii from 5 to 10. Around centre 11 the largest light
    // spans 1 to 21 and so stays inside its cell.
    const int32_t frame = X / 22 + 1, row = Y / 22;
    if (!InEllipse(X % 22, Y % 22, 11, 11, 4 + frame, 4 + frame)) return 0;
    return AcupointLightColour(row);
  }));
  // Sequence numbers 1-11: plain and marked.
  Sheets.Add("Hit02", BuildPic8Painted(198, 36, [](int32_t X, int32_t Y) -> uint16_t {
    // Eleven cells of 18 pixels. Numbers up to 9 are one digit 10 wide, set in from the left by 4;
    // 10 and 11 are two digits 9 wide side by side.
    const int32_t n = X / 18 + 1, x = X % 18, y = Y % 18;
    const uint16_t ink = Y < 18 ? Rgb565Clamped(250, 250, 250) : Rgb565Clamped(250, 60, 60);
    if (n < 10) return x >= 4 && x < 14 && OnDigit(n, x - 4, y, 10, 18) ? ink : 0;
    const bool lit = x < 9 ? OnDigit(n / 10, x, y, 9, 18) : OnDigit(n % 10, x - 9, y, 9, 18);
    return lit ? ink : 0;
  }));
  // Throwers: six walk frames, two throw frames, the missile.
  Sheets.Add("Dodge01", BuildPic8Painted(648, 216, [](int32_t X, int32_t Y) -> uint16_t {
    // The arm cycles through Lift 0, 1, 2 over the six 108-pixel cells, so the frames differ. The
    // throw frames below are 144 wide and end at column 287, which leaves the missile's rectangle
    // from (295, 140) free.
    if (Y < 108) return Drinker(X % 108, Y, 108, 108, X / 108 % 3, Rgb565Clamped(60, 120, 60));
    if (X < 288) return Drinker(X % 144, Y - 108, 144, 108, 3, Rgb565Clamped(60, 120, 60));
    if (X >= 295 && X < 383 && Y >= 140 && Y < 185) return InEllipse(X, Y, 339, 162, 44, 10) ? MissileColour : 0;
    return 0;
  }));
  // The hero: six walk frames and three fall frames.
  Sheets.Add("Dodge02", BuildPic8Painted(648, 360, [](int32_t X, int32_t Y) -> uint16_t {
    if (Y < 108) return Drinker(X % 108, Y, 108, 108, X / 108 % 3, Rgb565Clamped(200, 60, 60));
    // The fall frames start at row 216 in cells 144 wide; the lying body widens from frame to
    // frame with radii 20, 35 and 50.
    if (Y >= 216 && X < 432) return InEllipse(X % 144, Y - 216, 72, 110, 20 + X / 144 * 15, 30) ? Rgb565Clamped(200, 60, 60) : 0;
    return 0;
  }));
  // A log (type 1) above a second log (type 4).
  Sheets.Add("trunk", BuildPic8Painted(172, 68, [](int32_t X, int32_t Y) -> uint16_t {
    // A dark stripe every 20 columns makes a shift of the log visible. The upper log is 168 wide
    // and the lower one the full 172, in other browns, so the two can be told apart.
    if (Y < 34) return X < 168 ? (X % 20 < 2 ? Rgb565Clamped(90, 60, 30) : Rgb565Clamped(150, 100, 50)) : 0;
    return (X % 20 < 2 ? Rgb565Clamped(70, 50, 30) : Rgb565Clamped(130, 90, 60));
  }));
  // Three frames of a spinning rock and the sinking log beside them.
  Sheets.Add("rock_01", BuildPic8Painted(221, 282, [](int32_t X, int32_t Y) -> uint16_t {
    // The three rock frames are stacked 94 rows apart in the first 188 columns. Only their red
    // value changes, 120, 150 and 180, which is what tells one frame from the next. The log takes
    // the 33 columns to their right.
    if (X < 188) return InEllipse(X, Y % 94, 94, 47, 92, 44) ? Rgb565Clamped(120 + Y / 94 * 30, 120, 130) : 0;
    return Y < 172 ? Rgb565Clamped(60, 80, 120) : 0;
  }));
  Sheets.Add("rock_02", BuildPic8Painted(186, 83, [](int32_t X, int32_t Y) -> uint16_t {
    return InEllipse(X, Y, 93, 41, 91, 40) ? Rgb565Clamped(100, 100, 100) : 0;
  }));
  // The spikes along the top.
  Sheets.Add("rock_03", BuildPic8Painted(617, 74, [](int32_t X, int32_t Y) -> uint16_t {
    // Teeth are 36 wide and hang from the top edge: the middle column, 18, reaches down all 74
    // rows, while column 0 has only 74 - 72 = 2.
    const int32_t tooth = X % 36;
    return Y < 74 - std::abs(tooth - 18) * 4 ? Rgb565Clamped(200, 200, 210) : 0;
  }));
  // The jumper: walking right, walking left, standing and the two jump poses.
  Sheets.Add("Jump01", BuildPic8Painted(432, 252, [](int32_t X, int32_t Y) -> uint16_t {
    const int32_t row = Y / 84;
    // In the third row the cells from column 288 on, the two jump poses, get a yellow robe. Their
    // figure is otherwise the same as the standing one, so the colour alone sets them apart.
    const uint16_t robe = row == 2 && X >= 288 ? Rgb565Clamped(240, 200, 40) : Rgb565Clamped(60, 60, 200);
    return Drinker(X % 72, Y % 84, 72, 84, row == 2 ? 0 : X / 72 % 3, robe);
  }));
  // Birds: straight, left and right rows of eight wing frames.
  Sheets.Add("Bird01", BuildPic8Painted(480, 174, [](int32_t X, int32_t Y) -> uint16_t {
    const int32_t frame = X / 60, x = X % 60, y = Y % 58;
    if (InEllipse(x, y, 29, 36, 14, 10)) return BirdColour;
    // The wing's top edge moves from row 28 in frame 0 up to row 8 in frame 4 and back down to 23
    // in frame 7. The body is tested first and hides the wing where they meet.
    const int32_t wing = 8 + std::abs(frame - 4) * 5;
    return x >= 14 && x < 44 && y >= wing && y < wing + 6 ? Rgb565Clamped(90, 60, 30) : 0;
  }));
  // Baskets 1-4: unlit, then lit.
  Sheets.Add("Bird02", BuildPic8Painted(220, 464, [](int32_t X, int32_t Y) -> uint16_t {
    const int32_t x = X % 110, y = Y % 116;
    // Only the outline and one crossbar are painted, so what lies behind a basket stays visible.
    // The four rows look alike; the column decides between unlit and lit.
    if (x < 4 || x >= 106 || y >= 112 || (y >= 40 && y < 44)) return X >= 110 ? LitBasketColour : Rgb565Clamped(140, 100, 50);
    return 0;
  }));
}

}  // namespace

// The digit is coded in the green value, from 40 for 0 to 220 for 9. Steps of 20 are wider than
// the 4 that six bits of green resolve, so each digit keeps a colour of its own and can be
// recognised from one pixel.
uint16_t NarrowDigitColour(int32_t Digit) { return Rgb565Clamped(255, 40 + Digit * 20, 40); }
uint16_t AcupointLightColour(int32_t Row) {
  return Row == 0 ? Rgb565Clamped(250, 240, 60) : Row == 1 ? Rgb565Clamped(60, 230, 90) : Rgb565Clamped(250, 40, 40);
}
// Here blue carries the digit. Five bits resolve steps of 8, so steps of 20 stay distinct as well.
uint16_t LargeDigitColour(int32_t Digit) { return Rgb565Clamped(40, 255, 40 + Digit * 20); }
uint16_t BallColour(int32_t Colour) {
  // Entry 0 only fills the table, so that colours 1 to 7 index it directly. Numbers outside that
  // range get the grey in which the stone is painted.
  static const uint16_t Colours[8] = {0, Rgb565Clamped(230, 40, 40), Rgb565Clamped(40, 200, 40), Rgb565Clamped(60, 90, 240), Rgb565Clamped(240, 220, 40),
                                      Rgb565Clamped(200, 60, 220), Rgb565Clamped(40, 220, 220), Rgb565Clamped(250, 140, 30)};
  return Colour >= 1 && Colour <= 7 ? Colours[Colour] : Rgb565Clamped(120, 120, 120);
}

namespace {
// Declared ahead because BuildMiniGameArchives calls it while its body stands at the end of the
// file. All unnamed namespace blocks of a source file are one namespace, so the two belong
// together.
void AddCatchAndCutPictures(MrgWriter& Sheets, MrgWriter& Backgrounds, MrgWriter& DorvGB2, MrgWriter& DorvGame2,
                            MrgWriter& DorvGB3, MrgWriter& DorvGame3, MrgWriter& DorvGame4);

// The magic-ball duel's stone "MB010".
std::string MagicBallStoneEntry() {
  return BuildPic8Painted(25, 50, [](int32_t X, int32_t Y) -> uint16_t {
    const int32_t y = Y % 25;
    // A 23 x 23 square with a one-pixel gap around it in each of the two cells; where X + y
    // divides by 6 the pixel is darker, which gives diagonal lines.
    return X >= 1 && X < 24 && y >= 1 && y < 24 ? ((X + y) % 6 ? Rgb565Clamped(120, 120, 120) : Rgb565Clamped(80, 80, 80)) : 0;
  });
}

// Every archive of the mini-games; several games add to the same ones, so
// each is written once with all their entries.
struct TMiniGameArchives {
  // The names do not follow the files: sheets goes to DorvGame.mrg, backgrounds to DorvGB.mrg,
  // duelBackground to DorvGB3.mrg, balls to DorvGame3.mrg and stones to DorvGame4.mrg. The last
  // three also take pictures of several other games.
  MrgWriter sheets, backgrounds, gb2, game2, catchPic, duelBackground, balls, stones;
};

void BuildMiniGameArchives(TMiniGameArchives& A) {
  MrgWriter& sheets = A.sheets;
  sheets.Add("Number", BuildPic8Painted(240, 48, [](int32_t X, int32_t Y) -> uint16_t {
    const int32_t d = X / 24;
    return OnDigit(d, X % 24, Y, 24, 48) ? NarrowDigitColour(d) : 0;
  }));
  sheets.Add("Number01", BuildPic8Painted(432, 48, [](int32_t X, int32_t Y) -> uint16_t {
    // This sheet starts at digit 1 and has nine cells of 48 pixels, while Number starts at 0 and
    // has ten of 24.
    const int32_t d = X / 48 + 1;
    return OnDigit(d, X % 48, Y, 48, 48) ? LargeDigitColour(d) : 0;
  }));
  sheets.Add("NumBoard", BuildPic8Painted(60, 60, [](int32_t X, int32_t Y) -> uint16_t {
    return X < 3 || Y < 3 || X >= 57 || Y >= 57 ? Rgb565Clamped(200, 170, 90) : NumberBoardColour;
  }));
  sheets.Add("UDframe", BuildPic8Painted(618, 22, [](int32_t, int32_t Y) { return Y < 11 ? Rgb565Clamped(150, 110, 60) : Rgb565Clamped(120, 90, 50); }));
  sheets.Add("LRframe", BuildPic8Painted(22, 480, [](int32_t X, int32_t) { return X < 11 ? Rgb565Clamped(150, 110, 60) : Rgb565Clamped(120, 90, 50); }));
  // The opponent's sheet: three drinking frames, the table, the figure at
  // rest and the wine of his cup.
  sheets.Add("Drink01", BuildPic8Painted(557, 297, [](int32_t X, int32_t Y) -> uint16_t {
    // The frames pass Lift 1 to 3, so the arm is raised in each of them; the figure at rest
    // further down uses Lift 0.
    if (Y < 145 && X < 357) return Drinker(X % 119, Y, 119, 145, X / 119 + 1, Rgb565Clamped(60, 60, 160));
    if (X >= 145 && X < 290 && Y >= 145 && Y < 290) return Drinker(X - 145, Y - 145, 145, 145, 0, Rgb565Clamped(60, 60, 160));
    // The table top is 20 solid rows. Below it stand legs 12 wide every 80 columns, at 290, 370,
    // 450 and 530.
    if (X >= 290 && Y >= 145 && Y < 297) return Y < 165 ? Rgb565Clamped(140, 90, 40) : (X - 290) % 80 < 12 ? Rgb565Clamped(110, 70, 30) : 0;
    // The drinking frames have already claimed the rows above 145, so the wine really fills
    // columns 111 to 143 of rows 145 to 289.
    if (X >= 111 && X < 144 && Y < 290) return Rgb565Clamped(150, 20, 40);
    return 0;
  }));
  // The player's sheet: three drinking frames, the empty cup, the figure at
  // rest, the cup with its wine, and two spill frames.
  sheets.Add("Drink02", BuildPic8Painted(1012, 289, [](int32_t X, int32_t Y) -> uint16_t {
    // The tests run from left to right and each relies on the ones before it: X < 772 means 579 to
    // 771 here. Changing their order would paint the wrong cell.
    if (X < 579) return Drinker(X % 193, Y, 193, 289, X / 193 + 1, Rgb565Clamped(160, 50, 50));
    if (X < 772) return Drinker(X - 579, Y, 193, 289, 2, Rgb565Clamped(160, 50, 50));
    if (X < 944) return Drinker(X - 772, Y, 172, 289, 0, Rgb565Clamped(160, 50, 50));
    if (X < 1005 && Y < 53) return Rgb565Clamped(150, 20, 40);
    // The cup has walls and a bottom 4 pixels thick and no top edge. It has the size of the wine
    // block above it, 61 x 53, so the two can be laid over each other.
    if (X < 1005 && Y < 106) return X - 944 < 4 || X >= 1001 || Y >= 102 ? Rgb565Clamped(220, 220, 230) : 0;
    if (Y < 242) return ((X + Y) / 6) % 2 ? Rgb565Clamped(150, 20, 40) : 0;
    return 0;
  }));
  sheets.Add("WineQty", BuildPic8Painted(69, 236, [](int32_t X, int32_t Y) -> uint16_t {
    if (X < 40) return X < 3 || X >= 37 || Y < 3 || Y >= 233 ? Rgb565Clamped(200, 170, 90) : 0;
    // Green rises with the row from 30 to 143, so the colour of a pixel shows which height of the
    // filling it came from.
    if (X >= 42 && Y < 228) return Rgb565Clamped(200, 30 + Y / 2, 40);
    return 0;
  }));
  AddCourtyardSheets(sheets);

  MrgWriter& backgrounds = A.backgrounds;
  backgrounds.Add("DrinkBG", BuildJpegEntry(640, 480, 3, 80));
  for (const char* name : {"HitBG", "Dodge", "LightJump", "GrabBird"}) backgrounds.Add(name, BuildJpegEntry(640, 480, 3, 80));
  MrgWriter& duelBackground = A.duelBackground;
  duelBackground.Add("MB000", BuildJpegEntry(640, 480, 3, 80));

  MrgWriter& balls = A.balls;
  // The entry names skip MB003: colours 1 and 2 become MB001 and MB002, colours 3 to 7 become
  // MB004 to MB008.
  for (int32_t colour = 1; colour <= 7; ++colour)
    balls.Add("MB00" + std::to_string(colour <= 2 ? colour : colour + 1), BallPicture(colour));
  for (int32_t k = 1; k <= 4; ++k) balls.Add("MB01" + std::to_string(k), BoomPicture(k));
  MrgWriter& stones = A.stones;
  stones.Add("MB010", MagicBallStoneEntry());
  AddDifferencePictures(stones);
  AddTableGamePictures(duelBackground, stones);
  AddCatchAndCutPictures(sheets, backgrounds, A.gb2, A.game2, duelBackground, balls, stones);
  AddTattooFlyBladePictures(A.gb2, A.game2, A.catchPic, duelBackground, balls, stones);
  AddFishingPictures(A.catchPic);
}
// Built once per program: the archives are the same for every test and
// drawing them pixel by pixel is most of a short case's time.
const TMiniGameArchives& MiniGameArchives() {
  // The lambda runs on the first call only. Everyone then shares the same object, which is why it
  // is handed out as const.
  static const TMiniGameArchives built = [] {
    TMiniGameArchives a;
    BuildMiniGameArchives(a);
    return a;
  }();
  return built;
}

}  // namespace

void WriteMiniGamePictures(const std::string& Folder) {
  const TMiniGameArchives& a = MiniGameArchives();
  // Folder is joined as it stands, so it has to end with a path separator.
  a.sheets.Write(Folder + "pic\\DorvGame.mrg");
  a.backgrounds.Write(Folder + "pic\\DorvGB.mrg");
  a.gb2.Write(Folder + "pic\\DorvGB2.mrg");
  a.game2.Write(Folder + "pic\\DorvGame2.mrg");
  a.catchPic.Write(Folder + "pic\\CatchPic.mrg");
  a.duelBackground.Write(Folder + "pic\\DorvGB3.mrg");
  a.balls.Write(Folder + "pic\\DorvGame3.mrg");
  a.stones.Write(Folder + "pic\\DorvGame4.mrg");
}

// --- The needle tattoo, fly stabbing and the quick-blade duel -------------------------

namespace {

// A figure of Width x Height: head, robe and, with Reach, an arm held out to
// the side Reach points to (-1 left, 1 right, 0 up).
std::string FighterPicture(int32_t Width, int32_t Height, uint16_t Robe, int32_t Reach, bool Arm) {
  return BuildPic8Painted(Width, Height, [=](int32_t X, int32_t Y) -> uint16_t {
    const int32_t cx = Width / 2;
    if (InEllipse(X, Y, cx, Height / 8, Width / 8, Height / 10)) return Rgb565Clamped(240, 200, 160);
    if (InEllipse(X, Y, cx, Height * 3 / 5, Width / 4, Height * 2 / 5)) return Robe;
    // Without an arm Reach is never looked at, which is why the standing figures can pass 0.
    if (!Arm) return 0;
    if (Reach == 0) return X >= cx - 3 && X < cx + 3 && Y < Height / 3 ? Rgb565Clamped(230, 230, 240) : 0;
    const int32_t armY = Height / 3;
    // The arm runs from the centre line to the picture's edge, but the robe is tested first and
    // covers its inner part, so it appears to start at the body.
    const bool along = Reach < 0 ? X < cx : X >= cx;
    return along && Y >= armY && Y < armY + 6 ? Rgb565Clamped(230, 230, 240) : 0;
  });
}

// Four 50 x 50 arrows side by side: up, down, left, right.
std::string ArrowStrip(uint16_t Colour) {
  return BuildPic8Painted(200, 50, [Colour](int32_t X, int32_t Y) -> uint16_t {
    const int32_t arrow = X / 50, x = X % 50 - 25, y = Y - 25;
    // Along is the distance towards the tip, across the distance sideways.
    const int32_t along = arrow == 0 ? -y : arrow == 1 ? y : arrow == 2 ? -x : x;
    const int32_t across = arrow <= 1 ? x : y;
    // In the up arrow the pixel (25, 5) has along 20 and across 0 and is the tip. The head widens
    // to 20 on either side at along 0; behind that follows a shaft 11 pixels wide.
    if (along > 20 || along < -20) return 0;
    const bool head = along >= 0 && std::abs(across) <= 20 - along;
    const bool shaft = along < 0 && std::abs(across) <= 5;
    return head || shaft ? Colour : 0;
  });
}

}  // namespace

void AddTattooFlyBladePictures(MrgWriter& Gb2, MrgWriter& Game2, MrgWriter& CatchPic, MrgWriter& Gb3, MrgWriter& Game3,
                               MrgWriter& Game4) {
  // The needle tattoo: its background and pictures.
  Gb2.Add("BeeBg", BuildJpegEntry(800, 600, 3, 20));
  // Takes coordinates within one cell. The body is striped every 6 columns, and the white wings
  // show only where they stand out above it. In a 60 x 50 cell the body has radii 20 and 12 around
  // (30, 25).
  const auto bee = [](int32_t X, int32_t Y, int32_t W, int32_t H) -> uint16_t {
    if (!InEllipse(X, Y, W / 2, H / 2, W / 3, H / 4)) return InEllipse(X, Y, W / 2, H / 4, W / 5, H / 6) ? 0xFFFF : 0;
    return (X / 6) % 2 ? BeeBodyColour : Rgb565Clamped(30, 30, 30);
  };
  Game2.Add("Bee1", BuildPic8Painted(240, 50, [&](int32_t X, int32_t Y) { return bee(X % 60, Y, 60, 50); }));
  // 8 frames of 100 x 60 across, two rows: the box of a bee is 70 x 26.
  Game2.Add("Bee2", BuildPic8Painted(800, 120, [&](int32_t X, int32_t Y) { return bee(X % 100, Y % 60, 100, 60); }));
  // Uses the bee only as a mask: anything but 0 turns grey. The dark stripes therefore need a
  // colour other than 0, or the shape would have gaps.
  Game2.Add("Bee3", BuildPic8Painted(60, 50, [&](int32_t X, int32_t Y) { return bee(X, Y, 60, 50) ? Rgb565Clamped(120, 120, 120) : 0; }));
  // The needle: a golden shaft through the grab square at (51..59, 37..45).
  Game2.Add("Bee4", BuildPic8Painted(110, 82, [](int32_t X, int32_t Y) -> uint16_t {
    return Y >= 39 && Y < 44 && X >= 5 ? NeedleColour : 0;
  }));
  Game2.Add("BeeWord", BuildPic8Painted(360, 32, [](int32_t X, int32_t Y) -> uint16_t {
    // Six cells of 60 hold the digits 0 to 5. Halving the column stretches a 30-wide digit to the
    // full cell, and the last two rows stay empty.
    return Y < 30 && OnDigit(X / 60, X % 60 / 2, Y, 30, 30) ? Rgb565Clamped(250, 250, 250) : 0;
  }));
  CatchPic.Add("Bee5", BuildPic8Painted(30, 30, [](int32_t X, int32_t Y) -> uint16_t { return X == Y || X == 29 - Y ? Rgb565Clamped(250, 40, 40) : 0; }));
  CatchPic.Add("Bee6", BuildPic8Painted(30, 30, [](int32_t X, int32_t Y) -> uint16_t { return InEllipse(X, Y, 15, 15, 14, 14) && !InEllipse(X, Y, 15, 15, 11, 11) ? Rgb565Clamped(250, 140, 30) : 0; }));
  // The snake, the centipede and the spider: 4 frames of 128 x 128 across,
  // 8 directions down; a long body, the spider a round one.
  for (int32_t kind = 1; kind <= 3; ++kind)
    Game3.Add("CB00" + std::to_string(kind), BuildPic8Painted(512, 1024, [kind](int32_t X, int32_t Y) -> uint16_t {
      // The frame shifts the body, by 1 pixel for the spider and 2 for the others. The direction
      // is not drawn: the eight rows are alike, so only the position in the sheet tells them
      // apart.
      const int32_t x = X % 128, y = Y % 128, frame = X / 128;
      if (kind == 3) return InEllipse(x, y, 64 + frame, 64, 20, 16) ? Rgb565Clamped(90, 40, 120) : 0;
      const bool body = InEllipse(x, y, 64 + frame * 2, 64, 48, 24);
      return body ? (kind == 1 ? Rgb565Clamped(40, 160, 60) : Rgb565Clamped(170, 70, 30)) : 0;
    }));

  // Fly stabbing.
  Gb3.Add("FlyBG", BuildJpegEntry(800, 600, 3, 20));
  Game4.Add("FlyMan", FighterPicture(120, 200, Rgb565Clamped(60, 90, 160), 0, false));
  Game4.Add("FlyManL", FighterPicture(120, 200, Rgb565Clamped(60, 90, 160), -1, true));
  Game4.Add("FlyManU", FighterPicture(120, 200, Rgb565Clamped(60, 90, 160), 0, true));
  Game4.Add("FlyManR", FighterPicture(120, 200, Rgb565Clamped(60, 90, 160), 1, true));
  Game4.Add("FlyHit", BuildPic8Painted(77, 36, [](int32_t X, int32_t Y) -> uint16_t {
    // Two cells of 38 columns hold a small flash of radius 10 and a large one of radius 17. The
    // 77th column wraps to offset 0, which is outside the circle, and stays empty.
    return InEllipse(X % 38, Y, 18, 18, X < 38 ? 10 : 17, X < 38 ? 10 : 17) ? Rgb565Clamped(255, 230, 120) : 0;
  }));
  Game4.Add("FlyShow", BuildPic8Painted(200, 60, [](int32_t X, int32_t Y) -> uint16_t {
    return X < 3 || Y < 3 || X >= 197 || Y >= 57 ? Rgb565Clamped(200, 170, 90) : Rgb565Clamped(70, 50, 30);
  }));
  Game4.Add("FlyLR", BuildPic8Painted(180, 45, [](int32_t X, int32_t Y) -> uint16_t {
    // The cells begin at 0, 45, 91 and 135, which is not an even spacing, so a plain X / 45 would
    // put the third one off by a pixel.
    const int32_t left = X < 91 ? (X < 45 ? 0 : 45) : (X < 135 ? 91 : 135);
    const int32_t x = X - left;
    if (InEllipse(x, Y, 22, 26, 8, 6)) return FlyBodyColour;
    return InEllipse(x, Y, 22, 16, 12, 5) ? Rgb565Clamped(200, 220, 240) : 0;
  }));

  // The quick-blade duel.
  Gb3.Add("QKBG", BuildJpegEntry(640, 480, 3, 20));
  // Five blocks of 52 columns, each followed by a gap of 2, so the blocks can be counted when only
  // part of the bar is drawn.
  Game4.Add("QKLeft", BuildPic8Painted(270, 18, [](int32_t X, int32_t) -> uint16_t { return X % 54 < 52 ? Rgb565Clamped(230, 40, 40) : 0; }));
  Game4.Add("QKRight", BuildPic8Painted(270, 18, [](int32_t X, int32_t) -> uint16_t { return X % 54 < 52 ? Rgb565Clamped(40, 90, 230) : 0; }));
  Game4.Add("QKPStop", FighterPicture(150, 200, Rgb565Clamped(170, 40, 40), 0, false));
  Game4.Add("QKNStop", FighterPicture(150, 200, Rgb565Clamped(40, 40, 170), 0, false));
  Game4.Add("QKPAtck1", FighterPicture(150, 200, Rgb565Clamped(170, 40, 40), 1, true));
  // The second attack frame is 20 pixels wider than the first. The centre moves from 75 to 85, and
  // the arm, which runs to the edge, grows by 10.
  Game4.Add("QKPAtck2", FighterPicture(170, 200, Rgb565Clamped(170, 40, 40), 1, true));
  Game4.Add("QKNDefe", FighterPicture(150, 200, Rgb565Clamped(40, 40, 170), 0, true));
  Game4.Add("QKNAtck1", FighterPicture(150, 200, Rgb565Clamped(40, 40, 170), -1, true));
  Game4.Add("QKNAtck2", FighterPicture(170, 200, Rgb565Clamped(40, 40, 170), -1, true));
  Game4.Add("QKPDefe", FighterPicture(150, 200, Rgb565Clamped(170, 40, 40), 0, true));
  Game4.Add("QKBarr", ArrowStrip(Rgb565Clamped(250, 220, 40)));
  Game4.Add("QKInBG", BuildPic8Painted(545, 50, [](int32_t X, int32_t Y) -> uint16_t {
    return Y < 2 || Y >= 48 || X % 71 < 2 ? Rgb565Clamped(140, 110, 70) : Rgb565Clamped(50, 40, 30);
  }));
  Game4.Add("QKIN", BuildPic8Painted(100, 50, [](int32_t X, int32_t Y) -> uint16_t {
    const int32_t x = X % 50;
    const bool edge = x < 3 || x >= 47 || Y < 3 || Y >= 47;
    // The left cell is an empty frame 3 pixels thick, the right one only a bar along the bottom,
    // columns 5 to 44. Both leave the middle unpainted, so an arrow beneath them stays visible.
    return X < 50 ? (edge ? Rgb565Clamped(220, 220, 220) : 0) : (Y >= 44 && x >= 5 && x < 45 ? Rgb565Clamped(250, 250, 80) : 0);
  }));
  Game4.Add("QKOarr", ArrowStrip(Rgb565Clamped(60, 230, 90)));
  Game4.Add("QKBlood", BuildPic8Painted(564, 204, [](int32_t X, int32_t Y) -> uint16_t {
    const int32_t x = X % 188, frame = X / 188;
    // The stain grows from radii 20 x 15 to 60 x 55 while it thins out: frame 0 paints every third
    // diagonal, frame 1 every fourth and frame 2 every fifth.
    return InEllipse(x, Y, 94, 102, 20 + frame * 20, 15 + frame * 20) && (x + Y) % (3 + frame) == 0 ? Rgb565Clamped(190, 10, 20) : 0;
  }));
}

namespace {

// A figure in a cell: an ellipse body with a head, in Colour; Frame moves
// the limbs a little so that frames differ.
uint16_t Creature(int32_t X, int32_t Y, int32_t Width, int32_t Height, int32_t Frame, uint16_t Colour) {
  // Body, head and legs are tested in this order. The head sits 4 pixels further right in odd
  // frames, and the legs, stripes 4 wide every 18 columns, shift by 5 per frame, so neighbouring
  // frames differ.
  if (InEllipse(X, Y, Width / 2, Height * 3 / 5, Width * 2 / 5, Height / 4)) return Colour;
  if (InEllipse(X, Y, Width / 4 + (Frame % 2) * 4, Height / 3, Width / 8, Height / 7)) return Rgb565Clamped(240, 230, 80);
  if (Y > Height * 4 / 5 && (X + Frame * 5) % 18 < 4 && X > Width / 6 && X < Width * 5 / 6) return Colour;
  return 0;
}

// The poison, eagle, healer, jigsaw and paper-cutting games' pictures; the
// eagle's archives are written here, the others by the caller.
void AddCatchAndCutPictures(MrgWriter& Sheets, MrgWriter& Backgrounds, MrgWriter& DorvGB2, MrgWriter& DorvGame2,
                            MrgWriter& DorvGB3, MrgWriter& DorvGame3, MrgWriter& DorvGame4) {
  // Jigsaw: the pictures and their previews.
  for (const char group : {'1', '2', '3'})
    for (const char number : {'1', '2', '3', '4', '5'}) {
      // Group and number frame the letter: group 2, number 3 gives 2Y3 for the picture and 2S3 for
      // its preview.
      DorvGB3.Add(std::string(1, group) + "Y" + number, BuildJpegEntry(320, 480, 3, 80));
      // Runs from 72 for group 1, number 1 to 240 for group 3, number 5. The groups' ranges do not
      // overlap, so each of the fifteen previews has a shade of its own, and 255 - shade never
      // goes below 0.
      const int32_t shade = (group - '0') * 60 + (number - '0') * 12;
      DorvGame4.Add(std::string(1, group) + "S" + number, BuildPic8Painted(32, 48, [shade](int32_t X, int32_t Y) -> uint16_t {
        return X == 0 || Y == 0 || X == 31 || Y == 47 ? Rgb565Clamped(255, 255, 255) : Rgb565Clamped(shade, 255 - shade, (X * 8) % 256);
      }));
    }
  // Poison: background, creature sheet (four frames, ten rows), hole
  // covers, the box with the wanted-creature frame, the hand.
  Backgrounds.Add("PoisonBG", BuildJpegEntry(640, 480, 3, 80));
  // Ten rows in pairs of one colour: rows 0 and 1 are green, rows 2 and 3 brown and so on. The
  // table is static, so the painting lambda can use it without a capture.
  static const uint16_t CreatureColours[10] = {Rgb565Clamped(60, 160, 60), Rgb565Clamped(60, 160, 60), Rgb565Clamped(150, 80, 40), Rgb565Clamped(150, 80, 40),
                                               Rgb565Clamped(60, 60, 200), Rgb565Clamped(60, 60, 200), Rgb565Clamped(200, 40, 40), Rgb565Clamped(200, 40, 40),
                                               Rgb565Clamped(220, 120, 220), Rgb565Clamped(220, 120, 220)};
  Sheets.Add("Poison01", BuildPic8Painted(368, 600, [](int32_t X, int32_t Y) {
    return Creature(X % 92, Y % 60, 92, 60, X / 92, CreatureColours[Y / 60]);
  }));
  Sheets.Add("Poison02", BuildPic8Painted(1135, 252, [](int32_t X, int32_t Y) -> uint16_t {
    const int32_t x = X % 227;
    // Subtracting a smaller ellipse set 4 rows higher leaves a crescent that is thickest at the
    // bottom, the front lip of the hole. The five cells are alike.
    return Y > 200 && InEllipse(x, Y, 113, 230, 110, 20) && !InEllipse(x, Y, 113, 226, 90, 14) ? Rgb565Clamped(110, 100, 90) : 0;
  }));
  Sheets.Add("Poison03", BuildPic8Painted(605, 94, [](int32_t X, int32_t Y) -> uint16_t {
    // The wanted-creature frame, 80 wide, has to be split off first, since X / 105 would count it
    // as a sixth box cell.
    if (X >= 525) return X < 530 || X >= 600 || Y < 5 || (Y >= 75 && Y < 80) ? Rgb565Clamped(230, 200, 60) : 0;
    const int32_t frame = X / 105, x = X % 105;
    // The lid sinks by 4 rows per frame, from rows 1 to 19 in frame 0 to rows 17 to 35 in frame 4.
    // Above it nothing is painted.
    if (Y < 20 + frame * 4) return Y > frame * 4 ? Rgb565Clamped(120, 80, 30) : 0;
    return x < 6 || x >= 99 || Y >= 88 ? Rgb565Clamped(150, 100, 40) : Rgb565Clamped(40, 30, 20);
  }));
  Sheets.Add("Poison04", BuildPic8Painted(448, 64, [](int32_t X, int32_t Y) -> uint16_t {
    const int32_t x = X % 64, closed = X / 64;
    // The hand narrows from radius 16 to 6 over cells 0 to 5. Cell 6 returns to 16 and is the only
    // one with fingers, stripes 3 wide above the palm.
    if (InEllipse(x, Y, 32, 40, 16 - (closed < 6 ? closed * 2 : 0), 18)) return Rgb565Clamped(240, 200, 160);
    return x > 20 && x < 44 && Y < 30 && (x % 6) < 3 && closed >= 6 ? Rgb565Clamped(240, 200, 160) : 0;
  }));
  // Paper cutting.
  Backgrounds.Add("CutPaper", BuildJpegEntry(640, 480, 3, 80));
  Sheets.Add("Cut03", BuildPic8Painted(70, 236, [](int32_t X, int32_t Y) -> uint16_t {
    if (X >= 2 && X < 42) return Y < 12 ? Rgb565Clamped(150, 100, 50) : (X < 8 || X >= 36) ? Rgb565Clamped(110, 70, 30) : 0;
    // Every tenth row is darker, so that a shift of the paper can be seen.
    if (X >= 43 && Y >= 7) return Y % 10 == 0 ? Rgb565Clamped(200, 200, 190) : Rgb565Clamped(250, 250, 240);
    return 0;
  }));
  Sheets.Add("Cut06", BuildPic8Painted(37, 13, [](int32_t X, int32_t Y) -> uint16_t {
    return X < 10 ? Rgb565Clamped(90, 50, 20) : Y >= 3 && Y < 10 ? Rgb565Clamped(210, 210, 230) : 0;
  }));
  Sheets.Add("WaitCut", BuildPic8Painted(1560, 260, [](int32_t X, int32_t Y) {
    return Creature(X % 390, Y, 390, 260, X / 390, Rgb565Clamped(80, 80, 160));
  }));
  Sheets.Add("BigCut", BuildPic8Painted(1080, 300, [](int32_t X, int32_t Y) -> uint16_t {
    const int32_t x = X % 360, frame = X / 360;
    // A diagonal stroke, 11 columns wide in each row, that moves 20 columns to the right with each
    // of the three frames.
    return std::abs(x - Y - frame * 20) < 6 ? Rgb565Clamped(240, 240, 255) : 0;
  }));
  Sheets.Add("Cut05", BuildPic8Painted(768, 212, [](int32_t X, int32_t Y) -> uint16_t {
    const int32_t x = X % 192, frame = X / 192;
    // The sheet of paper gets narrower and taller: its half width falls from 60 to 30 over the
    // four frames while its half height rises from 30 to 60.
    return std::abs(x - 96) < 60 - frame * 10 && std::abs(Y - 106) < 30 + frame * 10 ? Rgb565Clamped(250, 250, 240) : 0;
  }));
  for (const char* name : {"Cut01", "Cut02", "Cut04"}) {
    // The fifth character is the picture's number; only Cut04 gets the golden colours, the other
    // two share the red ones.
    const bool won = name[4] == '4';
    Sheets.Add(name, BuildPic8Painted(300, 200, [won](int32_t X, int32_t Y) -> uint16_t {
      if (X < 6 || Y < 6 || X >= 294 || Y >= 194) return won ? Rgb565Clamped(230, 200, 40) : Rgb565Clamped(200, 40, 40);
      return won ? Rgb565Clamped(60, 40, 10) : Rgb565Clamped(40, 10, 10);
    }));
  }
  // The healer.
  DorvGB3.Add("HosBack", BuildJpegEntry(640, 480, 3, 80));
  // The three tables go together by index. The robe colour tells the patients apart, while the
  // skeletons are painted alike.
  static const uint16_t Robes[3] = {Rgb565Clamped(200, 200, 250), Rgb565Clamped(250, 210, 200), Rgb565Clamped(210, 250, 200)};
  static const char* const Patients[3] = {"PMLeft", "PMMid", "PMMRight"};
  static const char* const Skeletons[3] = {"SKL", "SKM", "SKR"};
  for (int32_t k = 0; k < 3; ++k) {
    DorvGame3.Add(Patients[k], BuildPic8Painted(80, 540, [k](int32_t X, int32_t Y) {
      return Creature(X, Y % 90, 80, 90, Y / 90, Robes[k]);
    }));
    DorvGame3.Add(Skeletons[k], BuildPic8Painted(80, 90, [](int32_t X, int32_t Y) -> uint16_t {
      return (Y % 12 < 3 && X > 10 && X < 70) || (X > 36 && X < 44) ? Rgb565Clamped(230, 230, 220) : 0;
    }));
  }
  DorvGame3.Add("Ghost", BuildPic8Painted(70, 540, [](int32_t X, int32_t Y) -> uint16_t {
    // Six frames of 90 rows; the figure shrinks from a half height of 40 to 25.
    return InEllipse(X, Y % 90, 35, 45, 25, 40 - (Y / 90) * 3) ? Rgb565Clamped(200, 220, 240) : 0;
  }));
  DorvGame3.Add("Angel", BuildPic8Painted(75, 630, [](int32_t X, int32_t Y) -> uint16_t {
    const int32_t y = Y % 90, frame = Y / 90;
    if (InEllipse(X, y, 37, 50, 12, 30)) return Rgb565Clamped(250, 250, 250);
    return InEllipse(X, y, 37, 35, 35, 8 + frame) ? Rgb565Clamped(250, 230, 120) : 0;
  }));
  DorvGame3.Add("PosCan", BuildPic8Painted(40, 280, [](int32_t X, int32_t Y) -> uint16_t {
    const int32_t y = Y % 70, frame = Y / 70;
    if (InEllipse(X, y, 20, 45, 16, 20)) return Rgb565Clamped(60, 180, 60);
    return X > 14 && X < 26 && y > 10 + frame * 2 && y < 28 ? Rgb565Clamped(150, 100, 50) : 0;
  }));
  DorvGame3.Add("Sword", BuildPic8Painted(40, 100, [](int32_t X, int32_t Y) -> uint16_t {
    const int32_t y = Y % 50, frame = Y / 50;
    return std::abs(X - 20 - frame) < 2 && y > 2 && y < 48 ? Rgb565Clamped(220, 220, 240) : 0;
  }));
  // Each column has its own mix, from red 230 and green 40 on the left to red 83 and green 236 on
  // the right, so a pixel shows how far along the bar it was taken.
  DorvGame3.Add("LifeBar", BuildPic8Painted(50, 5, [](int32_t X, int32_t) { return Rgb565Clamped(230 - X * 3, 40 + X * 4, 40); }));
  // The eagle flight: three backgrounds, the eagle and the man.
  for (const char* name : {"m1", "m2", "m3"}) DorvGB2.Add(name, BuildJpegEntry(640, 480, 3, 80));
  DorvGame2.Add("Eagle", BuildPic8Painted(1280, 320, [](int32_t X, int32_t Y) -> uint16_t {
    // Eight wing positions across and two rows down. In the upper row the head is at column 115,
    // facing right; in the lower row, where left is 1, it is at 45.
    const int32_t x = X % 160, y = Y % 160, wing = X / 160, left = Y / 160;
    if (InEllipse(x, y, 80, 100, 30, 18)) return Rgb565Clamped(110, 70, 30);
    if (InEllipse(x, y, left ? 45 : 115, 95, 10, 8)) return Rgb565Clamped(240, 220, 100);
    // Lift goes 0, 10, 20, 30, 40 and back to 10, so the cycle closes smoothly. Half of it is
    // added to the wings' top edge, which moves between rows 60 and 80 while the lower edge stays
    // put.
    const int32_t lift = (wing < 4 ? wing : 8 - wing) * 10;
    return y > 60 + lift / 2 && y < 100 && std::abs(x - 80) < 78 && std::abs(x - 80) > 25 ? Rgb565Clamped(90, 60, 25) : 0;
  }));
  DorvGame2.Add("EagleMan", BuildPic8Painted(248, 186, [](int32_t X, int32_t Y) -> uint16_t {
    // This small red shape lies within one of the 62-pixel cells, so it has to be tested first or
    // the figure would be painted over its place.
    if (X >= 138 && X < 155 && Y >= 98 && Y < 120) return InEllipse(X, Y, 146, 109, 7, 10) ? Rgb565Clamped(230, 40, 40) : 0;
    return Creature(X % 62, Y % 62, 62, 62, X / 62, Rgb565Clamped(40, 120, 200));
  }));
}

}  // namespace
