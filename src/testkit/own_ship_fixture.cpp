/*
 * Sets up the one global BoatManager that all these helpers share, so each call builds on what
 * earlier calls left. PutBoatManager and PutOwnManOnDeck replace the manager, while PutOwnShip and
 * SetVoyage keep an existing one.
 */
#include "testkit/own_ship_fixture.h"

#include <memory>

#include "travel/ships.h"
#include "travel/vehicle_answers.h"

void PutBoatManager(int32_t OwnShipId, bool AtSea) {
  Travel::InstallVehicleState();  // as travel's handlers install it
  BoatManager = std::make_unique<TDorv_BoatManager>();
  BoatManager->OwnShipId = OwnShipId;
  BoatManager->AtSea = AtSea ? 1 : 0;
}

void PutOwnShip(int32_t OwnShipId, uint8_t Kind, int32_t X, int32_t Y) {
  // A manager made here starts in port; an existing one keeps its AtSea.
  if (!BoatManager) PutBoatManager(OwnShipId, false);
  BoatManager->OwnShipId = OwnShipId;
  BoatManager->AddBoat(OwnShipId, Kind, "", X, Y, 1, 1);
}

void PutOwnManOnDeck(int32_t ShipId) {
  Travel::InstallVehicleState();  // as travel's handlers install it
  BoatManager = std::make_unique<TDorv_BoatManager>();
  // Sets OwnShip itself but assigns no OwnShipId.
  BoatManager->OwnShip = BoatManager->GetBoat(BoatManager->AddBoat(ShipId, 1, "", 0, 0, 0, 0));
  BoatManager->AtSea = 1;
  BoatManager->OnDeck = 1;
}

void SetOwnShipVelocity(int32_t VelocityX) {
  // Without a manager or an OwnShip nothing changes.
  if (BoatManager && BoatManager->OwnShip) BoatManager->OwnShip->VelocityX = VelocityX;
}

void SetVoyage(int32_t OwnShipId, bool AtSea, bool OnDeck) {
  if (!BoatManager) PutBoatManager(OwnShipId, AtSea);
  BoatManager->OwnShipId = OwnShipId;
  BoatManager->AtSea = AtSea ? 1 : 0;
  BoatManager->OnDeck = OnDeck ? 1 : 0;
}

// Call only once a ship has been added, for example by PutOwnShip.
void SetOwnShipKind(uint8_t Kind) { BoatManager->GetBoat(0)->Kind = Kind; }

void FreeBoatManager() { BoatManager.reset(); }
