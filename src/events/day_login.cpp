#include "events/day_login.h"

std::unique_ptr<TDay_Login> DayLogin;
