#pragma once
// The directories of sects, parties and teams and the kid
// directory, as far as the receive handlers of the shell fill and read them.
//
// Least form until the characters subsystem is built: records of what the
// messages give, with the capacity rules the handlers rely on.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/map_object.h"

class Twb_Player;

// A sect of the directory: its id, name, master and the eight officer slots
// of a player-founded sect (two per post: slots 1-2 post 1 ... 7-8 post 4).
class Twb_Faction {
public:
  uint16_t FId = 0;
  std::string FName;  // GB, at most 20 bytes
  int32_t FMasterId = 0;
  int32_t FOfficerIds[8] = {};
  // The post (1-4) of the first officer slot holding the player; 0 none.
  int32_t PostOf(int32_t PlayerId) const;
};

// The sect directory: one record per sect id.
class Twb_FactionManager {
public:
  // The sect records; their filling from the server's sect messages comes
  // with the directory's own work.
  std::vector<Twb_Faction> FItems;
  // The index of the first record with that id (16-bit comparison), -1 none.
  int32_t IndexOf(int16_t Id) const;
  // The sect contest's sign-up is open.
  uint8_t FContestSignUp = 0;
  // One of the sect names a player's new sect may not take: the names of
  // the sect table.
  static bool IsReservedSectName(const std::string& Name);
  // Reads one sect record for a sect id (kept as it came).
  void ReadSect(uint16_t Id, const std::string& Record) { FSects[Id] = Record; }
  std::map<uint16_t, std::string> FSects;
};

// A party: the server's record of a team of players. It names its leader
// and members by player id and looks their directory records up when it
// changes them, so a record the directory frees is never reached through it.
class Twb_Party {
public:
  static constexpr int kMembers = 6;
  // The leader (nullptr when he is not in the player directory: no leader)
  // and the team name, cut to 20 bytes.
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
  // The slot of the first party with this id, -1 when none.
  int IndexOf(uint16_t Id) const;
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
};

// A team on the map: its leader and up to 6 members.
class Twb_Group {
public:
  static constexpr int kMembers = 6;
  void AddMember(int32_t ManId);
  // The member leaves the team; the leader and absent ids change nothing.
  void RemoveMember(int32_t ManId);
  int32_t FLeaderId = 0;
  std::string FName;  // GB
  std::vector<int32_t> FMembers;
  // The leader sends the members along: to another map, to a map of the
  // same group, around a point of the same map. At their least the last
  // move is kept.
  void MoveTeamToMap(int32_t Map, int32_t X, int32_t Y, uint8_t Direction) {
    FLastMove = {1, Map, X, Y, Direction};
  }
  void MoveTeamToNearMap(int32_t Map, int32_t X, int32_t Y, uint8_t Direction) {
    FLastMove = {2, Map, X, Y, Direction};
  }
  void MoveTeamOnMap(int32_t X, int32_t Y, uint8_t Direction) {
    FLastMove = {3, 0, X, Y, Direction};
  }
  struct TTeamMove {
    int32_t Kind = 0;  // 0 none, 1 to a map, 2 to a near map, 3 on the map
    int32_t Map = 0, X = 0, Y = 0;
    uint8_t Direction = 0;
  };
  TTeamMove FLastMove;
};

class Twb_GroupManager {
public:
  // The team led by Leader, created with Name when missing.
  Twb_Group& CreateGroup(int32_t Leader, const std::string& Name);
  void RemoveGroup(int32_t Leader);
  // The team led by Leader, nullptr when none.
  Twb_Group* FindGroup(int32_t Leader);
  // The team the man belongs to (as leader or member), nullptr when none.
  Twb_Group* GroupOf(int32_t ManId);
  // Rebuilds the team directory from the parties; at its least a count.
  void Refresh() { ++FRefreshes; }
  // Empties the directory (a map change).
  void Clear() { FGroups.clear(); }
  int32_t FRefreshes = 0;
  std::vector<Twb_Group> FGroups;
};

// The kid directory: told a man's id and index when he enters, refreshed at
// a map change.
class TDorv_KidManager {
public:
  void TellMan(int32_t Id, int Index) {
    FLastId = Id;
    FLastIndex = Index;
  }
  void Refresh() { ++FRefreshes; }
  // Zeroes the child record with this id; -1 when absent. At its least no
  // child record is held.
  int RemoveKid(int32_t) { return -1; }
  int32_t FLastId = 0;
  int FLastIndex = -1;
  int32_t FRefreshes = 0;
};

// Exist while the game world stage runs.
extern std::unique_ptr<Twb_FactionManager> FactionManager;
extern std::unique_ptr<Twb_PartyManager> PartyManager;
extern std::unique_ptr<Twb_GroupManager> GroupManager;
extern std::unique_ptr<TDorv_KidManager> KidManager;
