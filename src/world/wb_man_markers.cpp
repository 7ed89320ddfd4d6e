// The timed pictures over a man (the marker and the two framed hit
// animations) and the flight loop of a couple: the manager prepares the
// man's effect fields; the man's tick and drawing run them.
#include <cmath>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/errors.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "ui/wb_cursor.h"
#include "world/wb_man.h"

namespace {

// Bits of FEffectFlags, so a man can carry several at once: animation A and B together give 1 | 16
// = 17.
constexpr uint8_t AnimationA = 1, FlightBit = 2, MarkerBit = 4, AnimationB = 16;

// An entry of an archive as an 8-bit picture keyed on colour 0; empty when
// the archive or the entry is missing.
std::unique_ptr<Twb_Mem8bit> LoadEntry(const char* Archive, const char* Entry) {
  return LoadKeyedPicture(Twb_MrgFile::OpenOptional(Archive).get(), Entry);
}

// The pictures share one set of frame, time, counter and kind fields, so starting one while
// another runs restarts the timing of both, while the other's bit stays set. The interval is left
// to the caller.
void StartTimedPicture(Twb_Man& Man, uint8_t Bit, uint8_t Variant) {
  Man.FEffectFlags |= Bit;
  Man.FEffectFrame = 0;
  Man.FEffectTime = TickClock;
  Man.FEffectCounter = 0;
  Man.FEffectKind = Variant;
}

// The own man flies for his Jing (figures below 128) or Shen over 50
// seconds; every other man 10000.
int32_t FlightSeconds(const Twb_Man& Man) {
  // The own man also gets 10000 while OwnRole does not exist. Otherwise the division drops the
  // remainder: a Jing of 3000 gives 60.
  if (!Man.IsOwnMan() || !OwnRole) return 10000;
  return (Man.GetLook() < 128 ? OwnRole->FJing : OwnRole->FShen) / 50;
}

void SetAtPoint(Twb_Man& Man, bool Sea, int32_t X, int32_t Y) {
  if (Sea) {
    Man.FLastDestX = X;
    Man.FLastDestY = Y;
  } else {
    Man.FPosX = X;
    Man.FPosY = Y;
  }
}

// The descent from where the man is to the ground below his flight height.
void StartDescent(Twb_Man& Man) {
  // The leg starts at the present point and ends Height lower on the screen, where y grows
  // downward: from y 200 with Height 30 it ends at 230.
  const bool sea = Man.FShipId != 0;
  const int32_t x = sea ? Man.FLastDestX : Man.FPosX, y = sea ? Man.FLastDestY : Man.FPosY;
  Man.FClockX = x;
  Man.FClockY = y;
  Man.FDestX = x;
  Man.FDestY = y + Man.FFlight.Height;
  Man.FFlight.Speed = 101;
  Man.FFlight.Descending = 1;
}

}  // namespace

// Takes a character id, while UnmarkMan and the Start methods take a table index. The picture is
// loaded on first use, and tried again on a later call if it is still null.
void Twb_ManManager::MarkMan(int32_t Id) {
  Twb_Man* man = FindMan(Id);
  if (!man) return;
  if (!MarkPic) MarkPic = LoadEntry("pic\\KongFu3.mrg", "199");
  StartTimedPicture(*man, MarkerBit, MarkVariant);
  man->FEffectInterval = 180;
}

// Clears the marker bit alone, so 4 | 16 becomes 16 and a running animation goes on.
void Twb_ManManager::UnmarkMan(int32_t Index) {
  if (Twb_Man* man = GetMan(Index)) man->FEffectFlags &= uint8_t(~MarkerBit);
}

void Twb_ManManager::StartAnimationA(int32_t Index) {
  Twb_Man* man = GetMan(Index);
  if (!man) return;
  for (int k = 0; k < 2; ++k)
    if (!YearMarkPic[k]) YearMarkPic[k] = LoadEntry("pic\\ItemNpc1.mrg", k == 0 ? "year9201" : "year9202");
  StartTimedPicture(*man, AnimationA, MarkVariant);
  man->FEffectInterval = MarkVariant == 1 ? 250 : 180;
}

void Twb_ManManager::StartAnimationB(int32_t Index) {
  Twb_Man* man = GetMan(Index);
  if (!man) return;
  static const char* const Entries[4][2] = {
      {"pic\\KongFu.mrg", "029"}, {"pic\\KongFu.mrg", "076"}, {"pic\\KongFu.mrg", "086"}, {"pic\\KongFu3.mrg", "187"}};
  for (int k = 0; k < 4; ++k)
    if (!SkillMarkPic[k]) SkillMarkPic[k] = LoadEntry(Entries[k][0], Entries[k][1]);
  StartTimedPicture(*man, AnimationB, MarkVariant);
  // Any other variant keeps the interval the man already had, for example 33 set earlier.
  if (MarkVariant >= 1 && MarkVariant <= 4) man->FEffectInterval = 80;
}

