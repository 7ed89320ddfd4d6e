#pragma once
// The answers that finish an item use begun by either item-use dispatcher
// (the shortcut bar's or the inventory's): the placements of a camp fire, a
// pumpkin, a peace tree, a snowman and a sand castle at the clicked point,
// the grill meat's empty pick, and the answers of the firework-text,
// wish-text and bounty-name inputs and of the travel list. A pending use
// that came from the shortcut bar is marked by the cursor's shortcut slot.
#include <cstdint>
#include <string>

// Checks both dispatchers make before a use waits for its click.
bool IsOpenMapScene();
bool OwnsPlacedObject(uint8_t Kind);
// The camp fire's and the grill's first two refusals (not on the open map;
// in a carriage or aboard): true when refused, its notice shown.
bool RefuseFire();
// The thrown items 58107 (snowball), 58109 (firecracker) and 58465 (water
// balloon): true when riding, a carriage, the sea or another blocking state
// refuses the throw, its own notice shown.
bool RefuseThrow(uint16_t Code);
// The throw waits for its click: shape 57 with the item's cursor.
void StartThrow(uint16_t Code);

// Target picks: they read the click from the map view and the mouse.
void PlaceCampFire();
void GrillMeatPicked();
void PlacePumpkin();
void PlacePeaceTree();
// Called by the cursor's own click handling of shapes 59 and 102.
void PlaceSnowman();
void PlaceSandCastle();

void FireworkTextAnswered(bool OK, const std::string& Text);
void WishTextAnswered(bool OK, const std::string& Text);
void BountyTargetAnswered(bool OK, const std::string& Name);
// Row 1 remembers this place, row 2 uses the travel art.
void TravelMenuChosen(int32_t Row);
// The place input (kind 5, made and registered when needed) of the travel
// items 48022 and 58117, answered by the own character's travel answers.
void AskTravelPlace(uint16_t Code);
