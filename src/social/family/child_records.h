#pragma once
// The child records: one for every child the server has told this client
// of, on the current map or not, the own child included. An actor (the
// child on the map, children.h) can go at any time and is made again from
// its record when the child comes back into view; a travelling child's
// record also says where on its route it was and when.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/record_bytes.h"
#include "social/family/child_id_index.h"

// The 39-byte form of a child record (the child list of message 191/82, and
// the form a record is handed out in).
struct TChildListRecord {
  static constexpr size_t Bytes = 39;
  int32_t Id = 0;
  uint8_t Body = 0;
  uint8_t Look = 0;  // 128 and above: a girl
  uint16_t Equipment[3] = {0, 0, 0};  // shown pieces of slots 1, 3 and 6
  TShortString<16> Name;
  uint8_t Mode = 0;
  uint16_t WorkItem = 0;
  uint8_t WorkPlace = 0;
  uint16_t X = 0, Y = 0;
  uint16_t Disguise = 0;  // NPC code whose figure the child wears, 0 none
  // Reads one record; a short rest is a read error.
  void Read(RecordReader& R);
};

// The 35-byte walker record of message 191/101.
struct TWalkerRecord {
  static constexpr size_t Bytes = 35;
  int32_t Id = 0;
  uint8_t Body = 0;
  uint8_t Look = 0;
  uint16_t Equipment[3] = {0, 0, 0};
  TShortString<16> Name;
  uint8_t Mode = 0;
  uint16_t LocationCode = 0;
  uint8_t WalkedSeconds = 0;
  uint16_t Figure = 0;
  void Read(RecordReader& R);
};

struct TKidRecord {
  int32_t Id = 0;  // 0: empty
  uint8_t Body = 0;
  uint8_t Look = 0;
  uint16_t Equipment[3] = {0, 0, 0};
  TShortString<16> Name;
  uint8_t Mode = 0;
  uint16_t WorkItem = 0;
  uint16_t X = 0, Y = 0;
  uint16_t LocationCode = 0;
  uint8_t WalkedSeconds = 0;
  uint8_t WorkPlace = 0;
  uint32_t Stamp = 0;  // tick clock of the walker report or location change
  uint16_t Figure = 0;
};

class TDorv_KidManager {
public:
  static constexpr int32_t Capacity = 2800;
  // A walker record this much older than its report is dropped.
  static constexpr uint32_t WalkerLifetimeMs = 155000;

  // The record of child Id among the used ones, -1 when none.
  int32_t IndexOfKid(int32_t Id) const;
  // Stores a message record over the record of its id, else in the first
  // empty one, else at the end; answers its index, -1 when the table is
  // full (the record is then dropped).
  int32_t StoreWalker(const TWalkerRecord& Record);
  int32_t StoreKid(const TChildListRecord& Record);
  // The record in its 39-byte form (WorkPlace and disguise 0); -1 when none.
  int32_t GetKid(int32_t Id, TChildListRecord& Out) const;
  // Empties the record; -1 when there was none, else its index.
  int32_t RemoveKid(int32_t Id);
  void SetKidMode(int32_t Id, uint8_t Mode);
  // A point of city path City lies on the current map.
  bool IsCityPathHere(int32_t City) const;
  // Puts the walker of record Index on the map of city CityCode.
  void PlaceWalker(int32_t Index, int32_t CityCode);
  // Message 191/101: walker records to the end (a short rest is ignored).
  void LoadWalkerList(const std::string& Data);
  // A man came into view: his child, at his side, when it is with him.
  void ShowChildOfMan(int32_t ManId, int32_t ManIndex);
  // After a map change: the walkers of this city are put on it again.
  void PlaceWalkersOnMap();
  // Message 191/83: the server moved a walker to its next route.
  void SetWalkerLocation(int32_t Id, uint16_t LocationCode);
  // Drops the walker records older than their lifetime; actors stay.
  void ExpireWalkers();

  const TKidRecord& Record(int32_t Index) const { return FRecords[Index]; }
  int32_t FUsed = 0;  // records in use from the front

private:
  int32_t SlotFor(int32_t Id);
  void RestartWalk(int32_t Index, int32_t CityCode);
  TKidRecord FRecords[Capacity];
  TChildIdIndex<Capacity> FIndex;
};
extern std::unique_ptr<TDorv_KidManager> KidManager;

// A location code walked in city CityCode (code div 100 equals it).
inline bool LocationInCity(uint16_t LocationCode, int32_t CityCode) {
  return CityCode >= 0 && LocationCode / 100 == CityCode;
}
