// The stored headquarters layouts: placing, the live list of battles and
// the buildings on a cell.
#include <gtest/gtest.h>

#include <memory>

#include "housing/KDraw.h"

namespace {

struct Layouts : ::testing::Test {
  void SetUp() override { HqBuildings = std::make_unique<TMirt_KBuildingNPC>(); }
  void TearDown() override { HqBuildings.reset(); }
};

}  // namespace

TEST_F(Layouts, PlacedBuildingsFillTheZoneAndTheLiveList) {
  TMirt_KBuildingNPC& b = *HqBuildings;
  b.CurrentZone = TMirt_KBuildingNPC::ZoneOfMap(9605);
  EXPECT_EQ(b.CurrentZone, 10);
  EXPECT_EQ(TMirt_KBuildingNPC::ZoneOfMap(9705), 11);
  b.PlaceBuilding(103, 6, 3);  // a tower
  b.PlaceBuilding(95, 9, 9);   // the white tiger's guardian: 3 x 2
  EXPECT_EQ(b.ZoneCounts[10], 2);
  EXPECT_EQ(b.ZoneCounts[0], 2);
  const BuildingRecord& guardian = b.ZoneLists[0][1];
  EXPECT_EQ(guardian.NpcId, 44005);
  EXPECT_EQ(guardian.Width, 3);
  EXPECT_EQ(guardian.Depth, 2);
  EXPECT_EQ(b.ZoneLists[10][0].NpcId, 45023);
  EXPECT_EQ(TMirt_KBuildingNPC::NpcIdOfKind(79), 46001);
  EXPECT_EQ(TMirt_KBuildingNPC::NpcIdOfKind(81), 0);

  // A state reaches list 0 and the current zone's list.
  b.SetBuildingState(1, 2);
  EXPECT_EQ(b.ZoneLists[10][1].State, 2);
  EXPECT_EQ(b.ZoneLists[0][1].State, 2);
  b.SetBuildingState(1500, 2);  // beyond the list: nothing

  // The live buildings on a cell: the footprint runs back from the anchor.
  TMirt_KDraw draw;
  draw.CollectLiveObjectsAt(7, 8);
  EXPECT_EQ(draw.HitCount, 1);
  EXPECT_EQ(draw.HitList[0], 1);
  EXPECT_EQ(draw.HitList[1], -1);
  draw.CollectLiveObjectsAt(6, 8);
  EXPECT_EQ(draw.HitCount, 0);

  // Loading another zone replaces list 0 and its count; clearing empties.
  b.ZoneLists[4][0].Kind = 1;
  b.ZoneCounts[4] = 1;
  b.LoadZoneBuildings(4);
  EXPECT_EQ(b.ZoneCounts[0], 1);
  EXPECT_EQ(b.ZoneLists[0][1].Kind, 0);
  b.LoadZoneBuildings(28);  // no such zone
  EXPECT_EQ(b.ZoneCounts[0], 1);
  b.ClearZoneBuildings();
  EXPECT_EQ(b.ZoneLists[10][0].Kind, 0);
  EXPECT_EQ(b.ZoneCounts[10], 0);
}
