#include "skills/rules/battle_item_rules.h"

#include "battle/DZ_Fight_Unit.h"
#include "chat/wb_noteform.h"
#include "items/code_ranges.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"

namespace {

bool Refuse(const char* Utf8) {
  if (Utf8 && NoteForm) NoteForm->AddNotice(GB(Utf8), 0);
  return true;
}

}  // namespace

bool RefuseItemInBattleKind(int32_t Type) {
  const bool battle = DZ_Fight != nullptr;
  const uint8_t kind = battle ? DZ_Fight->FBattleKind : 0;
  switch (Type) {
    case 0: return !battle && Refuse("非战斗中,无法使用");
    case 1:
      if (!battle) return false;
      if (kind == 6) return Refuse("武林大会,无法使用");
      if (kind == 10) return Refuse("门派比武,无法使用");
      if (kind == 32) return Refuse("模拟比武,无法使用");
      return false;
    case 2: return battle && kind != 5 && Refuse("非总坛战,无法使用");
    case 3: return !battle;
    case 4: return battle && kind == 6 && Refuse("武林大会,无法使用");
    default: return false;
  }
}

bool IsSpecialBattle() { return false; }

bool IsUniformEquipment(uint16_t Code) {
  static constexpr TCodeRange kUniform[] = {{11177, 11177}, {12178, 12178}, {13102, 13102},
                                            {14092, 14092}, {15116, 15116}, {18117, 18117},
                                            {20086, 20086}, {22094, 22094}, {23051, 23051},
                                            {24044, 24044}, {25083, 25083}, {26097, 26097},
                                            {27174, 27174}};
  if (Code != 0) return InCodeRanges(kUniform, Code);
  if (!OwnRole) return false;
  for (int slot = 1; slot <= Twb_Role::EquipSlots; ++slot) {
    const uint16_t worn = uint16_t(OwnRole->FEquipment[slot].ItemId);
    if (worn != 0 && InCodeRanges(kUniform, worn)) return true;
  }
  return false;
}

std::string StudyPuppetRefusal(uint16_t) { return std::string(); }

bool IsInSafeZone() { return false; }

bool CanUseSectCharm() {
  if (!OwnRole || OwnRole->GetSectId() != 36) return false;
  return OwnRole->GetSkillLevel(3607) >= 50 || OwnRole->GetSkillLevel(3616) >= 50;
}
