// The battle result: the check that decides and reports it, the camp
// timer reset that cancels it, and the death of a fighter that brings the
// check forward.
#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/battle_ids.h"
#include "engine/wb_range.h"
#include "net/wb_msgsender.h"
#include "role/wb_role_type.h"
#include "world/wb_man.h"

namespace {

template <typename... T>
bool OneOf(int32_t V, T... Values) {
  return ((V == Values) || ...);
}

// The headquarters and tournament kinds, where the per-camp counts are
// not made.
bool CountlessKind(int32_t Kind) { return OneOf(Kind, 5, 7, 11, 13, 15); }

uint16_t RuleWord(const uint8_t* Rule, int32_t At) { return uint16_t(Rule[At] | Rule[At + 1] << 8); }

int32_t RuleInt(const uint8_t* Rule, int32_t At) {
  return int32_t(uint32_t(Rule[At]) | uint32_t(Rule[At + 1]) << 8 | uint32_t(Rule[At + 2]) << 16 |
                 uint32_t(Rule[At + 3]) << 24);
}

// The end rule fields by their offsets in the 26-byte record.
struct TEndRule {
  uint8_t LastStanding, OwnDeathEnds;
  uint16_t KindDead, Seconds;
  uint8_t GoalY, GoalX;
  uint16_t KindHurt;
  int32_t HurtLife;
  explicit TEndRule(const uint8_t* R)
      : LastStanding(R[0]), OwnDeathEnds(R[1]), KindDead(RuleWord(R, 2)), Seconds(RuleWord(R, 5)),
        GoalY(R[7]), GoalX(R[8]), KindHurt(RuleWord(R, 10)), HurtLife(RuleInt(R, 12)) {}
};

// The maps of the kind-19 war on which the war itself reports the end.
bool OnWarReportMap() {
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  if (!own) return false;
  const int32_t map = own->NowMap;
  return InRange(map, 17128, 17129) || InRange(map, 17164, 17172) || InRange(map, 17174, 17175) ||
         InRange(map, 17316, 17333) || InRange(map, 17339, 17341);
}

}  // namespace

bool TDZ_Fight::IsSoloPlayer() const {
  const uint8_t camp = FFighters1[0].FCamp;
  if (camp == 1) return FCamp1Players == 1 && FCamp2Players == 0 && FCamp3Players == 0;
  if (camp == 2) return FCamp2Players == 1 && FCamp1Players == 0 && FCamp3Players == 0;
  if (camp >= 3) return FCamp3Players == 1 && FCamp1Players == 0 && FCamp2Players == 0;
  return false;
}

void TDZ_Fight::ResetCampTimer(int32_t Camp) {
  if (FResultCode == 0 || FResultCode >= 1000 || Camp == FFighters1[0].FCamp) return;
  FLastResultCode = 0;
  DZSetResultCode(*this, 0);
  FTimer2->Start();
}

