#include "world/wb_party.h"

#include <algorithm>

#include "shell/sect_constants.h"
#include "world/wb_player.h"

std::unique_ptr<Twb_FactionManager> FactionManager;
std::unique_ptr<Twb_PartyManager> PartyManager;
std::unique_ptr<Twb_GroupManager> GroupManager;
std::unique_ptr<TDorv_KidManager> KidManager;

namespace {

Twb_Player* FindPlayerRecord(int32_t Id) {
  return PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(Id)) : nullptr;
}

void ClearPartyId(int32_t PlayerId) {
  if (Twb_Player* player = FindPlayerRecord(PlayerId)) player->FPartyId = 0;
}

}  // namespace

void Twb_Party::SetLeaderAndName(const Twb_Player* Leader, const std::string& Name) {
  FLeaderId = Leader ? Leader->FId : 0;
  FName = Name.substr(0, 20);
}

void Twb_Party::AddMember(const Twb_Player& Player) {
  if (FMemberCount < kMembers) FMembers[FMemberCount++] = Player.FId;
}

void Twb_Party::RemoveMember(int32_t PlayerId) {
  int32_t* const end = FMembers + FMemberCount;
  int32_t* const found = std::find(FMembers, end, PlayerId);
  if (found == end) return;
  ClearPartyId(PlayerId);
  std::copy(found + 1, end, found);
  FMembers[--FMemberCount] = 0;
}

void Twb_Party::ClearMemberLinks() const {
  if (FLeaderId != 0) ClearPartyId(FLeaderId);
  for (int i = 0; i < FMemberCount; ++i) ClearPartyId(FMembers[i]);
}

Twb_PartyManager::Twb_PartyManager() = default;
Twb_PartyManager::~Twb_PartyManager() = default;

int Twb_PartyManager::IndexOf(uint16_t Id) const {
  for (int i = 0; i < FUsed; ++i)
    if (FItems[i] && FItems[i]->FId == Id) return i;
  return -1;
}

int Twb_PartyManager::Add(uint16_t Id) {
  Remove(Id);
  int slot = 0;
  while (slot < FUsed && FItems[slot]) ++slot;
  if (slot >= kCapacity) return -1;
  FItems[slot] = std::make_unique<Twb_Party>();
  FItems[slot]->FId = Id;
  if (slot == FUsed) ++FUsed;
  ++FCount;
  return slot;
}

void Twb_PartyManager::Remove(uint16_t Id) {
  const int slot = IndexOf(Id);
  if (slot < 0) return;
  FItems[slot]->ClearMemberLinks();
  FItems[slot].reset();
  --FCount;
  while (FUsed > 0 && !FItems[FUsed - 1]) --FUsed;
}

Twb_Party* Twb_PartyManager::GetParty(int Index) const {
  return Index >= 0 && Index < FUsed ? FItems[Index].get() : nullptr;
}

void Twb_Group::AddMember(int32_t ManId) {
  if (ManId == FLeaderId) return;
  if (std::find(FMembers.begin(), FMembers.end(), ManId) != FMembers.end()) return;
  if (int(FMembers.size()) < kMembers) FMembers.push_back(ManId);
}

void Twb_Group::RemoveMember(int32_t ManId) {
  FMembers.erase(std::remove(FMembers.begin(), FMembers.end(), ManId), FMembers.end());
}

Twb_Group& Twb_GroupManager::CreateGroup(int32_t Leader, const std::string& Name) {
  if (Twb_Group* group = FindGroup(Leader)) return *group;
  FGroups.emplace_back();
  FGroups.back().FLeaderId = Leader;
  FGroups.back().FName = Name;
  return FGroups.back();
}

void Twb_GroupManager::RemoveGroup(int32_t Leader) {
  FGroups.erase(std::remove_if(FGroups.begin(), FGroups.end(),
                               [Leader](const Twb_Group& g) { return g.FLeaderId == Leader; }),
                FGroups.end());
}

Twb_Group* Twb_GroupManager::FindGroup(int32_t Leader) {
  for (Twb_Group& group : FGroups)
    if (group.FLeaderId == Leader) return &group;
  return nullptr;
}

Twb_Group* Twb_GroupManager::GroupOf(int32_t ManId) {
  for (Twb_Group& group : FGroups) {
    if (group.FLeaderId == ManId) return &group;
    if (std::find(group.FMembers.begin(), group.FMembers.end(), ManId) != group.FMembers.end())
      return &group;
  }
  return nullptr;
}

int32_t Twb_Faction::PostOf(int32_t PlayerId) const {
  if (PlayerId == 0) return 0;
  for (int32_t slot = 0; slot < 8; ++slot)
    if (FOfficerIds[slot] == PlayerId) return slot / 2 + 1;
  return 0;
}

int32_t Twb_FactionManager::IndexOf(int16_t Id) const {
  for (size_t i = 0; i < FItems.size(); ++i)
    if (int16_t(FItems[i].FId) == Id) return int32_t(i);
  return -1;
}

bool Twb_FactionManager::IsReservedSectName(const std::string& Name) {
  for (int i = 0; i < SectCount; ++i)
    if (GetSectName(SectCodes[i]) == Name) return true;
  return false;
}
