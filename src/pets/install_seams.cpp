// What the pets answer in the game's seams: the horse menu, the pet bank's backpack and the
// life-skill window, which raise the pet's load, and the sharks seated in
// the race room, by the racer's id, for the race's names.
#include "pets/horse_windows.h"
#include "pets/pet_bag_windows.h"
#include "pets/shark_rooms.h"
#include "role/role_hooks.h"
#include "shell/game_seams.h"
#include "skills/rules/battle_item_rules.h"
#include "world/pets.h"

void Pets::InstallSeams() {
  HorseMenuOpener = &OpenHorseNameWindow;
  PetBankHasBackpack = [] { return PetBankForm && PetBankForm->HoldsBackpack(); };
  PetLifeSkillWindowMade = [] { return PetLifeSkillForm != nullptr; };
  SharkRoomSeatName = [](int32_t Id) {
    if (!Gorp_SharkRaceMenu || !Gorp_SharkRaceMenu->FRoomWindow) return std::string();
    for (const TSharkRoomSeat& seat : Gorp_SharkRaceMenu->FRoomWindow->FRecord.FSeats)
      if (seat.Id == Id && Id != 0) return seat.Shark;
    return std::string();
  };
}
