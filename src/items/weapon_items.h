#pragma once
// The weapon items both item-use dispatchers share: the tests of the worn
// weapon against the server's weapon records and the ancient weapon's
// attribute list.
#include <cstdint>

struct TEquipSlot;

// The own character's weapon slot; null without the own role.
const TEquipSlot* WornWeapon();
// The 16-bit little-endian field at Offset of a weapon record of the stage
// controller.
inline uint16_t WeaponRecordWord(const uint8_t* Record, int Offset) {
  return uint16_t(Record[Offset] | Record[Offset + 1] << 8);
}

// The worn weapon (code and durability) is described by one of the first 20
// ancient-weapon records.
bool WearsAncientWeapon();
// The worn weapon's durability is the key of attribute-weapon record 1 or 2
// (records 3 and 4 are not tested).
bool WearsAttributeWeapon();
// The first of the own attribute-weapon records 1..Count (at most 4) whose
// key is Key; 0 for none. An empty record (key 0) never matches.
int32_t FindAttributeWeaponRecord(uint16_t Key, int32_t Count);
// Own attribute-weapon record Record (1-4) holds a weapon: its key is not 0.
bool AttributeWeaponRecordTaken(int32_t Record);
// The codes of the ancient weapons.
bool IsAncientWeaponCode(uint16_t Code);
// Item 44097: the two attribute rows of the first ancient-weapon record of
// the worn weapon's code in the shared list window; "尚未装备上古武器" when
// the weapon is no ancient weapon or no record has its code.
void ShowAncientWeaponAttributes();
