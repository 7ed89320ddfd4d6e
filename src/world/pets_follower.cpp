// The followers behind a character: escort carts and caravans, escorted
// passengers, the hired mercenary, named companions and the master.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "battle/DZ_Fight_Unit_type.h"
#include "chat/notice.h"
#include "engine/groleuse.h"
#include "engine/wb_graph.h"
#include "scene/building_grid.h"
#include "net/wb_msgsender.h"
#include "world/follower_walk.h"
#include "world/pets.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/tables/npc_table.h"
#include "social/services/mercenary_form.h"
#include "text/wb_tpu_chin.h"
#include "ui/wb_menu_type.h"
#include "world/man_helpers.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

namespace {

// Pixel offsets added to the point the owner walks to. As int8_t they can't reach beyond -128 to
// 127.
struct TFormationPlace {
  int8_t X, Y;
};

// Offsets by the owner's direction: one place, two places, three places.
// The tables are not mirror images of themselves: every cell holds as given.
constexpr TFormationPlace FollowerGroundFormation[8][6] = {
    {{0, 34}, {-17, 27}, {17, 27}, {-28, 28}, {0, 28}, {28, 28}},
    {{25, 25}, {11, 27}, {31, 11}, {6, 34}, {22, 22}, {34, 6}},
    {{34, 0}, {27, 17}, {22, -14}, {32, 18}, {28, -2}, {24, -14}},
    {{25, -25}, {31, -11}, {11, -17}, {34, -6}, {22, -22}, {6, -34}},
    {{0, -34}, {17, -27}, {-17, -27}, {28, -28}, {0, -28}, {-28, -28}},
    {{-25, -25}, {-11, -27}, {-31, -11}, {-6, -34}, {-22, -22}, {-34, -6}},
    {{-34, 0}, {-22, -14}, {-27, 15}, {-24, -14}, {-28, -2}, {-28, 18}},
    {{-25, 25}, {-31, 11}, {-11, 27}, {-34, 6}, {-22, 22}, {-6, 34}},
};
// Used instead of the ground table in modes 1, 6 and 8, with the same column layout. For direction
// 0 and three places, the second place is column 4, {0, 38}.
constexpr TFormationPlace FollowerSceneFormation[8][6] = {
    {{0, 46}, {-20, 38}, {20, 38}, {-38, 38}, {0, 38}, {38, 38}},
    {{34, 34}, {16, 34}, {42, 16}, {8, 46}, {30, 30}, {46, 8}},
    {{46, 0}, {38, 20}, {30, -18}, {41, 25}, {38, -4}, {33, -21}},
    {{34, -34}, {42, -16}, {16, -34}, {46, -8}, {30, -30}, {8, -46}},
    {{0, -46}, {22, -38}, {-22, -38}, {38, -38}, {0, -38}, {-38, -38}},
    {{-34, -34}, {-16, -34}, {-42, -16}, {-8, -46}, {-30, -30}, {-46, -8}},
    {{-46, 0}, {-30, -16}, {-38, 22}, {-33, -21}, {-38, -4}, {-41, 25}},
    {{-34, 34}, {-42, 16}, {-16, 34}, {-46, 8}, {-30, 30}, {-8, 46}},
};

int32_t ModeNow() { return SceneCtrl ? int32_t(SceneCtrl->FSceneMode) : int32_t(TSceneMode::NoScene); }
// The scenes where followers take the scene formation and carts are not drawn. Mode 0 is handled
// apart from these.
bool FigureScene(int32_t M) { return M == 1 || M == 6 || M == 8; }

// --- Kinds, routes and names ------------------------------------------------------------

constexpr const char* Places[5] = {"西夏", "大理", "华山山脚", "衡山山脚", "京城"};
// Three destinations for each of the origins 0-3, indexes into Places. The origin itself is left
// out of its own three, and 京城 (4) does not occur in this set.
constexpr int32_t RouteADest[12] = {1, 2, 3, 0, 2, 3, 1, 0, 3, 1, 0, 2};
// The end of a set B route that is not 京城. RouteB reads it as the destination for routes 0-3 and
// as the origin for 4-7.
constexpr int32_t RouteBFar[4] = {2, 3, 0, 1};

// A cart and a passenger sharing a row. SetKind reads the cart name by Cart; PassengerRoute reads
// From and To, indexes into Places, by Passenger.
struct TValuableRoute {
  int32_t Cart, Passenger;
  const char* CartName;
  int32_t From, To;
};
constexpr TValuableRoute ValuableRoutes[] = {
    {47085, 51204, "从西夏到大理的贵重镖车大队", 0, 1},
    {47086, 51205, "从西夏到华山山脚小茶店的贵重镖车大队", 0, 2},
    {47087, 51206, "从西夏到衡山山脚小茶店的贵重镖车大队", 0, 3},
    {47088, 51207, "从大理到华山山脚小茶店的贵重镖车大队", 1, 2},
    {47089, 51208, "从大理到衡山山脚小茶店的贵重镖车大队", 1, 3},
    {47090, 51209, "从大理到西夏的贵重镖车大队", 1, 0},
    {47147, 51283, "从京城到华山的贵重镖车大队", 4, 2},
    {47148, 51284, "从京城到衡山的贵重镖车大队", 4, 3},
    {47149, 51285, "从京城到西夏的贵重镖车大队", 4, 0},
    {47150, 51286, "从京城到大理的贵重镖车大队", 4, 1},
    {47151, 51287, "从华山到京城的贵重镖车大队", 2, 4},
    {47152, 51288, "从衡山到京城的贵重镖车大队", 3, 4},
    {47153, 51289, "从西夏到京城的贵重镖车大队", 0, 4},
    {47154, 51290, "从大理到京城的贵重镖车大队", 1, 4},
    // The passengers of the next five rows go to the other of 西夏 and 大理
    // than the cart name says; both hold.
    {47155, 51291, "从华山到大理的贵重镖车大队", 2, 0},
    {47156, 51292, "从华山到西夏的贵重镖车大队", 2, 1},
    {47157, 51293, "从华山到衡山的贵重镖车大队", 2, 3},
    {47158, 51294, "从衡山到大理的贵重镖车大队", 3, 0},
    {47159, 51295, "从衡山到西夏的贵重镖车大队", 3, 1},
    {47160, 51296, "从衡山到华山的贵重镖车大队", 3, 2},
};

// Indexed by Kind - 43001, so its ten entries must cover the range CategoryOf gives category 7. A
// wider range there would read past the end.
constexpr int32_t MercenaryPictures[10] = {10136, 10020, 10215, 10317, 10320,
                                           10238, 10291, 10078, 10386, 10058};
constexpr int32_t CompanionKinds[] = {10119, 27018, 38041, 38050, 38083, 38374,
                                      38458, 38554, 56011, 56323, 56410};

bool In(int32_t V, int32_t Lo, int32_t Hi) { return V >= Lo && V <= Hi; }

// The ranges don't overlap, so the order of the tests is free. The numbering is not: callers test
// FCategory <= 2 for carts and 3-6 for speaking passengers. -1 means the kind is not known here.
int32_t CategoryOf(int32_t Kind) {
  if (In(Kind, 47085, 47090) || In(Kind, 47147, 47160)) return 0;
  if (In(Kind, 47037, 47060) || In(Kind, 47115, 47130)) return 1;
  if (In(Kind, 47061, 47072) || In(Kind, 47131, 47138) || Kind == 47161) return 2;
  if (In(Kind, 51019, 51030) || In(Kind, 51313, 51320)) return 3;
  if (In(Kind, 51031, 51042) || In(Kind, 51305, 51312)) return 4;
  if (In(Kind, 51043, 51054) || In(Kind, 51297, 51304) || Kind == 51501) return 5;
  if (In(Kind, 51204, 51209) || In(Kind, 51283, 51296)) return 6;
  if (In(Kind, 43001, 43010)) return 7;
  if (std::find(std::begin(CompanionKinds), std::end(CompanionKinds), Kind) != std::end(CompanionKinds))
    return 8;
  if (In(Kind, 59000, 59100)) return 9;
  return -1;
}

// Route set A (blocks of 12 from First) or B (blocks of 8): origin and
// destination of route R.
void RouteA(int32_t R, int32_t& From, int32_t& To) {
  // R must be 0-11. Route 4 gives From 4 / 3 = 1 and To RouteADest[4] = 2, that is 大理 to 华山山脚.
  From = R / 3;
  To = RouteADest[R];
}
void RouteB(int32_t R, int32_t& From, int32_t& To) {
  // R must be 0-7: the first four leave 京城, the last four lead to it. Route 5 runs from
  // RouteBFar[1] = 3 to 4.
  if (R < 4) {
    From = 4;
    To = RouteBFar[R];
  } else {
    From = RouteBFar[R - 4];
    To = 4;
  }
}

// The cart name of a kind of categories 1 and 2.
std::string CartName(int32_t Kind) {
  static constexpr const char* Suffix[3] = {"的镖车", "的镖车队", "的镖车大队"};
  // Must come before the block arithmetic: (47161 - 47115) / 8 is 5, past the three suffixes.
  if (Kind == 47161) return "到京城的镖车大队";
  int32_t from = 0, to = 0;
  if (In(Kind, 47037, 47072)) {
    // The remainder picks the route and the quotient the suffix. Kind 47050 is 13 past the start:
    // route 1 leads to place 2 and the suffix is number 1, giving 到华山山脚的镖车队.
    RouteA((Kind - 47037) % 12, from, to);
    return std::string("到") + Places[to] + Suffix[(Kind - 47037) / 12];
  }
  RouteB((Kind - 47115) % 8, from, to);
  // This set shortens places 2 and 3. Kind 47124 is 9 past the start: route 1 leads to 3 and the
  // suffix is number 1, giving 到衡山的镖车队.
  const char* place = to == 2 ? "华山" : to == 3 ? "衡山" : Places[to];
  return std::string("到") + place + Suffix[(Kind - 47115) / 8];
}

// A passenger's origin and destination; false for a kind of no route.
bool PassengerRoute(int32_t Kind, int32_t& From, int32_t& To) {
  if (In(Kind, 51019, 51054)) {
    RouteA((Kind - 51019) % 12, From, To);
    return true;
  }
  if (In(Kind, 51297, 51320) || Kind == 51501) {
    // Kind 51501 borrows route 4 for its destination 京城. The origin that comes with it is not
    // spoken, since PassengerLine has a line of its own for this kind.
    RouteB(Kind == 51501 ? 4 : (Kind - 51297) % 8, From, To);
    return true;
  }
  // Without a match From and To keep the caller's values, so the result must be checked before
  // they are used.
  for (const TValuableRoute& v : ValuableRoutes)
    if (v.Passenger == Kind) {
      From = v.From;
      To = v.To;
      return true;
    }
  return false;
}

// The chatter rows 0-4 at a place column; row 5 is the general lines.
std::string LineAt(int32_t Row, int32_t Place) {
  static constexpr const char* General[5] = {"今天天气真好！", "你看起来很强的样子，值得人信赖",
                                             "走得好累啊，真想休息一下", "真想早点到达目的地",
                                             "这么久没回去了，好想念我的故乡呀"};
  static constexpr const char* Short[5] = {"西夏", "大理", "华山", "衡山", "京城"};
  // Read before the switch, so Place must be 0-4 for the general lines too, where it is the number
  // of the line and not a place.
  const std::string p = Places[Place];
  switch (Row) {
    case 0: return "我来自" + p;
    case 1: return "我正要去" + p;
    case 2: return "麻烦你送我去" + p;
    case 3: return std::string("没想到到") + Short[Place] + "的路上，风景真不错";
    case 4: return Place == 4 ? "还有多久到京城?我有要紧事啊" : "还有多久到" + p + "？我有要紧事啊";
    default: return General[Place];
  }
}

struct TSeasonLine {
  int32_t Season;
  const char* Text;
};
// The .def file is included three times, each time with just one of the three macros yielding
// text. The macros are undefined after each pass so the next one can define them anew.
constexpr TSeasonLine SeasonLines[] = {
#define MERCENARY_SEASON(season, text) {season, text},
#define MERCENARY_FESTIVAL(text)
#define MERCENARY_MARTIAL(text)
#include "world/mercenary_lines.def"
#undef MERCENARY_SEASON
#undef MERCENARY_FESTIVAL
#undef MERCENARY_MARTIAL
};
// FestivalLine picks these by fixed number, so their order in the .def file decides which days a
// line belongs to.
constexpr const char* FestivalLines[] = {
#define MERCENARY_SEASON(season, text)
#define MERCENARY_FESTIVAL(text) text,
#define MERCENARY_MARTIAL(text)
#include "world/mercenary_lines.def"
#undef MERCENARY_SEASON
#undef MERCENARY_FESTIVAL
#undef MERCENARY_MARTIAL
};
constexpr const char* MartialLines[] = {
#define MERCENARY_SEASON(season, text)
#define MERCENARY_FESTIVAL(text)
#define MERCENARY_MARTIAL(text) text,
#include "world/mercenary_lines.def"
#undef MERCENARY_SEASON
#undef MERCENARY_FESTIVAL
#undef MERCENARY_MARTIAL
};
// The counts match the indexes used below: four seasons of four lines, f(0) to f(11), and K from 0
// to 3. Adding or dropping a line stops the build instead of shifting the choice or reading past
// the end.
static_assert(std::size(SeasonLines) == 16 && std::size(FestivalLines) == 12 && std::size(MartialLines) == 4);
// SeasonLine picks four lines a season by place: the file must list them in
// season order, four each.
constexpr bool SeasonsInOrder() {
  for (size_t i = 0; i < std::size(SeasonLines); ++i)
    if (SeasonLines[i].Season != int32_t(i / 4)) return false;
  return true;
}
static_assert(SeasonsInOrder());

// Month counts from 0 and must be 0-11, which MercenaryLine checks. Month 7 with K 1 gives 7 / 3 *
// 4 + 1 = 9, the second line of season 2.
std::string SeasonLine(int32_t Month, int32_t K) { return SeasonLines[(Month / 3) * 4 + std::clamp(K, 0, 3)].Text; }

// The festival line of month M, day D, or the season line K.
std::string FestivalLine(int32_t M, int32_t D, int32_t K, int32_t K2) {
  // M counts from 0 but D from 1, so case 0 with D 1 is the first day of the year. Days outside
  // the listed spans fall back to the season line.
  auto f = [](int32_t N) { return std::string(FestivalLines[N]); };
  switch (M) {
    case 0:
      if (D == 1) return f(1);
      if (In(D, 2, 8)) return f(2);
      if (In(D, 9, 14)) return f(3);
      if (D == 15) return f(4);
      if (In(D, 16, 29)) return f(5);
      return SeasonLine(M, K);
    case 3: return In(D, 6, 29) ? f(6) : SeasonLine(M, K);
    case 4:
      if (D < 4) return f(6);
      if (D == 4) return f(7);
      return In(D, 5, 29) ? f(8) : SeasonLine(M, K);
    case 7:
      if (D < 14) return f(9);
      if (D == 14) return f(10);
      return In(D, 15, 29) ? f(11) : SeasonLine(M, K);
    case 11: return D < 30 ? f(0) : SeasonLine(M, K);
    // In months without festivals K2 alone decides: 4 is the weather line, 0-3 a season line. K is
    // ignored here.
    default: return K2 == 4 ? std::string("今天天气真好！") : SeasonLine(M, K2);
  }
}

}  // namespace

