#include "battle/DZ_Fight_Unit.h"

std::unique_ptr<TDZ_Fight> DZ_Fight;

bool IsRoleInBattle() { return DZ_Fight && DZ_Fight->FRoleInBattle; }
