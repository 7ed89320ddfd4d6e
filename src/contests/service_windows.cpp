#include "contests/service_windows.h"

std::unique_ptr<Tzov_NpcRaceForm> Zov_NpcRaceForm;
std::unique_ptr<TEminentFight_SelectNpc> EminentFight_SelectNpc;
std::unique_ptr<Tzov_FamousSelNpc> Zov_FamousSelNpc;
std::unique_ptr<Tzov_Famous_BuyItem> Zov_Famous_BuyItem;
std::unique_ptr<TZov_DotaStore> Zov_DotaStore;
std::unique_ptr<Twb_FactionRaceForm> FactionRaceForm;
