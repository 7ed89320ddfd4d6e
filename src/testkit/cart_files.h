#pragma once
// Fixtures of the carriages' route files for tests, fuzz seeds and the
// sample data: dat\CartSta.dat (36-byte station records), dat\CartRoot.dat
// (572-byte route records) and dat\CartPath.dat (256-byte waypoint lists),
// each after an int32 count.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "travel/carts.h"

// The count is the records' number unless given.
std::string CartStationFileBytes(const std::vector<TCartStationRecord>& Records,
                                 std::optional<int32_t> DeclaredCount = {});
// A record's stop and map-point counts are its lists' sizes; only the first
// 30 of each fit in the record.
std::string CartRouteFileBytes(const std::vector<TCartRouteRecord>& Records,
                               std::optional<int32_t> DeclaredCount = {});
struct TCartPathFixture {
  uint8_t Route = 0, Segment = 0;
  std::vector<std::pair<uint16_t, uint16_t>> Points;  // the count byte is their number; 49 fit
};
std::string CartPathFileBytes(const std::vector<TCartPathFixture>& Records,
                              std::optional<int32_t> DeclaredCount = {});
// The three files written into the data folder's "dat" folder.
void WriteCartFiles(const std::vector<TCartStationRecord>& Stations, const std::vector<TCartRouteRecord>& Routes,
                    const std::vector<TCartPathFixture>& Paths);
