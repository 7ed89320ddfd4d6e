// The per-tick update of every character (frame step, movement, speech,
// companions, the own man's glow ring), the manager's shared animation
// counters and the registration of the men in view into the map control's
// draw list.
#include <exception>

#include "net/wb_msgsender.h"
#include "pets/pets.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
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

// Steps a counter when more than Interval ms passed since Stamp.
bool Due(uint32_t& Stamp, uint32_t Interval) {
  if (TickClock - Stamp <= Interval) return false;
  Stamp = TickClock;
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
  if (int64_t(TickClock - FFrameClock) <= interval) return;
  FFrameClock = TickClock;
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
}

void Twb_ManManager::RegisterMen(int32_t ViewLeft, int32_t ViewTop) {
  if (!MapCtrl || !MyRole) return;
  const bool ground = !SceneCtrl || SceneCtrl->FSceneMode == TSceneMode::OpenMap;
  // Left and top edges inside, right and bottom edges outside.
  const TRect view = ground ? TRect{ViewLeft - 45, ViewTop, ViewLeft + 845, ViewTop + 630}
                            : TRect{ViewLeft - 60, ViewTop, ViewLeft + 860, ViewTop + 660};
  for (int i = 0; i < UsedCount; ++i) {
    Twb_Man* man = Men[size_t(i)].get();
    if (!man || man->NowMap != MyRole->NowMap || !view.Contains(man->FPosX, man->FPosY) || !man->FDisplayFlag)
      continue;
    // Aboard a ship that is not his own, the ship shows him.
    if (man->FShipId != 0 && man->FBoatId != man->FId) continue;
    int32_t depth = man->FPosY;
    if (man->FEffectFlags & FlightFlag)
      depth = man->FFlight.PicturesShown == 1 && man->FFlight.Height < 10 ? man->FPosY - 30
                                                                          : man->FPosY + man->FFlight.Height;
    MapCtrl->AddToDrawList(man, 0, man->FPosX, depth);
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
