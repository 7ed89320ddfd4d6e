// The battle request builder: the entry, the rules every request shares and
// the requests built here (the simple command 222, the step 226, the results
// 229 and 230, the formation reports 232 and 236, the answer 237, the
// game-master byte 245, the escape 249 and the unsent 220, 233-235); the
// start reports and the movement requests are built in
// DZ_ConnectUnit_reports.cpp. The other
// codes of the catalogue send nothing until their requests are built.
#include <algorithm>

#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_ZoneUnit.h"
#include "battle/battle_ids.h"
#include "chat/notice.h"
#include "engine/wb_range.h"
#include "scene/Mirt_EventClass.h"
#include "net/wb_msgsender.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "skills/group_battle.h"

namespace {

// Asks the sender for the next sequence number on each call, so it belongs only in a payload that
// is about to be sent.
std::string SequenceValue() {
  return Twb_MsgSender::IntToLEBytes4(int32_t(MsgSender->NextRequestSequence()));
}

// Before a ready-bound own request: in a group battle a fighter still in the
// ready state (1) goes back to the state the state message gave it.
void RestoreStateBeforeReady(Human& Own) {
  if (IsGroupBattle() && Own.FState == 1) Own.FState = Own.FSavedState;
}

// One move, action, simple command or escape per ready message in a group
// battle; the ready flag is spent either way.
bool SpendReady(Human& Own) {
  // Read before the flag is cleared. Outside group battles the flag does not matter.
  const bool allowed = !IsGroupBattle() || Own.FReady;
  Own.FReady = 0;
  return allowed;
}

// Ten bytes: the id (4), FActionDone, the sequence number (4) and the session value.
std::string SimpleCommandPayload(const Human& Fighter) {
  return Twb_MsgSender::IntToLEBytes4(Fighter.FId) + DZByteToStr(Fighter.FActionDone) + SequenceValue() +
         DZByteToStr(DZSessionValue());
}

// The own fighter is bound to the ready message in a group battle; a camp-two fighter is sent
// without that check. Other modes send nothing.
void SendSimpleCommand(TDZ_Fight& Fight, uint8_t Mode, int32_t Value) {
  if (Mode == 0) {
    Human& own = Fight.FFighters1[0];
    RestoreStateBeforeReady(own);
    if (!SpendReady(own)) return;
    MsgSender->SendCodeAndPayload(222, SimpleCommandPayload(own));
    return;
  }
  if (Mode != 1) return;
  const Human& fighter = DZCampTwoFighter(Fight, Value);
  // The remainder drops the digits that hold the slot, so 100258120 and 100358120 both match
  // 58120.
  if (Fight.FBattleKind == 14 && fighter.FActionDone == 9 && fighter.FId % 100000 == 58120) return;
  MsgSender->SendCodeAndPayload(222, SimpleCommandPayload(fighter));
}

// FEscaped is cleared on all paths, sent or not. The place checks come before SpendReady, so an
// escape refused for its place leaves the ready flag for another request.
void SendEscape(TDZ_Fight& Fight) {
  Human& own = Fight.FFighters1[0];
  RestoreStateBeforeReady(own);
  const uint16_t scene = SceneCtrl ? SceneCtrl->FMapNo : 0;
  if (scene == 1750 || scene == 1751) {
    Fight.FEscaped = 0;
    return;
  }
  if (Fight.FBattleKind == 15 && own.FCellX != 93) {
    Fight.FEscaped = 0;
    Notice(GB("此处非逃离点"));
    return;
  }
  const bool allowed = SpendReady(own);
  Fight.FEscaped = 0;
  if (allowed) MsgSender->SendCodeAndPayload(249, std::string());
}

// --- Request 215: an action starts ---------------------------------------------

std::string ActionPayload(const Human& F, int32_t ActingId, uint8_t AimX, uint8_t AimY) {
  // 28 bytes. The acting id and the aim are parameters because they differ by caller: a proxy acts
  // under its owner's id, and the own action puts its masked target in the aim bytes.
  return Twb_MsgSender::IntToLEBytes4(ActingId) + DZByteToStr(F.FAction) + DZByteToStr(F.FActionArg) +
         Twb_MsgSender::IntToLEBytes4(F.FArtCode) + DZByteToStr(uint8_t(F.FActionKind)) + DZByteToStr(F.FTargetX) +
         DZByteToStr(F.FTargetY) + DZByteToStr(AimX) + DZByteToStr(AimY) + DZByteToStr(F.FFacing) +
         Twb_MsgSender::WordToLEBytes2(F.FActionItem) + Twb_MsgSender::WordToLEBytes2(F.FActionItemValue) +
         DZByteToStr(F.FActionItemFlag) + SequenceValue() + Twb_MsgSender::WordToLEBytes2(F.FArtLevel) +
         DZByteToStr(DZSessionValue());
}

// Clears the item fields together with the pending id, so the payload built afterwards names no
// item.
void ClearActionItem(TDZ_Fight& Fight, Human& Own) {
  Own.FActionItem = 0;
  Own.FActionItemB = 0;
  Own.FActionItemC = 0;
  Own.FActionItemValue = 0;
  Own.FActionItemFlag = 0;
  Own.FActionItemD = 0;
  Fight.FPendingItemId = 0;
}

// The timed items 28202-28204 start their stopwatch with the action; the
// two pills with the automatic use switched on ask for it.
void StartItemTimer(uint16_t Item) {
  if (!OwnRole) return;
  Twb_Role& r = *OwnRole;
  // The caller passes 28202 to 28204; any other number would fall through to FTimer3.
  KTime* timer = (Item == 28202 ? r.FTimer1 : Item == 28203 ? r.FTimer2 : r.FTimer3).get();
  // A timer already running is left alone: a second use neither restarts it nor repeats the
  // notices.
  if (!timer || timer->FPeriodOn) return;
  timer->MarkStart();
  timer->FStamp = EncodeDateTime(CurrentClock().Now());
  // 20 minutes for 28202, two hours for the other two.
  timer->FSeconds = Item == 28202 ? 1200 : 7200;
  timer->FPeriodOn = 1;
  const std::string name = ItemTable[GetItemRow(Item)].Name.Text();
  Notice(name + GB("药效开始"));
  if (Item == 28203 && r.FAutoTrainPill) {
    r.FBattlePill1 = 1;
    Notice(name + GB("将自动使用"));
  } else if (Item == 28204 && r.FAutoInnerTrainPill) {
    r.FBattlePill2 = 1;
    Notice(name + GB("将自动使用"));
  }
}

// The gun rules of the own fighter's request: false when nothing more
// changes (no gun, or its timer not armed).
void ApplyGunRules(TDZ_Fight& Fight, Human& Own) {
  // Goes on only for the role's own camp-one fighter with a gun in hand and a gun timer whose
  // FIdle is 0. Both branches then set FIdle to 1, so a repeated call changes nothing until it is
  // 0 again.
  const int32_t weapon = WeaponInHand();
  if (Own.FId != OwnCharacterId() || Own.FId >= kFirstCampTwoId || !Own.FGunTimer ||
      Own.FGunTimer->FIdle != 0 || !IsGun(weapon))
    return;
  KTime& timer = *Own.FGunTimer;
  Fight.EndCommandState(true);
  if (Twb_Role::IsBulletGun(weapon)) {
    const TEquipSlot& slot = OwnRole->FEquipment[6];
    const int32_t ammunition = Twb_Role::LoadedShots(slot.Durability);
    if (ammunition == 0) Notice(GB("已无弹药,请装填.."));
    timer.FIdle = 1;
    timer.FStamp = EncodeDateTime(CurrentClock().Now());
    // Drops the current command and rebuilds the lists when Charges runs low: at 1 or less for
    // these guns, already at 2 for weapon 14905 with at least two loaded shots. With one loaded
    // shot, 14905 at 2 charges keeps its command.
    if ((weapon == 14905 && ammunition >= 2 && slot.Charges <= 2) || slot.Charges <= 1) {
      Fight.FCmd.FCommand = 0;
      Fight.BuildSkillCommandLists();
      MarkRangeCells(3, 0);
    }
  } else {
    timer.FIdle = 1;
    timer.FStamp = EncodeDateTime(CurrentClock().Now());
  }
  // Reached only when the guard at the top let the call through. It changes the kind and level
  // before SendOwnAction builds the payload.
  if (Own.FArtCode == 398001) {
    Own.FActionKind = 4;
    Own.FArtLevel = 1;
  }
}

// Rewrites the own fighter's action step by step, checks the interval and the ready flag, then
// sends 215. The order matters: each step reads fields that earlier ones may have changed, and
// changes to art and item stay in the record. FAction is put back after the send and after a
// refusal for time or readiness.
void SendOwnAction(TDZ_Fight& Fight) {
  Human& own = Fight.FFighters1[0];
  // 1-2. The action as sent; the record keeps its own.
  const uint8_t kept = own.FAction;
  if (FormationIndex(own.FArtCode) != 0) own.FAction = 16;
  // Tests the kept action, as the line above may have replaced it with 16. For action 27 the 3 set
  // here wins.
  if (kept == 27) own.FAction = 3;
  // 3-4.
  if (own.FArtCode % 100 == 0)
    own.FArtCode = TDZ_Fight::PlainAttackArt(false, OwnRole ? uint16_t(OwnRole->FEquipment[6].ItemId) : 0);
  // Code 1 is replaced and the call ends without a request. A later call finds 390201, which
  // neither this test nor the one above alters.
  if (own.FArtCode == 1) {
    own.FArtCode = 390201;
    return;
  }
  // 5.
  ApplyGunRules(Fight, own);
  // 6. The least interval between two actions.
  const uint64_t now = CurrentClock().MonotonicMs();
  const int32_t interval = Fight.ArtActionTime();
  // The first action has no earlier time to compare with, hence the stamp flag. A negative
  // interval counts as 0, since the cast would turn it into a huge wait. With an interval of 800
  // and the last action at 5000, a call at 5600 is refused.
  if (DZActionStamped && now - DZLastActionMs < uint64_t(std::max(interval, 0))) {
    DZActionTooSoon = true;
    own.FAction = kept;
    return;
  }
  // A refused call returns before this, so the wait runs from the last action that passed. The
  // stamp comes before the ready check, so an action stopped there starts the interval as well.
  DZActionStamped = true;
  DZLastActionMs = now;
  DZActionTooSoon = false;
  // 7.
  RestoreStateBeforeReady(own);
  // 8.
  const uint16_t item = own.FActionItem;
  // These items go with fixed arts: 58179 and 58031 with 800901, 16020 with the art groups 3607,
  // 3613 and 3616, so 361302 keeps it. With another art the item is removed from the action.
  if ((item == 58179 || item == 58031) && own.FArtCode != 800901) ClearActionItem(Fight, own);
  else if (item == 16020 && own.FArtCode / 100 != 3607 && own.FArtCode / 100 != 3613 &&
           own.FArtCode / 100 != 3616)
    ClearActionItem(Fight, own);
  else if (InRange(item, 28202, 28204))
    StartItemTimer(item);
  // 9.
  const int32_t mapGroup = Fight.FMapId / 100;
  // The map number without its last two digits decides: 380215 belongs to group 3802.
  if (Fight.FBattleKind == 14 && (mapGroup == 3802 || mapGroup == 3803 || mapGroup == 3809)) ++own.FActionCount;
  // 10.
  if (IsGroupBattle() && !own.FReady) {
    // Puts back the action alone; the time stamp, the item changes and the action count from the
    // steps above remain.
    own.FAction = kept;
    return;
  }
  // 11.
  if (own.FActionItem == 28172 && own.FTargetX == own.FCellX && own.FTargetY == own.FCellY && OwnRole)
    for (int32_t k = 0; k <= 27; ++k)
      if (k != 17) OwnRole->FStates[k] = 0;
  // Looks at the rewritten action, so an action 27 turned into 3 above is caught too.
  if (Fight.FBattleKind == 5 && (own.FSpecialRole == 1 || own.FSpecialRole == 2) && own.FAction == 3) {
    own.FAction = 2;
    own.FArtCode = 801201;
    own.FActionKind = 0;
    own.FArtLevel = 0;
  }
  // Reads the field again and not the copy in item, because step 8 may have cleared it. Coming
  // after the kind 5 rule, this choice of art and action wins where both apply.
  switch (own.FActionItem) {
    case 28267: case 28268: case 28271: case 28272: case 28331: case 30004:
      own.FArtCode = 801001;
      own.FAction = 6;
      Fight.FCmd.FCommand = 12;
      break;
    default:
      break;
  }
  if (OwnRole && OwnRole->FGameMaster)
    Notice(GB(" ID: ") + std::to_string(own.FArtCode) + GB(" Style: ") + std::to_string(own.FActionKind));
  // 12-13.
  const uint8_t mask = DZSessionValue();
  // The aim bytes are the target combined with the session value by xor, and FAimX and FAimY stay
  // unused: target 0x10 under session value 0x5A goes out as 0x4A.
  MsgSender->SendCodeAndPayload(215, ActionPayload(own, own.FId, uint8_t(own.FTargetX ^ mask),
                                                   uint8_t(own.FTargetY ^ mask)));
  own.FReady = 0;
  own.FAction = kept;
}

// Battle kind 19: the war's own requests in place of 215.
void SendWarAction(TDZ_Fight& Fight) {
  Human& own = Fight.FFighters1[0];
  // Without an art the plain 801201 is filled in. Outside a repeat the map is clicked and the call
  // ends; in a repeat the checks below go on with the new art.
  if (own.FArtCode == 0) {
    own.FArtCode = 801201;
    own.FActionKind = 8;
    if (!Fight.FRepeating) {
      Fight.ClickMap(0, 0, 0);
      return;
    }
  }
  // Action 3 with the plain art is the aimed request, which needs a group battle and a ready
  // fighter. The plain art with another action turns into a map click below.
  if (own.FAction == 3 && own.FArtCode == 801201) {
    if (IsGroupBattle() && own.FReady == 1 && own.FId >= 0)
      MsgSender->SendWarAimAction(own.FId, own.FAimX, own.FAimY, own.FFacing);
    return;
  }
  if (own.FArtCode == 801201 || own.FArtCode == 0) {
    Fight.ClickMap(0, 0, 0);
    return;
  }
  // The art is sent without its last two digits, so 360712 goes out as 3607.
  if (own.FId >= 0)
    MsgSender->SendWarArtAction(own.FId, uint16_t(own.FArtCode / 100), own.FTargetX, own.FTargetY,
                                own.FAimX, own.FAimY);
}

// Corrects the art code in the fighter's record before any check, so the change remains even when
// nothing is sent.
void SendCampTwoAction(TDZ_Fight& Fight, int32_t Index) {
  Human& f = DZCampTwoFighter(Fight, Index);
  // An art ending in 00 moves to 01, as 390200 to 390201. Code 0 becomes 1 here and 390201 on the
  // next line.
  if (f.FArtCode % 100 == 0) ++f.FArtCode;
  if (f.FArtCode == 1) f.FArtCode = 390201;
  if (f.FCharId == 10014408) f.FAction = 3;
  if (InRange(f.FCharId, 44003, 44007) || InRange(f.FCharId, 44016, 44018) || InRange(f.FCharId, 41391, 41399)) return;
  if (Fight.FBattleKind == 19) {
    if (f.FId >= 0) MsgSender->SendWarAimAction(f.FId, f.FAimX, f.FAimY, f.FFacing);
    return;
  }
  int32_t acting = f.FId;
  uint8_t aimX = f.FAimX, aimY = f.FAimY;
  // A proxy acts for its camp-one owner. It is sent only in a group battle, when the owner is the
  // own character and the own fighter is ready; it spends that fighter's ready flag and masks its
  // aim with the session value.
  if (f.FCharId == kProxyKind) {
    Human& own = Fight.FFighters1[0];
    if (f.FOwnerIndex < 0 || f.FOwnerIndex >= TDZ_Fight::kCampSlots) return;
    acting = Fight.FFighters1[f.FOwnerIndex].FId;
    if (!IsGroupBattle() || !own.FReady || acting != own.FCharId) return;
    own.FReady = 0;
    aimX = uint8_t(aimX ^ DZSessionValue());
    aimY = uint8_t(aimY ^ DZSessionValue());
  }
  MsgSender->SendCodeAndPayload(215, ActionPayload(f, acting, aimX, aimY));
}

void SendAction(TDZ_Fight& Fight, uint8_t Mode, int32_t Value) {
  if (Fight.FBattleKind == 15) {
    // The siege of kind 15 bombs with its own request, the own fighter only.
    Human& own = Fight.FFighters1[0];
    // Tested before the mode, so the notice appears for any action request made while the own
    // fighter stands in the area. Every path of kind 15 ends here without a 215.
    if (InSafeArea(own.FCellX)) {
      Notice(GB("安全区域范围攻击无效"));
    } else if (Mode == 0 && own.FArtCode == 800901 && own.FReady == 1) {
      MsgSender->SendSiegeAction(own.FTargetX, own.FTargetY);
      own.FReady = 0;
    }
    return;
  }
  if (Mode == 0) {
    if (Fight.FBattleKind == 19) SendWarAction(Fight);
    else SendOwnAction(Fight);
  } else if (Mode == 1) {
    SendCampTwoAction(Fight, Value);
  }
}

// The result byte of requests 229 and 230 (sent masked) from the battle
// result code; random values where the code names no result.
uint8_t PlainResult(const TDZ_Fight& Fight, uint8_t Code) {
  // Only the last decimal digit counts. Result code 26 gives digit 6, which is 0 in request 229
  // and 1 in request 230.
  const int32_t r = Fight.FResultCode % 10;
  if (Code == 229) return r == 1 || r == 6 ? 0 : r == 2 ? 1 : uint8_t(4 + Random(4));
  uint8_t result = r == 1 ? 2 : r == 2 || r == 3 ? 0 : r == 6 ? 1 : uint8_t(3 + Random(4));
  // In end mode 1 the result 2, which comes from digit 1, is sent as 0.
  if (Fight.EndMode() == 1 && result == 2) result = 0;
  return result;
}

void SendResult(TDZ_Fight& Fight, uint8_t Code) {
  const uint8_t result = PlainResult(Fight, Code);
  // The value tested depends on the code: 0 for 229 and 1 for 230. Digit 6 leads to both, digit 1
  // to the first alone.
  if (result == (Code == 229 ? 0 : 1) && Fight.EndMode() != 1 && EventPack)
    EventPack->ClearWait();
  // The session value is sent in clear as the last byte, so a second xor with it recovers the
  // result.
  MsgSender->SendCodeAndPayload(Code, DZByteToStr(result ^ DZSessionValue()) + SequenceValue() +
                                          DZByteToStr(DZSessionValue()));
}

// Mode 1 lists the camp-1 fighters that lay out record Value's formation
// with it: same camp, same readied formation, standing on a formation cell.
void SendFormationReport(TDZ_Fight& Fight, uint8_t Mode, int32_t Value) {
  // Modes other than 1 send just these two bytes. In mode 1 the ids follow without a count, so
  // their number shows only in the length.
  std::string payload = DZByteToStr(Mode) + DZByteToStr(DZSessionValue());
  if (Mode == 1) {
    if (Value < 0 || Value >= TDZ_Fight::kCampSlots) throw ERangeError("battle request: fighter index");
    const Human& lead = Fight.FFighters1[Value];
    for (int32_t i = 0; i < Fight.FSlotCount1 && i < TDZ_Fight::kCampSlots; ++i) {
      const Human& f = Fight.FFighters1[i];
      if (i == Value || f.FCamp != lead.FCamp || f.FReadiedFormation != lead.FReadiedFormation) continue;
      // Keeps the cell lookup on the next line inside the grid.
      if (f.FCellX > Fight.FGridMax || f.FCellY > Fight.FGridMax) continue;
      if (Fight.Cell(f.FCellX, f.FCellY).InFormation) payload += Twb_MsgSender::IntToLEBytes4(f.FId);
    }
  }
  MsgSender->SendCodeAndPayload(232, payload);
}

// Mode picks the list, 0 for camp one and 1 for camp two, and Value the slot. Both are checked
// before the arrays are touched.
void SendFighterMark(TDZ_Fight& Fight, uint8_t Mode, int32_t Value) {
  if (Value < 0 || Value >= TDZ_Fight::kCampSlots || Mode > 1) throw ERangeError("battle request: fighter index");
  const Human& f = Mode == 0 ? Fight.FFighters1[Value] : Fight.FFighters2[Value];
  MsgSender->SendCodeAndPayload(234, Twb_MsgSender::IntToLEBytes4(f.FId) + DZByteToStr(f.FOffGrid) +
                                         SequenceValue() + DZByteToStr(DZSessionValue()));
}

void SendRequest(TDZ_Fight& Fight, uint8_t Code, uint8_t Mode, int32_t Value) {
  switch (Code) {
    case 210: DZSendGridSize(Fight); break;
    // Here the two arguments are a cell: Mode carries x, and Value y, cut to one byte.
    case 211: DZSendOwnMove(Fight, Mode, uint8_t(Value)); break;
    case 212: DZSendCampTwoMove(Fight, Value); break;
    case 214: DZSendCampChange(Fight, Mode, Value); break;
    case 217: DZSendStartCells(Fight); break;
    case 218: DZSendRoster(Fight); break;
    case 219: DZSendStartMark(Fight); break;
    case 227: DZSendCellAndFacing(Fight, Mode, Value); break;
    case 228: DZSendPickUp(Fight); break;
    case 231: DZSendFacing(Fight, Mode, Value); break;
    case 238: DZSendOpeningMark(); break;
    case 215: SendAction(Fight, Mode, Value); break;
    // One builder serves these six codes and is told which one it is building.
    case 216: case 223: case 241: case 242: case 243: case 246: DZSendHitList(Fight, Code, Mode, Value); break;
    case 222: SendSimpleCommand(Fight, Mode, Value); break;
    case 226: MsgSender->SendCodeAndPayload(226, std::string()); break;
    case 237: MsgSender->SendCodeAndPayload(237, DZByteToStr(Fight.FPeakLevel)); break;
    case 245: MsgSender->SendCodeAndPayload(245, DZByteToStr(Mode)); break;
    case 249: SendEscape(Fight); break;
    case 220: MsgSender->SendCodeAndPayload(220, std::string()); break;
    case 229: case 230: SendResult(Fight, Code); break;
    case 232: SendFormationReport(Fight, Mode, Value); break;
    case 233:
      // Thirteen bytes: the kind (4), the mode, two fixed zeros, the own facing, the sequence
      // number (4) and the session value.
      MsgSender->SendCodeAndPayload(
          233, Twb_MsgSender::IntToLEBytes4(Fight.FAddNpc.FKind) + DZByteToStr(Mode) + DZByteToStr(0) + DZByteToStr(0) +
                   DZByteToStr(Fight.FFighters1[0].FFacing) + SequenceValue() + DZByteToStr(DZSessionValue()));
      break;
    case 234: SendFighterMark(Fight, Mode, Value); break;
    case 235:
      MsgSender->SendCodeAndPayload(235, DZBoolToStr(Fight.FHostFlag != 0) + DZByteToStr(DZSessionValue()));
      break;
    case 236:
      MsgSender->SendCodeAndPayload(236, Twb_MsgSender::IntToLEBytes4(Fight.FFighters1[0].FFormationArt) +
                                             DZByteToStr(DZSessionValue()));
      break;
    default: break;
  }
}

}  // namespace

