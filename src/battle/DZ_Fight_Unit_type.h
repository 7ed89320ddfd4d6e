#pragma once
// What code outside the battle needs of the battle state without the whole
// of DZ_Fight_Unit.h: the class's name, its global (empty outside a battle)
// and the two questions whether the own character fights.
#include <memory>

class TDZ_Fight;

// The current battle state; empty outside a battle.
extern std::unique_ptr<TDZ_Fight> DZ_Fight;

// True while a battle is on in which the own character fights: a battle
// state exists and the kind is not the NPC tournament (11).
bool IsRoleInBattle();
// The scene's map is one of the arena maps 1750 and 1751 (the kill list).
bool IsKillListMap();
