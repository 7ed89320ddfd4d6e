/*
 * Gates item uses through separate checks: table requirements, a rule looked up by item code,
 * shortcut-bar placement and attribute caps. CheckItemCodeRule maps the code through a sorted
 * range table to a rule kind, and its switch answers from the own character's state or passes the
 * question to a small helper. The hammer and timed-effect rules change state when they pass, so
 * asking twice gives a different answer. Two other rules start a menu command or a text input
 * instead and return false, so the item itself is not used.
 */
#include "items/item_preconditions.h"

#include "battle/DZ_Fight_Unit_type.h"
#include "chat/notice.h"
#include "frame/wb_commandform.h"
#include "items/code_ranges.h"
#include "items/item_answers.h"
#include "items/item_fields.h"
#include "items/item_use.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "ui/wb_dialogs.h"

namespace {

// The level of an art the character has learned, -1 when not learned.
int32_t LearnedLevel(const Twb_Role& Role, uint16_t Art) {
  // Bounded by both the learned count and the array size, so a count larger than the array cannot
  // read past it.
  for (int32_t i = 0; i < Role.FArtCount && i < Twb_Role::ArtCount; ++i)
    if (Role.FArts[i].Id == Art) return Role.FArts[i].Level;
  return -1;
}

// Never is also the fallback for codes outside the table, so a code without a row and a row marked
// Never both end in a silent refusal.
enum class TRuleKind : uint8_t {
  Always,
  Pack28315,
  Pack28316,
  Room,
  Hammer1,
  Hammer2,
  NotInBattle,
  MoneyRoom,
  EffectSlot13,
  EffectSlot14,
  Command8019,
  OwnOrganisation,
  Organisation,
  NoSectMale,
  NoSectFemale,
  Rename,
  Boost,
  Never,
};

// Sorted by code; codes between the rows have no rule (silently false).
constexpr TCodeRule<TRuleKind> kCodeRules[] = {
    {28314, 28314, TRuleKind::Always},      {28315, 28315, TRuleKind::Pack28315},
    {28316, 28316, TRuleKind::Pack28316},   {28317, 28317, TRuleKind::Always},
    {28319, 28321, TRuleKind::Always},      {33558, 33607, TRuleKind::Always},
    {33777, 33777, TRuleKind::NoSectMale},  {37206, 37209, TRuleKind::Always},
    {37216, 37216, TRuleKind::Always},      {37217, 37217, TRuleKind::Room},
    {37218, 37224, TRuleKind::Always},      {37227, 37253, TRuleKind::Always},
    {37258, 37267, TRuleKind::Always},      {37278, 37278, TRuleKind::Always},
    {37282, 37282, TRuleKind::Always},      {37285, 37286, TRuleKind::Always},
    {37288, 37288, TRuleKind::Always},      {37290, 37292, TRuleKind::Always},
    {37294, 37295, TRuleKind::Always},      {37296, 37296, TRuleKind::Room},
    {37299, 37299, TRuleKind::Hammer1},     {37301, 37302, TRuleKind::Room},
    {37306, 37306, TRuleKind::Hammer2},     {37307, 37307, TRuleKind::NotInBattle},
    {37321, 37321, TRuleKind::MoneyRoom},   {37339, 37339, TRuleKind::EffectSlot13},
    {37340, 37340, TRuleKind::EffectSlot14}, {37420, 37420, TRuleKind::Always},
    {37466, 37466, TRuleKind::Command8019}, {37589, 37589, TRuleKind::OwnOrganisation},
    {37729, 37730, TRuleKind::NoSectFemale}, {37731, 37731, TRuleKind::NoSectMale},
    {37750, 37750, TRuleKind::Rename},      {37762, 37762, TRuleKind::Always},
    {40937, 40941, TRuleKind::Always},      {40953, 40953, TRuleKind::Always},
    {40975, 40978, TRuleKind::Always},      {48011, 48011, TRuleKind::Always},
    {48044, 48078, TRuleKind::Boost},       {48079, 48103, TRuleKind::Never},
    {58133, 58135, TRuleKind::Always},      {58213, 58213, TRuleKind::Always},
    {58424, 58424, TRuleKind::Always},      {58496, 58501, TRuleKind::Always},
    {58504, 58506, TRuleKind::Always},      {58583, 58584, TRuleKind::Always},
    {58996, 58997, TRuleKind::Always},      {63560, 63560, TRuleKind::Always},
    {64819, 64819, TRuleKind::Organisation}};

// Indexed by boost group, five consecutive codes to a group: 48044-48048 use entry 0 and
// 48074-48078 use entry 6.
constexpr uint16_t kBoostLimits[7] = {800, 800, 650, 650, 450, 500, 250};

// The last entry is the pack itself with count -1, since opening it frees its place: 10 + 3 + 5 +
// 1 - 1 = 18 pieces net.
const std::vector<std::pair<uint16_t, int32_t>> kPack28315 = {
    {58182, 10}, {40270, 3}, {28201, 5}, {58595, 1}, {28315, -1}};
const std::vector<std::pair<uint16_t, int32_t>> kPack28316 = {
    {58182, 10}, {40270, 3}, {63555, 2}, {28199, 1}, {28316, -1}};

// Tests load and slots together under one notice. Each piece is counted as a slot of its own, so
// 282 used slots plus 18 pieces reach exactly 300 and fit, while 283 do not. The load is summed in
// 64 bits so that it cannot overflow.
bool FitsPack(const Twb_Role& Role, const std::vector<std::pair<uint16_t, int32_t>>& Contents) {
  const TPackTotals totals = SumPackContents(Contents);
  if (int64_t(Role.GetMaxLoad()) < int64_t(Role.GetLoad()) + totals.Weight ||
      Role.CountUsedSlots(0) + totals.Pieces > 300) {
    Notice("空间或负重不足");
    return false;
  }
  return true;
}

// A pass sets the flag at once, before the item is used, and later calls refuse for as long as the
// flag stays set.
bool HammerRule(uint8_t& Flag, uint16_t Code) {
  if (Flag != 0) {
    Notice(ItemRow(Code).Name.Text() + GB("效果仍在"));
    return false;
  }
  Flag = 1;
  return true;
}

// StartTick 0 marks a free slot. A pass fills the slot with the item's code, durability, charges
// and the current tick, so this must run once per use and only when the use is meant to go on.
bool EffectSlotRule(int32_t Slot, uint16_t Code, int16_t Durability, uint8_t Charges) {
  if (!HighLevelSkill) return false;
  Tpelk_HighLevelSkill::TEffectItemSlot& slot = HighLevelSkill->FEffectItemSlots[Slot];
  if (slot.StartTick != 0) {
    Notice(EffectSlotRunningText(Slot));
    return false;
  }
  slot = {int16_t(Code), Durability, Charges, TickClock};
  return true;
}

// Both conditions share one notice, so the player is not told whether the sect or the gender was
// at fault.
bool NoSectOfGender(const Twb_Role& Role, uint8_t Gender) {
  if (Role.GetSectId() == 0 && Role.FGender == Gender) return true;
  Notice("使用条件不符");
  return false;
}

// The item of each timed-effect slot, 0 where no item is known.
constexpr uint16_t kEffectSlotItems[Tpelk_HighLevelSkill::EffectItemSlotCount] = {
    28256, 58514, 58515, 58516, 58517, 28254, 58524, 28249, 28250,
    28251, 58525, 0,     28311, 37339, 37340, 28322, 28323};

// Falls back to a general word when the slot has no item, as slot 11 does, or the item row has no
// name. A slot outside the table gives an empty name.
std::string EffectSlotName(int32_t Slot) {
  if (Slot < 0 || Slot >= Tpelk_HighLevelSkill::EffectItemSlotCount) return std::string();
  const uint16_t code = kEffectSlotItems[Slot];
  const std::string name = code ? ItemRow(code).Name.Text() : std::string();
  return name.empty() ? GB("效果") : name;
}

}  // namespace

