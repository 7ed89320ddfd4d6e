#include "games/action/kiv_FlapFly.h"

std::unique_ptr<Tkiv_FlapFly> FlapFly;
