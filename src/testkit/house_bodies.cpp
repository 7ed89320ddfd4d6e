/*
 * Builds byte strings for tests of the house and land messages by joining little-endian fields and
 * raw bytes. A record from PlotRecord goes on to PlotListBody or PlotRecordBody, which put a
 * sub-code and the map before it, while HouseBody puts a sub-code before ready-made fields.
 * Callers must pass fields in wire order, since the builders join what they get without checking
 * it.
 */
#include "testkit/house_bodies.h"
#include "testkit/le_fields.h"

std::string PlotRecord(uint32_t Owner, uint8_t Plot, uint8_t Style, uint8_t Door1, uint8_t Door2,
                       uint8_t SignKind, const std::string& Sign, int SignLength) {
  std::string r = Le32(Owner) + Le32(0) + char(Plot) + char(Style) + char(Door1) + char(Door2) + char(SignKind);
  std::string field(17, '\0');
  // A SignLength of 0 or more changes this byte alone: 200 with the text "Li" stores 200, yet the
  // field stays 17 bytes and the record 30.
  field[0] = char(SignLength >= 0 ? SignLength : int(Sign.size()));
  field.replace(1, Sign.size() < 16 ? Sign.size() : 16, Sign.substr(0, 16));
  return r + field;
}

std::string PlotListBody(uint16_t Map, const std::vector<std::string>& Records) {
  // No record count is written: two 30-byte records give 3 + 60 = 63 bytes.
  std::string body = char(16) + Le16(Map);
  for (const std::string& r : Records) body += r;
  return body;
}

std::string PlotRecordBody(uint16_t Map, const std::string& Record) { return char(34) + Le16(Map) + Record; }

std::string HouseBody(uint8_t SubCode, const std::string& Fields) { return char(SubCode) + Fields; }

namespace {
std::string ShortString16(const std::string& Name) {
  std::string field(17, '\0');
  // The length is capped like the text, so the two agree: "Wang" gives 4, its four letters and 12
  // zeros.
  field[0] = char(Name.size() < 16 ? Name.size() : 16);
  field.replace(1, Name.size() < 16 ? Name.size() : 16, Name.substr(0, 16));
  return field;
}
}  // namespace

std::vector<std::string> HouseServiceBodies() {
  const std::string entry = Le16(45001) + Le16(0) + Le16(10);
  // The explicit 8 is needed because the literal starts with a zero byte, where a plain C string
  // would end. Low byte first this is 0x4008000000000000, or 1.5 * 2.
  const std::string threeDays("\x00\x00\x00\x00\x00\x00\x08\x40", 8);  // the double 3.0
  return {
      HouseBody(44, ""),
      HouseBody(45, Le16(28007)),
      HouseBody(46, Le16(2) + entry + Le16(59001) + Le16(0) + Le16(1)),
      HouseBody(47, Bytes({0})),
      HouseBody(48, Le16(1) + entry),
      HouseBody(49, Bytes({1})),
      HouseBody(50, Le16(2) + ShortString16("Li") + ShortString16("Wang")),
      HouseBody(51, Le32(7001) + Bytes({2}) + "Li" + Le16(1) + entry),
      HouseBody(52, Bytes({0})),
      HouseBody(53, Bytes({2}) + "Li" + Bytes({4}) + "Wang"),
      HouseBody(54, Bytes({3, 40}) + Le32(1200) + Le16(80)),
      HouseBody(55, Le16(45001)),
      HouseBody(56, Le16(45001) + Le16(0) + Bytes({0, 2, 0})),
      HouseBody(57, ""),
      HouseBody(58, Le32(7001)),
      HouseBody(59, Le32(7001) + Le32(1001)),
      HouseBody(60, ""),
      HouseBody(61, Bytes({1, 2})),
      HouseBody(62, Le32(7001) + Le32(59001)),
      HouseBody(63, Le32(7001)),
      HouseBody(64, Bytes({4, 3})),
      HouseBody(65, Le32(7001)),
      HouseBody(67, Le32(7001)),
      HouseBody(68, Le16(3)),
      HouseBody(70, Le16(3) + Le16(4)),
      HouseBody(71, ""),
      HouseBody(72, Le16(3)),
      HouseBody(73, Le16(3)),
      HouseBody(74, Le32(7001) + Bytes({5}) + "wish"),
      HouseBody(75, Le32(7001) + Bytes({6, 4}) + "wish"),
      HouseBody(76, Bytes({6})),
      HouseBody(77, Bytes({1})),
      HouseBody(78, Le16(31)),
      HouseBody(80, Le16(45001) + Bytes({1})),
      HouseBody(81, Le16(45001) + Bytes({1})),
      HouseBody(91, Bytes({1, 1})),
      HouseBody(92, Le16(40)),
      HouseBody(93, Le32(1001) + Le16(40)),
      HouseBody(94, ""),
      HouseBody(95, Bytes({3, 1})),
      HouseBody(96, Le32(7001)),
      HouseBody(98, threeDays),
      HouseBody(99, Bytes({1}) + Le16(125)),
  };
}
