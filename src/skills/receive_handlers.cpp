// Receive handlers of martial arts and skills. Not built yet: the drill and
// self-created arts family has its named placeholder.
#include <string>

#include "shell/receive_handlers.h"
#include "shell/receive_table.h"

void Skills::RegisterHandlers(ReceiveTable& Table) {
  Table.Placeholder(182, "OnCode182");
}
