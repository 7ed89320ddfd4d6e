// Receive handlers of NPC dialogues, events and rewards: the events of
// message 50 from sub-code 12 on, the family 189 of small features
// (msg189_features.cpp), the ball cards of 151, the map events' data of 185, the daily login of 93
// and the family 190.
#include <algorithm>

#include "chat/notice.h"
#include "chat/notice_message.h"
#include "events/msg189_features.h"
#include "events/day_login_messages.h"
#include "events/festival_messages.h"
#include "events/msg50_events.h"
#include "events/service_windows.h"
#include "events/word_cards.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "net/wb_netcommon.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "role/wb_role.h"
#include "scene/Mirt_EventClass.h"
#include "shell/game_seams.h"
#include "shell/message_body.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "skills/rules/battle_item_rules.h"
#include "social/services/service_messages.h"
#include "ui/wb_dialogs.h"
#include "world/ItemNpc.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"

void Events::RegisterHandlers(ReceiveTable& Table) {
  // Message 185 sub-codes 41-44, the map events' data.
  Table.Subcodes(185).Register(41, 44, "ParsePushedObject", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (EventPack) EventPack->ParsePushedObject(BodyByte(Body, 0), Body);
  });
  RegisterFamily190(Table.Subcodes(190));
  RegisterFestivalMessages(Table);
  SubcodeTable& dailyLogin = Table.Subcodes(93).Split(4, "RecvNoticeMessage");
  dailyLogin.Register(1, 1, "RecvDailyLoginState", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    NoticeStart(Body, 2);
    RecvDailyLoginState(NetReader.ReadRest());
    // The free-PK notice follows the first daily-login state of the run.
    if (StageCtrl && !StageCtrl->FPkAgreed) {
      StageCtrl->ShowPkAgreement();
      StageCtrl->FPkAgreed = 1;
    }
  });
  dailyLogin.Register(2, 2, "RecvDailyRewardResult", NoticeHandler(RecvDailyRewardResult, 2));
  RegisterMsg50EventRows(Table.Subcodes(50));
  Table.Subcodes(151).Register(11, 30, "HandleWordCardMessage",
                               [](Twb_StageCtrl&, uint8_t, const std::string& Body) { HandleWordCardMessage(Body); });
  // 189's stall sub-codes (21-33, 41-58) are trade's.
  const ReceiveHandler features = [](Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
    HandleMsg189Features(Stage, Body);
  };
  SubcodeTable& message189 = Table.Subcodes(189);
  message189.Register(0, 20, "HandleMsg189Features", features);
  message189.Register(34, 40, "HandleMsg189Features", features);
  message189.Register(59, 255, "HandleMsg189Features", features);
  // 169 210: [result][value] for the socket window (the contests split 169).
  Table.Subcodes(169).Register(210, 210, "OnSocketResult", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    const uint8_t result = BodyByte(Body, 1), value = BodyByte(Body, 2);
    if (Gorp_Inlay) Gorp_Inlay->ShowStrengthenResult(result, value);
  });
  // A new player trade waits for the socket window to close.
  InlayWindowOpen = [] { return Gorp_Inlay != nullptr; };
}
