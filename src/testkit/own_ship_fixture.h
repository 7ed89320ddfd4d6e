#pragma once
// The boat manager of the sea maps for the core's tests that ask about the
// own character's ship through the vehicle state travel installs.
#include <cstdint>

// The boat manager, the own character belonging to ship OwnShipId, at sea
// or in port.
void PutBoatManager(int32_t OwnShipId, bool AtSea);
// The own ship OwnShipId of Kind on the map at (X, Y), making the boat
// manager when there is none.
void PutOwnShip(int32_t OwnShipId, uint8_t Kind, int32_t X, int32_t Y);
// The own character on the deck of ship ShipId out at sea (the ship his
// view shows, no hull).
void PutOwnManOnDeck(int32_t ShipId);
// The own ship's speed along x (0 moored).
void SetOwnShipVelocity(int32_t VelocityX);
// The boat manager's voyage: the own character belonging to ship
// OwnShipId, at sea or in port, on its deck or not; the manager made when
// there is none, its ships kept.
void SetVoyage(int32_t OwnShipId, bool AtSea, bool OnDeck);
// The kind of the first ship put.
void SetOwnShipKind(uint8_t Kind);
// The boat manager and its ships freed.
void FreeBoatManager();
