// The action animation, the readiness gauges and the refresh of the
// fighters' drawing positions: the per-frame work between server messages.
#include <algorithm>
#include <cstdlib>

#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/battle_ids.h"
#include "engine/wb_range.h"
#include "net/wb_commute.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "skills/kungfu/TVW_KF_Unit.h"

namespace {

// Camp-2 kinds whose hits the host does not report.
bool IsUnreportedKind(int32_t Kind) {
  // 44008 lies in the gap between the first two ranges, so its hits are still reported.
  return InRange(Kind, 44003, 44007) || InRange(Kind, 44009, 44999) || InRange(Kind, 41391, 41399);
}

// The extra delay of status 5: |value div 10| + Base, at most 200.
int32_t PoisonDelay(int32_t Value, int32_t Base) { return std::min(std::abs(Value / 10) + Base, 200); }

bool AnySet(const Human& F, std::initializer_list<int32_t> Statuses) {
  for (int32_t k : Statuses)
    if (F.FStatus[k] != 0) return true;
  return false;
}

// Fills the gauge from M gathered milliseconds at State + Delay a point; a
// fighter in action stays below readiness.
void FillGauge(Human& F, int32_t M, int32_t Delay, bool Carry) {
  // FState is a divisor below, and camp 2 can pass a Delay of 0, so a fighter with FState 0 has to
  // leave before the divisions.
  if (F.FDead || F.FState == 0) return;
  // With M 350, Delay 10 and FState 25 a point costs 35 ms, so the gauge gains 10.
  const int32_t gained = F.FReadiness + M / (Delay + F.FState);
  if (gained > 254) {
    F.FReadiness = 255;
  } else {
    F.FReadiness = uint8_t(gained);
    // StepReadiness adds this remainder to the next elapsed time of the own fighter. A gauge that
    // fills to 255 keeps its old remainder.
    if (Carry) F.FStateTicks = M % F.FState;
  }
  // The cap comes last, so it also pulls down a gauge that was just set to 255 or stood above 42
  // before the action began.
  if (F.FAction != 0 && F.FReadiness > 42) F.FReadiness = 42;
}

}  // namespace

// Returns the milliseconds added to FState for each point. The first matching test wins, so the
// order of the tests is their priority. In kinds 11, 13 and 15 the call also rewrites status 5.
int32_t TDZ_Fight::OwnReadinessDelay() {
  Human& own = FFighters1[0];
  const auto status = [&own](int32_t K) { return int32_t(own.FStatus[K]); };
  const uint8_t kind = FBattleKind;
  if (kind == 11 || kind == 13 || kind == 15) {
    // The record's int32 after the neili, that is status words 0 and 1,
    // becomes status 5.
    const uint32_t slow = uint32_t(uint16_t(own.FStatus[0])) | uint32_t(uint16_t(own.FStatus[1])) << 16;
    // Status 5 takes the low 16 bits, while the delay tests all 32: words 0 and 1 holding 0 and 1
    // leave status 5 at 0 and still give 40.
    own.FStatus[5] = int16_t(uint16_t(slow));
    return slow != 0 ? 40 : 0;
  }
  if (kind == 19) return 0;
  if (status(6)) return 1400;
  if (status(9)) return 800;
  // Status 21 is tested in two places. Values above 50 outrank statuses 3, 19, 5 and 23, lower
  // ones do not: 40 together with status 3 gives 200, not 150.
  const int32_t s21 = status(21);
  if (s21 > 150) return 450;
  if (s21 > 100) return 300;
  if (s21 > 50) return 210;
  if (status(3) || status(19)) return 200;
  // A value of 250 gives 25 + 100 = 125; from 1000 upward the cap of 200 holds.
  if (status(5)) return PoisonDelay(status(5), 100);
  if (status(23) > 150) return 150;
  if (s21 >= 26) return 150;
  if (s21 >= 1) return 90;
  if (AnySet(own, {11, 12, 13, 16, 17, 18, 20, 26})) return 90;
  if (own.FActionDone == 9) return 40;
  if (own.FAction >= 2 && own.FAction <= 6) return 20;
  return 10;
}

