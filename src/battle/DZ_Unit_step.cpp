// The battle scene step: the launches of the pending art effects (camp 1
// with the art call-outs, camp 2, the battle objects), then the animation
// counters of the battle on their three clocks. Differences are unsigned
// milliseconds and must be strictly above the period; a step that comes
// late advances each counter once.
#include <exception>

#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/MyImage.h"
#include "battle/battle_ids.h"
#include "engine/wb_range.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "skills/kungfu/TVW_KF_Unit.h"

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

namespace {

// The owner keys of the effect slots keep camp 1, camp 2 and the objects
// apart in the effect manager.
constexpr int32_t kCampTwoOwner = 1000, kObjectOwner = 2000;

// The category byte of an art's attribute row; 0 when the art has no row.
uint8_t ArtCategory(int32_t ArtId) {
  const int32_t row = KFManager->IndexOfKF(ArtId);
  if (row < 0 || size_t(row) >= KFAttrTable.size()) return 0;
  return KFAttrTable[size_t(row)].Category1;
}

// The effect of a fighter's launch: categories 10 and 15 fly fixed
// effects, and so do the actions 171-173 and 4 of camp 1.
int32_t LaunchEffectOf(const Human& R, bool ByAction) {
  const uint8_t category = ArtCategory(R.FArtCode);
  if (category == 10) return 801001;
  if (category == 15) return 801401;
  if (ByAction && InRange(R.FAction, 171, 173)) return 801001;
  if (ByAction && R.FAction == 4) return 801401;
  return R.FArtCode;
}

// The screen point of a cell's centre for the effects: its anchor with the
// view applied, moved to the cell's middle and up to a fighter's chest.
void CellEffectPoint(const TDZ_Fight& F, int32_t Row, int32_t Col, int32_t& X, int32_t& Y) {
  const TCellRd& cell = F.Cell(Row, Col);
  X = cell.FPixelX + 45;
  Y = cell.FPixelY - 50;
}

}  // namespace

void TDZ::StepScene() {
  ++FSteps;
  if (!DZ_Fight) return;
  TDZ_Fight& fight = *DZ_Fight;
  const uint8_t kind = fight.FBattleKind;
  // Each record on its own: a failure in one abandons it for this step.
  auto guarded = [](auto&& Work) {
    try {
      Work();
    } catch (const std::exception&) {
    }
  };
  for (int32_t i = 0; i < fight.FSlotCount1 && i < TDZ_Fight::kCampSlots; ++i) {
    if (!fight.FFighters1[i].FPresent) continue;
    guarded([&] {
      Human& r = fight.FFighters1[i];
      if (r.FActionArg == 2) {
        int32_t x2 = 0, y2 = 0;
        CellEffectPoint(fight, r.FTargetX, r.FTargetY, x2, y2);
        const uint8_t before = r.FActionArg;
        LaunchArtEffect(1, i, r.FHomeX + fight.FViewX + 120, r.FHomeY + fight.FViewY + 50, x2, y2);
        if (r.FActionArg != before) r.FActionFrame = 0;
      }
      if (kind != 23 && kind != 31 && r.FCallOutArt != 0) ShowCallOut(i);
    });
  }
  for (int32_t i = 0; i < fight.FSlotCount2 && i < TDZ_Fight::kCampSlots; ++i) {
    const Human& r = fight.FFighters2[i];
    if (!r.FPresent || r.FActionArg != 2) continue;
    guarded([&] {
      Human& f = fight.FFighters2[i];
      int32_t x2 = 0, y2 = 0;
      CellEffectPoint(fight, f.FTargetX, f.FTargetY, x2, y2);
      LaunchArtEffect(2, i, f.FHomeX + fight.FViewX + 120, f.FHomeY + fight.FViewY + 50, x2, y2);
      if (f.FActionArg != 2) f.FActionFrame = 0;
    });
  }
  if (kind != 11 && kind != 13 && kind != 15)
    for (int32_t i = 0; i < fight.FBuildingCount && i <= 1500; ++i) {
      const BuildingRd& b = fight.FBuildings[i];
      if (!b.Present || b.State == 2 || !b.ShotState) continue;
      const uint16_t k = b.Kind;
      if (k != 45006 && k != 45007 && !InRange(k, 45023, 45027)) continue;
      guarded([&] {
        // The effect starts on the object's cell, 32 pixels higher for each
        // level of its height above 2.
        const TCellRd& cell = fight.Cell(b.X, b.Y);
        const int32_t x1 = cell.FPixelX + 48, y1 = cell.FPixelY + 16 - 32 * (int32_t(b.SightDepth) - 2);
        int32_t x2 = 0, y2 = 0;
        CellEffectPoint(fight, b.TargetX, b.TargetY, x2, y2);
        const uint8_t launch = k == 45025 ? 6 : k == 45026 ? 7 : k == 45027 ? 8 : 5;
        LaunchArtEffect(launch, i, x1, y1, x2, y2);
      });
    }
  StepAnimationClocks(TickClock);
}

