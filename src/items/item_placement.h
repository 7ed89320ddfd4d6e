#pragma once
// The answers that finish an item use begun by either item-use dispatcher
// (the shortcut bar's or the inventory's): the placements of a camp fire, a
// pumpkin, a peace tree, a snowman and a sand castle at the clicked point,
// the grill meat's empty pick, and the answers of the firework-text,
// wish-text and bounty-name inputs and of the travel list. A pending use
// that came from the shortcut bar is marked by the cursor's shortcut slot.
#include <cstdint>
#include <string>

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
