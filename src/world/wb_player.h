#pragma once
// The player directory: the players the server has announced, found by id or
// by name, with the world-wide title holders and scene NPC placements that
// other messages set.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/id_slot_map.h"

class Twb_Player {
public:
  // Directory records come from a pool of freed ones, as the men do.
  static void* operator new(size_t Size);
  static void operator delete(void* Memory, size_t Size) noexcept;
  const std::string& GetName() const { return FName; }
  // The texts are cut to their field's bytes: 16, 16, 8, 8 and 20.
  void SetName(const std::string& Name) {
    FName = Name.substr(0, 16);
    FPlateName.clear();
    FPlateNameOf.clear();
  }
  void SetNickname(const std::string& Nickname) { FNickname = Nickname.substr(0, 16); }
  const std::string& GetSectName() const { return FSectName; }
  void SetSectName(const std::string& Name) { FSectName = Name.substr(0, 8); }
  const std::string& GetSectTitle() const { return FSectTitle; }
  void SetSectTitle(const std::string& Title) { FSectTitle = Title.substr(0, 8); }
  void SetOrgName(const std::string& Name) { FOrgName = Name.substr(0, 20); }
  // The name as chat lines show it: every double-byte A1 40 becomes A1 B7;
  // a name ending in a lone lead byte A1 shows empty.
  std::string GetDisplayName() const;
  // Reads one directory entry (after its id) from the front of Body and
  // removes it: name (repaired), nickname, figure, look, sect, organisation
  // and party, then the cached sect and organisation names. A truncated
  // entry is a range error and takes nothing.
  void ReadEntry(std::string& Body);

  int32_t FId = 0;
  std::string FName;      // GB, at most 16 bytes
  std::string FNickname;  // GB, at most 16 bytes
  uint16_t FSectId = 0;
  std::string FSectName;  // at most 8 bytes
  std::string FSectTitle; // at most 8 bytes
  uint16_t FOrgId = 0;
  std::string FOrgName;   // at most 20 bytes
  std::string FTitle;     // the title the contests give (169/193), at most 15 bytes
  int16_t FPartyId = 0;
  uint8_t FFigure = 0, FLook = 0;
  int32_t FMaxQi = 100;
  uint8_t FPregnant = 0;
  uint8_t FHasChild = 0;
  uint8_t FEventState = 0;  // set by the event messages; 4 to 10 show an event picture
  std::string FTag;       // the tag text of the match server's side
  uint8_t FMarkA = 0, FMarkB = 0;
  // The name as plates draw it (Twb_Man::GetDisplayName) and the name it
  // was made of; made again when the two differ.
  mutable std::string FPlateName, FPlateNameOf;
};

// Where a scene NPC of a listed kind stands.
struct TSceneNpcPlace {
  uint16_t Kind = 0;
  int32_t Map = 0;
  int32_t X = 0;
  int32_t Y = 0;
};

class Twb_PlayerManager {
public:
  // Most players the directory holds.
  static constexpr int kCapacity = 2800;

  Twb_PlayerManager();
  ~Twb_PlayerManager();

  // Adds a new record with this id (an id already held is not looked for)
  // in the lowest empty slot, or at the used count; -1 when all slots are
  // in use.
  int Add(int32_t Id);
  // The record at Index reads its entry from the front of Body.
  void ReadEntry(int Index, std::string& Body);
  // The lowest slot of a record with this id, -1 when none: by the index of
  // ids kept as records come and go. IndexOfScan finds the same by looking
  // at every slot.
  int IndexOf(int32_t Id) const;
  int IndexOfScan(int32_t Id) const;
  // The slot of the first record with this name (ASCII letters compared
  // without regard to case), -1 when none.
  int IndexOfName(const std::string& Name) const;
  // Removes the first record with this id after its offline notice; the
  // player's child goes with it. Nothing when absent.
  void Remove(int32_t Id);
  // The record in a slot; nullptr outside 0..FUsed-1 and for an empty slot.
  Twb_Player* GetPlayer(int Index) const;
  void ClearOrgId(uint16_t OrgId);
  void ReplaceOrgId(uint16_t OldId, uint16_t NewId);
  // A leaving player (PlayerId not 0) and every member of a removed sect
  // (SectId not 0) lose sect, sect name and title.
  void ClearSect(int32_t PlayerId, int16_t SectId);
  // Sect titles: two bytes skipped, then 13-byte entries of an id and a
  // name field of 8 bytes; a trailing partial entry is ignored.
  void SetSectTitles(const std::string& Body);
  void SetPregnant(const std::vector<int32_t>& Ids);
  void ClearPregnant(const std::vector<int32_t>& Ids);
  void MarkPregnantMan(int32_t Id);
  // The change of the first world-title holder's look (On 1 saves his look
  // once, 0 puts it back).
  void ChangeTitleHolder(uint8_t On);

  int32_t FCount = 0;  // records held
  int32_t FUsed = 0;   // slots in use; every slot from it on is empty
  // The own side's tag on the match server, set by a contest message.
  std::string FOwnTag;
  std::vector<int32_t> FAuraList;  // drawn with the list aura, at most 256
  uint8_t FSavedLook = 0;
  int32_t FArtFirstId = 0;
  int32_t FChangedId = 0;
  int32_t FWarGodId = 0;
  int32_t FFigureRankIds[4] = {};
  int32_t FWorldTitleIds[3] = {};
  // The title the contests gave last (169/193).
  std::string FLatestTitle;
  int32_t FAuraIds[3] = {};
  uint8_t FSceneNpcFlags[7] = {};  // 1..6 used
  TSceneNpcPlace FSceneNpcPlaces[19];
  TSceneNpcPlace FContestNpcPlaces[2];

private:
  std::vector<std::unique_ptr<Twb_Player>> FItems;
  // Id -> the lowest slot holding it (an id may be held more than once).
  TIdSlotMap<kCapacity> FLowestSlot;
};

// Exists while the game world stage runs.
extern std::unique_ptr<Twb_PlayerManager> PlayerManager;

// The directory record of the player with this id; null when unknown or
// without the directory.
Twb_Player* FindPlayerById(int32_t Id);

// The reserved range of low player ids (game masters and other reserved
// accounts): ids up to ReservedPlayerIdLast. Lists mark only players above
// it as online.
constexpr int32_t ReservedPlayerIdLast = 300;
inline bool IsReservedPlayerId(int32_t Id) { return Id <= ReservedPlayerIdLast; }
