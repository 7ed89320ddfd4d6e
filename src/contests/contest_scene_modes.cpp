// The contests' say in the scene's input routing: while the war display's
// party choice is open, a press off it stops.
#include <utility>

#include "contests/WCGForm.h"
#include "scene/scene_modes.h"
#include "ui/wb_menu_controls.h"

namespace Contests {

void RegisterSceneModes(TSceneModeTable& Table) {
  TInputOwner partyChoice;
  partyChoice.GatesPress = [](const Twb_GrBasic* Hovered) {
    if (!WCGSelParty) return false;
    if (!Hovered) return true;
    if (Hovered == WCGSelParty.get()) return false;
    for (const Twb_GrBasic* button : WCGSelParty->FButtons)
      if (Hovered == button) return false;
    return true;
  };
  Table.RegisterInputOwner("party choice", std::move(partyChoice));
}

}  // namespace Contests
