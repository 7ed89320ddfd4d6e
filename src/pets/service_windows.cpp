/*
 * Holds the global owners of the pet windows, null at first.
 */
#include "pets/service_windows.h"

std::unique_ptr<TGorp_SharkMenu> Gorp_SharkMenu;
std::unique_ptr<TGorp_SharkRaceMenu> Gorp_SharkRaceMenu;
std::unique_ptr<TZov_God_Angel> Zov_God_Angel;
