// The mahjong table's and find-the-cake's sample pictures (pic\DorvGame4.mrg,
// the cake background for pic\DorvGB3.mrg).
#include <cmath>
#include <string>
#include <vector>

#include "platform/gb_text.h"

#include "table_drawing.h"
#include "table_game_pictures.h"

namespace {

using namespace table_drawing;

const uint16_t Ivory = Colour(247, 242, 226), IvoryShade = Colour(222, 214, 190), TileRim = Colour(70, 64, 48);
const uint16_t BackGreen = Colour(28, 118, 72), BackGreenDark = Colour(16, 80, 48);
const uint16_t TileRed = Colour(200, 30, 30), TileGreen = Colour(20, 130, 60), TileBlue = Colour(30, 60, 170);
const uint16_t TileInk = Colour(20, 24, 40);
const uint16_t Felt = Colour(26, 104, 66), FeltDark = Colour(18, 80, 50), FeltLight = Colour(40, 126, 82);
const uint16_t TableWood = Colour(110, 66, 34), TableWoodLight = Colour(170, 112, 60);
const uint16_t Yellow = Colour(255, 230, 80);

// The face's colour cycle of the dots and bamboos, as the tiles are painted.
uint16_t SuitColour(int32_t Suit, int32_t Index) {
  static const uint16_t dots[3] = {TileBlue, TileGreen, TileRed};
  return Suit == 2 ? dots[Index % 3] : Index % 5 == 4 ? TileRed : TileGreen;
}

// The places of a tile's n dots or bamboos in a unit face (0..1 across,
// 0..1 down), as they are laid out on the tiles.
std::vector<std::pair<double, double>> PipPlaces(int32_t N) {
  switch (N) {
    case 1: return {{0.5, 0.5}};
    case 2: return {{0.5, 0.25}, {0.5, 0.75}};
    case 3: return {{0.2, 0.18}, {0.5, 0.5}, {0.8, 0.82}};
    case 4: return {{0.27, 0.27}, {0.73, 0.27}, {0.27, 0.73}, {0.73, 0.73}};
    case 5: return {{0.22, 0.2}, {0.78, 0.2}, {0.5, 0.5}, {0.22, 0.8}, {0.78, 0.8}};
    case 6: return {{0.27, 0.17}, {0.73, 0.17}, {0.27, 0.5}, {0.73, 0.5}, {0.27, 0.83}, {0.73, 0.83}};
    case 7:
      return {{0.18, 0.12}, {0.5, 0.24}, {0.82, 0.36}, {0.27, 0.62}, {0.73, 0.62}, {0.27, 0.88}, {0.73, 0.88}};
    case 8:
      return {{0.27, 0.12}, {0.73, 0.12}, {0.27, 0.37}, {0.73, 0.37}, {0.27, 0.63}, {0.73, 0.63}, {0.27, 0.88},
              {0.73, 0.88}};
    default:
      return {{0.18, 0.17}, {0.5, 0.17}, {0.82, 0.17}, {0.18, 0.5}, {0.5, 0.5}, {0.82, 0.5}, {0.18, 0.83}, {0.5, 0.83},
              {0.82, 0.83}};
  }
}

// How many rows the bamboos of tile N stand in, which sets their length.
constexpr int32_t StickRows[10] = {1, 1, 2, 3, 2, 3, 3, 4, 4, 3};

// A dot: a ring with a hub, the one-dot tile's a large flower of rings.
void Dot(Picture& P, double Cx, double Cy, double R, uint16_t C) {
  P.Disc(Cx, Cy, R, C);
  if (R >= 3) P.Ring(Cx, Cy, R * 0.45, R * 0.7, Ivory);
  if (R >= 5) P.Ring(Cx, Cy, R * 0.2, R * 0.32, Ivory);
}

// A bamboo stick standing W wide and H high round (Cx, Cy), with its nodes.
void Stick(Picture& P, double Cx, double Cy, double W, double H, uint16_t C) {
  P.RoundBox(Cx - W / 2, Cy - H / 2, Cx + W / 2, Cy + H / 2, W / 2.5, C);
  P.Fill(int32_t(std::lround(Cx - W / 2)), int32_t(std::lround(Cy)), int32_t(std::lround(Cx + W / 2)),
         int32_t(std::lround(Cy)) + 1, Shade(C, -0.45));
}

// The face of suit Suit's tile N on the box (L, T, W, H), W <= H.
void UprightFace(Picture& P, double L, double T, double W, double H, int32_t Suit, int32_t N) {
  static const char* const numerals[10] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
  static const char* const honours[10] = {"", "东", "南", "西", "北", "中", "發", "白", "", ""};
  static const char* const flowers[10] = {"", "春", "夏", "秋", "冬", "梅", "兰", "竹", "菊", "花"};
  static const uint16_t flowerInks[10] = {0,        TileGreen, TileRed, Colour(210, 110, 20), TileBlue,
                                          TileRed,  Colour(130, 50, 150), TileGreen, Colour(180, 130, 20), TileRed};
  const double cx = L + W / 2, cy = T + H / 2;
  TextStyle style;
  style.Size = int32_t(std::lround(std::min(W, H) * 0.78));
  if (Suit == 0) {
    style.Size = int32_t(std::lround(W * 0.64));
    style.Ink = TileInk;
    style.Font = Face::CjkBold;
    Letter(P, numerals[N], cx, T + H * 0.25, style);
    style.Ink = TileRed;
    style.Font = Face::CjkBold;
    Letter(P, "万", cx, T + H * 0.72, style);
  } else if (Suit == 1 || Suit == 2) {
    const auto places = PipPlaces(N);
    const double scale = N == 1 ? 0.85 : N <= 2 ? 0.42 : N <= 6 ? 0.36 : 0.28;
    for (size_t k = 0; k < places.size(); ++k) {
      const double x = L + places[k].first * W, y = T + places[k].second * H;
      const uint16_t c = N == 1 ? TileRed : SuitColour(Suit, int32_t(k) + (N == 5 && k == 2 ? 2 : 0));
      if (Suit == 2) Dot(P, x, y, std::min(W, H) * scale / 2 + (N == 1 ? 0 : 0.3), c);
      else Stick(P, x, y, std::max(2.2, W * (N == 1 ? 0.3 : 0.17)), H * 0.78 / StickRows[N], c);
    }
  } else if (Suit == 3) {
    if (N > 7) return;
    style.Font = Face::CjkBold;
    style.Ink = N == 5 ? TileRed : N == 6 ? TileGreen : N == 7 ? TileBlue : TileInk;
    if (N == 7) P.Frame(int32_t(L + 1), int32_t(T + 1), int32_t(L + W - 1), int32_t(T + H - 1), TileBlue);
    Letter(P, honours[N], cx, cy, style);
  } else {
    style.Ink = flowerInks[N];
    style.Font = Face::CjkBold;
    Letter(P, flowers[N], cx, cy, style);
  }
}

// The face drawn lying (wider than high): the characters side by side,
// the rest turned a quarter.
void LyingFace(Picture& P, int32_t L, int32_t T, int32_t W, int32_t H, int32_t Suit, int32_t N, bool Clockwise) {
  if (Suit == 0) {
    static const char* const numerals[10] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    TextStyle style;
    style.Size = std::min(int32_t(H * 0.62), W / 2);
    style.Ink = TileInk;
    style.Font = Face::CjkBold;
    Letter(P, numerals[N], L + W * 0.25, T + H / 2.0, style);
    style.Ink = TileRed;
    Letter(P, "万", L + W * 0.74, T + H / 2.0, style);
    return;
  }
  if (Suit >= 3) {
    UprightFace(P, L + (W - H) / 2.0, T, H, H, Suit, N);
    return;
  }
  Picture face(H, W);
  UprightFace(face, 0, 0, H, W, Suit, N);
  P.Paste(face.Turned(Clockwise), L, T);
}

// A tile of view seat View (1 bottom, 2 right, 3 top, 4 left): the face,
// its rim and the green back's edge on the side away from the viewer.
Picture Tile(int32_t View, int32_t Suit, int32_t N) {
  const bool upright = View == 1 || View == 3;
  Picture p(upright ? 21 : 28, upright ? 32 : 24);
  const int32_t w = p.Width(), h = p.Height();
  p.RoundBox(0, 0, w, h, 2.5, TileRim);
  p.RoundBox(1, 1, w - 1, h - 1, 2, BackGreen);
  if (upright) {
    const int32_t faceTop = View == 1 ? 1 : 6, faceBottom = View == 1 ? 26 : 31;
    p.RoundBox(1, faceTop, w - 1, faceBottom, 2, Ivory);
    p.Fill(1, View == 1 ? faceBottom - 1 : faceTop, w - 1, View == 1 ? faceBottom : faceTop + 1, IvoryShade);
    UprightFace(p, 2.5, faceTop + 1.5, w - 5, faceBottom - faceTop - 3, Suit, N);
  } else {
    const int32_t faceLeft = View == 2 ? 1 : 4, faceRight = View == 2 ? 24 : 27;
    p.RoundBox(faceLeft, 1, faceRight, h - 1, 2, Ivory);
    LyingFace(p, faceLeft + 1, 2, faceRight - faceLeft - 2, h - 4, Suit, N, View == 4);
  }
  return p;
}

// Nine tiles of a suit side by side.
std::string TileStrip(int32_t View, int32_t Suit) {
  const bool upright = View == 1 || View == 3;
  const int32_t w = upright ? 21 : 28, h = upright ? 32 : 24;
  Picture strip(9 * w, h);
  for (int32_t n = 1; n <= 9; ++n) strip.Paste(Tile(View, Suit, n), w * (n - 1), 0);
  return strip.Entry8();
}

// A tile's back, or a standing tile's edge, W x H.
Picture Back(int32_t W, int32_t H) {
  Picture p(W, H);
  p.RoundBox(0, 0, W, H, 2.5, TileRim);
  p.RoundBox(1, 1, W - 1, H - 1, 2, BackGreen);
  p.RoundBox(3, 3, W - 3, H - 3, 1.5, BackGreenDark);
  p.RoundBox(4, 4, W - 4, H - 4, 1, BackGreen);
  return p;
}

// A standing tile seen from the side of the right (Ivory on the left) or the
// left seat.
Picture StandingEdge(bool FaceLeft) {
  Picture p(12, 24);
  p.RoundBox(0, 0, 12, 24, 2, TileRim);
  p.RoundBox(1, 1, 11, 23, 1.5, BackGreen);
  p.Fill(FaceLeft ? 1 : 7, 1, FaceLeft ? 5 : 11, 23, Ivory);
  return p;
}

// A frame of Thickness round a clear middle.
Picture Highlight(int32_t W, int32_t H, uint16_t C, int32_t Thickness) {
  Picture p(W, H);
  p.Bevel(0, 0, W, H, C, C, Thickness);
  return p;
}

// A button: frames enabled and greyed side by side.
std::string MjButton(int32_t W, int32_t H, const std::string& Caption) {
  Picture p(2 * W, H);
  ButtonFace(p, 0, 0, W, H, Caption, Press::Raised);
  ButtonFace(p, W, 0, W, H, Caption, Press::Greyed);
  return p.Entry8();
}

// An announcement: the claim's character, large, gold over a dark ring.
std::string Announcement(const std::string& Character, uint16_t Ring) {
  Picture p(56, 56);
  p.Disc(28, 28, 27, Colour(60, 20, 10));
  p.Ring(28, 28, 22, 26, Ring);
  TextStyle style;
  style.Size = 36;
  style.Ink = Yellow;
  style.Halo = Colour(120, 20, 10);
  style.HaloWidth = 2;
  style.Font = Face::CjkBold;
  Letter(p, Character, 28, 28, style);
  return p.Entry8();
}

// The table: felt in a wooden rim, the discard pool's lighter field and the
// winds of the four seats.
std::string MahjongTable() {
  Picture p(538, 500, Felt);
  for (int32_t y = 0; y < 500; y += 3)
    for (int32_t x = (y * 7) % 5; x < 538; x += 5) p.Set(x, y, FeltDark);
  p.Bevel(0, 0, 538, 500, TableWoodLight, TableWood, 6);
  p.Frame(6, 6, 532, 494, Colour(60, 36, 16));
  // The pool, where discards gather (384 .. 678 by 137 .. 281 on the screen).
  p.RoundBox(116, 131, 422, 290, 8, FeltLight);
  p.Frame(118, 133, 420, 288, Shade(FeltLight, 0.2));
  TextStyle style;
  style.Size = 18;
  style.Ink = Shade(FeltLight, 0.3);
  style.Font = Face::CjkBold;
  Letter(p, "东", 269, 302, style);
  Letter(p, "南", 406, 206, style);
  Letter(p, "西", 269, 118, style);
  Letter(p, "北", 98, 206, style);
  return p.Entry8();
}

// The dice's frame: a wooden tray round dark felt.
std::string DiceTray() {
  Picture p(190, 132);
  p.RoundBox(0, 0, 190, 132, 10, TableWood);
  p.RoundBox(4, 4, 186, 128, 8, TableWoodLight);
  p.RoundBox(8, 8, 182, 124, 6, FeltDark);
  return p.Entry8();
}

// The result form: a dark panel with a lighter title tab on its top rows and
// a gold line along its foot; the table shows three pieces of it side by side.
std::string ResultForm() {
  Picture p(138, 199, Colour(20, 40, 60));
  p.Fill(0, 0, 138, 12, Colour(60, 90, 120));
  p.Fill(0, 195, 138, 198, Colour(220, 180, 80));
  return p.Entry8();
}

// A dealer's marker: "庄" on a red disc.
std::string DealerMark() {
  Picture p(20, 20);
  p.Disc(10, 10, 9.5, Colour(250, 220, 90));
  p.Disc(10, 10, 8, Colour(190, 20, 20));
  TextStyle style;
  style.Size = 13;
  style.Ink = Colour(255, 240, 160);
  style.Font = Face::CjkBold;
  Letter(p, "庄", 10, 10, style);
  return p.Entry8();
}

// A player's avatar, two frames (the second blinks).
std::string Avatar(int32_t Figure) {
  Picture p(52, 26);
  const uint16_t ground = Figure >= 128 ? Colour(230, 180, 190) : Colour(170, 200, 230);
  p.Paste(Portrait(Figure, 26, ground), 0, 0);
  p.Paste(Portrait(Figure, 26, ground, true), 26, 0);
  return p.Entry8();
}

}  // namespace