// Low byte first: 0x01020304 becomes 04 03 02 01.
std::string DZInt32ToStr(int32_t Value) { return Twb_MsgSender::IntToLEBytes4(Value); }

// Refuses a bad slot by throwing, so callers can use the reference unchecked. It does not test
// whether a fighter is present there.
Human& DZCampTwoFighter(TDZ_Fight& Fight, int32_t Index) {
  if (Index < 0 || Index >= TDZ_Fight::kCampSlots) throw ERangeError("battle request: fighter index");
  return Fight.FFighters2[Index];
}

// Shares code 236 with the request for the own formation art but adds a final byte 1. It does not
// pass through DZSendRequest and therefore makes the null checks itself.
void DZSendPlacedFormation(int32_t Code) {
  if (!DZ_Fight || !MsgSender) return;
  MsgSender->SendCodeAndPayload(236,
                                Twb_MsgSender::IntToLEBytes4(Code) + DZByteToStr(DZSessionValue()) + DZByteToStr(1));
}

// Tells whether the last own action to reach the interval check was refused by it.
bool DZActionTooSoon = false;
bool DZActionStamped = false;
// Monotonic milliseconds of the last action that passed the interval check; it has a meaning only
// once DZActionStamped is set.
uint64_t DZLastActionMs = 0;

// The builders use the fight and MsgSender without testing them, so they rely on the null checks
// made here.
void DZSendRequest(uint8_t Code, uint8_t Mode, int32_t Value) {
  if (!DZ_Fight || !MsgSender) return;
  if (Code < 210 || Code > 249) return;
  // Checks inside the builders throw instead of returning a result. Whatever a builder changed in
  // the fight before that is not undone.
  try {
    SendRequest(*DZ_Fight, Code, Mode, Value);
  } catch (const std::exception&) {
    // A request that fails its checks goes out not at all.
  }
}
