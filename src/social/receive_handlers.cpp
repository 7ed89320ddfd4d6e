// Receive handlers of organisations, sects and teams. Not built yet: each code
// has its named placeholder, and so has its range of message 151.
#include <string>

#include "shell/receive_handlers.h"
#include "shell/receive_table.h"

void Social::RegisterHandlers(ReceiveTable& Table) {
  for (int code : {26, 42, 43, 44, 45, 46, 47, 62, 63, 70, 78, 79, 80, 81, 82, 83, 84,
                   85, 86, 87, 88, 89, 90, 91, 92, 119, 124, 133, 145, 152, 173, 174,
                   179, 180, 185, 191})
    Table.Placeholder(static_cast<uint8_t>(code), "OnCode" + std::to_string(code));
  // Message sending.
  Table.Subcodes(151).Placeholder(1, 10, "OnCode151");
}
