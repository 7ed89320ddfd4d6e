// The command-menu commands of travel: the sea headquarters' depot lookup.
#include <string>

#include "frame/command_table.h"
#include "net/wb_msgsender.h"
#include "travel/seazone_beast.h"
#include "ui/form_slot.h"

void Travel::RegisterCommands(TCommandTable& Table) {
  // The frame has checked the map (the sea headquarters) and the sender.
  Table.Register(5025, "sea headquarters depot", [](Twb_CommandForm&) {
    // The depot window waits for the answer with the placed counts taken now.
    MadeAndRegistered(InquireDepotForm);
    MsgSender->SendSeaZoneCommand(6, std::string());
  });
}