std::string EffectSlotRunningText(int32_t Slot) {
  return EffectSlotName(Slot) + GB(Slot == 13 || Slot == 14 ? "使用中..." : "药效中...");
}

std::string NoPoisonMarkText(uint16_t Code) {
  return GB("你没有") + ItemName(Code) + GB("可以解除的状态");
}

// Slots 15 and 16 start without a text, so callers have to expect an empty string.
std::string EffectSlotStartText(int32_t Slot) {
  if (Slot == 15 || Slot == 16) return std::string();
  return EffectSlotName(Slot) + GB(Slot == 13 || Slot == 14 ? "开始使用" : "药效开始");
}

// Runs the satiety, art, basic skill and gender tests in that order and stops at the first
// failure. Only satiety shows a notice here.
bool MeetsItemRequirements(uint16_t Code) {
  if (!OwnRole) return false;
  const Twb_Role& role = *OwnRole;
  const TItemRecord& item = ItemRow(Code);
  // A sum of exactly 100 is still allowed: an effect value of 30 passes at satiety 70 and is
  // refused at 71.
  if (EffectKey1(item) == 40 && EffectKey2(item) == 52 && EffectValue2(item) + role.FSatiety > 100) {
    Notice("饱食度太高，无法食用");
    return false;
  }
  // Art 3616 at level 60 or more stands in for 3607 below 60. The required level is replaced by 60
  // as well, so the item's own level no longer counts in that case.
  uint16_t art = ReqArtId(item), level = ReqArtLevel(item);
  if (art == 3607 && LearnedLevel(role, 3607) < 60 && LearnedLevel(role, 3616) >= 60) {
    art = 3616;
    level = 60;
  }
  // Only a learned art with too low a level refuses. An art missing from the list matches no entry
  // and passes.
  if (art != 0)
    for (int32_t i = 0; i < role.FArtCount && i < Twb_Role::ArtCount; ++i)
      if (role.FArts[i].Id == art && role.FArts[i].Level < level) return false;
  // Keys 170 and 172 must be tested before the general decoding, which would turn them into index
  // 17 and refuse them.
  const int32_t key = ReqSkillKey(item);
  const uint16_t value = ReqSkillValue(item);
  if (key == 170) {
    if (role.FReadingLevel < value) return false;
  } else if (key == 172) {
    if (role.FTradeLevel < value) return false;
  } else if (key != 0) {
    // A negative key or an index past the 15 basic skills is bad table data:
    // the use is abandoned.
    if (key < 0) return false;
    // The key holds the skill index in its tens and the compared field in its last digit: 32 means
    // skill 3 by Exp, 31 means skill 3 by Level. Other digits compare nothing and pass.
    const int32_t index = key / 10 % 100;
    if (index >= Twb_Role::BasicSkillCount) return false;
    const int32_t digit = key % 10;
    if (digit == 1 && role.FBasicSkills[index].Level < value) return false;
    if (digit == 2 && role.FBasicSkills[index].Exp < int32_t(value)) return false;
  }
  return item.ReqGender == 0 || item.ReqGender == role.FGender;
}

