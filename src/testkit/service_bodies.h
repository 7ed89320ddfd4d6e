#pragma once
// Message bodies of the social services, built byte by byte for tests and
// fuzz seeds: the results of 26 with fields, the short-message results of
// 151, the jail list of 175 and the mercenary lists of 183. The mail bodies
// (62, 63, 70 and 26's text results) are MailBodies'.
#include <cstdint>
#include <string>
#include <vector>

namespace ServiceBodies {

// 26/14: the escort goods handed over: charges, item code, durability,
// count.
std::string EscortGoodsResult(uint8_t Charges, uint16_t Code, uint16_t Durability, uint8_t Count);
// 151: sub-code, int32 points left.
std::string ShortMessageBody(uint8_t SubCode, int32_t Points);

struct TPrisoner {
  int32_t Id;
  int32_t ReleaseTime;
};
// 175/1: the jail map (uint16), then per prisoner the id and release time.
std::string JailListBody(uint16_t JailMap, const std::vector<TPrisoner>& Prisoners);
// 175/2: the rescue result: map, prisoner id, result (1 done, 2 money, 3
// offline).
std::string RescueResultBody(uint16_t JailMap, int32_t Id, uint8_t Result);

struct TMercenaryRecord {
  uint8_t KindRow;  // 1-10
  std::string Name;
  uint8_t Level;
  int32_t Experience, Qi, MaxQi;
  uint8_t Mode;
};
// 183/3 or 183/7: the count byte, then each mercenary.
std::string MercenaryListBody(uint8_t SubCode, const std::vector<TMercenaryRecord>& List);

}  // namespace ServiceBodies
