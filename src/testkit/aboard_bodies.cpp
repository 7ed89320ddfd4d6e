/*
 * Builds ship message bodies for tests, with numbers written low byte first. Three of the builders
 * put the sub-code in front, while SeaShipRecord returns a bare record. Lists carry no count, so
 * their entries simply run to the end of the body.
 */
#include "testkit/aboard_bodies.h"

namespace {

void PutI32(std::string& Out, int32_t Value) {
  for (int k = 0; k < 4; ++k) Out += char(uint8_t(uint32_t(Value) >> (8 * k)));
}

void PutU16(std::string& Out, uint16_t Value) {
  Out += char(uint8_t(Value));
  Out += char(uint8_t(Value >> 8));
}

}  // namespace

// The name's length goes into one byte, so it matches only up to 255 bytes: a name of 260 would be
// announced as 4.
std::string GoAboardBody(int32_t Ship, uint8_t Kind, const std::string& Name,
                         const std::vector<std::array<uint8_t, 3>>& Parts) {
  std::string body(1, char(30));
  PutI32(body, Ship);
  body += char(Kind);
  body += char(uint8_t(Name.size()));
  body += Name;
  for (const auto& part : Parts) body.append(part.begin(), part.end());
  return body;
}

std::string SeaShipRecord(int32_t Id, uint8_t Kind, const std::string& Name, uint16_t MaxHull, uint16_t Hull,
                          uint16_t X, uint16_t Y) {
  std::string record;
  PutI32(record, Id);
  record += char(Kind);
  record += char(uint8_t(Name.size()));
  record += Name;
  for (uint16_t v : {MaxHull, Hull, X, Y}) PutU16(record, v);
  return record;
}

std::string CrewJobsBody(uint8_t Result, const std::vector<std::pair<int32_t, uint8_t>>& Jobs) {
  // The braces make a string of two characters; parentheses would mean 20 copies of Result.
  std::string body{char(20), char(Result)};
  for (const auto& [id, job] : Jobs) {
    PutI32(body, id);
    body += char(job);
  }
  return body;
}

std::string SuppliesBody(const std::vector<std::pair<uint8_t, uint16_t>>& Supplies) {
  std::string body(1, char(33));
  for (const auto& [kind, count] : Supplies) {
    body += char(kind);
    PutU16(body, count);
  }
  return body;
}
