#pragma once
// The battle state. It exists only during a battle: the battle controller
// creates it when a battle starts and frees it when the battle ends, and
// code outside the battle asks whether a battle is on by testing DZ_Fight.
#include <cstdint>
#include <memory>
#include <string>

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

  // What the shell's battle handlers read and change.
  struct TFighter {
    uint8_t Active = 0;
    int32_t Id = 0;
    std::string Name;  // GB
    uint8_t TimerFlag = 0;
    int32_t TimerValue = 0;
  };
  static constexpr int kFighters = 250;
  TFighter FFighters[kFighters];
  // The active fighter with this id, nullptr when none.
  TFighter* FindFighter(int32_t Id);
  uint8_t FSideByte = 0;
  uint8_t FAutoCharge = 0;
  int32_t FMultiplier = 1;
  long double FFactor1 = 0, FFactor2 = 0;
  int32_t FBattleKind = 0;
  uint8_t FActionByte = 0;
  long double FActionValue = 0;
  uint8_t FNeedsRefresh = 0;  // the battle state is marked for refresh
  std::string FGunState, FKiteState;
  // Rebuilds the battle's skill command lists; at its least a count.
  void BuildSkillCommandLists() { ++FCommandRebuilds; }
  int32_t FCommandRebuilds = 0;
};

// The current battle state; empty outside a battle.
extern std::unique_ptr<TDZ_Fight> DZ_Fight;

// True while a battle is on and the own character fights in it.
bool IsRoleInBattle();
