// The dice tables' sample pictures: the table against the house
// (pic\Gamble1.mrg, its board pic\GambleBG.mrg) and the team table, which
// the odd-or-even dice share (pic\Gamble2.mrg, pic\GambleB2.mrg).
#include <cmath>
#include <string>
#include <vector>

#include "table_drawing.h"
#include "table_game_pictures.h"

namespace {

using namespace table_drawing;

const uint16_t DiceFelt = Colour(20, 86, 56), SpotLine = Colour(236, 200, 96), SpotFill = Colour(28, 104, 68);
const uint16_t CupRed = Colour(150, 30, 24), CupDark = Colour(90, 16, 12), CupGold = Colour(230, 190, 80);
const uint16_t LabelInk = Colour(255, 236, 150);

// A pair of button pictures, normal and pressed.
std::string DiceButton(const std::string& Caption, bool Pressed) {
  Picture p(138, 43);
  ButtonFace(p, 0, 0, 138, 43, Caption, Pressed ? Press::Pressed : Press::Raised);
  return p.Entry8();
}

// The cup over the dice, leaning by Lean (-1 .. 1) while it shakes.
std::string Cup(double Lean) {
  Picture p(60, 80);
  const double top = 4, bottom = 76, sway = Lean * 6;
  p.Polygon({{14 + sway, top}, {46 + sway, top}, {57, bottom}, {3, bottom}}, CupDark);
  p.Polygon({{16 + sway, top + 2}, {44 + sway, top + 2}, {54, bottom - 2}, {6, bottom - 2}}, CupRed);
  p.Fill(4, int32_t(bottom - 10), 57, int32_t(bottom - 6), CupGold);
  p.Ellipse(30 + sway, top + 2, 16, 3, CupGold);
  p.Stroke(24 + sway, 20, 20, 60, 3, Shade(CupRed, 0.3));
  return p.Entry8();
}

// The plate the cup stands on.
std::string CupBase() {
  Picture p(100, 60);
  p.Ellipse(50, 32, 49, 26, Colour(120, 90, 40));
  p.Ellipse(50, 29, 46, 22, Colour(230, 220, 190));
  p.Ellipse(50, 29, 38, 16, Colour(250, 246, 232));
  return p.Entry8();
}

// A gaming chip.
std::string Chip() {
  Picture p(40, 30);
  p.Ellipse(20, 17, 19, 12, Colour(120, 20, 20));
  p.Ellipse(20, 14, 19, 12, Colour(210, 40, 30));
  p.Ring(20, 14, 9, 12, Colour(250, 240, 220));
  TextStyle style;
  style.Size = 11;
  style.Ink = Colour(255, 255, 240);
  style.Font = Face::CjkBold;
  Letter(p, "注", 20, 14, style);
  return p.Entry8();
}

std::string DieEntry(int32_t Size, int32_t Face) { return DieFace(Size, Size, Face).Entry8(); }

// A bet spot of the board: a box with its words.
struct Spot {
  int32_t L, T, R, B;
  std::vector<std::string> Words;
  int32_t Triple = 0;  // a triple's face, drawn as three dice
};

// The board of the table against the house: the 26 spots where the table
// reads its clicks (totals 3 to 18, the six triples, small, odd, big and
// even), the cup's corner and the places of the purse and the total bet.
std::string HouseBoard(bool Simplified) {
  Picture p(800, 600, DiceFelt);
  for (int32_t y = 0; y < 600; y += 3)
    for (int32_t x = (y * 7) % 5; x < 800; x += 5) p.Set(x, y, Shade(DiceFelt, -0.15));
  std::vector<Spot> spots;
  const int32_t totals[16][4] = {{253, 162, 317, 198}, {322, 162, 386, 198}, {393, 162, 457, 198}, {460, 162, 524, 198},
                                 {248, 202, 313, 241}, {320, 202, 385, 241}, {395, 202, 460, 241}, {464, 202, 529, 241},
                                 {242, 245, 313, 287}, {316, 245, 387, 287}, {392, 245, 463, 287}, {466, 245, 537, 287},
                                 {237, 292, 308, 338}, {314, 292, 385, 338}, {392, 292, 463, 338}, {469, 292, 540, 338}};
  static const int32_t odds[16] = {200, 60, 30, 20, 12, 8, 7, 7, 7, 7, 8, 12, 20, 30, 60, 200};
  for (int32_t i = 0; i < 16; ++i)
    spots.push_back({totals[i][0], totals[i][1], totals[i][2], totals[i][3],
                     {std::to_string(i + 3), "1:" + std::to_string(odds[i])}});
  const int32_t triples[6][2] = {{150, 221}, {231, 302}, {310, 381}, {393, 464}, {472, 543}, {553, 624}};
  for (int32_t k = 0; k < 6; ++k) spots.push_back({triples[k][0], 342, triples[k][1], 390, {}, k + 1});
  spots.push_back({191, 155, 247, 235, {"小", "4-10"}});
  spots.push_back({170, 245, 230, 338, {Simplified ? "单" : "單"}});
  spots.push_back({539, 182, 607, 242, {"大", "11-17"}});
  spots.push_back({548, 244, 611, 336, {Simplified ? "双" : "雙"}});
  for (const Spot& s : spots) {
    p.RoundBox(s.L, s.T, s.R, s.B, 5, SpotLine);
    p.RoundBox(s.L + 2, s.T + 2, s.R - 2, s.B - 2, 4, SpotFill);
    TextStyle style;
    style.Font = Face::CjkBold;
    style.Ink = LabelInk;
    const double cx = (s.L + s.R) / 2.0, cy = (s.T + s.B) / 2.0;
    if (s.Triple) {
      for (int32_t d = 0; d < 3; ++d) p.Paste(DieFace(16, 16, s.Triple), int32_t(cx - 26 + 18 * d), int32_t(cy - 14));
      style.Size = 11;
      Letter(p, "1:200", cx, cy + 14, style);
      continue;
    }
    style.Size = s.Words[0].size() > 2 ? 28 : 20;
    if (s.Words.size() == 1) {
      Letter(p, s.Words[0], cx, cy, style);
      continue;
    }
    Letter(p, s.Words[0], cx, cy - 7, style);
    style.Size = 11;
    style.Font = Face::Cjk;
    Letter(p, s.Words[1], cx, cy + (s.B - s.T) / 2.0 - 9, style);
  }
  TextStyle title;
  title.Size = 40;
  title.Ink = LabelInk;
  title.Halo = Colour(90, 40, 10);
  title.HaloWidth = 2;
  title.Font = Face::CjkBold;
  Letter(p, Simplified ? "骰宝" : "骰寶", 140, 60, title);
  // The purse (660, 255) and the total bet (660, 344), each under its name.
  TextStyle label;
  label.Size = 16;
  label.Ink = LabelInk;
  label.Font = Face::CjkBold;
  for (const auto& [y, text] : {std::pair{255, Simplified ? "现金" : "現金"}, {344, Simplified ? "下注总额" : "下注總額"}}) {
    p.RoundBox(652, y - 4, 772, y + 26, 5, Colour(10, 40, 26));
    p.Frame(652, y - 4, 772, y + 26, SpotLine);
    Letter(p, text, 712, y - 16, label);
  }
  p.Bevel(0, 0, 800, 600, Colour(170, 112, 60), Colour(90, 50, 20), 8);
  return p.JpegEntry(88);
}

// The team table's board: felt in a wooden rim, the dice's bowl, the row
// of the players' points and the three value boxes' places.
std::string TeamBoard() {
  Picture p(800, 600, DiceFelt);
  for (int32_t y = 0; y < 600; y += 3)
    for (int32_t x = (y * 7) % 5; x < 800; x += 5) p.Set(x, y, Shade(DiceFelt, -0.15));
  p.Ellipse(400, 236, 120, 58, Colour(120, 90, 40));
  p.Ellipse(400, 232, 114, 52, Colour(236, 228, 204));
  p.Ellipse(400, 232, 100, 42, Colour(250, 246, 236));
  p.Fill(4, 30, 300, 62, Colour(10, 40, 26));
  p.Frame(4, 30, 300, 62, SpotLine);
  TextStyle style;
  style.Size = 14;
  style.Ink = LabelInk;
  style.Font = Face::CjkBold;
  Letter(p, "点数", 30, 20, style);
  p.Bevel(0, 0, 800, 600, Colour(170, 112, 60), Colour(90, 50, 20), 8);
  return p.JpegEntry(88);
}

// A label of the team table.
std::string Label(const std::string& Text) {
  Picture p(80, 24);
  TextStyle style;
  style.Size = 18;
  style.Ink = LabelInk;
  style.Halo = Colour(20, 40, 20);
  style.Font = Face::CjkBold;
  Letter(p, Text, 40, 12, style);
  return p.Entry8();
}

// A value box.
std::string ValueBox() {
  Picture p(120, 30);
  p.RoundBox(0, 0, 120, 30, 5, SpotLine);
  p.RoundBox(2, 2, 118, 28, 4, Colour(10, 40, 26));
  return p.Entry8();
}

// A frame of the throw: two dice tumbling down from the top of the 260 x 180
// picture towards the bowl, turning as they fall.
std::string ThrowFrame(int32_t Frame) {
  Picture p(260, 180);
  const double t = Frame / 12.0;
  for (int32_t d = 0; d < 2; ++d) {
    const double cx = 90 + 70 * d + 20 * std::sin(t * 6 + d), cy = 20 + 140 * t - 30 * std::sin(t * 3.14159) * d;
    const double a = t * 9 + d * 1.3, r = 17;
    std::vector<std::pair<double, double>> corners;
    for (int32_t k = 0; k < 4; ++k) corners.emplace_back(cx + r * std::cos(a + k * 1.5708), cy + r * std::sin(a + k * 1.5708));
    p.Polygon(corners, Colour(90, 80, 70));
    std::vector<std::pair<double, double>> face;
    for (int32_t k = 0; k < 4; ++k) face.emplace_back(cx + (r - 2) * std::cos(a + k * 1.5708), cy + (r - 2) * std::sin(a + k * 1.5708));
    p.Polygon(face, Colour(250, 248, 240));
    const int32_t pips = (Frame + d * 3) % 6 + 1;
    for (int32_t k = 0; k < pips; ++k) {
      const double pa = a + k * 6.2832 / pips;
      p.Disc(cx + (pips == 1 ? 0 : 7 * std::cos(pa)), cy + (pips == 1 ? 0 : 7 * std::sin(pa)), 2.2,
             pips == 1 || pips == 4 ? Colour(210, 20, 20) : Colour(20, 20, 30));
    }
  }
  return p.Entry8();
}

}  // namespace

