// Receive handlers of contests and the other battle modes. Not built yet but
// for the gush of code 169: the other sub-codes and code 252 have their
// named placeholders.
#include <string>

#include "scene/gush_items.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"

namespace {

constexpr uint8_t GushSubCode = 211;

// A gush bursts out: the shared manager is made when missing and starts the
// items of the body after the sub-code.
void OnGush(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!GushItemMrg) GushItemMrg = std::make_unique<TGorp_GushItemMrg>();
  GushItemMrg->AddFromMessage(Body.substr(1));
}

}  // namespace

void Contests::RegisterHandlers(ReceiveTable& Table) {
  SubcodeTable& modes = Table.Split(169, "OnCode169");
  modes.Placeholder(0, GushSubCode - 1, "OnCode169");
  modes.Register(GushSubCode, GushSubCode, "OnGush", OnGush);
  modes.Placeholder(GushSubCode + 1, 255, "OnCode169");
  Table.Placeholder(252, "DispatchSpecialModeMessage");
}
