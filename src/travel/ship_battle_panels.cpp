// The captain's panel and the bottom control panel take turns while the own
// ship's captain fights: the battle's start shows the control panel, its
// end the captain's.
#include "battle/battle_modes.h"
#include "frame/wb_controlform.h"
#include "shell/battle_mode_owners.h"
#include "travel/ship_windows.h"
#include "travel/ships.h"

namespace {

void ShowShipPanels(bool Captain) {
  if (!BoatManager || !BoatManager->FOwnShip) return;
  if (CtrlBoat) CtrlBoat->SetVisible(Captain);
  if (ControlForm) ControlForm->SetVisible(!Captain);
}

}  // namespace

void Travel::RegisterBattleModes(TBattleModes& Modes) {
  Modes.RegisterStart({"ship panels", TBattleStartPoint::Panels, [] { ShowShipPanels(false); },
                       [] { ShowShipPanels(true); }});
}