void Twb_ManManager::StartFlight(int32_t Index) {
  Twb_Man* man = GetMan(Index);
  if (!man) return;
  if (!HeartPic[0] || !HeartPic[1]) {
    HeartPic[0] = LoadEntry("pic\\ItemNpc1.mrg", "mLheart2");
    HeartPic[1] = LoadEntry("pic\\ItemNpc1.mrg", "mLheart1");
  }
  man->FEffectFlags |= FlightBit;
  const bool sea = man->FBoatId != 0;
  const int32_t px = sea ? man->FLastDestX : man->FPosX, py = sea ? man->FLastDestY : man->FPosY;
  // The octagon of radius 30 around the centre on the ground plane, where
  // vertical distances count double; point 6 is the man's own point.
  const int32_t cx = px - 30, v = 2 * py;
  const int32_t k = int32_t(std::lround(30 / std::sqrt(2.0)));
  const int32_t points[8][2] = {{cx, v - 30}, {cx - k, v - k}, {cx - 30, v}, {cx - k, v + k},
                                {cx, v + 30}, {cx + k, v + k}, {cx + 30, v}, {cx + k, v - k}};
  // Halving turns the doubled ground-plane y back into map y. For a man at (300, 200) the centre
  // is (270, 200), and point 7 is (291, 379 / 2 = 189).
  for (int i = 0; i < 8; ++i)
    man->FFlightPoints[i] = {uint16_t(points[i][0]), uint16_t(points[i][1] / 2)};
  SetAtPoint(*man, sea, man->FFlightPoints[6].X, man->FFlightPoints[6].Y);
  man->FDestX = man->FFlightPoints[7].X;
  man->FDestY = man->FFlightPoints[7].Y;
  man->FClockX = man->FAnchorX = px;
  man->FClockY = man->FAnchorY = py;
  man->SetAction(Twb_Man::FlightLoop, 0, 100, 8);
  Twb_Man::TFlight& flight = man->FFlight;
  // Wipes what an earlier flight left, such as Height, Descending and Active, so the fields below
  // must be set after it. Active stays 0 until JoinFlight pairs the man.
  flight = Twb_Man::TFlight{};
  flight.StartTick = flight.FrameTick = TickClock;
  flight.FrameInterval = 100;
  // The way point being flown to, which must match the destination set above.
  flight.PointIndex = 7;
  flight.Speed = 255;
  flight.PicturesShown = 1;
  man->FDirection = 2;
  man->FMoveTime = TickClock;
  flight.Duration = FlightSeconds(*man);
}

void Twb_ManManager::JoinFlight(int32_t IdA, int32_t IdB) {
  const auto flying = [this](int32_t Id) {
    const Twb_Man* man = FindMan(Id);
    return man && (man->FEffectFlags & FlightBit);
  };
  // Puts the flier first. If neither flies, the swap makes the second id given the one who starts.
  if (!flying(IdA)) std::swap(IdA, IdB);
  Twb_Man* a = FindMan(IdA);
  Twb_Man* b = FindMan(IdB);
  // Two who already fly are left as they are, as is a pair with an absent man.
  if (!a || !b || (flying(IdA) && flying(IdB))) return;
  if (!flying(IdA)) StartFlight(IndexOf(IdA));
  // Both share one loop; the joiner begins at point 2, opposite point 6. With the centre at (270,
  // 200) that is (240, 200), facing the starter's (300, 200).
  for (int i = 0; i < 8; ++i) b->FFlightPoints[i] = a->FFlightPoints[i];
  const Twb_Man::TFlightPoint start = b->FFlightPoints[2];
  SetAtPoint(*b, a->FShipId != 0, start.X, start.Y);
  b->FDestX = b->FFlightPoints[3].X;
  b->FDestY = b->FFlightPoints[3].Y;
  b->FClockX = b->FAnchorX = start.X;
  b->FClockY = b->FAnchorY = start.Y;
  b->SetAction(Twb_Man::FlightLoop, 0, 100, 8);
  Twb_Man::TFlight& flight = b->FFlight;
  flight.PicturesShown = 0;
  flight.Frame = 3;
  flight.StartTick = TickClock;
  flight.FrameInterval = 60;
  flight.PointIndex = 3;
  b->FDirection = 7;
  flight.Height = 0;
  flight.Speed = 255;
  if (b->IsOwnMan()) {
    flight.Duration = FlightSeconds(*b);
    if (StageCtrl) StageCtrl->InstallScreenCursor(54, "cursor\\Cur25_02.ani", true);
  } else {
    flight.Duration = a->IsOwnMan() ? a->FFlight.Duration : 10000;
  }
  // Both get the shorter duration: 60 and 40 become 40 for each.
  const int32_t shorter = std::min(flight.Duration, a->FFlight.Duration);
  flight.Duration = a->FFlight.Duration = shorter;
  flight.Descending = 0;
  b->FEffectFlags |= FlightBit;
  flight.FrameTick = b->FMoveTime = TickClock;
  a->FFlight.StartTick = a->FFlight.FrameTick = TickClock;
  a->FFlight.Frame = 0;
  a->FFlight.Active = 1;
  flight.Active = 1;
}

void Twb_ManManager::EndFlight(int32_t IdA, int32_t IdB) {
  bool bothFlying = true;
  for (int32_t id : {IdA, IdB}) {
    Twb_Man* man = FindMan(id);
    if (man && (man->FEffectFlags & FlightBit))
      StartDescent(*man);
    else
      bothFlying = false;
  }
  // With both flying, the bits stay set and the descents prepared above run in the tick. Otherwise
  // both men are cleared at once, which also wipes Descending again.
  if (bothFlying) return;
  for (int32_t id : {IdA, IdB}) {
    Twb_Man* man = FindMan(id);
    if (!man) continue;
    if (man->IsOwnMan()) {
      // Active must be read before ClearFlight zeroes it. A man who flew without a partner has it
      // at 0, so his attribute is not updated.
      if (OwnRole && man->FFlight.Active) OwnRole->UpdateAttribute(man->GetLook() >= 128 ? 26 : 22, 0);
      if (MouseCursor) MouseCursor->CancelMode();
    }
    ClearFlight(IndexOf(id));
  }
}

// Position, destination and action state are left as they are.
void Twb_ManManager::ClearFlight(int32_t Index) {
  Twb_Man* man = GetMan(Index);
  if (!man) return;
  man->FEffectFlags &= uint8_t(~FlightBit);
  man->FAnchorX = man->FAnchorY = 0;
  man->FFlight = Twb_Man::TFlight{};
}