int32_t TDZ_Fight::CampTwoReadinessDelay(const Human& F) const {
  // A proxy on the grid with a valid owner index is slowed by its owner's statuses 6, 9, 3 and 5.
  // Without such an owner it falls through to the table for the other camp-2 fighters.
  if (F.FCharId == kProxyKind && !F.FOffGrid && F.FOwnerIndex >= 0 && F.FOwnerIndex < kCampSlots) {
    const Human& owner = FFighters1[F.FOwnerIndex];
    if (owner.FStatus[6]) return 1400;
    if (owner.FStatus[9]) return 800;
    if (owner.FStatus[3]) return 200;
    if (owner.FStatus[5]) return PoisonDelay(owner.FStatus[5], 100);
    // This group is read from the proxy's own record, as is the action below, while FActionDone
    // comes from the owner.
    if (AnySet(F, {11, 12, 13, 16, 17, 18, 20})) return 90;
    if (owner.FActionDone == 9) return 40;
    if (F.FAction >= 2 && F.FAction <= 6) return 20;
    return 0;
  }
  if (F.FStatus[6]) return 1000;
  if (F.FStatus[9]) return 400;
  // Status 9 is tested first, so a fighter with both 9 and 3 gets 400 and not the larger 600.
  if (F.FStatus[3]) return 600;
  if (F.FStatus[5]) return PoisonDelay(F.FStatus[5], 90);
  if (F.FActionDone == 9) return 40;
  if (F.FAction >= 2 && F.FAction <= 6) return 20;
  return 0;
}

void TDZ_Fight::StepReadiness() {
  if (!Commute || !Commute->FConnected || (DZ && DZ->FTalkActive)) return;
  Human& own = FFighters1[0];
  if (own.FPresent && own.FTimer) {
    int32_t b = OwnReadinessDelay();
    // The special role state replaces whatever delay was found, but the call above still has to
    // run for its write to status 5.
    if (own.FId == OwnCharacterId() && OwnRole && OwnRole->FSpecialRoleState) b = 1;
    const int64_t m = int64_t(own.FTimer->ElapsedMs()) + own.FStateTicks;
    // Until more than one point's time has gathered the timer is left running, so short frames add
    // up instead of being lost.
    if (int64_t(own.FState) + b < m) {
      FillGauge(own, int32_t(std::min<int64_t>(m, INT32_MAX)), b, true);
      own.FTimer->Step();
    }
  }
  for (int32_t i = 0; i < FSlotCount2 && i < kCampSlots; ++i) {
    Human& f = FFighters2[i];
    if (!f.FPresent || !f.FTimer) continue;
    const int32_t b = CampTwoReadinessDelay(f);
    const int64_t m = f.FTimer->ElapsedMs();
    if (int64_t(f.FState) + b < m) {
      FillGauge(f, int32_t(std::min<int64_t>(m, INT32_MAX)), b, false);
      f.FTimer->Step();
    }
  }
}

void TDZ_Fight::AnimateFighter(Human& F, int32_t Camp, int32_t Index, int32_t Frames) {
  const bool own = Camp == 1 && Index == 0;
  F.FActionFrame = int32_t(uint32_t(F.FActionFrame) + uint32_t(Frames));
  // However many frames have passed, one call ends at most one cycle: frame 6 plus 5 gives 11,
  // which restarts at 0.
  if (F.FActionFrame > 7) {
    F.FActionFrame = 0;
    if (F.FActionArg == 1 && F.FArtNameStep == 0) ShowArtName(F, Camp, Index);
    // The own action's effect starts here: its art paces the next request.
    if (own && F.FActionArg == 1) FLastEffectArt = F.FArtCode;
    // At the end of a cycle 1 becomes 2 and 3 becomes 4. A 2 stays as it is here, so the action
    // repeats its cycle until FActionArg is changed elsewhere.
    if (F.FActionArg == 1 || F.FActionArg == 3) ++F.FActionArg;
    // This must follow the step to 2, which ReportHit looks for, and precede the clearing below,
    // which wipes the FAction it tests.
    ReportHit(F, Camp, Index);
    if (F.FActionArg == 4) {
      F.FActionArg = 0;
      F.FAction = 0;
      F.FTargetY = F.FTargetX = 0;
      F.FAimY = F.FAimX = F.FThirdY = F.FThirdX = 0;
      F.FArtCode = 0;
      F.FArtLevel = 0;
      if (own) {
        MarkRangeCells(3, 0);
        F.FRangeLevel = 0;
        F.FAreaLevel = 0;
      }
    }
  }
  F.FDrawFrame = uint8_t(F.FActionFrame);
  // A flash counter moves by one a call, whatever Frames is, and a 0 stays off. Started at 1 it is
  // back at 0 after 12 calls.
  for (uint8_t* flash : {&F.FHurt, &F.FHealed})
    if (*flash && ++*flash >= 13) *flash = 0;
}

