// The inventory item use of consumables: timed-effect items (stage S3), the
// pills of the timed-effect slots, the stores of evil aura and learning
// points and the battle-state items (stage S9), and the rules by item kind
// (stage S10).
#include <string>

#include "battle/DZ_Fight_Unit.h"
#include "battle/battle_ids.h"
#include "chat/notice.h"
#include "engine/CommonUtils.h"
#include "engine/wb_range.h"
#include "items/item_use_table.h"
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
#include "role/effect_manager.h"
#include "role/pill_timers.h"
#include "role/wb_role.h"
#include "scene/game_input.h"
#include "shell/tables/effect_tables.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "skills/rules/battle_item_rules.h"
#include "skills/rules/battle_skill_rules.h"
#include "skills/windows/DrillWugon.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "world/wb_man.h"

namespace {

// --- Timed-effect slots --------------------------------------------------------

// Stores the piece in the slot (the server's answer starts it).
void StoreInSlot(const TInventoryUse& P, int32_t Slot) {
  auto* slot = EffectSlot(Slot);
  if (!slot) return;
  // Codes above 32767 turn negative in the signed field: 58514 is kept as -7022. A reader has to
  // cast back to uint16_t before comparing it with an item code.
  slot->ItemCode = int16_t(P.Code);
  slot->Durability = P.Durability;
  slot->Charges = P.Charges;
}

// The special-item use of slot byte Slot + 1: slot byte, 1, the piece.
void SendSlotUse(const TInventoryUse& P, int32_t Slot) {
  if (!MsgSender) return;
  const uint16_t d = uint16_t(P.Durability);
  // Code and durability go low byte first, so 58514 (0xE492) is sent as 92 E4. The braces build
  // the string from single chars, which keeps zero bytes that a C string would end at.
  MsgSender->SendUseSpecialItem(std::string{char(Slot + 1), char(1), char(P.Code & 0xFF),
                                            char(P.Code >> 8), char(d & 0xFF), char(d >> 8),
                                            char(P.Charges)});
}

// A pill that fills Slot unless one of Blocking runs.
bool SlotPill(const TInventoryUse& P, int32_t Slot) {
  // Both outcomes return true, because a refused pill ends the press just as a used one does. The
  // refusal leaves the inventory open.
  if (SlotRunning(Slot)) {
    Notice(EffectSlotRunningText(Slot));
    return true;
  }
  StoreInSlot(P, Slot);
  SendSlotUse(P, Slot);
  P.Hide();
  return true;
}

// Contests that forbid pills, by battle kind. CommonContests adds kinds 11, 13, 14, 15 and 19 to
// the refusing ones; without it these kinds let the pill through.
bool InventoryContestRefusesPill(bool CommonContests) {
  switch (BattleKind()) {
    case 6: case 18: Notice("武林大会,无法食用此丹药"); return true;
    case 10: Notice("门派比武,无法食用此丹药"); return true;
    case 32: Notice("模拟比武,无法食用此丹药"); return true;
    case 11: case 13: case 14: case 15: case 19:
      if (!CommonContests) return false;
      Notice("名门之战,无法食用此丹药");
      return true;
    default: return false;
  }
}

// The caller ends the press when either the result or Handled is true. Both are false for a code
// without a rule here, and for 28311 once it has passed its check.
bool UsePill(const TInventoryUse& P, bool& Handled) {
  const uint16_t c = P.Code;
  Handled = true;
  if (InRange(c, 28249, 28251)) {
    if (DZ_Fight && InventoryContestRefusesPill(false)) return true;
    // Codes 28249 to 28251 map to slots 7 to 9. The pill's own slot is tested first so that its
    // own text is shown; after that a running pill in either of the other two slots refuses as
    // well.
    const int32_t n = c - 28242;
    if (SlotRunning(n)) {
      Notice(EffectSlotRunningText(n));
      return true;
    }
    if (SlotRunning(7) || SlotRunning(8) || SlotRunning(9)) {
      Notice("丹药药效中...");
      return true;
    }
    return SlotPill(P, n);
  }
  if (c == 28254) return SlotPill(P, 5);
  if (c == 28256) {
    // 28256 fills slot 0 but is also blocked by slot 12, the slot 28311 is stored in. The two
    // pills therefore exclude each other, since 28311 in turn is refused while slot 0 runs.
    for (int32_t s : {0, 12})
      if (SlotRunning(s)) {
        Notice(EffectSlotRunningText(s));
        return true;
      }
    return SlotPill(P, 0);
  }
  if (c == 28311) {
    if (SlotRunning(0)) {
      Notice(EffectSlotRunningText(0));
      return true;
    }
    // The piece is just noted in the slot here. No slot request is sent, because the later rule
    // makes the use.
    StoreInSlot(P, 12);
    Handled = false;  // goes on with the kind's rule
    return false;
  }
  if (InRange(c, 58514, 58517)) {
    if (c == 58515 && DZ_Fight) {
      Notice("战斗中不能使用此物品");
      return true;
    }
    // 58514 to 58517 fill slots 1 to 4; 58515, the one refused in battle, is slot 2.
    return SlotPill(P, c - 58513);
  }
  if (c == 58524) {
    const Twb_Man* own = OwnMan();
    if (own && own->FGroupId != 0) {
      Notice("组队状态下不可使用此物品");
      return true;
    }
    return SlotPill(P, 6);
  }
  if (c == 58525) return SlotPill(P, 10);
  if (InRange(c, 28216, 28218) || c == 28282) {
    // Index 0 to 2 for 28216 to 28218 and 3 for 28282. The request counts from 1, so 28282 is sent
    // as 4.
    const int32_t n = c == 28282 ? 3 : c - 28216;
    if (HighLevelSkill && HighLevelSkill->FPillSlots[n] != 0) {
      Notice(ItemName(c) + GB("药效中..."));
      return true;
    }
    if (MsgSender) MsgSender->SendPillEffect(std::string{char(n + 1), char(1)});
    P.Hide();
    return true;
  }
  if (InRange(c, 28219, 28221)) {
    // n is the number sent, 1 to 3, while the counts are indexed from 0: 28219 sends 1 and reads
    // count 0. The inventory stays open, so a second pill can be taken right away.
    const int32_t n = c - 28218;
    if (HighLevelSkill && HighLevelSkill->FPillCounts[n - 1] == 2) {
      Notice("只能吃两颗唷");
      return true;
    }
    if (MsgSender) MsgSender->SendSeaZoneCommand(9, std::string(1, char(n)));
    return true;
  }
  Handled = false;
  return false;
}

// --- Stores of evil aura and learning points --------------------------------

bool UseStore(const TInventoryUse& P) {
  const TItemStore* s = FindItemStore(P.Code);
  if (!s) return false;
  // Nothing is used at this point. A role that fails the store's test gets the refusal; otherwise
  // the question is opened with the bag slot, and the store's own answer handler finishes the use.
  // The inventory closes in both cases.
  if (s->Refused(*OwnRole))
    Notice(s->Refusal);
  else if (OKCancelForm)
    OKCancelForm->ShowConfirm(P.Slot, GB(s->Question), s->Answer);
  P.Hide();
  return true;
}

// --- Battle-state items --------------------------------------------------------

// True when the press ends; false goes on with the kind's rule.
bool BattleStateItem(const TInventoryUse& P) {
  const uint16_t c = P.Code;
  const bool battle = DZ_Fight != nullptr;
  if (c == 28166 || InRange(c, 28178, 28184)) {
    if (!battle) return false;
    Notice("战斗中不能使用此物品");
    return true;
  }
  if (c == 28270 || c == 30004 || c == 28271 || c == 28272) {
    if (!battle) {
      Notice("非战斗中,无法使用");
      return true;
    }
    // 28272 also ends the press in battle kinds 6, 10 and 32, while the other three codes go on in
    // every battle.
    const uint8_t kind = BattleKind();
    return c == 28272 && (kind == 6 || kind == 10 || kind == 32);
  }
  if (c == 28055 || c == 28056 || c == 28267 || c == 28331 || c == 28268) {
    if (c == 28268 && BattleKind() == 32) {
      Notice("模拟比武,无法使用");
      return true;
    }
    if (battle && BattleKind() == 10) {
      Notice("门派竞技中无法使用此道具");
      return true;
    }
    return false;
  }
  if (c == 28011 || c == 28202) return CheckBattleModeItemBan(1);
  // The second ban is asked only when the first lets the item through, so one press is not refused
  // by both.
  if (c == 28171) return CheckBattleModeItemBan(0) || CheckBattleModeItemBan(1);
  if (c == 48017) return CheckBattleModeItemBan(battle ? 2 : 0);
  // Outside a battle this item is used at once and skips the rule of its kind; in battle it goes
  // on unless the ban refuses it.
  if (c == 48020) {
    if (!battle) {
      P.Use();
      P.Hide();
      return true;
    }
    return CheckBattleModeItemBan(1);
  }
  if (c == 28172 || c == 31907) {
    // The limit is on state 9: 30 still lets the item work, 31 refuses it. The test comes before
    // the clearing below, which would otherwise wipe the very state it looks at.
    if (OwnRole->FStates[9] > 30) {
      Notice("昏迷中......");
      return true;
    }
    // Outside a battle the states 0 to 27 are cleared locally, with 17 left as it is, before the
    // kind's rule makes the use. In battle they stay untouched here.
    if (!battle)
      for (int32_t s = 0; s <= 27; ++s)
        if (s != 17) OwnRole->FStates[s] = 0;
    return false;
  }
  if (c == 28169) {
    if (OwnRole->FStates[12] != 0) return false;
    Notice(NoPoisonMarkText(c));
    return true;
  }
  if (c == 28203) {
    const Twb_Man* own = OwnMan();
    // Both ends of the map range 13000 to 13185 are allowed, and a missing own man counts as being
    // elsewhere.
    if (!own || own->NowMap < 13000 || own->NowMap > 13185) {
      Notice("此场景不能使用练功丹");
      return true;
    }
    return false;
  }
  if (c == 28054 || c == 28164 || c == 28390) {
    P.Hide();
    return false;
  }
  if (c == 28389) {
    // One basic skill with a level other than 0 is enough to refuse the item.
    for (const TBasicSkillSlot& s : OwnRole->FBasicSkills)
      if (s.Level != 0) {
        Notice("已拥有基本武功，无法使用此物品");
        return true;
      }
    const Twb_Role& r = *OwnRole;
    // The seven attributes may add up to 145 at most; 146 is refused.
    if (r.FStrength + r.FCourage + r.FInsight + r.FFortune + r.FComposure + r.FAgility +
            r.FConstitution > 145) {
      Notice("初始属性错误，不能使用");
      return true;
    }
    P.Hide();
    return false;
  }
  return false;
}

// --- Kinds ---------------------------------------------------------------------

bool SafeZoneBlocksHiddenWeapon() {
  // Reads DZ_Fight without a test, so it may be called only during a battle. Battle kind 5 counts
  // on any map, kind 12 just on maps 9601 to 9603, and both need a safe zone value of at least 90.
  const uint8_t kind = BattleKind();
  const int32_t map = DZ_Fight->FMapId;
  return (kind == 5 || (kind == 12 && map >= 9601 && map <= 9603)) && DZ_Fight->FSafeZone >= 90;
}

void UseInBattle(const TInventoryUse& P) {
  DZ_Fight->UseItemInBattle(P.Code, uint16_t(P.Durability), P.Charges);
}

// The talismans of kind 30 thrown in battle once the own fighter may act,
// and the firework show of 58424; true when the press ends.
bool KindThirtyInBattle(const TInventoryUse& P) {
  const uint16_t c = P.Code;
  if (DZ_Fight && IsBattleTalisman(c)) {
    // A talisman that may not be thrown now ends the press without being used, and the inventory
    // stays open.
    if (!MayThrowTalisman(c)) return true;
    UseInBattle(P);
    P.Hide();
    return true;
  }
  // The show is started and the window queued for hiding, yet the result is false, so the press
  // still goes on to the use class.
  if (c == 58424) {
    StartItemFireworks(true);
    P.Hide();
  }
  return false;
}

// The role timer of the evil-aura (28202), training (28203) and inner (28204)
// pills; null for any other code or a timer not made yet.
KTime* PillTimer(uint16_t c) {
  // The role owns the timers; callers get a plain pointer for use within the press and must not
  // keep or free it.
  if (c == 28202) return OwnRole->FTimer1.get();
  if (c == 28203) return OwnRole->FTimer2.get();
  if (c == 28204) return OwnRole->FTimer3.get();
  return nullptr;
}

// A pill whose timer still runs is refused, in battle as outside one.
bool PillTimeNotPassed(uint16_t c) {
  const KTime* timer = PillTimer(c);
  if (!timer || !timer->FPeriodOn) return false;
  Notice(ItemName(c) + GB("的时间还没到"));
  return true;
}

// The jade items: one at a time, each telling that it starts as it is used.
bool UseJade(const TInventoryUse& P) {
  const uint16_t c = P.Code;
  if (c != 48034 && c != 48037 && c != 58636 && c != 63064) return false;
  // The four jade codes share one flag, so a running jade of either sort blocks the others too.
  // The code of the pressed item merely picks the wording.
  if (StageCtrl && StageCtrl->FJadeOn) {
    Notice(c == 63064 ? "精玉的效力还在,无法使用" : "七彩玉的效力还在,无法使用");
    return true;
  }
  Notice(ItemName(c) + GB("开始发挥效力"));
  P.Use();
  P.Hide();
  return true;
}

// Kinds 18-20 and 32 during a battle; true when a refusal ends the press.
bool BattleMedicine(const TInventoryUse& P) {
  const uint16_t c = P.Code;
  const uint8_t kind = BattleKind();
  const uint8_t itemKind = P.Row->Kind;
  const int32_t map = DZ_Fight->FMapId;
  // The caller passes kinds 18 to 20 and 32, so this comparison exempts kind 32 from the ban on
  // maps 9601 to 9603.
  if (itemKind <= 20 && kind == 12 && map >= 9601 && map <= 9603) {
    Notice("团体切磋模式不可使用");
    return true;
  }
  static constexpr TCodeRange kNotInBattle[] = {{28165, 28165}, {28176, 28176}, {28185, 28196},
                                                {28201, 28201}, {28275, 28275}, {28351, 28353},
                                                {48025, 48025}, {63555, 63555}};
  if (InCodeRanges(kNotInBattle, c)) {
    Notice("战斗中不能使用此物品");
    P.Hide();
    return true;
  }
  if (PillTimeNotPassed(c)) return true;
  // Reached only after the timer test has let the pill through, so a refused pill leaves these
  // marks as they were.
  if (c == 28203) OwnRole->FBattlePill1 = 0;
  if (c == 28204) OwnRole->FBattlePill2 = 0;
  if (c == 28252 || c == 28253) {
    if (c == 28252 && OwnRole->FQi < 10000) {
      Notice("你的血量太低了, 先治疗一下吧!");
      return true;
    }
    // The half is an integer division: with a maximum of 9999 the limit is 4999, and exactly 4999
    // is still enough.
    if (c == 28253 && OwnRole->FNeili < OwnRole->FMaxNeili / 2) {
      Notice("你的内力太少了, 先补充一下吧!");
      return true;
    }
    // Asked with the wider list, so these two pills are also refused in battle kinds 11, 13, 14,
    // 15 and 19, where 28249 to 28251 are let through.
    if (InventoryContestRefusesPill(true)) return true;
  }
  // The fight gets the piece first, then the slot is emptied locally. The false result tells the
  // caller that the item was used, not that it was refused.
  UseInBattle(P);
  OwnRole->DeleteSlotItem(P.Bag, P.Slot);
  P.Hide();
  return false;
}

// Kinds 18-24, 27, 32 and 33 outside a battle (21-24, 27, 33 also in one).
void PlainConsumable(const TInventoryUse& P) {
  const uint16_t c = P.Code;
  Twb_Role& r = *OwnRole;
  // The modes come first, since a refusal there must end the use before a timer or slot is started
  // or a request is sent.
  if (!StartConsumableModes(c)) return;
  if (KTime* timer = PillTimer(c)) {
    // Tested before the start, because starting would otherwise renew a pill that is still
    // running. 28202 runs for 1200, the other two for 7200. A timer that was not made yet skips
    // this block and the pill is simply used.
    if (PillTimeNotPassed(c)) return;
    StartStopwatch(*timer, c == 28202 ? 1200 : 7200);
    Notice(ItemName(c) + GB("药效开始"));
  }
  if (c == 28322 || c == 28323) {
    const int32_t slot = c == 28322 ? 15 : 16;
    if (SlotRunning(slot)) {
      Notice(EffectSlotRunningText(slot));
      return;
    }
    auto* s = EffectSlot(slot);
    // Unlike StoreInSlot this also sets the start to the current tick, so the slot counts from the
    // press itself.
    if (s) *s = {int16_t(c), P.Durability, P.Charges, TickClock};
    const std::string start = EffectSlotStartText(slot);
    if (!start.empty()) Notice(start);
  }
  if (RefuseAttributePillAtCap(c)) return;
  if (c == 28343 && r.FPkValue == 0) {
    Notice("使用条件不符");
    return;
  }
  P.Use();
}

}  // namespace

