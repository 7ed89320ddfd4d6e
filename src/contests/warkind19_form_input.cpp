// The war display as the own hero's command panel: the command and skill
// buttons, the ability menu, the items, their keys, and the battle command
// it arms and keeps running frame after frame.
#include <algorithm>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Fight_Unit_type.h"
#include "chat/notice.h"
#include "contests/WCGForm.h"
#include "battle/war_tables.h"
#include "contests/warkind19.h"
#include "contests/warkind19_body.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "shell/tables/item_table.h"
#include "ui/wb_dialogs.h"
#include "world/wb_npc.h"

using namespace warkind19;

namespace {


bool SectWarMap() { return In(OwnMapNo(), 17011, 17090); }

// The camps' safe zones on the own fighter's cell: for the buttons and for
// the keys A, D, F, G, O, S.
bool ButtonZoneBlocks() {
  if (!DZ_Fight) return false;
  const int32_t x = DZ_Fight->FFighters1[0].FCellX, y = DZ_Fight->FFighters1[0].FCellY;
  const int32_t map = OwnMapNo();
  if (map == 17128) return x == 27 && In(y, 59, 63);
  if (map == 17129) return x == 88 && In(y, 54, 58);
  return false;
}

// The mouse's safe zone of map 17339: the camp's side from column 98 on.
bool AttackZoneRefuses() {
  return DZ_Fight && OwnMapNo() == 17339 && DZ_Fight->FFighters1[0].FCellX >= 98;
}

bool KeyZoneBlocks() {
  if (!DZ_Fight) return false;
  const int32_t x = DZ_Fight->FFighters1[0].FCellX, y = DZ_Fight->FFighters1[0].FCellY;
  if (OwnMapNo() == 17339) return (x == 112 && In(y, 63, 69)) || (In(x, 106, 112) && In(y, 57, 75));
  return ButtonZoneBlocks();
}

// Obstacle types 2-7 and 9 block the way.
bool Walkable(const TCellRd& C) { return !(In(C.FObstacle, 2, 7) || C.FObstacle == 9); }

bool Kind19Battle() { return DZ_Fight && DZ_Fight->FBattleKind == 19; }

// The item rectangles: slot s (1-3) on the upper row, s + 3 below.
void ItemRect(int32_t Slot, int32_t& L, int32_t& T) {
  const int32_t s = Slot <= 3 ? Slot : Slot - 3;
  L = 481 + 36 * s;
  T = Slot <= 3 ? 486 : 532;
}

int32_t ItemAt(int32_t X, int32_t Y) {
  for (int32_t s = 1; s <= 3; ++s)
    for (const int32_t slot : {s, s + 3}) {
      int32_t l = 0, t = 0;
      ItemRect(slot, l, t);
      if (Inside(X, Y, l, t, l + 36, t + 36)) return slot;
    }
  return 0;
}

}  // namespace

bool Tzov_Warkind_19_Form::ViewsOwnHero() const {
  return In(FViewedSlot, 1, DotaHeroSlotCount) && DotaHeroSlots[FViewedSlot].PlayerId != 0 &&
         DotaHeroSlots[FViewedSlot].PlayerId == OwnCharacterId();
}

// The battle's command of the own fighter: its state is the command bar's
// button, its code, target mode, range and effect the own fighter's art
// code, action kind, range level and area level; the held action is the own
// fighter's action underway. The driver arms again every frame, which keeps
// the command going without a repetition of its own.
void Tzov_Warkind_19_Form::TakePlainAttackShape(Human& Own) const {
  const int32_t kind = In(FViewedSlot, 1, DotaHeroSlotCount) ? DotaHeroSlots[FViewedSlot].Status.HeroKind : 0;
  Own.FActionKind = 8;
  Own.FRangeLevel = In(kind, 1, DotaHeroKindCount) ? DotaHeroKinds[kind - 1].AttackEffect : 0;
  Own.FAreaLevel = 1;
}

bool Tzov_Warkind_19_Form::TakeSkillShape(int32_t Skill, Human& Own) const {
  if (!In(Skill, 1, 4) || !In(FViewedSlot, 1, DotaHeroSlotCount)) return false;
  const TWarkind19SkillSlot& s = FSkills[Skill];
  // The effect of the level the hero learned this skill to; an unlearned
  // skill or a level outside 1-5 gives nothing.
  const TDotaSkillLevel* level = DotaSkillLevel(DotaHeroSlots[FViewedSlot].Status.HeroKind, Skill, s.Level);
  if (!level) return false;
  Own.FArtCode = s.SkillCode * 100 + 1;
  switch (s.TargetKind) {
    case 0: case 1: Own.FActionKind = 4; break;
    case 2: Own.FActionKind = 1; break;
    case 3: Own.FActionKind = 8; break;
    default: break;
  }
  Own.FRangeLevel = s.Range;
  const int32_t c = s.SkillCode;
  Own.FAreaLevel = (c == 4062 || c == 4089 || c == 4091 || c == 4110 || c == 4126) ? 0 : uint8_t(level->EffectNumber);
  return true;
}