// --- Shared with the horse ------------------------------------------------------------------

void FormationTarget(const Twb_Man& Owner, int32_t N, int32_t I, int32_t& X, int32_t& Y) {
  const int32_t m = ModeNow();
  // Four or more places have no row: the three-place row serves them.
  N = std::clamp(N, 1, 3);
  // With four places the last one, I = 3, becomes 2 and shares the offset of the third.
  I = std::clamp(I, 0, N - 1);
  // Column 0 is the single place, 1-2 the pair and 3-5 the three, as laid out in both tables.
  const int32_t column = N == 1 ? 0 : N == 2 ? 1 + I : 3 + I;
  const int32_t d = Owner.FDirection & 7;
  if (m == 0) {
    X += FollowerGroundFormation[d][column].X;
    Y += FollowerGroundFormation[d][column].Y;
  } else if (FigureScene(m)) {
    X += FollowerSceneFormation[d][column].X;
    Y += FollowerSceneFormation[d][column].Y;
  }
  // Needed before the narrowing to uint16_t below: an X of -20 would otherwise wrap to 65516.
  X = std::clamp(X, 0, 65535);
  Y = std::clamp(Y, 0, 65535);
  const Twb_Man* own = OwnMan();
  // Works on 16-bit copies and reads them back, so the search can move the place to another cell.
  if ((m == 0 || m == 1) && MapCtrl) {
    uint16_t x = uint16_t(X), y = uint16_t(Y);
    MapCtrl->FindFreeCellNear(x, y, 50);
    X = x;
    Y = y;
  } else if ((m == 6 || m == 8) && MapCtrl && own) {
    uint16_t x = uint16_t(X), y = uint16_t(Y);
    // Reachability is measured from the own character. If it fails, the companion goes to his
    // position, snapped to the building's grid when there is one.
    if (!MapCtrl->CanReachNearby(x, y, own->FPosX, own->FPosY)) {
      X = own->FPosX;
      Y = own->FPosY;
      if (const TLayoutEditor* grid = BuildingLayout(TSceneMode(m))) grid->SnapToCell(X, Y);
    }
  }
}