// Sets the local modes and flags of an item before its use is requested. Most codes match none of
// the rules and fall through to true; after false the caller must not send the use.
bool StartConsumableModes(uint16_t Code) {
  const uint16_t c = Code;
  Twb_Role& r = *OwnRole;
  if (c == 31142) {
    r.FFedKeptFull = 1;
    r.FSatiety = 100;
    r.FThirst = 100;
  }
  if (c == 28252 || c == 28253 || c == 28331) {
    Notice("此物品只能在战斗中使用...");
    return false;
  }
  if (c == 28165 || c == 28201 || c == 63555) {
    if (CommandForm && CommandForm->FQuickResetOn) {
      Notice("药效尚未消除 无法使用此物品");
      return false;
    }
    // Exactly 1000 learning points suffice. The test precedes the settings below, so a refusal
    // leaves no half-started mode behind.
    if (r.FLearnPoints < 1000) {
      Notice("学点不够 至少要1000点");
      return false;
    }
    if (CommandForm) {
      CommandForm->FQuickResetOn = 1;
      // Kept signed, as in the effect slots: 63555 becomes -1981.
      CommandForm->FUseItemCode = int16_t(c);
      CommandForm->FQuickResetRate = c == 63555 ? 2500 : 250;
      // Only the strongest pill's run is limited in time.
      if (c == 63555) CommandForm->FQuickSpendLimitStart = TickClock;
      // A fresh timer: the first reminder comes a minute after this use,
      // whatever an effect before it left of its own minute.
      CommandForm->FReminderTimer = TvwTime();
    }
    Notice("你现在是快速消点状态 快去消点吧!");
  }
  if (c == 28176 || c == 48025 || InRange(c, 28185, 28196) || c == 28275) {
    // A single bonus runs at a time: a value other than 0 refuses every code of this group, even a
    // stronger one.
    if (HighLevelSkill && HighLevelSkill->FProficiencyBonus != 0) {
      Notice("药效尚未消除 无法使用此物品");
      return false;
    }
    // The value names the item group: 28176 gives 1, 48025 gives 2, 28185 to 28195 give 3, and
    // 28196 and 28275 give 4.
    if (HighLevelSkill)
      HighLevelSkill->FProficiencyBonus = c == 28176 ? 1 : c == 48025 ? 2 : InRange(c, 28185, 28195) ? 3 : 4;
    if (CommandForm) CommandForm->FReminderTimer = TvwTime();
    Notice("你现在是熟练度加倍加成状态!");
  }
  if (c == 31128 && HighLevelSkill) {
    Notice("吃了法国面包 饱食度将维持一天");
    HighLevelSkill->FBreadFlag = 1;
  }
  if (c == 31129 && HighLevelSkill) {
    Notice("喝了矿泉水 饮水度度将维持一天");
    HighLevelSkill->FWaterFlag = 1;
  }
  if (c == 58258) StartItemFireworks(false);
  return true;
}

