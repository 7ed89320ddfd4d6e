// The command-menu commands of the games: the game-kind menu of the tables;
// the casino, where only the first commands run; the team dice table,
// during which the team commands wait.
#include <memory>

#include "frame/command_table.h"
#include "games/tables/Dorv_Casino.h"
#include "games/tables/TVW_MultiDice_Unit.h"
#include "ui/wb_menu_type.h"

void GameTables::RegisterCommands(TCommandTable& Table) {
  // The frame has refused a team or a vehicle and put the cursor aside.
  Table.Register(2024, "game tables", [](Twb_CommandForm&) {
    if (!Dorv_CasinoMenu) {
      Dorv_CasinoMenu = std::make_unique<TDorv_CasinoMenu>(1);
      if (MenuHandler) MenuHandler->AddForm(Dorv_CasinoMenu.get());
    }
    Dorv_CasinoMenu->Open();
  });
  Table.RegisterWindow(TFeatureWindow::Casino, "casino", [] { return Dorv_Casino != nullptr; });
  // The team commands wait while the team dice table runs.
  Table.RegisterWindow(TFeatureWindow::TeamDice, "team dice table", [] { return MultiDiceHandle != nullptr; });
  Table.RegisterWindow(
      TFeatureWindow::GameKindMenu, "game-kind menu",
      [] { return Dorv_CasinoMenu && Dorv_CasinoMenu->FVisible; },
      []() -> Twb_Form* { return Dorv_CasinoMenu.get(); });
}
