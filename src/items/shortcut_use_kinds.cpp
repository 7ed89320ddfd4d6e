// The shortcut-bar item use by item kind (every code the routing does not
// take, and the codes whose family goes on with it) and the families of
// effects in time: the pills of the timed-effect slots, the pills with their
// own counters, the stores of evil aura and learning points and the status
// cure.
#include <string>

#include "battle/DZ_Fight_Unit.h"
#include "battle/battle_ids.h"
#include "chat/notice.h"
#include "engine/wb_range.h"
#include "frame/wb_commandform.h"
#include "items/code_ranges.h"
#include "items/effect_slots.h"
#include "items/item_answers.h"
#include "items/item_fields.h"
#include "items/item_preconditions.h"
#include "items/item_use.h"
#include "items/shortcut_use.h"
#include "net/wb_msgsender.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/pill_timers.h"
#include "role/wb_role.h"
#include "scene/game_input.h"
#include "scene/wb_mapctrl.h"
#include "shell/tables/item_table.h"
#include "skills/advanced/HighLevelSkill.h"
#include "skills/rules/battle_item_rules.h"
#include "skills/rules/skill_helpers.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

namespace {

// The own fighter may act and the battle waits for the own command (its
// command menu is in use).
bool OwnCommandAwaited() { return DZ_Fight->IsOwnStateReady() && DZ_Fight->FCmd.FMenuOpen != 0; }

std::string Quoted(uint16_t Code) { return GB("「") + ItemName(Code) + GB("」"); }

// --- Timed-effect slots --------------------------------------------------------

// Refused with the slot's own notice while it runs.
bool RefusedBySlot(int32_t Slot) {
  // Tests only and changes nothing, so callers can chain it for several slots; the first running
  // slot shows its notice.
  if (!SlotRunning(Slot)) return false;
  Notice(EffectSlotRunningText(Slot));
  return true;
}

// Overwrites whatever the slot held, so callers test first whether it is running. A slot number
// without a slot is ignored. The tick is 0 when the effect waits for the server, and the current
// TickClock for 28322 and 28323.
void StoreInSlot(const TShortcutUse& U, int32_t Slot, uint32_t Tick) {
  if (auto* slot = EffectSlot(Slot)) *slot = {int16_t(U.Code), U.Key, U.Charges, Tick};
}

// Stores the piece in the slot, sends the special use of slot byte Slot + 1
// and takes the piece off the bar (the server's answer uses it).
TShortcutEnd SpecialUse(const TShortcutUse& U, int32_t Slot) {
  // The slot is filled before the request goes out, so the piece's data is already there when the
  // answer arrives.
  StoreInSlot(U, Slot, 0);
  if (MsgSender) {
    const uint16_t k = uint16_t(U.Key);
    // Seven bytes, with code and key low byte first. 28254 in slot 5 begins 6, 1, 0x5E, 0x6E,
    // since 28254 is 0x6E5E. The key was made unsigned above so that the shift does not drag a
    // sign along.
    MsgSender->SendUseSpecialItem(std::string{char(Slot + 1), char(1), char(U.Code & 0xFF),
                                              char(U.Code >> 8), char(k & 0xFF), char(k >> 8),
                                              char(U.Charges)});
  }
  int bag = 0, place = 0;
  // Only the bar entry is given up here; the piece is not used locally. When no piece is found,
  // the entry stays as it is.
  if (FindShortcutPiece(U, bag, place)) ClearShortcutEntry(U);
  return TShortcutEnd::Done;
}

// The contests where no pill is eaten; Names adds the four name battles.
bool BarContestRefusesPill(bool Names) {
  // The notice is shown here, so a caller only has to stop on true. Kinds 11, 13, 14 and 15 refuse
  // only with Names set: 28252 and 28253 ask with it, 28249 to 28251 without.
  switch (BattleKind()) {
    case 6: case 18: Notice("武林大会,无法食用此丹药"); return true;
    case 10: Notice("门派比武,无法食用此丹药"); return true;
    case 32: Notice("模拟比武,无法食用此丹药"); return true;
    case 11: case 13: case 14: case 15:
      if (!Names) return false;
      Notice("名门之战,无法食用此丹药");
      return true;
    default: return false;
  }
}

// Found: clear the entry and ask the store's question with the piece's bag
// slot as its tag; not found: wipe the entry.
void AskStore(const TShortcutUse& U, const TItemStore& Store) {
  int bag = 0, place = 0;
  if (!FindShortcutPiece(U, bag, place)) {
    WipeShortcutEntry(U);
    return;
  }
  // The entry is emptied before the question appears, whatever the player then answers; from here
  // the bag slot in the tag identifies the piece.
  ClearShortcutEntry(U);
  if (OKCancelForm) OKCancelForm->ShowConfirm(place, GB(Store.Question), Store.Answer);
}

// --- The kinds -------------------------------------------------------------------

void ThrownWeapon(const TShortcutUse& U) {
  if (!DZ_Fight) return;
  const uint8_t kind = BattleKind();
  const int32_t map = DZ_Fight->FMapId;
  // In kinds 5, 11, 13 and 15 a safe-zone value of 90 or more bars thrown weapons; kind 12 joins
  // them only on maps 9601 to 9603.
  if ((kind == 5 || kind == 11 || kind == 13 || kind == 15 ||
       (kind == 12 && map >= 9601 && map <= 9603)) &&
      DZ_Fight->FSafeZone >= 90) {
    Notice("安全区内无法使用暗器");
    return;
  }
  // Not the moment for a command: the press ends quietly and the entry is kept for a later try.
  // The same holds for the codes of kKept below.
  if (!OwnCommandAwaited()) return;
  static constexpr TCodeRange kKept[] = {{16013, 16013}, {16016, 16017}, {16020, 16020}, {16050, 16051}};
  if (InCodeRanges(kKept, U.Code)) return;
  int bag = 0, place = 0;
  if (!FindShortcutPiece(U, bag, place)) {
    WipeShortcutEntry(U);
    return;
  }
  ClearShortcutEntry(U);
  // Code, key and charges come from the copy in U, as the bar entry is already empty.
  DZ_Fight->UseItemInBattle(U.Code, uint16_t(U.Key), U.Charges);
}

// A pill timer (28202-28204): refused while it runs, else started.
bool StartPillTimer(const TShortcutUse& U, KTime* Timer, int32_t Seconds) {
  // A role without this timer object may use the pill, but then no timer is started and no notice
  // shown.
  if (!Timer) return true;
  if (Timer->FPeriodOn) {
    Notice(Quoted(U.Code) + GB("药效时间未过，不能使用此物品"));
    return false;
  }
  StartStopwatch(*Timer, Seconds);
  Notice(Quoted(U.Code) + GB("药效开始"));
  return true;
}

// Step 2 of the consumables: outside battle, or a kind a battle does not
// take over.
void PlainConsumable(const TShortcutUse& U) {
  const uint16_t c = U.Code;
  Twb_Role& r = *OwnRole;
  // The checks run from here to the use at the end; each refusal returns before the piece is
  // touched, so the entry stays on the bar.
  if (!StartConsumableModes(c)) return;
  if (c == 28202 && !StartPillTimer(U, r.FTimer1.get(), 1200)) return;
  if (c == 28203 || c == 28204) {
    // The automatic-use flag is set only after the timer has started, so a pill refused for a
    // running timer does not switch it on again.
    if (!StartPillTimer(U, (c == 28203 ? r.FTimer2 : r.FTimer3).get(), 7200)) return;
    (c == 28203 ? r.FAutoTrainPill : r.FAutoInnerTrainPill) = 1;
    Notice(GB("开始,自动使用") + Quoted(c));
  }
  if (c == 28322 || c == 28323) {
    // 28322 takes slot 15 and 28323 slot 16. Unlike the special uses, the start tick is stored at
    // once, because no server request is sent from here.
    const int32_t slot = c == 28322 ? 15 : 16;
    if (RefusedBySlot(slot)) return;
    StoreInSlot(U, slot, TickClock);
  }
  if (RefuseAttributePillAtCap(c)) return;
  if (c == 28343 && r.FPkValue == 0) {
    Notice("使用条件不符");
    return;
  }
  UseShortcutPieceOrWipe(U);
}

// Step 4 of the consumables: kinds 18-20 and 32 in battle.
void BattleConsumable(const TShortcutUse& U) {
  const uint16_t c = U.Code;
  static constexpr TCodeRange kNotInBattle[] = {{28165, 28165}, {28176, 28176}, {28185, 28196},
                                                {28201, 28201}, {28275, 28275}, {28351, 28353},
                                                {48025, 48025}, {63555, 63555}};
  if (InCodeRanges(kNotInBattle, c)) {
    Notice("战斗中不能使用此物品");
    return;
  }
  Twb_Role& r = *OwnRole;
  const uint8_t kind = BattleKind();
  // In battle the timer is only tested, not started as it is outside; a running one still refuses
  // the pill.
  if (c == 28202) {
    if (kind == 6 || kind == 10 || kind == 32) {
      Notice("此类战役，不能使用此物品");
      return;
    }
    if (r.FTimer1 && r.FTimer1->FPeriodOn) {
      Notice(Quoted(c) + GB("药效时间未过，不能使用此物品"));
      return;
    }
  }
  if (c == 28203 || c == 28204) {
    KTime* timer = (c == 28203 ? r.FTimer2 : r.FTimer3).get();
    if (timer && timer->FPeriodOn) {
      Notice(Quoted(c) + GB("药效时间未过，不能使用此物品"));
      return;
    }
    const Twb_Man* own = OwnMan();
    // 28203 and 28204 work in battle only on maps 13000 to 13185; a missing own man counts as
    // being elsewhere.
    if (!own || own->NowMap < 13000 || own->NowMap > 13185) {
      Notice(GB("此场景不能使用") + Quoted(c));
      return;
    }
    (c == 28203 ? r.FBattlePill1 : r.FBattlePill2) = 1;
  }
  // Each code has its own floor: 28252 needs an FQi of at least 10000, and 28253 at least half of
  // FMaxNeili, so with a maximum of 8000 a value of 4000 passes and 3999 is refused.
  if (c == 28252 || c == 28253) {
    if (c == 28252 && r.FQi < 10000) {
      Notice("你的血量太低了, 先治疗一下吧!");
      return;
    }
    if (c == 28253 && r.FNeili < r.FMaxNeili / 2) {
      Notice("你的内力太少了, 先补充一下吧!");
      return;
    }
    if (BarContestRefusesPill(true)) return;
  }
  if (DZ_Fight->FSubKind == 6 || !OwnCommandAwaited()) return;
  const int32_t map = OwnMan() ? OwnMan()->NowMap : 0;
  // On these maps the item goes to the battle without a bag search, and the entry is removed by
  // its code; no bag slot is deleted.
  if ((map >= 1741 && map <= 1743) || map == 1750 || map == 1751) {
    DZ_Fight->UseItemInBattle(c, uint16_t(U.Key), U.Charges);
    RemoveShortcutEntry(int16_t(c));
    return;
  }
  int bag = 0, place = 0;
  if (!FindShortcutPiece(U, bag, place)) {
    WipeShortcutEntry(U);
    return;
  }
  ClearShortcutEntry(U);
  DZ_Fight->UseItemInBattle(c, uint16_t(U.Key), U.Charges);
  // The slot is deleted last, with the bag and place found before the entry was cleared. The
  // battle call itself takes only code, key and charges.
  OwnRole->DeleteSlotItem(bag, place);
}

void Consumable(const TShortcutUse& U, uint8_t Kind) {
  const bool battle = DZ_Fight != nullptr;
  // This bar comes before the split below, so it also covers kind 21, which would otherwise count
  // as a plain consumable in battle.
  if (Kind >= 18 && Kind <= 21 && battle && BattleKind() == 12 && DZ_Fight->FMapId >= 9601 &&
      DZ_Fight->FMapId <= 9603) {
    Notice("团体切磋模式不可使用");
    return;
  }
  const bool battleKind = Kind == 18 || Kind == 19 || Kind == 20 || Kind == 32;
  // Only kinds 18, 19, 20 and 32 change their way in battle. Kind 22, for example, takes the plain
  // path in and out of battle, and kind 38 has its own branch below.
  if (Kind != 38 && (!battle || !battleKind)) {
    PlainConsumable(U);
    return;
  }
  if (Kind == 38) {
    // Kind 38 works only in battle. Outside it, and in the battle kinds excluded below, the press
    // ends silently and the entry is kept.
    if (!battle || DZ_Fight->FSubKind == 6) return;
    const uint8_t k = BattleKind();
    if (k == 6 || k == 9 || k == 18 || k == 32 || !OwnCommandAwaited()) return;
    int bag = 0, place = 0;
    if (!FindShortcutPiece(U, bag, place)) {
      WipeShortcutEntry(U);
      return;
    }
    ClearShortcutEntry(U);
    OwnRole->UseSlotItem(bag, place, 0);
    DZ_Fight->NoteItemUsed(U.Code);
    return;
  }
  BattleConsumable(U);
}

// Kind 30 after its rule; true when the press ends (a refusal or a use).
bool KindThirty(const TShortcutUse& U) {
  const uint16_t c = U.Code;
  if (DZ_Fight && IsBattleTalisman(c)) {
    // A refused talisman still ends the press, so it does not fall through to the use class. A
    // thrown one leaves its entry filled and only marks it.
    if (!MayThrowTalisman(c)) return true;
    DZ_Fight->UseItemInBattle(c, uint16_t(U.Key), U.Charges);
    MarkShortcutEntry(U);
    return true;
  }
  if (c == 58424) StartItemFireworks(true);
  if (InRange(c, 58372, 58383)) {
    int bag = 0, place = 0;
    if (!FindShortcutPiece(U, bag, place)) {
      WipeShortcutEntry(U);
      // False although the entry was wiped: the press then goes on to the test of the use class.
      return false;
    }
    ClearShortcutEntry(U);
    // With a buff item already running the player is asked first, and the bag slot travels as the
    // question's tag; otherwise the piece is used at once from bag 3.
    if (HighLevelSkill && HighLevelSkill->FBuffItemOn && OKCancelForm)
      OKCancelForm->ShowConfirm(
          place, HighLevelSkill->FBuffItemName + GB(" 使用中") + GB("确定要使用吗?"), OnConfirmUseItem);
    else
      OwnRole->UseSlotItem(3, place, 0);
    return true;
  }
  return false;
}

}  // namespace

