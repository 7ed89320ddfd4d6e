/*
 * Builds bodies and records of the contest message from values a test gives. Word and ContestId
 * write little-endian numbers, Field writes fixed-size text and ContestName text of varying size;
 * the other functions chain these behind a sub-code or return bare records. Most lists carry no
 * count, so their end follows from the length of the body. No state is kept between calls.
 */
#include "testkit/contest_bodies.h"

#include <cstring>

namespace {

std::string Word(uint16_t Value) { return std::string{char(Value & 0xFF), char(Value >> 8)}; }

// A fixed text field of Capacity bytes after its length byte.
std::string Field(const std::string& Text, size_t Capacity) {
  // The field is always 1 + Capacity bytes: longer text is cut, shorter text is padded with zeros,
  // and the length byte gives the bytes kept.
  std::string field(1 + Capacity, '\0');
  const size_t length = Text.size() < Capacity ? Text.size() : Capacity;
  field[0] = char(length);
  field.replace(1, length, Text.substr(0, length));
  return field;
}

}  // namespace

// The name is written whole, without cutting or padding, so it must be at most 255 bytes for the
// length byte to be right.
std::string ContestName(const std::string& Name) { return char(Name.size()) + Name; }

std::string ContestDateTime(double Days) {
  std::string bytes(8, '\0');
  // Copies the bytes in the host's own order, which is the little-endian form only on a
  // little-endian machine.
  std::memcpy(bytes.data(), &Days, 8);
  return bytes;
}

std::string MatchAccountBody(const std::string& Account, const std::string& Password) {
  // Nothing is padded here, so the caller must pass both texts at full width; a short account
  // would move the password forward.
  return "\x01" + Account + Password;
}

std::string KingTeamRecordBytes(const std::string& Password, std::initializer_list<std::string> Members) {
  std::string record = Field(Password, 8);
  size_t n = 0;
  for (const std::string& member : Members) {
    // At an eleventh member n becomes 11 and the loop ends, so no padding follows. With three
    // members n is 3 and seven empty fields are added, which keeps the record at 9 + 10 * 17 = 179
    // bytes.
    if (n++ == 10) break;
    record += Field(member, 16);
  }
  for (; n < 10; ++n) record += Field("", 16);
  return record;
}

std::string KingPrizesBody(std::initializer_list<std::pair<uint16_t, uint16_t>> Prizes) {
  // 0xAF is the sub-code 175.
  std::string body = "\xAF";
  for (const auto& [code, quantity] : Prizes) body += Word(code) + Word(quantity);
  return body;
}

std::string PrizeChoiceBody(uint8_t Place, uint8_t Result, std::initializer_list<uint16_t> Codes) {
  std::string body{char(7), char(Place), char(Result)};
  for (uint16_t code : Codes) body += Word(code);
  return body;
}

std::string ContestId(int32_t Id) {
  std::string bytes;
  // The unsigned cast keeps the shifts free of sign bits; -2 gives FE FF FF FF.
  for (int i = 0; i < 4; ++i) bytes += char((uint32_t(Id) >> (8 * i)) & 0xFF);
  return bytes;
}

std::string RoleSlotRecords(std::initializer_list<std::pair<int32_t, uint8_t>> Records) {
  std::string bytes;
  for (const auto& [id, value] : Records) bytes += ContestId(id) + char(value);
  return bytes;
}

std::string RoleMarkRecords(std::initializer_list<TRoleMarkRecord> Records) {
  std::string bytes;
  for (const TRoleMarkRecord& r : Records) bytes += ContestId(r.Id) + char(r.Kind) + char(r.B) + char(r.C);
  return bytes;
}

std::string RaceFieldBody(std::initializer_list<TRacerRecord> Racers) {
  std::string body = "\x51";
  // Horse kind 0 is sent as 1. The sum is cut to one byte, so 255 would be sent as 0.
  for (const TRacerRecord& r : Racers) body += ContestId(r.Id) + char(r.Speed) + char(r.HorseKind + 1);
  return body;
}

std::string PlacePairsBody(uint8_t SubCode, std::initializer_list<std::pair<uint8_t, uint8_t>> Pairs) {
  std::string body(1, char(SubCode));
  for (const auto& [a, b] : Pairs) body += std::string{char(a), char(b)};
  return body;
}

std::string TallyBody(int32_t Id, int32_t Code, int32_t Amount) {
  return char(132) + ContestId(Id) + ContestId(Code) + ContestId(Amount);
}

std::string DisplayBytesBody(uint8_t SubCode, std::initializer_list<std::pair<int32_t, uint8_t>> Records) {
  // A char in front of a string becomes its first byte, so the sub-code simply precedes the
  // records.
  return char(SubCode) + RoleSlotRecords(Records);
}

std::string RewardsBody(int32_t Money, int32_t Bank, std::initializer_list<std::pair<uint16_t, uint8_t>> Items) {
  std::string body = char(44) + ContestId(Money) + ContestId(Bank);
  for (const auto& [item, count] : Items) body += Word(item) + char(count);
  return body;
}

// Here parentheses are right: 45 copies of Fill after the two key bytes, 47 in all.
std::string SuitRecordBytes(uint16_t Key, uint8_t Fill) { return Word(Key) + std::string(45, char(Fill)); }

std::string RankingBody(int32_t OwnPoints, std::initializer_list<TRankingRecord> Records) {
  std::string body = std::string{char(149), char(1)} + ContestId(OwnPoints);
  // The names vary in length, so a reader finds the next record only through the length byte of
  // each name.
  for (const TRankingRecord& r : Records) body += char(r.Rank) + ContestId(r.Points) + ContestName(r.Name);
  return body;
}

std::string OrgPointsBody(std::initializer_list<std::pair<uint32_t, uint32_t>> Orgs, uint32_t OwnPoints) {
  std::string body{char(215), char(1)};
  for (const auto& [org, points] : Orgs) body += ContestId(int32_t(org)) + ContestId(int32_t(points));
  // The own points come last and no count is written: two organisations give 2 + 2 * 8 + 4 = 22
  // bytes, the last four being the own points.
  return body + ContestId(int32_t(OwnPoints));
}

std::string PlayerTitlesBody(std::initializer_list<std::pair<int32_t, std::string>> Titles) {
  std::string body(1, char(193));
  // A title field is 1 + 15 bytes, so the records have a fixed size of 4 + 16 = 20 bytes.
  for (const auto& [id, title] : Titles) body += ContestId(id) + Field(title, 15);
  return body;
}

std::string FamousSlotsBody(std::initializer_list<TFamousSlotRecord> Records) {
  // The count is one byte, and the texts below use a 16-bit length where ContestName has a single
  // byte.
  std::string body{char(214), char(Records.size())};
  for (const TFamousSlotRecord& r : Records)
    body += char(r.Slot) + ContestId(int32_t(r.Value)) + Word(uint16_t(r.Text.size())) + r.Text;
  return body;
}
