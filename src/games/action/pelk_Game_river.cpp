// The river crossing (kind 31): a rules screen until the first click, then
// raft trips of two seats until everyone is across, a grouping that loses,
// or 120 seconds.
#include <algorithm>
#include <vector>

#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "games/action/mini_game_frame.h"
#include "games/action/pelk_Game.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "text/ChineseCharactersConvert.h"

// Plays a two-seat raft puzzle in which MouseDown decides who is aboard and when the raft leaves,
// and Paint moves everything on. During a trip Paint steps the raft and SeatRoles carries the
// passengers along, switching their OnLeft and OnRight flags. CheckFailure and CheckSuccess judge
// those flags later in the same Paint call, so a result shows in the frame that caused it. Paint
// also runs the time limit and the time a result stays on screen, then ends the game through
// LeaveGameTable.
std::unique_ptr<Tpelk_PassRiver> PassRiver;

namespace {

struct TRiverPlace {
  int32_t LeftX, LeftY, RightX, RightY;
};
// Indexed by role number, so entry 0 is only a filler. Role 2, for example, stands at 163, 363 on
// the left bank and at 650, 30 on the right.
constexpr TRiverPlace RiverPlaces[Tpelk_PassRiver::Roles + 1] = {
    {0, 0, 0, 0},        {93, 323, 580, 0},   {163, 363, 650, 30}, {90, 220, 375, -5},
    {145, 255, 430, 10}, {200, 290, 500, 65}, {255, 325, 565, 85}, {310, 360, 610, 120},
    {365, 390, 655, 150}};

constexpr int32_t Hero = 1, Robber = 2, Master = 3, Mistress = 6;
// The raft halts at the first position beyond a stop, not on it: 32 steps of 8 take it from 135 to
// 391, and 33 steps back to 127, where later trips begin.
constexpr int32_t RaftStartX = 135, RaftRightStop = 385, RaftStep = 8;

// The failure picture, its two frames and the victim's row, by reason.
struct TRiverFailure {
  int32_t Picture;
  TRect Odd, Even;
  int32_t VictimY;
};
// Indexed by FFailReason. The pictures do not follow the reasons: reason 2 shows picture 3 and
// reason 3 shows picture 2.
constexpr TRiverFailure RiverFailures[4] = {{0, {}, {}, 0},
                                            {1, {74, 0, 148, 111}, {0, 0, 74, 111}, 330},
                                            {3, {78, 0, 160, 116}, {0, 0, 80, 116}, 345},
                                            {2, {80, 0, 156, 128}, {0, 0, 78, 128}, 340}};

}  // namespace

Tpelk_PassRiver::Tpelk_PassRiver() : FRiver(std::make_unique<Twb_PlainPic>()), FMist(std::make_unique<Twb_PlainPic>()) {
  std::vector<uint8_t> buffer(ScreenDecodeBufferSize);
  LoadGameBackground("pic\\DorvGB3.mrg", "RBG", *FRiver, buffer.data(), buffer.size(), 800, 600);
  LoadGameBackground("pic\\DorvGB3.mrg", "GMIST", *FMist, buffer.data(), buffer.size());
  std::unique_ptr<Twb_MrgFile> sheets = Twb_MrgFile::OpenOptional("pic\\DorvGame4.mrg");
  for (int32_t r = 1; r <= Roles; ++r) {
    FLeftPictures[size_t(r)] = LoadKeyedPicture(sheets.get(), "LRole" + std::to_string(r));
    FRightPictures[size_t(r)] = LoadKeyedPicture(sheets.get(), "RRole" + std::to_string(r));
  }
  for (int32_t h = 1; h <= 3; ++h) FHitPictures[size_t(h)] = LoadKeyedPicture(sheets.get(), "Hit" + std::to_string(h));
  FFight = LoadKeyedPicture(sheets.get(), "RFight");
  FBoat = LoadKeyedPicture(sheets.get(), "RBoat");
  FGoButton = LoadKeyedPicture(sheets.get(), "RPButton");
  // Paint prefers this cached button whenever the index is not negative, and falls back to
  // FGoButton otherwise.
  if (IsSimplifiedChinese(false) && CachePicDB) FCachedGoButton = CachePicDB->GetPicture("RPBtns");
  for (int32_t r = 1; r <= Roles; ++r)
    PlaceRole(FRoles[size_t(r)], RiverPlaces[r].LeftX, RiverPlaces[r].LeftY);
  FRaftX = RaftStartX;
  FStartTime = TickClock;
}

Tpelk_PassRiver::~Tpelk_PassRiver() = default;

// The click rectangle moves with the picture, so a role is hit where it is drawn, on a bank or on
// the raft. Setting X and Y without it would leave the old place clickable.
void Tpelk_PassRiver::PlaceRole(TRiverRole& Role, int32_t X, int32_t Y) {
  Role.X = X;
  Role.Y = Y;
  Role.Rect = MakeRect(X, Y, X + 50, Y + 100);
}