bool UseTimedEffectItem(const TInventoryUse& P) {
  const Twb_Man* own = OwnMan();
  if (P.Code == 63024 && own) {
    if (IsMerchantCode(own->GetLook())) {
      Notice("此角色无法使用...");
      return true;
    }
  }
  const int32_t id = UseParam(*P.Row);
  // A parameter of 0, a missing manager and an unknown id all end up as a null record and share
  // the refusal below.
  const TEffectRecord* record = id != 0 && EffectTBManager ? EffectTBManager->FindEffect(id) : nullptr;
  if (!record) {
    Notice("效果添加失败");
    return true;
  }
  ScratchEffect.Set(id, 0, 0, 0, 0, 0, 0, 0, record);
  // A failed condition ends the press before anything is sent or hidden.
  if (EffectManager && !EffectManager->CheckConditions(record)) return true;
  const int32_t type = record->Kind;
  if (type == 12) {
    OpenPracticeWindow(P.Code);
    P.Hide();
    return true;
  }
  // Kinds outside 12 to 15 are used without asking. For 13 to 15 the code below first looks for a
  // running effect of the same kind.
  if (type < 12 || type > 15) {
    P.Use();
    P.Hide();
    return true;
  }
  const TEffectOperator* running = EffectManager ? EffectManager->FindEffectOfKind(type) : nullptr;
  if (!running) {
    P.Use();
    return true;
  }
  // A running effect 90, or item 28419, needs no question although an effect of this kind is
  // active.
  if (running->GetEffectId() == 90 || P.Code == 28419) {
    P.Use();
    P.Hide();
    return true;
  }
  // Effect records carry no name of their own here.
  const std::string name = GB("效果");
  const std::string question =
      P.Code == 28425 ? name + GB("现在使用覆盖原有时间") : name + GB(" 使用中") + GB("确定要使用吗?");
  // The press ends with the question; the use itself waits for OnConfirmUseItem, which is given
  // the bag slot.
  if (OKCancelForm) OKCancelForm->ShowConfirm(P.Slot, question, OnConfirmUseItem);
  return true;
}

