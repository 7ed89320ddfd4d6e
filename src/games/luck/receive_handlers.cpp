// Receive handlers of the lotteries and luck games; messages 181 and 184 are
// told apart by sub-code in games/messages/.
#include <string>

#include "games/luck/TVW_Lottery_Unit.h"
#include "games/luck/lotto_messages.h"
#include "games/messages/message_handlers.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"

void Games::RegisterHandlers(ReceiveTable& Table) {
  RegisterFamily190(Table.Subcodes(190));
  Games::RegisterEventResults(Table);
  Table.Register(164, "HandleLotteryTicket", [](Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
    HandleLotteryTicket(Stage, Body);
  });
  Table.Register(165, "HandleLotteryDraw", [](Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
    HandleLotteryDraw(Stage, Body);
  });
  Table.Register(166, "HandleLotteryChat", [](Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
    HandleLotteryChat(Stage, Body);
  });
  Games::RegisterMessage181(Table.Split(181, "HandleSocialEventMessage"));
  Games::RegisterMessage184(Table.Split(184, "HandleActivityMessage"));
  SubcodeTable& message151 = Table.Subcodes(151);
  message151.Register(31, 50, "HandleLottoMessage", HandleLottoMessage);
}
