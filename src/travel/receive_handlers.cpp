// Receive handlers of travel by cart, ferry and ship. The sea-building
// family has its named placeholder.
#include <string>

#include "platform/record_bytes.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "travel/carts.h"
#include "travel/ships.h"

namespace {

// The ship messages' sub-codes that feed the ship manager; the body keeps
// its sub-code byte. A record cut short ends the list (the reader raises).
void RegisterShipMessages(SubcodeTable& Ships) {
  Ships.Register(27, 27, "ApplyShipMove", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (BoatManager) BoatManager->ApplyShipMove(Body.substr(1));
  });
  Ships.Register(100, 100, "AddNpcBoat", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (!BoatManager) BoatManager = std::make_unique<TDorv_BoatManager>();
    for (size_t at = 1; at + 14 <= Body.size(); at += 14) BoatManager->AddNpcBoat(Body.substr(at, 14));
  });
  Ships.Register(101, 101, "AddNpcBoatAtHome", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (!BoatManager) return;
    for (size_t at = 1; at + 4 <= Body.size(); at += 4) BoatManager->AddNpcBoatAtHome(Body.substr(at, 4));
  });
  Ships.Register(102, 102, "SetNpcTarget", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (!BoatManager) return;
    RecordReader r(Body, 1);
    const int32_t npc = r.I32();
    BoatManager->SetNpcTarget(npc, r.I32());
  });
}

}  // namespace

void Travel::RegisterHandlers(ReceiveTable& Table) {
  // Message 185 sub-codes 0-11, the carts' answers, with the sub-code byte.
  Table.Subcodes(185).Register(0, 11, "RecvCartMessage", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (CartManager) CartManager->RecvCartMessage(Body);
  });
  RegisterShipMessages(Table.Split(186, "HandleShipMessage"));
  Table.Placeholder(194, "OnCode194");
}
