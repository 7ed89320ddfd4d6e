#pragma once
// What most callers need of the own character without the whole of
// wb_role.h: the class's name, its global and the few values they read.
// A change to the class then rebuilds only the units that work on it.
#include <cstdint>
#include <memory>
#include <span>

#include "role/wb_role_records.h"

class Twb_Role;

// Exists from the world entry on.
extern std::unique_ptr<Twb_Role> OwnRole;

// Read-only views of the own character, each named after the field or the
// query it answers. Like the fields they read, they expect OwnRole to exist;
// a caller that may run before the world entry tests OwnRole first.
int32_t OwnRoleId();             // FId
uint8_t OwnRoleGameMaster();     // FGameMaster
uint32_t OwnRoleMoney();         // FMoney
// FMoney, 0 before the world entry: for the windows that may ask first.
uint32_t OwnMoney();
uint16_t OwnRoleCartId();        // FCartId
int32_t OwnRoleBoatId();         // FBoatId
uint32_t OwnRoleBattleExpLow();  // FBattleExpLow
uint8_t OwnRoleCastrated();      // FCastrated
int32_t OwnRolePlayerMasterId(); // FHasPlayerMaster
uint16_t OwnRoleJing();          // FJing
uint16_t OwnRoleMaxJing();       // FMaxJing
uint16_t OwnRoleShen();          // FShen
uint16_t OwnRoleMaxShen();       // FMaxShen
int32_t OwnRoleQi();             // FQi
int32_t OwnRoleMaxQi();          // FMaxQi
int32_t OwnRoleNeili();          // FNeili
std::span<const TWugonSlot> OwnRoleArts();              // FArts
std::span<const uint16_t> OwnRoleReadiedArts();         // FReadiedArts
std::span<const TBasicSkillSlot> OwnRoleBasicSkills();  // FBasicSkills
std::span<const TLifeSkillSlot> OwnRoleLifeSkills();    // FLifeSkills
std::span<const TEquipSlot> OwnRoleEquipment();         // FEquipment, slots 0-9
std::span<const int16_t> OwnRoleStates();               // FStates

int OwnRoleItemCount(uint16_t Id);  // CountItem
bool OwnRoleCompareItemCount(uint16_t Code, int32_t Comparison, int32_t Count,
                             bool FullCharges = false);  // CompareItemCount
int32_t OwnRoleSkillLevel(int32_t ArtId);  // GetSkillLevel
uint16_t OwnRoleOrgId();                   // GetOrgId
// GetSectId, the sect of the own player record; 0 before the world entry.
uint16_t OwnSectId();
// The own character's id lies in the reserved range (ReservedIdRange of
// shell/tables/staff_ids.h); false before the world entry.
bool OwnRoleIdReserved();