TPictureEntries MahjongTableEntries() {
  TPictureEntries e;
  e.emplace_back("mjtable", MahjongTable());
  // The names with "BG" or "GB" are the simplified characters' pictures,
  // the plain ones the traditional characters'.
  const std::pair<const char*, const char*> buttons[] = {
      {"tinBG", "听"},       {"tin", "聽"},       {"hu", "胡"},          {"gangBG", "杠"},    {"gang", "槓"},
      {"pen", "碰"},         {"eat", "吃"},       {"fangGB", "过"},      {"fang", "過"},      {"mjleaveBG", "离开"},
      {"mjleave", "離開"},   {"mjstartBG", "继续"}, {"mjstart", "繼續"}};
  for (const auto& [name, caption] : buttons) e.emplace_back(name, MjButton(50, 30, caption));
  const char* suits[5] = {"won", "sol", "ton", "zei", "wha"};
  for (int32_t s = 0; s < 5; ++s)
    for (int32_t v = 1; v <= 4; ++v) e.emplace_back(std::to_string(v) + suits[s], TileStrip(v, s));
  e.emplace_back("eat2", Announcement("吃", Colour(80, 200, 120)));
  e.emplace_back("pen2", Announcement("碰", Colour(80, 160, 240)));
  e.emplace_back("gang2BG", Announcement("杠", Colour(240, 160, 60)));
  e.emplace_back("gang2", Announcement("槓", Colour(240, 160, 60)));
  e.emplace_back("tin2BG", Announcement("听", Colour(200, 120, 240)));
  e.emplace_back("tin2", Announcement("聽", Colour(200, 120, 240)));
  e.emplace_back("hu2", Announcement("胡", Colour(250, 80, 60)));
  for (int32_t i = 1; i <= 4; ++i) e.emplace_back("male" + std::to_string(i), Avatar(i));
  for (int32_t i = 1; i <= 5; ++i) e.emplace_back("female" + std::to_string(i), Avatar(127 + i));
  // The backs: 3 and 1, 5, 6 upright, 2 and 4 the side seats' standing
  // tiles, 7 lying; 8 and 9 the avatar's and the hand tile's highlights.
  for (const int32_t i : {1, 3, 5, 6}) e.emplace_back(std::to_string(i) + "mj", Back(21, 32).Entry8());
  e.emplace_back("2mj", StandingEdge(true).Entry8());
  e.emplace_back("4mj", StandingEdge(false).Entry8());
  e.emplace_back("7mj", Back(28, 24).Entry8());
  e.emplace_back("8mj", Highlight(26, 26, Yellow, 2).Entry8());
  e.emplace_back("9mj", Highlight(21, 32, Yellow, 2).Entry8());
  e.emplace_back("mjkuang", Highlight(50, 30, Yellow, 2).Entry8());
  e.emplace_back("mjform2", ResultForm());
  e.emplace_back("kuangdice", DiceTray());
  e.emplace_back("mjdiceGB", MjButton(58, 28, "掷骰"));
  e.emplace_back("mjdice", MjButton(58, 28, "擲骰"));
  Picture dice(6 * 27, 29);
  for (int32_t d = 1; d <= 6; ++d) dice.Paste(DieFace(27, 29, d), 27 * (d - 1), 0);
  e.emplace_back("dice", dice.Entry8());
  for (const char* name : {"LiPai01", "LiPai02"}) e.emplace_back(name, DealerMark());
  return e;
}