void TDZ::ShowCallOut(int32_t Index) {
  TDZ_Fight& fight = *DZ_Fight;
  if (!KFManager) return;
  Human& r = fight.FFighters1[Index];
  int32_t effectKind = 0;
  const int32_t slot = KFManager->LoadKFEffect(r.FCallOutArt, effectKind, 0, Index);
  // The art's name over the fighter, as the merged list places him.
  const Human& shown = fight.FAllFighters[Index];
  const std::string text = shown.FCallOutText.Str();
  if (FPicChip2)
    FPicChip2->DrawBattleText(1, shown.FHomeX + fight.FViewX + 130 - 4 * int32_t(text.size()),
                              shown.FHomeY + fight.FViewY + 10, text, 15, GetCallOutColour());
  // The call-out plays in place, over the fighter's own cell.
  int32_t x = 0, y = 0;
  CellEffectPoint(fight, r.FCellX, r.FCellY, x, y);
  if (!KFManager->StartKFEffect(x, y, x, y, slot)) return;
  r.FCallOutArt = 0;
  r.FCallOutText.Set(std::string());
  r.FCallOutArg1 = r.FCallOutArg2 = 0;
}

void TDZ::SendLaunchReport(uint8_t Code, uint8_t Sub, int32_t Index) { DZSendRequest(Code, Sub, Index); }

void TDZ::LaunchArtEffect(uint8_t Kind, int32_t Index, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  if (!DZ_Fight || !KFManager || Index < 0) return;
  TDZ_Fight& fight = *DZ_Fight;
  TVW_KFManager& kf = *KFManager;
  const uint8_t kind = fight.FBattleKind;
  int32_t effectKind = 0;
  if (Kind == 1) {
    if (Index >= TDZ_Fight::kCampSlots) return;
    Human& r = fight.FFighters1[Index];
    if (r.FId != 0) kf.SpeedTargetId = r.FId;
    const int32_t slot = kf.LoadKFEffect(LaunchEffectOf(r, true), effectKind, 0, Index);
    if (r.FId != 0) kf.UpdateEffectSpeed(r.FId);
    const bool own = r.FId == OwnCharacterId();
    if (fight.FSkipOwnLaunch == 1 && own) {
      fight.FSkipOwnLaunch = 0;
      ++r.FActionArg;
      r.FAction = 0;
      return;
    }
    bool started = kf.StartKFEffect(X1, Y1, X2, Y2, slot);
    if (own && IsRoleInBattle() && r.FReady) {
      // The own fighter never waits for an effect slot: the slot is reset
      // as a finished run resets it.
      kf.RewindKFEffect(slot);
      started = true;
    }
    if (!started) return;
    fight.FLastLaunchTime = EncodeDateTime(CurrentClock().Now());
    fight.FLastLaunchArt = r.FArtCode;
    ++r.FActionArg;
    if (Index != 0) return;
    const bool hqSpar = kind == 12 && OnHeadquartersMap(fight.FMapId);
    if (kind == 11 || kind == 15 || hqSpar) {
      SendLaunchReport(242, 0, 0);
      if (kind == 11 || kind == 15) fight.FLaunchReported = 1;
    } else {
      SendLaunchReport(216, 0, 0);
    }
    if (kind == 5) SendLaunchReport(242, 0, 0);
    if (kind == 8) SendLaunchReport(246, 0, 0);
  } else if (Kind == 2) {
    if (Index >= TDZ_Fight::kCampSlots) return;
    Human& r = fight.FFighters2[Index];
    if (r.FId != 0) kf.SpeedTargetId = r.FId;
    const int32_t slot = kf.LoadKFEffect(LaunchEffectOf(r, false), effectKind, 0, Index + kCampTwoOwner);
    if (r.FId != 0) kf.UpdateEffectSpeed(r.FId);
    if (!kf.StartKFEffect(X1, Y1, X2, Y2, slot)) return;
    ++r.FActionArg;
    // FCharId is the template of a computer-controlled fighter, FLinkId
    // the owner of a summoned one.
    const int32_t c = r.FCharId;
    const bool ownSummon = c == kProxyKind && r.FLinkId == fight.FFighters1[0].FId;
    if (!fight.FHostFlag && !ownSummon) return;
    // Linked buildings report through their buildings.
    const bool linked = InRange(c, 44003, 44007) || InRange(c, 44009, 44999) || InRange(c, 41391, 41399);
    if (!linked) SendLaunchReport(216, 1, Index);
    if (kind == 5 && !linked) SendLaunchReport(242, 1, Index);
    if (kind == 8) SendLaunchReport(246, 1, Index);
  } else if (Kind >= 5 && Kind <= 8) {
    if (Index > 1500) return;
    BuildingRd& b = fight.FBuildings[Index];
    const int32_t effect = Kind == 7 ? 407301 : Kind == 8 ? 407201 : 801401;
    const int32_t slot = kf.LoadKFEffect(effect, effectKind, 0, Index + kObjectOwner);
    if (!kf.StartKFEffect(X1, Y1, X2, Y2, slot)) return;
    if (b.ShotState && fight.FHostFlag) SendLaunchReport(241, 5, Index);
    b.ShotState = 0;
  }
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
    if (fight.FSnakeBoss) ++FSignTicks;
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
    if (Now - FSceneMarkTime > 3000 && SceneCtrl && SceneCtrl->FBattleWeatherOn)
      SceneCtrl->FBattleWeatherOn = 0;
    if (FKind19LoopTimed && Now - FKind19LoopStart > 20000) {
      FKind19LoopTimed = 0;
      FKind19LoopAnim = 0;
    }
  }
  if (Now - FAnimTime200 > 200) {
    if (fight.FSnakeBoss) {
      if (++FSignFrame > 3) FSignFrame = 0;
      ++FSignTicks;
    }
    if (kind == 19) Advance(FKind19FrameC, 24, 0);
    if (kind == 14 && fight.FMapId == 1713200) Advance(FMapFrameA, 13, 5);
    if (kind == 14 && fight.FMapId == 1713300) Advance(FMapFrameB, 6, 0);
    FAnimTime200 = Now;
  }
}
