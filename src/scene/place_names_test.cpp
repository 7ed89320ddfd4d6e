/*
 * Tests the map naming mainly at the edges of its number ranges, where an off-by-one would show.
 * Expected names are either composed by hand or read from the tables through Slot and Ground,
 * whose at() throws on a bad index. The last test scans whole ranges to show that the range table
 * and the other naming rules do not claim the same maps.
 */
#include "scene/place_names.h"

#include <gtest/gtest.h>

#include "platform/gb_text.h"
#include "scene/wb_scene.h"

namespace {

std::string NameOf(uint32_t Map) {
  // Starts with text in it, so a lookup that forgets to clear the name is caught.
  std::string name = "stale";
  Twb_SceneCtrl::GetPlaceName(Map, name);
  return name;
}

std::string Slot(size_t Index) { return GB(PlaceNames.at(Index)); }
std::string Ground(size_t Index) { return GB(GroundNames.at(Index)); }

TEST(PlaceNames, ComposedNames) {
  const struct {
    uint32_t Map;
    std::string Name;
  } cases[] = {
      {15904, GB("迷宫1层")},  {15933, GB("迷宫30层")},  {15935, GB("迷宫1层")},
      {15949, GB("迷宫15层")}, {15934, Slot(441)},        {15950, Slot(391)},
      {23001, Slot(247) + GB("1加")}, {23002, Slot(247) + GB("2加")},
      {23846, Slot(247) + GB("2加")}, {24001, Slot(248) + GB("1加")},
      {24344, Slot(248) + GB("2加")}, {4396, Slot(91) + Slot(92)},
  };
  // The cases take both ends of the composed ranges, plus 15934 and 15950, which lie just outside
  // the maze floors and must come from the range table.
  for (const auto& c : cases) EXPECT_EQ(NameOf(c.Map), c.Name) << c.Map;
}

TEST(PlaceNames, GroundNamesAndAssignedSlots) {
  const struct {
    uint32_t Map;
    std::string Name;
  } cases[] = {
      {7000, Ground(0)},  {8000, Ground(0)},  {9000, Ground(1)},  {9851, Ground(2)},
      {9852, Ground(3)},  {9151, Ground(4)},  {9501, Ground(5)},  {9529, Ground(5)},
      {9350, Ground(6)},  {9355, Ground(11)}, {1, Slot(104)},     {1000, Slot(108)},
      {5000, Slot(108)},  {6000, Slot(197)},  {15903, Slot(433)}, {15951, Slot(450)},
  };
  for (const auto& c : cases) EXPECT_EQ(NameOf(c.Map), c.Name) << c.Map;
  // The cases above would still pass if entries 6 and 11 held the same text; this one would not.
  EXPECT_NE(NameOf(9350), NameOf(9355));
}

TEST(PlaceNames, SingleNameBlocksAndOneSlotEach) {
  for (const uint32_t first : {1800u, 2600u, 3600u, 4600u, 4700u, 11200u, 12000u, 12100u})
    EXPECT_EQ(PlaceNameSlot(first + 99), PlaceNameSlot(first)) << first;
  EXPECT_EQ(PlaceNameSlot(15499), PlaceNameSlot(15200));
  // Compares each map with its neighbour, so stopping at 21008 still covers 21009.
  for (uint32_t m = 21000; m < 21009; ++m) EXPECT_NE(PlaceNameSlot(m), PlaceNameSlot(m + 1)) << m;
  for (uint32_t m = 22000; m < 22006; ++m) EXPECT_NE(PlaceNameSlot(m), PlaceNameSlot(m + 1)) << m;
}

TEST(PlaceNames, UnnamedMapsGiveAClearedName) {
  // Several of these sit right beside a named range, as 9500 and 9530 do around 9501 to 9529.
  // 70000 does not fit the table's 16-bit bounds; cut to 16 bits it would become 4464 and could
  // find a wrong name.
  for (const uint32_t map : {0u, 9500u, 9530u, 23000u, 23847u, 24000u, 24345u, 65535u, 70000u})
    EXPECT_EQ(NameOf(map), "") << map;
}

// Exactly one rule names each map: the assignment leaves the composite and
// ground-name maps, and the maps that have no name, to the other rules.
TEST(PlaceNames, AssignmentLeavesTheOtherRulesTheirMaps) {
  // Gives the first map in the range that has a slot, so a failure prints the number that clashes,
  // or 0 when there is none.
  auto unassigned = [](uint32_t First, uint32_t Last) {
    for (uint32_t m = First; m <= Last; ++m)
      if (PlaceNameSlot(m) != -1) return m;
    return 0u;
  };
  const std::pair<uint32_t, uint32_t> ruled[] = {
      {0, 0},         {4396, 4396},   {7000, 7000},   {8000, 8000},   {9000, 9000},
      {9151, 9151},   {9350, 9355},   {9500, 9530},   {9851, 9852},   {15904, 15933},
      {15935, 15949}, {23000, 24344}, {24345, 65535},
  };
  for (const auto& [first, last] : ruled) EXPECT_EQ(unassigned(first, last), 0u) << first;
  for (uint32_t m = 1; m <= 24344; ++m) {
    const int32_t slot = PlaceNameSlot(m);
    // The size is cast to a signed type because an unnamed map gives -1, which an unsigned
    // comparison would turn into a huge number.
    ASSERT_LT(slot, static_cast<int32_t>(PlaceNames.size())) << m;
  }
}

}  // namespace