TPackTotals SumPackContents(const std::vector<std::pair<uint16_t, int32_t>>& Contents) {
  TPackTotals totals;
  for (const auto& [code, count] : Contents) {
    totals.Weight += count * ItemRow(code).Weight;
    totals.Pieces += count;
  }
  // Clamped after the whole sum, so the pack's negative entry can first offset the contents.
  if (totals.Weight < 0) totals.Weight = 0;
  if (totals.Pieces < 0) totals.Pieces = 0;
  return totals;
}

bool CheckItemCodeRule(uint16_t Code, int16_t Durability, uint8_t Charges) {
  if (!OwnRole) return false;
  Twb_Role& role = *OwnRole;
  // The fallback argument answers for codes that fall between the table's ranges.
  switch (FindCodeRule(kCodeRules, Code, TRuleKind::Never)) {
    case TRuleKind::Always: return true;
    case TRuleKind::Pack28315:
    case TRuleKind::Pack28316: {
      const bool second = Code == 28316;
      // Both limits are inclusive: exactly 20000000 passes for either pack, and exactly 5000000 is
      // enough for 28316.
      if (role.GetBattleExp() > 20000000) {
        Notice("已超过使用之实战上限");
        return false;
      }
      if (second && role.GetBattleExp() < 5000000) {
        Notice("未达使用之实战上限");
        return false;
      }
      return FitsPack(role, second ? kPack28316 : kPack28315);
    }
    case TRuleKind::Room:
      // A load equal to the maximum still passes, but one slot must be free, so 300 used slots
      // refuse.
      if (role.GetMaxLoad() < role.GetLoad() || role.CountUsedSlots(0) >= 300) {
        Notice("空间或负重不足");
        return false;
      }
      return true;
    case TRuleKind::Hammer1: return HammerRule(role.FHammerEffect1, Code);
    case TRuleKind::Hammer2: return HammerRule(role.FHammerEffect2, Code);
    case TRuleKind::NotInBattle:
      if (DZ_Fight) {
        Notice("战斗中不能使用此物品");
        return false;
      }
      return true;
    case TRuleKind::MoneyRoom:
      if (role.FMoney > 5800000) {
        Notice("身上金钱空间不足。不可使用");
        return false;
      }
      return true;
    case TRuleKind::EffectSlot13: return EffectSlotRule(13, Code, Durability, Charges);
    case TRuleKind::EffectSlot14: return EffectSlotRule(14, Code, Durability, Charges);
    case TRuleKind::Command8019:
      // The command takes the place of the item use, hence false even though something happened.
      if (CommandForm) CommandForm->RunCommand(8019);
      return false;
    case TRuleKind::OwnOrganisation:
      if (role.GetOrgId() == 0) {
        Notice("你未加入组织");
        return false;
      }
      return true;
    case TRuleKind::Organisation:
      if (role.GetOrgId() == 0) {
        Notice("没有组织不能使用");
        return false;
      }
      return true;
    case TRuleKind::NoSectMale: return NoSectOfGender(role, 1);
    case TRuleKind::NoSectFemale: return NoSectOfGender(role, 2);
    case TRuleKind::Rename:
      if (TextInputForm)
        TextInputForm->ShowTextInputValue(Code, GB("确定选择「更改名称」"), OnRenameAnswer);
      return false;
    case TRuleKind::Boost: {
      if (!StageCtrl || StageCtrl->FOnlineTime < 480000) return false;
      // Code 48050 gives (48050 - 48044) / 5 = 1, so it shares the count and the limit of 800 with
      // 48049-48053.
      const int32_t group = (Code - 48044) / 5;
      if (role.FBoostUseCounts[group] >= kBoostLimits[group]) {
        Notice("该效果已达上限");
        return false;
      }
      return true;
    }
    case TRuleKind::Never: return false;
  }
  return false;
}