// The rules of one end mode; Mode1 is the variant where a life of 1 or less
// counts as fallen and no kind limits apply.
void TDZ_Fight::ApplyEndRules(bool Mode1, uint8_t C1, uint8_t C2, uint8_t Ct, uint8_t Cw) {
  const uint8_t kind = FBattleKind;
  const TEndRule lost(FEndRules[0]), won(FEndRules[1]);
  Human& own = FFighters1[0];
  const uint8_t camp = own.FCamp;
  auto set = [this](uint16_t Code) { DZSetResultCode(*this, Code); };

  // Last camp standing. The counts are not made in the countless kinds, so
  // there the rule would read every camp as fallen: it is left out.
  const bool standingKind = !OneOf(kind, 5, 7, 19, 20, 21, 31) && !InRange(kind, 23, 29) && !CountlessKind(kind);
  if ((Mode1 || (standingKind && won.LastStanding)) &&
      ((camp == 2 && C1 == 0 && Ct == 0) || (camp == 1 && C2 == 0 && Ct == 0) ||
       (C1 == 0 && C2 == 0 && Ct == 0 && Cw > 0)))
    set(22);

  if (!Mode1 && kind == 11 && own.FArrived == 1) {
    const bool goal1 = own.FCellX == 26 && own.FCellY == 66 && camp == 1 && own.FId == FGoalHolder1;
    const bool goal2 = own.FCellX == 83 && own.FCellY == 66 && camp == 2 && own.FId == FGoalHolder2;
    if (goal1 || goal2) {
      if (MsgSender) MsgSender->SendTournamentCommand(17, std::string());
      set(11);
    }
  }

  if (Mode1 || !OneOf(kind, 5, 7, 11, 13, 15, 28, 29)) {
    const int32_t used = FSlotCount2 < kCampSlots ? FSlotCount2 : kCampSlots;
    if (lost.KindDead || won.KindDead)
      for (int32_t i = 0; i < used; ++i) {
        const Human& f = FFighters2[i];
        if (!f.FPresent || !f.FDead) continue;
        if (f.FCharId == lost.KindDead) set(11);
        else if (f.FCharId == won.KindDead) set(22);
      }
    const uint32_t elapsed = FTimer0->ElapsedMs();
    if (lost.Seconds && elapsed > uint32_t(lost.Seconds) * 1000) set(11);
    else if (won.Seconds && elapsed > uint32_t(won.Seconds) * 1000) set(22);
    if ((lost.GoalX || lost.GoalY) && own.FArrived == 1 && own.FCellX == lost.GoalX && own.FCellY == lost.GoalY)
      set(11);
    if ((won.GoalX || won.GoalY) && own.FArrived == 1 && own.FCellX == won.GoalX && own.FCellY == won.GoalY)
      set(22);
    if (lost.KindHurt || won.KindHurt)
      for (int32_t i = 0; i < used; ++i) {
        const Human& f = FFighters2[i];
        if (!f.FPresent || !f.FHurt) continue;
        if (f.FCharId == lost.KindHurt && f.FLife <= lost.HurtLife) set(11);
        else if (f.FCharId == won.KindHurt && f.FLife <= won.HurtLife) set(22);
      }
  }

  if (Mode1 ? own.FLife <= 1 : lost.OwnDeathEnds && own.FDead) set(1);
  if (!Mode1 && kind == 25 && (FResultCode == 1 || FResultCode == 11)) FLeaveRequested = 1;

  // The own camp lost; as with the last camp standing, the countless kinds
  // are left out.
  if (Mode1 || !(OneOf(kind, 5, 7, 28, 29) || CountlessKind(kind))) {
    const bool ownAlive = Mode1 ? own.FLife > 1 : !own.FDead;
    if ((FMapId == 16013 || FMapId == 16014) && ownAlive) {
      if (camp == 1 && C1 == 0) C1 = 1;
      if (camp == 2 && C2 == 0) C2 = 1;
    }
    if ((camp == 1 && C1 == 0) || (camp == 2 && C2 == 0) || (camp >= 3 && !ownAlive)) set(11);
  }

  if (FResultCode == 22 && FLeaveRequested) set(222);
  if (!Mode1 && kind == 29 && (FResultCode == 1 || FResultCode == 11)) set(33);
  if (FLeaveRequested && (FResultCode == 1 || FResultCode == 11)) set(uint16_t(FResultCode + 100));
}

