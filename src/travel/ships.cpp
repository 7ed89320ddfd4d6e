#include "travel/ships.h"
#include "travel/ship_windows.h"

std::unique_ptr<TDorv_BoatManager> BoatManager;
std::unique_ptr<TDorv_CtrlBoat> CtrlBoat;
std::unique_ptr<TDorv_AllotWork> AllotWork;
std::unique_ptr<TDorv_AmmuManager> AmmuManager;