// The battle's command of the own fighter: its state is the command bar's
// button, its code, target mode, range and effect the own fighter's art
// code, action kind, range level and area level; the held action is the own
// fighter's action underway. The driver arms again every frame, which keeps
// the command going without a repetition of its own.
void Tzov_Warkind_19_Form::ArmPlainAttack() {
  if (!DZ_Fight || !ViewsOwnHero()) return;
  TDZ_Fight& f = *DZ_Fight;
  Human& own = f.FFighters1[0];
  f.FCmd.FHoverButton = f.FCmd.FCommand = 3;
  own.FArtCode = 801201;
  TakePlainAttackShape(own);
  f.MarkActionRange();
}

void Tzov_Warkind_19_Form::ArmSkill(int32_t Skill) {
  if (!DZ_Fight) return;
  TDZ_Fight& f = *DZ_Fight;
  if (!TakeSkillShape(Skill, f.FFighters1[0])) return;
  f.FCmd.FHoverButton = f.FCmd.FCommand = 3;
  f.MarkActionRange();
}

void Tzov_Warkind_19_Form::DriveCommand() {
  if (!DZ_Fight) return;
  TDZ_Fight& f = *DZ_Fight;
  const bool held = f.FFighters1[0].FAction != 0;
  switch (FMode) {
    case 1:
      if (!held) {
        f.FAutoCommand = 1;
        ArmPlainAttack();
      }
      break;
    case 3:
      if (In(FSelectedSkill, 1, 4) && !held) {
        f.FAutoCommand = 1;
        ArmSkill(FSelectedSkill);
      }
      break;
    case 0:
      f.FCmd.FHoverButton = 1;
      f.RunCommand(true);
      break;
    default: break;
  }
}

void Tzov_Warkind_19_Form::ClearCellMarks() {
  if (!DZ_Fight) return;
  TDZ_Fight& f = *DZ_Fight;
  // The size byte may say more than the grid holds: cells 0-250 at most.
  // Only the cells the engine marked are visited: the walk of every
  // 684-byte cell record would take more than the frame can spare.
  f.ClearListedMarks(std::min<int32_t>(f.FGridMax, TDZ_Fight::kGridMax));
  f.FCommandSubmitted = 0;
}

bool Tzov_Warkind_19_Form::HasEnoughNeili(int32_t Skill) {
  if (!In(Skill, 1, 4) || !In(FViewedSlot, 1, DotaHeroSlotCount)) return false;
  if (DotaHeroSlots[FViewedSlot].Vitals.Neili >= FSkills[Skill].NeiliCost) return true;
  Notice("内力不足,无法使用", 0);
  return false;
}

bool Tzov_Warkind_19_Form::IsSkillReady(int32_t Skill) {
  if (!In(Skill, 1, 4)) return false;
  const TWarkind19SkillSlot& s = FSkills[Skill];
  if (s.LastUseTick != 0 && uint64_t(TickClock - s.LastUseTick) <= uint64_t(s.Cooldown) * 1000) return false;
  return DZ_Fight && DZ_Fight->FBattleKind == 19 && IsRoleInBattle() && DZ_Fight->FFighters1[0].FReady == 1;
}

// A key reaches here only once the keys' own safe zone let it through; the
// buttons' zones, larger on map 17339, hold for the mouse alone.
bool Tzov_Warkind_19_Form::CommandButton(int32_t Index, int32_t X, int32_t Y, bool FromKey) {
  if (!DZ_Fight) return false;
  switch (Index) {
    case 1:
      if (FMode == 1 || SectWarMap() || (!FromKey && ButtonZoneBlocks())) return true;
      if (!FromKey && AttackZoneRefuses()) {
        Notice("安全区域范围攻击无效", 0);
        return true;
      }
      ClearCellMarks();
      DZ_Fight->ClickMap(X, Y, 1);
      FMode = 1;
      ArmPlainAttack();
      return true;
    case 2:
      ClearCellMarks();
      FMode = 2;
      DZ_Fight->ClickMap(X, Y, 1);
      FMode = 0;
      return true;
    case 3:
      if (FMode != 2) {
        ClearCellMarks();
        DZ_Fight->ClickMap(X, Y, 1);
        FMode = 2;
      }
      return true;
    case 4: HeroAbilities(false); return true;
    default: return false;
  }
}

