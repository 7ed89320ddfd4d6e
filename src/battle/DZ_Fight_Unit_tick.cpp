// The battle tick: the frame update, the battle step and the display
// counters it advances.
#include <cstring>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/DZ_ZoneUnit.h"

namespace {

// The y movement of a bouncing text at step C of its counter: it rises fast,
// falls back, rises a little and settles.
int32_t BounceStep(int32_t C) {
  if (C < 13) return -((13 - C) / 3);
  if (C < 23) return C / 7;
  if (C < 31) return -((31 - C) / 3);
  if (C < 36) return 1;
  return 0;
}

// Advances a running byte counter; true when it reached Limit and was ended.
bool AdvanceRunning(uint8_t& Counter, int32_t Limit) {
  if (!Counter) return false;
  Counter = uint8_t(Counter + 1);
  if (Counter < Limit) return false;
  Counter = 0;
  return true;
}

template <typename Fn>
void ForPresent(Human* List, int32_t Count, Fn Step) {
  for (int32_t i = 0; i < Count && i < TDZ_Fight::kCampSlots; ++i)
    if (List[i].FPresent) Step(List[i]);
}

template <typename Fn>
void ForFirstList(TDZ_Fight& Fight, Fn Step) {
  ForPresent(Fight.FFighters1, Fight.FSlotCount1, Step);
}

template <typename Fn>
void ForBothLists(TDZ_Fight& Fight, Fn Step) {
  ForPresent(Fight.FFighters1, Fight.FSlotCount1, Step);
  ForPresent(Fight.FFighters2, Fight.FSlotCount2, Step);
}

}  // namespace

uint8_t TDZ_Fight::FrameUpdate() {
  if (FPaused) return FPaused;
  // The step runs in every frame (the view stage never passes 2); the 40 ms
  // stopwatch is kept and restarted all the same.
  if (FTimer4->ElapsedMs() > 40 || FViewStage <= 2) {
    Step();
    StepReadiness();
    FTimer4->Step();
    if (DZ && !DZ->FHqDone) MarkCoreArea();
  }
  StepActionAnimation(0);
  PlayBattleTalk();
  UpdateView();
  RefreshFighterPositions();
  return 0;
}

void TDZ_Fight::Step() {
  if (FListsDirty) MergeActorLists();
  StepLifeTrails();
  StepEffectB();
  StepEffectF();
  StepEffectG();
  StepRisingNumbers();
  StepEffectH();
  StepArtNames();
  StepMissTexts();
  StepArtLabels();
  PlayerFightersStep();
  ComputerFightersStep();
  if (FCamp1Moved || FCamp2Moved) MoveCommand();
  TowersShoot();
  CheckLeaveAnim();
  if (FFormationsChanged && (FCamp1Moved || FSceneRefresh)) RecountFormations();
  if (FCampsDirty || FCamp1Moved || FCamp2Moved) UpdateTargetFlags();
  if (FDecisionDue || FCheckNow || (FResultCode != 0 && FTimer2->ElapsedMs() > 15000))
    CheckBattleResult();
  MergeActorLists();
  FListsDirty = 0;
  FCampsDirty = 0;
  FDecisionDue = 0;
  FSceneRefresh = 0;
  FCamp1Moved = 0;
  FCamp2Moved = 0;
}

void TDZ_Fight::StepLifeTrails() {
  ForBothLists(*this, [](Human& F) {
    if (!F.FLifeChanged) return;
    std::memmove(&F.FLifeTrail[1], &F.FLifeTrail[0], 30 * sizeof F.FLifeTrail[0]);
    F.FLifeTrail[0] = F.FDead ? 0 : F.FLifeDelta;
    F.FLifeDelta = 0;
    if (AdvanceRunning(F.FLifeChanged, 30)) F.FHitMark = 0;
  });
}

void TDZ_Fight::StepEffectB() {
  ForFirstList(*this, [](Human& F) { AdvanceRunning(F.FEffectB, 30); });
}

void TDZ_Fight::StepEffectF() {
  ForFirstList(*this, [](Human& F) { AdvanceRunning(F.FEffectF, 30); });
}

void TDZ_Fight::StepEffectG() {
  ForFirstList(*this, [](Human& F) { AdvanceRunning(F.FEffectG, 30); });
}

void TDZ_Fight::StepRisingNumbers() {
  ForFirstList(*this, [](Human& F) {
    // The first number runs whenever it has a kind and a base, from 0 on.
    if (F.FNumberKind != 0 && F.FNumberBase > 0) {
      F.FNumberStep = uint8_t(F.FNumberStep + 1);
      if (F.FNumberStep >= 30) {
        F.FNumberStep = 0;
        F.FNumber = 0;
      }
    }
    if (AdvanceRunning(F.FNumber2Step, 30)) F.FNumber2 = 0;
  });
}

void TDZ_Fight::StepEffectH() {
  ForFirstList(*this, [](Human& F) {
    AdvanceRunning(F.FEffectH, 30);
    if (F.FLoopFrame != 0 && F.FLoopKind != 6) {
      F.FLoopFrame = int32_t(uint32_t(F.FLoopFrame) + 1);
      if (F.FLoopFrame >= 30) F.FLoopFrame = 0;
    }
  });
}

void TDZ_Fight::StepArtNames() {
  ForBothLists(*this, [](Human& F) {
    if (AdvanceRunning(F.FArtNameStep, 30)) F.FArtNameText.Len = 0;
  });
}

void TDZ_Fight::StepMissTexts() {
  ForBothLists(*this, [](Human& F) {
    if (!F.FMissShown) return;
    F.FMissY += BounceStep(F.FMissShown);
    if (AdvanceRunning(F.FMissShown, 36)) F.FMissText.Len = 0;
  });
}

void TDZ_Fight::StepArtLabels() {
  ForFirstList(*this, [](Human& F) {
    if (F.FArtLabelShown) {
      F.FArtLabelY += BounceStep(F.FArtLabelShown);
      if (AdvanceRunning(F.FArtLabelShown, 55)) F.FArtLabel.Len = 0;
    }
    if (F.FTwoHandShown) {
      F.FTwoHandY += BounceStep(F.FTwoHandShown);
      if (AdvanceRunning(F.FTwoHandShown, 36)) F.FTwoHandText.Len = 0;
    }
    if (AdvanceRunning(F.FSpecialArtShown, 36)) F.FSpecialArtText.Len = 0;
    if (F.FArtLabel2Shown) {
      F.FArtLabel2Y += BounceStep(F.FArtLabel2Shown);
      if (AdvanceRunning(F.FArtLabel2Shown, 36)) F.FArtLabel2.Len = 0;
    }
  });
}
