// The stored headquarters layouts: placing, the live list of battles and
// the buildings on a cell.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <vector>

#include "housing/KDraw.h"
#include "platform/files.h"
#include "scene/wb_scene.h"
#include "testkit/data_folder.h"
#include "testkit/hq_layout_writer.h"

namespace {

struct Layouts : ::testing::Test {
  void SetUp() override {
    HqBuildings.reset();
    HqLayout = std::make_unique<TMirt_KDraw>();
  }
  void TearDown() override {
    HqLayout.reset();
    HqBuildings.reset();
  }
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
  TMirt_KDraw& draw = *HqLayout;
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

// The kinds' shapes come from the layout file: footprint extents and the
// class that gives the layer (some kinds' classes are fixed by their
// number); the guardians keep their own sizes; a kind the file does not
// describe, or any kind without the files, covers no cell.
TEST_F(Layouts, PlacedKindsTakeFootprintAndLayerFromTheLayoutFile) {
  ScopedDataFolder data;
  std::vector<THqKindLayout> kinds(106);
  kinds[103] = {.Class = 0, .Width = 2, .Depth = 3, .Parts = {{305, 0, 0}, {306, -1, 2}}};
  kinds[104] = {.Class = 6, .Width = 1, .Depth = 1, .Parts = {}};  // class 1 by its number: standing
  kinds[105] = {.Class = 0, .Width = 4, .Depth = 2, .Parts = {}};  // class 7 by its number: floor
  kinds[7] = {.Class = 4, .Width = 1, .Depth = 2, .Parts = {}};    // upper
  kinds[95] = {.Class = 0, .Width = 5, .Depth = 5, .Parts = {}};   // the guardian: 3 x 2 all the same
  Files::WriteAllAtomic(data.Path() + "pic\\mirt_Kcbs.pkb", HqLayoutFileBytes(kinds));
  Files::WriteAllAtomic(data.Path() + "pic\\mirt_Kbjs.pkb", HqPictureTableBytes({305, 306}));
  HqLayout.reset();
  HqBuildings.reset();
  HqLayout = std::make_unique<TMirt_KDraw>();
  ASSERT_EQ(HqLayout->Shapes.PictureTable.size(), 2u);
  EXPECT_EQ(HqLayout->Shapes.PictureIndex[306], 1);
  TMirt_KBuildingNPC& b = *HqBuildings;
  b.CurrentZone = 10;
  const struct {
    uint8_t Kind;
    int32_t Width, Depth;
    uint8_t Layer;
  } cases[] = {{103, 2, 3, 1}, {104, 1, 1, 1}, {105, 4, 2, 0}, {7, 1, 2, 2}, {95, 3, 2, 1}, {120, 0, 0, 1}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    b.PlaceBuilding(cases[i].Kind, uint8_t(10 + 10 * i), 20);
    const BuildingRecord& r = b.ZoneLists[0][i];
    EXPECT_EQ(r.Kind, cases[i].Kind);
    EXPECT_EQ(r.Width, cases[i].Width) << int(cases[i].Kind);
    EXPECT_EQ(r.Depth, cases[i].Depth) << int(cases[i].Kind);
    EXPECT_EQ(r.Layer, cases[i].Layer) << int(cases[i].Kind);
  }
  // The tower at (10, 20) covers 9..10 by 18..20; its parts were read.
  HqLayout->SelectBuildingKind(103);
  ASSERT_EQ(HqLayout->PartCount, 2);
  EXPECT_EQ(HqLayout->Parts[1].Picture, 306);
  EXPECT_EQ(HqLayout->Parts[1].Dx, -1);
  EXPECT_EQ(HqLayout->Parts[1].Dy, 2);
  HqLayout->CollectLiveObjectsAt(9, 18);
  EXPECT_EQ(HqLayout->HitCount, 1);
  HqLayout->CollectLiveObjectsAt(8, 18);
  EXPECT_EQ(HqLayout->HitCount, 0);

  // Without the picture table neither file is read.
  ScopedDataFolder bare;
  Files::WriteAllAtomic(bare.Path() + "pic\\mirt_Kcbs.pkb", HqLayoutFileBytes(kinds));
  HqLayout.reset();
  HqBuildings.reset();
  HqLayout = std::make_unique<TMirt_KDraw>();
  TMirt_KBuildingNPC& fresh = *HqBuildings;
  fresh.CurrentZone = 10;
  fresh.PlaceBuilding(103, 10, 20);
  EXPECT_EQ(fresh.ZoneLists[0][0].Width, 0);
  EXPECT_EQ(fresh.ZoneLists[0][0].Depth, 0);
}

TEST_F(Layouts, FixedBuildingsAreTheBannerLineOfEvenZonesAndTheMapsOwn) {
  struct Case {
    int32_t Map;
    int32_t Banners;           // kind 42 on the zone's line, every fifth row
    int32_t BannerX, FirstY;   // the line's column and first row
    int32_t Fixed;             // the map's own buildings
    uint16_t Guardian;         // the first of them
    uint8_t GuardianX, GuardianY;
  };
  const Case cases[] = {
      {9603, 8, 90, 45, 1, 95, 32, 64},     // rows 45..84
      {9606, 8, 148, 87, 6, 126, 81, 100},  // rows 87..122; the guardian 93 is second
      {9611, 5, 146, 96, 10, 160, 83, 101}, // 9610's buildings with 160 for 96
      {9612, 7, 150, 92, 5, 161, 88, 106},  // 9608's with 161 for 95
      {9613, 5, 151, 93, 7, 162, 83, 101},  // 9609's with 162 for 97
      {9703, 0, 0, 0, 0, 0, 0, 0},          // a hall: nothing fixed
  };
  for (const Case& c : cases) {
    HqBuildings = std::make_unique<TMirt_KBuildingNPC>();
    TMirt_KBuildingNPC& b = *HqBuildings;
    b.CurrentZone = TMirt_KBuildingNPC::ZoneOfMap(c.Map);
    b.PlaceFixedBuildings();
    const auto& live = b.ZoneLists[0];
    ASSERT_EQ(b.ZoneCounts[0], c.Banners + c.Fixed) << c.Map;
    EXPECT_EQ(b.ZoneCounts[b.CurrentZone], b.ZoneCounts[0]) << c.Map;
    for (int32_t i = 0; i < c.Banners; ++i) {
      EXPECT_EQ(live[size_t(i)].Kind, 42) << c.Map;
      EXPECT_EQ(live[size_t(i)].CellX, c.BannerX) << c.Map;
      EXPECT_EQ(live[size_t(i)].CellY, c.FirstY + 5 * i) << c.Map;
    }
    if (c.Fixed == 0) continue;
    const BuildingRecord& first = live[size_t(c.Banners)];
    EXPECT_EQ(first.Kind, c.Guardian) << c.Map;
    EXPECT_EQ(first.CellX, c.GuardianX) << c.Map;
    EXPECT_EQ(first.CellY, c.GuardianY) << c.Map;
  }
}

// The walkers find each building scene mode's grid on the drawer that holds
// it, and none while that drawer is not made.
TEST_F(Layouts, EachBuildingModeWalksTheGridOfItsDrawer) {
  HomeLayout.reset();
  EXPECT_EQ(BuildingLayout(TSceneMode::HqMap), HqLayout.get());
  EXPECT_EQ(BuildingLayout(TSceneMode::HomeGrounds), nullptr);
  HomeLayout = std::make_unique<TZOV_KDraw>();
  EXPECT_EQ(BuildingLayout(TSceneMode::HomeGrounds), HomeLayout.get());
  EXPECT_EQ(BuildingLayout(TSceneMode::HqMap), HqLayout.get());
  HomeLayout.reset();
  HqLayout.reset();
  EXPECT_EQ(BuildingLayout(TSceneMode::HqMap), nullptr);
}
