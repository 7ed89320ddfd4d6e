#include "games/action/VW_FireToad.h"

std::unique_ptr<TVW_FireToadHandle> FireToad;
