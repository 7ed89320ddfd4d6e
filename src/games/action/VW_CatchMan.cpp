#include "games/action/VW_CatchMan.h"

std::unique_ptr<TVW_CatchManHandle> CatchMan;
