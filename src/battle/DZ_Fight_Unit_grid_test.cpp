/*
 * Checks the battle grid's per-camp occupancy counters, its small queries, the cell-mark lists and
 * the per-fighter target flags. The tests build a BattleFixture, change the TDZ_Fight it holds
 * through the public methods or by writing fields directly, then read the counters, marks or flags
 * back. Target flags are derived from the cell marks, hover cell and command as they stand at the
 * call, so a test sets those first and calls UpdateTargetFlags again after each change it wants to
 * see.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "testkit/battle_bodies.h"
#include "testkit/battle_fixture.h"

namespace {

using CellSet = std::set<std::pair<int, int>>;

// The cells whose counter of Camp is not 0, in the corner 0..N.
CellSet Touched(const TDZ_Fight& Fight, int Camp, int N = 12) {
  // Counters beyond N go unreported, so footprints compared through this set must lie inside the
  // corner; the checks near 250 read their cells directly.
  CellSet cells;
  for (int x = 0; x <= N; ++x)
    for (int y = 0; y <= N; ++y)
      if (Fight.Cell(x, y).FOccupancy[Camp]) cells.insert({x, y});
  return cells;
}

}  // namespace

TEST(BattleGrid, FootprintsCoverTheirCells) {
  {
    BattleFixture battle;
    TDZ_Fight& fight = battle.Fight();
    // Arguments run mode, x, footprint, camp, y, so y comes last. The neighbours at -1 are off the
    // grid, which leaves three of the plus's five cells.
    fight.OccupyCells(1, 0, 0, 1, 0);  // a plus in the corner
    EXPECT_EQ(Touched(fight, 1), (CellSet{{0, 0}, {1, 0}, {0, 1}}));
    EXPECT_EQ(fight.Cell(0, 0).FOccupancy[1], 99);
    EXPECT_EQ(fight.Cell(1, 0).FOccupancy[1], 1);
    // Blocks reach back from the anchor towards smaller coordinates: anchor (2,2) covers x and y
    // 0..2, and each cell gets the full 99.
    fight.OccupyCells(1, 2, 3, 2, 2);  // 3 x 3
    EXPECT_EQ(Touched(fight, 2).size(), 9u);
    EXPECT_EQ(fight.Cell(0, 0).FOccupancy[2], 99);
    fight.OccupyCells(1, 5, 4, 3, 5);  // 2 x 2
    EXPECT_EQ(Touched(fight, 3), (CellSet{{4, 4}, {4, 5}, {5, 4}, {5, 5}}));
    fight.OccupyCells(1, 5, 5, 4, 5);  // type 5 outside a headquarters battle: a plus
    EXPECT_EQ(Touched(fight, 4).size(), 5u);
  }
  struct Case {
    uint8_t Kind;
    int32_t Map;
    size_t Cells;
  };
  // Kind 12 is not a headquarters kind by itself, so there the map decides; kind 5 is enough on
  // map 0. The six cells from anchor (5,5) are x 3..5 by y 4..5.
  for (const Case& c : {Case{12, 9602, 6}, Case{12, 9604, 5}, Case{5, 0, 6}}) {
    BattleFixture battle(c.Kind, c.Map);
    battle.Fight().OccupyCells(1, 5, 5, 1, 5);
    EXPECT_EQ(Touched(battle.Fight(), 1).size(), c.Cells) << c.Map;
  }
}

TEST(BattleGrid, CountersAddSaturateAndStopAtZero) {
  BattleFixture battle;
  TDZ_Fight& fight = battle.Fight();
  fight.OccupyCells(1, 3, 0, 1, 3);
  fight.OccupyCells(1, 3, 0, 1, 3);
  EXPECT_EQ(fight.Cell(3, 3).FOccupancy[1], 198);
  EXPECT_EQ(fight.Cell(2, 3).FOccupancy[1], 2);
  fight.ReleaseCells(1, 3, 0, 1, 3);
  EXPECT_EQ(fight.Cell(3, 3).FOccupancy[1], 99);
  // 50 - 99 would be -49; the counter stops at 0 instead of wrapping to a huge unsigned value.
  fight.Cell(3, 3).FOccupancy[1] = 50;
  fight.ReleaseCells(1, 3, 0, 1, 3);
  EXPECT_EQ(fight.Cell(3, 3).FOccupancy[1], 0);
  // 65500 + 99 = 65599 does not fit 16 bits, so the counter is held at 65535.
  fight.Cell(7, 7).FOccupancy[2] = 65500;
  fight.OccupyCells(1, 7, 0, 2, 7);
  EXPECT_EQ(fight.Cell(7, 7).FOccupancy[2], 65535);
}

TEST(BattleGrid, ModesCampsAndEdgesThatChangeNothing) {
  // Row 0 has zone cells at x 1 and 2.
  BattleFixture battle(1, 0, {".12.", "....", "...."});
  TDZ_Fight& fight = battle.Fight();
  // The anchor (1,0) and its right neighbour (2,0) are zone cells and (1,-1) is off the grid, so
  // just two touched neighbours remain.
  fight.OccupyCells(0, 1, 0, 1, 0);  // mode 0 skips zone cells
  EXPECT_EQ(Touched(fight, 1), (CellSet{{0, 0}, {1, 1}}));
  fight.OccupyCells(2, 5, 0, 1, 5);  // another mode: nothing
  EXPECT_EQ(fight.Cell(5, 5).FOccupancy[1], 0);
  fight.OccupyCells(1, 5, 0, 255, 5);  // camp 255 has no layer
  fight.ReleaseCells(1, 5, 0, 255, 5);
  fight.OccupyCells(1, 5, 0, -1, 5);
  EXPECT_EQ(fight.Cell(5, 5).FCrowd, 0);
  // A plus on the last row and column reaches 251: that cell is skipped.
  fight.OccupyCells(1, 250, 0, 1, 250);
  EXPECT_EQ(fight.Cell(250, 250).FOccupancy[1], 99);
  EXPECT_EQ(fight.Cell(249, 250).FOccupancy[1], 1);
  fight.ReleaseCells(1, 250, 0, 1, 250);
  EXPECT_EQ(fight.Cell(250, 250).FOccupancy[1], 0);
}

TEST(BattleGrid, MaxCampNeverPassesTheLastLayer) {
  BattleFixture battle;
  TDZ_Fight& fight = battle.Fight();
  fight.RaiseMaxCamp(7);
  fight.RaiseMaxCamp(3);
  EXPECT_EQ(fight.FMaxCamp, 7);
  // A camp past 254 is ignored, not clamped, so the maximum stays at 7.
  fight.RaiseMaxCamp(255);
  EXPECT_EQ(fight.FMaxCamp, 7);
  fight.RaiseMaxCamp(254);
  EXPECT_EQ(fight.FMaxCamp, 254);
}

TEST(BattleGrid, SmallQueries) {
  EXPECT_EQ(TDZ_Fight::CellDistance(1, 2, 10, 4), 3 + 8);  // (x1, y1, y2, x2)
  EXPECT_TRUE(TDZ_Fight::IsPointInView(-200, 799));
  EXPECT_FALSE(TDZ_Fight::IsPointInView(1000, 0));
  BattleFixture battle(12, 9603);
  TDZ_Fight& fight = battle.Fight();
  EXPECT_TRUE(fight.IsHeadquartersBattle());
  // 899 and -32 are the inclusive right and top limits; one pixel further right fails and also
  // clears the flag set before.
  fight.Cell(4, 4).FPixelX = 899;
  fight.Cell(4, 4).FPixelY = -32;
  EXPECT_TRUE(fight.TestCellOnScreen(4, 4));
  EXPECT_EQ(fight.Cell(4, 4).FOnScreen, 1);
  fight.Cell(4, 4).FPixelX = 900;
  EXPECT_FALSE(fight.TestCellOnScreen(4, 4));
  EXPECT_EQ(fight.Cell(4, 4).FOnScreen, 0);
}

TEST(BattleGrid, RandomDrawReadsTheDiagonalAtTheSeededIndex) {
  BattleFixture battle;
  TDZ_Fight& fight = battle.Fight();
  // The diagonal holds 200 to 249 and all other entries 1, so a read off the diagonal shows up at
  // once. N = 255 leaves these bytes unreduced.
  for (int k = 0; k < 256; ++k)
    for (int j = 0; j < 256; ++j) DZ->FRandomTable[k * 256 + j] = uint8_t(k == j ? 200 + k % 50 : 1);
  fight.FSeed = 10;
  EXPECT_EQ(fight.RandomDraw(5, 255), 215);      // (15, 15)
  EXPECT_EQ(fight.RandomDraw(5, 7), 215 % 7);
  EXPECT_EQ(fight.RandomDraw(5, 7), fight.RandomDraw(5, 7));
  EXPECT_EQ(fight.RandomDraw(246, 255), 200);    // (256 mod 256 = 0, 0)
  fight.FSeed = -20;  // negative sums wrap into the table
  // 5 - 20 = -15, and its low eight bits are 241, so the draw reads entry (241, 241).
  EXPECT_EQ(fight.RandomDraw(5, 255), 200 + 241 % 50);
}

TEST(BattleGrid, CellMarkLists) {
  BattleFixture battle;
  TDZ_Fight& fight = battle.Fight();
  // Values keep their low 16 bits: 0x12345 is stored as 0x2345.
  fight.UpdateCellMark(3, 4, 2, 0x12345, 0);
  EXPECT_EQ(fight.FindCellMark(2, 3, 4), 0);
  EXPECT_EQ(fight.FMarks2[0].FValue, 0x2345);
  EXPECT_EQ(fight.FindCellMark(4, 3, 4), -1);
  fight.UpdateCellMark(3, 4, 4, 1, 0);  // list 4 is no list
  fight.UpdateCellMark(5, 6, 2, 1, 0);
  fight.UpdateCellMark(3, 4, 2, 0, 1);  // removing shifts the later marks down
  EXPECT_EQ(fight.FindCellMark(2, 5, 6), 0);
  EXPECT_EQ(fight.FMarkCounts[1], 1);
  EXPECT_EQ(fight.FMarks2[1].FUsed, 0);
  fight.UpdateCellMark(9, 9, 2, 0, 1);  // not there: nothing
  EXPECT_EQ(fight.FMarkCounts[1], 1);
  // Fills list 1 to its capacity of 100; the next mark must neither be stored nor spill into list
  // 2.
  for (int i = 0; i < 100; ++i) fight.UpdateCellMark(i, 200, 1, 1, 0);
  fight.UpdateCellMark(150, 150, 1, 1, 0);  // a full list drops the mark
  EXPECT_EQ(fight.FMarkCounts[0], 100);
  EXPECT_EQ(fight.FindCellMark(1, 150, 150), -1);
  EXPECT_EQ(fight.FMarks2[0].FMarkX, 5);  // the next list is untouched
}

TEST(BattleGrid, TargetFlagsFollowTheCommandRangeAndHover) {
  BattleFixture battle;
  TDZ_Fight& fight = battle.Fight();
  fight.FGridMax = 100;
  battle.CampOne(0, 9, 10, 10);
  Human& friendOne = battle.CampOne(1, 8, 12, 10);
  Human& foeOne = battle.CampOne(2, 7, 14, 10, 3);
  Human& big = battle.CampTwo(0, CampTwoId(0, 50001), 40, 40);
  // Extents of 20 reach back from (40,40) to (20,20), so the rectangle holds both the hover cell
  // (21,38) and the area cell (25,22).
  big.FFootWidth = big.FFootHeight = 20;
  Human& small = battle.CampTwo(1, CampTwoId(1, 1), 60, 60);
  fight.Cell(14, 10).InAttackRange = 1;
  fight.Cell(12, 10).InAttackRange = 1;
  fight.Cell(25, 22).InEffectArea = 1;  // on the big fighter's footprint
  fight.FHoverCellX = 21;
  fight.FHoverCellY = 38;
  fight.FCmd.FCommand = 2;  // an attack
  fight.UpdateTargetFlags();
  EXPECT_EQ(foeOne.FTargetable, 1);
  EXPECT_EQ(friendOne.FTargetable, 0);
  EXPECT_EQ(big.FTargetable, 1);
  EXPECT_EQ(big.FUnderCursor, 1);
  EXPECT_EQ(small.FTargetable, 0);
  EXPECT_EQ(small.FUnderCursor, 0);
  // A friendly command reverses the camp test: the ranges are unchanged, yet the foe and the big
  // fighter lose their flags and the friend gains one.
  fight.FCmd.FCommand = 6;  // healing aims at the own camp
  fight.UpdateTargetFlags();
  EXPECT_EQ(foeOne.FTargetable, 0);
  EXPECT_EQ(friendOne.FTargetable, 1);
  EXPECT_EQ(big.FTargetable, 0);
  fight.FCmd.FCommand = 17;
  fight.FCmd.FSubChoice = 4;  // an inner art that is not a friendly one
  EXPECT_FALSE(fight.IsFriendlyCommand());
  fight.FCmd.FSubChoice = 3;
  EXPECT_TRUE(fight.IsFriendlyCommand());
}

TEST(BattleGrid, HeadquartersTargetsSeenThroughAndBuildingFighters) {
  BattleFixture battle(5);
  TDZ_Fight& fight = battle.Fight();
  battle.CampOne(0, 9, 10, 10);
  battle.CampOne(1, 7, 14, 10, 3);
  Human& tower = battle.CampTwo(0, CampTwoId(0, 44010), 30, 30);
  // A link id of at least 200000000, an owner index in 0..1500 and a linked building kind make
  // this fighter stand for its building, whose byte then replaces the area test.
  tower.FLinkId = 200000000 + 100000 * 3 + 1;
  tower.FOwnerIndex = 3;
  fight.FBuildings[3].Kind = 44010;
  fight.FBuildings[3].InAttackRange = 1;
  fight.FCmd.FCommand = 2;
  fight.UpdateTargetFlags();
  // The building's byte does not count here: neither fighter's own cell is in range yet, and slot
  // 0 is excluded.
  EXPECT_EQ(fight.FSeeThroughRanges, 0);
  EXPECT_EQ(tower.FTargetable, 1);  // the building's in-range byte
  // Slot 1 is of another camp, so its cell coming into range under an attack command is enough to
  // raise the flag.
  fight.Cell(14, 10).InAttackRange = 1;
  fight.UpdateTargetFlags();
  EXPECT_EQ(fight.FSeeThroughRanges, 1);
}
