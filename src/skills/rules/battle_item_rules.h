#pragma once
// The rules on items in battle and on the battle's fighters that item use
// and the battle-side messages ask. A check that refuses shows its notice
// (colour 0) and answers true so that its caller stops. Outside a battle
// every rule that reads the battle state answers false or does nothing.
#include <cstdint>
#include <string>

// True (after its notice) when an item of this category may not be used
// now: 0 outside a battle, 1 in the contest kinds 6, 10 and 32 (not 18), 2
// in any battle but the headquarters war (kind 5), 3 outside a battle (no
// notice), 4 in kind 6; other categories never.
bool CheckBattleModeItemBan(uint8_t Category);

// Message 185/29, entry kind 3: the first present camp-1 fighter with the
// id gets the special state (value 2 is stored as 0). In the contest kinds
// 6, 18, 10 and 32 only their notice shows.
void SetFighterSpecialState(int32_t Id, uint8_t Value);
// Message 185/29, entry kinds 4-10: status Index (21-27) of the first
// present camp-1 fighter with the id := 1 when On is 1, else 0.
void SetFighterStatus(int32_t Id, uint8_t On, uint8_t Index);
// Message 190/18: every present camp-1 fighter in special state 1 goes to
// 2 (the contest kinds show their notice instead).
void DowngradeFighterSpecialStates();
// Message 190/22 (in a battle): [old id:2][durability:2][charges:1]
// [new id:2][durability:2][charges:1], the gun in slot 6 replaced; new id 0
// shows "火枪已损坏". A body cut short changes nothing.
void ApplyGunReplacement(const std::string& Body);
// Message 190/23 (with or without a battle): the kite in slot 3 replaced by
// [id:2][durability:2][charges:1], or removed by the single byte 0 with
// "风筝已损坏".
void ApplyKiteReplacement(const std::string& Body);
// Message 189/20 (in a battle): 9-byte entries [kind:1][fighter id:4]
// [value:4] to the end of the body; a negative id or value, a camp-2 index
// of 250 or more or an entry cut short ends the message, what was applied
// before stays.
void ApplyFighterTimedStates(const std::string& Body);

// One of the 4 x 25 places of the pet bank holds item 58205. The pets set
// it; unset, there is no pet bank window and so no backpack.
extern bool (*PetBankHasBackpack)();
// 6 when equipment slot 3 holds item 45307, else 0.
int32_t GetEquippedLightRadius();
// The battle is one in which the item uses refuse their items: kind 14 on
// maps 4802, 4302, 4600 or with certain event codes, kind 10 for a sect
// above 100.
bool IsSpecialBattle();
// The own fighter stands in the safe zone of a headquarters-war map.
bool IsInWarSafeZone();
// Code is a uniform equipment item; code 0 asks whether one is worn.
bool IsUniformEquipment(uint16_t Code);
// The sect charm 58179 may be used: sect 36 and art 3607 or 3616 at level
// 50 or above.
bool CheckSectArtQualification();
// Kind 30's talismans thrown in battle: 58027-58031 and the sect charm 58179.
bool IsBattleTalisman(uint16_t Code);
// Whether the own fighter may throw that talisman now. A refusal the player
// must hear of is told: the sect charm's qualification, the war's safe zone.
bool MayThrowTalisman(uint16_t Code);
