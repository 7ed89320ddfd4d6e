// Receive handlers of houses, land and headquarters. Not built yet: code 187
// and the sub-codes of 188 that no feature handles have their named
// placeholders.
#include <string>

#include "shell/receive_handlers.h"
#include "shell/receive_table.h"

void Housing::RegisterHandlers(ReceiveTable& Table) {
  Table.Placeholder(187, "OnCode187");  // home furnishing and taxes
  // Message 188 (houses, land, logistics, bank lists) is split by its
  // sub-code: the weather (64) and the wish lanterns (74-77) drive the
  // scene's decorations; the rest wait for the houses' own work.
  SubcodeTable& message188 = Table.Split(188, "OnCode188");
  message188.Placeholder(0, 63, "OnCode188");
  message188.Placeholder(65, 73, "OnCode188");
  message188.Placeholder(78, 255, "OnCode188");
}
