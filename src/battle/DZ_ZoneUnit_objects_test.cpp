// The battle objects of kind 8 and the large fighters.
#include <gtest/gtest.h>

#include <memory>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/DZ_ZoneUnit.h"
#include "scene/TVW_Scene.h"
#include "testkit/battle_fixture.h"
#include "testkit/data_folder.h"

namespace {

// A kind-8 battle on a map of 3000 x 100 pixels, the view at 0, grid
// 0..60, and the scene's object list.
struct Objects : ::testing::Test {
  ScopedDataFolder Data;
  std::unique_ptr<BattleFixture> Battle;
  void SetUp() override {
    SceneHandle = std::make_unique<TVW_SceneHandle>();
    Start(990000);
  }
  void TearDown() override {
    Battle.reset();
    SceneHandle.reset();
  }
  void Start(int32_t Map) {
    Battle.reset();
    Battle = std::make_unique<BattleFixture>(8, Map);
    F().FMapId = Map;
    // Every cell's box below and right of the map's corner: the scene keeps
    // its positions unsigned.
    F().FMapWidth = 3000;
    F().FMapHeight = 100;
    F().FViewX = F().FViewY = 0;
    F().FSceneOffsetX = F().FSceneOffsetY = 0;
    F().FGridMax = 60;
    SceneHandle->FElementCount[1] = 0;
  }
  TDZ_Fight& F() { return Battle->Fight(); }
  // Scene object Index of kind Code whose picture of W x H stands so that
  // its foot point falls on cell (X, Y).
  void Put(int32_t Index, int32_t Code, int32_t X, int32_t Y, int32_t W = 40, int32_t H = 60) {
    int32_t px = 0, py = 0;
    TDZ::CellToPixel(px, py, X, Y, 0, 0, F().FMapWidth, F().FMapHeight);
    const int32_t footX = Code == 201 ? W / 2 : Code == 107 ? W / 2 - 10 : (W - 12) / 2;
    const int32_t footY = Code == 201 ? H - 23 : Code == 205 ? H - 35 : Code == 107 ? H - 43 : H - 15;
    TElmHandle& e = SceneHandle->Element(SceneObjectLayer, Index);
    e.FName = std::to_string(1000 + Code);
    e.FX = uint16_t(px - footX);
    e.FY = uint16_t(py - footY);
    e.FWidth = uint16_t(W);
    e.FHeight = uint16_t(H);
    SceneHandle->FElementCount[1] = std::max<int32_t>(SceneHandle->FElementCount[1], Index + 1);
  }
};

}  // namespace

TEST_F(Objects, SceneObjectsBecomeRecordsWithTheirFootprints) {
  Put(0, 99, 10, 10);
  Put(1, 300, 10, 12);
  Put(2, 107, 26, 30);
  Put(3, 150, 15, 15);
  Put(4, 201, 44, 40);
  Put(5, 101, 5, 5);
  LoadBattleObjects();
  EXPECT_EQ(F().FObjectCount, 6);
  EXPECT_EQ(F().FObjects[0].ObjPresent, 0);
  EXPECT_EQ(F().FObjects[1].ObjPresent, 0);
  const ObjectRd& gate = F().FObjects[2];
  EXPECT_EQ(gate.ObjX, 20);
  EXPECT_EQ(gate.ObjY, 32);
  EXPECT_EQ(gate.ObjSizeX, 3);
  EXPECT_EQ(gate.ObjNpcKind, 50021);
  EXPECT_EQ(gate.ObjId, 200200000 + 50021);
  EXPECT_EQ(F().FTerrain[18][31][3], 99);
  // Code 150 keeps the cell of its picture, no extents, no cost.
  const ObjectRd& odd = F().FObjects[3];
  EXPECT_EQ(odd.ObjX, 15);
  EXPECT_EQ(odd.ObjY, 15);
  EXPECT_EQ(odd.ObjSizeX, 0);
  EXPECT_EQ(F().FTerrain[15][15][3], 0);
  // Codes 200-299: the cell of the picture, one cell.
  EXPECT_EQ(F().FObjects[4].ObjX, 44);
  EXPECT_EQ(F().FTerrain[44][40][3], 99);
  EXPECT_EQ(F().FObjects[5].ObjX, 33);  // the listed anchor of 101
  // One column further east the gate takes the eastern anchor.
  Start(990000);
  Put(0, 107, 27, 30);
  LoadBattleObjects();
  EXPECT_EQ(F().FObjects[0].ObjX, 40);
  // The scene's count is capped at the 256 records.
  SceneHandle->FElementCount[1] = 30000;
  LoadBattleObjects();
  EXPECT_EQ(F().FObjectCount, 256);
}

