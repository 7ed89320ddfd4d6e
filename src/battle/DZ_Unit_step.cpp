// The battle scene step: the animation counters of the battle on their
// three clocks. Differences are unsigned milliseconds and must be strictly
// above the period; a step that comes late advances each counter once.
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/MyImage.h"
#include "platform/tick_clock.h"

namespace {

// Counter + 1, From becomes To.
void Advance(int32_t& Counter, int32_t From, int32_t To) {
  if (++Counter == From) Counter = To;
}

void AdvancePicture(TMyImage* Picture, int32_t From, int32_t To) {
  if (!Picture) return;  // absent between a deactivation and the next activation
  int32_t frame = Picture->FFrameCounter;
  Advance(frame, From, To);
  Picture->FFrameCounter = uint16_t(frame);
}

}  // namespace

void TDZ::StepScene() {
  ++FSteps;
  if (!DZ_Fight) return;
  // The launches of the pending art effects and the art call-outs come
  // with the martial-art effect manager's launch operations.
  StepAnimationClocks(TickClock);
}

void TDZ::StepAnimationClocks(uint32_t Now) {
  if (!DZ_Fight) return;
  TDZ_Fight& fight = *DZ_Fight;
  const uint8_t kind = fight.FBattleKind;
  if (Now - FAnimTime300 > 300) {
    Advance(FFrame300, 6, 0);
    FAnimTime300 = Now;
  }
  if (Now - FAnimTime80 > 80) {
    Advance(FFrame80A, 11, 0);
    Advance(FFrame80B, 29, 0);
    AdvancePicture(FPicStatus9.get(), 12, 0);
    AdvancePicture(FPicSet[1].get(), 6, 0);
    AdvancePicture(FPicSet[7].get(), 8, 0);
    Human& own = fight.FFighters1[0];
    if (own.FPlayOnceA) AdvancePicture(FPicSet[9].get(), 6, 5);
    if (own.FPlayOnceB && FPicSet[10]) {
      AdvancePicture(FPicSet[10].get(), 6, 5);
      if (FPicSet[10]->FFrameCounter == 5) own.FPlayOnceB = 0;
    }
    if (fight.FSignActive) ++FSignTicks;
    if (kind == 19) {
      Advance(FKind19FrameA, 6, 0);
      Advance(FKind19FrameB, 42, 0);
      if (FKind19AnimA > 0) Advance(FKind19AnimA, 20, 0);
      if (FKind19AnimB > 0) Advance(FKind19AnimB, 20, 0);
      Advance(FKind19FrameD, 42, 0);
      if (FKind19LoopAnim > 0) Advance(FKind19LoopAnim, 20, 1);
    }
    if (kind == 21 && FKind21Anim > 0) Advance(FKind21Anim, 40, 0);
    FAnimTime80 = Now;
    if (FKind19LoopTimed && Now - FKind19LoopStart > 20000) {
      FKind19LoopTimed = 0;
      FKind19LoopAnim = 0;
    }
  }
  if (Now - FAnimTime200 > 200) {
    if (fight.FSignActive) {
      if (++FSignFrame > 3) FSignFrame = 0;
      ++FSignTicks;
    }
    if (kind == 19) Advance(FKind19FrameC, 24, 0);
    if (kind == 14 && fight.FMapId == 1713200) Advance(FMapFrameA, 13, 5);
    if (kind == 14 && fight.FMapId == 1713300) Advance(FMapFrameB, 6, 0);
    FAnimTime200 = Now;
  }
}
