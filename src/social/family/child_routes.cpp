/*
 * Loads two binary tables, route lines and city paths, and answers from them which point a child
 * has reached after a number of walked seconds. Load fills FLines and FCityPoints, and
 * BuildCityPaths then packs the points into FCityPaths, so the queries depend on a finished Load.
 * A route-line query decodes its code, finds the line and lays the points out in walking order
 * before adding up segment lengths. City path queries take a path index instead, which
 * CityPathOfCode or CityPathOfCity supplies.
 */
#include "social/family/child_routes.h"

#include <algorithm>
#include <cmath>

#include "engine/wb_file.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/record_bytes.h"

std::unique_ptr<TChild_Route> ChildRoute;

namespace {

// The file's records after its 16-bit count, or empty when the file is
// missing. The count is held against the file's size before anything is
// allocated. A file that cannot be read or is shorter than its count counts
// as missing too, and the error log names it (once in the run: the routes
// are read at every world entry).
std::string ReadCountedFile(const std::string& Path, size_t RecordBytes, uint16_t& Count) {
  Count = 0;
  if (!Files::FileExists(Path)) return {};
  try {
    ReadOnlyFile file(Path);
    if (file.Size() < 2) throw EReadError("shorter than its count");
    uint8_t head[2];
    file.ReadAt(0, head, 2);
    // The count is stored low byte first: bytes 2 and 1 give 258.
    const uint16_t count = uint16_t(head[0] | head[1] << 8);
    const int64_t need = int64_t(count) * int64_t(RecordBytes);
    // Only a shortfall is an error; bytes after the last counted record are ignored. Two route
    // lines need 2 + 172 bytes.
    if (file.Size() - 2 < need) throw EReadError("shorter than its count");
    std::string bytes(size_t(need), '\0');
    if (need > 0) file.ReadAt(2, bytes.data(), size_t(need));
    // Set only once the read has succeeded, so after an exception the caller sizes its table to
    // zero.
    Count = count;
    return bytes;
  } catch (const Exception& e) {
    TellFileTakenAsMissing(Path, "file taken as missing: " + ShownDataPath(Path) + ": " + e.what());
    return {};
  }
}

int32_t SegmentLength(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  const double dx = double(X2) - X1, dy = double(Y2) - Y1;
  // Doubles hold the squares, which overflow 32 bits for far-apart points. The fraction is cut off
  // per segment, before the callers add the lengths up.
  return int32_t(std::sqrt(dx * dx + dy * dy));
}

}  // namespace

TChild_Route::TChild_Route() { Load(DataFolder + "dat\\ChildLine.dat", DataFolder + "dat\\CityChild.dat"); }

void TChild_Route::Load(const std::string& LinePath, const std::string& CityPath) {
  FLines.clear();
  FCityPoints.clear();
  uint16_t count = 0;
  const std::string lines = ReadCountedFile(LinePath, LineBytes, count);
  FLines.resize(count);
  RecordReader r(lines);
  // The reads must keep this order and these widths: 1 + 2 + 2 + 20 * 4 + 1 make the 86 bytes of
  // LineBytes.
  for (TLine& line : FLines) {
    line.Line = r.U8();
    line.Map = r.U16();
    line.NextCode = r.U16();
    for (TRoutePoint& p : line.Point) {
      p.X = r.U16();
      p.Y = r.U16();
    }
    line.Last = r.U8();
  }
  const std::string cities = ReadCountedFile(CityPath, CityBytes, count);
  // Only five cities have a path; points of further cities have nowhere to
  // go and are left unread.
  const size_t kept = std::min<size_t>(count, CityCount) * TCityPath::MaxPoints;
  FCityPoints.resize(kept);
  RecordReader c(cities);
  for (TCityPoint& p : FCityPoints) {
    p.Map = c.I32();
    p.X = c.U16();
    p.Y = c.U16();
  }
  BuildCityPaths();
}

void TChild_Route::BuildCityPaths() {
  for (int city = 0; city < CityCount; ++city) {
    TCityPath& path = FCityPaths[city];
    // Load can run again on the same object, so the count starts over; points left beyond it are
    // stale and must not be read.
    path.Count = 0;
    const size_t first = size_t(city) * TCityPath::MaxPoints;
    for (size_t i = first; i < first + TCityPath::MaxPoints && i < FCityPoints.size(); ++i)
      if (FCityPoints[i].Map != 0 && FCityPoints[i].X != 0) path.Point[path.Count++] = FCityPoints[i];
  }
}

void TChild_Route::DecodeLine(uint16_t Code, int32_t& Map, int32_t& Line, int32_t& Direction) {
  if (Code == 9811 || Code == 9812 || Code == 9851 || Code == 9852) {
    Map = 9852;
    Line = Code % 100 / 10;
  } else {
    Map = Code / 100 * 1000;
    Line = Code / 10 % 10;
  }
  Direction = Code % 10;
}

