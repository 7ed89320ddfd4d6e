/*
 * Builds the match server's records as byte strings for tests. Each builder starts from a
 * zero-filled string of the record's full size and writes into it at fixed offsets: whole numbers
 * with the low byte first, texts through PutSlot as a length byte and the text. Bytes that are not
 * written therefore stay 0, and the size does not depend on the texts. LinearFirstFree builds
 * nothing; it only searches a store.
 */
#include "testkit/match_bodies.h"

#include "platform/record_bytes.h"
#include "shell/match_store.h"

namespace {

// A short text slot of 1 + N bytes.
void PutSlot(std::string& Bytes, size_t At, size_t N, const std::string& Text) {
  // The cut keeps a long text out of the next field: Display at 6 with N = 15 ends at byte 21, and
  // Name begins at 22.
  const std::string cut = Text.substr(0, N);
  Bytes[At] = char(cut.size());
  Bytes.replace(At + 1, cut.size(), cut);
}

}  // namespace

std::string MatchTableRecord(int32_t Creator, const std::string& Display, const std::string& Name,
                             uint8_t Players, uint8_t Limit, std::initializer_list<TTestSeat> Seats,
                             uint8_t State) {
  std::string r(153, '\0');
  r[1] = char(State);
  StoreLE32(r, 2, uint32_t(Creator));
  PutSlot(r, 6, 15, Display);
  PutSlot(r, 22, 16, Name);
  r[39] = char(Players);
  r[40] = char(Limit);
  for (const TTestSeat& seat : Seats) {
    // A seat takes 7 bytes, so seat 1 starts at 41 and seat 16 at 146, ending on the record's last
    // byte, 152. Number must be 1 to 16.
    const size_t at = 41 + 7 * size_t(seat.Number - 1);
    StoreLE32(r, at, uint32_t(seat.Id));
    r[at + 4] = char(seat.Open);
    r[at + 5] = char(seat.Confirmed);
    r[at + 6] = char(seat.Camp);
  }
  return r;
}

std::string TableListEntry(int32_t Creator, const std::string& Display, const std::string& Name, uint8_t Players,
                           uint8_t Limit) {
  // The cut moves each offset down by 2: Creator lands at 0, Display at 4, Name at 20 and the two
  // counts at 37 and 38.
  return MatchTableRecord(Creator, Display, Name, Players, Limit).substr(2, 39);
}

std::string MatchEntry(int32_t Player, int32_t Score1, int32_t Score2, int32_t Rank, uint16_t Server,
                       const std::string& Tag) {
  std::string e(34, '\0');
  StoreLE32(e, 0, uint32_t(Player));
  StoreLE32(e, 4, uint32_t(Score1));
  StoreLE32(e, 8, uint32_t(Score2));
  StoreLE32(e, 12, uint32_t(Rank));
  e[16] = char(Server & 0xFF);
  e[17] = char(Server >> 8);
  PutSlot(e, 18, 15, Tag);
  return e;
}

std::string RankingRowBytes(int32_t Id, const std::string& Server, int32_t Rank, const std::string& Name,
                            int32_t Wins, int32_t Second) {
  std::string r(59, '\0');
  StoreLE32(r, 0, uint32_t(Id));
  PutSlot(r, 6, 15, Server);
  StoreLE32(r, 22, uint32_t(Rank));
  PutSlot(r, 26, 16, Name);
  StoreLE32(r, 43, uint32_t(Wins));
  StoreLE32(r, 47, uint32_t(Second));
  return r;
}

int32_t LinearFirstFree(const TMatchTableStore& Store) {
  // Records count from 1, which leaves 0 free to mean none; a Creator of 0 marks a free record.
  for (int32_t i = 1; i <= TMatchTableStore::Count; ++i)
    if (Store.At(i).Creator == 0) return i;
  return 0;
}
