#pragma once
// The battle state. It exists only during a battle: the battle controller
// creates it when a battle starts and frees it when the battle ends, and
// code outside the battle asks whether a battle is on by testing DZ_Fight.
#include <cstdint>
#include <memory>

class TDZ_Fight {
public:
  TDZ_Fight() = default;

  // Set when the application is activated again during the battle; the
  // battle rebuilds what it draws from.
  uint8_t FReactivated = 0;
  // The own character is one of the fighters.
  uint8_t FRoleInBattle = 0;
  // Fighters in the battle, the current actor and the second actor, and
  // whether a computer-controlled fighter is thinking (the game-master
  // overlay shows them).
  int32_t FFighterCount = 0;
  uint8_t FCurrentActor = 0;
  uint8_t FSecondActor = 0;
  uint8_t FThinking = 0;
};

// The current battle state; empty outside a battle.
extern std::unique_ptr<TDZ_Fight> DZ_Fight;

// True while a battle is on and the own character fights in it.
bool IsRoleInBattle();
