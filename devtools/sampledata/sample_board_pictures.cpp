// The Chinese chess, Go and five-in-a-row tables' sample pictures
// (pic\DorvGame4.mrg).
#include <cstdio>
#include <string>
#include <vector>

#include "table_drawing.h"
#include "table_game_pictures.h"

namespace {

using namespace table_drawing;

const uint16_t BoardWood = Colour(226, 186, 122), BoardWoodGrain = Colour(212, 170, 106);
const uint16_t GridInk = Colour(70, 40, 16);
const uint16_t PanelLacquer = Colour(44, 26, 18), PanelEdge = Colour(150, 104, 56);
const uint16_t RiverWater = Colour(168, 196, 204);

// The side panel at the boards' right, from x Left to the picture's edge:
// dark lacquer framed in wood, and the wells of the two players' figures
// (65 x 64 from WellX across, UpperWellY and LowerWellY down).
void SidePanel(Picture& P, int32_t Left, int32_t WellX, int32_t UpperWellY, int32_t LowerWellY) {
  P.Fill(Left, 0, P.Width(), P.Height(), PanelLacquer);
  P.Bevel(Left, 0, P.Width(), P.Height(), PanelEdge, Shade(PanelEdge, -0.5), 3);
  for (const int32_t top : {UpperWellY, LowerWellY}) {
    P.Fill(WellX - 2, top - 2, WellX + 67, top + 66, Colour(24, 14, 10));
    P.Frame(WellX - 2, top - 2, WellX + 67, top + 66, PanelEdge);
  }
}

// The wood of a board, with its grain.
void Wood(Picture& P, int32_t Right) {
  P.Fill(0, 0, Right, P.Height(), BoardWood);
  P.Grain(0, 0, Right, P.Height(), BoardWoodGrain, Right);
  P.Bevel(0, 0, Right, P.Height(), Shade(BoardWood, 0.3), Shade(BoardWood, -0.45), 3);
}

// The chess board, drawn at (260, 0) of the screen: the lines through the
// pieces' centres (column x + 21, row y + 23 of their places), the palaces'
// diagonals, the river with its inscription, the marks of the cannons' and
// soldiers' points, and the panel of the clocks and buttons from x 700.
constexpr int32_t ChessColumnX[9] = {269, 316, 363, 411, 460, 507, 553, 603, 650};
constexpr int32_t ChessRowY[10] = {6, 51, 96, 145, 194, 244, 290, 337, 387, 434};
double ChessX(int32_t Column) { return ChessColumnX[Column] + 21 - 260 + 0.5; }
double ChessY(int32_t Row) { return ChessRowY[Row] + 23 + 0.5; }

// The river's words, in the band of the river's sign (y 220 .. 244 of the
// screen); "楚  河" centred on x 385, "漢  界" on x 577.
constexpr double RiverWordsY = 232 + 0.5, RiverLeftX = 385.5, RiverRightX = 577.5;
void RiverWords(Picture& P, double Cx, double Cy, const std::string& Words) {
  TextStyle style;
  style.Size = 21;
  style.Ink = Colour(40, 70, 110);
  style.Font = Face::CjkBold;
  Letter(P, Words, Cx, Cy, style);
}

std::string ChessBoard() {
  Picture p(540, 484);
  Wood(p, 440);
  const double left = ChessX(0), right = ChessX(8), top = ChessY(0), bottom = ChessY(9);
  p.Fill(int32_t(left), int32_t(ChessY(4)), int32_t(right) + 1, int32_t(ChessY(5)), RiverWater);
  for (int32_t r = 0; r < 10; ++r) p.Stroke(left, ChessY(r), right, ChessY(r), 1.5, GridInk);
  for (int32_t c = 0; c < 9; ++c) {
    const bool edge = c == 0 || c == 8;
    p.Stroke(ChessX(c), top, ChessX(c), edge ? bottom : ChessY(4), 1.5, GridInk);
    if (!edge) p.Stroke(ChessX(c), ChessY(5), ChessX(c), bottom, 1.5, GridInk);
  }
  p.Frame(int32_t(left) - 5, int32_t(top) - 5, int32_t(right) + 6, int32_t(bottom) + 6, GridInk);
  for (const int32_t r : {0, 7}) {
    p.Stroke(ChessX(3), ChessY(r), ChessX(5), ChessY(r + 2), 1.2, GridInk);
    p.Stroke(ChessX(5), ChessY(r), ChessX(3), ChessY(r + 2), 1.2, GridInk);
  }
  // The small corner marks of the cannons' and soldiers' points.
  const auto mark = [&p](int32_t C, int32_t R) {
    const double x = ChessX(C), y = ChessY(R);
    for (const double sx : {-1.0, 1.0})
      for (const double sy : {-1.0, 1.0}) {
        if ((C == 0 && sx < 0) || (C == 8 && sx > 0)) continue;
        p.Stroke(x + sx * 4, y + sy * 4, x + sx * 10, y + sy * 4, 1.2, GridInk);
        p.Stroke(x + sx * 4, y + sy * 4, x + sx * 4, y + sy * 10, 1.2, GridInk);
      }
  };
  for (const int32_t r : {2, 7}) mark(1, r), mark(7, r);
  for (const int32_t r : {3, 6})
    for (int32_t c = 0; c < 9; c += 2) mark(c, r);
  RiverWords(p, RiverLeftX - 260, RiverWordsY, "楚  河");
  RiverWords(p, RiverRightX - 260, RiverWordsY, "漢  界");
  SidePanel(p, 440, 716 - 260, 49, 389);
  return p.Entry8();
}

// The river's sign shown with the simplified characters, at (292, 220):
// the same words on the same water.
std::string RiverSign() {
  Picture p(160, 24, RiverWater);
  RiverWords(p, RiverLeftX - 292, RiverWordsY - 220, "楚  河");
  return p.Entry8();
}

// The mark round a selected or last moved piece: bright corner brackets.
std::string PieceMark() {
  Picture p(47, 51);
  const uint16_t c = Colour(60, 240, 60);
  for (const double x : {2.0, 44.0})
    for (const double y : {2.0, 48.0}) {
      const double dx = x < 20 ? 10 : -10, dy = y < 20 ? 10 : -10;
      p.Stroke(x, y, x + dx, y, 3, c);
      p.Stroke(x, y, x, y + dy, 3, c);
    }
  return p.Entry8();
}

// A button strip of three 86 x 48 frames: hovered at 0, normal at 87,
// pressed at 173.
std::string TableButton(const std::string& Caption) {
  Picture p(258, 48);
  ButtonFace(p, 0, 0, 86, 48, Caption, Press::Lit);
  ButtonFace(p, 87, 0, 86, 48, Caption, Press::Raised);
  ButtonFace(p, 173, 0, 85, 48, Caption, Press::Pressed);
  return p.Entry8();
}

}  // namespace