namespace {

// A flat sesame bun in its click area (x 125 .. 190, y 135 .. 180 of the
// picture); Shine 1 .. 6 moves its highlight, so the cakes flicker.
std::string Cake(int32_t Shine) {
  Picture p(190, 180);
  p.Ellipse(157.5, 166, 31, 12, Colour(110, 60, 20));
  p.Ellipse(157.5, 160, 31, 16, Colour(200, 130, 50));
  p.Ellipse(157.5, 157, 26, 11, Colour(225, 165, 75));
  const double a = Shine * 1.05;
  p.Ellipse(157.5 + 12 * std::cos(a), 155 + 4 * std::sin(a), 7, 3, Colour(245, 205, 120));
  // Sesame seeds strewn over the top (a golden-angle spiral).
  for (int32_t k = 1; k <= 16; ++k) {
    const double r = std::sqrt(k / 16.0), turn = k * 2.39996;
    p.Ellipse(157.5 + 22 * r * std::cos(turn), 157 + 8.5 * r * std::sin(turn), 1.3, 0.8, Colour(250, 240, 210));
  }
  return p.Entry8();
}

// A sign: Caption on a coloured board.
std::string Sign(int32_t W, int32_t H, const std::string& Caption, uint16_t Board, uint16_t Ink) {
  Picture p(W, H);
  p.RoundBox(0, 0, W, H, 6, Colour(60, 30, 10));
  p.RoundBox(2, 2, W - 2, H - 2, 5, Board);
  TextStyle style;
  style.Size = H - 12;
  style.Ink = Ink;
  style.Font = Face::CjkBold;
  Letter(p, Caption, W / 2.0, H / 2.0, style);
  return p.Entry8();
}

// The token: a gold tablet with "令".
std::string Token() {
  Picture p(40, 40);
  p.RoundBox(4, 0, 36, 40, 5, Colour(120, 70, 10));
  p.RoundBox(6, 2, 34, 38, 4, Colour(240, 200, 70));
  TextStyle style;
  style.Size = 24;
  style.Ink = Colour(150, 30, 10);
  style.Font = Face::CjkBold;
  Letter(p, "令", 20, 20, style);
  return p.Entry8();
}

// The opened cake: two halves of the bun apart.
std::string OpenCake() {
  Picture p(120, 60);
  for (const double cx : {32.0, 88.0}) {
    p.Ellipse(cx, 38, 26, 14, Colour(200, 130, 50));
    p.Ellipse(cx, 34, 22, 9, Colour(250, 230, 180));
  }
  return p.Entry8();
}

}  // namespace

