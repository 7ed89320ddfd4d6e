/*
 * Keeps parties by party id and map teams by leader id, each in fixed slots with an index beside
 * them that must change together with the slots. Both store people as ids and look the records up
 * at each use, so a missing player or character is simply skipped. RebuildGroups turns party
 * records into teams for the characters present. The manager's FOwnGroup is a bare pointer into
 * the team slots, so whatever frees a team must clear it.
 */
#include "world/wb_party.h"

#include <algorithm>

#include "engine/wb_bounded.h"
#include "net/wb_msgsender.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

std::unique_ptr<Twb_PartyManager> PartyManager;
std::unique_ptr<Twb_GroupManager> GroupManager;

namespace {

Twb_Player* FindPlayerRecord(int32_t Id) {
  return PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(Id)) : nullptr;
}

void ClearPartyId(int32_t PlayerId) {
  if (Twb_Player* player = FindPlayerRecord(PlayerId)) player->FPartyId = 0;
}

}  // namespace

// A missing leader is stored as id 0, which ClearMemberLinks and RebuildGroups take as no leader.
void Twb_Party::SetLeaderAndName(const Twb_Player* Leader, const std::string& Name) {
  FLeaderId = Leader ? Leader->FId : 0;
  FName = GbPrefix(Name, NameBytes);
}

void Twb_Party::AddMember(const Twb_Player& Player) {
  if (FMemberCount < kMembers) FMembers[FMemberCount++] = Player.FId;
}

// Only the first FMemberCount entries are searched, so the zeros behind them never match. Removing
// 8 from 7, 8, 9 leaves 7, 9 and a cleared third place. An id not in the list changes nothing, not
// even the player's party id.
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

// One entry for each value of a 16-bit id, so IndexOf can index without a range check.
Twb_PartyManager::Twb_PartyManager() : FSlotOfId(65536, -1) {}
Twb_PartyManager::~Twb_PartyManager() = default;

int Twb_PartyManager::IndexOf(uint16_t Id) const { return FSlotOfId[Id]; }

int Twb_PartyManager::IndexOfByScan(uint16_t Id) const {
  for (int i = 0; i < FUsed; ++i)
    if (FItems[i] && FItems[i]->FId == Id) return i;
  return -1;
}

int Twb_PartyManager::Add(uint16_t Id) {
  // Removing first keeps ids unique and frees the old slot for reuse, so -1 can come only for an
  // id that was not held while all slots are full.
  Remove(Id);
  int slot = 0;
  while (slot < FUsed && FItems[slot]) ++slot;
  if (slot >= kCapacity) return -1;
  FItems[slot] = std::make_unique<Twb_Party>();
  FItems[slot]->FId = Id;
  FSlotOfId[Id] = slot;
  if (slot == FUsed) ++FUsed;
  ++FCount;
  return slot;
}

// The links are cleared while the party still exists, since its member list is needed for that.
// The used count then passes over older holes too: with slot 3 empty, removing the party in slot 4
// takes it from 5 to 3 if slot 2 is held.
void Twb_PartyManager::Remove(uint16_t Id) {
  const int slot = IndexOf(Id);
  if (slot < 0) return;
  FItems[slot]->ClearMemberLinks();
  FItems[slot].reset();
  FSlotOfId[Id] = -1;
  --FCount;
  while (FUsed > 0 && !FItems[FUsed - 1]) --FUsed;
}

Twb_Party* Twb_PartyManager::GetParty(int Index) const {
  return Index >= 0 && Index < FUsed ? FItems[Index].get() : nullptr;
}

// --- Teams on the map --------------------------------------------------------

namespace {

Twb_Man* FindMan(int32_t Id) { return wb_Mans ? wb_Mans->FindMan(Id) : nullptr; }

// Compares the object itself, not the id.
bool IsOwnMan(const Twb_Man& Man) { return wb_Mans && wb_Mans->MyRole == &Man; }

// Where each member place stands from the leader's point in the team
// requests.
constexpr int32_t MemberOffsets[Twb_Group::kMembers][2] = {{8, 0}, {-8, 0}, {4, 6}, {-4, -6}, {-4, 6}, {4, -6}};

// FCount never exceeds kMembers, so each member has a row of offsets. With the leader at (100,
// 50), the member in place 0 goes to (108, 50) and the one in place 3 to (96, 44).
std::vector<Twb_MsgSender::TTeamPlace> MemberPlaces(const Twb_Group& Team, uint16_t X, uint16_t Y) {
  std::vector<Twb_MsgSender::TTeamPlace> places;
  for (int i = 0; i < Team.FCount; ++i)
    places.push_back({Team.FMembers[i], X + MemberOffsets[i][0], Y + MemberOffsets[i][1]});
  return places;
}

}  // namespace

