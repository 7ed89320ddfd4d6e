/*
 * Holds horse presses back behind one shared check, looks horse kinds up in a table expanded from
 * a .def file, and creates, updates or frees a character's pet.
 */
#include "pets/pets.h"

#include <iterator>


#include "scene/game_input.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

std::unique_ptr<Tzov_PetBankForm> PetBankForm;
std::unique_ptr<Tzov_PetLifeSkillForm> PetLifeSkillForm;

namespace {

constexpr THorseKind HorseKinds[] = {
#define HORSE_KIND(name, lifespan, stamina, picture, fee) {name, lifespan, stamina, picture, fee},
#include "pets/horse_kinds.def"
#undef HORSE_KIND
};

bool HorseTakesPresses() {
  return !SceneBusy() && EventPackIdle() && !(MenuHandler && MenuHandler->FModal);
}

}  // namespace

// The kind is the row number in horse_kinds.def, so reordering rows renumbers the kinds.
const THorseKind* HorseKindOf(int32_t Kind) {
  return Kind >= 0 && Kind < int32_t(std::size(HorseKinds)) ? &HorseKinds[Kind] : nullptr;
}

void Twb_Horse::MapPress(int32_t, int32_t) {
  if (HorseTakesPresses()) ToggleRide();
}

void Twb_Horse::MapRightPress() {
  if (HorseTakesPresses()) RightPress();
}

// An existing pet is reused, so its other values, such as mood, survive a second call.
void AttachManPet(Twb_Man& Man, int32_t Kind, const std::string& Name) {
  if (!Man.FPet) Man.FPet = std::make_unique<Ttul_Pet>();
  Man.FPet->SetKind(Kind);
  Man.FPet->SetName(Name);
  Man.FPet->FollowTo(Man.GetX(), Man.GetY());
}

void DetachManPet(Twb_Man& Man) { Man.FPet.reset(); }

int32_t Twb_Car::GetOwnerFightTargetId() const { return FOwner ? FOwner->GetFightTargetId() : -1; }
