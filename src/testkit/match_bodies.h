#pragma once
// The match server's records as the server sends them, for the tests of
// message 50's match and table rows, the benchmark and the scenario: the
// 153-byte game table, the 34-byte match entry and the 59-byte ranking row.
#include <cstdint>
#include <initializer_list>
#include <string>

class TMatchTableStore;

struct TTestSeat {
  uint8_t Number = 1;  // 1-16
  int32_t Id = 0;
  uint8_t Open = 1, Confirmed = 0, Camp = 0;
};

// A game table of Creator with its texts, counts and the seats given.
std::string MatchTableRecord(int32_t Creator, const std::string& Display, const std::string& Name,
                             uint8_t Players, uint8_t Limit, std::initializer_list<TTestSeat> Seats = {},
                             uint8_t State = 0);
// One entry of the table list (sub-code 57): the record's bytes 2 to 40.
std::string TableListEntry(int32_t Creator, const std::string& Display, const std::string& Name, uint8_t Players,
                           uint8_t Limit);
// A player's match values (sub-code 56).
std::string MatchEntry(int32_t Player, int32_t Score1, int32_t Score2, int32_t Rank, uint16_t Server,
                       const std::string& Tag);
// A row of the ranking history (sub-codes 59 and 68).
std::string RankingRowBytes(int32_t Id, const std::string& Server, int32_t Rank, const std::string& Name,
                            int32_t Wins, int32_t Second);

// The first free record of the store found by a walk from the first (the
// reference of the store's cursor), 0 when all are taken.
int32_t LinearFirstFree(const TMatchTableStore& Store);