bool WalkStep(TFollowerWalk W, int32_t Speed, uint32_t Elapsed) {
  // The position is computed from the start point and the time since then, not from the last
  // frame, so the frame rate doesn't set the speed.
  const int32_t dx = W.DestX - W.StartX, dy = W.DestY - W.StartY;
  // Equal start and destination would give length 0 and a division by zero. With no speed nothing
  // moves and the result just tells whether the walker is already there.
  if (Speed > 0 && (dx != 0 || dy != 0)) {
    const float length = std::sqrt(float(dx) * float(dx) + float(dy) * float(dy));
    // The share of the way covered, at Speed pixels in 2000 ms. From (100, 100) to (130, 140) the
    // length is 50; speed 120 after 500 ms gives 0.6, so the point is (118, 124).
    const float step = float(Speed) * float(Elapsed) / (length * 2000.0f);
    int32_t nx = int32_t(float(W.StartX) + float(dx) * step);
    const int32_t ny0 = int32_t(float(W.StartY) + float(dy) * step);
    // Makes x + y even by giving x one more pixel: (119, 124) becomes (120, 124).
    if (((nx + ny0) & 1) != 0) ++nx;
    // Stops each axis at its destination. Without this the walker could overshoot and the exact
    // comparison at the end might not be met.
    nx = dx == 0 ? W.DestX : dx > 0 ? std::min(nx, W.DestX) : std::max(nx, W.DestX);
    const int32_t ny = dy == 0 ? W.DestY : dy > 0 ? std::min(ny0, W.DestY) : std::max(ny0, W.DestY);
    // Takes the new value if it leads towards the destination. If it would lead back, the position
    // stays and the walk is measured anew from here. Both new coordinates are computed before
    // this, so a restart by x doesn't alter y in the same call.
    auto axis = [&W](int32_t& Now, int32_t New, int32_t Dest) {
      if (Now <= Dest ? Now <= New : Now > New) {
        Now = New;
      } else {
        W.StartX = W.PosX;
        W.StartY = W.PosY;
        W.MoveStart = TickClock;
      }
    };
    axis(W.PosX, nx, W.DestX);
    axis(W.PosY, ny, W.DestY);
  }
  return W.PosX == W.DestX && W.PosY == W.DestY;
}

