// The headquarters battles' grid files: the buildings a battle's start
// places from them, the map's guardian after them, and a file of the wrong
// size counted as missing.
#include <gtest/gtest.h>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "housing/KDraw.h"
#include "testkit/battle_files.h"
#include "testkit/battle_setup_fixture.h"

namespace {

TEST_F(BattleSetUp, HeadquartersBattlesReadTheirGridFile) {
  WriteData("dat\\NpcRace2.dat", BattleGridBytes({{7, 10, 20}, {0, 0, 0}, {9, 1, 2}}));
  WriteData("dat\\Bomb5.dat", BattleGridBytes({{5, 3, 4}}));
  struct Case {
    uint8_t Kind;
    int32_t Map, Battlefield;
    size_t Buildings;  // placed from the file
    uint8_t FirstKind;
  };
  const Case cases[] = {
      {11, 999912, 9602, 2, 7}, {15, 999915, 9605, 1, 5}, {12, 999902, 9602, 2, 7}, {12, 999912, 999912, 0, 0},
      {11, 999913, 9603, 0, 0},  // NpcRace3 is missing: the battle goes on without buildings
  };
  for (const Case& c : cases) {
    HqBuildings.reset();
    ASSERT_TRUE(Start(c.Kind, c.Map));
    EXPECT_EQ(DZ_Fight->FMapId, c.Battlefield) << int(c.Kind) << " " << c.Map;
    // The file's buildings stand first in the live list, the map's guardian
    // after them.
    size_t placed = 0;
    if (HqBuildings)
      for (const BuildingRecord& r : HqBuildings->ZoneLists[0]) placed += r.Kind != 0 && !TMirt_KDraw::IsGuardian(r.Kind);
    EXPECT_EQ(placed, c.Buildings) << int(c.Kind) << " " << c.Map;
    if (c.Buildings) {
      EXPECT_EQ(HqBuildings->ZoneLists[0][0].Kind, c.FirstKind);
      EXPECT_EQ(HqLayout->LoadedMap, c.Battlefield);
      // The map's guardian follows the file's buildings; no banners in
      // the battle.
      EXPECT_EQ(HqBuildings->ZoneCounts[0], int32_t(c.Buildings) + 1);
      const BuildingRecord& guardian = HqBuildings->ZoneLists[0][c.Buildings];
      EXPECT_EQ(guardian.Kind, c.Battlefield == 9602 ? 94 : 96);
      EXPECT_EQ(guardian.CellX, 32);
      EXPECT_EQ(guardian.CellY, 64);
    }
    EXPECT_EQ(DZ_Fight->FBattleId, c.Kind == 12 && c.Map == 999912 ? 55 : 1001);
  }
  // A grid file of any other size counts as missing.
  WriteData("dat\\NpcRace2.dat", BattleGridBytes({{7, 10, 20}}).substr(0, 11999));
  HqBuildings.reset();
  ASSERT_TRUE(Start(11, 999912));
  EXPECT_FALSE(HqBuildings);
  WriteData("dat\\NpcRace2.dat", BattleGridBytes({{7, 10, 20}}) + "x");
  ASSERT_TRUE(Start(11, 999912));
  EXPECT_FALSE(HqBuildings);
}

}  // namespace
