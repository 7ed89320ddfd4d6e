#pragma once
// The routines of the timed map events' NPCs that the NPC manager and the
// NPC click handling call: whether the own map belongs to the group of the
// control panel's event, and the guessing event's NPCs swapping places.
#include <cstdint>

// The own map lies in the group (1 33xx, 2 13xx, 3 28xx, 4 81xx) of the
// control panel's event kind; a map of no group is in none.
bool IsOnEventMapGroup();
// The event map group of a map, 0 for none.
int32_t EventMapGroup(int32_t Map);
// Set 1 (NPC 41231, four places) or 2 (41073 and 41074, five places): the
// set's NPCs, in manager order, take each other's places in a random order;
// an NPC whose place no NPC of the set filled keeps its own.
void ShuffleEventNpcs(int32_t Set);
