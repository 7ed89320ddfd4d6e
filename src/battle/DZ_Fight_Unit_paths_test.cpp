#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "testkit/battle_fixture.h"

namespace {

const std::vector<std::string> kOpen9(9, ".........");

// A 9 x 9 open battle of Kind; FGridMax 8, camps 0..3.
struct PathBattle {
  explicit PathBattle(uint8_t Kind = 1,
                      const std::vector<std::string> &Map = kOpen9)
      : Battle(Kind, 0, Map), F(Battle.Fight()) {
    F.FGridMax = 8;
    F.FBattleKind = Kind;
    F.FMaxCamp = 3;
  }
  uint16_t Step(int X, int Y) const { return F.Cell(X, Y).FStepDist; }
  BattleFixture Battle;
  TDZ_Fight &F;
};

} // namespace

TEST(BattlePaths, MoveRangeCountsCostsRingByRing) {
  {
    PathBattle b(1, {".........", ".........", "....b....", ".........",
                     ".........", ".........", ".........", ".........",
                     "........."});
    b.F.CalcMoveRange(4, 4, 1, false, 2); // outside kind 19 the radius is 13
    EXPECT_EQ(b.Step(4, 4), 99);          // the start cell ends unreachable
    EXPECT_EQ(b.Step(3, 4), 1);
    EXPECT_EQ(b.Step(4, 8), 4);
    EXPECT_EQ(b.Step(0, 0), 8);
    EXPECT_EQ(b.Step(4, 2), 100); // a cost-99 cell
    EXPECT_GE(b.Step(4, 1), 99);  // behind it: no detour is searched
  }
  // In kind 19 the radius counts: the square's corners are unreached, beyond
  // it nothing is written.
  PathBattle k19(19);
  k19.F.CalcMoveRange(4, 4, 1, false, 2);
  EXPECT_EQ(k19.Step(4, 6), 2);
  EXPECT_EQ(k19.Step(5, 6), 99);
  EXPECT_EQ(k19.Step(4, 7), 0);
}

TEST(BattlePaths, OtherCampsBlockAndOwnCampDoesNot) {
  PathBattle b;
  b.F.Cell(4, 6).FOccupancy[2] = 99; // another camp's stander
  b.F.Cell(3, 4).FOccupancy[1] = 99; // the mover's own camp
  b.F.CalcMoveRange(4, 4, 1, false, 0);
  EXPECT_EQ(b.Step(4, 6), 2 + 99);
  EXPECT_EQ(b.F.Cell(4, 6).FEnemyCrowd, 99);
  EXPECT_GE(b.Step(4, 7), 99); // only reachable through the stander
  EXPECT_EQ(b.Step(5, 6), 3);
  EXPECT_EQ(b.Step(3, 4), 1);
  EXPECT_EQ(b.F.Cell(3, 4).FCrowd, 99);
  EXPECT_EQ(b.F.Cell(3, 4).FEnemyCrowd, 0);
}

TEST(BattlePaths, JumpCostsOneWithinTheJumpRange) {
  PathBattle b(1,
               {".........", ".........", ".........", ".........", "....b....",
                ".........", ".........", ".........", "........."});
  b.F.FFighters1[0].FJumpRange = 2;
  b.F.CalcMoveRange(4, 3, 1, true, 13);
  EXPECT_EQ(b.Step(4, 4), 1); // terrain cost does not count
  EXPECT_EQ(b.Step(4, 5), 1);
  EXPECT_EQ(b.Step(5, 4), 1);
  EXPECT_EQ(b.Step(4, 6), 0); // outside the jump square
}

TEST(BattlePaths, CrowdSumsAreCappedAndBadCampsRejected) {
  PathBattle b;
  TCellRd &cell = b.F.Cell(2, 2);
  cell.FOccupancy[2] = 65535;
  cell.FOccupancy[3] = 65535;
  cell.FStepDist = 7;
  b.F.UpdateCellCrowd(2, 2, 1);
  EXPECT_EQ(cell.FCrowd, 65535);
  EXPECT_EQ(cell.FEnemyCrowd, 65535);
  EXPECT_EQ(cell.FStepDist, 65535);

  // Camp 255 has no layer: nothing changes.
  b.F.Cell(5, 5).FStepDist = 7;
  b.F.CalcMoveRange(4, 4, 255, false, 13);
  b.F.UpdateCellCrowd(5, 5, 255);
  EXPECT_EQ(b.Step(5, 5), 7);
  EXPECT_EQ(b.Step(4, 4), 0);

  // FMaxCamp 255 sums the 255 layers there are, not the word after them.
  TCellRd &top = b.F.Cell(6, 6);
  top.FOccupancy[254] = 5;
  top.FCrowd = 1000;
  b.F.FMaxCamp = 255;
  b.F.UpdateCellCrowd(6, 6, 1);
  EXPECT_EQ(top.FCrowd, 5);
}

