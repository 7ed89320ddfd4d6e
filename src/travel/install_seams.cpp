// What the travel answers in the game's seams: the names of a ship's parts
// in the list pop-ups, read from the shipyard market's part table.
#include <cstdint>
#include <string>

#include "shell/game_seams.h"
#include "travel/shipyard.h"
#include "ui/server_lists.h"

void Travel::InstallSeams() {
  ServerListSources.ShipEquipmentName = [](uint8_t Code) {
    return Dorv_MainSelForm ? Dorv_MainSelForm->LookupShipItemName(Code) : std::string();
  };
}
