// What the travel answers in the game's seams: the sea-zone building the
// created arts' switch ends.
#include "net/wb_msgsender.h"
#include "shell/game_seams.h"
#include "skills/created/created_art_messages.h"
#include "travel/seazone.h"

void Travel::InstallSeams() {
  EndSeaZoneBuilding = [] {
    if (!SeaBuild) return;
    if (MsgSender) MsgSender->SendSeaZoneCommand(3, std::string());
    if (SeaZoneEdit) SeaZoneEdit->Close();
    if (SeaBuild) SeaBuild->Close();
  };
}
