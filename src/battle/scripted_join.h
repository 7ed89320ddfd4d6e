#pragma once
// Moves the player into the fixed scripted battle that an NPC service
// offers; nothing while a battle runs. At its least the joins are counted
// until the battle protocol's own work.
#include <cstdint>

void JoinScriptedBattle();
extern int32_t ScriptedBattleJoins;
