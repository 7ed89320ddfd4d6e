#pragma once
// The records of the own character's bags, equipment, waist bag, shortcut
// bar and skills. A slot state is read from the low 7 bits of its state byte;
// bit 7 of a bag slot's state marks a piece the open NPC shop buys at the
// slot's store price.
//
// What the windows and lists that hold or show such records need without
// the whole of wb_role.h.
#include <cstddef>
#include <cstdint>
#include <string>

// One shortcut slot of the item shortcut bar, also one entry of a saved page.
struct TShortcutSlot {
  int16_t ItemId = 0;
  int16_t Durability = 0;
  uint8_t Charges = 0;
  uint8_t Set = 0;       // 1 once the entry was filled
  uint16_t Bag3Slot = 0; // the bag slot index, valid when linked
  uint8_t Linked = 0;    // 1: the entry points at one particular bag-3 slot
  uint8_t Page = 0;      // the saved page 1-50 the entry belongs to
};

// One place of a bag. States: 0 free, 2 came off by an equipment change,
// 3 picked up, 4 use requested or held as a work tool, 5 moved in by a
// waist-bag exchange, 16 and 18 not usable, 17 busy, 19 being dropped,
// 20 on the shortcut bar, 21 usable.
struct TBagSlot {
  int16_t ItemId = 0;  // 0 empty; also read as an unsigned 16-bit code
  uint16_t Durability = 0;
  uint8_t Charges = 0;
  uint8_t Present = 0;  // 1 whenever the slot is written
  uint8_t State = 0;
  int32_t StorePrice = 0;
};

// One equipment slot; state 18 while an equipment change waits for the server.
struct TEquipSlot {
  int16_t ItemId = 0;
  uint16_t Durability = 0;
  uint8_t Charges = 0;
  uint8_t State = 0;
};

// One waist-bag place; state 22 while an exchange waits for the server.
struct TWaistBagSlot {
  int16_t ItemId = 0;
  uint16_t Durability = 0;
  uint8_t Charges = 0;
  uint8_t State = 0;
  uint8_t SourceBag = 0;
};

// Entry i of the basic skills is the skill with id 8001 + i.
struct TBasicSkillSlot {
  uint16_t Level = 0;
  int32_t Exp = 0;
};

// A learned martial art: a byte the server's update sets, level, experience
// and the art id (0 empty).
struct TWugonSlot {
  uint8_t Flag = 0;
  uint16_t Level = 0;
  int32_t Exp = 0;
  uint16_t Id = 0;
};

struct TLifeSkillSlot {
  uint8_t Level = 0;
  int32_t Exp = 0;
};

// A high-level skill: kind 0..3, id 1..11 (0 empty), level, value.
struct THighSkillSlot {
  uint8_t Kind = 0;
  uint8_t Id = 0;
  uint16_t Level = 0;
  int32_t Value = 0;
};

// A hired mercenary; in use while InUse is non-zero.
struct TMercenarySlot {
  std::string Name;  // GB, at most 10 bytes
  int32_t Kind = 0;
  uint16_t Level = 0;
  int32_t Exp = 0, Qi = 0, MaxQi = 0;
  uint8_t Mode = 0;   // action mode
  uint8_t InUse = 0;
};

// A pet of the own character; in use while InUse is 1.
struct TQPetSlot {
  std::string Name;   // GB, at most 10 bytes
  int32_t Kind = 0;   // 52001-52019
  uint8_t Learning = 0, Stamina = 0, Strength = 0, Speed = 0;
  uint8_t Tameness = 0;
  int32_t Growth = 0;
  uint8_t Satiety = 0, Fatigue = 0, Mood = 0;  // mood 0-100
  uint8_t Emotion = 0;  // 0 normal, 2 happy, 3 angry, 4 sad
  uint8_t Ill = 0, GrowthPoints = 0;
  uint8_t InUse = 0;
  int32_t Money = 0, SkillExp = 0;
  int32_t FosterValue = 0;  // what collecting the fostered pet costs is worked out from it
  int32_t SkillValues[6] = {};  // selling, buying, storing, repairing, delivering, finding
};

// An apprentice record: a player id (0 empty) and his name (GB, at most
// NameBytes bytes, as the player master's name).
struct TApprenticeSlot {
  static constexpr size_t NameBytes = 16;
  int32_t PlayerId = 0;
  std::string Name;
};

// One entry of the stall store: id (0 free), durability, charges (the
// item's full charges), count (at most 1000) and the unit price: a wanted
// item with its count per piece, money per piece, or both.
struct TStallEntry {
  int16_t ItemId = 0;
  int16_t Durability = 0;
  uint8_t Charges = 0;
  uint16_t Count = 0;
  int16_t WantedId = 0;
  uint16_t WantedCount = 0;
  int32_t Money = 0;
};
// An entry is for sale when it asks for a wanted item or money.
inline bool StallEntryHasPrice(const TStallEntry& Entry) {
  return Entry.WantedId != 0 || Entry.WantedCount != 0 || Entry.Money != 0;
}