TPictureEntries ChessBoardEntries() {
  TPictureEntries e;
  e.emplace_back("ChessBg", ChessBoard());
  for (int32_t n = 1; n <= 14; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "chess%.3d", n);
    e.emplace_back(name, ChessPiece(43, 47, n).Entry8());
  }
  e.emplace_back("chess015", PieceMark());
  e.emplace_back("chess1", RiverSign());
  return e;
}

namespace {

// A Go or five-in-a-row board: the 19 lines each way through the points'
// centres (32 + 21 k across and 55 + 21 k down, from the board's corner),
// the star points, and the side panel from x 430.
std::string GoBoard(uint16_t Tint) {
  Picture p(537, 487);
  Wood(p, 430);
  if (Tint != Clear)
    for (int32_t y = 6; y < 481; ++y)
      for (int32_t x = 6; x < 424; ++x) p.Set(x, y, Mix(p.At(x, y), Tint, 0.25));
  const double x0 = 32.5, y0 = 55.5, step = 21;
  for (int32_t k = 0; k < 19; ++k) {
    const double w = k == 0 || k == 18 ? 2 : 1;
    p.Stroke(x0, y0 + step * k, x0 + step * 18, y0 + step * k, w, GridInk);
    p.Stroke(x0 + step * k, y0, x0 + step * k, y0 + step * 18, w, GridInk);
  }
  for (const int32_t i : {3, 9, 15})
    for (const int32_t j : {3, 9, 15}) p.Disc(x0 + step * i, y0 + step * j, 3, GridInk);
  SidePanel(p, 430, 718 - 263, 37, 389);
  return p.Entry8();
}

// The two stones side by side, 20 x 20 each: black with a soft gleam, white
// with a grey shade.
std::string Stones() {
  Picture p(40, 20);
  p.Disc(10, 10, 9.6, Colour(16, 16, 18));
  p.Disc(8, 7, 3.2, Colour(70, 70, 76));
  p.Disc(7.5, 6.5, 1.5, Colour(130, 130, 136));
  p.Disc(30, 10, 9.6, Colour(110, 110, 104));
  p.Disc(29.6, 9.6, 9, Colour(236, 234, 226));
  p.Disc(28, 7.5, 4, Colour(252, 252, 248));
  return p.Entry8();
}

// The marker of the last move and of the point under the mouse: a red ring.
std::string StoneMarker() {
  Picture p(24, 24);
  p.Ring(12, 12, 8.5, 11.5, Colour(230, 30, 30));
  return p.Entry8();
}

}  // namespace

TPictureEntries GoTableEntries() {
  TPictureEntries e;
  e.emplace_back("BWBG1", GoBoard(Clear));
  e.emplace_back("BWBG2", GoBoard(Colour(250, 220, 160)));
  e.emplace_back("BWSel", StoneMarker());
  e.emplace_back("BWChess", Stones());
  // The simplified characters' strips end in "s", the traditional ones not.
  const std::pair<const char*, const char*> buttons[] = {
      {"chess3s", "认输"}, {"chess3", "認輸"}, {"chess2s", "求和"},  {"chess2", "求和"},
      {"BWHands", "虚手"}, {"BWHand", "虛手"}, {"BWStops", "中止"}, {"BWStop", "中止"}};
  for (const auto& [name, caption] : buttons) e.emplace_back(name, TableButton(caption));
  return e;
}