bool UseConsumableItem(const TInventoryUse& P) {
  bool handled = false;
  // The flag is read after the call has set it, which the left-to-right order of || guarantees.
  // The families follow in a fixed order, and the first to handle the code ends the press.
  if (UsePill(P, handled) || handled) return true;
  if (UseStore(P)) return true;
  static constexpr TCodeRange kPuppets[] = {{58603, 58635}};
  if (InCodeRanges(kPuppets, P.Code)) {
    if (!DZ_Fight) {
      Notice("非战斗中,无法使用");
      return true;
    }
    std::string refusal;
    // The check answers through the text: an empty refusal means the puppet may be used.
    CheckBattleArtItemUse(P.Code, refusal);
    if (!refusal.empty()) {
      Notice(refusal);
      return true;
    }
    P.Use();
    // The fight remembers the puppet's code only after the checks have passed and the use was
    // requested.
    DZ_Fight->FStudyPuppet = P.Code;
    return true;
  }
  if (UseJade(P)) return true;
  if (P.Code == 31134) {
    const Twb_Man* own = OwnMan();
    if (DZ_Fight) {
      Notice("战斗中不能使用烟雾弹");
      return true;
    }
    if (own && own->FHorse) {
      Notice("骑马时不能使用烟雾弹");
      return true;
    }
    P.Use();
    P.Hide();
    return true;
  }
  return BattleStateItem(P);
}

