#pragma once
// The martial-art rules on items in battle that the item uses ask.
#include <cstdint>
#include <string>

// True (after its notice) when the item may not be used now: type 0 outside
// a battle, 1 in the contests (kinds 6, 10, 32), 2 outside the headquarters
// battle (kind 5), 3 outside a battle (no notice), 4 in kind 6.
bool RefuseItemInBattleKind(int32_t Type);
// The battle is a special one; at its least none is (the special battles
// come with the martial-art rules' work).
bool IsSpecialBattle();
// The uniform equipment of the match server; with 0, whether one of
// equipment slots 1-9 holds such a piece.
bool IsUniformEquipment(uint16_t Code);
// The refusal of a study puppet (58603-58635) in this battle; empty when it
// may be used. At its least every puppet may be used.
std::string StudyPuppetRefusal(uint16_t ItemCode);
// The own fighter stands in the safe zone of a headquarters battle; at its
// least it never does.
bool IsInSafeZone();
// The sect charm 58179 may be used: sect 36 and art 3607 or 3616 at level
// 50 or above.
bool CanUseSectCharm();
