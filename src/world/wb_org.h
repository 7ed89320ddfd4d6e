#pragma once
// The organisation directory: the organisations the server has announced,
// found by id.
//
// Least form until the characters subsystem is built: records of id and
// name, added in order of announcement, and the look-ups the toolkit uses.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Twb_Organization {
public:
  // Reads one organisation entry after its id from the front of Body and
  // removes it: the 15 member ids, then the name (a length byte; at most 20
  // bytes kept). A truncated entry is a range error and takes nothing.
  void ReadRecord(std::string& Body);

  // The rank of the first place holding the player, -1 none: place 1 is
  // rank 1, places 2-3 rank 2, 4-7 rank 3, 8-15 rank 4.
  int32_t GetRankOf(int32_t PlayerId) const;

  int32_t FId = 0;
  std::string FName;  // GB, at most 20 bytes
  int32_t FMembers[15] = {};
};

class Twb_OrgManager {
public:
  // Most organisations the directory holds.
  static constexpr int kCapacity = 700;

  // Index of the organisation with this id, added when absent (its name
  // replaced when present); -1 when the directory is full.
  int Add(int32_t Id, const std::string& Name);
  // Index of the organisation with this id, added when absent; -1 when the
  // directory is full.
  int Add(int32_t Id);
  // The record at an index; nullptr outside 0..Count()-1.
  Twb_Organization* GetOrg(int Index);
  // Index of the organisation with this id, -1 when absent.
  int IndexOf(int32_t Id) const;
  // Number of records in use.
  int Count() const { return static_cast<int>(FOrgs.size()); }
  // The name at an index; empty outside 0..Count()-1.
  std::string GetName(int Index) const;

  // The organisations holding headquarters zones 1-9 at index 0-8 (0
  // none); zone 9 is the sea headquarters.
  uint16_t FZoneHolders[9] = {};
  // The zone whose headquarters is bid for, and the bid price the player
  // answers, placed as a bid on that zone.
  int32_t FBidZone = 0;
  void OnBidPrice(bool OK, int32_t Price);
  // The own character's rank in the own organisation (1 the leader), -1
  // when he belongs to none.
  int32_t GetMyRank() const { return FMyRank; }
  int32_t FMyRank = -1;
  // The headquarters holders of account message 157 sub-code 6, read from
  // its whole body: the sub-code, a count byte n, n organisation ids. The
  // first n entries take the ids; an id beyond the eighth is a range error
  // that keeps those already taken.
  void ReadHqHolders(const std::string& Body);

private:
  std::vector<Twb_Organization> FOrgs;
};

// Exists while the game world stage runs.
extern std::unique_ptr<Twb_OrgManager> OrgManager;

// The command menu's answer to its dissolution question: OK sends the
// password typed.
void DissolveOrgAnswer(bool OK, const std::string& Text);
// The command menu's answer to its merge question: OK sends the merge with
// the organisation named, unless it is the own one.
void MergeOrgAnswer(bool OK, const std::string& Text);