const TChild_Route::TLine* TChild_Route::FindLine(uint16_t Code) const {
  int32_t map = 0, line = 0, direction = 0;
  DecodeLine(Code, map, line, direction);
  // The map is compared as 32 bits, so 10701, decoded to map 107000, cannot match a 16-bit Map.
  // Among duplicates the first line in the file wins.
  for (const TLine& l : FLines)
    if (l.Map == map && l.Line == line) return &l;
  return nullptr;
}

void TChild_Route::GetRoute(uint16_t Code, TChildRouteRecord& Out) const {
  Out = TChildRouteRecord{};
  const TLine* line = FindLine(Code);
  if (!line) return;
  int32_t map = 0, number = 0, direction = 0;
  DecodeLine(Code, map, number, direction);
  Out.Line = line->Line;
  Out.Map = line->Map;
  Out.NextCode = line->NextCode;
  Out.Last = line->Last;
  Out.Direction = uint8_t(direction);
  // Any direction digit but 1 reverses the line: for 122, stored point 19 becomes point 0.
  for (int i = 0; i < TChildRouteRecord::Points; ++i)
    Out.Point[i] = line->Point[direction == 1 ? i : TChildRouteRecord::Points - 1 - i];
}

void TChild_Route::GetMapRoutes(uint16_t& Map, uint16_t& Second, uint16_t& Third) {
  struct TTrip {
    uint16_t A, B, C;
  };
  TTrip trip{0, 0, Third};
  switch (Map) {
    case 1000: trip = {121, 642, 691}; break;
    case 2000: trip = {241, 521, 551}; break;
    case 3000: case 9351: trip = {311, 312, 371}; break;
    case 4000: trip = {421, 342, 371}; break;
    case 5000: case 9151: case 9350: case 9353: trip = {531, 532, 551}; break;
    case 6000: case 9352: case 9354: case 9355: trip = {631, 632, 691}; break;
    case 7000: trip = {731, 811, 861}; break;
    case 8000: trip = {821, 822, 861}; break;
    case 9000: trip = {931, 112, 691}; break;
    case 9852: trip = {9811, 9812, 9851}; break;
    default: break;
  }
  // Map is both input and output, so it is overwritten only after the switch has read it.
  Map = trip.A;
  Second = trip.B;
  Third = trip.C;
}

void TChild_Route::RouteProgress(uint16_t Code, uint8_t Seconds, uint8_t& Found, uint8_t& Index) const {
  Index = 0;
  TChildRouteRecord route;
  GetRoute(Code, route);
  const bool exists = FindLine(Code) != nullptr;
  Found = exists ? 1 : 0;
  if (Seconds == 0 || !exists) return;
  // Stands when the walk outlasts the line.
  Index = TChildRouteRecord::Points - 1;
  uint32_t sum = 0;
  for (int i = 0; i + 1 < TChildRouteRecord::Points; ++i) {
    const TRoutePoint& a = route.Point[i];
    const TRoutePoint& b = route.Point[i + 1];
    sum += uint32_t(SegmentLength(a.X, a.Y, b.X, b.Y));
    // Whole seconds must exceed Seconds, so the sum has to reach 130 * (Seconds + 1). With
    // 130-pixel segments and 2 seconds, 260 is not enough and 390 gives index 3.
    if (sum / PixelsPerSecond > Seconds) {
      Index = uint8_t(i + 1);
      return;
    }
  }
}

void TChild_Route::CityPathProgress(uint8_t City, uint8_t Seconds, uint8_t& Found, uint8_t& Index) const {
  Index = 0;
  Found = 0;
  // The empty-path test also keeps LastIndex from giving -1, which would become 255 in Index.
  if (City >= CityCount || FCityPaths[City].Count == 0) return;
  const TCityPath& path = FCityPaths[City];
  Found = 1;
  Index = uint8_t(path.LastIndex());
  uint32_t sum = 0;
  for (int i = 0; i + 1 < path.Count; ++i) {
    const TCityPoint& a = path.Point[i];
    const TCityPoint& b = path.Point[i + 1];
    // A step onto another map adds nothing.
    if (a.Map == b.Map) sum += uint32_t(SegmentLength(a.X, a.Y, b.X, b.Y));
    if (sum / PixelsPerSecond > Seconds) {
      Index = uint8_t(i + 1);
      return;
    }
  }
}

int32_t TChild_Route::CityPathOfCode(uint16_t Code) {
  switch (Code) {
    case 1300: return 1;
    case 2800: return 2;
    case 3300: return 3;
    case 8100: return 4;
    case 10701: return 0;
    default: return -1;
  }
}

// The keys are the codes of CityPathOfCode div 100 (10701 gives 107), so both switches must change
// together.
int32_t TChild_Route::CityPathOfCity(int32_t CityCode) {
  switch (CityCode) {
    case 13: return 1;
    case 28: return 2;
    case 33: return 3;
    case 81: return 4;
    case 107: return 0;
    default: return -1;
  }
}
