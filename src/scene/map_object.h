#pragma once
// The objects on the map that the mouse can point at: characters, creatures,
// ground items, bodies, vehicles, placed objects and the like. Drawing an
// object under the mouse makes it the window manager's hovered object, which
// may also be a toolkit control; AsMapObject tells the two apart, so the
// scene stores a TMapObject pointer there.
#include <cstdint>

enum class TMapObjectKind : uint8_t {
  GroundItem,  // an item lying on the ground
  Body,        // a body or relic
  Npc,         // a non-player character
  Follower,    // escort cart, bodyguard, mercenary
  Pet,
  Horse,
  Man,         // a player's character, the own one included
  HqBuilding,  // a building object of an organisation's headquarters
  HomeObject,  // an object of the home grounds
  Cart,        // a scheduled cart or ferry
  GuessLight,  // a lantern of the guessing game
  WishLight,   // a wish lantern
  Boat,
  ItemNpc,     // a placed world object (work areas, campfires, snowmen)
  SeaZoneEqu,  // sea-zone equipment
  Child,       // a child on the map
};

class TMapObject {
public:
  explicit TMapObject(TMapObjectKind Kind);
  // Drops the window manager's and the cursor's references to the object.
  virtual ~TMapObject();
  TMapObject(const TMapObject&) = delete;
  TMapObject& operator=(const TMapObject&) = delete;

  TMapObjectKind MapKind() const { return FMapKind; }

private:
  TMapObjectKind FMapKind;
};

// The live map object at Object, or nullptr (a control, a freed object,
// nullptr).
TMapObject* AsMapObject(const void* Object);
