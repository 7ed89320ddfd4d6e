#include "games/luck/ZOV_HappyPoke.h"

std::unique_ptr<TZov_HappyPoke> HappyPoke;
