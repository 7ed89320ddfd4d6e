// Receive handlers of the lotteries and luck games; the games' sub-codes of
// messages 181 and 184 are in games/messages/.
#include <string>

#include "games/luck/TVW_Lottery_Unit.h"
#include "games/luck/lotto_messages.h"
#include "games/luck/slot_machine.h"
#include "games/messages/message_handlers.h"
#include "shell/game_seams.h"
#include "shell/message_body.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"

namespace {

// The slot machine's spin stops on Item, while its window is open.
void StopSpinOn(uint16_t Item) {
  if (Dorv_Laba) Dorv_Laba->ShowSpinResult(Item);
}

}  // namespace

void Games::RegisterHandlers(ReceiveTable& Table) {
  // The contests' list kind 58 shows its value on the slot machine.
  SlotMachineSpinResult = &StopSpinOn;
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
  Games::RegisterMessage181(Table.Subcodes(181));
  Games::RegisterMessage184(Table.Subcodes(184));
  SubcodeTable& message151 = Table.Subcodes(151);
  message151.Register(31, 50, "HandleLottoMessage", HandleLottoMessage);
  // 169 184: [prize:2] the slot machine's spin stops on the prize (the
  // contests split 169).
  Table.Subcodes(169).Register(184, 184, "OnSlotMachineResult",
                               [](Twb_StageCtrl&, uint8_t, const std::string& Body) { StopSpinOn(BodyWord(Body, 1)); });
}
