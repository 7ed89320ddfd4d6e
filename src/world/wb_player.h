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

  int32_t FId = 0;
  std::string FName;  // GB, at most 16 bytes
};

class Twb_PlayerManager {
public:
  // Index of the player with this id, added when absent.
  int FindOrAdd(int32_t Id);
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
