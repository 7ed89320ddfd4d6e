#pragma once
// The tables of the war battles that the war-mode messages fill and the
// battle reads (defined in dota_tables.cpp); apart from
// the windows so that the battle does not take in the window toolkit for
// them.
#include <cstdint>
#include <string>

#include "platform/record_bytes.h"

// The hero kinds of battle kind 19 and their skills, as the kinds file holds
// them: 51 records of 1473 bytes (kind k at [k - 1]), each four skills of
// five levels of 72 bytes. Only the fields below are read.
constexpr int32_t DotaHeroKindCount = 51;
constexpr int32_t DotaHeroKindSize = 1473;
constexpr int32_t DotaSkillLevelSize = 72;
constexpr int32_t DotaNoteCount = 1020;
constexpr int32_t DotaNoteSize = 101;
// One level of one skill: the code the ability entries and the battle
// commands use, its name, 1 passive or 2 active with a range, and what the
// battle engine takes when the skill is used.
struct TDotaSkillLevel {
  int32_t SkillCode = 0;
  TShortString<18> SkillName;
  uint8_t SkillMode = 0;
  uint16_t NeiliCost = 0;
  uint8_t SkillExtra = 0;
  uint8_t Range = 0;
  uint16_t Cooldown = 0;  // seconds
  uint8_t RequiredLevel = 0;
  uint8_t TargetKind = 0;  // 0-3
  int32_t EffectNumber = 0;
};
struct TDotaHeroKind {
  uint8_t Category = 0;  // 1-3: the emblem the battle window draws
  TDotaSkillLevel Skills[4][5];  // skill s, level l at [s - 1][l - 1]
  TShortString<16> Title;
  uint8_t AttackEffect = 0;  // the plain attack's range
};
extern TDotaHeroKind DotaHeroKinds[DotaHeroKindCount];
// One description text a skill level: a length byte and 100 GB bytes.
extern uint8_t DotaNotes[DotaNoteCount][DotaNoteSize];

// The hero status block as the server sends it (48 bytes).
struct TDotaHeroStatus {
  uint8_t Level = 0;
  uint8_t HeroKind = 0;  // 1-51, 0 not chosen
  uint8_t Camp = 0;
  uint8_t Speed = 0;
  uint16_t ActionStamp = 0;
  uint8_t Unread6[2] = {};
  uint16_t AttackMin = 0, AttackMax = 0;
  // Armour, strength, agility, wisdom.
  uint16_t Stat1 = 0, Stat2 = 0, Stat3 = 0, Stat4 = 0;
  // 0 none, 1-59999 a bonus, 60000 and above a negative bonus of the rest.
  uint16_t AttackBonus = 0;
  uint16_t Stat1Bonus = 0, Stat2Bonus = 0, Stat3Bonus = 0, Stat4Bonus = 0;
  uint32_t Exp = 0, ExpNext = 0;
  uint32_t Gold = 0;
  uint8_t SkillLevels[4] = {};
  uint8_t AllAbilityPoints = 0;
  uint8_t FreePoints = 0;
};
struct TDotaHeroVitals {
  int32_t Qi = 0, MaxQi = 0, Neili = 0, MaxNeili = 0;
};
struct TDotaHeroPlace {
  uint16_t CellX = 0, CellY = 0;
  uint8_t Unread[4] = {};
};
// An ability entry: 0 empty, 1 a skill icon, 2 a battle command, 3 special.
struct TDotaSlotEntry {
  uint8_t EntryKind = 0;
  uint16_t EntryCode = 0;
  uint8_t EntryArg = 0;
  uint8_t Unread[2] = {};
};
// An item place: the code (0 empty) and its count or charges.
struct TDotaSlotItem {
  uint16_t ItemCode = 0;
  uint8_t ItemArg = 0;
};
// One hero of the fourteen: the blocks the server writes and the player
// (or computer hero) in it, 0 while the slot is free.
struct TDotaHeroSlot {
  TDotaHeroStatus Status;
  TDotaHeroVitals Vitals;
  TDotaHeroPlace Place;
  TDotaSlotEntry Entries[12];
  TDotaSlotItem Items[6];
  int32_t PlayerId = 0;
};
constexpr int32_t DotaHeroSlotCount = 14;
// Slots 1-14 (slot 0 is never used): 1-7 camp 1, 8-14 camp 2 when the
// server assigns them in bulk.
extern TDotaHeroSlot DotaHeroSlots[DotaHeroSlotCount + 1];
// Every slot free and zero: the war mode's clear and the arrival off the
// war maps.
void ClearDotaHeroSlots();
// The first slot 1-14 holding the player, 0 when none.
int32_t FindDotaHeroSlot(int32_t PlayerId);

// The display names of hero kinds 0-51 (0 the random hero), UTF-8 for GB();
// a kind from outside is checked against DotaHeroKindCount before indexing.
extern const char* const DotaHeroNames[DotaHeroKindCount + 1];
