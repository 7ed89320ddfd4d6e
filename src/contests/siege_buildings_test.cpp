// The siege battles' buildings through code 169: a gate that falls only
// opens, a tower falls and counts down the towers, records of another id
// are skipped, and nothing happens outside a battle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "testkit/battle_fixture.h"
#include "testkit/msg50_bodies.h"

namespace {

// Sends bodies of code 169 through a receive table of its own, so each test covers the
// registration and the choice by sub-code as well as the handler.
class SiegeBuildings : public ::testing::Test {
protected:
  SiegeBuildings() { Contests::RegisterHandlers(Table); }
  void Receive169(const Msg50Body& Body) { Table.Dispatch(Stage, 169, Body); }
  BuildingRd& Building(TDZ_Fight& F, int32_t Slot, uint16_t Kind, uint16_t Serial) {
    BuildingRd& b = F.FBuildings[Slot];
    b.Present = 1;
    b.Kind = Kind;
    b.Serial = Serial;
    // The handler works the slot out of the id and then compares the whole id, so both must agree:
    // slot 1 with serial 7 gives 200100007.
    b.Id = 200000000 + 100000 * Slot + Serial;
    b.State = 1;
    b.Hp = 35;
    b.X = b.Y = 20;
    b.Width = b.Height = 1;
    return b;
  }
  Twb_StageCtrl Stage;
  ReceiveTable Table;
};

TEST_F(SiegeBuildings, AFallenGateOpensAndAFallenTowerBlocksItsCells) {
  Receive169(Msg50Body(73).Int32(200000007).Int32(0));  // no battle: nothing
  BattleFixture battle(15, 9605, std::vector<std::string>(30, std::string(30, '.')));
  TDZ_Fight& f = battle.Fight();
  BuildingRd& gate = Building(f, 0, 46001, 3);
  BuildingRd& tower = Building(f, 1, 45006, 7);
  f.FTowerCount = 0;
  // The last record, 200100008, points at the tower's slot but has serial 8 instead of 7. It must
  // be skipped, or the tower's life would end as 0 instead of -5.
  Receive169(Msg50Body(73).Int32(gate.Id).Int32(0).Int32(tower.Id).Int32(-5).Int32(200100008).Int32(0));
  EXPECT_EQ(gate.ShotState, 2);
  EXPECT_EQ(gate.State, 1);
  EXPECT_EQ(tower.Hp, -5);
  EXPECT_EQ(tower.State, 2);
  EXPECT_EQ(f.FTerrain[20][20][3], 1);
  EXPECT_EQ(f.FTowerCount, 0);  // not below 0
  BuildingRd& second = Building(f, 2, 45007, 1);
  f.FTowerCount = 2;
  Receive169(Msg50Body(73).Int32(second.Id).Int32(0));
  EXPECT_EQ(f.FTowerCount, 1);
}

TEST_F(SiegeBuildings, AFallenBuildingAtTheEdgeBlocksOnlyGridCellsAndFarSlotsAreSkipped) {
  BattleFixture battle(15, 9605, std::vector<std::string>(30, std::string(30, 'b')));
  TDZ_Fight& f = battle.Fight();
  f.FGridMax = 29;
  BuildingRd& edge = Building(f, 0, 45001, 2);
  edge.X = edge.Y = 1;
  edge.Width = edge.Height = 3;  // reaches past row and column 0
  // The first id works out to slot 1600, which must be skipped without ending the loop, so that
  // the edge building after it still falls.
  Receive169(Msg50Body(73).Int32(200000000 + 1600 * 100000 + 2).Int32(0).Int32(edge.Id).Int32(0));
  EXPECT_EQ(edge.State, 2);
  // Three cells wide around 1 means -1 to 1 on both axes: only 0 and 1 are on the grid, and cell 2
  // keeps its 99.
  for (int x : {0, 1})
    for (int y : {0, 1}) EXPECT_EQ(f.FTerrain[x][y][3], 1) << x << "," << y;
  EXPECT_EQ(f.FTerrain[2][2][3], 99);
}

TEST_F(SiegeBuildings, AZoneWithoutBuildingsLeavesNone) {
  BattleFixture battle(15, 9605);
  TDZ_Fight& f = battle.Fight();
  f.FBuildingCount = 4;
  f.FCampsDirty = 0;
  // The body holds a side and no records. The stale count of 4 must still be replaced, and the
  // camps are marked dirty even though no life was given.
  Receive169(Msg50Body(72).Byte(2));
  EXPECT_EQ(f.FBuildingCount, 0);
  EXPECT_EQ(f.FCampsDirty, 1);
}

}  // namespace
