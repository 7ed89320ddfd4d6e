// The carriages' route tables: the three route files of the data folder,
// the fixed tables of the routes and the look-ups on them.
#include <algorithm>
#include <string>

#include "engine/wb_file.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/record_bytes.h"
#include "travel/carts.h"
#include "travel/carts_tables.h"

namespace {

// The sizes leave out the four-byte count at the head of each file. A station record is 2 + 18 + 8
// + 8 = 36 bytes.
constexpr size_t StationRecordSize = 36, RouteRecordSize = 572, PathRecordSize = 256;
// These limits are what the records can hold: 30 stops of 10 bytes from offset 28 end at 328, 30
// map points of 8 bytes from 332 end at 572, and the 49th waypoint ends at 12 + 5 * 48 + 4 = 256.
constexpr size_t MaxStops = 30, MaxMapPoints = 30, MaxWaypoints = 49;

// The count at the head of a file, cut to the table's capacity and to the
// whole records the bytes hold.
size_t UsableCount(const std::string& Bytes, size_t RecordSize, size_t Capacity) {
  if (Bytes.size() < 4) return 0;
  RecordReader r(Bytes);
  const uint32_t count = r.U32();
  // A head that claims 100 stations in a file of 364 bytes gives at most (364 - 4) / 36 = 10, so
  // no record is read past the end.
  return std::min<size_t>({count, Capacity, (Bytes.size() - 4) / RecordSize});
}

// One file's bytes, empty when it is missing.
std::string ReadDataFile(const char* Name) {
  const std::string path = DataFolder + Name;
  return Files::FileExists(path) ? Files::ReadAll(path) : std::string();
}

}  // namespace

std::vector<TCartStationRecord> ReadCartStations(const std::string& Bytes) {
  std::vector<TCartStationRecord> stations(UsableCount(Bytes, StationRecordSize, CartStationCapacity));
  for (size_t i = 0; i < stations.size(); ++i) {
    RecordReader r(Bytes, 4 + i * StationRecordSize);
    TCartStationRecord& s = stations[i];
    s.Code = r.U16();
    r.Skip(18);
    for (int k = 0; k < 2; ++k) s.DockX[k] = r.U16(), s.DockY[k] = r.U16();
    for (int k = 0; k < 2; ++k) s.AlightX[k] = r.U16(), s.AlightY[k] = r.U16();
  }
  return stations;
}

std::vector<TCartRouteRecord> ReadCartRoutes(const std::string& Bytes) {
  std::vector<TCartRouteRecord> routes(UsableCount(Bytes, RouteRecordSize, CartRouteCapacity));
  for (size_t i = 0; i < routes.size(); ++i) {
    const size_t at = 4 + i * RouteRecordSize;
    RecordReader r(Bytes, at + 26);
    routes[i].Stops.resize(std::min<size_t>(r.U16(), MaxStops));
    for (TCartStop& stop : routes[i].Stops) {
      stop.Station = r.U16();
      stop.Arrival = r.I32();
      stop.Departure = r.I32();
    }
    // The map points sit at a fixed offset, so a stop list shorter than 30 doesn't shift them.
    r.Seek(at + 328);
    routes[i].MapPoints.resize(std::min<size_t>(r.U32(), MaxMapPoints));
    for (TCartMapPoint& point : routes[i].MapPoints) {
      point.Map = r.U16();
      point.Time = r.U16();
      point.X = r.U16();
      point.Y = r.U16();
    }
  }
  return routes;
}

std::array<TCartPaths, 7> ReadCartPaths(const std::string& Bytes) {
  std::array<TCartPaths, 7> paths;
  const size_t count = UsableCount(Bytes, PathRecordSize, CartPathCapacity);
  for (size_t i = 0; i < count; ++i) {
    const size_t at = 4 + i * PathRecordSize;
    RecordReader r(Bytes, at);
    const uint8_t route = r.U8(), segment = r.U8();
    r.Skip(1);
    const size_t n = std::min<size_t>(r.U8(), MaxWaypoints);
    const int32_t key = CartSegmentKey(route, segment);
    // Key 0 stands for no segment. The array has indexes 0 to 6, so a larger route byte must get
    // key 0 from CartSegmentKey.
    if (key == 0) continue;
    std::vector<uint32_t>& list = paths[route][key];
    // A later record with the same route and key replaces the earlier list.
    list.assign(n, 0);
    for (size_t j = 0; j < n; ++j) {
      r.Seek(at + 12 + 5 * j);
      const uint32_t x = r.U16(), y = r.U16();
      // X goes into the low 16 bits and Y into the high ones, as MoveTo takes them apart: 1000 and
      // 800 become 800 * 65536 + 1000 = 52429800.
      list[j] = x + y * 65536u;
    }
  }
  return paths;
}

