#include "travel/service_windows.h"

std::unique_ptr<TDorv_CartTicket> Dorv_CartTicket;
std::unique_ptr<TDorv_CartSchedule> Dorv_CartSchedule;
