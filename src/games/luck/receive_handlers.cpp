// Receive handlers of the lotteries and luck games: each code not built yet
// has its named placeholder; messages 181 and 184 are told apart by sub-code
// in games/messages/.
#include <string>

#include "events/Mirt_EventClass.h"
#include "games/luck/TVW_Lottery_Unit.h"
#include "games/luck/ball_cards.h"
#include "games/luck/lotto_messages.h"
#include "games/messages/message_handlers.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"

void Games::RegisterHandlers(ReceiveTable& Table) {
  RegisterFamily190(Table.Subcodes(190));
  for (int code : {116, 177})
    Table.Placeholder(static_cast<uint8_t>(code), "OnCode" + std::to_string(code));
  // The server's answer to a map event sent for confirmation.
  Table.Register(125, "HandleEventPackReply", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (EventPack) EventPack->HandleConfirmation(Body);
  });
  Table.Register(164, "HandleLotteryTicket", [](Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
    HandleLotteryTicket(Stage, Body);
  });
  Table.Register(165, "HandleLotteryDraw", [](Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
    HandleLotteryDraw(Stage, Body);
  });
  Table.Register(166, "HandleLotteryChat", [](Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
    HandleLotteryChat(Stage, Body);
  });
  Games::RegisterMessage181(Table.Split(181, "OnCode181"));
  Games::RegisterMessage184(Table.Split(184, "HandleActivityMessage"));
  SubcodeTable& message151 = Table.Subcodes(151);
  message151.Register(11, 30, "OnBallCardMessage",
                      [](Twb_StageCtrl&, uint8_t, const std::string& Body) { HandleBallCardMessage(Body); });
  message151.Register(31, 50, "HandleLottoMessage", HandleLottoMessage);
}
