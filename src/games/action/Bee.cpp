#include "games/action/Bee.h"

std::unique_ptr<CBee> Bee;
