// The per-tick update of every character (frame step, movement, speech,
// companions, the own man's glow ring), the manager's shared animation
// counters and the registration of the men in view, of the riders of the
// own cart and of the crew of the own ship into the map control's draw
// list.
#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "world/greet_master.h"
#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "world/pets.h"
#include "platform/frame_changes.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "ui/wb_cursor.h"
#include "social/family/children.h"
#include "world/vehicle_state.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// How long a speech text stays over a man.
constexpr uint32_t SpeechShown = 2000;
// The frame interval of a leap.
constexpr uint32_t LeapFrameTime = 50;
// The glow ring's end is reported with this kind.
constexpr uint8_t GlowEndReport = 1;
// The flight bit of a man's effect flags.
constexpr uint8_t FlightFlag = 2;

// Runs one companion's step; a failure in it is dropped.
template <class Step>
void Guarded(Step&& Run) {
  try {
    Run();
  } catch (const std::exception&) {
  }
}

// An animation's step is a moment its frame was waiting for: the frame is
// drawn now, as for any moment waited for.
void AnimationStepped() { MarkFrameChangeAt(TickClock.Peek()); }

// Steps a counter when more than Interval ms passed since Stamp.
bool Due(uint32_t& Stamp, uint32_t Interval) {
  if (TickClock.Peek() - Stamp <= Interval) return false;
  AnimationStepped();
  Stamp = TickClock.Peek();
  return true;
}

// The flight loop's legs are walk legs with no leg longer than this.
constexpr int32_t LongestFlightLeg = 3000;

// The way point after Index becomes the destination, raised by the flight's
// height, which grows by 2 a leg up to the cap of the scene's kind; the
// heights on the way set the speed the couple rises with. A leg of length
// 0 changes the speed only when the height passes its cap.
void NextFlightLeg(Twb_Man& Man, bool ZeroLeg) {
  Twb_Man::TFlight& flight = Man.FFlight;
  flight.PointIndex = uint8_t((flight.PointIndex + 1) % 8);
  const bool ground = !SceneCtrl || SceneCtrl->FSceneMode == TSceneMode::OpenMap ||
                      SceneCtrl->FSceneMode == TSceneMode::HomeGrounds;
  const int32_t cap = ground ? 70 : 90;
  const int32_t height = flight.Height + 2;
  if (ZeroLeg) {
    if (height > cap) flight.Speed = 100;
  } else if (height == (ground ? 20 : 30)) {
    flight.Speed = 205;
  } else if (height == (ground ? 40 : 60)) {
    flight.Speed = 160;
  } else if (height == cap) {
    flight.Speed = 100;
  }
  flight.Height = uint8_t(std::min(height, cap));
  const Twb_Man::TFlightPoint point = Man.FFlightPoints[flight.PointIndex];
  Man.FDestX = point.X;
  Man.FDestY = point.Y - flight.Height;
  Man.FDirection = uint8_t(flight.PointIndex < 4 ? flight.PointIndex + 4 : flight.PointIndex - 4);
  Man.FMoveTime = TickClock;
}

// The leg's end: a descent lands the man, any other leg leads to the next
// way point.
void EndFlightLeg(Twb_Man& Man, bool ZeroLeg) {
  if (!Man.FFlight.Descending) {
    Man.FClockX = Man.FDestX;
    Man.FClockY = Man.FDestY;
    NextFlightLeg(Man, ZeroLeg);
    return;
  }
  const bool own = Man.IsOwnMan();
  Man.FEffectFlags &= uint8_t(~FlightFlag);
  Man.SetAction(Twb_Man::Idle, 0, 100, 8);
  if (Man.FFlight.Speed == 100 && own) {
    if (MsgSender) MsgSender->SendFamilyA3(11, std::string(1, '\0'));
  } else {
    if (own && OwnRole) OwnRole->UpdateAttribute(Man.GetLook() >= 128 ? 26 : 22, 0);
    if (wb_Mans) wb_Mans->ClearFlight(wb_Mans->IndexOf(Man.FId));
  }
  if (own && MouseCursor) MouseCursor->CancelMode();
}

// One tick of the flight loop: the leg is walked at the flight's speed on
// the sea position of a man aboard a boat, else on his map position. False
// when a leg too long to fly put him at its end: the tick ends there.
bool FlightStep(Twb_Man& Man) {
  if (!Man.FFlight.Active) return true;
  const bool sea = Man.FBoatId != 0;
  int32_t& posX = sea ? Man.FLastDestX : Man.FPosX;
  int32_t& posY = sea ? Man.FLastDestY : Man.FPosY;
  const int32_t dx = Man.FDestX - Man.FClockX, dy = Man.FDestY - Man.FClockY;
  if (dx == 0 && dy == 0) {
    EndFlightLeg(Man, true);
    return true;
  }
  if (dx < -LongestFlightLeg || dx >= LongestFlightLeg || dy < -LongestFlightLeg ||
      dy >= LongestFlightLeg) {
    posX = Man.FDestX;
    posY = Man.FDestY;
    return false;
  }
  const float length = float(std::sqrt((long double)dx * dx + (long double)dy * dy));
  const int64_t travel = int64_t(Man.FFlight.Speed) * int64_t(TickClock - Man.FMoveTime);
  int32_t x = Man.FClockX + int32_t(WalkOffset(int64_t(dx) * travel, length));
  const int32_t y = Man.FClockY + int32_t(WalkOffset(int64_t(dy) * travel, length));
  if ((x + y) & 1) ++x;
  posX = dx > 0 ? std::min(x, Man.FDestX) : dx < 0 ? std::max(x, Man.FDestX) : Man.FDestX;
  posY = dy > 0 ? std::min(y, Man.FDestY) : dy < 0 ? std::max(y, Man.FDestY) : Man.FDestY;
  if (posX == Man.FDestX && posY == Man.FDestY) EndFlightLeg(Man, false);
  return true;
}

}  // namespace

