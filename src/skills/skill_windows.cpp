/*
 * Puts battle notices on the note form, records the broken gun or kite in the running battle and
 * tells group battles apart; without DZ_Fight nothing happens and the answer is false.
 */
#include "skills/skill_windows.h"

#include "battle/DZ_Fight_Unit.h"
#include "chat/wb_noteform.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"


void ShowBattleItemBan() {
  if (!DZ_Fight || !NoteForm) return;
  // By the battle kind: the martial-arts conference, the sect contest, the
  // practice contest.
  static const char* const Texts[3] = {"武林大会,无法使用", "门派比武,无法使用",
                                       "模拟比武,无法使用"};
  const int32_t kind = DZ_Fight->FBattleKind;
  // Kinds 1-3 pick texts 0-2; other kinds give no notice.
  if (kind >= 1 && kind <= 3) NoteForm->AddNotice(GB(Texts[kind - 1]), 0);
}

void ApplyGunBroken(const std::string& Body) {
  if (!DZ_Fight) return;
  DZ_Fight->FGunState = Body;
  if (NoteForm) NoteForm->AddNotice(GB("火枪已损坏"), 0);
}

void ApplyKiteBroken(const std::string& Body) {
  if (!DZ_Fight) return;
  DZ_Fight->FKiteState = Body;
  if (NoteForm) NoteForm->AddNotice(GB("风筝已损坏"), 0);
}

// Also false while the role's battle kind is 0.
bool IsGroupBattle() {
  return DZ_Fight && OwnRole && OwnRole->FBattleKind && DZ_Fight->FBattleKind != 11;
}
