#pragma once
// The match server's stores of the stage controller: the game tables, the
// ranking history and the box-opening ranking. Filled by message 50, cleared by the login reply.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A fixed text slot of 1 + N bytes at Bytes: a length byte and N bytes, of
// which the first length bytes (at most N) count.
std::string ReadShortSlot(const char* Bytes, size_t N);

// One seat of a game table.
struct TMatchSeat {
  int32_t Id = 0;         // 0 empty
  uint8_t Open = 0;       // 1 open
  uint8_t Confirmed = 0;  // 1 confirmed
  uint8_t Camp = 0;       // 0 camp one, 1 camp two
};

// One cross-server game table, 153 bytes on the wire: byte 0, state
// option, creator (0 marks a free record), display text[15], name[16],
// players, limit, 16 seats of 7 bytes.
struct TMatchTable {
  static constexpr size_t WireSize = 153;
  static constexpr int32_t Seats = 16;
  uint8_t Byte0 = 0;
  uint8_t State = 0;
  int32_t Creator = 0;
  std::string Display;  // at most 15 bytes
  std::string Name;     // at most 16 bytes
  uint8_t Players = 0;
  uint8_t Limit = 0;
  TMatchSeat Seat[Seats];  // seat 1 at [0]
  // From the wire layout; missing bytes at the end read as 0.
  static TMatchTable Read(const std::string& Bytes);
};

// The 500 tables, index 1 to 500. Taking a record searches from a cursor
// below which every record is taken, so that a long list is filled without
// walking the taken ones again.
class TMatchTableStore {
public:
  static constexpr int32_t Count = 500;
  // Index 1-500; any other index is a range error.
  TMatchTable& At(int32_t Index);
  const TMatchTable& At(int32_t Index) const;
  // The first index whose creator is Creator, 0 when none.
  int32_t Find(int32_t Creator) const;
  // The first free index, 0 when all are taken.
  int32_t FirstFree();
  // Clears one record (a freed table).
  void Free(int32_t Index);
  void Clear();

private:
  std::array<TMatchTable, Count> FTables;
  int32_t FFreeFrom = 1;  // every record below it is taken
};

// One row of the ranking history, 59 bytes on the wire: id (non-zero for a
// used row), 2 unused, server text[15], rank, name[16], wins, a second
// count, 8 unused.
struct TRankingRow {
  static constexpr size_t WireSize = 59;
  int32_t Id = 0;
  std::string Server;  // at most 15 bytes
  int32_t Rank = 0;
  std::string Name;  // at most 16 bytes
  int32_t Wins = 0;
  int32_t Second = 0;
  // From exactly WireSize bytes.
  static TRankingRow Read(const char* Bytes);
};
inline constexpr int32_t RankingRows = 1000;

// One row of the box-opening ranking, 42 bytes: two int32s, boxes opened,
// player name[16], server name[12].
struct TBoxRankRecord {
  static constexpr size_t WireSize = 42;
  int32_t First = 0, Second = 0, Boxes = 0;
  std::string Name;    // at most 16 bytes
  std::string Server;  // at most 12 bytes
  static TBoxRankRecord Read(const char* Bytes);
};
inline constexpr int32_t BoxRankingRows = 20;
