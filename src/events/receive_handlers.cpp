// Receive handlers of NPC dialogues, events and rewards: the events of
// message 50 from sub-code 12 on and the own character's attribute 53 of
// message 189 sub-code 74; the rest of the family 189 is not built yet and
// has its named placeholders.
#include "events/msg50_events.h"
#include "role/wb_role.h"
#include "shell/message_body.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"

namespace {

constexpr int32_t Attribute53 = 53;

void OnAttribute53(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint16_t value = BodyWord(Body, 1);
  if (OwnRole) OwnRole->SetAttribute(Attribute53, value);
}

}  // namespace

void Events::RegisterHandlers(ReceiveTable& Table) {
  Table.Subcodes(50).Register(
      12, 255, "HandleMsg50Events",
      [](Twb_StageCtrl& Stage, uint8_t, const std::string& Body) { HandleMsg50Events(Stage, Body); });
  SubcodeTable& events = Table.Split(189, "OnCode189");
  events.Placeholder(0, 73, "OnCode189");
  events.Register(74, 74, "OnAttribute53", OnAttribute53);
  events.Placeholder(75, 255, "OnCode189");
}