bool Tpelk_PassRiver::CanSail() const {
  return (FSeat1Taken || FSeat2Taken) && (FRoles[Hero].Aboard || FRoles[Master].Aboard || FRoles[Mistress].Aboard);
}

// Reads OnLeft alone, and the first rule that matches gives the reason. When the hero crosses
// alone, the robber stays behind with roles 3 to 8, which is reason 1. A robber left with nobody
// harms no one.
bool Tpelk_PassRiver::CheckFailure() {
  const auto bank = [this](int32_t Role) { return FRoles[size_t(Role)].OnLeft; };
  const auto onBank = [&](std::initializer_list<int32_t> Roles, uint8_t Bank) {
    return std::any_of(Roles.begin(), Roles.end(), [&](int32_t r) { return bank(r) == Bank; });
  };
  uint8_t reason = 0;
  if (bank(Robber) != bank(Hero) && onBank({3, 4, 5, 6, 7, 8}, bank(Robber)))
    reason = 1;
  else if (bank(Mistress) != bank(Master) && onBank({7, 8}, bank(Master)))
    reason = 2;
  else if (bank(Mistress) != bank(Master) && onBank({4, 5}, bank(Mistress)))
    reason = 3;
  if (reason == 0) return false;
  FFailReason = reason;
  FFailureDecided = 1;
  MiniGameWon = 0;
  return true;
}

// Reads OnRight, where CheckFailure reads OnLeft, so code that moves a role must change both flags
// together. Passengers get OnRight at the first step, so the last trip counts as solved before the
// raft lands.
bool Tpelk_PassRiver::CheckSuccess() {
  for (int32_t r = 1; r <= Roles; ++r)
    if (!FRoles[size_t(r)].OnRight) return false;
  MiniGameWon = 1;
  return true;
}

void Tpelk_PassRiver::MouseDown(int32_t X, int32_t Y) {
  // The click that closes the rules is played as well.
  FStarted = 1;
  // Both checks may write MiniGameWon, and CheckSuccess comes first, so a solved crossing is never
  // tested for failure here. FFailed also covers a game lost to the time limit.
  if (CheckSuccess() || CheckFailure() || FFailed || FSailing) return;
  for (int32_t r = 1; r <= Roles; ++r) {
    TRiverRole& role = FRoles[size_t(r)];
    if (!role.Rect.Contains(X, Y)) continue;
    const bool onRaftsBank = FAtRight ? role.OnRight : role.OnLeft;
    if (!onRaftsBank) continue;
    if (!role.Aboard) {
      if (FSeat1Taken && FSeat2Taken) continue;
      // The lowest free seat is taken: if the role in seat 1 has landed while seat 2 is still
      // held, the next one gets seat 1.
      role.Seat = FSeat1Taken ? 2 : 1;
      (role.Seat == 1 ? FSeat1Taken : FSeat2Taken) = 1;
      role.Aboard = 1;
      PlaceRole(role, FRaftX + (role.Seat == 1 ? 25 : 110), FRaftY + 55);
    } else {
      const TRiverPlace& place = RiverPlaces[r];
      PlaceRole(role, FAtRight ? place.RightX : place.LeftX, FAtRight ? place.RightY : place.LeftY);
      role.Aboard = 0;
      role.FacingRight = FAtRight;
      (role.Seat == 1 ? FSeat1Taken : FSeat2Taken) = 0;
      // Cleared last, because the line before needs the seat number to know which flag to free.
      role.Seat = 0;
    }
  }
  if (!GoButton.Contains(X, Y)) return;
  if (CanSail()) {
    FNoSteerer = 0;
    FSailing = 1;
    // Flipped at departure, so during a trip FAtRight names the bank ahead. SeatRoles and the stop
    // test in Paint rely on that.
    FAtRight ^= 1;
  } else {
    FNoSteerer = 1;
  }
}

void Tpelk_PassRiver::SeatRoles() {
  for (int32_t r = 1; r <= Roles; ++r) {
    TRiverRole& role = FRoles[size_t(r)];
    if (!role.Aboard) continue;
    PlaceRole(role, FRaftX + (role.Seat == 1 ? 25 : 110), FRaftY + 55);
    // Passengers count on the bank the raft heads for from its first step.
    role.OnLeft = FAtRight ? 0 : 1;
    role.OnRight = FAtRight;
  }
}