void Twb_Man::StepFrame(bool OnSea) {
  if (FActionParam2 == 0) return;
  int64_t interval = FActionParam2;
  if (FActionState == Idle || (FActionState == TravelFlight && !OnSea))
    interval = int64_t(FActionParam2) + 50;
  else if (FActionState == Walking)
    interval = FFrameTime;
  else if (FActionState == Leaping && !OnSea)
    interval = LeapFrameTime;
  // Waiting for the next frame shows nothing; the step does.
  if (int64_t(TickClock.Peek() - FFrameClock) <= interval) return;
  AnimationStepped();
  FFrameClock = TickClock.Peek();
  if (++FActionSubState >= FActionParam) FActionSubState = 0;
}

void Twb_Man::ExpireSpeech() {
  if (FSayOn && TickClock - FSayTime > SpeechShown) {
    FSayOn = 0;
    FSayText.clear();
  }
}

void Twb_Man::Tick() {
  StepFrame(false);
  const int32_t speed = GetTeamSpeed();
  switch (FActionState) {
    case Walking:
      // A leg that was not walked (none, or too long) ends the update here.
      if (!WalkStep(speed, false)) return;
      break;
    case Leaping:
      LeapStep();
      break;
    case TravelFlight:
      TickFlight();
      break;
    case FlightLoop:
      if (!FlightStep(*this)) return;
      break;
    default:
      break;
  }
  ExpireSpeech();
  for (Twb_Car* follower : {FFollower.get(), FMercenary.get(), FFollower3.get(), FFollower4.get()})
    if (follower) Guarded([follower] { follower->Tick(); });
  if (FPet && FPet->FKind > 0) Guarded([this] { FPet->Tick(); });
  if (FHorse) Guarded([this] { FHorse->Tick(); });
  if (IsOwnMan() && FGlowLevel != 0 && TickClock - FGlowTime > FGlowDuration) {
    if (OwnRole && OwnRole->HasUsableItem40333()) {
      FGlowTime = TickClock;
    } else {
      FGlowLevel = 0;
      if (MsgSender) MsgSender->SendReport(GlowEndReport);
    }
  }
}

void Twb_Man::TickAtSea() {
  StepFrame(true);
  const int32_t speed = GetTeamSpeed();
  if (FActionState == Walking && !WalkStep(speed, true)) return;
  if (FActionState == FlightLoop && !FlightStep(*this)) return;
  ExpireSpeech();
}

void Twb_ManManager::Tick() {
  ++FTicks;
  if (Due(FrameTime, 200)) FrameCounter = (FrameCounter + 1) % 6;
  for (int k = 0; k < 3; ++k)
    if (PlayerManager && PlayerManager->FAuraIds[k] != 0 && Due(TitleAuraTime[k], 200))
      if (++TitleAuraFrame[k] == 13) TitleAuraFrame[k] = 5;
  if (RankUnion && RankUnion->FPlayerId > 0 && Due(ChampionAuraTime, 100))
    if (++ChampionAuraFrame == 17) ChampionAuraFrame = 1;
  if (Due(SmallFrameTime, 200) && ++SmallFrame == 4) SmallFrame = 0;
  const bool atSea = VehicleState().AtSea();
  for (int i = 0; i < UsedCount; ++i) {
    Twb_Man* man = Men[size_t(i)].get();
    if (!man) continue;
    // A man whose update fails is left for this tick; the others go on.
    try {
      if (atSea)
        man->TickAtSea();
      else
        man->Tick();
      if (Men[size_t(i)]) man->TickEffectFrames();
    } catch (const std::exception&) {
    }
  }
  ContinueRoute();
}

