// Receive handlers of sects and the social services, and the composition of
// the folder's handlers: teams, organisations and their headquarters (180)
// register from org/, the player-founded sects (191's sect rows and 124)
// from sect/, the child rows of message 191 (RecvSectAndChild), the weddings
// (174) and the master and apprentice rows from family/; the partner
// messages (179), the results (26), mail and short-message answers and the
// table of 185 from services/.
#include <algorithm>
#include <cstring>
#include <string>

#include "frame/wb_commandform.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/message_body.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_newrole.h"
#include "shell/wb_stage.h"
#include "social/family/receive_handlers.h"
#include "social/family/wedding_handlers.h"
#include "social/org/headquarters_handlers.h"
#include "social/org/receive_handlers.h"
#include "social/sect/receive_handlers.h"
#include "social/services/receive_handlers.h"
#include "skills/rules/battle_item_rules.h"
#include "skills/windows/StudyWugon.h"
#include "social/services/service_messages.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_faction.h"
#include "world/wb_org.h"
#include "world/wb_party.h"
#include "world/wb_player.h"

void Social::RegisterHandlers(ReceiveTable& Table) {
  RegisterFamily190(Table.Subcodes(190));
  // The sub-coded messages of teams and organisations, filled by the org
  // folder's handlers.
  Table.Split(47, "RecvSocialUpdate");
  Table.Split(173, "RecvOrgDiplomacy");
  RegisterOrgHandlers(Table);
  RegisterServiceHandlers(Table);
  RegisterHeadquartersHandlers(Table);
  RegisterWeddingHandlers(Table);
  // Message 191: the sect rows are the sect folder's, the child rows the
  // family folder's; 0, 9, 52-60, 88, 89 and those above 103 carry nothing
  // for the client.
  SubcodeTable& sectsAndChildren = Table.Split(191, "RecvSectAndChild");
  sectsAndChildren.Ignore(0, 0);
  sectsAndChildren.Ignore(9, 9);
  sectsAndChildren.Ignore(52, 60);
  sectsAndChildren.Ignore(88, 89);
  sectsAndChildren.Ignore(104, 255);
  RegisterSectHandlers(Table);
  RegisterChildHandlers(sectsAndChildren);
  RegisterServiceMessages(Table);
}
