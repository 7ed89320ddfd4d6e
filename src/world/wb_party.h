#pragma once
// The directories of parties and teams and the kid directory, as far as the receive handlers of the shell fill and read them.
//
// Least form until the characters subsystem is built: records of what the
// messages give, with the capacity rules the handlers rely on.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/map_object.h"

class Twb_Player;

// A party: the server's record of a team of players. It names its leader
// and members by player id and looks their directory records up when it
// changes them, so a record the directory frees is never reached through it.
class Twb_Party {
public:
  static constexpr int kMembers = 6;
  // The team name's field: the name a party or a team keeps is cut to it.
  static constexpr size_t NameBytes = 20;
  // The leader (nullptr when he is not in the player directory: no leader)
  // and the team name, cut to NameBytes.
  void SetLeaderAndName(const Twb_Player* Leader, const std::string& Name);
  // Appends the player while fewer than six members are held; a player
  // already held is not looked for.
  void AddMember(const Twb_Player& Player);
  // The first member with this id loses his party id and leaves the list;
  // the members after him move up.
  void RemoveMember(int32_t PlayerId);
  // The leader and every member lose their party id.
  void ClearMemberLinks() const;
  uint16_t FId = 0;
  std::string FName;      // GB, at most 20 bytes
  int32_t FLeaderId = 0;  // 0: no leader in the directory
  int32_t FMembers[kMembers] = {};
  uint8_t FMemberCount = 0;
};

// The directory of every party the client has heard of, whether or not its
// members are on the current map. Slots keep their place; a removed party
// leaves a hole that the next party fills.
class Twb_PartyManager {
public:
  static constexpr int kCapacity = 2000;
  Twb_PartyManager();
  ~Twb_PartyManager();
  // The slot of the party with this id (ids are unique: Add replaces), -1
  // when none; found through an index. IndexOfByScan is the plain scan of
  // the slots that the index is measured against.
  int IndexOf(uint16_t Id) const;
  int IndexOfByScan(uint16_t Id) const;
  // Removes a party with this id, then makes an empty one in the lowest
  // empty slot (or at the used count); its slot, -1 when all are in use.
  int Add(uint16_t Id);
  // The first party with this id: its players lose their party id, its
  // slot empties and the used count drops past the empty slots below it.
  void Remove(uint16_t Id);
  // The party in a slot; nullptr outside the used slots and for a hole.
  Twb_Party* GetParty(int Index) const;
  int32_t FUsed = 0;   // slots in use; every slot from it on is empty
  int32_t FCount = 0;  // parties held

private:
  std::unique_ptr<Twb_Party> FItems[kCapacity];
  // Party id -> slot, -1 none.
  std::vector<int32_t> FSlotOfId;
};

class Twb_Man;

// A team on the map: the characters of one party, its leader and up to six
// members. It names them by id and looks them up when it uses them, so a
// character that leaves the map is never reached through it; each character
// in it on the map points back to it (Twb_Man::FGroup, FGroupId, the
// leader's FIsGroupLeader). Made and freed only by the team manager.
class Twb_Group {
public:
  static constexpr int kMembers = 6;
  // The leader's character is made in the character manager when absent
  // and linked as leader.
  Twb_Group(int32_t LeaderId, const std::string& Name);
  // The leader's link, key and leader flag are cleared, and every member's
  // link (the members keep their key).
  ~Twb_Group();
  Twb_Group(const Twb_Group&) = delete;
  Twb_Group& operator=(const Twb_Group&) = delete;
  // Appends the character unless the team is full or holds him; the own
  // man's team becomes the own team.
  void AddMember(Twb_Man& Man);
  // The first member with this id leaves (his link and key cleared, the
  // members after him move up); the leader's id removes the whole team,
  // which frees this object; the own id clears the own team.
  void RemoveMember(int32_t Id);
  // The members' ids and points at the member offsets from (X, Y) to the
  // team scene change (after the ordinary and the near scene change) and
  // the team position request; nothing without members.
  void SendSceneChange(uint16_t Map, uint16_t X, uint8_t Direction, uint16_t Y);
  void SendSceneRechange(uint16_t Map, uint16_t X, uint8_t Direction, uint16_t Y);
  void SendPositions(uint16_t X, uint16_t Y, uint8_t Direction);
  // The own team's walk led by the own man (wb_party_team_walk.cpp): the
  // leader walks to (X, Y) and the members are sent to their places of the
  // formation behind his destination, on free cells of the ground or scene,
  // or reachable ones of the building grid.
  void TeamWalk(int32_t X, int32_t Y);
  void TeamWalkBuilding(int32_t X, int32_t Y);
  // The member in a place (0 to FCount - 1) when on the map, else nullptr.
  Twb_Man* MemberMan(int Place) const;

  // GB, the party's name: at most Twb_Party::NameBytes, cut on a character
  // boundary, since every team founded (message 42) keeps one and a team
  // may be founded again and again.
  std::string FName;
  int32_t FLeaderId = 0;  // the key of the team
  int32_t FCount = 0;     // members besides the leader
  int32_t FMembers[kMembers] = {};
};

// The teams of the characters on the map. Slots keep their place; a removed
// team leaves a hole that the next one fills. The leader's id finds the
// lowest slot of its teams through an index.
class Twb_GroupManager {
public:
  static constexpr int kCapacity = 2800;
  Twb_GroupManager();
  ~Twb_GroupManager();
  // The team in a slot; nullptr outside the used slots and for a hole.
  Twb_Group* GetGroup(int Index) const;
  // The first team (lowest slot) with this leader; nullptr or -1 when none.
  Twb_Group* FindGroup(int32_t LeaderId) const { return GetGroup(IndexOfGroup(LeaderId)); }
  int32_t IndexOfGroup(int32_t LeaderId) const;
  // The same by the plain scan of the slots; the reference the index is
  // measured against.
  int32_t IndexOfGroupByScan(int32_t LeaderId) const;
  // A new team in the lowest empty slot (another with the key is not looked
  // for); the own character's becomes the own team. Its slot, -1 when all
  // are in use.
  int32_t CreateGroup(int32_t LeaderId, const std::string& Name);
  // The character joins the first team of the leader; -1 when there is none
  // or it is full, else its slot.
  int32_t AddToGroup(int32_t LeaderId, Twb_Man& Man);
  // The first team of the leader goes, its links cleared; the used count
  // stays.
  void RemoveGroup(int32_t LeaderId);
  // Every team goes (a map change).
  void Clear();
  // Teams for the characters on the map from the party directory: the first
  // character of a party makes its leader's team, the others join it.
  // Existing teams stay.
  void RebuildGroups();

  int32_t FCount = 0;
  int32_t FUsed = 0;  // slots in use; every slot from it on is empty
  Twb_Group* FOwnGroup = nullptr;

private:
  void IndexSlot(int32_t LeaderId);
  std::unique_ptr<Twb_Group> FItems[kCapacity];
  // Leader id -> lowest slot of his teams.
  std::unordered_map<int32_t, int32_t> FSlotOfLeader;
};

// Exist while the game world stage runs.
extern std::unique_ptr<Twb_PartyManager> PartyManager;
extern std::unique_ptr<Twb_GroupManager> GroupManager;
