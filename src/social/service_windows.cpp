#include "social/service_windows.h"

std::unique_ptr<TVW_PrizeHunterHandle> VW_PrizeHunterHandle;
std::unique_ptr<TDorv_NpcTalk> Dorv_NpcTalk;
