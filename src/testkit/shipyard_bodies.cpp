/*
 * Builds single ship and supply records as raw bytes. Numbers go out low byte first and a name
 * follows its one-byte length; the mode decides which fields a record has.
 */
#include "testkit/shipyard_bodies.h"

namespace {

std::string LittleEndian(uint32_t Value, int Bytes) {
  std::string out;
  // 300 in two bytes gives 2C 01.
  for (int k = 0; k < Bytes; ++k) out += char(uint8_t(Value >> (8 * k)));
  return out;
}

std::string Named(const std::string& Name) { return std::string(1, char(uint8_t(Name.size()))) + Name; }

}  // namespace

std::string ShipMarketRecord(uint8_t Id, uint8_t Kind, int32_t Price, const std::string& Name) {
  return std::string{char(Id), char(Kind)} + LittleEndian(uint32_t(Price), 4) + Named(Name);
}

std::string ShipListRecord(uint8_t Mode, uint8_t Id, uint8_t Kind, const std::string& Name, int32_t Value) {
  // These modes keep only the low byte of Value; modes outside both tests drop it entirely.
  if (Mode == 1 || Mode == 6) return std::string(1, char(Kind)) + Named(Name) + char(uint8_t(Value));
  std::string out = std::string{char(Id), char(Kind)} + Named(Name);
  if (Mode == 4 || Mode == 5 || Mode == 7) out += LittleEndian(uint32_t(Value), 4);
  return out;
}

std::string SeaSupplyRecord(uint8_t Mode, uint8_t Kind, uint16_t Amount, uint16_t Maximum) {
  if (Mode == 1) return std::string(1, char(Kind)) + LittleEndian(Amount, 2);
  return std::string(1, char(Kind)) + LittleEndian(Maximum, 2) + LittleEndian(Amount, 2);
}
