// Receive handlers of travel by cart, ferry and ship. Not built yet: the ship
// and sea-building families have their named placeholders.
#include <string>

#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "travel/carts.h"
#include "shell/receive_table.h"

void Travel::RegisterHandlers(ReceiveTable& Table) {
  // Message 185 sub-codes 0-11, the carts' answers, with the sub-code byte.
  Table.Subcodes(185).Register(0, 11, "RecvCartMessage", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (CartManager) CartManager->RecvCartMessage(Body);
  });
  Table.Placeholder(186, "OnCode186");
  Table.Placeholder(194, "OnCode194");
}
