#include "skills/rules/battle_item_rules.h"

#include "battle/DZ_Fight_Unit.h"
#include "chat/wb_noteform.h"
#include "platform/gb_text.h"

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