void StartItemFireworks(bool AtMouse) {
  if (!MapCtrl) return;
  if (AtMouse && MenuHandler) MapCtrl->StartFireworks(MenuHandler->FMouseX, MenuHandler->FMouseY, 2, 2);
  // The show is switched on for either value of AtMouse; the burst at the mouse is an extra and
  // needs the menu handler for its coordinates.
  MapCtrl->FShowStep = 70;
  MapCtrl->FShowOn = 1;
}

void UseShortcutByKind(const TShortcutUse& U) {
  const uint8_t kind = U.Row->Kind;
  switch (kind) {
    case 6: ThrownWeapon(U); return;
    case 18: case 19: case 20: case 21: case 22: case 23: case 24:
    case 27: case 32: case 33: case 38:
      Consumable(U, kind);
      return;
    case 25:
      // Books are read at most once per 5000 ticks. After a read at 8000, a press at 13000 does
      // nothing and one at 13001 reads. The tick moves only on a read, so early presses do not
      // extend the wait. Either way the use class is still tested below.
      if (MouseCursor && TickClock - MouseCursor->FStudyTick > 5000) {
        OwnRole->ReadBook(U.Code, uint16_t(U.Key), U.Charges);
        MouseCursor->FStudyTick = TickClock;
      }
      break;
    case 30: {
      // A piece its rule used is not used again by the use class.
      const bool used = CheckItemCodeRule(U.Code, U.Key, U.Charges) && UseShortcutPieceFromBag3(U);
      // KindThirty stands first so that it runs even when the rule has already used the piece;
      // with the operands swapped, 58424 would lose its fireworks in that case.
      if (KindThirty(U) || used) return;
      break;
    }
    default: break;
  }
  // The common end for the kinds that did not return above: use class 1 uses the piece from bag 3,
  // and any other class leaves the entry untouched.
  if (UseClass(*U.Row) == 1) UseShortcutPieceFromBag3(U);
}

