// Receive handlers of trade, shops, stalls and the bank. Not built yet: each
// code has its named placeholder.
#include <string>

#include "shell/receive_handlers.h"
#include "shell/receive_table.h"

void Trade::RegisterHandlers(ReceiveTable& Table) {
  for (int code : {9,   10,  27,  31,  32,  33,  34,  35,  38,  39,  40,  52,
                   55,  56,  58,  60,  71,  72,  73,  74,  75,  76,  77,  100,
                   101, 102, 103, 105, 106, 107, 108, 109, 136, 146, 178})
    Table.Placeholder(static_cast<uint8_t>(code), "OnCode" + std::to_string(code));
}
