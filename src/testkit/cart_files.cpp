/*
 * Lays out the three carriage files as an int32 count followed by records of fixed size. Routes
 * and paths are filled into a zeroed record at fixed offsets, so short lists leave zeros behind
 * them. Counts are written apart from the entries and may be larger than what follows, which lets
 * a test describe a damaged file.
 */
#include "testkit/cart_files.h"

#include <algorithm>

#include "engine/wb_file.h"
#include "platform/files.h"
#include "testkit/world_bodies.h"

std::string CartStationFileBytes(const std::vector<TCartStationRecord>& Records,
                                 std::optional<int32_t> DeclaredCount) {
  BodyBuilder b;
  b.I32(DeclaredCount.value_or(int32_t(Records.size())));
  for (const TCartStationRecord& r : Records) {
    // 2 code bytes, 18 zero bytes and two groups of 8 bytes make the 36-byte record.
    b.U16(r.Code).Bytes(std::string(18, '\0'));
    for (int k = 0; k < 2; ++k) b.U16(r.DockX[k]).U16(r.DockY[k]);
    for (int k = 0; k < 2; ++k) b.U16(r.AlightX[k]).U16(r.AlightY[k]);
  }
  return b.Text();
}

std::string CartRouteFileBytes(const std::vector<TCartRouteRecord>& Records, std::optional<int32_t> DeclaredCount) {
  BodyBuilder b;
  b.I32(DeclaredCount.value_or(int32_t(Records.size())));
  for (const TCartRouteRecord& r : Records) {
    std::string record(572, '\0');
    BodyBuilder stops;
    // The full size is stored even when it is over the limit: 31 stops give a count of 31 and 30
    // entries.
    stops.U16(uint32_t(r.Stops.size()));
    for (size_t k = 0; k < std::min<size_t>(r.Stops.size(), 30); ++k)
      stops.U16(r.Stops[k].Station).I32(r.Stops[k].Arrival).I32(r.Stops[k].Departure);
    // Replacing as many bytes as are put in keeps the record at 572. 30 stops take 2 + 30 * 10 =
    // 302 bytes and end at 328, just where the map points begin.
    record.replace(26, stops.Text().size(), stops.Text());
    BodyBuilder points;
    points.I32(int32_t(r.MapPoints.size()));
    for (size_t j = 0; j < std::min<size_t>(r.MapPoints.size(), 30); ++j)
      points.U16(r.MapPoints[j].Map).U16(r.MapPoints[j].Time).U16(r.MapPoints[j].X).U16(r.MapPoints[j].Y);
    record.replace(328, points.Text().size(), points.Text());
    b.Bytes(record);
  }
  return b.Text();
}

std::string CartPathFileBytes(const std::vector<TCartPathFixture>& Records, std::optional<int32_t> DeclaredCount) {
  BodyBuilder b;
  b.I32(DeclaredCount.value_or(int32_t(Records.size())));
  for (const TCartPathFixture& r : Records) {
    std::string record(256, '\0');
    record[0] = char(r.Route);
    record[1] = char(r.Segment);
    // Capped at 255 to fit the byte, so 60 points store 60 though 49 are written.
    record[3] = char(std::min<size_t>(r.Points.size(), 255));
    // Entry 0 is not a waypoint: waypoint j is entry j + 1.
    for (size_t j = 0; j < std::min<size_t>(r.Points.size(), 49); ++j) {
      BodyBuilder entry;
      entry.U8(0).U16(r.Points[j].first).U16(r.Points[j].second);
      // Waypoint 0 lies at byte 11, and waypoint 48 at 251 fills the record to its end at 256.
      record.replace(6 + 5 * (j + 1), 5, entry.Text());
    }
    b.Bytes(record);
  }
  return b.Text();
}

void WriteCartFiles(const std::vector<TCartStationRecord>& Stations, const std::vector<TCartRouteRecord>& Routes,
                    const std::vector<TCartPathFixture>& Paths) {
  Files::ForceDirectories(DataFolder + "dat");
  Files::WriteAllAtomic(DataFolder + "dat\\CartSta.dat", CartStationFileBytes(Stations));
  Files::WriteAllAtomic(DataFolder + "dat\\CartRoot.dat", CartRouteFileBytes(Routes));
  Files::WriteAllAtomic(DataFolder + "dat\\CartPath.dat", CartPathFileBytes(Paths));
}
