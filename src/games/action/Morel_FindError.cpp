#include "games/action/Morel_FindError.h"

std::unique_ptr<TMorel_FindError> FindError;
