// The sample pictures of pic\GorpGame.mrg the table games draw: the
// players' portraits and the status strip of the two-seat tables, and the
// chess-mahjong and card tables' room, felt, pieces, cards, backs, buttons,
// animations, emotes, countdown digits and panels.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "table_drawing.h"
#include "table_game_pictures.h"

namespace {

using namespace table_drawing;

const uint16_t RoomFloor = Colour(92, 40, 28), RoomPattern = Colour(110, 52, 34);
const uint16_t RimWood = Colour(112, 68, 32), RimLight = Colour(176, 120, 64);
const uint16_t GreenFelt = Colour(28, 108, 70), BlueFelt = Colour(28, 74, 120);
const uint16_t CardRed = Colour(204, 20, 30), CardBlack = Colour(22, 22, 30);
const uint16_t Gold = Colour(250, 214, 90), DarkRed = Colour(120, 20, 10);

std::string Numbered(const char* Prefix, int32_t Number, const char* Format = "%s%d") {
  char text[32];
  std::snprintf(text, sizeof text, Format, Prefix, Number);
  return text;
}

// The room round the table: a patterned carpet, and a darker mat under each
// seat's place.
std::string Room() {
  Picture p(535, 482, RoomFloor);
  for (int32_t y = 0; y < 482; ++y)
    for (int32_t x = 0; x < 535; ++x)
      if ((x + y) % 24 == 0 || (x - y + 1000) % 24 == 0) p.Set(x, y, RoomPattern);
  p.Bevel(0, 0, 535, 482, Shade(RoomFloor, 0.3), Shade(RoomFloor, -0.5), 3);
  return p.Entry8();
}

// A table top of Felt in a wooden rim, 370 x 270.
Picture TableTop(uint16_t Felt) {
  Picture p(370, 270);
  p.RoundBox(0, 0, 370, 270, 14, RimWood);
  p.RoundBox(3, 3, 367, 267, 12, RimLight);
  p.RoundBox(7, 7, 363, 263, 10, Felt);
  for (int32_t y = 9; y < 261; y += 3)
    for (int32_t x = 9 + (y * 5) % 4; x < 361; x += 4) p.Set(x, y, Shade(Felt, -0.12));
  return p;
}

// The frame under a seat's portrait: a chip plate over a dark well.
std::string HeadFrame() {
  Picture p(70, 90);
  p.RoundBox(0, 0, 70, 90, 6, RimWood);
  p.RoundBox(2, 2, 68, 88, 5, RimLight);
  p.Fill(4, 25, 66, 87, Colour(30, 18, 10));
  p.Disc(12, 13, 8, Colour(150, 110, 20));
  p.Disc(12, 13, 6.5, Gold);
  TextStyle style;
  style.Size = 12;
  style.Ink = DarkRed;
  style.Font = Face::CjkBold;
  Letter(p, "筹码", 40, 13, style);
  return p.Entry8();
}

// The banker's marker.
std::string BankerMark(const std::string& Character) {
  Picture p(24, 24);
  p.Disc(12, 12, 11.5, Gold);
  p.Disc(12, 12, 9.5, Colour(190, 20, 20));
  TextStyle style;
  style.Size = 15;
  style.Ink = Colour(255, 240, 170);
  style.Font = Face::CjkBold;
  Letter(p, Character, 12, 12, style);
  return p.Entry8();
}

// The pieces: 7 columns of CellW, the red row Row0H high over the black row.
std::string Pieces(int32_t CellW, int32_t Row0H, int32_t Row1H) {
  Picture p(7 * CellW, Row0H + Row1H);
  for (int32_t k = 1; k <= 14; ++k) {
    const int32_t c = (k - 1) % 7, r = (k - 1) / 7;
    p.Paste(ChessPiece(CellW, r == 0 ? Row0H : Row1H, k), c * CellW, r == 0 ? 0 : Row0H);
  }
  return p.Entry8();
}

// A card suit's shape filling the box (X, Y, S): 0 clubs, 1 diamonds,
// 2 hearts, 3 spades; Upside turns it for the lower half's pips.
void Suit(Picture& P, int32_t SuitIndex, double X, double Y, double S, bool Upside = false) {
  const uint16_t c = SuitIndex == 1 || SuitIndex == 2 ? CardRed : CardBlack;
  const auto at = [&](double U, double V) { return std::pair{X + U * S, Y + (Upside ? 1 - V : V) * S}; };
  const auto disc = [&](double U, double V, double R) {
    const auto [x, y] = at(U, V);
    P.Disc(x, y, R * S, c);
  };
  switch (SuitIndex) {
    case 0:
      disc(0.5, 0.27, 0.22), disc(0.26, 0.56, 0.22), disc(0.74, 0.56, 0.22);
      P.Polygon({at(0.5, 0.45), at(0.3, 1.0), at(0.7, 1.0)}, c);
      break;
    case 1: P.Polygon({at(0.5, 0.0), at(0.88, 0.5), at(0.5, 1.0), at(0.12, 0.5)}, c); break;
    case 2:
      disc(0.28, 0.32, 0.25), disc(0.72, 0.32, 0.25);
      P.Polygon({at(0.04, 0.4), at(0.96, 0.4), at(0.5, 0.98)}, c);
      break;
    default:
      disc(0.28, 0.6, 0.23), disc(0.72, 0.6, 0.23);
      P.Polygon({at(0.06, 0.56), at(0.94, 0.56), at(0.5, 0.02)}, c);
      P.Polygon({at(0.5, 0.6), at(0.3, 1.0), at(0.7, 1.0)}, c);
  }
}

// Where the pips of a number card lie, in a unit box.
std::vector<std::pair<double, double>> CardPips(int32_t Rank) {
  std::vector<std::pair<double, double>> pips;
  const auto add = [&pips](std::initializer_list<std::pair<double, double>> More) {
    pips.insert(pips.end(), More.begin(), More.end());
  };
  if (Rank == 2 || Rank == 3) add({{0.5, 0.0}, {0.5, 1.0}});
  if (Rank == 3 || Rank == 5 || Rank == 9) add({{0.5, 0.5}});
  if (Rank >= 4 && Rank <= 8) add({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
  if (Rank >= 6 && Rank <= 8) add({{0, 0.5}, {1, 0.5}});
  if (Rank == 7 || Rank == 8) add({{0.5, 0.25}});
  if (Rank == 8) add({{0.5, 0.75}});
  if (Rank >= 9) add({{0, 0}, {1, 0}, {0, 0.333}, {1, 0.333}, {0, 0.667}, {1, 0.667}, {0, 1}, {1, 1}});
  if (Rank == 10) add({{0.5, 0.17}, {0.5, 0.83}});
  return pips;
}

// Card V (1-52: rank (V-1) mod 13 + 1, suit (V-1) div 13: clubs, diamonds,
// hearts, spades) at scale S of 68 x 90: the rank and suit in the top left
// corner, where the fanned hand shows them, and the pips or the court's
// letter in the middle.
Picture Card(int32_t V, int32_t S) {
  const int32_t w = 68 * S, h = 90 * S, rank = (V - 1) % 13 + 1, suit = (V - 1) / 13;
  static const char* const ranks[14] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
  const uint16_t ink = suit == 1 || suit == 2 ? CardRed : CardBlack;
  Picture p(w, h);
  p.RoundBox(0, 0, w, h, 5 * S, Colour(120, 120, 128));
  p.RoundBox(1, 1, w - 1, h - 1, 4.5 * S, Colour(252, 252, 248));
  TextStyle style;
  style.Size = 14 * S;
  style.Ink = ink;
  style.Font = Face::CjkBold;
  if (rank == 10) {
    // Two narrow figures, so that "10" keeps within the corner.
    style.Size = 13 * S;
    Letter(p, "1", 3.5 * S, 9 * S, style);
    Letter(p, "0", 10 * S, 9 * S, style);
  } else {
    Letter(p, ranks[rank], 7.5 * S, 9 * S, style);
  }
  Suit(p, suit, 2 * S, 18 * S, 11 * S);
  if (rank == 1) {
    Suit(p, suit, 19 * S, 29 * S, 32 * S);
  } else if (rank <= 10) {
    const double left = 22 * S, top = 10 * S, width = 28 * S, height = 60 * S, size = 12 * S;
    for (const auto& [u, v] : CardPips(rank)) Suit(p, suit, left + u * width, top + v * height, size, v > 0.55);
  } else {
    const uint16_t frame = suit == 1 || suit == 2 ? Colour(230, 170, 60) : Colour(70, 110, 190);
    p.RoundBox(18 * S, 8 * S, 62 * S, 82 * S, 3 * S, frame);
    p.RoundBox(20 * S, 10 * S, 60 * S, 80 * S, 2 * S, Colour(252, 246, 226));
    style.Size = 30 * S;
    Letter(p, ranks[rank], 40 * S, 40 * S, style);
    Suit(p, suit, 33 * S, 60 * S, 14 * S);
  }
  return p;
}

// The cards: 13 columns by rank, rows diamonds, hearts, clubs, spades.
std::string Cards(int32_t S) {
  Picture p(13 * 68 * S, 4 * 90 * S);
  static const int32_t rowOfSuit[4] = {2, 0, 1, 3};  // clubs, diamonds, hearts, spades
  for (int32_t v = 1; v <= 52; ++v)
    p.Paste(Card(v, S), ((v - 1) % 13) * 68 * S, rowOfSuit[(v - 1) / 13] * 90 * S);
  return p.Entry8();
}

// A card's back, lying when Across: red with a white rim and a lattice.
Picture CardBack(bool Across) {
  const int32_t w = Across ? 90 : 68, h = Across ? 68 : 90;
  Picture p(w, h);
  p.RoundBox(0, 0, w, h, 5, Colour(120, 120, 128));
  p.RoundBox(1, 1, w - 1, h - 1, 4.5, Colour(252, 252, 248));
  p.RoundBox(5, 5, w - 5, h - 5, 3, Colour(170, 24, 36));
  for (int32_t y = 6; y < h - 6; ++y)
    for (int32_t x = 6; x < w - 6; ++x)
      if ((x + y) % 8 == 0 || (x - y + 400) % 8 == 0) p.Set(x, y, Colour(220, 90, 90));
  return p;
}

// A two-frame button strip: the hovered look, then the idle one.
std::string SeatButton(int32_t W, int32_t H, const std::string& Caption) {
  Picture p(2 * W, H);
  ButtonFace(p, 0, 0, W, H, Caption, Press::Lit);
  ButtonFace(p, W, 0, W, H, Caption, Press::Raised);
  return p.Entry8();
}

// The chess-mahjong's washing: face-down pieces swirling over the table,
// Frames frames of the table's size.
std::string PieceWash(int32_t Frames) {
  Picture p(370 * Frames, 270);
  const Picture back = PieceBack(43, 47);
  for (int32_t f = 0; f < Frames; ++f)
    for (int32_t k = 0; k < 16; ++k) {
      const double a = k * 0.3927 + f * 0.55, r = 40 + (k % 4) * 24;
      p.Paste(back, 370 * f + int32_t(185 + r * std::cos(a)) - 21, int32_t(135 + r * 0.8 * std::sin(a)) - 23);
    }
  return p.Entry8();
}

// The cards' shuffle: two halves of the deck riffled together and squared.
std::string CardWash(int32_t Frames) {
  Picture p(370 * Frames, 270);
  const Picture back = CardBack(false);
  for (int32_t f = 0; f < Frames; ++f) {
    const double apart = std::sin(f * 3.14159 / (Frames - 1)) * 60;
    for (int32_t k = 0; k < 6; ++k) {
      p.Paste(back, 370 * f + int32_t(150 - apart - k * 2), 90 - k * 2);
      p.Paste(back, 370 * f + int32_t(152 + apart - k * 2), 92 - k * 2);
    }
  }
  return p.Entry8();
}

// A turn arrow pointing at the seat (0 down, 1 right, 2 up, 3 left) in 8
// frames of 30 x 30, bobbing towards it.
std::string TurnArrow(int32_t Direction) {
  Picture p(240, 30);
  for (int32_t f = 0; f < 8; ++f) {
    Picture a(30, 30);
    const double bob = 3 * std::sin(f * 0.785);
    a.Polygon({{4, 9 + bob}, {26, 9 + bob}, {15, 27 + bob}}, Colour(120, 60, 0));
    a.Polygon({{7, 10.5 + bob}, {23, 10.5 + bob}, {15, 24 + bob}}, Gold);
    a.Fill(11, int32_t(1 + bob), 19, int32_t(11 + bob), Gold);
    Picture turned = a;
    for (int32_t q = 0; q < Direction; ++q) turned = turned.Turned(false);
    p.Paste(turned, 30 * f, 0);
  }
  return p.Entry8();
}

// A banner of Words in Frames frames of W x H, its glow pulsing.
std::string Banner(const std::string& Words, int32_t Frames, int32_t W, int32_t H, uint16_t Ink) {
  Picture p(W * Frames, H);
  for (int32_t f = 0; f < Frames; ++f) {
    Picture frame(W, H);
    frame.RoundBox(0, 0, W, H, H / 3.0, Colour(70, 20, 10));
    frame.RoundBox(2, 2, W - 2, H - 2, H / 3.0 - 2, Mix(Colour(150, 40, 20), Colour(230, 120, 30), (f % 4) / 3.0));
    TextStyle style;
    style.Size = H - 12;
    style.Ink = Ink;
    style.Halo = DarkRed;
    style.Font = Face::CjkBold;
    Letter(frame, Words, W / 2.0, H / 2.0, style);
    p.Paste(frame, W * f, 0);
  }
  return p.Entry8();
}

// The long banner's strip: the words along a ribbon the animation slides by.
std::string LongBanner(const std::string& Words, int32_t Frames, int32_t SliceW, int32_t H) {
  const int32_t w = Frames * SliceW;
  Picture p(w, H);
  p.RoundBox(0, 0, w, H, H / 3.0, Colour(70, 20, 10));
  p.RoundBox(2, 2, w - 2, H - 2, H / 3.0 - 2, Colour(200, 60, 20));
  TextStyle style;
  style.Size = H - 12;
  style.Ink = Gold;
  style.Halo = DarkRed;
  style.Font = Face::CjkBold;
  for (int32_t k = 0; k < 4; ++k) Letter(p, Words, w * (2 * k + 1) / 8.0, H / 2.0, style);
  return p.Entry8();
}

// An emote's face, Mood 1-8, in a Size box shifted down by Bob.
void EmoteFace(Picture& P, int32_t Mood, double X, double Y, double Size, double Bob = 0) {
  static const uint16_t skins[9] = {0,
                                    Colour(150, 200, 250),  // cold
                                    Colour(200, 200, 140),  // slow
                                    Colour(250, 200, 120),  // crying for help
                                    Colour(250, 220, 60),   // laughing
                                    Colour(250, 190, 80),   // the cards you raised
                                    Colour(160, 220, 150),  // off to the medicine
                                    Colour(240, 200, 150),  // we meet again
                                    Colour(240, 150, 90)};  // sly
  const double cx = X + Size / 2, cy = Y + Size / 2 + Bob, r = Size / 2 - 1;
  P.Disc(cx, cy, r, Colour(90, 50, 20));
  P.Disc(cx, cy, r - 1, skins[Mood]);
  const uint16_t line = Colour(60, 30, 10);
  const double eyeY = cy - r * 0.2, eye = std::max(1.0, r * 0.14);
  for (const double side : {-1.0, 1.0}) {
    if (Mood == 4 || Mood == 8) P.Stroke(cx + side * r * 0.4 - eye, eyeY, cx + side * r * 0.4 + eye, eyeY - eye, eye, line);
    else P.Disc(cx + side * r * 0.38, eyeY, eye, line);
  }
  if (Mood == 3) P.Disc(cx + r * 0.45, eyeY + r * 0.35, eye, Colour(60, 140, 250));  // a tear
  if (Mood == 4 || Mood == 5) P.Ellipse(cx, cy + r * 0.35, r * 0.4, r * 0.25, line);
  else if (Mood == 1 || Mood == 3) P.Stroke(cx - r * 0.3, cy + r * 0.45, cx + r * 0.3, cy + r * 0.35, eye, line);
  else P.Stroke(cx - r * 0.35, cy + r * 0.35, cx + r * 0.35, cy + r * 0.35, eye, line);
}

// The eight emote buttons, 20 x 20, two frames each (hovered, idle), one
// row per emote.
std::string EmoteButtons() {
  Picture p(40, 160);
  for (int32_t i = 1; i <= 8; ++i)
    for (int32_t f = 0; f < 2; ++f) {
      p.RoundBox(20 * f, 20 * (i - 1), 20 * f + 20, 20 * i, 4, f == 0 ? Gold : Colour(120, 90, 60));
      EmoteFace(p, i, 20 * f + 2, 20 * (i - 1) + 2, 16);
    }
  return p.Entry8();
}

// An emote's animation: Frames frames of 30 x 30 of its face bobbing.
std::string EmoteAnimation(int32_t Mood, int32_t Frames) {
  Picture p(30 * Frames, 30);
  for (int32_t f = 0; f < Frames; ++f) EmoteFace(p, Mood, 30 * f + 2, 1.5, 26, 1.5 * std::sin(f * 0.9));
  return p.Entry8();
}

// A seat's speech bubble, its tail towards the seat's head.
std::string Bubble(int32_t Seat) {
  Picture p(90, 50);
  p.RoundBox(0, 0, 90, 42, 12, Colour(90, 90, 96));
  p.RoundBox(1.5, 1.5, 88.5, 40.5, 11, Colour(255, 255, 250));
  const double tail = Seat == 2 ? 70 : 20;
  p.Polygon({{tail - 6, 40}, {tail + 6, 40}, {tail + (Seat == 2 ? 8 : -8), 49}}, Colour(255, 255, 250));
  return p.Entry8();
}

// An emote's phrase, on a bubble-white strip.
std::string Phrase(const std::string& Text) {
  Picture p(70, 24);
  TextStyle style;
  style.Size = 11;
  style.Ink = Colour(40, 20, 60);
  style.Font = Face::CjkBold;
  Letter(p, Text, 35, 12, style);
  return p.Entry8();
}

// Ten digits of 55 x 55 side by side, gold with a dark rim.
std::string CountdownDigits() {
  Picture p(550, 55);
  TextStyle style;
  style.Size = 50;
  style.Ink = Gold;
  style.Halo = DarkRed;
  style.HaloWidth = 2;
  style.Font = Face::CjkBold;
  for (int32_t d = 0; d < 10; ++d) Letter(p, std::to_string(d), 55 * d + 27.5, 27.5, style);
  return p.Entry8();
}

// A label on a coloured plate.
std::string Plate(int32_t W, int32_t H, const std::string& Text, uint16_t Board) {
  Picture p(W, H);
  p.RoundBox(0, 0, W, H, 5, Colour(40, 20, 10));
  p.RoundBox(1.5, 1.5, W - 1.5, H - 1.5, 4, Board);
  TextStyle style;
  style.Size = H - 7;
  style.Ink = Colour(255, 250, 230);
  style.Font = Face::CjkBold;
  Letter(p, Text, W / 2.0, H / 2.0, style);
  return p.Entry8();
}

// The leave question's panel; its Yes and No buttons lie at y 32 .. 66.
std::string ConfirmPanel() {
  Picture p(186, 90);
  p.RoundBox(0, 0, 186, 90, 8, RimWood);
  p.RoundBox(3, 3, 183, 87, 6, Colour(40, 50, 80));
  TextStyle style;
  style.Size = 15;
  style.Ink = Colour(255, 240, 160);
  style.Font = Face::CjkBold;
  Letter(p, "确定要离开牌桌吗?", 93, 17, style);
  return p.Entry8();
}

// The doubling mark.
std::string Doubling() {
  Picture p(24, 24);
  p.Disc(12, 12, 11.5, Colour(190, 20, 20));
  TextStyle style;
  style.Size = 14;
  style.Ink = Colour(255, 240, 160);
  style.Font = Face::CjkBold;
  Letter(p, "x2", 12, 12, style);
  return p.Entry8();
}

// The status strip round a player's name: a thin gold frame.
std::string StatusStrip() {
  Picture p(80, 16);
  p.Bevel(0, 0, 80, 16, Colour(230, 190, 80), Colour(150, 110, 40), 2);
  return p.Entry8();
}

}  // namespace

TPictureEntries FourSeatTableEntries() {
  TPictureEntries e;
  e.emplace_back("F_status", StatusStrip());
  e.emplace_back("F_back", Room());
  e.emplace_back("F_back2", TableTop(GreenFelt).Entry8());
  e.emplace_back("F_Desk", TableTop(BlueFelt).Entry8());
  e.emplace_back("F_Head", HeadFrame());
  // The portraits by the figure codes whose players they show: men 1-4,
  // women 128-132, and the other men 11-14 and women 138-142.
  const struct {
    const char* Prefix;
    int32_t First, Count;
    uint16_t Ground;
  } heads[] = {{"man", 1, 4, Colour(150, 190, 230)},
               {"woman", 128, 5, Colour(230, 170, 190)},
               {"bman", 11, 4, Colour(160, 210, 170)},
               {"bwoman", 138, 5, Colour(220, 200, 150)}};
  for (const auto& h : heads)
    for (int32_t n = 1; n <= h.Count; ++n)
      e.emplace_back(Numbered(h.Prefix, n, "%s%.2d"), Portrait(h.First + n - 1, 60, h.Ground).Entry8());
  e.emplace_back("F_masters", BankerMark("庄"));
  e.emplace_back("F_master", BankerMark("莊"));
  e.emplace_back("F_Chess", Pieces(43, 47, 46));
  e.emplace_back("F_ChessB", Pieces(86, 94, 93));
  for (const char* name : {"F_ChessC", "F_ChessR", "F_ChessU", "F_ChessL"})
    e.emplace_back(name, PieceBack(43, 47).Entry8());
  e.emplace_back("F_poker", Cards(1));
  e.emplace_back("F_Bpoker", Cards(2));
  e.emplace_back("F_porkU", CardBack(false).Entry8());
  for (const char* name : {"F_porkR", "F_porkL"}) e.emplace_back(name, CardBack(true).Entry8());
  // The simplified characters' buttons end in "s"; one name serves both
  // where the captions are written alike.
  const std::pair<const char*, const char*> wide[] = {
      {"Btn_Eats", "吃"},    {"Btn_Eat", "吃"},   {"Btn_Gets", "摸"},  {"Btn_Get", "摸"},     {"Btn_Leaves", "离开"},
      {"Btn_Leave", "離開"}, {"Btn_LYes", "是"},  {"Btn_LNO", "否"},   {"Btn_Again", "再玩"}, {"Btn_Over", "不玩"}};
  for (const auto& [name, caption] : wide) e.emplace_back(name, SeatButton(70, 34, caption));
  const std::pair<const char*, const char*> narrow[] = {
      {"Btn_porks", "出牌"}, {"Btn_pork", "出牌"},    {"Btn_pass", "不出"}, {"Btn_Recs", "重选"},
      {"Btn_Rec", "重選"},   {"Btn_bleaves", "离开"}, {"Btn_bleave", "離開"}};
  for (const auto& [name, caption] : narrow) e.emplace_back(name, SeatButton(55, 34, caption));
  e.emplace_back("A_wash", PieceWash(6));
  e.emplace_back("A_PWash", CardWash(12));
  for (int32_t seat = 1; seat <= 4; ++seat) e.emplace_back(Numbered("A_Arr", seat), TurnArrow(seat - 1));
  e.emplace_back("A_fu", Banner("胡了", 4, 80, 40, Gold));
  e.emplace_back("A_Gun", Banner("放枪", 4, 80, 40, Colour(200, 220, 255)));
  e.emplace_back("A_wins", Banner("赢了", 4, 80, 40, Gold));
  e.emplace_back("A_win", Banner("贏了", 4, 80, 40, Gold));
  e.emplace_back("A_fours", Banner("四条", 8, 120, 40, Gold));
  e.emplace_back("A_four", Banner("四條", 8, 120, 40, Gold));
  e.emplace_back("A_sames", Banner("同花顺", 8, 120, 40, Gold));
  e.emplace_back("A_same", Banner("同花順", 8, 120, 40, Gold));
  e.emplace_back("A_four2s", LongBanner("四条", 53, 12, 40));
  e.emplace_back("A_four2", LongBanner("四條", 53, 12, 40));
  e.emplace_back("A_same2s", LongBanner("同花顺", 53, 12, 40));
  e.emplace_back("A_same2", LongBanner("同花順", 53, 12, 40));
  Picture panel(104, 56);
  panel.RoundBox(0, 0, 104, 56, 6, RimWood);
  panel.RoundBox(2, 2, 102, 54, 5, Colour(60, 40, 24));
  e.emplace_back("F_feeling", panel.Entry8());
  e.emplace_back("Btn_feeling", EmoteButtons());
  for (int32_t seat = 1; seat <= 4; ++seat) e.emplace_back(Numbered("F_Tk", seat), Bubble(seat));
  static constexpr int32_t FeelingFrames[] = {20, 30, 20, 20};
  for (int32_t k = 1; k <= 4; ++k) e.emplace_back(Numbered("A_feeling", k), EmoteAnimation(k, FeelingFrames[k - 1]));
  // Emotes 5-8 show their phrases.
  const char* const simplified[4] = {"牌是你养的喔", "拿去买药", "山水有相逢啦", "骗吃骗吃"};
  const char* const traditional[4] = {"牌是你養的喔", "拿去買藥", "山水有相逢啦", "騙吃騙吃"};
  for (int32_t k = 1; k <= 4; ++k) {
    e.emplace_back(Numbered("Str_felling", k), Phrase(traditional[k - 1]));
    e.emplace_back(Numbered("Str_felling", k) + "s", Phrase(simplified[k - 1]));
  }
  e.emplace_back("A_pass", Plate(40, 24, "不要", Colour(110, 110, 120)));
  e.emplace_back("Str_Num", CountdownDigits());
  e.emplace_back("F_Confirm", ConfirmPanel());
  e.emplace_back("Btn_fu", Plate(60, 22, "赢家", Colour(200, 40, 30)));
  e.emplace_back("Btn_gun", Plate(60, 22, "放枪", Colour(40, 80, 180)));
  e.emplace_back("Str_draw", Plate(60, 22, "流局", Colour(110, 110, 120)));
  e.emplace_back("F_X2", Doubling());
  return e;
}
