/*
 * Counts join requests, ignoring those made while a battle exists.
 */
#include "battle/scripted_join.h"

#include "battle/DZ_Fight_Unit.h"

int32_t ScriptedBattleJoins = 0;

void JoinScriptedBattle() {
  if (DZ_Fight) return;
  ++ScriptedBattleJoins;
}
