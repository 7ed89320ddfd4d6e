// The target list requests: what an action reached. 216 and 223 list the
// fighters hit, 246 the battle objects, 242 the buildings (or the tally
// taken), 241 the fighters reached by a tower, a trap or a camp-2 fighter,
// and 243 a building's changed state. Each carries a list of 4-byte ids.
#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_RangeUnit.h"
#include "battle/DZ_ZoneUnit.h"
#include "battle/battle_ids.h"
#include "engine/wb_range.h"
#include "net/wb_msgsender.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/random.h"

namespace {

// XOR with the session mask; applying the same mask again gives the value back. The session byte
// sent along is enough to rebuild the mask.
std::string Masked4(int32_t Value) { return DZInt32ToStr(int32_t(uint32_t(Value) ^ DZFieldMask())); }
// Nine bytes that open 246, 242 and 241: the id unmasked, the request sequence, the session byte.
// 216 and 223 don't use it: they mask their ids and carry the sequence and session byte at the
// end.
std::string Header(int32_t Id) {
  return DZInt32ToStr(Id) + DZInt32ToStr(int32_t(MsgSender->NextRequestSequence())) + DZByteToStr(DZSessionValue());
}

// The kinds whose buildings go first in the building list, and those never
// listed.
bool IsFrontBuildingKind(int32_t Kind) {
  return InRange(Kind, 44003, 44007) || InRange(Kind, 44016, 44018) || InRange(Kind, 41391, 41399);
}

// The kinds in which 241 sends nothing.
bool IsTowerlessKind(uint8_t Kind) {
  // 243 asks this too, but there the request still goes out, with an empty body.
  return InRange(Kind, 11, 14) || InRange(Kind, 22, 25) || Kind == 27 || Kind == 30;
}

// Healing and the inner arts 1-3 help the own side; every other listed
// action hits another side.
bool IsSupportAction(uint8_t Action) { return Action == 6 || InRange(Action, 171, 173); }

// Action 6 and 171-173 are the support actions among these; the rest look for targets on another
// side.
bool ReportsHits(uint8_t Action) {
  return InRange(Action, 2, 6) || Action == 19 || Action == 20 || Action == 27 || InRange(Action, 171, 176);
}

// Another side: another organisation in kind 5 when either holds the
// tally, else another camp.
bool OtherSide(const TDZ_Fight& F, const Human& A, const Human& B) {
  // While a tally is held the camp no longer counts: two fighters of one camp are opponents if
  // their organisations differ, and two of one organisation are not, whatever their camps.
  if (F.FBattleKind == 5 && (A.FTallyHolder || B.FTallyHolder)) return A.FOrgId != B.FOrgId;
  return A.FCamp != B.FCamp;
}

// Mode 0 is the own fighter and ignores Value; Mode 1 takes Value as a camp-2 slot. Any other mode
// or a slot out of range throws, so callers can use the reference without a test.
Human& ActingFighter(TDZ_Fight& F, uint8_t Mode, int32_t Value) {
  if (Mode == 0) return F.FFighters1[0];
  if (Mode != 1 || Value < 0 || Value >= TDZ_Fight::kCampSlots) throw ERangeError("battle request: fighter index");
  return F.FFighters2[Value];
}

// The id a camp-2 fighter reports as: a companion reports as its owner.
int32_t ReportingId(const TDZ_Fight& F, const Human& A, uint8_t Mode) {
  if (Mode == 1 && A.FCharId == kProxyKind) {
    // An owner index of -1 means that no owner was found, so it must be caught before it is used
    // as an index.
    if (A.FOwnerIndex < 0 || A.FOwnerIndex >= TDZ_Fight::kCampSlots) throw ERangeError("battle request: owner index");
    return F.FFighters1[A.FOwnerIndex].FId;
  }
  return A.FId;
}

// Whether the action of A (own fighter Mode 0, camp-2 record Value) reaches C.
bool ActionReaches(const TDZ_Fight& F, const Human& A, const Human& C, uint8_t Mode, int32_t Value) {
  // The geometric test takes the actor as side 1, slot 0 or as side 2 with its slot. For a camp-2
  // actor it decides alone; the own fighter's target must also carry the mark of the effect area.
  const bool ranged = CellInEffectArea(C.FCellX, C.FCellY, A.FTargetX, A.FTargetY, A.FThirdX, A.FThirdY,
                                       A.FAction, Mode == 0 ? 1 : 2, Mode == 0 ? 0 : Value);
  if (Mode == 1) return ranged;
  // A fighter with a footprint has its own mark in FTargetable. For the others the mark is on the
  // cell, and the bounds are tested before the cell is read.
  const bool marked = C.FFootprint ? C.FTargetable != 0
                                   : C.FCellX <= F.FGridMax && C.FCellY <= F.FGridMax &&
                                         F.Cell(C.FCellX, C.FCellY).InEffectArea;
  return marked && ranged;
}

bool ExcludedTarget(const TDZ_Fight& F, const Human& A, const Human& C) {
  // Camp-2 records of these kinds are never listed as fighters hit, whatever the action. Kinds
  // 44001 and 44002 below are left out for action 5 alone.
  if (C.FId > kFirstCampTwoId &&
      (InRange(C.FCharId, 44003, 44007) || InRange(C.FCharId, 44014, 44999) || InRange(C.FCharId, 41391, 41399)))
    return true;
  if ((C.FCharId == 44001 || C.FCharId == 44002) && A.FAction == 5) return true;
  const uint8_t kind = F.FBattleKind;
  // In these kinds a safe column shields both ways: nothing is listed when the target stands in
  // one, nor when the own fighter does. The own fighter's column counts even if a camp-2 fighter
  // acts.
  if ((kind == 5 || kind == 11 || kind == 13 || kind == 15) &&
      (InSafeArea(C.FCellX) || InSafeArea(F.FFighters1[0].FCellX)))
    return true;
  return false;
}

// Walks the merged fighter list and keeps those on the right side that the action reaches, then
// sends their count and masked ids. For the own fighter it may first hold the request back and
// adjust the range level and action.
void SendFighterHits(TDZ_Fight& F, uint8_t Code, uint8_t Mode, int32_t Value) {
  if (F.FBattleKind == 15 || F.FBattleKind == 19) return;
  Human& actor = ActingFighter(F, Mode, Value);
  if (Mode == 0) {
    if (DZActionTooSoon) return;
    if (Code == 216 && DZActionStamped) {
      const double seconds = double(CurrentClock().MonotonicMs() - DZLastActionMs) / 1000.0;
      // Holds a 216 that comes too early after the stamped action. With an action time of 2000 ms
      // the limit is (2.0 - 0.3) * 0.75 = 1.275 seconds. 223 is not held by this.
      if (seconds < (F.ArtActionTime() / 1000.0 - 0.3) * 0.75) return;
    }
    // Must come before the targets are tested, and the action change below before the support
    // test: with weapon 14907 the action becomes 6, so the list is drawn from the own camp.
    if (IsGun(actor.FWeaponId)) actor.FRangeLevel = GunRangeLevel(actor.FWeaponId);
    if (actor.FWeaponId == 14907) actor.FAction = 6;
  }
  if (!actor.FPresent || actor.FDead || !ReportsHits(actor.FAction)) return;
  const bool support = IsSupportAction(actor.FAction);
  int32_t n = 0;
  std::string entries;
  // Mode 0 starts at 1, past the first merged record. Mode 1 walks the full list and drops the
  // actor by its camp and slot instead.
  for (int32_t i = Mode == 0 ? 1 : 0; i < F.FSlotCount && i < 2 * TDZ_Fight::kCampSlots; ++i) {
    const Human& c = F.FAllFighters[i];
    if (Mode == 1 && c.FListCamp == 2 && c.FListIndex == Value) continue;  // the actor itself
    if (!c.FPresent || c.FDead || c.FOffGrid) continue;
    if (support ? c.FCamp != actor.FCamp : !OtherSide(F, actor, c)) continue;
    if (!ActionReaches(F, actor, c, Mode, Value) || ExcludedTarget(F, actor, c)) continue;
    // Counted before the companion test, so the count can be higher than the number of ids: a
    // companion of the actor's camp adds to it but brings no entry.
    ++n;
    if (c.FCharId == kProxyKind) {
      // Another camp's companion is entered under its link id instead of its own id.
      if (c.FCamp != actor.FCamp) entries += Masked4(c.FLinkId);
    } else {
      entries += Masked4(c.FId);
    }
  }
  // A camp-2 fighter that lists nobody sends nothing, even if n is above 0. The own fighter's
  // request goes out with an empty list too.
  if (Mode == 1 && entries.empty()) return;
  const uint8_t mask = DZSessionValue();
  // The mask byte goes last and unmasked. With mask 0x7C a count of 2 is sent as 0x7E.
  MsgSender->SendCodeAndPayload(Code, Masked4(ReportingId(F, actor, Mode)) + DZByteToStr(uint8_t(n ^ mask)) + entries +
                                          DZInt32ToStr(int32_t(MsgSender->NextRequestSequence())) + DZByteToStr(mask));
}

void SendObjectHits(TDZ_Fight& F, uint8_t Mode, int32_t Value) {
  const Human& actor = ActingFighter(F, Mode, Value);
  // Camp-2 fighters act here for the host alone; a client without the host flag leaves their
  // object hits out.
  if (Mode == 1 && !F.FHostFlag) return;
  if (!actor.FPresent || actor.FDead || !InRange(actor.FAction, 2, 5)) return;
  std::string ids;
  int32_t listed = 0;
  // Stops at six objects listed, not six examined: those skipped or out of reach don't use up a
  // place.
  for (int32_t i = 0; i < F.FObjectCount && i < 256 && listed < 6; ++i) {
    const ObjectRd& o = F.FObjects[i];
    if (!o.ObjPresent || o.ObjState == 2 || o.ObjMark == actor.FCamp || o.ObjId == 0) continue;
    // A driven fighter's action is tested against the object's anchor cell,
    // the cell the creatures aim at.
    const bool reached = Mode == 0 ? o.ObjInArea != 0
                                   : CellInEffectArea(o.ObjX, o.ObjY, actor.FTargetX, actor.FTargetY,
                                                      actor.FThirdX, actor.FThirdY, actor.FAction, 2, Value);
    if (!reached) continue;
    ids += DZInt32ToStr(o.ObjId);
    ++listed;
  }
  // No objects, no request; the building list below is sent even when empty.
  if (ids.empty()) return;
  MsgSender->SendCodeAndPayload(246, Header(actor.FId) + ids);
}

void SendBuildingHits(TDZ_Fight& F, uint8_t Mode, int32_t Value) {
  Human& actor = ActingFighter(F, Mode, Value);
  if (Mode == 0 && IsTallyBattle(F.FBattleKind, F.FMapId)) {
    // The tally: the effect-area test of the aim cell sets the captured flag.
    IsEffectObjectCell(actor.FAimX, actor.FAimY);
    if (!F.FTallyCaptured) return;
    // Cleared before sending, so one capture gives one report until the area test sets the flag
    // again.
    F.FTallyCaptured = 0;
    // Row before column, two bytes each.
    MsgSender->SendCodeAndPayload(242, Header(actor.FId) + Twb_MsgSender::WordToLEBytes2(actor.FAimY) +
                                           Twb_MsgSender::WordToLEBytes2(actor.FAimX));
    return;
  }
  if (Mode == 1 && !F.FHostFlag) return;
  if (!actor.FPresent || actor.FDead || !InRange(actor.FAction, 2, 5)) return;
  std::string front, rest;
  for (int32_t i = 0; i < F.FBuildingCount && i < 1501; ++i) {
    const BuildingRd& b = F.FBuildings[i];
    // Serial 0 keeps a building out of the list, but the value sent for a listed one is its Id.
    if (!b.Present || b.State == 2 || b.Camp == actor.FCamp || b.Serial == 0) continue;
    // These are the kinds that mode 3 of 241 shoots from; they are never listed as hit.
    if (InRange(b.Kind, 46001, 46999)) continue;
    const bool reached = Mode == 0 ? b.InEffectArea != 0
                                   : CellInEffectArea(b.X, b.Y, actor.FTargetX, actor.FTargetY, actor.FThirdX,
                                                      actor.FThirdY, actor.FAction, 2, Value);
    if (!reached) continue;
    (IsFrontBuildingKind(b.Kind) ? front : rest) += DZInt32ToStr(b.Id);
  }
  MsgSender->SendCodeAndPayload(242, Header(actor.FId) + front + rest);
}

// Tells two failures apart: an index outside the list throws, while a building that is gone or
// whose shot state is not 2 to 5 gives null.
const BuildingRd* StandingBuilding(const TDZ_Fight& F, int32_t Index) {
  if (Index < 0 || Index >= F.FBuildingCount || Index >= 1501) throw ERangeError("battle request: building index");
  const BuildingRd& b = F.FBuildings[Index];
  return b.Present && b.State != 2 && InRange(b.ShotState, 2, 5) ? &b : nullptr;
}

// Mode 3 and 5 take Value as a building index and list at most one fighter; mode 4 takes it as a
// camp-2 slot and lists everyone its action reaches. Any other mode sends source 0 with no ids.
void SendReachedFighters(TDZ_Fight& F, uint8_t Mode, int32_t Value) {
  if (IsTowerlessKind(F.FBattleKind)) return;
  int32_t source = 0;
  std::string ids;
  const auto standing = [](const Human& C) { return C.FPresent && !C.FDead && !C.FOffGrid; };
  if (Mode == 3 || Mode == 5) {
    const BuildingRd* b = StandingBuilding(F, Value);
    // Relies on the call above having checked the index. The id is taken even when b is null, so
    // the request then names the building with an empty list.
    source = F.FBuildings[Value].Id;
    if (b && (Mode == 5 || InRange(b->Kind, 46001, 46999))) {
      // A tower shoots at its target cell; a trap springs on its cell.
      for (int32_t i = 0; i < F.FSlotCount && i < 2 * TDZ_Fight::kCampSlots; ++i) {
        const Human& c = F.FAllFighters[i];
        // An exact match with the target cell, not an area test.
        if (!standing(c) || c.FCamp == b->Camp || c.FCellX != b->TargetX || c.FCellY != b->TargetY) continue;
        // In mode 5 a fighter whose life has changed is passed over when Random(4) gives 0; the
        // search then goes on to the next one on the cell.
        if (Mode == 5 && c.FLifeChanged && Random(4) == 0) continue;
        ids = DZInt32ToStr(c.FId);
        break;
      }
    }
  } else if (Mode == 4) {
    const Human& actor = ActingFighter(F, 1, Value);
    // Names the link id, not the fighter's own, as the source.
    source = actor.FLinkId;
    if (actor.FPresent && !actor.FDead && InRange(actor.FAction, 2, 6)) {
      for (int32_t i = 0; i < F.FSlotCount && i < 2 * TDZ_Fight::kCampSlots; ++i) {
        const Human& c = F.FAllFighters[i];
        if ((c.FListCamp == 2 && c.FListIndex == Value) || !c.FPresent || c.FDead) continue;
        // Action 6 looks for the actor's own camp, actions 2 to 5 for another side. The inner arts
        // 171-173 don't get this far.
        const bool side = actor.FAction == 6 ? c.FCamp == actor.FCamp : OtherSide(F, actor, c);
        if (side && CellInEffectArea(c.FCellX, c.FCellY, actor.FTargetX, actor.FTargetY, actor.FThirdX,
                                     actor.FThirdY, actor.FAction, 2, Value))
          ids += DZInt32ToStr(c.FId);
      }
    }
  }
  MsgSender->SendCodeAndPayload(241, Header(source) + ids);
}

void SendBuildingState(TDZ_Fight& F, uint8_t Mode, int32_t Value) {
  if (IsTowerlessKind(F.FBattleKind) || Mode != 3) {
    MsgSender->SendCodeAndPayload(243, std::string());
    return;
  }
  if (Value < 0 || Value >= 1501) throw ERangeError("battle request: building index");
  const BuildingRd& b = F.FBuildings[Value];
  // Seven bytes without a header: the id, then shot state, target column and target row.
  MsgSender->SendCodeAndPayload(
      243, DZInt32ToStr(b.Id) + DZByteToStr(b.ShotState) + DZByteToStr(b.TargetX) + DZByteToStr(b.TargetY));
}

}  // namespace

// Value depends on Code and Mode: a camp-2 slot for a fighter, a building index for a building,
// unused for the own fighter. A code not listed here does nothing.
void DZSendHitList(TDZ_Fight& Fight, uint8_t Code, uint8_t Mode, int32_t Value) {
  switch (Code) {
    case 216: case 223: SendFighterHits(Fight, Code, Mode, Value); break;
    case 246: SendObjectHits(Fight, Mode, Value); break;
    case 242: SendBuildingHits(Fight, Mode, Value); break;
    case 241: SendReachedFighters(Fight, Mode, Value); break;
    case 243: SendBuildingState(Fight, Mode, Value); break;
    default: break;
  }
}
