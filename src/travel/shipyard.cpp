#include "travel/shipyard.h"

std::unique_ptr<TDorv_BuildShip> BuildShip;
std::unique_ptr<TDorv_BuildStock> BuildStock;
