// The range marks of the grid cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "testkit/battle_fixture.h"

namespace {

// A 9 x 9 field; the own fighter stands on (4, 4), every cell reachable at
// its distance; cell (6, 4) is off the map.
struct RangeMarks : ::testing::Test {
  BattleFixture Battle{1, 0,
                       {".........", ".........", ".........", ".........", "......#..",
                        ".........", ".........", ".........", "........."}};
  TDZ_Fight& F = Battle.Fight();
  Human& Own = Battle.CampOne(0, 1001, 4, 4);
  void SetUp() override {
    F.FGridMax = 8;
    for (int x = 0; x <= 8; ++x)
      for (int y = 0; y <= 8; ++y) {
        F.Cell(x, y).FStepDist = uint16_t(std::abs(x - 4) + std::abs(y - 4));
        F.Cell(x, y).FRangeDist = F.Cell(x, y).FStepDist;
      }
    Own.FMoveRange = 2;
    Own.FRangeLevel = 1;
  }
  // Rows y, columns x of one mark byte over the field.
  std::vector<std::string> Marks(uint8_t TCellRd::*Mark) {
    std::vector<std::string> rows;
    for (int y = 0; y <= 8; ++y) {
      std::string row;
      for (int x = 0; x <= 8; ++x) row += F.Cell(x, y).*Mark ? '#' : '.';
      rows.push_back(row);
    }
    return rows;
  }
  void Hover(uint8_t X, uint8_t Y) {
    F.FHoverCellX = X;
    F.FHoverCellY = Y;
  }
};

}  // namespace

TEST_F(RangeMarks, HoverKindChangesOnlyTheHoverCells) {
  F.FMapWidth = 2000;
  F.FMapHeight = 1000;
  F.FViewX = F.FViewY = 0;
  F.FCmd.FCommand = 1;
  Hover(3, 5);
  // The centre of cell (2, 7): x = 1000 - 96 + 5 * 48 + 48, y = -500 + 9 * 16 + 16.
  F.FMouseX = 1000 - 96 + 5 * 48 + 48;
  F.FMouseY = -500 + 9 * 16 + 16;
  MarkRangeCells(0, 0);
  EXPECT_EQ(F.FLastHoverX, 3);
  EXPECT_EQ(F.FLastHoverY, 5);
  EXPECT_EQ(F.FHoverCellX, 2);
  EXPECT_EQ(F.FHoverCellY, 7);
  EXPECT_EQ(Marks(&TCellRd::InMoveRange), std::vector<std::string>(9, "........."));
  // A point past the grid's far corner keeps the hover cell on the grid.
  F.FMouseX = 1000;
  F.FMouseY = 5000;
  MarkRangeCells(0, 0);
  EXPECT_LE(F.FHoverCellX, 8);
  EXPECT_LE(F.FHoverCellY, 8);
}

TEST_F(RangeMarks, KindThreeMarksMoveAttackAndAreaInOnePassAndSparesCellsOffTheMap) {
  F.Cell(6, 4).InMoveRange = 1;  // off the map: keeps its old mark
  F.Cell(0, 0).InAttackRange = 1;  // outside the square: keeps it too
  F.FCmd.FCommand = 1;
  MarkRangeCells(3, 0);
  EXPECT_EQ(Marks(&TCellRd::InMoveRange), (std::vector<std::string>{
                                              ".........",
                                              ".........",
                                              "....#....",
                                              "...###...",
                                              "..#####..",
                                              "...###...",
                                              "....#....",
                                              ".........",
                                              "........."}));
  // The plain attack: the 3 x 3 block; the area is the hover cell when the
  // hover cell is in range.
  F.FCmd.FCommand = 2;
  Hover(5, 5);
  MarkRangeCells(3, 0);
  EXPECT_EQ(Marks(&TCellRd::InMoveRange)[4], "......#..");  // only the off-map cell
  EXPECT_EQ(Marks(&TCellRd::InAttackRange), (std::vector<std::string>{
                                                "#........",
                                                ".........",
                                                ".........",
                                                "...###...",
                                                "...###...",
                                                "...###...",
                                                ".........",
                                                ".........",
                                                "........."}));
  EXPECT_EQ(Marks(&TCellRd::InEffectArea)[5], ".....#...");
  EXPECT_EQ(F.Cell(5, 5).FPixelX, F.Cell(5, 5).FCursorX + F.FViewX);
}

TEST_F(RangeMarks, DuringAnActionAttackMarksStayAndAreaMarksClear) {
  F.FCmd.FCommand = 3;
  Own.FActionKind = 0;
  Own.FRangeLevel = 2;
  Hover(4, 5);
  MarkRangeCells(3, 0);
  const std::vector<std::string> attack = Marks(&TCellRd::InAttackRange);
  ASSERT_TRUE(F.Cell(4, 5).InEffectArea);
  Own.FAction = 3;
  F.FCmd.FCommand = 0;
  MarkRangeCells(3, 0);
  EXPECT_EQ(Marks(&TCellRd::InAttackRange), attack);
  EXPECT_EQ(Marks(&TCellRd::InEffectArea), std::vector<std::string>(9, "........."));
}

TEST_F(RangeMarks, MoveMarksNeedTheMoveCommandAStandingFighterAndFreeCells) {
  F.FCmd.FCommand = 1;
  F.Cell(4, 3).FObstacle = 2;  // blocked
  F.Cell(4, 5).FObstacle = 5;  // a passable kind
  F.Cell(3, 4).FOccupancy[1] = 3;  // crowded by the own camp beyond the range
  MarkRangeCells(1, 0);
  EXPECT_FALSE(F.Cell(4, 3).InMoveRange);
  EXPECT_TRUE(F.Cell(4, 5).InMoveRange);
  EXPECT_FALSE(F.Cell(3, 4).InMoveRange);
  // The menu open again: no move marks.
  F.FCmd.FMenuOpen = 1;
  MarkRangeCells(1, 0);
  EXPECT_FALSE(F.Cell(4, 5).InMoveRange);
  // In battle kinds 6 and 10 move marks are never recomputed.
  F.FCmd.FMenuOpen = 0;
  F.FBattleKind = 10;
  MarkRangeCells(1, 0);
  EXPECT_FALSE(F.Cell(4, 5).InMoveRange);
  // The jump: the terrain cost must stay within the move range too.
  F.FBattleKind = 1;
  F.FCmd.FCommand = 18;
  Own.FJumpRange = 3;
  F.FTerrain[4][7][3] = 3;
  MarkRangeCells(8, 0);
  EXPECT_TRUE(F.Cell(4, 6).InMoveRange);
  EXPECT_FALSE(F.Cell(4, 7).InMoveRange);
  EXPECT_TRUE(F.Cell(5, 6).InMoveRange);
}