TPictureEntries HouseDiceEntries() {
  TPictureEntries e;
  for (int32_t d = 1; d <= 6; ++d) e.emplace_back("Dice" + std::to_string(d), DieEntry(20, d));
  for (int32_t k = 1; k <= 6; ++k) e.emplace_back("Cup" + std::to_string(k), Cup(std::sin(k * 1.0472)));
  e.emplace_back("Cup", Cup(0));
  e.emplace_back("CupBase", CupBase());
  e.emplace_back("5o", Chip());
  // Normal and pressed: "a" then "b" in the traditional characters; the
  // simplified characters' confirm and repeat buttons take "bs" normal and
  // "as" pressed, their leave button "as" normal and "bs" pressed.
  e.emplace_back("BtnDice1a", DiceButton("確定下注", false));
  e.emplace_back("BtnDice1b", DiceButton("確定下注", true));
  e.emplace_back("BtnDice1bs", DiceButton("确定下注", false));
  e.emplace_back("BtnDice1as", DiceButton("确定下注", true));
  e.emplace_back("BtnDice2a", DiceButton("重複下注", false));
  e.emplace_back("BtnDice2b", DiceButton("重複下注", true));
  e.emplace_back("BtnDice2bs", DiceButton("重复下注", false));
  e.emplace_back("BtnDice2as", DiceButton("重复下注", true));
  e.emplace_back("Leavea", DiceButton("離開", false));
  e.emplace_back("Leaveb", DiceButton("離開", true));
  e.emplace_back("Leaveas", DiceButton("离开", false));
  e.emplace_back("Leavebs", DiceButton("离开", true));
  return e;
}

