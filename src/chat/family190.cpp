// The chat's answers of message family 190: the chat-list editor's third
// page opens (4) or its answer is refused (5).
#include <memory>
#include <string>

#include "chat/chat_lists.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "ui/wb_menu_type.h"

void Chat::RegisterFamily190(SubcodeTable& Message190) {
  Message190.Register(4, 4, "OnFamily190", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (Dorv_StopListen) return;
    Dorv_StopListen = std::make_unique<TDorv_StopListen>();
    if (MenuHandler) MenuHandler->AddForm(Dorv_StopListen.get());
    Dorv_StopListen->OpenPage(3, Body.substr(1));
  });
  Message190.Register(5, 5, "OnFamily190", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (Dorv_StopListen) Dorv_StopListen->RefuseAnswer(Body.substr(1));
  });
}
