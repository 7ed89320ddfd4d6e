#include "social/service_windows.h"

std::unique_ptr<TVW_PrizeHunterHandle> VW_PrizeHunterHandle;