void TDZ_Fight::ShowArtName(Human& F, int32_t Camp, int32_t Index) {
  F.FArtNameStep = 1;
  F.FArtNameCode = F.FArtCode;
  // A camp-1 throw (action 4) of the hidden weapons 3607 and 3616 has a
  // fixed three-character name of its own; that text is not known, so those
  // throws show the art's table name like every other art.
  std::string name = KFManager ? KFManager->GetKFName(F.FArtCode) : std::string();
  if (Camp == 1 && FBattleKind == 15) name = GB("丢置炸弹");
  if (Camp == 2 && (F.FArtCode == 385901 || F.FArtCode == 385801)) name.clear();
  F.FArtNameText.Set(name);
  // The text starts further left the longer it is. A length of 8 puts it at FHomeX + 96 for the
  // own fighter and at FHomeX + 93 for camp 2.
  const int32_t length = F.FArtNameText.Len;
  if (Camp == 2)
    F.FArtNameX = F.FHomeX - (15 * length) / 2 + 153;
  else
    F.FArtNameX = F.FHomeX - 7 * length + (Index == 0 ? 152 : 153);
  F.FArtNameY = F.FHomeY + 32;
}

void TDZ_Fight::ReportHit(const Human& F, int32_t Camp, int32_t Index) {
  if (Camp == 1 && Index == 0) {
    const bool group = FBattleKind == 11 || FBattleKind == 13 || FBattleKind == 15 ||
                       (FBattleKind == 12 && OnHeadquartersMap(FMapId));
    // The group kinds report at the end of each cycle of actions 2 to 6, the others just for
    // action 3 in its second phase.
    if (group ? (F.FAction >= 2 && F.FAction <= 6 && FHitReportOff == 0)
              : (F.FAction == 3 && F.FActionArg == 2))
      DZSendRequest(223, 0, 0);
  } else if (Camp == 2 && FHostFlag && F.FAction == 3 && F.FActionArg == 2 &&
             !IsUnreportedKind(F.FCharId)) {
    DZSendRequest(223, 1, Index);
  }
}

void TDZ_Fight::StepActionAnimation(uint8_t Force) {
  const uint32_t elapsed = FTimer1->ElapsedMs();
  // A forced call within the first 75 ms has n = 0: the frames stand still, but the flash counters
  // and FEffectCycle still advance.
  if (elapsed <= 75 && !Force) return;
  const int32_t n = int32_t(elapsed / 75);
  if (FFighters1[0].FPresent) AnimateFighter(FFighters1[0], 1, 0, n);
  for (int32_t i = 1; i < FSlotCount1 && i < kCampSlots; ++i)
    if (FFighters1[i].FPresent) AnimateFighter(FFighters1[i], 1, i, n);
  for (int32_t i = 0; i < FSlotCount2 && i < kCampSlots; ++i)
    if (FFighters2[i].FPresent) AnimateFighter(FFighters2[i], 2, i, n);
  FAnimTicks = int32_t(uint32_t(FAnimTicks) + uint32_t(n));
  if (FEffectCycle && ++FEffectCycle > 3) FEffectCycle = 0;
  FTimer1->Step();
}

void TDZ_Fight::RefreshFighterPositions() {
  // Set to 1, the step skips one call, then places the fighters on the next four (steps 3 to 6)
  // and returns to 0.
  if (FRelayoutStep == 1 || FRelayoutStep == 2) ++FRelayoutStep;
  if (FRelayoutStep < 3) return;
  auto place = [this](Human& F) {
    if (!F.FPresent) return;
    const TCellRd& cell = Cell(F.FCellX, F.FCellY);
    // Home, move start and screen position all get the same value, so no offset of an earlier move
    // remains.
    F.FHomeX = F.FMoveFromX = F.FScreenX = cell.FPixelX - 81 - FViewX;
    F.FHomeY = F.FMoveFromY = F.FScreenY = cell.FPixelY - 91 - FViewY;
  };
  for (int32_t i = 0; i < FSlotCount1 && i < kCampSlots; ++i) place(FFighters1[i]);
  for (int32_t i = 0; i < FSlotCount2 && i < kCampSlots; ++i) place(FFighters2[i]);
  MergeActorLists();
  const uint8_t was = FRelayoutStep;
  FRelayoutStep = was > 5 ? 0 : uint8_t(was + 1);
}
