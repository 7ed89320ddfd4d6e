#pragma once
// Bodies of the contest message 169 as the server sends them (sub-code
// first), for the tests of the tournament and champion-king handlers.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

// A name as the answers carry it: a length byte and the bytes.
std::string ContestName(const std::string& Name);
// A date-time as the answers carry it: the 8 bytes of the double.
std::string ContestDateTime(double Days);
// 169/1: the match account and password, 10 bytes each as given.
std::string MatchAccountBody(const std::string& Account, const std::string& Password);
// A champion-king team of 179 bytes: the password, then the members (the
// captain first), each in its fixed field.
std::string KingTeamRecordBytes(const std::string& Password, std::initializer_list<std::string> Members);
// 169/175: the prize records (item code, quantity).
std::string KingPrizesBody(std::initializer_list<std::pair<uint16_t, uint16_t>> Prizes);
// 169/7: the place, the result and the earlier choices.
std::string PrizeChoiceBody(uint8_t Place, uint8_t Result, std::initializer_list<uint16_t> Codes);
// A player or fighter id as the messages carry it: 4 bytes, little-endian.
std::string ContestId(int32_t Id);
// [id:4][byte] records: the role offers and states (169/21, 22, 24).
std::string RoleSlotRecords(std::initializer_list<std::pair<int32_t, uint8_t>> Records);
// 169/37's [id:4][kind][B][C] records.
struct TRoleMarkRecord {
  int32_t Id;
  uint8_t Kind, B, C;
};
std::string RoleMarkRecords(std::initializer_list<TRoleMarkRecord> Records);
// 169/81: the field of racers, [id:4][speed][rank + 1] each (the rank
// given 0-based).
struct TRacerRecord {
  int32_t Id;
  uint8_t Speed, Rank;
};
std::string RaceFieldBody(std::initializer_list<TRacerRecord> Racers);
