#include "battle/DZ_ZoneUnit.h"

bool HasOwnBuildingAt(int32_t, int32_t, int32_t) { return false; }