TEST_F(Objects, CellsMarksAndDestroyedFootprints) {
  ObjectRd& low = F().FObjects[1];
  ObjectRd& high = F().FObjects[4];
  low.ObjPresent = high.ObjPresent = 1;
  SetObjectFootprint(1, 10, 10, 3, 3);
  SetObjectFootprint(4, 11, 11, 2, 2);
  EXPECT_EQ(ObjectAtCell(10, 10), 4);
  EXPECT_EQ(ObjectAtCell(8, 8), 1);
  EXPECT_EQ(ObjectAtCell(12, 12), -1);
  // Footprints reaching off the grid mark only the cells on it.
  SetObjectFootprint(-1, 61, 2, 5, 5);
  EXPECT_EQ(F().FTerrain[60][2][3], 99);
  EXPECT_EQ(F().FTerrain[57][2][3], 99);
  F().FObjects[6].ObjState = 2;
  SetObjectFootprint(6, 30, 30, 1, 1);
  EXPECT_EQ(F().FTerrain[30][30][3], 0);
  // Range and area marks for the objects of other sides.
  Battle->CampOne(0, 1001, 5, 5).FCamp = 1;
  high.ObjMark = 2;
  low.ObjMark = 1;
  F().FCmd.FCommand = 3;
  F().Cell(10, 10).InAttackRange = 1;
  F().Cell(8, 8).InAttackRange = 1;
  MarkObjectInRange(10, 10);
  MarkObjectInRange(8, 8);
  EXPECT_EQ(high.ObjInRange, 1);
  EXPECT_EQ(low.ObjInRange, 0);
  F().FCmd.FCommand = 1;
  MarkObjectInRange(10, 10);
  EXPECT_EQ(high.ObjInRange, 0);
  F().FHoverCellX = 8;
  F().FHoverCellY = 9;
  MarkHoveredObjects();
  EXPECT_EQ(low.ObjHovered, 1);
  EXPECT_EQ(high.ObjHovered, 0);
  F().FBattleKind = 5;
  EXPECT_EQ(ObjectAtCell(10, 10), -1);  // kind 8 only
}

TEST_F(Objects, LargeFightersBodiesPlacesAndColumns) {
  Human& head = Battle->CampTwo(0, 100000000 + 50001, 40, 40);
  head.FCharId = 50001;
  for (uint8_t pose = 0; pose <= 5; ++pose) {
    head.FPose = pose;
    EXPECT_EQ(BodyCovers(0, 26, 32), pose >= 2 && pose <= 4) << int(pose);
  }
  head.FCharId = 50004;
  EXPECT_TRUE(BodyCovers(0, 0, 0));  // any cell of the rectangle kinds

  Start(990200);
  Human* parts[10];
  for (int32_t k = 0; k < 10; ++k) {
    parts[k] = &Battle->CampTwo(k, 100000000 + 100000 * k + 50002, 1, 1);
    parts[k]->FCharId = 50002;
    PlaceLargeFighter(k);
  }
  EXPECT_EQ(parts[0]->FCellX, 35);
  EXPECT_EQ(parts[0]->FCellY, 37);
  EXPECT_EQ(parts[5]->FCellY, 45);
  EXPECT_EQ(parts[6]->FDestX, 68);
  EXPECT_EQ(parts[6]->FDestY, 55);
  EXPECT_EQ(parts[9]->FCellX, 1);  // index 9 is no part
  parts[0]->FFootWidth = parts[0]->FFootHeight = 2;
  EXPECT_TRUE(BodyReachesForward(0, 36, 37));
  EXPECT_FALSE(BodyReachesForward(1, 68, 52));

  // Moves keep the column; the western parts follow an object as the
  // eastern ones do.
  Human& west = *parts[0];
  west.FTargetIndex = -1;
  int32_t x = 50, y = 44;
  LargeFighterMoveRule(0, x, y);
  EXPECT_EQ(x, 35);
  EXPECT_EQ(y, 44);
  F().FObjects[3].ObjY = 20;
  west.FTargetIndex = 3;
  west.FTargetMode = 4;
  x = 50;
  LargeFighterMoveRule(0, x, y);
  EXPECT_EQ(x, 35);
  EXPECT_EQ(y, 28);
  EXPECT_EQ(west.FDestY, 28);
  Human& east = *parts[1];
  F().FSlotCount = 20;
  F().MergeActorLists();
  east.FTargetIndex = 5;  // camp-2 part 5 in the merged list (camp 1 empty)
  east.FTargetMode = 1;
  LargeFighterMoveRule(1, x, y);
  EXPECT_EQ(y, 45 + 8);
}
