// The read-only views of wb_role_type.h: each reads one field or asks one
// query of the own character, so that callers reading only these need not
// include the class.
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "shell/tables/staff_ids.h"

// Callers must have an own character before they ask: the getters read through OwnRole without a
// test, apart from OwnMoney, OwnSectId and OwnRoleIdReserved, which answer 0 or false while
// OwnRole is null.
int32_t OwnRoleId() { return OwnRole->FId; }
uint8_t OwnRoleGameMaster() { return OwnRole->FGameMaster; }
uint32_t OwnRoleMoney() { return OwnRole->FMoney; }
uint32_t OwnMoney() { return OwnRole ? OwnRole->FMoney : 0; }
uint16_t OwnRoleCartId() { return OwnRole->FCartId; }
int32_t OwnRoleBoatId() { return OwnRole->FBoatId; }
uint32_t OwnRoleBattleExpLow() { return OwnRole->FBattleExpLow; }
uint8_t OwnRoleCastrated() { return OwnRole->FCastrated; }
int32_t OwnRolePlayerMasterId() { return OwnRole->FHasPlayerMaster; }
uint16_t OwnRoleJing() { return OwnRole->FJing; }
uint16_t OwnRoleMaxJing() { return OwnRole->FMaxJing; }
uint16_t OwnRoleShen() { return OwnRole->FShen; }
uint16_t OwnRoleMaxShen() { return OwnRole->FMaxShen; }
int32_t OwnRoleQi() { return OwnRole->FQi; }
int32_t OwnRoleMaxQi() { return OwnRole->FMaxQi; }
int32_t OwnRoleNeili() { return OwnRole->FNeili; }
// A live view of the role's own array, not a copy: it shows later changes and must not be kept
// beyond the life of the role. Empty entries, whose Id is 0, are part of it, so a reader has to
// skip them.
std::span<const TWugonSlot> OwnRoleArts() { return OwnRole->FArts; }
std::span<const uint16_t> OwnRoleReadiedArts() { return OwnRole->FReadiedArts; }
std::span<const TBasicSkillSlot> OwnRoleBasicSkills() { return OwnRole->FBasicSkills; }
std::span<const TLifeSkillSlot> OwnRoleLifeSkills() { return OwnRole->FLifeSkills; }
// Equipment slots are numbered from 1, so slot n is element n of this view and element 0 belongs
// to no slot.
std::span<const TEquipSlot> OwnRoleEquipment() { return OwnRole->FEquipment; }
std::span<const int16_t> OwnRoleStates() { return OwnRole->FStates; }

int OwnRoleItemCount(uint16_t Id) { return OwnRole->CountItem(Id); }
bool OwnRoleCompareItemCount(uint16_t Code, int32_t Comparison, int32_t Count, bool FullCharges) {
  return OwnRole->CompareItemCount(Code, Comparison, Count, FullCharges);
}
int32_t OwnRoleSkillLevel(int32_t ArtId) { return OwnRole->GetSkillLevel(ArtId); }
uint16_t OwnRoleOrgId() { return OwnRole->GetOrgId(); }
uint16_t OwnSectId() { return OwnRole ? OwnRole->GetSectId() : 0; }
bool OwnRoleIdReserved() { return OwnRole && ReservedIdRange.Contains(OwnRole->FId); }