uint32_t WalkFrameInterval(int32_t Speed, uint16_t Standing) {
  // The faster the walk, the shorter each frame: speed 120 gives 216 ms, speed 200 gives 130 ms.
  // The test also keeps a speed of 0 out of the division.
  return Speed > 0 ? uint32_t(26000 / Speed) : Standing;
}

// --- The follower -------------------------------------------------------------------------

bool Twb_Car::IsOwn() const { return FOwner && FOwner == OwnMan(); }

void Twb_Car::SetKind(int32_t Kind) {
  // Everything derived from the kind is cleared first, so nothing of an earlier kind remains. The
  // name goes too: SetName has to be called after SetKind. An unlisted kind is still stored, with
  // category 0, picture 0 and no name.
  FNameColor = 0xFFFF;
  FKind = Kind;
  FCategory = 0;
  FPicture = 0;
  FName.clear();
  const int32_t category = CategoryOf(Kind);
  if (category < 0) return;
  FCategory = category;
  switch (category) {
    case 0:
      FPicture = 42101;
      for (const TValuableRoute& v : ValuableRoutes)
        if (v.Cart == Kind) FName = GB(v.CartName);
      break;
    case 1:
    case 2:
      FPicture = category == 1 ? 42101 : 42102;
      FName = GB(CartName(Kind).c_str());
      break;
    case 3: FPicture = 10517; FName = GB("少妇"); break;
    case 4: FPicture = 10382; FName = GB("富豪"); break;
    case 5: FPicture = 10398; FName = GB("官绅"); break;
    case 6: FPicture = 10398; FName = GB("有钱官绅"); break;
    // The name stays empty here; a mercenary gets his through SetName.
    case 7: FPicture = MercenaryPictures[Kind - 43001]; break;
    default: {
      // Categories 8 and 9 take picture and name from the NPC table. The range is tested before
      // the cast, which would otherwise turn a large kind into another one. Row 0 counts as not
      // found and leaves picture -1.
      const int row = Kind <= 0xFFFF ? FindNpcRecord(uint16_t(Kind)) : 0;
      if (row <= 0) {
        FPicture = -1;
        break;
      }
      FPicture = NpcTableA[row].Figure;
      FName = NpcTableA[row].Name.Text();
      break;
    }
  }
}