namespace {

// The first sort key of a man standing at Y: while he flies, above or below
// his foot point by the flight's height.
int32_t DepthOf(const Twb_Man& Man, int32_t Y) {
  if (!(Man.FEffectFlags & FlightFlag)) return Y;
  return Man.FFlight.PicturesShown == 1 && Man.FFlight.Height < 10 ? Y - 30 : Y + Man.FFlight.Height;
}

bool SceneMode0() { return !SceneCtrl || SceneCtrl->FSceneMode == TSceneMode::OpenMap; }

// The view of a scene map (modes 1, 6 and 8): left and top edges inside.
TRect SceneView(int32_t ViewLeft, int32_t ViewTop) {
  return TRect{ViewLeft - 60, ViewTop, ViewLeft + 860, ViewTop + 660};
}

// The own man's master stands in the greeting box around him while the
// greeting has not been made.
bool MeetsMaster(const Twb_Man& Own, const Twb_Man& Man, bool Ground) {
  if (!CommandForm || CommandForm->MasterGreeted || !OwnRole || OwnRole->FHasPlayerMaster == 0 ||
      Man.FId != OwnRole->FHasPlayerMaster)
    return false;
  const int32_t w = Ground ? 130 : 100, h = Ground ? 115 : 75;
  return TRect{Own.FPosX - w, Own.FPosY - h, Own.FPosX + w, Own.FPosY + h}.Contains(Man.FPosX, Man.FPosY);
}

}  // namespace

void Twb_ManManager::RegisterMen(int32_t ViewLeft, int32_t ViewTop) {
  if (!MapCtrl || !MyRole) return;
  const bool ground = SceneMode0();
  // Left and top edges inside, right and bottom edges outside.
  const TRect view = ground ? TRect{ViewLeft - 45, ViewTop, ViewLeft + 845, ViewTop + 630}
                            : SceneView(ViewLeft, ViewTop);
  for (int i = 0; i < UsedCount; ++i) {
    Twb_Man* man = Men[size_t(i)].get();
    if (!man || man->NowMap != MyRole->NowMap || !view.Contains(man->FPosX, man->FPosY) || !man->FDisplayFlag)
      continue;
    // Aboard a ship that is not his own, the ship shows him.
    if (man->FShipId != 0 && man->FBoatId != man->FId) continue;
    MapCtrl->AddToDrawList(man, 0, man->FPosX, DepthOf(*man, man->FPosY));
    if (MeetsMaster(*MyRole, *man, ground)) GreetMaster();
    for (TCompanion* companion : {static_cast<TCompanion*>(man->FFollower.get()),
                                  static_cast<TCompanion*>(man->FMercenary.get()),
                                  static_cast<TCompanion*>(man->FFollower3.get()),
                                  static_cast<TCompanion*>(man->FFollower4.get()),
                                  static_cast<TCompanion*>(man->FPet.get())})
      if (companion) MapCtrl->AddToDrawList(companion, 0, companion->FPosX, companion->FPosY);
    // A ridden horse stands at its rider and is drawn just before him.
    if (Twb_Horse* horse = man->FHorse.get()) {
      if (man->FRiding)
        MapCtrl->AddToDrawList(horse, 0, man->FPosX - 1, man->FPosY);
      else
        MapCtrl->AddToDrawList(horse, 0, horse->FPosX, horse->FPosY);
    }
  }
}

void Twb_ManManager::RegisterCartRiders(int32_t ViewLeft, int32_t ViewTop) {
  if (!MapCtrl || !OwnRole) return;
  const int32_t cart = OwnRole->FCartId;
  const TVehicleState& vehicles = VehicleState();
  if (!vehicles.CartKnown(cart)) return;
  // The small carts (ids up to 500) show their riders in the screen's
  // rectangle, the others in the view.
  const TRect seats = cart <= 500 ? TRect{0, 0, 800, 540} : SceneView(ViewLeft, ViewTop);
  for (int32_t seat = 1; seat <= 20; ++seat) {
    // A seat that fails is left; the others go on.
    try {
      Twb_Man* man = FindMan(vehicles.CartPassenger(cart, seat));
      if (!man) continue;
      if (seats.Contains(man->FPosX, man->FPosY)) {
        if (!man->FDisplayFlag) continue;
        MapCtrl->AddToDrawList(man, 0, man->FPosX, man->FPosY);
      }
      if (!man->FHasChild || !ChildManager) continue;
      if (TDorv_ChildMan* child =
              ChildManager->GetChild(ChildManager->IndexOfChild(TDorv_ChildMan::ChildIdOf(man->FId))))
        MapCtrl->AddToDrawList(child, 0, child->X, child->Y);
    } catch (const std::exception&) {
    }
  }
}

void Twb_ManManager::RegisterShipCrew(int32_t ViewLeft, int32_t ViewTop) {
  if (!MapCtrl || !OwnRole) return;
  const std::vector<int32_t> crew = VehicleState().PanelCrew();
  if (crew.empty() || !VehicleState().ShipPosition(OwnRole->FBoatId)) return;
  const TRect view = SceneView(ViewLeft, ViewTop);
  for (int32_t id : crew) {
    Twb_Man* man = FindMan(id);
    if (!man || !man->FDisplayFlag || !view.Contains(man->FLastDestX, man->FLastDestY)) continue;
    MapCtrl->AddToDrawList(man, 0, man->FLastDestX, DepthOf(*man, man->FLastDestY));
    if (man->FHasChild && ChildManager) ChildManager->AddBoatChildToDrawList(man->FId);
  }
}
