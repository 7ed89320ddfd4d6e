#include "testkit/house_bodies.h"

std::string Le16(uint16_t Value) { return {char(Value & 0xFF), char(Value >> 8)}; }

std::string Le32(uint32_t Value) { return Le16(uint16_t(Value & 0xFFFF)) + Le16(uint16_t(Value >> 16)); }

std::string PlotRecord(uint32_t Owner, uint8_t Plot, uint8_t Style, uint8_t Door1, uint8_t Door2,
                       uint8_t SignKind, const std::string& Sign, int SignLength) {
  std::string r = Le32(Owner) + Le32(0) + char(Plot) + char(Style) + char(Door1) + char(Door2) + char(SignKind);
  std::string field(17, '\0');
  field[0] = char(SignLength >= 0 ? SignLength : int(Sign.size()));
  field.replace(1, Sign.size() < 16 ? Sign.size() : 16, Sign.substr(0, 16));
  return r + field;
}

std::string PlotListBody(uint16_t Map, const std::vector<std::string>& Records) {
  std::string body = char(16) + Le16(Map);
  for (const std::string& r : Records) body += r;
  return body;
}

std::string PlotRecordBody(uint16_t Map, const std::string& Record) { return char(34) + Le16(Map) + Record; }

std::string HouseBody(uint8_t SubCode, const std::string& Fields) { return char(SubCode) + Fields; }
