// Receive handlers of the lotteries and luck games; the games' sub-codes of
// messages 181 and 184 are in games/messages/.
#include <string>

#include "chat/notice.h"
#include "games/luck/TVW_Lottery_Unit.h"
#include "games/luck/lotto_messages.h"
#include "games/luck/shark_games.h"
#include "games/luck/slot_machine.h"
#include "games/messages/message_handlers.h"
#include "platform/gb_text.h"
#include "shell/game_seams.h"
#include "shell/message_body.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "scene/wb_scene.h"

namespace {

// The slot machine's spin stops on Item, while its window is open.
void StopSpinOn(uint16_t Item) {
  if (Dorv_Laba) Dorv_Laba->ShowSpinResult(Item);
}

// 172/28: the race begins (the race game is made when there is none).
void OnRaceStart(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!SharkRace) {
    if (SceneCtrl) SceneCtrl->StartMiniGame(59);
    if (SharkRaceRoomCloser) SharkRaceRoomCloser();
  }
  if (SharkRace) SharkRace->HandleMessage(BodyByte(Body, 0), BodyRest(Body, 1));
}

// 172/31-33, 36, 37: the running race's messages.
void OnRace(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (SharkRace) SharkRace->HandleMessage(BodyByte(Body, 0), BodyRest(Body, 1));
}

// The shark race's sub-codes of message 172, which the pets split.
void RegisterSharkRaceHandlers(SubcodeTable& Table) {
  Table.Register(28, 28, "OnRaceStart", OnRaceStart);
  Table.Register(31, 33, "OnRace", OnRace);
  Table.Register(36, 37, "OnRace", OnRace);
}

}  // namespace

void Games::RegisterHandlers(ReceiveTable& Table) {
  // The contests' list kind 58 shows its value on the slot machine.
  SlotMachineSpinResult = &StopSpinOn;
  // Message 189's kind 72 grants the slot machine a bonus spin.
  SlotMachineBonus = [](uint16_t Item) {
    if (Dorv_Laba) Dorv_Laba->SetPendingBonus(Item);
  };
  // The pets' race room waits while a race runs.
  SharkRaceRunning = [] { return SharkRace != nullptr; };
  RegisterSharkRaceHandlers(Table.Subcodes(172));
  RegisterFamily190(Table.Subcodes(190));
  // 26 58: the lottery tickets expired (the shell splits 26).
  Table.Subcodes(26).Register(58, 58, "OnLotteryTicketsExpired", [](Twb_StageCtrl&, uint8_t, const std::string&) {
    DeleteLotteryTickets();
    Notice(GB("字花已过期"), 0);
  });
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
