/*
 * Fills and empties the global Zov_FamousFight, which owns the window.
 */
#include "testkit/sect_battle_fixture.h"

#include <memory>

#include "contests/service_windows.h"

// A repeated call replaces the earlier window.
void OpenSectBattleWindow() { Zov_FamousFight = std::make_unique<Tzov_FamousFight>(); }

void CloseSectBattleWindow() { Zov_FamousFight.reset(); }
