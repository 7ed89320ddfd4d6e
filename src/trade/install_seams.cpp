// What the trade answers in the game's seams: the player trade window's
// close only asks; the server's cancel closes it.
#include "shell/game_seams.h"
#include "trade/playertrade.h"

void Trade::InstallSeams() {
  ClosedByServer = [](const Twb_GrBasic& Window) {
    return dynamic_cast<const TVW_PlayerTradeItemForm*>(&Window) != nullptr;
  };
}
