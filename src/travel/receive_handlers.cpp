// Receive handlers of travel by cart, ferry and ship. Not built yet: the ship
// and sea-building families have their named placeholders.
#include <string>

#include "shell/receive_handlers.h"
#include "shell/receive_table.h"

void Travel::RegisterHandlers(ReceiveTable& Table) {
  Table.Placeholder(186, "OnCode186");
  Table.Placeholder(194, "OnCode194");
}
