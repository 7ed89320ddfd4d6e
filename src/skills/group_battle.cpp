/*
 * Both globals are tested for null before their fields are read, so a missing battle or role gives
 * false.
 */
#include "skills/group_battle.h"

#include "battle/DZ_Fight_Unit.h"
#include "role/wb_role.h"

bool IsGroupBattle() {
  return DZ_Fight && OwnRole && OwnRole->FBattleKind && DZ_Fight->FBattleKind != 11;
}
