// Receive handlers of NPC dialogues, events and rewards: the events of
// message 50 from sub-code 12 on; the family 189 is not built yet and has its
// named placeholder.
#include "events/msg50_events.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"

void Events::RegisterHandlers(ReceiveTable& Table) {
  Table.Subcodes(50).Register(
      12, 255, "HandleMsg50Events",
      [](Twb_StageCtrl& Stage, uint8_t, const std::string& Body) { HandleMsg50Events(Stage, Body); });
  Table.Placeholder(189, "OnCode189");
}