bool Twb_Car::IsValuableEscort() const {
  // Not the same as a test on FCategory: 47161 is in category 2 and 51051 in category 5, yet both
  // count as valuable.
  return In(FKind, 47085, 47090) || In(FKind, 47147, 47161) || FKind == 51051 || In(FKind, 51283, 51296);
}

int32_t Twb_Car::GetOwnerFightTargetId() const { return FOwner ? FOwner->GetFightTargetId() : -1; }

void Twb_Car::FollowTo(int32_t X, int32_t Y) {
  if (!FOwner) return;
  const Twb_Man& o = *FOwner;
  const int32_t follower = o.FFollower != nullptr, mercenary = o.FMercenary != nullptr;
  const int32_t third = o.FFollower3 != nullptr;
  // The horse counts towards the size of the formation though it has no place number here, as it
  // walks last. With follower, mercenary and horse, n is 3 and the mercenary has place 1; on the
  // ground in direction 0 that is {0, 28}.
  int32_t n = follower + mercenary + (o.FHorse != nullptr) + third;
  // The place goes by the slot the owner holds this companion in, whatever
  // its kind: a kind may fill any slot.
  int32_t place = 0;
  if (o.FMercenary.get() == this) place = follower;
  if (o.FFollower3.get() == this) place = follower + mercenary;
  // The fourth slot adds itself to the count just for its own place. The other companions don't
  // count it, so their places don't shift when it is filled.
  if (o.FFollower4.get() == this) {
    n += 1;
    place = follower + mercenary + third;
  }
  // The formation is turned by the owner's FDirection, so he must already face his new way when
  // this is called.
  FormationTarget(o, n, place, X, Y);
  FDestX = X;
  FDestY = Y;
  // A call during a walk starts a new leg from the present position; start point and start time
  // must change together, as WalkStep derives the position from both.
  FStartX = FPosX;
  FStartY = FPosY;
  FMoveStart = TickClock;
  FDirection = DirectionToPoint(FPosX, FPosY, FDestX, FDestY);
  FMoving = 1;
}

