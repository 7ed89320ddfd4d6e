#pragma once
// What the own character rides and where: his ship at sea and its deck, the
// other ships he meets, and the public carriage or ferry whose interior he
// looks at. The map, the characters and the menus ask it; the travel folder,
// which owns the boat and cart managers, installs the answers. With nothing
// installed, or with no manager, the answers are "nothing aboard".
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/rect.h"

// The sea zone's name and the map point the view looks at (the overlay's
// two lines).
struct TSeaZonePosition {
  std::string Name;  // GB
  int32_t X = 0, Y = 0;
};

class TVehicleState {
public:
  virtual ~TVehicleState() = default;

  // --- The sea ---
  // The boat manager exists (the sea maps, once a ship message came).
  virtual bool ShipsPresent() const { return false; }
  // The own ship is out at sea: the sea view runs.
  virtual bool AtSea() const { return false; }
  // The own character is aboard and the deck scene is shown.
  virtual bool OnDeck() const { return false; }
  // The ship the own character belongs to, 0 none.
  virtual int32_t OwnShipId() const { return 0; }
  // The kind of the own ship (7 the ghost ship), 0 with none.
  virtual uint8_t CurrentShipKind() const { return 0; }
  // The own character's ship is on the map.
  virtual bool HasOwnShip() const { return false; }
  // The own character commands his own ship (the captain's panel stands in
  // for the control panel).
  virtual bool CommandsOwnShip() const { return false; }
  // The own ship is under way.
  virtual bool IsOwnShipMoving() const { return false; }
  // The distance the captain steered since the last sea encounter check,
  // and its reset by the check.
  virtual float SailedDistance() const { return 0; }
  virtual void ResetSailedDistance() {}
  // The kind of the player ship of an id, 0 when no such ship is known.
  virtual uint8_t ShipKind(int32_t) const { return 0; }
  // Where the player ship of an id is, none when it is not known.
  virtual std::optional<TPoint> ShipPosition(int32_t) const { return std::nullopt; }
  // The sea zone shown, none outside one.
  virtual std::optional<TSeaZonePosition> SeaZone() const { return std::nullopt; }
  // The deck point the own character or the own child walks to (no ship, no
  // request).
  virtual void SendSailTo(int32_t, int32_t) {}
  // The captain off the deck steers the own ship to a map point (no ship,
  // no course).
  virtual void SteerOwnShip(int32_t, int32_t) {}
  // A player ship of an id stands, and heads, at a map point.
  virtual void PlaceShip(int32_t, int32_t, int32_t) {}
  // The sea scene is loaded again (back from a battle): at sea the ships
  // keep where they were.
  virtual void KeepShipsOnSceneLoad() {}
  // Leaves the carriage's inside view, else the ship's deck view.
  virtual void LeaveVehicleView() {}
  // The ids of the crew slots of the ship the captain's panel shows (0 a
  // free slot), none without the panel.
  virtual std::vector<int32_t> PanelCrew() const { return {}; }
  // The kind of the ship the captain's panel shows, 0 without the panel.
  virtual int32_t PanelShipKind() const { return 0; }
  // What the view follows while the own character (Id, standing at Deck on
  // the deck) is under way on an anchored ship: none, the man himself.
  virtual std::optional<TPoint> ShipViewPoint(int32_t, TPoint) const { return std::nullopt; }

  // --- The carriages and ferries ---
  // The interior of the own vehicle is shown.
  virtual bool CartSceneShown() const { return false; }
  // The interior scene's elements are drawn with it.
  virtual bool CartInteriorDrawn() const { return false; }
  // A vehicle of an id is known on the map.
  virtual bool CartKnown(int32_t) const { return false; }
  // Where the vehicle of an id is now, none when it is unknown.
  virtual std::optional<TPoint> CartPosition(int32_t) const { return std::nullopt; }
  // The last position of the vehicle the own character rides, none without
  // the cart manager.
  virtual std::optional<TPoint> OwnCartPosition() const { return std::nullopt; }
  // The rider of seat 1-20 of the vehicle of an id, 0 for a free seat.
  virtual int32_t CartPassenger(int32_t, int32_t) const { return 0; }
  // Who hears the own rider's chat: a count byte and the 4-byte ids of the
  // other passengers of his vehicle on the map; the count byte 0 alone when
  // he rides no known vehicle.
  virtual std::string CartChatRecipients() const { return std::string(1, '\0'); }
  // Asks to alight from the own character's known vehicle while its inside
  // view is shown; nothing otherwise.
  virtual void AskOwnCartAlight() {}
};

// The installed answers, the "nothing aboard" ones when none is installed.
TVehicleState& VehicleState();
// Installs the answers (nullptr: back to "nothing aboard"); the installed
// object must outlive its installation.
void InstallVehicleState(TVehicleState* State);
