// The sample items' pictures: every item its own icon (36 x 36) and card
// (120 x 120 JPEG, the item information panel's and the slot machine
// reels'), each drawing the thing the item's name says it is, in a colour
// of its own, the card with the name written under it.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "game_art.h"
#include "platform/code_page.h"
#include "sample_item_pictures.h"

namespace sample_games {

using namespace sample_art;

namespace {

// The necklace and the firework below use it to place beads and rays by angle.
constexpr double Pi = 3.14159265358979;
// Fixed colours shared by many things. InkLine also outlines every thing, edges the marks and
// writes the card's name, so changing it alters all the pictures.
constexpr Colour InkLine = Rgb(40, 24, 8), Gold = Rgb(240, 200, 70);

// What an item is drawn as.
enum class Thing {
  // The order carries no meaning, since things are picked by name and never by number. A new one
  // needs a case in DrawThing, and a rule, a list entry or a Kind below that leads to it; Coin,
  // for example, has no rule and comes only from Prizes.
  Blade, Gun, Stick, Robe, Hat, Shoes, Ring, Necklace, Sack, Gourd, Pill, Book, Scroll, Box, Axe, Pick, Rod,
  Hammer, Stove, Herb, Seed, Bag, Basket, Gem, Stone, Ticket, Card, Letter, Token, Feed, Fish, Meat, Lantern,
  SkyLantern, Firecracker, Firework, Ingot, RedPacket, LuckyBag, Cat, MoneyTree, Bowl, Wood, Ore, Stall, Chair,
  Deed, Ghost, Crystal, Sand, Field, Ball, Coin, Camp, Parcel, Painting, Bullet
};

struct Rule {
  // Compared byte by byte with the name after Utf8Of, so the literals have to be UTF-8 in the
  // built program. UTF-8 lead and continuation bytes differ, so a match cannot begin in the middle
  // of a character.
  const char* Word;
  Thing What;
};
// The first rule whose word the name holds decides (longer words first
// where a shorter one would also match).
constexpr Rule Rules[] = {
    {"饲料", Thing::Feed},     {"摇钱树", Thing::MoneyTree}, {"招财猫", Thing::Cat},     {"金元宝", Thing::Ingot},
    {"红包", Thing::RedPacket}, {"福袋", Thing::LuckyBag},   {"鞭炮", Thing::Firecracker}, {"烟火", Thing::Firework},
    {"烟花", Thing::Firework},  {"元宵", Thing::Bowl},       {"天灯", Thing::SkyLantern}, {"灯笼", Thing::Lantern},
    {"谢谢惠顾", Thing::Card},  {"拉霸", Thing::Ticket},     {"火枪", Thing::Gun},       {"子弹", Thing::Bullet},
    {"剑", Thing::Blade},       {"刀", Thing::Blade},        {"棍", Thing::Stick},       {"扇", Thing::Blade},
    {"盔", Thing::Hat},         {"帽", Thing::Hat},          {"鞋", Thing::Shoes},       {"衣", Thing::Robe},
    {"戒指", Thing::Ring},      {"项链", Thing::Necklace},   {"护符", Thing::Necklace},  {"萤火环", Thing::Ring},
    {"摊", Thing::Stall},       {"钱庄", Thing::Box},        {"物流", Thing::Parcel},    {"镖局", Thing::Parcel},
    {"镖", Thing::Parcel},      {"包裹", Thing::Parcel},     {"劫来", Thing::Parcel},    {"信件", Thing::Letter},
    {"警告函", Thing::Letter},  {"喜帖", Thing::Letter},     {"票", Thing::Ticket},      {"券", Thing::Ticket},
    {"证", Thing::Ticket},      {"执照", Thing::Ticket},     {"税单", Thing::Deed},      {"房契", Thing::Deed},
    {"卡", Thing::Card},        {"令", Thing::Token},        {"符", Thing::Scroll},      {"小鬼", Thing::Ghost},
    {"香", Thing::Scroll},      {"字花", Thing::Ticket},     {"字画", Thing::Painting},  {"秘籍", Thing::Book},
    {"书", Thing::Book},        {"经", Thing::Book},         {"论语", Thing::Book},      {"要诀", Thing::Book},
    {"卷", Thing::Scroll},      {"炉", Thing::Stove},        {"箱", Thing::Box},         {"盒", Thing::Box},
    {"锁", Thing::Box},         {"斧", Thing::Axe},          {"镐", Thing::Pick},        {"钓竿", Thing::Rod},
    {"锤", Thing::Hammer},      {"工具", Thing::Hammer},     {"袋", Thing::Bag},         {"背包", Thing::Bag},
    {"篓", Thing::Basket},      {"宝石", Thing::Gem},        {"水晶", Thing::Crystal},   {"晶", Thing::Crystal},
    {"宝物", Thing::Gem},       {"内丹", Thing::Ball},       {"丹", Thing::Pill},        {"丸", Thing::Pill},
    {"药", Thing::Gourd},       {"补品", Thing::Gourd},      {"当归", Thing::Herb},      {"人参", Thing::Herb},
    {"种子", Thing::Seed},      {"药田", Thing::Field},      {"鱼池", Thing::Field},     {"松树林", Thing::Field},
    {"矿脉", Thing::Field},     {"鱼", Thing::Fish},         {"鸡", Thing::Meat},        {"干粮", Thing::Sack},
    {"营火", Thing::Camp},      {"沙", Thing::Sand},         {"矿", Thing::Ore},         {"石", Thing::Stone},
    {"木", Thing::Wood},        {"杉", Thing::Wood},         {"炭", Thing::Ore},         {"钢铁", Thing::Ore},
    {"家俱", Thing::Chair},     {"遗物", Thing::Sack},
    {"麻绳", Thing::Sack},      {"陶罐", Thing::Gourd},      {"信物", Thing::Ring},      {"许愿", Thing::Card},
};

// The names numbered by their codes (prizes, restoratives, the
// headquarters' goods, furniture) take a thing of several by the code.
constexpr Thing Prizes[] = {Thing::Coin, Thing::Gem, Thing::Box, Thing::Scroll, Thing::Pill, Thing::Ring, Thing::Ingot, Thing::Bag};
// Picked by the code modulo the list's length, so adding or removing an entry changes the thing of
// most codes.
constexpr Thing Restoratives[] = {Thing::Gourd, Thing::Pill, Thing::Herb, Thing::Bowl};
constexpr Thing Goods[] = {Thing::Box, Thing::Wood, Thing::Ore, Thing::Stone, Thing::Sack, Thing::Hammer};

// Decides in three stages: the numbered names by prefix and code, then the first word of Rules
// found anywhere in the name, then the Kind. It always ends with some thing, Gem at the last, so
// callers need no failure case.
Thing ThingOf(const std::string& Name, uint8_t Kind, uint16_t Code) {
  // Searching backwards from position 0 can only match at the very start, which makes this a
  // prefix test. Code 10 gives 10 % 8 = 2, a Box; the same code as a restorative gives 10 % 4 = 2,
  // a Herb.
  if (Name.rfind("奖品", 0) == 0) return Prizes[Code % std::size(Prizes)];
  // Stands before the rules, which hold the same word: a name that starts with it varies by code,
  // while one that has it further on can only reach the rule's Gourd.
  if (Name.rfind("补品", 0) == 0) return Restoratives[Code % std::size(Restoratives)];
  if (Name.rfind("总坛物", 0) == 0) return Goods[Code % std::size(Goods)];
  // The table's order decides, not the place of the word in the name. In "木剑" the rule for "剑"
  // comes before the one for "木", so the item is a Blade although "木" is written first.
  for (const Rule& r : Rules)
    if (Name.find(r.Word) != std::string::npos) return r.What;
  // From here on no word matched, so the item's Kind gives a rough answer, and a Kind not listed
  // ends as a Gem.
  if (Kind == 1) return Thing::Blade;
  if (Kind >= 2 && Kind <= 17) return Thing::Robe;
  if (Kind == 30) return Thing::Book;
  if (Kind == 34) return Thing::Herb;
  if (Kind == 40) return Thing::Bag;
  return Thing::Gem;
}

// A colour of the item's own, from its code.
Colour TintOf(uint16_t Code) {
  // Twelve hues for all codes, so different items can share one; the drawing, the mark and the
  // card's name have to tell those apart.
  static constexpr Colour Hues[12] = {Rgb(200, 60, 50),  Rgb(220, 140, 40), Rgb(210, 190, 60), Rgb(110, 170, 60),
                                      Rgb(50, 150, 110), Rgb(60, 150, 200), Rgb(70, 90, 200),  Rgb(130, 80, 190),
                                      Rgb(190, 80, 160), Rgb(150, 110, 70), Rgb(120, 130, 140), Rgb(230, 110, 110)};
  // 7 and 12 have no common factor, so stepping the code by one jumps seven hues and neighbours
  // look unlike. Code / 13 shifts the cycle by one more every 13 codes: code 1 gives hue 7, while
  // code 13 gives (91 + 1) % 12 = 8 and not 7 again. The sum stays far below the unsigned limit
  // for any 16-bit code.
  return Hues[(Code * 7u + Code / 13u) % 12u];
}

// Draws the thing in the square of side S whose top left is (X, Y).
void DrawThing(Picture& P, Thing What, Colour C, double X, double Y, double S) {
  // Shapes are given as fractions of the square, with v growing downwards, so one set of numbers
  // serves both sizes. The icon's square (2, 2, 32) puts u(0.5) at 18, the card's (20, 8, 80) puts
  // it at 60.
  const auto u = [&](double V) { return X + V * S; };
  const auto v = [&](double V) { return Y + V * S; };
  // Radii and line widths are multiples of this and scale with the square: about 0.89 for the
  // icon's S of 32 and 2.22 for the card's 80. A radius of 12 * w is therefore a third of S.
  const double w = S / 36;  // one pixel of the icon's scale
  const Colour dark = Lighter(C, -70), light = Lighter(C, 70);
  // There is no default, so a compiler that checks enum switches can report a Thing without a
  // case. Within a case the order of calls matters, because later shapes lie over earlier ones.
  // Some things, such as the lantern, the cat and the ingot, keep fixed colours and ignore C.
  switch (What) {
    case Thing::Blade:
      P.Polygon({{u(0.2), v(0.82)}, {u(0.74), v(0.2)}, {u(0.84), v(0.14)}, {u(0.8), v(0.26)}, {u(0.28), v(0.88)}}, Rgb(220, 226, 236));
      // The guard crosses the foot of the steel and so is drawn after it; the grip follows in the
      // darker shade. Only these two carry the item's colour.
      P.Capsule(u(0.16), v(0.68), u(0.34), v(0.88), 2 * w, C);
      P.Capsule(u(0.1), v(0.92), u(0.22), v(0.8), 2.4 * w, dark);
      break;
    case Thing::Gun:
      P.Rect(u(0.1), v(0.42), u(0.86), v(0.5), Rgb(90, 90, 100));
      P.Polygon({{u(0.1), v(0.46)}, {u(0.4), v(0.46)}, {u(0.3), v(0.78)}, {u(0.12), v(0.78)}}, C);
      break;
    case Thing::Stick: P.Capsule(u(0.2), v(0.84), u(0.8), v(0.16), 2.6 * w, C); break;
    case Thing::Bullet:
      for (int32_t k = 0; k < 3; ++k) {
        // Each case is 0.12 wide and its tip is centred on it: for k = 0 it runs from 0.22 to 0.34
        // with the tip at 0.28.
        P.Rect(u(0.22 + 0.2 * k), v(0.4), u(0.34 + 0.2 * k), v(0.8), Rgb(200, 160, 60));
        P.Ellipse(u(0.28 + 0.2 * k), v(0.4), 3 * w, 5 * w, Rgb(150, 150, 160));
      }
      break;
    case Thing::Robe:
      P.Polygon({{u(0.2), v(0.2)}, {u(0.8), v(0.2)}, {u(0.94), v(0.42)}, {u(0.78), v(0.48)}, {u(0.74), v(0.9)},
                 {u(0.26), v(0.9)}, {u(0.22), v(0.48)}, {u(0.06), v(0.42)}},
                C);
      P.Capsule(u(0.4), v(0.2), u(0.5), v(0.5), 1.2 * w, dark);
      P.Capsule(u(0.6), v(0.2), u(0.5), v(0.5), 1.2 * w, dark);
      break;
    case Thing::Hat:
      P.Ellipse(u(0.5), v(0.56), 14 * w, 12 * w, C);
      P.Rect(u(0.1), v(0.6), u(0.9), v(0.72), dark);
      // The two dots appear on the card only, as the icon's S is 32. The comma keeps both calls
      // under the one condition; a semicolon there would draw the second dot on the icon too.
      if (S > 40) P.Ellipse(u(0.4), v(0.45), 2 * w, 2 * w, InkLine), P.Ellipse(u(0.6), v(0.45), 2 * w, 2 * w, InkLine);
      break;
    case Thing::Shoes:
      // The second shoe is the first moved right by 0.36. It starts at 0.46, just inside the first
      // one's toe at 0.48, so the pair touch.
      for (const double dx : {0.0, 0.36}) P.Polygon({{u(0.1 + dx), v(0.5)}, {u(0.3 + dx), v(0.5)}, {u(0.48 + dx), v(0.82)}, {u(0.1 + dx), v(0.82)}}, C);
      break;
    case Thing::Ring:
      P.Ring(u(0.5), v(0.56), 10 * w, 3 * w, Rgb(220, 220, 230));
      P.Ellipse(u(0.5), v(0.28), 5 * w, 5 * w, C);
      break;
    case Thing::Necklace:
      for (int32_t k = 0; k < 14; ++k) {
        // Fourteen beads have thirteen gaps, hence the division by 13: k = 0 lies at 0.1 Pi and k
        // = 13 at 0.9 Pi. The sine is positive over that range and v grows downwards, so the
        // string hangs.
        const double a = Pi * 0.1 + k * Pi * 0.8 / 13;
        P.Ellipse(u(0.5) + std::cos(a) * 12 * w, v(0.34) + std::sin(a) * 14 * w, 1.6 * w, 1.6 * w, Gold);
      }
      // Drawn after the beads, since its top reaches up to about 0.61 and covers the lowest of
      // them near 0.73.
      P.Ellipse(u(0.5), v(0.78), 5 * w, 6 * w, C);
      break;
    case Thing::Sack:
    case Thing::Feed:
      // The feed's sack is always the same tan, so that the grains and the round patch drawn in C
      // stand out and tell one feed from another.
      P.Ellipse(u(0.5), v(0.6), 12 * w, 12 * w, What == Thing::Feed ? Rgb(200, 170, 110) : C);
      P.Polygon({{u(0.38), v(0.3)}, {u(0.62), v(0.3)}, {u(0.56), v(0.42)}, {u(0.44), v(0.42)}}, What == Thing::Feed ? Rgb(200, 170, 110) : C);
      P.Rect(u(0.38), v(0.36), u(0.62), v(0.4), dark);
      if (What == Thing::Feed) {  // grains spilling, in the feed's own colour
        // Six grains from 0.3 to 0.7, every second one 0.02 higher so that they don't lie in a
        // ruled line.
        for (int32_t k = 0; k < 6; ++k) P.Ellipse(u(0.3 + 0.08 * k), v(0.9 - 0.02 * (k % 2)), 2 * w, 1.5 * w, C);
        P.Ellipse(u(0.5), v(0.62), 5 * w, 5 * w, C);
      }
      break;
    case Thing::Gourd:
      P.Ellipse(u(0.5), v(0.66), 10 * w, 10 * w, C);
      P.Ellipse(u(0.5), v(0.34), 6 * w, 6 * w, C);
      P.Rect(u(0.46), v(0.12), u(0.54), v(0.22), Rgb(150, 100, 50));
      P.Ellipse(u(0.42), v(0.6), 3 * w, 4 * w, light);
      break;
    case Thing::Pill:
      P.Ellipse(u(0.5), v(0.6), 10 * w, 10 * w, C);
      P.Ellipse(u(0.44), v(0.54), 3 * w, 3 * w, light);
      P.Ellipse(u(0.28), v(0.28), 4 * w, 4 * w, C);
      P.Ellipse(u(0.74), v(0.3), 3 * w, 3 * w, C);
      break;
    case Thing::Ball:
      P.Ellipse(u(0.5), v(0.5), 12 * w, 12 * w, C);
      P.Ring(u(0.5), v(0.5), 14 * w, 1.5 * w, Gold);
      P.Ellipse(u(0.42), v(0.42), 4 * w, 4 * w, light);
      break;
    case Thing::Book:
      P.Rect(u(0.2), v(0.14), u(0.8), v(0.88), C);
      P.Rect(u(0.2), v(0.14), u(0.28), v(0.88), dark);
      P.Rect(u(0.4), v(0.24), u(0.7), v(0.46), Rgb(240, 230, 200));
      break;
    case Thing::Scroll:
      P.Rect(u(0.26), v(0.18), u(0.74), v(0.82), Rgb(240, 220, 170));
      P.Rect(u(0.2), v(0.12), u(0.8), v(0.2), C);
      P.Rect(u(0.2), v(0.8), u(0.8), v(0.88), C);
      for (int32_t k = 0; k < 3; ++k) P.Capsule(u(0.5), v(0.3 + 0.16 * k), u(0.5), v(0.38 + 0.16 * k), 1.3 * w, Rgb(160, 30, 30));
      break;
    case Thing::Box:
    case Thing::Parcel:
      P.Rect(u(0.16), v(0.32), u(0.84), v(0.84), C);
      P.Rect(u(0.12), v(0.24), u(0.88), v(0.36), light);
      // Box and parcel share body and lid; only the strap down the middle or the gold lock tells
      // them apart.
      if (What == Thing::Parcel) P.Rect(u(0.46), v(0.24), u(0.54), v(0.84), Rgb(200, 160, 80));
      else P.Rect(u(0.44), v(0.4), u(0.56), v(0.52), Gold);
      break;
    case Thing::Axe:
      P.Capsule(u(0.3), v(0.88), u(0.6), v(0.14), 1.8 * w, Rgb(150, 100, 50));
      P.Polygon({{u(0.5), v(0.16)}, {u(0.86), v(0.1)}, {u(0.82), v(0.42)}, {u(0.56), v(0.34)}}, C);
      break;
    case Thing::Pick:
      P.Capsule(u(0.5), v(0.9), u(0.5), v(0.2), 1.8 * w, Rgb(150, 100, 50));
      P.Polygon({{u(0.1), v(0.3)}, {u(0.5), v(0.14)}, {u(0.9), v(0.3)}, {u(0.5), v(0.22)}}, C);
      break;
    case Thing::Rod:
      P.Capsule(u(0.16), v(0.88), u(0.84), v(0.12), 1.4 * w, Rgb(150, 100, 50));
      // The line falls straight down from the rod's tip at (0.84, 0.12), so moving the tip means
      // moving both of its ends and the float below.
      P.Capsule(u(0.84), v(0.12), u(0.84), v(0.7), 0.5 * w, Rgb(230, 230, 230));
      P.Ellipse(u(0.84), v(0.72), 2.5 * w, 2.5 * w, C);
      break;
    case Thing::Hammer:
      P.Capsule(u(0.24), v(0.88), u(0.56), v(0.34), 2 * w, Rgb(150, 100, 50));
      P.Polygon({{u(0.34), v(0.2)}, {u(0.7), v(0.1)}, {u(0.8), v(0.3)}, {u(0.44), v(0.42)}}, C);
      break;
    case Thing::Stove:
      P.Ellipse(u(0.5), v(0.56), 13 * w, 11 * w, C);
      P.Rect(u(0.3), v(0.22), u(0.7), v(0.36), dark);
      P.Ellipse(u(0.5), v(0.64), 5 * w, 3 * w, Rgb(250, 140, 40));
      P.Rect(u(0.24), v(0.82), u(0.32), v(0.94), dark);
      P.Rect(u(0.68), v(0.82), u(0.76), v(0.94), dark);
      break;
    case Thing::Herb:
      P.Capsule(u(0.5), v(0.9), u(0.5), v(0.3), 1.2 * w, Rgb(120, 90, 40));
      // Leaves alternate along the stem: even k to the left, odd k to the right, at heights 0.3,
      // 0.44, 0.58 and 0.72.
      for (int32_t k = 0; k < 4; ++k) P.Ellipse(u(0.5 + (k % 2 ? 0.18 : -0.18)), v(0.3 + 0.14 * k), 6 * w, 3 * w, C);
      break;
    case Thing::Seed:
      for (int32_t k = 0; k < 5; ++k) P.Ellipse(u(0.3 + 0.1 * k), v(0.5 + 0.08 * (k % 2)), 3 * w, 4 * w, C);
      break;
    case Thing::Bag:
      P.Ellipse(u(0.5), v(0.62), 13 * w, 11 * w, C);
      P.Ring(u(0.5), v(0.34), 7 * w, 2 * w, dark);
      break;
    case Thing::Basket:
      P.Polygon({{u(0.14), v(0.36)}, {u(0.86), v(0.36)}, {u(0.74), v(0.88)}, {u(0.26), v(0.88)}}, C);
      for (int32_t k = 0; k < 4; ++k) P.Rect(u(0.2), v(0.44 + 0.11 * k), u(0.8), v(0.46 + 0.11 * k), dark);
      break;
    case Thing::Gem:
    case Thing::Crystal:
      P.Polygon({{u(0.5), v(0.1)}, {u(0.82), v(0.42)}, {u(0.5), v(0.9)}, {u(0.18), v(0.42)}}, C);
      // The inner facet shares the top and bottom points of the outer shape and is narrower at the
      // waist, which leaves a darker side face on each side.
      P.Polygon({{u(0.5), v(0.1)}, {u(0.62), v(0.42)}, {u(0.5), v(0.9)}, {u(0.38), v(0.42)}}, light);
      break;
    case Thing::Stone:
    case Thing::Ore:
      // Ore is a fixed grey rock whose specks carry the item's colour, while a stone is that
      // colour all over.
      P.Ellipse(u(0.5), v(0.6), 14 * w, 10 * w, What == Thing::Ore ? Rgb(110, 100, 96) : C);
      if (What == Thing::Ore)
        for (int32_t k = 0; k < 4; ++k) P.Ellipse(u(0.34 + 0.1 * k), v(0.54 + 0.06 * (k % 2)), 2.5 * w, 2.5 * w, C);
      // The highlight is lightened from whichever colour the body took, so the condition has to
      // match the one that chose the body.
      P.Ellipse(u(0.42), v(0.52), 4 * w, 2.5 * w, Lighter(What == Thing::Ore ? Rgb(110, 100, 96) : C, 50));
      break;
    case Thing::Ticket:
    case Thing::Card:
    case Thing::Deed:
      // A deed is paper with a border in the item's colour; tickets and cards are the reverse, a
      // coloured face with a lighter border.
      P.Rect(u(0.12), v(0.24), u(0.88), v(0.76), What == Thing::Deed ? Rgb(240, 230, 200) : C);
      P.Border(u(0.12), v(0.24), u(0.88), v(0.76), 1.5 * w, What == Thing::Deed ? C : light);
      // The row of dots at 0.66 sets off a stub on the right. Mark counts on it: the character
      // goes to 0.38, about the middle of the part between 0.12 and 0.66.
      if (What == Thing::Ticket)
        for (int32_t k = 0; k < 5; ++k) P.Ellipse(u(0.66), v(0.28 + 0.11 * k), 1.2 * w, 1.2 * w, Lighter(C, -90));
      break;
    case Thing::Letter:
      P.Rect(u(0.12), v(0.28), u(0.88), v(0.74), Rgb(240, 232, 210));
      P.Polygon({{u(0.12), v(0.28)}, {u(0.88), v(0.28)}, {u(0.5), v(0.54)}}, C);
      break;
    case Thing::Token:
    case Thing::Coin:
      // Coin and token swap their colours: the coin is gold with a tinted rim and square hole, the
      // token tinted with a gold rim. The token's middle stays free for its mark.
      P.Ellipse(u(0.5), v(0.5), 13 * w, 13 * w, What == Thing::Coin ? Gold : C);
      P.Ring(u(0.5), v(0.5), 13 * w, 1.5 * w, What == Thing::Coin ? C : Gold);
      if (What == Thing::Coin) P.Rect(u(0.44), v(0.44), u(0.56), v(0.56), C);
      break;
    case Thing::Fish:
      P.Ellipse(u(0.48), v(0.5), 12 * w, 7 * w, C);
      // The tail is on the right and the eye on the left, so the fish swims to the left.
      P.Polygon({{u(0.8), v(0.5)}, {u(0.96), v(0.34)}, {u(0.96), v(0.66)}}, C);
      P.Ellipse(u(0.28), v(0.46), 1.6 * w, 1.6 * w, InkLine);
      break;
    case Thing::Meat:
      P.Ellipse(u(0.46), v(0.56), 12 * w, 9 * w, C);
      P.Capsule(u(0.62), v(0.46), u(0.86), v(0.24), 1.8 * w, Rgb(240, 236, 220));
      break;
    case Thing::Lantern:
      P.Ellipse(u(0.5), v(0.54), 11 * w, 13 * w, Rgb(220, 50, 40));
      P.Rect(u(0.34), v(0.16), u(0.66), v(0.24), Gold);
      P.Rect(u(0.34), v(0.84), u(0.66), v(0.9), Gold);
      break;
    case Thing::SkyLantern:
      P.Polygon({{u(0.28), v(0.16)}, {u(0.72), v(0.16)}, {u(0.8), v(0.8)}, {u(0.2), v(0.8)}}, C);
      P.Ellipse(u(0.5), v(0.84), 5 * w, 2.5 * w, Rgb(250, 200, 60));
      break;
    case Thing::Firecracker:
      for (int32_t k = 0; k < 4; ++k) P.Rect(u(0.2 + 0.16 * k), v(0.3 + 0.06 * (k % 2)), u(0.32 + 0.16 * k), v(0.8), Rgb(220, 40, 40));
      P.Capsule(u(0.26), v(0.3), u(0.74), v(0.2), 0.8 * w, Rgb(100, 80, 50));
      break;
    case Thing::Firework:
      // Eight rays an eighth of a turn apart. Even k, the upright and level ones, are gold; odd k,
      // the slanting ones, take the item's colour.
      for (int32_t k = 0; k < 8; ++k) P.Capsule(u(0.5), v(0.42), u(0.5) + std::cos(k * Pi / 4) * 13 * w, v(0.42) + std::sin(k * Pi / 4) * 13 * w, 1.2 * w, k % 2 ? C : Gold);
      // Drawn after the rays so that it covers the lower part of the one pointing straight down.
      P.Rect(u(0.46), v(0.6), u(0.54), v(0.92), Rgb(200, 40, 40));
      break;
    case Thing::Ingot:
      P.Polygon({{u(0.1), v(0.5)}, {u(0.9), v(0.5)}, {u(0.76), v(0.8)}, {u(0.24), v(0.8)}}, Gold);
      P.Ellipse(u(0.5), v(0.46), 9 * w, 6 * w, Lighter(Gold, 30));
      P.Ellipse(u(0.2), v(0.44), 4 * w, 3 * w, Gold);
      P.Ellipse(u(0.8), v(0.44), 4 * w, 3 * w, Gold);
      break;
    case Thing::RedPacket:
      P.Rect(u(0.22), v(0.14), u(0.78), v(0.88), Rgb(220, 30, 30));
      P.Ellipse(u(0.5), v(0.4), 5 * w, 5 * w, Gold);
      break;
    case Thing::LuckyBag:
      P.Ellipse(u(0.5), v(0.62), 13 * w, 11 * w, Rgb(220, 60, 40));
      P.Polygon({{u(0.36), v(0.2)}, {u(0.64), v(0.2)}, {u(0.56), v(0.36)}, {u(0.44), v(0.36)}}, Rgb(220, 60, 40));
      P.Rect(u(0.38), v(0.34), u(0.62), v(0.38), Gold);
      P.Ellipse(u(0.5), v(0.64), 5 * w, 5 * w, Gold);
      break;
    case Thing::Cat:
      P.Ellipse(u(0.5), v(0.66), 12 * w, 10 * w, Rgb(246, 244, 236));
      P.Ellipse(u(0.5), v(0.38), 10 * w, 8 * w, Rgb(246, 244, 236));
      P.Polygon({{u(0.26), v(0.34)}, {u(0.3), v(0.14)}, {u(0.42), v(0.28)}}, Rgb(246, 244, 236));
      P.Polygon({{u(0.74), v(0.34)}, {u(0.7), v(0.14)}, {u(0.58), v(0.28)}}, Rgb(246, 244, 236));
      P.Capsule(u(0.74), v(0.56), u(0.82), v(0.3), 2 * w, Rgb(246, 244, 236));  // the beckoning paw
      P.Ellipse(u(0.42), v(0.38), 1.3 * w, 1.3 * w, InkLine);
      P.Ellipse(u(0.58), v(0.38), 1.3 * w, 1.3 * w, InkLine);
      P.Rect(u(0.36), v(0.52), u(0.64), v(0.56), Rgb(220, 40, 40));
      P.Ellipse(u(0.5), v(0.6), 2.5 * w, 2.5 * w, Gold);
      break;
    case Thing::MoneyTree:
      P.Rect(u(0.46), v(0.5), u(0.54), v(0.9), Rgb(120, 80, 40));
      P.Ellipse(u(0.5), v(0.38), 14 * w, 11 * w, Rgb(60, 150, 60));
      for (int32_t k = 0; k < 5; ++k) P.Ellipse(u(0.3 + 0.1 * k), v(0.32 + 0.08 * (k % 2)), 2.5 * w, 2.5 * w, Gold);
      break;
    case Thing::Bowl:
      P.Ellipse(u(0.5), v(0.5), 14 * w, 5 * w, Rgb(240, 240, 236));
      P.Polygon({{u(0.12), v(0.5)}, {u(0.88), v(0.5)}, {u(0.7), v(0.82)}, {u(0.3), v(0.82)}}, Rgb(236, 236, 226));
      for (int32_t k = 0; k < 3; ++k) P.Ellipse(u(0.38 + 0.12 * k), v(0.46), 3 * w, 2.5 * w, Rgb(250, 250, 250));
      // The band round the bowl is the only part in the item's colour.
      P.Rect(u(0.16), v(0.56), u(0.84), v(0.6), C);
      break;
    case Thing::Wood:
      for (int32_t k = 0; k < 3; ++k) {
        // The logs lie 0.16 apart and are 6 * w high, about 0.167 of S, so they just meet and the
        // pile shows no gaps.
        const double y = v(0.36 + 0.16 * k);
        P.Rect(u(0.16), y - 3 * w, u(0.8), y + 3 * w, Rgb(150, 100, 56));
        P.Ellipse(u(0.82), y, 3 * w, 3 * w, Rgb(210, 170, 110));
      }
      break;
    case Thing::Stall:
      P.Rect(u(0.14), v(0.5), u(0.86), v(0.84), Rgb(150, 100, 56));
      // Four stripes of 0.2 run from 0.1 to 0.9, a little past the counter on both sides, with the
      // item's colour on the first and third.
      for (int32_t k = 0; k < 4; ++k) P.Rect(u(0.1 + 0.2 * k), v(0.24), u(0.3 + 0.2 * k), v(0.4), k % 2 ? Rgb(250, 240, 230) : C);
      break;
    case Thing::Chair:
      P.Rect(u(0.26), v(0.12), u(0.34), v(0.88), C);
      P.Rect(u(0.26), v(0.5), u(0.76), v(0.58), C);
      P.Rect(u(0.68), v(0.5), u(0.76), v(0.88), C);
      P.Rect(u(0.26), v(0.16), u(0.6), v(0.22), dark);
      break;
    case Thing::Ghost:
      P.Ellipse(u(0.5), v(0.44), 11 * w, 12 * w, Rgb(220, 230, 246));
      P.Polygon({{u(0.2), v(0.44)}, {u(0.8), v(0.44)}, {u(0.76), v(0.86)}, {u(0.5), v(0.74)}, {u(0.24), v(0.86)}}, Rgb(220, 230, 246));
      P.Ellipse(u(0.42), v(0.42), 2 * w, 2.5 * w, C);
      P.Ellipse(u(0.58), v(0.42), 2 * w, 2.5 * w, C);
      break;
    case Thing::Sand:
      P.Polygon({{u(0.1), v(0.84)}, {u(0.5), v(0.3)}, {u(0.9), v(0.84)}}, Rgb(230, 200, 130));
      break;
    case Thing::Field:
      P.Rect(u(0.1), v(0.3), u(0.9), v(0.86), Rgb(130, 100, 60));
      for (int32_t k = 0; k < 4; ++k) P.Ellipse(u(0.22 + 0.19 * k), v(0.5), 4 * w, 5 * w, C);
      break;
    case Thing::Camp:
      // The ends move in opposite directions: k = 0 runs from 0.2 to 0.8, k = 1 stays at 0.5 and k
      // = 2 runs from 0.8 to 0.2, so the logs cross in the middle. The flames come later and stand
      // over them.
      for (int32_t k = 0; k < 3; ++k) P.Capsule(u(0.2 + 0.3 * k), v(0.86), u(0.8 - 0.3 * k), v(0.7), 2 * w, Rgb(120, 80, 40));
      P.Polygon({{u(0.3), v(0.76)}, {u(0.5), v(0.2)}, {u(0.7), v(0.76)}}, Rgb(250, 140, 40));
      P.Polygon({{u(0.4), v(0.76)}, {u(0.5), v(0.42)}, {u(0.6), v(0.76)}}, Rgb(250, 230, 80));
      break;
    case Thing::Painting:
      P.Rect(u(0.22), v(0.1), u(0.78), v(0.9), Rgb(240, 232, 210));
      P.Polygon({{u(0.28), v(0.7)}, {u(0.46), v(0.36)}, {u(0.6), v(0.56)}, {u(0.72), v(0.46)}, {u(0.72), v(0.7)}}, C);
      P.Rect(u(0.18), v(0.08), u(0.82), v(0.12), Rgb(120, 80, 40));
      break;
  }
  // Runs once the whole shape is there, over its square only: (2, 2) to (34, 34) on the icon, (20,
  // 8) to (100, 88) on the card. Mark is called after this and brings an edge of its own.
  P.Outline(InkLine, int32_t(X), int32_t(Y), int32_t(X + S), int32_t(Y + S));
}

// Tickets, cards and tokens carry the last character of their names (the
// route, the kind), so that one of a series tells itself from the others.
void Mark(Picture& P, Thing What, const std::u32string& Name, double X, double Y, double S);

// Writes one, two or three bytes per character, enough for code points below 0x10000, where the
// characters of GBK lie. "令", U+4EE4, becomes E4 BB A4.
std::string Utf8Of(const std::u32string& Text) {
  std::string out;
  for (const char32_t c : Text) {
    if (c < 0x80) out += char(c);
    else if (c < 0x800) out += char(0xC0 | (c >> 6)), out += char(0x80 | (c & 0x3F));
    else out += char(0xE0 | (c >> 12)), out += char(0x80 | ((c >> 6) & 0x3F)), out += char(0x80 | (c & 0x3F));
  }
  return out;
}

void Mark(Picture& P, Thing What, const std::u32string& Name, double X, double Y, double S) {
  // The empty test has to come first: without it, Size() - 1 below would wrap round and substr
  // would throw.
  if (Name.empty() || (What != Thing::Ticket && What != Thing::Card && What != Thing::Token)) return;
  const Colour edge = InkLine;
  // The fraction is cut off: 13 for the icon's square of 32 and 33 for the card's 80.
  const int32_t size = int32_t(S * 0.42);
  // Works on the decoded text because there the last element is one whole character; the last byte
  // of the UTF-8 name would be only a piece of one. Taking off a little over half the size centres
  // the character on the middle of the square.
  P.Words(Utf8Of(Name.substr(Name.size() - 1)), X + S * (What == Thing::Ticket ? 0.38 : 0.5), Y + S * 0.5 - size * 0.55, size,
          Rgb(255, 250, 230), true, &edge);
}

}  // namespace

// Decodes the name, settles thing and tint, then draws in layers: ground and frame, the thing with
// its mark, the corners. Thing and tint come from the same calls as in ItemCardJpeg, so an item's
// icon and card agree.
std::vector<uint16_t> ItemIconPixels(const std::string& GbName, uint16_t Code, uint8_t Kind) {
  const std::u32string text = CodePage::Decode(GbName, CodePage::Gbk);
  const std::string name = Utf8Of(text);
  const Thing what = ThingOf(name, Kind, Code);
  Picture icon(36, 36, Rgb(56, 44, 32));
  icon.Border(0, 0, 36, 36, 1, Rgb(96, 80, 60));
  // The dark lower and right edges go over the lighter border just drawn, which makes the icon
  // look raised; drawn before it, they would be lost.
  icon.Rect(0, 35, 36, 36, InkLine);
  icon.Rect(35, 0, 36, 36, InkLine);
  // The thing gets a picture of its own so that DrawThing's outline step meets only the thing and
  // not the ground and frame. It is as large as the icon, so coordinates are the same in both.
  Picture thing(36, 36);
  // A square of 32 at (2, 2) leaves two pixels free on every side.
  DrawThing(thing, what, TintOf(Code), 2, 2, 32);
  Mark(thing, what, text, 2, 2, 32);
  icon.Draw(thing, 0, 0);
  // Comes last, as anything drawn later could fill the four corner pixels again.
  for (const auto& [x, y] : {std::pair{0, 0}, {35, 0}, {0, 35}, {35, 35}}) icon.Clear(x, y);
  return Pixels565(icon);
}

// Goes the same way as ItemIconPixels at card size, then fits the name below the thing.
std::string ItemCardJpeg(const std::string& GbName, uint16_t Code, uint8_t Kind) {
  const std::u32string text = CodePage::Decode(GbName, CodePage::Gbk);
  const std::string name = Utf8Of(text);
  const Thing what = ThingOf(name, Kind, Code);
  Picture card(120, 120, Rgb(236, 222, 186));
  card.Border(0, 0, 120, 120, 4, Rgb(120, 80, 44));
  Picture thing(120, 120);
  // The square ends at y = 88, which leaves the strip down to the border at 116 for the name.
  DrawThing(thing, what, TintOf(Code), 20, 8, 80);
  Mark(thing, what, text, 20, 8, 80);
  card.Draw(thing, 0, 0);
  // The size falls from 18 one step at a time until the name is at most 108 wide, which keeps it 2
  // pixels clear of the 4-pixel border on each side. It stops at 10, and a name still wider than
  // that is drawn at 10 all the same.
  int32_t size = 18;
  while (size > 10 && Picture::WordsWidth(name, size) > 108) --size;
  // At the largest size, 18, the line set at 94 ends near 112, above the lower border.
  card.Words(name, 60, 94, size, InkLine, true);
  return Jpeg(card, 75);
}

}  // namespace sample_games