void TDorv_CartManager::LoadStations() {
  FStations = ReadCartStations(ReadDataFile("dat\\CartSta.dat"));
  FRoutes = ReadCartRoutes(ReadDataFile("dat\\CartRoot.dat"));
}

void TDorv_CartManager::LoadPaths() { FPaths = ReadCartPaths(ReadDataFile("dat\\CartPath.dat")); }

// The result is a position counted from 1, with -1 for an unknown code; StationRecord takes the 1
// off again. Of two equal codes the first is found.
int32_t TDorv_CartManager::FindStation(int32_t Code) const {
  for (size_t i = 0; i < FStations.size(); ++i)
    if (FStations[i].Code == Code) return int32_t(i) + 1;
  return -1;
}

const TCartStationRecord* TDorv_CartManager::StationRecord(int32_t Code) const {
  const int32_t i = FindStation(Code);
  return i < 0 ? nullptr : &FStations[size_t(i - 1)];
}

const TCartRouteRecord* TDorv_CartManager::RouteRecord(int32_t Route) const {
  return Route >= 1 && size_t(Route) <= FRoutes.size() ? &FRoutes[size_t(Route - 1)] : nullptr;
}

int32_t TDorv_CartManager::StationOfProgress(int32_t Progress, int32_t Route) const {
  const TCartRouteRecord* route = RouteRecord(Route);
  // Odd progress 2k - 1 is the stay at stop k and even progress 2k the ride after it, so 3 and 4
  // both give stop 2.
  const int32_t stop = (Progress + 1) / 2;
  // A progress before the first stop or past the record's stops names no
  // station.
  if (!route || stop < 1 || size_t(stop) > route->Stops.size()) return 0;
  const int32_t code = route->Stops[size_t(stop - 1)].Station;
  // A stop whose station isn't in the station table is reported as station 1.
  return FindStation(code) < 0 ? 1 : code;
}

int32_t TDorv_CartManager::ProgressOfStation(int32_t Station, int32_t Route, int32_t Progress) const {
  const TCartRouteRecord* route = RouteRecord(Route);
  if (!route) return 0;
  for (size_t k = 1; k <= route->Stops.size(); ++k) {
    // The ring's first station is its last stop too: stop 1 counts only at
    // the start of the run.
    if (k == 1 && Progress > 2) continue;
    // On stops 1, 10, 1 station 1 gives progress 1 at the start of the run, but from progress 3 on
    // it gives 2 * 3 - 1 = 5.
    if (route->Stops[k - 1].Station == Station) return 2 * int32_t(k) - 1;
  }
  return 0;
}

int32_t TDorv_CartManager::MapPointAfterStop(int32_t Route, int32_t Progress, int32_t Stop) const {
  const TCartRouteRecord* route = RouteRecord(Route);
  if (!route) return 0;
  // A progress other than 0 takes precedence over Stop; with both 0 the search starts from stop 1.
  const int32_t k = Progress != 0 ? (Progress + 1) / 2 : Stop != 0 ? Stop : 1;
  const int32_t count = int32_t(route->MapPoints.size());
  if (k < 1 || size_t(k) > route->Stops.size()) return count;
  const int32_t departure = route->Stops[size_t(k - 1)].Departure;
  // The result is an index from 0, and count means that no point follows. The first later time in
  // list order is taken, so the points need to be in time order.
  for (int32_t j = 0; j < count; ++j)
    if (route->MapPoints[size_t(j)].Time > departure) return j;
  return count;
}

const std::vector<uint32_t>* TDorv_Cart::FindSegmentPath(int32_t Key) const {
  // FPaths is indexed by the route itself, so its entry 0 isn't used here. The returned pointer
  // leads into FPaths and must not be kept across LoadPaths.
  if (!CartManager || FRoute < 1 || FRoute > 6) return nullptr;
  const TCartPaths& paths = CartManager->FPaths[FRoute];
  const auto it = paths.find(Key);
  return it == paths.end() ? nullptr : &it->second;
}