void Twb_Car::Stop() {
  // Start and destination both become the present position, so no remainder of the old walk is
  // left.
  FDestX = FStartX = FPosX;
  FDestY = FStartY = FPosY;
  FMoveStart = TickClock;
  FMoving = 0;
}

void Twb_Car::Tick() {
  // Unsigned arithmetic keeps the difference right when the clock wraps past its 32-bit end.
  const uint32_t elapsed = TickClock - FMoveStart;
  // With no owner or a team speed of 0 it still walks, at 20, which is 10 pixels a second.
  const int32_t speed = (FOwner ? FOwner->GetTeamSpeed() : 0) + 20;
  if (FMoving) {
    const int32_t dx = FDestX - FStartX, dy = FDestY - FStartY;
    if (dx == 0 && dy == 0) {
      FMoving = 0;
    } else if (dx < -3000 || dx >= 3000 || dy < -3000 || dy >= 3000) {
      FPosX = FDestX;
      FPosY = FDestY;
      FMoving = 0;
    } else if (WalkStep({FPosX, FPosY, FDestX, FDestY, FStartX, FStartY, FMoveStart}, speed, elapsed)) {
      FMoving = 0;
    }
  }
  // The frames run on while it stands, at the fixed 120 ms; walking ties them to the speed.
  const uint32_t interval = FMoving ? WalkFrameInterval(speed, FFrameInterval) : FFrameInterval;
  if (FFrameInterval != 0 && TickClock.Due(FFrameTime, interval)) {
    FFrameTime = TickClock;
    FFrame = uint8_t(FFrame + 1 >= FFrameCount ? 0 : FFrame + 1);
  }
  if (FSayOn && TickClock.Due(FSayTime, 2000)) {
    FSayOn = 0;
    // Clearing the text is what takes the box off the screen, since DrawSpeech tests the text and
    // not FSayOn.
    FSayText.clear();
  }
}

