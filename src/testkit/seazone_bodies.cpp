/*
 * Builds sea-zone message bodies and the range file as byte strings, and prepares a TMirt_Draw as
 * open water with one walkable island. MakeSeaPatch sets the cell bits and the land bits;
 * WriteSeaZoneLandFile stores only the land bits, so call it after the patch is made.
 */
#include "testkit/seazone_bodies.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/wb_file.h"
#include "platform/files.h"
#include "scene/Mirt_Draw.h"
#include "testkit/world_bodies.h"

namespace SeaZoneBodies {

std::string FacilityList(const std::vector<Facility>& Facilities, int32_t Count) {
  BodyBuilder b;
  // A negative Count means the true number; zero is a real override and writes 0 before whatever
  // records there are.
  b.U16(uint16_t(Count >= 0 ? Count : int32_t(Facilities.size())));
  for (const Facility& f : Facilities) b.U8(f.Kind).U16(f.X).U16(f.Y).I32(f.Durability);
  return b.Text();
}

std::string DeviceList(const std::vector<Device>& Devices) {
  BodyBuilder b;
  for (const Device& d : Devices) b.U16(d.Code).U16(0).U8(200).U16(d.Count);
  return b.Text();
}

std::string RangeFile(const std::vector<std::array<uint16_t, 31>>& Rows) {
  std::string out;
  for (const auto& row : Rows) {
    // The length byte: 31 fields of 3 characters and 30 blanks between them make 123.
    std::string record(1, char(123));
    for (size_t j = 0; j < row.size(); ++j) {
      if (row[j] > 999) throw std::invalid_argument("a range field holds three digits");
      std::string field = std::to_string(row[j]);
      record += std::string(3 - field.size(), ' ') + field;
      if (j + 1 < row.size()) record += ' ';
    }
    out += record;
  }
  return out;
}

void MakeSeaPatch(TMirt_Draw& Ground) {
  Ground.FWidth = 268;
  Ground.FHeight = 198;
  // Everything is blocked and cleared first, as the loops below touch only the island.
  std::fill(Ground.FCellBits.begin(), Ground.FCellBits.end(), uint8_t(0xFF));
  Ground.FLandBits.fill(0);
  // One call per 16 pixels, 60 x 60 in all. The end coordinates are exclusive.
  for (int32_t y = IslandTop; y < IslandBottom; y += 16)
    for (int32_t x = IslandLeft; x < IslandRight; x += 16) Ground.SetCellBlocked(x, y, false);
  // Land goes by tile: 6720 / 48 = 140 up to, but not including, 7680 / 48 = 160.
  for (int32_t col = IslandLeft / TileSize; col < IslandRight / TileSize; ++col)
    for (int32_t row = IslandTop / TileSize; row < IslandBottom / TileSize; ++row) Ground.SetLandTileBit(col, row, true);
}

void WriteSeaZoneLandFile(const TMirt_Draw& Ground) {
  Files::ForceDirectories(DataFolder + "dat");
  Files::WriteAllAtomic(DataFolder + "dat\\9857.sbk",
                        std::string(reinterpret_cast<const char*>(Ground.FLandBits.data()), Ground.FLandBits.size()));
}

}  // namespace SeaZoneBodies
