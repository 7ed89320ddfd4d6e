#include "travel/ships.h"

std::unique_ptr<TDorv_BoatManager> BoatManager;
