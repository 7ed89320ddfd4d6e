// Receive handlers of contests and the other battle modes. Not built yet: both
// have their named placeholders.
#include <string>

#include "shell/receive_handlers.h"
#include "shell/receive_table.h"

void Contests::RegisterHandlers(ReceiveTable& Table) {
  Table.Placeholder(169, "OnCode169");
  Table.Placeholder(252, "DispatchSpecialModeMessage");
}