void Twb_Car::Draw(int32_t ViewLeft, int32_t ViewTop) {
  if (!FOwner) return;
  const Twb_Man& o = *FOwner;
  const Twb_Man* own = OwnMan();
  // Another player's follower is hidden for the first 2000 ms of his hold; the own one stays
  // visible.
  if (&o != own && o.FHoldOn == 1 && uint32_t(TickClock - o.FHoldTime) < 2000) return;
  if (own && own->NowMap >= 17011 && own->NowMap <= 17090) return;
  if ((o.FKindFlags & KindCodeMask) == 10) return;
  // A mercenary is hidden while his owner has a cart. SpeakOnClick and OpenMercenaryCommand refuse
  // in the same case.
  if (FCategory == 7 && o.FCartId != 0) return;
  if (FCategory == 9 && (o.FCartId != 0 || o.FBoatId != 0)) return;
  if (!MainRole || !BackBuffer) return;
  const int32_t motion = FMoving ? 1 : 2;
  const int32_t tint = FKind == 56322 ? 10 : 0;
  const int32_t x = FPosX - ViewLeft, y = FPosY - ViewTop;
  Tmainrole& r = *MainRole;
  auto small = [&] { r.DrawSpriteSmall(x, y, this, FPicture, motion, FDirection, FFrame, *BackBuffer, tint, false, 1, 1, 0, 0); };
  auto mesh = [&] { r.DrawSpriteSmallMesh(x, y, this, FPicture, motion, FDirection, FFrame, *BackBuffer, tint, false, 1, 1, 0); };
  const int32_t m = ModeNow();
  const bool cart = FCategory <= 2;
  if (m == 0) {
    if (cart && SceneCtrl && SceneCtrl->FMapNo >= 9000) return;
    // Valuable caravans and rich officials change between their two looks
    // every second.
    if (FCategory == 0 || FCategory == 6) {
      // The phase comes from the shared clock, so these followers change together: at 12345 ms the
      // second is 12, even, and the mesh look is drawn.
      if ((uint32_t(TickClock) / 1000) % 2 == 1)
        small();
      else
        mesh();
    } else if (cart) {
      mesh();
    } else {
      small();
    }
  } else if (FigureScene(m)) {
    // Past this point only people are drawn: small on a home map, full size elsewhere. Modes other
    // than 0, 1, 6 and 8 draw nothing.
    if (cart) return;
    if (SceneCtrl && SceneCtrl->FHomeMap)
      small();
    else
      r.DrawSprite(x, y, this, FPicture, motion, FDirection, FFrame, *BackBuffer, tint, false, 1, 1, 0, 0);
  }
}

void Twb_Car::DrawSpeech() {
  if (FSayText.empty() || !ChineseRenderer || !BackSurface) return;
  const int32_t L = MapCtrl ? MapCtrl->FViewLeft : 0, T = MapCtrl ? MapCtrl->FViewTop : 0;
  const int32_t sx = FPosX + FSayOffsetX - L, sy = FPosY + FSayOffsetY - T;
  ChineseRenderer->DrawText(sx + 10, sy + 8, 0, 0x07FF, 0, 128, 18, FName, *BackSurface, true);
  ChineseRenderer->DrawText(sx + 6, sy + 26, 0, 0xFFFF, 0, 168, 18, FSayText, *BackSurface, true);
}

namespace {

// The wear of the own character's piece of an escort kind; -1 when he
// carries none (or the kind is no item code).
int32_t CargoWear(int32_t Kind) {
  // Tested before the cast to 16 bits, where a kind of 65537 would be looked up as item 1.
  if (!OwnRole || Kind <= 0 || Kind > 0xFFFF) return -1;
  return OwnRole->GetItemWearLevel(uint16_t(Kind));
}

}  // namespace

void Twb_Car::DrawName() {
  if (FCategory <= 2) {
    static constexpr uint16_t WearColours[3] = {0x07E0, 0xFFE0, 0xF800};
    const int32_t wear = CargoWear(FKind);
    // Green, yellow and red for wear 0, 1 and 2. Another value leaves the last colour in place
    // until SetKind resets it to white.
    if (wear >= 0 && wear <= 2) FNameColor = WearColours[wear];
  }
  if (!ChineseRenderer || !BackSurface) return;
  const int32_t L = MapCtrl ? MapCtrl->FViewLeft : 0, T = MapCtrl ? MapCtrl->FViewTop : 0;
  // Centres the name by moving it left 4 pixels per byte. This counts on GB text with two bytes a
  // character: four characters are 8 bytes and move 32 pixels. UTF-8 text would move too far.
  ChineseRenderer->DrawText(FPosX - L - 4 * int32_t(FName.size()), FPosY - T - 118, 0, FNameColor, 0, 200, 15,
                            FName, *BackSurface, true);
}

std::string Twb_Car::PassengerLine(int32_t R) const {
  int32_t from = 0, to = 0;
  if (!PassengerRoute(FKind, from, to)) return std::string();
  const bool routeA = In(FKind, 51019, 51054);
  if (R >= 4) {
    // Set A's passengers never say the fifth general line.
    if (routeA && R == 8) return std::string();
    return GB(LineAt(5, R - 4).c_str());
  }
  // An own passenger of kind 51501 says this for each of the rolls 0-3, not just for 3.
  if (R == 3 || (FKind == 51501 && IsOwn())) return FKind == 51501 ? GB("我来自扬州") : GB(LineAt(0, from).c_str());
  if (!IsOwn()) return GB(LineAt(1, to).c_str());
  const int32_t wear = CargoWear(FKind);
  if (wear < 0 || wear > 2) return std::string();
  // Rolls 0-2 of an own passenger share one line, chosen by wear. Wear 1 on the way to place 3
  // gives row 3: 没想到到衡山的路上，风景真不错.
  return GB(LineAt(2 + wear, to).c_str());
}

