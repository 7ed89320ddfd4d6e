// The contests' part of the command menu: the sect battle's display, which
// holds every command back while it is open.
#include "contests/service_windows.h"
#include "frame/command_table.h"

void Contests::RegisterCommands(TCommandTable& Table) {
  Table.RegisterWindow(TFeatureWindow::SectBattle, "sect battle",
                       [] { return Zov_FamousFight != nullptr; });
}
