// Receive handlers of martial arts and skills: code 182, the self-created
// martial arts and their table.
#include <string>

#include "chat/notice_message.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "skills/art_proficiency.h"
#include "skills/created/created_art_messages.h"

void Skills::RegisterHandlers(ReceiveTable& Table) {
  RegisterFamily190(Table.Subcodes(190));
  Table.Subcodes(93).Register(6, 6, "RecvArtProficiency", NoticeHandler(RecvArtProficiency, 1));
  Table.Register(182, "OnCode182", [](Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
    HandleMsg182(Stage, Body);
  });
}