void TDZ_Fight::CheckBattleResult() {
  if (FResultCode >= 1000) return;
  if (!FCheckNow && FTimer0->ElapsedMs() <= 5000) return;
  FCheckNow = 0;
  uint8_t c1 = 0, c2 = 0, cw = 0, ct = 0;
  CountAllFighters(c1, c2, cw, ct);
  FLastResultCode = uint8_t(FResultCode);
  const uint8_t kind = FBattleKind;
  if (!CountlessKind(kind) && FSubKind == 6 && ct == 0 && (c1 == 0 || c2 == 0)) DZSetResultCode(*this, 3);
  if (EndMode() == 0) {
    ApplyEndRules(false, c1, c2, ct, cw);
  } else if (EndMode() == 1 && !CountlessKind(kind) && !OneOf(kind, 19, 31) && !InRange(kind, 22, 26)) {
    ApplyEndRules(true, c1, c2, ct, cw);
  }
  if (FLastResultCode == 0 && FResultCode != 0) FTimer2->Start();
  const uint16_t code = FResultCode;
  if (code == 0) return;
  const uint32_t waited = FTimer2->ElapsedMs();
  // Results stand 15 s (1 s after a leave request) before they go out; a
  // leave by item or while watching goes out at once.
  if (waited <= 15000 && (!FLeaveRequested || waited <= 1000) && code != 6 && code != 33) return;
  if (!CountlessKind(kind) && !InRange(kind, 20, 29) && kind != 31 && IsSoloPlayer() &&
      OneOf(code, 6, 11, 22, 101, 111, 222)) {
    if (kind == 19 && OnWarReportMap()) return;
    DZSendRequest(229, 0, 0);
    FResultCode = uint16_t(FResultCode + 1000);
    return;
  }
  if (!OneOf(code, 3, 6, 22, 33, 101, 111, 222)) return;
  FLeaveRequested = 0;
  if (kind == 13 && code == 222) return;
  if (OneOf(kind, 14, 20, 27) && (code == 22 || code == 222)) return;
  if (kind == 19 && OnWarReportMap()) return;
  DZSendRequest(230, 0, 0);
  FResultCode = uint16_t(FResultCode + 1000);
}

void TDZ_Fight::CheckFighterDeath(int32_t Index, int32_t List) {
  if (Index < 0 || Index >= kCampSlots || (List != 1 && List != 2)) return;
  Human& f = List == 1 ? FFighters1[Index] : FFighters2[Index];
  if (!f.FPresent || f.FLife > 0 || f.FDead) return;
  if (List == 1) {
    if (f.FFormationArt != 0) ClearFighterFormation(Index);
    if (f.FCamp == FFighters1[0].FCamp) ClearArtMarks(Index);
    f.FLife = 0;
    f.FDead = 1;
    f.FAction = 0;
    f.FReadiness = 0;
    f.FTargetX = f.FTargetY = 0;
    f.FHurt = f.FHealed = 0;
    f.FActionArg = 0;
    f.FTallyHolder = f.FMarked28 = 0;
    f.FNumberStep = 0;
    f.FNumber = f.FNumber2 = 0;
    f.FNumber2Step = 0;
    f.FSpecialRole = 0;
    if (Index == 0) FCmd.FHoverButton = FCmd.FHoverChoice = FCmd.FCommand = 0;
    ReleaseCells(1, f.FCellX, 0, f.FCamp, f.FCellY);
    // A player's proxy companion falls with him at the next life check.
    if (f.FCompanionIndex >= 0 && f.FCompanionIndex < kCampSlots &&
        FFighters2[f.FCompanionIndex].FCharId == kProxyKind)
      FFighters2[f.FCompanionIndex].FLife = 0;
    FCamp1Moved = 1;
  } else {
    f.FDead = 1;
    f.FLife = 0;
    f.FAction = 0;
    f.FReadiness = 0;
    f.FTargetX = f.FTargetY = 0;
    f.FHurt = f.FHealed = 0;
    f.FActionArg = 0;
    f.FTargetIndex = -1;
    if ((FBattleKind == 14 && FMapId == 1736603) || FBattleKind == 29) f.FNpcSizeRest = 2;
    if (FBattleKind == 29 && DZ) --DZ->FLiveCount;
    if (InRange(f.FCharId, 50001, 50005)) FShake = 0;
    for (int16_t& status : f.FStatus) status = 0;
    ReleaseCells(1, f.FCellX, f.FFootprint, f.FCamp, f.FCellY);
    if (f.FCamp != FFighters1[0].FCamp && f.FLinkId == 0 && OwnRole &&
        OwnRoleBattleExpLow() > 500) {
      FAddNpc.FKind = f.FCharId;
      FAddNpc.FName = f.FName;
    }
    // A fighter under the own character's protection fell: the battle is
    // lost, whatever the camps still hold.
    if (!CountlessKind(FBattleKind) && (InRange(f.FCharId, 39035, 39037) || f.FCharId == 42102) &&
        f.FLinkId == OwnCharacterId()) {
      DZSetResultCode(*this, 11);
      FTimer2->Start();
    }
    FCamp2Moved = 1;
  }
  FCheckNow = 1;
  FCampsDirty = 1;
  FDecisionDue = 1;
}
