/*
 * Lays out two route files and two child record forms as little-endian byte strings. The Put
 * helpers append to a string the caller owns, and the public functions call them in field order,
 * so the order of the calls is the layout. Both record forms start with the same head from PutHead
 * and differ only in their tails.
 */
#include "testkit/child_route_writer.h"

namespace {

// Writes the low 16 bits and drops the rest, which lets Put32 pass its two halves, low one first.
void Put16(std::string& Out, uint32_t V) {
  Out += char(V & 0xFF);
  Out += char(V >> 8 & 0xFF);
}

void Put32(std::string& Out, uint32_t V) {
  Put16(Out, V & 0xFFFF);
  Put16(Out, V >> 16);
}

void PutName(std::string& Out, const std::string& Name) {
  const size_t n = Name.size() < 16 ? Name.size() : 16;
  Out += char(n);
  Out += Name.substr(0, n);
  Out.append(16 - n, '\0');
}

// The shared head is 4 + 2 + 3 codes of 2 + 17 for the name + 1 = 30 bytes. A field added here
// moves the tail of both record forms.
void PutHead(std::string& Out, const TChildRecordFields& C) {
  Put32(Out, uint32_t(C.Id));
  Out += char(C.Body);
  Out += char(C.Look);
  for (uint16_t code : C.Equipment) Put16(Out, code);
  PutName(Out, C.Name);
  Out += char(C.Mode);
}

}  // namespace

std::string ChildLineFileBytes(const std::vector<TRouteLineFields>& Lines, std::optional<uint16_t> DeclaredCount) {
  std::string out;
  Put16(out, DeclaredCount ? *DeclaredCount : uint16_t(Lines.size()));
  for (const TRouteLineFields& l : Lines) {
    out += char(l.Line);
    Put16(out, l.Map);
    Put16(out, l.NextCode);
    // Always 20 points, so a line keeps its size of 1 + 2 + 2 + 80 + 1 = 86 bytes; further points
    // are left out.
    for (size_t i = 0; i < 20; ++i) {
      const auto p = i < l.Points.size() ? l.Points[i] : std::pair<uint16_t, uint16_t>{0, 0};
      Put16(out, p.first);
      Put16(out, p.second);
    }
    out += char(l.Last);
  }
  return out;
}

std::string CityChildFileBytes(const std::vector<std::vector<TCityPointFields>>& Cities,
                               std::optional<uint16_t> DeclaredCount) {
  std::string out;
  Put16(out, DeclaredCount ? *DeclaredCount : uint16_t(Cities.size()));
  for (const auto& city : Cities)
    for (size_t i = 0; i < 100; ++i) {
      const TCityPointFields p = i < city.size() ? city[i] : TCityPointFields{};
      Put32(out, uint32_t(p.Map));
      Put16(out, p.X);
      Put16(out, p.Y);
    }
  return out;
}

TRouteLineFields StraightRouteLine(uint8_t Line, uint16_t Map, uint16_t NextCode, uint16_t X, uint16_t Y,
                                 int32_t StepX, int32_t StepY) {
  TRouteLineFields l;
  l.Line = Line;
  l.Map = Map;
  l.NextCode = NextCode;
  // The sum is made in 32 bits and then cut to 16, so steps may be negative as long as the points
  // stay at 0 or above. From 50 with a step of 10 the last point is 50 + 19 * 10 = 240.
  for (int32_t i = 0; i < 20; ++i) l.Points.emplace_back(uint16_t(X + i * StepX), uint16_t(Y + i * StepY));
  return l;
}

std::string ChildRecordBytes(const TChildRecordFields& C) {
  std::string out;
  PutHead(out, C);
  // The tail adds 2 + 1 + 2 + 2 + 2 = 9 bytes to the head's 30.
  Put16(out, C.WorkItem);
  out += char(C.WorkPlace);
  Put16(out, C.X);
  Put16(out, C.Y);
  Put16(out, C.Disguise);
  return out;
}

std::string WalkerRecordBytes(const TChildRecordFields& C) {
  std::string out;
  PutHead(out, C);
  // The tail adds 2 + 1 + 2 = 5 bytes to the head's 30.
  Put16(out, C.LocationCode);
  out += char(C.WalkedSeconds);
  Put16(out, C.Figure);
  return out;
}