void Tpelk_PassRiver::Paint() {
  const uint32_t now = TickClock;
  if (!FStarted) {
    PelkDraw(FMist.get(), 80, 0, false);
    PelkText(340, 120, GB("游戏说明"), 520, 0x07FF, false);
    PelkText(150, 150,
             GB("河边有一个木筏，一次可以上去两个人，但是只有师父、师母、大侠可以移动木筏，游戏目的只有一个，"
                "就是将所有人都带到对岸去，不过有三点需要注意。"),
             520, 0x07FF, false);
    PelkText(150, 240, GB("1.当大侠跟大盗不在同一边时，大盗会伤害与他同一边的任何人。"), 520, 0x07FF, false);
    PelkText(150, 270, GB("2.当师父看见师母不在的时候，会趁机教训男弟子。"), 520, 0x07FF, false);
    PelkText(150, 300, GB("3.当师母看见师父不在的时候，会趁机教训女弟子。"), 520, 0x07FF, false);
    PelkText(280, 330, GB("请点选滑鼠开始游戏……"), 520, 0xF81F, false);
    // Renewed on each frame of the rules screen, so reading the rules costs no playing time.
    FStartTime = now;
    return;
  }
  if (FSailing) {
    FTripTimer.Start();
    if (FTripTimer.HasElapsed(TripStepMs)) {
      // The call that finds the raft past its stop ends the trip without moving it. SeatRoles
      // still runs then, which does no harm to the seats or flags already set.
      if (FAtRight ? FRaftX > RaftRightStop : FRaftX < RaftStartX)
        FSailing = 0;
      else
        FRaftX += FAtRight ? RaftStep : -RaftStep;
      SeatRoles();
    }
  }
  PelkDraw(FRiver.get(), 80, 0, false);
  PelkDraw(FBoat.get(), FRaftX, FRaftY);
  if (FCachedGoButton >= 0 && CachePicDB && BackBuffer && BackBuffer->Bits)
    CachePicDB->DrawToPic(FCachedGoButton, *BackBuffer, GoButton.Left, GoButton.Top, true);
  else
    PelkDraw(FGoButton.get(), GoButton.Left, GoButton.Top);
  for (int32_t r = 1; r <= Roles; ++r) {
    const TRiverRole& role = FRoles[size_t(r)];
    PelkDraw((role.FacingRight ? FRightPictures : FLeftPictures)[size_t(r)].get(), role.X, role.Y);
  }
  if (FNoSteerer) PelkText(450, 10, GB("船上没有人会开船"), 300, 0xFFE0, false);
  // FFailureDecided lets this happen once. Otherwise FFailTime would restart on every frame and
  // the failure screen would never end.
  if (!FFailureDecided && CheckFailure()) {
    FFailed = 1;
    FFailTime = now;
  }
  // The limit still runs after a solution.
  if (!FFailed && now - FStartTime > TimeLimitMs) {
    FFailed = 1;
    FFailTime = now;
  }
  // Capped so that the unsigned subtraction below cannot wrap: after 121 seconds the countdown
  // still shows 0.
  const uint32_t seconds = std::min<uint32_t>((now - FStartTime) / 1000, TimeLimitMs / 1000);
  PelkText(380, 10, std::to_string(TimeLimitMs / 1000 - seconds), 300, 0xFFE0, true);
  if (FFailed) {
    PelkText(325, 250, GB("闯关失败"), 300, 0xFFE0, true);
    if (now - FFailTime > FailShowMs) {
      // The game is freed here: nothing of it is touched after.
      LeaveGameTable();
      return;
    }
  }
  // The reason stays 0 when only the time ran out, so no attack is drawn then.
  if (FFailReason != 0) PaintFailure();
  if (CheckSuccess()) {
    PelkText(325, 250, GB("闯关成功"), 300, 0xFFE0, true);
    FSuccessTimer.Start();
    if (FSuccessTimer.HasElapsed(SuccessShowMs)) {
      LeaveGameTable();
      return;
    }
  }
}

void Tpelk_PassRiver::PaintFailure() {
  const TRiverFailure& failure = RiverFailures[FFailReason];
  const bool odd = TickClock & 1;
  PelkDrawRect(FHitPictures[size_t(failure.Picture)].get(), odd ? failure.Odd : failure.Even, 600, 250);
  if (odd) PelkDraw(FFight.get(), 600, 305);
  // The victim: the first one on the bank of whoever attacks.
  static const std::vector<int32_t> Victims[4] = {{}, {3, 4, 5, 6, 7, 8}, {7, 8}, {4, 5}};
  const int32_t attacker = FFailReason == 1 ? Robber : FFailReason == 2 ? Master : Mistress;
  // With the master as attacker and both 7 and 8 on his bank, only 7 is drawn.
  for (const int32_t r : Victims[FFailReason])
    if (FRoles[size_t(r)].OnLeft == FRoles[size_t(attacker)].OnLeft) {
      PelkDraw(FRightPictures[size_t(r)].get(), 570, failure.VictimY);
      break;
    }
}
