#include "games/luck/slot_machine.h"

std::unique_ptr<TDorv_Laba> Dorv_Laba;
std::unique_ptr<TQN_Online_Laba> QN_Online_Laba;
std::unique_ptr<TWJD_Laba> WJD_Laba;
std::unique_ptr<TZov_Laba> ZovLaba;
