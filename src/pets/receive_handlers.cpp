// Receive handlers of pets, mounts and followers. Not built yet: the pet and
// mercenary family has its named placeholder.
#include <string>

#include "shell/receive_handlers.h"
#include "shell/receive_table.h"

void Pets::RegisterHandlers(ReceiveTable& Table) {
  Table.Placeholder(183, "OnCode183");
}
