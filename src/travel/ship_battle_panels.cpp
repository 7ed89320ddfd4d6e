// The captain's panel and the bottom control panel take turns while the own
// ship's captain fights: the battle's start shows the control panel, its
// end the captain's.
#include "battle/battle_modes.h"
#include "frame/wb_controlform.h"
#include "shell/battle_mode_owners.h"
#include "travel/ship_windows.h"
#include "world/vehicle_state.h"

namespace {

void ShowShipPanels(bool Captain) {
  if (!VehicleState().CommandsOwnShip()) return;
  if (CtrlBoat) CtrlBoat->SetVisible(Captain);
  if (ControlForm) ControlForm->SetVisible(!Captain);
}

}  // namespace

void Travel::RegisterBattleModes(TBattleModes& Modes) {
  Modes.RegisterStart({"ship panels", TBattleStartPoint::Panels, [] { ShowShipPanels(false); },
                       [] { ShowShipPanels(true); }});
}
