/*
 * Builds message bodies for the social services by joining single bytes and little-endian numbers
 * from Le. Each body opens with its sub-code, given by the caller or fixed in the function.
 */
#include "testkit/service_bodies.h"

namespace ServiceBodies {

namespace {

// The low byte comes first: Le(300, 2) gives 2C 01. Higher bytes that do not fit are dropped.
std::string Le(uint32_t Value, int Bytes) {
  std::string bytes;
  for (int i = 0; i < Bytes; ++i) bytes += char((Value >> (8 * i)) & 0xFF);
  return bytes;
}

}  // namespace

std::string EscortGoodsResult(uint8_t Charges, uint16_t Code, uint16_t Durability, uint8_t Count) {
  // Starting from a std::string makes each + append a byte; two chars alone would be added as
  // numbers.
  return std::string(1, char(14)) + char(Charges) + Le(Code, 2) + Le(Durability, 2) + char(Count);
}

std::string ShortMessageBody(uint8_t SubCode, int32_t Points) {
  return std::string(1, char(SubCode)) + Le(uint32_t(Points), 4);
}

std::string JailListBody(uint16_t JailMap, const std::vector<TPrisoner>& Prisoners) {
  std::string body = std::string(1, char(1)) + Le(JailMap, 2);
  for (const TPrisoner& p : Prisoners) body += Le(uint32_t(p.Id), 4) + Le(uint32_t(p.ReleaseTime), 4);
  return body;
}

std::string RescueResultBody(uint16_t JailMap, int32_t Id, uint8_t Result) {
  return std::string(1, char(2)) + Le(JailMap, 2) + Le(uint32_t(Id), 4) + char(Result);
}

std::string MercenaryListBody(uint8_t SubCode, const std::vector<TMercenaryRecord>& List) {
  // The count and the name lengths are single bytes, so either must stay within 255 to match what
  // follows.
  std::string body = std::string(1, char(SubCode)) + char(List.size());
  for (const TMercenaryRecord& m : List)
    body += std::string(1, char(m.KindRow)) + char(m.Name.size()) + m.Name + char(m.Level) +
            Le(uint32_t(m.Experience), 4) + Le(uint32_t(m.Qi), 4) + Le(uint32_t(m.MaxQi), 4) + char(m.Mode);
  return body;
}

}  // namespace ServiceBodies
