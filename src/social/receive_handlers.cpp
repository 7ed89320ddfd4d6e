// Receive handlers of organisations, sects and teams. Not built yet: each code
// has its named placeholder, and so has its range of message 151. Message 90
// handles its sub-code 3, the base attributes of character creation.
#include <cstring>
#include <string>

#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_newrole.h"
#include "shell/wb_stage.h"

namespace {

// Message 90: sub-code 3 carries seven new base attributes for the creation
// window; outside character creation it does nothing.
void OnCode90(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  if (Body.empty() || Body[0] != 3 || Body.size() < 8 || !Stage.FNewRoleForm) return;
  std::memcpy(Stage.FBaseAttributes, Body.data() + 1, 7);
  Stage.FNewRoleForm->ResetAttributes();
}

}  // namespace

void Social::RegisterHandlers(ReceiveTable& Table) {
  for (int code : {26, 42, 43, 44, 45, 46, 47, 62, 63, 70, 78, 79, 80, 81, 82, 83, 84,
                   85, 86, 87, 88, 89, 91, 92, 119, 124, 133, 145, 152, 173, 174,
                   179, 180, 185, 191})
    Table.Placeholder(static_cast<uint8_t>(code), "OnCode" + std::to_string(code));
  Table.Register(90, "OnCode90", OnCode90);
  // Message sending.
  Table.Subcodes(151).Placeholder(1, 10, "OnCode151");
}
