/*
 * Holds the race menu's owning pointer, empty until a form is assigned.
 */
#include "games/luck/race_menu.h"

std::unique_ptr<TZov_RaceMenu> RaceMenu;
