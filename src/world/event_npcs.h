#pragma once
// The routines of the timed map events' NPCs that the NPC manager and the
// NPC click handling call: the camp battle an event fighter starts, whether
// the own map belongs to the group of the control panel's event, and the
// guessing event's NPCs swapping places.
#include <cstdint>

// An event fighter (60028-60063) clicked: the battle kind its code and the
// player's camp (the control panel's EventCamp) give, a second fighter of
// a range drawn at random, is asked to start with the fighter's two
// position values and the mode byte (5 for the flagged fighters
// 60028-60031, else 0); any other code or camp starts nothing.
void StartCampBattle(uint16_t NpcCode, uint16_t PosA, uint8_t Mode, uint16_t PosB);
// The own map lies in the group (1 33xx, 2 13xx, 3 28xx, 4 81xx) of the
// control panel's event kind; a map of no group is in none.
bool IsOnEventMapGroup();
// The event map group of a map, 0 for none.
int32_t EventMapGroup(int32_t Map);
// Set 1 (NPC 41231, four places) or 2 (41073 and 41074, five places): the
// set's NPCs, in manager order, take each other's places in a random order;
// an NPC whose place no NPC of the set filled keeps its own.
void ShuffleEventNpcs(int32_t Set);
