// Receive handlers of the game-master tools. Not built yet: each code has its
// named placeholder.
#include <string>

#include "shell/receive_handlers.h"
#include "shell/receive_table.h"

void Tools::RegisterHandlers(ReceiveTable& Table) {
  for (int code : {141, 156, 172})
    Table.Placeholder(static_cast<uint8_t>(code), "OnCode" + std::to_string(code));
}