void Tzov_Warkind_19_Form::HeroAbilities(bool FromKey) {
  if (!In(FViewedSlot, 1, DotaHeroSlotCount)) return;
  const TDotaHeroStatus& st = DotaHeroSlots[FViewedSlot].Status;
  if (st.FreePoints == 0) return;
  if (!FromKey && ButtonZoneBlocks()) {
    FLearnMode = 1;
    return;
  }
  if (!FromKey && AttackZoneRefuses()) return;
  for (int32_t j = 1; j <= 4; ++j) SetSkillLevel(j, st.SkillLevels[j - 1] == 0 ? 1 : st.SkillLevels[j - 1]);
  FLearnMode = 1;
}

bool Tzov_Warkind_19_Form::SkillButton(int32_t Index, int32_t X, int32_t Y, bool FromKey) {
  if (!DZ_Fight || !In(Index, 1, 4) || !In(FViewedSlot, 1, DotaHeroSlotCount)) return false;
  if (DotaHeroSlots[FViewedSlot].Status.SkillLevels[Index - 1] == 0 || FSkills[Index].SkillMode != 2) return false;
  if (!HasEnoughNeili(Index) || !IsSkillReady(Index)) return false;
  if (!FromKey && (ButtonZoneBlocks() || AttackZoneRefuses())) return false;
  ClearCellMarks();
  FSelectedSkill = uint8_t(Index);
  FMode = 2;
  if (DZ_Fight->FCmd.FHoverButton != 0) DZ_Fight->ClickMap(X, Y, 1);
  FMode = 3;
  return true;
}

void Tzov_Warkind_19_Form::LearnSkill(int32_t Skill) {
  if (!In(FViewedSlot, 1, DotaHeroSlotCount) || !In(Skill, 1, 4)) return;
  const TDotaHeroStatus& st = DotaHeroSlots[FViewedSlot].Status;
  const uint8_t required = FSkills[Skill].RequiredLevel;
  if (required == 0 || st.Level < required || st.FreePoints == 0) return;
  if (MsgSender) MsgSender->SendWarLearnSkill(uint8_t(Skill));
  FLearnMode = 0;
}

// The button holds a hero below level 2 back on the sect war maps; the I key
// does not.
void Tzov_Warkind_19_Form::LearnAllAbility(bool FromKey) {
  if (!In(FViewedSlot, 1, DotaHeroSlotCount)) return;
  const TDotaHeroStatus& st = DotaHeroSlots[FViewedSlot].Status;
  if (st.FreePoints == 0) return;
  if (!FromKey && SectWarMap() && st.Level < 2) {
    FLearnMode = 0;
    return;
  }
  if (st.AllAbilityPoints < 15) {
    if (MsgSender) MsgSender->SendWarLearnSkill(5);
  } else {
    Notice("「全能力」投点已达上限！", 0);
  }
  FLearnMode = 0;
}

void Tzov_Warkind_19_Form::TryItems(int32_t X, int32_t Y) {
  const int32_t slot = ItemAt(X, Y);
  if (slot == 0 || !ViewsOwnHero()) return;
  const TDotaSlotItem& item = DotaHeroSlots[FViewedSlot].Items[slot - 1];
  if (item.ItemCode == 0 || item.ItemArg >= 199) return;
  if (item.ItemCode == 32229) {
    if (!DZ_Fight) return;
    ClearCellMarks();
    DZ_Fight->ClickMap(X, Y, 1);
    FMode = 2;
    FMapItemSlot = slot;
    Notice("请点选「小地图」", 0);
    return;
  }
  if (MsgSender) MsgSender->SendWarSkillChoice(uint8_t(slot), item.ItemCode, OwnCharacterId());
}

