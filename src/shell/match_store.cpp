/*
 * Decodes table and ranking records from raw bytes at fixed offsets and keeps the tables in an
 * array addressed from 1 to Count. Two small readers serve all the records. A Creator of 0 marks a
 * free table, and FFreeFrom is where the search for one begins.
 */
#include "shell/match_store.h"

#include <algorithm>
#include <cstring>

#include "platform/errors.h"

namespace {

// Lowest byte first: 2C 01 00 00 gives 300. The cast to uint8_t keeps bytes above 7F from
// sign-extending.
int32_t Int32At(const char* Bytes) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | uint8_t(Bytes[i]);
  return int32_t(value);
}

}  // namespace

// The slot takes N + 1 bytes; a length byte of 20 with N = 15 yields 15 characters.
std::string ReadShortSlot(const char* Bytes, size_t N) {
  const size_t length = std::min<size_t>(uint8_t(Bytes[0]), N);
  return std::string(Bytes + 1, length);
}

TMatchTable TMatchTable::Read(const std::string& Bytes) {
  // Short input is padded with zeros, so every offset below can be read.
  std::string b = Bytes.substr(0, WireSize);
  b.resize(WireSize, '\0');
  const char* p = b.data();
  TMatchTable t;
  t.Byte0 = uint8_t(p[0]);
  t.State = uint8_t(p[1]);
  t.Creator = Int32At(p + 2);
  t.Display = ReadShortSlot(p + 6, 15);
  t.Name = ReadShortSlot(p + 22, 16);
  t.Players = uint8_t(p[39]);
  t.Limit = uint8_t(p[40]);
  // Seven bytes a seat: seat 0 starts at 41, seat 1 at 48.
  for (int32_t k = 0; k < Seats; ++k) {
    const char* s = p + 41 + 7 * k;
    t.Seat[k] = {Int32At(s), uint8_t(s[4]), uint8_t(s[5]), uint8_t(s[6])};
  }
  return t;
}

TMatchTable& TMatchTableStore::At(int32_t Index) {
  if (Index < 1 || Index > Count) throw ERangeError("table index out of range");
  return FTables[size_t(Index - 1)];
}

const TMatchTable& TMatchTableStore::At(int32_t Index) const {
  if (Index < 1 || Index > Count) throw ERangeError("table index out of range");
  return FTables[size_t(Index - 1)];
}

// Returns an index from 1, or 0 when nothing matches.
int32_t TMatchTableStore::Find(int32_t Creator) const {
  for (int32_t i = 0; i < Count; ++i)
    if (FTables[size_t(i)].Creator == Creator) return i + 1;
  return 0;
}

// Does not reserve the table: until its Creator is set, the next call returns the same index.
int32_t TMatchTableStore::FirstFree() {
  while (FFreeFrom <= Count && FTables[size_t(FFreeFrom - 1)].Creator != 0) ++FFreeFrom;
  return FFreeFrom <= Count ? FFreeFrom : 0;
}

void TMatchTableStore::Free(int32_t Index) {
  // A bad index throws here, before the free mark moves.
  At(Index) = TMatchTable{};
  FFreeFrom = std::min(FFreeFrom, Index);
}

void TMatchTableStore::Clear() {
  FTables.fill(TMatchTable{});
  FFreeFrom = 1;
}

// The caller must supply 51 readable bytes; no length is checked.
TRankingRow TRankingRow::Read(const char* Bytes) {
  TRankingRow r;
  r.Id = Int32At(Bytes);
  r.Server = ReadShortSlot(Bytes + 6, 15);
  r.Rank = Int32At(Bytes + 22);
  r.Name = ReadShortSlot(Bytes + 26, 16);
  r.Wins = Int32At(Bytes + 43);
  r.Second = Int32At(Bytes + 47);
  return r;
}

TBoxRankRecord TBoxRankRecord::Read(const char* Bytes) {
  TBoxRankRecord r;
  r.First = Int32At(Bytes);
  r.Second = Int32At(Bytes + 4);
  r.Boxes = Int32At(Bytes + 8);
  r.Name = ReadShortSlot(Bytes + 12, 16);
  r.Server = ReadShortSlot(Bytes + 29, 12);
  return r;
}
