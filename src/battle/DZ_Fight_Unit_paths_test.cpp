#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "platform/random.h"
#include "testkit/battle_fixture.h"
#include "testkit/battle_reference.h"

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

TEST(BattlePaths, FollowPathRefusesAPathOffTheGrid) {
  PathBattle b;
  Human &f = b.F.FFighters2[0];
  f.FHomeX = 40;
  f.FHomeY = 50;
  // The fighter's own cell beyond the grid (the server's), its waypoint off
  // the map: the path restarts at the cell, which has no record.
  f.FCellX = 251;
  f.FCellY = 10;
  f.FPathCount = 2;
  f.FPathIndex = 1;
  b.F.FollowPath(2, 0);
  EXPECT_EQ(f.FPathCount, 0);
  EXPECT_EQ(f.FPathIndex, 0);
  EXPECT_EQ(f.FWaypointX, 40);  // it stays where it stands
  EXPECT_EQ(f.FWaypointY, 50);
  // A waypoint on the map after one beyond the grid: refused the same way.
  f.FCellX = 2;
  f.FCellY = 3;
  for (int x = 0; x <= 8; ++x)
    for (int y = 0; y <= 8; ++y) b.F.FTerrain[x][y][0] = 1;
  const uint8_t path[2][3] = {{10, 255, 0}, {5, 6, 0}};  // y, x
  std::copy(&path[0][0], &path[0][0] + 6, &f.FPath[0][0]);
  f.FPathCount = 2;
  f.FPathIndex = 1;
  f.FWaypointX = f.FWaypointY = 0;
  b.F.FollowPath(2, 0);
  EXPECT_EQ(f.FPathCount, 0);
  EXPECT_EQ(f.FWaypointX, 40);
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

namespace {

// A 9 x 9 battle laid out on a map 1000 x 140 (FGridMax 8).
struct LaidOutBattle : PathBattle {
  LaidOutBattle() {
    F.FMapWidth = 1000;
    F.FMapHeight = 140;
    F.LayoutCells();
  }
  std::vector<std::vector<int>> Path(const Human &H) const {
    std::vector<std::vector<int>> out;
    for (int i = 0; i < H.FPathCount; ++i)
      out.push_back({H.FPath[i][1], H.FPath[i][0]}); // x, y
    return out;
  }
};

using Cells = std::vector<std::vector<int>>;

} // namespace

TEST(BattlePaths, ClearLineGivesDestinationTwiceThenTheOwnCell) {
  LaidOutBattle b;
  ASSERT_EQ(b.F.FGridMax, 8);
  Human &f = b.Battle.CampOne(1, 7, 2, 4);
  f.FMoveRange = 4;
  b.F.CalcMoveRange(2, 4, 1, false, 4);
  int fx = -1, fy = -1;
  EXPECT_TRUE(IsStraightPathClear(6, 4, 2, 4, fx, fy));
  f.FPath[5][0] = 9; // stale entries are cleared
  MoveFighterOnGrid(0, 6, 4, 1, 1, 4, 2);
  EXPECT_EQ(b.Path(f), (Cells{{6, 4}, {6, 4}, {2, 4}}));
  EXPECT_EQ(f.FPathIndex, 2);
  EXPECT_EQ(f.FPath[5][0], 0);
}

TEST(BattlePaths, BlockedLineEndsAtTheFreeCellBeforeTheBlock) {
  LaidOutBattle b;
  Human &f = b.Battle.CampTwo(0, 100000007, 2, 4);
  f.FMoveRange = 4;
  b.F.CalcMoveRange(2, 4, 2, false, 4);
  b.F.Cell(4, 4).FStepDist = 50;
  int fx = 0, fy = 0;
  ASSERT_FALSE(IsStraightPathClear(6, 4, 2, 4, fx, fy));
  ASSERT_NE(fx, 0);
  ASSERT_NE(fy, 0);
  EXPECT_GE(fx, 4); // on the destination's side of the block
  b.F.Cell(4, 4).FStepDist = 50;
  MoveFighterOnGrid(0, 6, 4, 0, 2, 4, 2);
  ASSERT_GE(f.FPathCount, 2);
  EXPECT_EQ(b.Path(f)[0], (std::vector<int>{6, 4}));
  // The field was filled again around the free cell, which ends the path.
  EXPECT_EQ(b.F.Cell(fx, fy).FStepDist, 99);
  EXPECT_EQ(f.FPath[f.FPathIndex][1], fx);
  EXPECT_EQ(f.FPath[f.FPathIndex][0], fy);
}

TEST(BattlePaths, PathTurnsAreRecordedAndCappedAtSeven) {
  // A staircase corridor down a hand-made field; everything else is 99. The
  // builder continues after a first step +y from (1, 1) to (1, 2).
  const Cells stairs = {{1, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 3}, {3, 4},
                        {3, 5}, {4, 5}, {5, 5}, {5, 6}, {5, 7}, {6, 7},
                        {7, 7}, {7, 8}, {8, 8}};
  struct Case {
    int EndX, EndY;
    Cells Want;
    int WantIndex;
  } cases[] = {
      // The end straight ahead: the cell before it is not recorded.
      {3, 5, {{1, 1}, {1, 1}, {1, 3}, {3, 3}, {3, 5}}, 4},
      // The end to the side: the turning cell is recorded before it.
      {4, 5, {{1, 1}, {1, 1}, {1, 3}, {3, 3}, {3, 5}, {4, 5}}, 5},
      // Far away: the seventh waypoint ends the path, the index stays.
      {8, 8, {{1, 1}, {1, 1}, {1, 3}, {3, 3}, {3, 5}, {5, 5}, {5, 7}}, 6},
  };
  for (const Case &c : cases) {
    LaidOutBattle b;
    for (int x = 0; x <= 8; ++x)
      for (int y = 0; y <= 8; ++y)
        b.F.Cell(x, y).FStepDist = 99;
    for (size_t i = 0; i < stairs.size(); ++i)
      b.F.Cell(stairs[i][0], stairs[i][1]).FStepDist = uint16_t(40 - i);
    Human &f = b.Battle.CampOne(1, 7, uint8_t(c.EndX), uint8_t(c.EndY));
    f.FPathCount = 2;
    f.FPath[0][0] = f.FPath[1][0] = 1; // y
    f.FPath[0][1] = f.FPath[1][1] = 1; // x
    f.FPathIndex = 6;
    MoveFighterOnGrid(1, 1, 2, 1, 1, c.EndY, c.EndX);
    EXPECT_EQ(b.Path(f), c.Want) << c.EndX << "," << c.EndY;
    EXPECT_EQ(f.FPathIndex, c.WantIndex) << c.EndX << "," << c.EndY;
  }
}

TEST(BattlePaths, StuckPathStopsAtItsCell) {
  LaidOutBattle b;
  for (int x = 0; x <= 8; ++x)
    for (int y = 0; y <= 8; ++y)
      b.F.Cell(x, y).FStepDist = 99;
  b.F.Cell(1, 2).FStepDist = 30;
  b.F.Cell(1, 3).FStepDist = 29; // a dead end
  Human &f = b.Battle.CampOne(1, 7, 7, 7);
  f.FPathCount = 2;
  f.FPathIndex = 3;
  MoveFighterOnGrid(1, 1, 2, 1, 1, 7, 7);
  EXPECT_EQ(f.FPathCount, 3);
  EXPECT_EQ(f.FPath[2][1], 1);
  EXPECT_EQ(f.FPath[2][0], 3);
  EXPECT_EQ(f.FPathIndex, 3);
}

TEST(BattlePaths, CostRangeTakesDiagonalsAndGuardsTheDiagonalLine) {
  // Costs by row y: (4, 5) costs 3 and (5, 4) 1; (5, 5) on the centre's
  // diagonal and (5, 3) beside it are walls of cost 99.
  std::vector<std::string> rows(9, ".........");
  PathBattle b(1, rows);
  b.F.FTerrain[4][5][3] = 3;
  b.F.FTerrain[4][3][3] = 3;
  b.F.FTerrain[5][5][3] = 99;
  b.F.FTerrain[5][3][3] = 99;
  b.F.CalcCostRange(4, 4, 1, 0, 3);
  EXPECT_EQ(b.F.Cell(4, 4).FRangeDist, 99); // the centre ends as the square
  EXPECT_EQ(b.F.Cell(4, 5).FRangeDist, 3);
  EXPECT_EQ(b.F.Cell(5, 4).FRangeDist, 1);
  // Holding 100 or more on the diagonal line, the cheaper later neighbour is
  // refused; beside the line it is taken.
  EXPECT_EQ(b.F.Cell(5, 5).FRangeDist, 102);
  EXPECT_EQ(b.F.Cell(5, 3).FRangeDist, 100);
  EXPECT_EQ(b.F.Cell(6, 4).FRangeDist, 2);
  EXPECT_EQ(b.F.Cell(7, 4).FRangeDist, 3);
  EXPECT_EQ(b.F.Cell(8, 4).FRangeDist, 0); // outside the square
  // Mode 3 doubles the radius.
  b.F.CalcCostRange(4, 4, 1, 3, 2);
  EXPECT_EQ(b.F.Cell(8, 4).FRangeDist, 4);
  // A diagonal closer to the centre, off its row and column, wins outright:
  // (6, 6) takes (5, 5)'s value though its edge neighbours are cheaper.
  EXPECT_EQ(b.F.Cell(6, 6).FRangeDist, 103);
}

TEST(BattlePaths, CostRangeEqualsTheLiteralRuleOnRandomMaps) {
  RandSeed = 4242;
  for (int round = 0; round < 12; ++round) {
    BattleFixture battle(1, 0, {});
    TDZ_Fight &f = battle.Fight();
    f.FGridMax = uint8_t(20 + Random(60));
    for (int x = 0; x <= f.FGridMax; ++x)
      for (int y = 0; y <= f.FGridMax; ++y) {
        f.FTerrain[x][y][0] = Random(10) != 0;
        f.FTerrain[x][y][3] = Random(8) == 0 ? 99 : uint8_t(1 + Random(4));
      }
    const int32_t x = Random(f.FGridMax + 1), y = Random(f.FGridMax + 1);
    const int32_t mode = Random(2) ? 3 : 7, radius = 1 + Random(12);
    f.CalcCostRange(x, y, 1, mode, radius);
    std::vector<uint16_t> fast;
    for (int i = 0; i <= f.FGridMax; ++i)
      for (int j = 0; j <= f.FGridMax; ++j)
        fast.push_back(f.Cell(i, j).FRangeDist);
    for (int i = 0; i <= f.FGridMax; ++i)
      for (int j = 0; j <= f.FGridMax; ++j)
        f.Cell(i, j).FRangeDist = 0;
    CalcCostRangeReference(f, x, y, 1, mode, radius);
    size_t k = 0;
    for (int i = 0; i <= f.FGridMax; ++i)
      for (int j = 0; j <= f.FGridMax; ++j, ++k)
        ASSERT_EQ(fast[k], f.Cell(i, j).FRangeDist)
            << "round " << round << " cell " << i << "," << j;
  }
}

TEST(BattlePaths, MoveRangeEqualsTheLiteralRuleOnRandomMaps) {
  RandSeed = 4343;
  for (int round = 0; round < 12; ++round) {
    const uint8_t kind = round % 3 == 0 ? 19 : 1;
    BattleFixture battle(kind, 0, {});
    TDZ_Fight &f = battle.Fight();
    f.FBattleKind = kind;
    f.FGridMax = uint8_t(20 + Random(60));
    f.FMaxCamp = 3;
    for (int x = 0; x <= f.FGridMax; ++x)
      for (int y = 0; y <= f.FGridMax; ++y) {
        f.FTerrain[x][y][0] = Random(10) != 0;
        f.FTerrain[x][y][3] = Random(8) == 0 ? 99 : uint8_t(1 + Random(4));
        if (Random(6) == 0) f.Cell(x, y).FOccupancy[Random(4)] = 99;
      }
    const int32_t x = Random(f.FGridMax + 1), y = Random(f.FGridMax + 1);
    const int32_t camp = 1 + Random(3), radius = Random(16);
    auto fields = [&f] {
      std::vector<uint16_t> out;
      for (int i = 0; i <= f.FGridMax; ++i)
        for (int j = 0; j <= f.FGridMax; ++j) {
          out.push_back(f.Cell(i, j).FStepDist);
          out.push_back(f.Cell(i, j).FEnemyCrowd);
          f.Cell(i, j).FStepDist = f.Cell(i, j).FEnemyCrowd = 0;
        }
      return out;
    };
    f.CalcMoveRange(x, y, camp, false, radius);
    const std::vector<uint16_t> fast = fields();
    CalcMoveRangeReference(f, x, y, camp, radius);
    ASSERT_EQ(fast, fields()) << "round " << round;
  }
}

TEST(BattlePaths, CounterSumsEqualThePlainLoop) {
  RandSeed = 99;
  std::vector<uint16_t> counters(255);
  for (int round = 0; round < 40; ++round) {
    for (uint16_t &c : counters)
      c = uint16_t(round % 2 && Random(64) == 0 ? 65535 - Random(3)
                                                : Random(round % 3 ? 300 : 30));
    for (int n = 0; n <= 255; n += 1 + round % 7) {
      const uint32_t want = SumCountersReference(counters.data(), n);
      EXPECT_EQ(SumCountersSse2(counters.data(), n), want) << n;
      if (__builtin_cpu_supports("avx2")) {
        EXPECT_EQ(SumCountersAvx2(counters.data(), n), want) << n;
      }
      EXPECT_EQ(SumCounters(counters.data(), n), want) << n;
    }
  }
}
