// Receive handlers of the game-master tools: sub-code 1 of message 172
// (the other rows are the horse and shark messages of pets/); the codes and
// sub-codes not built yet have their named placeholders.
#include <string>

#include "shell/receive_handlers.h"
#include "shell/receive_table.h"

void Tools::RegisterHandlers(ReceiveTable& Table) {
  for (int code : {141, 156})
    Table.Placeholder(static_cast<uint8_t>(code), "OnCode" + std::to_string(code));
  // Pets splits 172 (it registers first); the tools' own row goes in.
  Table.Subcodes(172).Placeholder(1, 1, "OnCode172");
}