// True ends the press, false sends it on to the use class. Used is set to true on some paths but
// never cleared here, so the caller must start it as false.
bool UseItemByKind(const TInventoryUse& P, bool& Used) {
  const uint8_t kind = P.Row->Kind;
  const bool battle = DZ_Fight != nullptr;
  switch (kind) {
    case 6: {
      if (!battle) return true;
      if (SafeZoneBlocksHiddenWeapon()) {
        Notice("安全区内无法使用暗器");
        return true;
      }
      static constexpr TCodeRange kKept[] = {{16013, 16013}, {16016, 16017}, {16020, 16020}, {16050, 16051}};
      // The listed codes are not used up here; they go on to the use class with the inventory
      // still open.
      if (!InCodeRanges(kKept, P.Code)) {
        UseInBattle(P);
        P.Hide();
      }
      return false;
    }
    case 18: case 19: case 20: case 32:
      if (battle) {
        if (BattleMedicine(P)) return true;
        Used = true;
        return false;
      }
      PlainConsumable(P);
      Used = true;
      return false;
    case 21: case 22: case 23: case 24: case 27: case 33:
      PlainConsumable(P);
      Used = true;
      return false;
    case 25:
      // More than 5000 ticks must lie between two readings: after one at tick 10000, a press at
      // 15000 reads nothing and one at 15001 does. A press too early still goes on.
      if (MouseCursor && TickClock - MouseCursor->FStudyTick > 5000) {
        OwnRole->ReadBook(P.Code, uint16_t(P.Durability), P.Charges);
        MouseCursor->FStudyTick = TickClock;
      }
      return false;
    case 30:
      if (CheckItemCodeRule(P.Code, P.Durability, P.Charges)) {
        P.Use();
        Used = true;
      }
      return KindThirtyInBattle(P);
    case 34:
      if (OwnRole->FLifeSkills[8].Level == 0) {
        Notice("技能等级不足..");
        return true;
      }
      // The work mode is 3 just while the item is taken in hand and is set to 1 afterwards, so the
      // order of these steps matters.
      if (HighLevelSkill) HighLevelSkill->FWorkMode = 3;
      // Adds bits 16 and 1 to the piece's state and keeps the bits already there; other bags are
      // left alone.
      if (P.Bag == 4) OwnRole->FBag4[P.Slot].State |= 17;
      OwnRole->HoldWorkItem(P.Code, P.Durability, P.Charges);
      P.Hide();
      if (HighLevelSkill) HighLevelSkill->FWorkMode = 1;
      return false;
    case 35:
      if (P.Code == 45030 && battle) {
        const uint8_t k = BattleKind();
        // In battle kinds 6, 9, 18 and 32 nothing is done here and the press goes on; kind 38
        // below excludes the same four.
        if (k != 6 && k != 9 && k != 18 && k != 32) {
          DZ_Fight->CancelCommand();
          P.Hide();
          Notice("小鬼己经被召唤");
          if (MsgSender) MsgSender->SendPetItem(0x2C, "", 0, 0);
        }
      }
      return false;
    case 38:
      if (battle) {
        const uint8_t k = BattleKind();
        if (k != 6 && k != 9 && k != 18 && k != 32) {
          P.Use();
          Used = true;
          DZ_Fight->CancelCommand();
          P.Hide();
          DZ_Fight->NoteItemUsed(P.Code);
        }
      }
      return false;
    case 44:
      // The pet fodder and shark cards are used from the companion's own page.
      if (InRange(P.Code, 54001, 54106)) {
        Notice("此物品请到伙伴自己的页面使用");
        return true;
      }
      ItemUses().Hooks.OpenCardSystem();
      return false;
    default: return false;
  }
}
