// The luck games' answer of message family 190: the slot machine's spin
// result (16).
#include <string>

#include "games/luck/slot_machine.h"
#include "shell/message_body.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"

void Games::RegisterFamily190(SubcodeTable& Message190) {
  Message190.Register(16, 16, "OnFamily190", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    const uint16_t prize = BodyWord(Body.substr(1), 0);
    if (Dorv_Laba) Dorv_Laba->ShowSpinResult(prize);
  });
}
