/*
 * Keeps the ship panel in the one global CtrlBoat, so a second fixture replaces the first one's
 * panel.
 */
#include "testkit/ship_panel_fixture.h"

#include <memory>

#include "travel/ship_windows.h"
#include "travel/vehicle_answers.h"

ScopedShipPanel::ScopedShipPanel(uint8_t ShipKind) {
  Travel::InstallVehicleState();  // as travel's handlers install it
  CtrlBoat = std::make_unique<TDorv_CtrlBoat>();
  CtrlBoat->FShipKind = ShipKind;
}

ScopedShipPanel::~ScopedShipPanel() { FreeShipPanel(); }

// Call before FreeShipPanel, which leaves CtrlBoat null.
void ScopedShipPanel::SetAnchored(bool Anchored) { CtrlBoat->FAnchored = Anchored ? 1 : 0; }

void FreeShipPanel() { CtrlBoat.reset(); }
