/*
 * Holds the battle state pointer and lookups on it.
 */
#include "battle/DZ_Fight_Unit.h"

std::unique_ptr<TDZ_Fight> DZ_Fight;

bool IsRoleInBattle() { return DZ_Fight && DZ_Fight->FRoleInBattle; }

TDZ_Fight::TFighter* TDZ_Fight::FindFighter(int32_t Id) {
  // Inactive entries are skipped even when their Id matches.
  for (TFighter& fighter : FFighters)
    if (fighter.Active && fighter.Id == Id) return &fighter;
  return nullptr;
}
