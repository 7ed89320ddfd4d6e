// Receive handlers of houses, land and headquarters. Not built yet: the two
// families have their named placeholders.
#include <string>

#include "shell/receive_handlers.h"
#include "shell/receive_table.h"

void Housing::RegisterHandlers(ReceiveTable& Table) {
  Table.Placeholder(187, "OnCode187");  // home furnishing and taxes
  Table.Placeholder(188, "OnCode188");  // houses, land, logistics, bank lists
}
