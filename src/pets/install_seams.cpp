// What the pets answer in the game's seams: the sharks seated in the race
// room, by the racer's id, for the race's names.
#include "pets/shark_rooms.h"
#include "shell/game_seams.h"

void Pets::InstallSeams() {
  SharkRoomSeatName = [](int32_t Id) {
    if (!Gorp_SharkRaceMenu || !Gorp_SharkRaceMenu->FRoomWindow) return std::string();
    for (const TSharkRoomSeat& seat : Gorp_SharkRaceMenu->FRoomWindow->FRecord.FSeats)
      if (seat.Id == Id && Id != 0) return seat.Shark;
    return std::string();
  };
}
