// Receive handlers of chat, mail and notices. Not built yet: the notice
// family has its named placeholder.
#include <string>

#include "shell/receive_handlers.h"
#include "shell/receive_table.h"

void Chat::RegisterHandlers(ReceiveTable& Table) {
  Table.Placeholder(93, "DispatchNoticeMessage");
}