TPictureEntries TeamDiceEntries() {
  TPictureEntries e;
  e.emplace_back("Con1", DiceButton("設定賭注", false));
  e.emplace_back("Con2", DiceButton("設定賭注", true));
  e.emplace_back("Con1s", DiceButton("设定赌注", false));
  e.emplace_back("Con2s", DiceButton("设定赌注", true));
  e.emplace_back("Throw1", DiceButton("擲骰子", false));
  e.emplace_back("Throw2", DiceButton("擲骰子", true));
  e.emplace_back("Throw1s", DiceButton("掷骰子", false));
  e.emplace_back("Throw2s", DiceButton("掷骰子", true));
  const std::pair<const char*, const char*> labels[] = {{"Bet", "賭注"},   {"Bets", "赌注"},  {"Total", "彩池"},
                                                        {"Totals", "彩池"}, {"Money", "現金"}, {"Moneys", "现金"}};
  for (const auto& [name, text] : labels) e.emplace_back(name, Label(text));
  e.emplace_back("Space", ValueBox());
  // The throw's frames 0-12: "100" .. "109", then "1010" .. "1012".
  for (int32_t k = 0; k < 13; ++k) e.emplace_back((k < 10 ? "10" : "1") + std::to_string(k), ThrowFrame(k));
  for (int32_t d = 1; d <= 6; ++d) e.emplace_back(std::to_string(d), DieEntry(40, d));
  return e;
}

TPictureEntries HouseDiceBackgrounds() { return {{"DiceBG", HouseBoard(false)}, {"DiceBG1s", HouseBoard(true)}}; }

TPictureEntries TeamDiceBackgrounds() { return {{"BG2", TeamBoard()}}; }