std::string Twb_Car::MercenaryLine(int32_t R, int32_t K, int32_t K2, int32_t Month, int32_t Day) const {
  // Month 12 would index SeasonLines from 16, just past its last entry.
  if (Month < 0 || Month > 11) return std::string();
  if (R <= 2) return GB(SeasonLine(Month, K).c_str());
  if (R <= 4) return GB(FestivalLine(Month, Day, K, K2).c_str());
  if (R <= 6) return GB(MartialLines[std::clamp(K, 0, 3)]);
  // Rolls 7 and 8 name the owner, which makes sense for another player's mercenary alone; the
  // owner is tested before his name is read.
  if (IsOwn() || !FOwner) return std::string();
  return GB("我是") + FOwner->GetName() + GB("的") + GB("保镖");
}

void Twb_Car::SpeakOnClick() {
  std::string line;
  if (FCategory >= 3 && FCategory <= 6) {
    line = PassengerLine(Random(9));
  } else if (FCategory == 7) {
    if (FOwner && FOwner->FCartId != 0) return;
    Randomize();
    // The own mercenary draws 0-6, so the two rolls that name the owner don't come up for him.
    const int32_t r = Random(IsOwn() ? 7 : 9);
    int32_t k = 0, k2 = 0;
    const int32_t month = SceneCtrl ? SceneCtrl->FMonth : 0, day = SceneCtrl ? SceneCtrl->FDay : 0;
    if (r <= 2) {
      k = Random(4);
    } else if (r <= 4) {
      k = Random(3);
      // This list must match the cases of FestivalLine. A month listed here but handled by the
      // default there would keep k2 at 0 and repeat its season's first line.
      const bool festivalMonth = month == 0 || month == 3 || month == 4 || month == 7 || month == 11;
      if (!festivalMonth) k2 = Random(5);
    } else if (r <= 6) {
      k = Random(4);
    }
    line = MercenaryLine(r, k, k2, month, day);
  }
  // An empty line leaves a speech that is still showing untouched.
  if (!line.empty()) Say(line);
}

void Twb_Car::Say(const std::string& Text) {
  // The offsets are relative to the follower, so the box moves along with it. A new call replaces
  // the text and starts the 2000 ms again.
  FSayOffsetX = -83;
  FSayOffsetY = -118;
  FSayOn = 1;
  FSayTime = TickClock;
  FSayText = Text;
}

void Twb_Car::OpenMercenaryCommand() {
  // IsOwn() also proves that FOwner is set, so it must stand before the read of FCartId.
  if (FCategory != 7 || !IsOwn() || FOwner->FCartId != 0 || !OwnRole) return;
  Twb_Role& role = *OwnRole;
  if (role.FCurMercenary == 0) return Notice("目前无佣兵跟随,无法使用此指令");
  // The form is created on first use and kept in the global pointer. The menu handler gets a raw
  // pointer to it.
  if (!MercenaryForm) {
    MercenaryForm = std::make_unique<Ttul_MercenaryForm>();
    if (MenuHandler) MenuHandler->AddForm(MercenaryForm.get());
  }
  Ttul_Mercenary m;
  m.Kind = role.GetMercenaryKind();
  // At most 10 bytes, which is five characters of two-byte GB text. A shorter name is kept whole.
  m.Name = role.GetMercenaryName().substr(0, 10);
  m.Level = uint16_t(role.GetMercenaryLevel());
  m.Experience = role.GetMercenaryExp();
  m.Qi = role.GetMercenaryQi();
  m.MaxQi = role.GetMercenaryMaxQi();
  m.Mode = uint8_t(role.GetMercenaryMode());
  MercenaryForm->SetEntries({m});
  // In a fight just the mode list opens, not the whole window. The entry is set before either
  // opens.
  if (DZ_Fight) {
    if (MercenaryForm->FModeList) MercenaryForm->FModeList->Open(0);
  } else {
    MercenaryForm->Open(0);
  }
  // The window shows the values stored in the role at once; the request goes out afterwards,
  // without waiting for a reply.
  if (MsgSender) MsgSender->RequestMercenaryInfo();
}
