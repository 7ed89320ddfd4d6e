#include "pets/pets.h"

#include "scene/game_input.h"
#include "ui/wb_menu.h"

namespace {

bool HorseTakesPresses() {
  return !SceneBusy() && EventPackIdle() && !(MenuHandler && MenuHandler->FModal);
}

}  // namespace

void Twb_Horse::MapPress(int32_t, int32_t) {
  if (HorseTakesPresses()) ToggleRide();
}

void Twb_Horse::MapRightPress() {
  if (HorseTakesPresses()) RightPress();
}
