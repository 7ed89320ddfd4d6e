// What the pets answer in the game's seams: the pet bank's backpack and the
// life-skill window, which raise the pet's load.
#include "pets/pet_bag_windows.h"
#include "role/role_hooks.h"
#include "shell/game_seams.h"
#include "skills/rules/battle_item_rules.h"

void Pets::InstallSeams() {
  PetBankHasBackpack = [] { return PetBankForm && PetBankForm->HoldsBackpack(); };
  PetLifeSkillWindowMade = [] { return PetLifeSkillForm != nullptr; };
}
