// What the travel answers in the game's seams: the sea-zone building the
// created arts' switch ends, the ship rows of the list window, and the names of a ship's parts in the list
// pop-ups, read from the shipyard market's part table.
#include <cstdint>
#include <string>

#include "frame/dorv_form.h"
#include "net/wb_msgsender.h"
#include "shell/game_seams.h"
#include "skills/created/created_art_messages.h"
#include "travel/seazone.h"
#include "travel/shipyard.h"
#include "ui/server_lists.h"

void Travel::InstallSeams() {
  EndSeaZoneBuilding = [] {
    if (!SeaBuild) return;
    if (MsgSender) MsgSender->SendSeaZoneCommand(3, std::string());
    if (SeaZoneEdit) SeaZoneEdit->Close();
    if (SeaBuild) SeaBuild->Close();
  };
  ShipListRows = {&ShipMenuChoice, &BuyMarketShip, &ShipyardTakesModal};
  ServerListSources.ShipEquipmentName = [](uint8_t Code) {
    return Dorv_MainSelForm ? Dorv_MainSelForm->LookupShipItemName(Code) : std::string();
  };
}