TPictureEntries CakeGameEntries() {
  TPictureEntries e;
  for (int32_t i = 1; i <= 6; ++i) e.emplace_back("cake" + std::to_string(i), Cake(i));
  e.emplace_back("cakeopen", OpenCake());
  e.emplace_back(GB("未命中"), Sign(120, 30, "未命中", Colour(90, 90, 100), Colour(255, 255, 255)));
  e.emplace_back("start", Sign(200, 40, "开始", Colour(200, 40, 30), Yellow));
  for (const char* name : {"tokenGB", "token"}) e.emplace_back(name, Token());
  return e;
}

std::string CakeGameBackground() {
  // A stall's counter of dark wood under a red cloth with its rows of places.
  Picture p(640, 480, Colour(120, 30, 30));
  for (int32_t y = 0; y < 480; y += 4)
    for (int32_t x = (y * 3) % 6; x < 640; x += 6) p.Set(x, y, Colour(100, 24, 24));
  for (int32_t i = 0; i < 6; ++i)
    for (int32_t j = 0; j < 4; ++j) p.Ellipse(67.5 + 100 * i, 110 + 100 * j, 40, 18, Colour(90, 20, 20));
  p.Bevel(0, 0, 640, 480, TableWoodLight, TableWood, 10);
  return p.JpegEntry();
}
