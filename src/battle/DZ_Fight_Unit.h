#pragma once
// The battle state. It exists only during a battle: the battle controller
// creates it when a battle starts and frees it when the battle ends, and
// code outside the battle asks whether a battle is on by testing DZ_Fight.
#include <memory>

class TDZ_Fight {
public:
  TDZ_Fight() = default;
};

// The current battle state; empty outside a battle.
extern std::unique_ptr<TDZ_Fight> DZ_Fight;
