/*
 * Holds the owning pointers of the account windows, empty at first.
 */
#include "tools/account/wb_monthcard.h"

std::unique_ptr<Twb_MonthCardForm3> MonthCardForm3;
std::unique_ptr<Twb_SaveMonthCardForm> SaveMonthCardForm;
std::unique_ptr<Twb_MonthCardForm> MonthCardForm;
