#pragma once
// The player directory: the players the server has announced, found by id or
// by name.
//
// Least form until the characters subsystem is built: records of id and name,
// and the look-ups the per-character settings use.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Twb_Player {
public:
  const std::string& GetName() const { return FName; }
  // The name as chat lines show it: every double-byte A1 40 becomes A1 B7;
  // a name ending in a lone lead byte A1 shows empty.
  std::string GetDisplayName() const;
  void SetNickname(const std::string& Nickname) { FNickname = Nickname.substr(0, 16); }
  // Reads one directory entry (after its id) from the front of Body and
  // removes it: name, nickname, figure, look, sect, organisation and party.
  // A truncated entry is a range error and takes nothing.
  void ReadEntry(std::string& Body);

  int32_t FId = 0;
  std::string FName;      // GB, at most 16 bytes
  std::string FNickname;  // GB, at most 16 bytes
  uint8_t FFigure = 0, FLook = 0;
  uint16_t FSectId = 0;
  uint16_t FOrgId = 0;
  int16_t FPartyId = 0;
  std::string FTag;       // the tag text of the match server's side
  int32_t FMaxQi = 0;
};

class Twb_PlayerManager {
public:
  // Most players the directory holds.
  static constexpr int kCapacity = 2800;

  // Index of the player with this id, added when absent; a full directory
  // is a range error.
  int FindOrAdd(int32_t Id);
  // The record at Index reads its entry from the front of Body.
  void ReadRecord(int Index, std::string& Body);
  // Index of the player with this id, -1 when absent.
  int IndexOf(int32_t Id) const;
  // Index of the player with this name (ASCII letters compared without
  // regard to case), -1 when absent.
  int IndexOfName(const std::string& Name) const;
  // Removes the player with this id; nothing when absent.
  void RemovePlayer(int32_t Id);
  // The record at an index; nullptr outside 0..Count()-1.
  Twb_Player* GetPlayer(int Index) const;
  int Count() const { return static_cast<int>(FPlayers.size()); }
  // The own side's tag on the match server, set by a contest message.
  std::string FOwnTag;

private:
  std::vector<std::unique_ptr<Twb_Player>> FPlayers;
};

// Exists while the game world stage runs.
extern std::unique_ptr<Twb_PlayerManager> PlayerManager;

// The reserved range of low player ids (game masters and other reserved
// accounts): ids up to ReservedPlayerIdLast. Lists mark only players above
// it as online.
constexpr int32_t ReservedPlayerIdLast = 300;
inline bool IsReservedPlayerId(int32_t Id) { return Id <= ReservedPlayerIdLast; }