TEST(BattlePaths, PlainRangeCountsStepsOnTheMapOnly) {
  PathBattle b(1,
               {".........", ".........", "..#b.....", ".........", ".........",
                ".........", ".........", ".........", "........."});
  b.F.CalcPlainRange(4, 4, 3);
  EXPECT_EQ(b.F.Cell(4, 4).FRangeDist, 99);
  EXPECT_EQ(b.F.Cell(4, 3).FRangeDist, 1);
  EXPECT_EQ(b.F.Cell(3, 2).FRangeDist, 3);  // cost 99 does not count here
  EXPECT_EQ(b.F.Cell(2, 2).FRangeDist, 0);  // off the map: untouched
  EXPECT_EQ(b.F.Cell(1, 3).FRangeDist, 99); // d 4, inside the square
}

TEST(BattlePaths, StepCellMovesAndTurnsBackAtTheEdge) {
  PathBattle b(1,
               {".........", ".........", ".........", ".........", ".........",
                "#........", ".........", ".........", "........."});
  b.F.FTerrain[9][4][0] = 1; // marked, but above FGridMax
  struct Case {
    int Dir, X, Y, WantX, WantY;
  } cases[] = {
      {0, 2, 2, 3, 3}, {3, 0, 4, 0, 4}, // (-1, 4) becomes (0, 4)
      {3, 0, 5, 1, 5}, // (0, 5) is off the map: the opposite step
      {7, 8, 4, 7, 4}, // x 9 is above FGridMax
      {5, 4, 0, 4, 0}, {8, 4, 4, 0, 0}, {-1, 4, 4, 0, 0},
  };
  for (const Case &c : cases) {
    int x = c.X, y = c.Y;
    b.F.StepCell(c.Dir, x, y);
    EXPECT_EQ(x, c.WantX) << c.Dir << " from " << c.X << "," << c.Y;
    EXPECT_EQ(y, c.WantY) << c.Dir << " from " << c.X << "," << c.Y;
  }
}

TEST(BattlePaths, FollowPathWalksWaypointsDown) {
  PathBattle b;
  for (int x = 0; x <= 8; ++x)
    for (int y = 0; y <= 8; ++y) {
      b.F.Cell(x, y).FPixelX = 100 + 48 * x - 48 * y;
      b.F.Cell(x, y).FPixelY = 50 + 24 * x + 24 * y;
    }
  b.F.FViewX = 10;
  b.F.FViewY = 20;
  Human &f = b.F.FFighters1[1];
  f.FCellX = 2;
  f.FCellY = 3;
  const uint8_t path[3][3] = {{5, 6, 0}, {5, 6, 0}, {3, 2, 0}}; // y, x
  std::copy(&path[0][0], &path[0][0] + 9, &f.FPath[0][0]);
  f.FPathCount = 3;
  f.FPathIndex = 2;
  const TCellRd &own = b.F.Cell(2, 3);
  f.FHomeX = own.FPixelX - 81 - 10 + 11; // 11 px off: keeps walking
  f.FHomeY = own.FPixelY - 91 - 20;
  f.FFacing = 9; // no facing: the arrival must set one
  b.F.FollowPath(1, 1);
  EXPECT_EQ(f.FWaypointX, own.FPixelX - 91);
  EXPECT_EQ(f.FWaypointY, own.FPixelY - 111);
  EXPECT_EQ(f.FPathIndex, 2);
  f.FHomeX -= 1; // within 10 px: on to the next waypoint, facing from it
  b.F.FollowPath(1, 1);
  EXPECT_EQ(f.FPathIndex, 1);
  const TCellRd &dest = b.F.Cell(6, 5);
  EXPECT_EQ(f.FFacing, BattleDirection8(dest.FPixelX, dest.FPixelY, 9,
                                        own.FPixelY, own.FPixelX));
  EXPECT_LT(f.FFacing, 8);

  // A (0, 0) waypoint, or an index past the eight, restarts at the own cell.
  for (uint8_t index : {uint8_t{1}, uint8_t{200}}) {
    f.FPath[1][0] = f.FPath[1][1] = 0;
    f.FPathIndex = index;
    f.FHomeX = 0;
    b.F.FollowPath(1, 1);
    EXPECT_EQ(f.FPath[0][0], 3);
    EXPECT_EQ(f.FPath[0][1], 2);
    EXPECT_EQ(f.FWaypointX, own.FPixelX - 91);
    EXPECT_EQ(f.FPathIndex, index);
  }
}

TEST(BattlePaths, FindRoomNearTakesTheLastCheapestRoomyCell) {
  PathBattle b;
  for (int x = 0; x <= 8; ++x)
    for (int y = 0; y <= 8; ++y)
      b.F.Cell(x, y).FStepDist = 5;
  Human &f = b.F.FFighters2[3];
  f.FCellX = 4;
  f.FCellY = 4;
  f.FMoveRange = 2;
  b.F.Cell(3, 3).FStepDist = 2;
  b.F.Cell(5, 5).FStepDist = 2;
  int x = -1, y = -1;
  b.F.FindRoomNear(3, x, y);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 5);
  b.F.Cell(6, 6).FStepDist = 99; // (5, 5) loses its room
  b.F.FindRoomNear(3, x, y);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 3);
  for (int cx = 0; cx <= 8; ++cx)
    for (int cy = 0; cy <= 8; ++cy)
      b.F.Cell(cx, cy).FStepDist = 99;
  b.F.FindRoomNear(3, x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
}
