#pragma once
// The sect directory: every sect of the world (the 42 built-in ones and the
// sects players found) with its name, master and officers; the holders of
// the titled posts of the built-in sects, the flags of the sect contest and
// the own character's sect membership state.
#include <cstdint>
#include <memory>
#include <string>

// A sect of the directory: its id, name, master and the eight officer slots
// of a player-founded sect (two per post: slots 1-2 post 1 ... 7-8 post 4).
class Twb_Faction {
public:
  uint16_t FId = 0;
  std::string FName;  // GB, at most 20 bytes
  int32_t FMasterId = 0;
  int32_t FOfficerIds[8] = {};  // officer slots 1-8 at 0-7; 0 vacant
  // The post (1-4) of the first officer slot holding the player; 0 none.
  int32_t PostOf(int32_t PlayerId) const;
};

class Twb_FactionManager {
public:
  static constexpr int kCapacity = 700;
  static constexpr int kPostRows = 17, kPosts = 7, kContestSects = 12;
  // Bytes of one sect record of message 67.
  static constexpr size_t SectRecordBytes = 47;

  // The built-in sects 1-42 in slots 0-41; the contest sect ids set.
  Twb_FactionManager();
  ~Twb_FactionManager();

  // The slot of the first record with this id (16-bit comparison), -1 none.
  int32_t IndexOf(int16_t Id) const;
  // A new record with this id in the lowest empty slot, or at the used
  // count; an id already held is not looked for. -1 when all slots are used.
  int32_t Add(int16_t Id);
  // Add, then the id, the name (at most 20 bytes) and the master; nothing
  // when the directory is full.
  void AddSect(int32_t MasterId, int16_t Id, const std::string& Name);
  // The record in a slot; nullptr outside the used slots and for a hole.
  Twb_Faction* GetFaction(int32_t Index) const;
  // The master of the sect, -1 when the sect is not held.
  int32_t GetMaster(int16_t Id) const;
  bool IsMaster(int16_t Id, int32_t PlayerId) const;
  // The player holds either slot of the post (1-4); another post number is
  // a range error.
  bool HoldsPost(int16_t Id, int32_t PlayerId, int32_t Post) const;
  // The player (not 0) is recorded as the holder of post Post (1-7) in the
  // post row of the sect; false for a sect without a row or another post.
  bool IsSectRecordHolder(int32_t SectId, int32_t PlayerId, int32_t Post) const;
  // Officer slot 1-8 of the sect of the player (his directory record's sect,
  // sect 0 without a record) := PlayerId; nothing for another slot or a sect
  // not held.
  void SetOfficer(uint8_t Slot, int32_t PlayerId);
  void ClearMaster(int16_t Id);
  // Frees the first record with this id; the used count drops to one past
  // the highest slot still held and the sect's players lose sect, name and
  // title. Nothing when absent.
  void Remove(int16_t Id);
  // Message 67: Count records of 47 bytes from the front of Body (master:4,
  // id:2, name length:1, name:8, eight officer ids:4), then the sect names
  // cached in the player records are rewritten. A record that is not whole
  // ends the reading (a range error) before the names are rewritten.
  void ReadSectRecords(uint16_t Count, const std::string& Body);
  // Message 47 sub-code 5, the body after the sub-code: a group count, then
  // per group a sect id byte, a holder count n and n holder ids. A sect id
  // above 100 gives the first-art title holder and ends the reading; so do
  // a sect without a post row, a group of more than 7 holders and a
  // negative holder id. What was read stays.
  void ReadPostHolders(const std::string& Body);
  // The title of the first post (rows 1-17, posts 1-7) the player holds;
  // sects 19, 32, 33 and 36 give the female title for figure codes 128 and
  // up. Empty for player 0, a listed contest player or no post.
  std::string GetPostTitle(int32_t PlayerId, uint8_t Figure) const;

  // The name of sect 10-41 in the fixed sect name table of plates and
  // labels; empty for other ids.
  static const std::string& GetTableSectName(int32_t SectId);
  // One of the names of the fixed sect name table, which a player's new
  // sect may not take.
  static bool IsReservedSectName(const std::string& Name);

  int32_t FUsed = 0;   // slots in use; every slot from it on is empty
  int32_t FCount = 0;  // records held
  std::unique_ptr<Twb_Faction> FItems[kCapacity];
  // Holders of posts 1-7 of the post rows 1-17 (the entries of
  // SectPostRows, GetSectIndex) at [row - 1][post - 1]; 0 vacant.
  int32_t FPostHolders[kPostRows][kPosts] = {};
  uint8_t FContestOpen = 0;  // the sect contest is running
  struct TContestSect {
    uint16_t SectId = 0;
    uint8_t Flag = 0;
  };
  TContestSect FContestSects[kContestSects];
  uint8_t FOwnTrainee = 0;  // the own character is a trainee of a founded sect
  uint8_t FOwnFounded = 0;  // the own character has founded a sect before
};

// Exists while the game world stage runs.
extern std::unique_ptr<Twb_FactionManager> FactionManager;