// Links only the leader's character; CreateGroup is what makes it the own team. Without a
// character manager the team exists with no link.
Twb_Group::Twb_Group(int32_t LeaderId, const std::string& Name)
    : FName(GbPrefix(Name, Twb_Party::NameBytes)), FLeaderId(LeaderId) {
  Twb_Man* leader = FindMan(LeaderId);
  if (!leader && wb_Mans) leader = wb_Mans->GetMan(wb_Mans->AddMan(LeaderId));
  if (!leader) return;
  leader->FGroup = this;
  leader->FGroupId = LeaderId;
  leader->FIsGroupLeader = 1;
}

// A link is cleared only if it still points here, because the character may have joined another
// team since.
Twb_Group::~Twb_Group() {
  if (Twb_Man* leader = FindMan(FLeaderId); leader && leader->FGroup == this) {
    leader->FGroup = nullptr;
    leader->FGroupId = 0;
    leader->FIsGroupLeader = 0;
  }
  for (int i = 0; i < FCount; ++i)
    if (Twb_Man* man = FindMan(FMembers[i]); man && man->FGroup == this) man->FGroup = nullptr;
}

Twb_Man* Twb_Group::MemberMan(int Place) const {
  return Place >= 0 && Place < FCount ? FindMan(FMembers[Place]) : nullptr;
}

void Twb_Group::AddMember(Twb_Man& Man) {
  // A full team and a member already held are both ignored without a sign, so AddToGroup tests for
  // a full team itself.
  if (FCount >= kMembers || std::find(FMembers, FMembers + FCount, Man.FId) != FMembers + FCount) return;
  FMembers[FCount++] = Man.FId;
  Man.FGroup = this;
  Man.FGroupId = FLeaderId;
  if (IsOwnMan(Man) && GroupManager) GroupManager->FOwnGroup = this;
}

void Twb_Group::RemoveMember(int32_t Id) {
  int32_t* const end = FMembers + FCount;
  // The id leaves the list even when its character is off the map; only the links need the
  // character.
  if (int32_t* found = std::find(FMembers, end, Id); found != end) {
    if (Twb_Man* man = FindMan(Id); man && man->FGroup == this) {
      man->FGroup = nullptr;
      man->FGroupId = 0;
    }
    std::copy(found + 1, end, found);
    FMembers[--FCount] = 0;
  }
  if (Id == FLeaderId) {
    // Frees this team: nothing of it is touched after.
    if (GroupManager) GroupManager->RemoveGroup(FLeaderId);
    // The return is required: RemoveGroup can destroy this object, and it has already dealt with
    // the own team.
    return;
  }
  if (wb_Mans && wb_Mans->MyRole && wb_Mans->MyRole->FId == Id && GroupManager)
    GroupManager->FOwnGroup = nullptr;
}

void Twb_Group::SendSceneChange(uint16_t Map, uint16_t X, uint8_t Direction, uint16_t Y) {
  // The leader's point serves only as the origin of the members' places here, whereas
  // SendPositions passes it on as well.
  if (FCount > 0 && MsgSender) MsgSender->SendTeamSceneChange(Map, Direction, MemberPlaces(*this, X, Y));
}

void Twb_Group::SendSceneRechange(uint16_t Map, uint16_t X, uint8_t Direction, uint16_t Y) {
  SendSceneChange(Map, X, Direction, Y);
}

void Twb_Group::SendPositions(uint16_t X, uint16_t Y, uint8_t Direction) {
  if (FCount > 0 && MsgSender) MsgSender->SendTeamPosition(X, Y, Direction, MemberPlaces(*this, X, Y));
}

Twb_GroupManager::Twb_GroupManager() = default;
// Clear runs while the slots and the index still exist, and each team's destructor unlinks its
// characters.
Twb_GroupManager::~Twb_GroupManager() { Clear(); }

Twb_Group* Twb_GroupManager::GetGroup(int Index) const {
  return Index >= 0 && Index < FUsed ? FItems[Index].get() : nullptr;
}

// The -1 can go straight to GetGroup, which answers nullptr; FindGroup and AddToGroup rely on
// this.
int32_t Twb_GroupManager::IndexOfGroup(int32_t LeaderId) const {
  const auto found = FSlotOfLeader.find(LeaderId);
  return found == FSlotOfLeader.end() ? -1 : found->second;
}

