// Receive handlers of the game-master tools: the answers to the game
// masters' commands and the mute notices (140, 141, 156, and sub-code 1 of
// message 172, whose other rows are the horse and shark messages of pets/).
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "tools/gm/TVW_GM_Unit.h"

void Tools::RegisterHandlers(ReceiveTable& Table) {
  Table.Register(140, "HandleGmNotice",
                 [](Twb_StageCtrl&, uint8_t, const std::string& Body) { GmAnswers::HandleGmNotice(Body); });
  Table.Register(141, "HandlePlayerAddress",
                 [](Twb_StageCtrl&, uint8_t, const std::string& Body) { GmAnswers::HandlePlayerAddress(Body); });
  Table.Register(156, "HandleLockedList",
                 [](Twb_StageCtrl&, uint8_t, const std::string& Body) { GmAnswers::HandleLockedList(Body); });
  // Pets splits 172 (it registers first); the tools' own row goes in.
  Table.Subcodes(172).Register(1, 1, "HandlePlayerDump",
                               [](Twb_StageCtrl&, uint8_t, const std::string& Body) { GmAnswers::HandlePlayerDump(Body); });
}
