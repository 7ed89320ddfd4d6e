#include "games/action/VW_CatchFish.h"

std::unique_ptr<TVW_CatchFishHandle> CatchFish;
