#pragma once
// Sea-zone message bodies and a sea patch for the editor's tests: the
// facility list (a count and 9-byte records), the device list (7-byte
// records) and a ground of water with one island of land.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TMirt_Draw;

namespace SeaZoneBodies {

struct Facility {
  uint8_t Kind;
  uint16_t X, Y;
  int32_t Durability;
};
struct Device {
  uint16_t Code;
  uint16_t Count;
};

// A count, then the records; Count overrides the count written.
std::string FacilityList(const std::vector<Facility>& Facilities, int32_t Count = -1);
// The records as a message carries them: code, two bytes, a byte, count.
std::string DeviceList(const std::vector<Device>& Devices);

// dat\snowlen.dat: a 124-byte record per row (length 123, then 31 fields
// of three characters right-aligned with blanks, split by a blank); a value
// above 999 does not fit and is refused (std::invalid_argument).
std::string RangeFile(const std::vector<std::array<uint16_t, 31>>& Rows);

// The island of the sea patch, in 48-pixel tiles: columns 140..159 (map X
// 6720..7679), rows 80..99 (map Y 3840..4799).
constexpr int32_t IslandLeft = 6720, IslandTop = 3840, IslandRight = 7680, IslandBottom = 4800;

// Water over the whole sea-zone grid, its cells blocked for walking, with
// the island's tiles marked as land and its cells open.
void MakeSeaPatch(TMirt_Draw& Ground);
// Ground's land bitmap written as the data folder's dat\9857.sbk, the land
// that entering the sea-zone editor loads.
void WriteSeaZoneLandFile(const TMirt_Draw& Ground);

}  // namespace SeaZoneBodies
