#include "testkit/contest_bodies.h"

#include <cstring>

namespace {

std::string Word(uint16_t Value) { return std::string{char(Value & 0xFF), char(Value >> 8)}; }

// A fixed text field of Capacity bytes after its length byte.
std::string Field(const std::string& Text, size_t Capacity) {
  std::string field(1 + Capacity, '\0');
  const size_t length = Text.size() < Capacity ? Text.size() : Capacity;
  field[0] = char(length);
  field.replace(1, length, Text.substr(0, length));
  return field;
}

}  // namespace

std::string ContestName(const std::string& Name) { return char(Name.size()) + Name; }

std::string ContestDateTime(double Days) {
  std::string bytes(8, '\0');
  std::memcpy(bytes.data(), &Days, 8);
  return bytes;
}

std::string MatchAccountBody(const std::string& Account, const std::string& Password) {
  return "\x01" + Account + Password;
}

std::string KingTeamRecordBytes(const std::string& Password, std::initializer_list<std::string> Members) {
  std::string record = Field(Password, 8);
  size_t n = 0;
  for (const std::string& member : Members) {
    if (n++ == 10) break;
    record += Field(member, 16);
  }
  for (; n < 10; ++n) record += Field("", 16);
  return record;
}

std::string KingPrizesBody(std::initializer_list<std::pair<uint16_t, uint16_t>> Prizes) {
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
  for (const TRacerRecord& r : Racers) body += ContestId(r.Id) + char(r.Speed) + char(r.Rank + 1);
  return body;
}