int32_t Twb_GroupManager::IndexOfGroupByScan(int32_t LeaderId) const {
  for (int32_t i = 0; i < FUsed; ++i)
    if (FItems[i] && FItems[i]->FLeaderId == LeaderId) return i;
  return -1;
}

// Call it after the slots have changed. If a leader had teams in slots 2 and 5 and slot 2 was
// emptied, the scan now finds 5; with no team left the entry goes.
void Twb_GroupManager::IndexSlot(int32_t LeaderId) {
  const int32_t slot = IndexOfGroupByScan(LeaderId);
  if (slot < 0)
    FSlotOfLeader.erase(LeaderId);
  else
    FSlotOfLeader[LeaderId] = slot;
}

int32_t Twb_GroupManager::CreateGroup(int32_t LeaderId, const std::string& Name) {
  int32_t slot = 0;
  while (slot < FUsed && FItems[slot]) ++slot;
  if (slot >= kCapacity) return -1;
  FItems[slot] = std::make_unique<Twb_Group>(LeaderId, Name);
  if (slot == FUsed) ++FUsed;
  ++FCount;
  const auto known = FSlotOfLeader.find(LeaderId);
  // The index must name the leader's lowest slot: a new team in slot 2 replaces an entry of 5, but
  // one in slot 5 leaves an entry of 2 alone.
  if (known == FSlotOfLeader.end() || known->second > slot) FSlotOfLeader[LeaderId] = slot;
  if (wb_Mans && wb_Mans->MyRole && wb_Mans->MyRole->FId == LeaderId) FOwnGroup = FItems[slot].get();
  return slot;
}

int32_t Twb_GroupManager::AddToGroup(int32_t LeaderId, Twb_Man& Man) {
  const int32_t slot = IndexOfGroup(LeaderId);
  Twb_Group* team = GetGroup(slot);
  if (!team || team->FCount >= Twb_Group::kMembers) return -1;
  team->AddMember(Man);
  // Repeats what AddMember does, but also covers an own man who was already in the team, where
  // AddMember returns early.
  if (IsOwnMan(Man)) FOwnGroup = team;
  return slot;
}

void Twb_GroupManager::RemoveGroup(int32_t LeaderId) {
  const int32_t slot = IndexOfGroup(LeaderId);
  if (slot < 0) return;
  // The team leaves its slot before it is freed, so that nothing reaches it
  // while its links are cleared.
  std::unique_ptr<Twb_Group> team = std::move(FItems[slot]);
  --FCount;
  if (FOwnGroup == team.get()) FOwnGroup = nullptr;
  // The slot is already empty here, or the scan would find the team being removed.
  IndexSlot(LeaderId);
  team.reset();
}

// Unlike RemoveGroup this resets the used count, so new teams start again from slot 0.
void Twb_GroupManager::Clear() {
  for (int32_t i = 0; i < FUsed; ++i) FItems[i].reset();
  FSlotOfLeader.clear();
  FCount = 0;
  FUsed = 0;
  FOwnGroup = nullptr;
}

void Twb_GroupManager::RebuildGroups() {
  if (!wb_Mans || !PartyManager) return;
  // Marks, by party slot, the parties whose team this pass has already tried to make.
  std::vector<uint8_t> started(Twb_PartyManager::kCapacity, 0);
  // The bound is read again on each round because making a team may add the leader's character to
  // the manager.
  for (int i = 0; i < wb_Mans->UsedCount; ++i) {
    Twb_Man* man = wb_Mans->GetMan(i);
    if (!man || !man->FPlayer || man->FPlayer->FPartyId == 0) continue;
    const int slot = PartyManager->IndexOf(uint16_t(man->FPlayer->FPartyId));
    const Twb_Party* party = PartyManager->GetParty(slot);
    // A party whose leader is unknown or has no player record gets no team.
    if (!party || party->FLeaderId == 0 || !FindPlayerRecord(party->FLeaderId)) continue;
    if (!started[size_t(slot)]) {
      started[size_t(slot)] = 1;
      Twb_Group* team = GetGroup(CreateGroup(party->FLeaderId, party->FName));
      // The leader is not listed as a member. If characters 8, 7 and 9 of leader 7's party are met
      // in that order, 8 starts the team and joins it, 7 is passed over and 9 is added, giving
      // members 8 and 9. When CreateGroup finds no slot, team is null.
      if (team && man->FId != party->FLeaderId) team->AddMember(*man);
    } else if (man->FId != party->FLeaderId) {
      AddToGroup(party->FLeaderId, *man);
    }
  }
  // The own man's link is right whether he leads a team, is a member or has none.
  FOwnGroup = wb_Mans->MyRole ? wb_Mans->MyRole->FGroup : nullptr;
}
