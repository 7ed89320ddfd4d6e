#include "world/wb_party.h"

#include <algorithm>

#include "shell/sect_constants.h"

std::unique_ptr<Twb_FactionManager> FactionManager;
std::unique_ptr<Twb_PartyManager> PartyManager;
std::unique_ptr<Twb_GroupManager> GroupManager;
std::unique_ptr<Twb_HunterManager> HunterManager;
std::unique_ptr<TDorv_KidManager> KidManager;

void Twb_Party::SetMember(Twb_Player*, int32_t PlayerId, const std::string& Name) {
  FLeaderId = PlayerId;
  FName = Name;
}

int Twb_PartyManager::Add(uint16_t Id) {
  const int found = IndexOf(Id);
  if (found >= 0) {
    FParties[size_t(found)] = std::make_unique<Twb_Party>();
    FParties[size_t(found)]->FId = Id;
    return found;
  }
  if (Count() >= kCapacity) return -1;
  FParties.push_back(std::make_unique<Twb_Party>());
  FParties.back()->FId = Id;
  return Count() - 1;
}

int Twb_PartyManager::IndexOf(uint16_t Id) const {
  for (int i = 0; i < Count(); ++i)
    if (FParties[size_t(i)]->FId == Id) return i;
  return -1;
}

Twb_Party* Twb_PartyManager::GetParty(int Index) const {
  return Index >= 0 && Index < Count() ? FParties[size_t(Index)].get() : nullptr;
}

void Twb_Group::AddMember(int32_t ManId) {
  if (ManId == FLeaderId) return;
  if (std::find(FMembers.begin(), FMembers.end(), ManId) != FMembers.end()) return;
  if (int(FMembers.size()) < kMembers) FMembers.push_back(ManId);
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

bool Twb_FactionManager::IsReservedSectName(const std::string& Name) {
  for (int i = 0; i < SectCount; ++i)
    if (GetSectName(SectCodes[i]) == Name) return true;
  return false;
}
