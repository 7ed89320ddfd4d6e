// The per-tick update of every character (frame step, movement, speech,
// companions, the own man's glow ring), the manager's shared animation
// counters and the registration of the men in view, of the riders of the
// own cart and of the crew of the own ship into the map control's draw
// list.
#include <exception>

#include "events/greet_master.h"
#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "pets/pets.h"
#include "platform/frame_changes.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "social/family/children.h"
#include "travel/carts.h"
#include "travel/ship_windows.h"
#include "travel/ships.h"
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
  const bool atSea = BoatManager && BoatManager->FSeaMode;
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
  if (!CommandForm || CommandForm->FGreeted || !OwnRole || OwnRole->FHasPlayerMaster == 0 ||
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
  if (!MapCtrl || !CartManager || !OwnRole) return;
  const int32_t cart = OwnRole->FCartId;
  const int32_t slot = CartManager->IndexOfCart(cart);
  if (slot < 0) return;
  // The small carts (ids up to 500) show their riders in the screen's
  // rectangle, the others in the view.
  const TRect seats = cart <= 500 ? TRect{0, 0, 800, 540} : SceneView(ViewLeft, ViewTop);
  for (int32_t seat = 1; seat <= 20; ++seat) {
    // A seat that fails is left; the others go on.
    try {
      Twb_Man* man = FindMan(CartManager->GetPassengerId(slot, seat));
      if (!man) continue;
      if (seats.Contains(man->FPosX, man->FPosY)) {
        if (!man->FDisplayFlag) continue;
        MapCtrl->AddToDrawList(man, 0, man->FPosX, man->FPosY);
      }
      if (!man->FHasChild || !ChildManager) continue;
      if (TDorv_ChildMan* child =
              ChildManager->GetChild(ChildManager->IndexOfChild(TDorv_ChildMan::ChildIdOf(man->FId))))
        MapCtrl->AddToDrawList(child, 0, child->FPosX, child->FPosY);
    } catch (const std::exception&) {
    }
  }
}

void Twb_ManManager::RegisterShipCrew(int32_t ViewLeft, int32_t ViewTop) {
  if (!MapCtrl || !BoatManager || !CtrlBoat || !OwnRole) return;
  if (BoatManager->IndexOfBoat(OwnRole->FBoatId) < 0) return;
  const TRect view = SceneView(ViewLeft, ViewTop);
  for (const TDorv_CtrlBoat::TCrewEntry& entry : CtrlBoat->FCrew) {
    Twb_Man* man = FindMan(entry.Id);
    if (!man || !man->FDisplayFlag || !view.Contains(man->FLastDestX, man->FLastDestY)) continue;
    MapCtrl->AddToDrawList(man, 0, man->FLastDestX, DepthOf(*man, man->FLastDestY));
    if (man->FHasChild && ChildManager) ChildManager->RegisterChildOf(man->FId);
  }
}