TShortcutEnd UseShortcutPill(const TShortcutUse& U) {
  const uint16_t c = U.Code;
  if (InRange(c, 28216, 28218) || c == 28282) {
    // Maps the code to a number from 1: 28216 gives 1, 28218 gives 3, and 28282 stands apart as 4.
    // The server gets this number, while the array is read at n - 1.
    const int32_t n = c == 28282 ? 4 : c - 28215;
    if (HighLevelSkill && HighLevelSkill->FPillSlots[n - 1] != 0) {
      Notice(ItemName(c) + GB("药效中..."));
      return TShortcutEnd::Done;
    }
    if (MsgSender) MsgSender->SendPillEffect(std::string{char(n), char(1)});
    // After the request only the bar entry is emptied; the piece is not used from here.
    ClearOrBlankShortcutEntry(U);
    return TShortcutEnd::Done;
  }
  if (InRange(c, 28219, 28221)) {
    const int32_t n = c - 28218;
    // 28219 to 28221 give 1 to 3, each with its own counter. The counter is only read here; at 2
    // the pill is refused.
    if (HighLevelSkill && HighLevelSkill->FPillCounts[n - 1] == 2) {
      Notice("只能吃两颗唷");
      return TShortcutEnd::Done;
    }
    if (MsgSender) MsgSender->SendSeaZoneCommand(9, std::string(1, char(n)));
    ClearOrBlankShortcutEntry(U);
    return TShortcutEnd::Done;
  }
  if (InRange(c, 28249, 28251)) {
    if (DZ_Fight && BarContestRefusesPill(false)) return TShortcutEnd::Done;
    const int32_t own = c - 28242;
    if (RefusedBySlot(own)) return TShortcutEnd::Done;
    // 28249, 28250 and 28251 own slots 7, 8 and 9, and only one of the three may run. The code's
    // own slot is tested first for its specific notice; this general one answers for the other
    // two.
    if (SlotRunning(7) || SlotRunning(8) || SlotRunning(9)) {
      Notice("丹药药效中...");
      return TShortcutEnd::Done;
    }
    return SpecialUse(U, own);
  }
  if (c == 28254) return RefusedBySlot(5) ? TShortcutEnd::Done : SpecialUse(U, 5);
  // 28256 lives in slot 0 and 28311 in slot 12, and the two exclude each other: this test covers
  // both slots, and 28311 is refused while slot 0 runs.
  if (c == 28256)
    return RefusedBySlot(0) || RefusedBySlot(12) ? TShortcutEnd::Done : SpecialUse(U, 0);
  if (c == 28311) {
    if (RefusedBySlot(0)) return TShortcutEnd::Done;
    StoreInSlot(U, 12, 0);
    // Slot 12 is filled here, but no special request is sent; the kind rules carry out the use
    // itself.
    return TShortcutEnd::KindBranch;
  }
  if (InRange(c, 58514, 58517)) {
    if (c == 58515 && DZ_Fight) {
      Notice("战斗中不能使用此物品");
      return TShortcutEnd::Done;
    }
    // 58514 to 58517 map to slots 1 to 4.
    const int32_t own = c - 58513;
    return RefusedBySlot(own) ? TShortcutEnd::Done : SpecialUse(U, own);
  }
  if (c == 58524) return RefusedBySlot(6) ? TShortcutEnd::Done : SpecialUse(U, 6);
  if (c == 58525) return RefusedBySlot(10) ? TShortcutEnd::Done : SpecialUse(U, 10);
  if (const TItemStore* store = FindItemStore(c)) {
    // The store decides from the role whether it can take the item. Only when it does not refuse
    // is the question asked, and the entry is emptied at that point.
    if (store->Refused(*OwnRole))
      Notice(store->Refusal);
    else
      AskStore(U, *store);
    return TShortcutEnd::Done;
  }
  if (c == 28172) {
    if (OwnRole->FStates[9] > 30) {
      Notice("昏迷中......");
      return TShortcutEnd::Done;
    }
    // Outside battle states 0 to 27 are cleared, except 17, which is kept. In battle the states
    // are left alone here, and in both cases the kind rules go on to use the piece.
    if (!DZ_Fight)
      for (int32_t s = 0; s <= 27; ++s)
        if (s != 17) OwnRole->FStates[s] = 0;
    return TShortcutEnd::KindBranch;
  }
  return TShortcutEnd::KindBranch;
}
