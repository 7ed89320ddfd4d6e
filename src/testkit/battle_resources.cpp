/*
 * Packs each record into a string of fixed size, low byte first by shifting, so the bytes do not
 * depend on the host. Bytes that no field sets are 0x5A in the 8-byte records and zero in
 * SceneRecordBytes.
 */
#include "testkit/battle_resources.h"

#include <algorithm>

std::string MapRoleRecord(uint8_t Row, uint8_t Col, uint16_t Template, uint8_t Side) {
  std::string r(8, '\x5A');
  r[0] = char(Row);
  r[1] = char(Col);
  r[2] = char(Template & 0xFF);
  r[3] = char(Template >> 8);
  r[4] = char(Side);
  return r;
}

std::string TalkLineRecord(uint16_t Speaker, int32_t TextId) {
  std::string r(8, '\x5A');
  r[0] = char(Speaker & 0xFF);
  r[1] = char(Speaker >> 8);
  for (int k = 0; k < 4; ++k) r[size_t(2 + k)] = char(uint32_t(TextId) >> (8 * k));
  return r;
}

std::string SceneRecordBytes(const std::string& Name, uint8_t Slot, int32_t LengthByte) {
  std::string r(12, '\0');
  const size_t n = std::min<size_t>(Name.size(), 10);
  // The name "ab" stores 2, or 200 when LengthByte is 200.
  r[0] = char(LengthByte >= 0 ? LengthByte : int32_t(n));
  std::copy_n(Name.begin(), n, r.begin() + 1);
  r[11] = char(Slot);
  return r;
}
