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
// 169/81: the field of racers, [id:4][speed][horse kind + 1] each (the
// horse kind given 0-based).
struct TRacerRecord {
  int32_t Id;
  uint8_t Speed, HorseKind;
};
std::string RaceFieldBody(std::initializer_list<TRacerRecord> Racers);

// 169/125, 134, 137: [a][b] place pairs of the boss events.
std::string PlacePairsBody(uint8_t SubCode, std::initializer_list<std::pair<uint8_t, uint8_t>> Pairs);
// 169/132: a tally, [id:4][option code:4][amount:4].
std::string TallyBody(int32_t Id, int32_t Code, int32_t Amount);
// 169/109, 187, 188: [id:4][value] display byte records.
std::string DisplayBytesBody(uint8_t SubCode, std::initializer_list<std::pair<int32_t, uint8_t>> Records);
// 169/44: the reward money, the bank's and [item:2][count] records.
std::string RewardsBody(int32_t Money, int32_t Bank, std::initializer_list<std::pair<uint16_t, uint8_t>> Items);
// One 47-byte suit record of 169/209: the key, then Fill.
std::string SuitRecordBytes(uint16_t Key, uint8_t Fill);
// 169/149 kind 1: the own points and three [rank][points:4][name] records.
struct TRankingRecord {
  uint8_t Rank;
  int32_t Points;
  std::string Name;
};
std::string RankingBody(int32_t OwnPoints, std::initializer_list<TRankingRecord> Records);
// 169/215 kind 1: [organisation:4][points:4] records, then the own points.
std::string OrgPointsBody(std::initializer_list<std::pair<uint32_t, uint32_t>> Orgs, uint32_t OwnPoints);
// 169/193: [player:4][title in a 15-byte field] records.
std::string PlayerTitlesBody(std::initializer_list<std::pair<int32_t, std::string>> Titles);
// 169/214: the count and [slot][value:4][text: 16-bit length] records.
struct TFamousSlotRecord {
  uint8_t Slot;
  uint32_t Value;
  std::string Text;
};
std::string FamousSlotsBody(std::initializer_list<TFamousSlotRecord> Records);