void Tzov_Warkind_19_Form::MouseDown(uint8_t, int32_t X, int32_t Y) {
  if (!ViewsOwnHero()) return;
  const bool idleSectWar = SectWarMap() && !DZ_Fight;
  if (FLearnMode == 0) {
    if (!idleSectWar)
      for (int32_t i = 1; i <= 4; ++i) {
        if (Inside(X, Y, 605 + 38 * i, 482, 643 + 38 * i, 520) && DZ_Fight && CommandButton(i, X, Y, false)) return;
        if (Inside(X, Y, 605 + 38 * i, 530, 643 + 38 * i, 568) && SkillButton(i, X, Y, false)) return;
      }
    TryItems(X, Y);
    return;
  }
  if (idleSectWar || ButtonZoneBlocks() || AttackZoneRefuses()) return;
  for (int32_t j = 1; j <= 4; ++j)
    if (Inside(X, Y, 605 + 38 * j, 482, 643 + 38 * j, 520)) {
      LearnSkill(j);
      return;
    }
  if (Inside(X, Y, 643, 530, 681, 568)) {
    LearnAllAbility(false);
    return;
  }
  if (Inside(X, Y, 757, 530, 795, 568)) {
    FLearnMode = 0;
    return;
  }
  TryItems(X, Y);
}

void Tzov_Warkind_19_Form::RightMouseDown(uint8_t, int32_t X, int32_t Y) {
  if (!Kind19Battle() || !Inside(X, Y, 516, 484, 621, 559) || !ViewsOwnHero()) return;
  const int32_t slot = ItemAt(X, Y);
  if (slot == 0) return;
  const TDotaSlotItem& item = DotaHeroSlots[FViewedSlot].Items[slot - 1];
  if (item.ItemCode == 0 || !OKCancelForm) return;
  FDropItemArg = item.ItemArg;
  const uint16_t code = item.ItemCode;
  OKCancelForm->ShowConfirm(
      code, GB("确定丢弃") + GB("『") + ItemName(code) + GB("』") + GB("？"),
      [this](bool OK, int32_t Tag) { OnDropConfirm(OK, uint16_t(Tag)); }, TDialogOwner(*this));
}

void Tzov_Warkind_19_Form::OnDropConfirm(bool OK, uint16_t ItemCode) {
  if (!OK || !Kind19Battle() || !ViewsOwnHero()) return;
  const TDotaHeroSlot& hero = DotaHeroSlots[FViewedSlot];
  uint8_t slot = 0;
  for (int32_t s = 1; s <= 6 && slot == 0; ++s)
    if (hero.Items[s - 1].ItemCode == ItemCode && hero.Items[s - 1].ItemArg == FDropItemArg) slot = uint8_t(s);
  TDZ_Fight& f = *DZ_Fight;
  int32_t x = f.FFighters1[0].FCellX, y = f.FFighters1[0].FCellY;
  if (f.Cell(x, y).ObjectKind != 0) {
    bool found = false;
    for (int32_t i = 1; i <= 5 && !found; ++i) {
      const int32_t cx = x - i, cy = y - i;
      if (!In(cx, 0, TDZ_Fight::kGridMax) || !In(cy, 0, TDZ_Fight::kGridMax)) continue;
      const TCellRd& c = f.Cell(cx, cy);
      if (Walkable(c) && c.ObjectKind == 0) {
        x = cx, y = cy;
        found = true;
      }
    }
    if (!found) return;
  }
  if (MsgSender) MsgSender->SendWarItemDrop(slot, ItemCode, uint16_t(x), uint16_t(y));
}

void Tzov_Warkind_19_Form::HotKey(uint16_t Key) {
  if (!ViewsOwnHero()) return;
  const bool zoned = Key == 'A' || Key == 'D' || Key == 'F' || Key == 'G' || Key == 'O' || Key == 'S';
  if (zoned && Kind19Battle() && KeyZoneBlocks()) return;
  const char* const skillKeys = "SDFG";
  int32_t skill = 0;
  for (int32_t i = 0; i < 4; ++i)
    if (Key == uint16_t(skillKeys[i])) skill = i + 1;
  if (FLearnMode == 0) {
    if (!DZ_Fight) {
      if (Key == 'O') HeroAbilities(true);
      return;
    }
    switch (Key) {
      case 'A':
        if (!SectWarMap() && FMode != 1) CommandButton(1, 0, 0, true);
        return;
      case 'B': CommandButton(3, 0, 0, true); return;
      case 'W': CommandButton(2, 0, 0, true); return;
      case 'O': HeroAbilities(true); return;
      default:
        if (skill != 0) SkillButton(skill, 0, 0, true);
        return;
    }
  }
  if (skill != 0) LearnSkill(skill);
  else if (Key == 'I') LearnAllAbility(true);
}

void Tzov_Warkind_19_Form::CancelLearning() {
  if (FLearnMode == 1 && ViewsOwnHero()) FLearnMode = 0;
}