bool MayPutOnShortcutBar(uint16_t Code) {
  static constexpr TCodeRange kRefused[] = {{28263, 28263}, {28285, 28305}, {28309, 28310},
                                            {28344, 28344}, {37284, 37284}, {37300, 37300},
                                            {37338, 37338}, {37368, 37368}};
  const TItemRecord& item = ItemRow(Code);
  if (item.Kind == 44 || (UseClass(item) == 1 && (UseParam(item) == 3 || UseParam(item) == 4)) ||
      InCodeRanges(kRefused, Code)) {
    Notice("此物品不能放置快捷列上");
    return false;
  }
  // These two codes are refused without a notice, unlike the refusals above.
  return Code != 23045 && Code != 23046;
}

bool RefuseAttributePillAtCap(uint16_t Code) {
  if (Code < 28324 || Code > 28330 || !OwnRole) return false;
  // Ordered by pill code, not by key: 28326 reads key 35 and 28327 reads key 34. Sorting the rows
  // by key would check and name the wrong attribute.
  static constexpr struct {
    int32_t Key;
    const char* Name;
  } kAttributes[7] = {{32, "悟性"}, {33, "福缘"}, {35, "机敏"}, {34, "定力"},
                      {31, "胆识"}, {30, "臂力"}, {36, "根骨"}};
  const auto& a = kAttributes[Code - 28324];
  if (!OwnRole->CompareAttribute(a.Key, 0, 100)) return false;
  Notice(GB(a.Name) + GB("已达上限"));
  return true;
}
