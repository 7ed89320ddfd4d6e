/*
 * Turns a map number into its place name by trying rules in turn: names composed from parts, then
 * the ground names, then a binary search in the range table. The texts are pulled into arrays from
 * .def files by macros, and TableText turns an entry into GB bytes when it is first needed. A
 * number that no rule covers ends with an empty name.
 */
#include "scene/place_names.h"

#include <vector>

#include "platform/gb_text.h"
#include "scene/map_ranges.h"
#include "scene/wb_scene.h"

// The macro drops Slot, so a text's position in the .def file is its index and the rows must stand
// in slot order. Too many rows fail to compile, but too few would leave null pointers at the end.
const std::array<const char*, 462> PlaceNames = {
#define PLACE_NAME(Slot, Text) Text,
#include "scene/place_names.def"
#undef PLACE_NAME
};

const std::array<const char*, 12> GroundNames = {
#define GROUND_NAME(Entry, Text) Text,
#include "scene/ground_names.def"
#undef GROUND_NAME
};

const std::array<const char*, 51> RegionNames = {
#define REGION_NAME(Entry, Text) Text,
#include "scene/region_names.def"
#undef REGION_NAME
};

const std::array<const char*, 16> VillageNames = {
#define VILLAGE_NAME(Entry, Text) Text,
#include "scene/village_names.def"
#undef VILLAGE_NAME
};

const std::array<const char*, 9> HiddenPlaceNames = {
#define HIDDEN_PLACE_NAME(Entry, Text) Text,
#include "scene/hidden_place_names.def"
#undef HIDDEN_PLACE_NAME
};

namespace {

struct TNameRange {
  uint16_t First, Last;
  uint16_t Slot;
};

constexpr TNameRange kNameRanges[] = {
#define PLACE_NAME_RANGE(First, Last, Slot) {First, Last, Slot},
#include "scene/place_name_ranges.def"
#undef PLACE_NAME_RANGE
};
static_assert(SortedDisjointRanges(kNameRanges), "the name ranges must be sorted and disjoint");

// The GB bytes of a table's entry, converted once per entry.
template <size_t N>
const std::string& TableText(const std::array<const char*, N>& Table, size_t Index) {
  // One cache per table; GB() itself caches too, but by text, which costs a
  // hash of the text on every call.
  static std::vector<const std::string*> cache(N, nullptr);
  // The cache belongs to the instantiation for N, so it stays one per table only while the tables
  // passed here differ in length, as 462 and 12 do. It stores pointers, which relies on the
  // strings GB() refers to staying in place.
  if (!cache[Index]) cache[Index] = &GB(Table[Index]);
  return *cache[Index];
}

// "迷宫", the floor number, "层".
std::string MazeFloorName(uint32_t Floor) {
  return GB("迷宫") + std::to_string(Floor) + GB("层");
}

// The ground-name entry of MapNumber, or -1.
int32_t GroundNameEntry(uint32_t MapNumber) {
  switch (MapNumber) {
    case 7000:
    case 8000: return 0;
    case 9000: return 1;
    case 9851: return 2;
    case 9852: return 3;
    case 9151: return 4;
    default: break;
  }
  if (MapNumber >= 9501 && MapNumber <= 9529) return 5;
  // Six maps with an entry each: 9350 gives 6 and 9355 gives 11, the last of the twelve.
  if (MapNumber >= 9350 && MapNumber <= 9355) return static_cast<int32_t>(MapNumber - 9350 + 6);
  return -1;
}

}  // namespace

const std::string& ParitySuffix(uint32_t Number) { return Number % 2 ? GB("1加") : GB("2加"); }

int32_t PlaceNameSlot(uint32_t MapNumber) {
  const TNameRange* range = FindMapRange(kNameRanges, MapNumber);
  return range ? range->Slot : -1;
}

void Twb_SceneCtrl::GetPlaceName(uint32_t MapNumber, std::string& Name) {
  // Cleared first, so the caller's old text does not survive when no rule matches.
  Name.clear();
  const uint32_t m = MapNumber;
  if (m >= 23001 && m <= 23846) {
    // Only the parity of the number enters the name, so 23001 and 23003 are called the same.
    Name = TableText(PlaceNames, 247) + ParitySuffix(m);
  } else if (m >= 24001 && m <= 24344) {
    Name = TableText(PlaceNames, 248) + ParitySuffix(m);
  } else if (m >= 15904 && m <= 15933) {
    // Floors count from 1: 15904 is floor 1 and 15933 floor 30. The next branch starts again at
    // floor 1 with 15935, and 15934 between them falls through to the range table.
    Name = MazeFloorName(m - 15903);
  } else if (m >= 15935 && m <= 15949) {
    Name = MazeFloorName(m - 15934);
  } else if (m == 4396) {
    Name = TableText(PlaceNames, 91) + TableText(PlaceNames, 92);
  } else if (const int32_t entry = GroundNameEntry(m); entry >= 0) {
    Name = TableText(GroundNames, static_cast<size_t>(entry));
  } else if (const int32_t slot = PlaceNameSlot(m); slot >= 0) {
    Name = TableText(PlaceNames, static_cast<size_t>(slot));
  }
}
