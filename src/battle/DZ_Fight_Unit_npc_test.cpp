// The computer-controlled fighters' move, their pass of the battle step and
// their turn toward the nearest opponent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "battle/DZ_AiUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "platform/clock.h"
#include "testkit/npc_battle.h"

namespace {

using B = TNpcBehaviour;

int Dist(const Human& F, int X, int Y) { return std::abs(F.FCellX - X) + std::abs(F.FCellY - Y); }

}  // namespace

TEST(NpcMove, StepsStayWithinTheWidthAndOnTheGrid) {
  NpcBattle b;
  Human& c = b.Creature(0, 7, 10, 10);
  c.FMoveRange = 6;
  for (int i = 0; i < 40; ++i) {
    // A target 5 away with range 6: at most 4 cells per move.
    c.FCellX = c.FCellY = 10;
    c.FArrived = 1;
    b.F.MoveComputerFighter(0, 15, 10);
    EXPECT_LE(Dist(c, 10, 10), 4);
    EXPECT_EQ(c.FCellY, 10);  // no step across when the target is on the row
  }
  // Near the grid's edge (FGridMax 20) a step past it is never taken.
  c.FMoveRange = 4;
  for (int i = 0; i < 40; ++i) {
    c.FCellX = 19;
    c.FCellY = 10;
    c.FArrived = 1;
    b.F.MoveComputerFighter(0, 250, 10);
    EXPECT_LE(c.FCellX, b.F.FGridMax);
    EXPECT_LE(c.FDestX, b.F.FGridMax);
  }
}

TEST(NpcPass, AFighterOfCampTwoFiftyFiveIsNotHeldBackByTheCrowdCounter) {
  // Camp 255 has no occupancy layer of its own: its cells count 0 for it,
  // however crowded the cells' other counters say they are.
  NpcBattle b(29, 0, 7);
  Human& c = b.Creature(0, 60991, 10, 10);
  c.FCamp = 255;
  c.FBehaviour[B::PicksTargets] = 0;
  for (int32_t x = 0; x <= b.F.FGridMax; ++x)
    for (int32_t y = 0; y <= b.F.FGridMax; ++y) b.F.Cell(x, y).FCrowd = 99;
  b.Merge();
  bool moved = false;
  for (int step = 0; step < 40 && !moved; ++step) {
    c.FArrived = 1;
    c.FReadiness = 43;
    b.F.ComputerFightersStep();
    moved = c.FCellX != 10 || c.FCellY != 10;
  }
  EXPECT_TRUE(moved);
  EXPECT_LE(Dist(c, 10, 10), c.FMoveRange);
  const std::vector<int> codes = b.SentCodes();
  EXPECT_NE(std::find(codes.begin(), codes.end(), 212), codes.end());
}

TEST(NpcMove, WidthOneOrNoRoomKeepsTheFighterReadyWithoutARequest) {
  NpcBattle b;
  Human& c = b.Creature(0, 7, 10, 10);
  c.FMoveRange = 1;
  c.FFacing = 3;
  // The facing toward its own cell is its facing: nothing moves or goes out.
  b.F.MoveComputerFighter(0, 12, 12);
  EXPECT_EQ(c.FCellX, 10);
  EXPECT_EQ(c.FCellY, 10);
  EXPECT_EQ(c.FReadiness, 43);
  EXPECT_TRUE(b.Sent().empty());
  EXPECT_EQ(b.F.Cell(10, 10).FOccupancy[2], 99);  // occupied again
  // Every cell around taken by its own camp: three attempts, then it stays.
  c.FMoveRange = 3;
  c.FArrived = 1;
  for (int x = 7; x <= 13; ++x)
    for (int y = 7; y <= 13; ++y) b.F.Cell(x, y).FOccupancy[2] = 99;
  b.F.MoveComputerFighter(0, 14, 14);
  EXPECT_EQ(c.FCellX, 10);
  EXPECT_EQ(c.FDestX, 10);
  EXPECT_TRUE(b.Sent().empty());
}

TEST(NpcMove, TheOwnProxyReportsWith211AndTakesTheOwnRecordAlong) {
  NpcBattle b;
  Human& other = b.Creature(0, 7, 10, 10);
  // A first step of 0 keeps it on its cell for the turn (and sends nothing).
  for (int i = 0; i < 20 && other.FCellX == 10; ++i) {
    other.FArrived = 1;
    b.F.MoveComputerFighter(0, 14, 10);
  }
  ASSERT_NE(other.FCellX, 10);
  EXPECT_EQ(b.SentCodes(), std::vector<int>{212});
  EXPECT_EQ(other.FArrived, 0);
  EXPECT_EQ(other.FScreenX, b.F.Cell(other.FCellX, other.FCellY).FPixelX - 81 - b.F.FViewX);
  b.ClearSent();
  Human& proxy = b.Creature(1, 38179, 10, 14);
  proxy.FLinkId = NpcBattle::OwnId;
  for (int i = 0; i < 20 && proxy.FCellX == 10; ++i) {
    proxy.FArrived = 1;
    b.F.MoveComputerFighter(1, 14, 14);
  }
  ASSERT_NE(proxy.FCellX, 10);
  EXPECT_EQ(b.SentCodes(), std::vector<int>{211});
  EXPECT_EQ(b.Own().FCellX, proxy.FCellX);
  EXPECT_EQ(b.Own().FCellY, proxy.FCellY);
  EXPECT_EQ(b.Own().FFacing, proxy.FFacing);
}

TEST(NpcMove, NeverOntoTheTargetFightersCell) {
  NpcBattle b;
  Human& c = b.Creature(0, 7, 6, 5);
  c.FTargetMode = 1;
  c.FTargetIndex = 0;
  b.Merge();
  for (int i = 0; i < 30; ++i) {
    c.FCellX = 6;
    c.FCellY = 5;
    c.FArrived = 1;
    b.F.Cell(5, 5).FOccupancy[2] = 0;
    b.F.MoveComputerFighter(0, 5, 5);
    EXPECT_FALSE(c.FCellX == 5 && c.FCellY == 5);
  }
}

TEST(NpcPass, AboutFortyFightersDecideEachStep) {
  struct Case {
    int Count, Least, Most;
  } cases[] = {{40, 40, 40}, {80, 28, 52}};
  for (const Case& k : cases) {
    // Kind 29: fighters of kind 60991 always act; without targets they
    // wander, with move range 0 onto their own cell.
    NpcBattle b(29, 0, 7);
    for (int i = 0; i < k.Count; ++i) {
      Human& c = b.Creature(i, 60991, uint8_t(i % 20), uint8_t(i / 20 * 2 + 8));
      c.FMoveRange = 0;
      c.FBehaviour[B::PicksTargets] = 0;
      c.FDestX = 77;
    }
    b.Merge();
    b.F.ComputerFightersStep();
    int decided = 0;
    for (int i = 0; i < k.Count; ++i) decided += b.F.FFighters2[i].FDestX != 77;
    EXPECT_GE(decided, k.Least) << k.Count;
    EXPECT_LE(decided, k.Most) << k.Count;
  }
}

TEST(NpcPass, WalkersAndFightersAfterAScriptedOneHoldBack) {
  {
    NpcBattle b(29, 0, 3);
    Human& walker = b.Creature(0, 60991, 3, 10);
    walker.FBehaviour[B::PicksTargets] = 0;
    walker.FDestX = 77;
    walker.FArrived = 0;
    walker.FScreenX += 200;  // far from its cell's anchor
    b.Merge();
    b.F.ComputerFightersStep();
    EXPECT_EQ(walker.FDestX, 77);
    EXPECT_EQ(walker.FArrived, 0);
  }
  NpcBattle b(19, 0, 5);
  for (int i = 0; i < 4; ++i) {
    Human& c = b.Creature(i, 7, uint8_t(3 + 3 * i), 10);
    c.FMoveRange = 0;
    c.FBehaviour[B::PicksTargets] = 0;
    c.FDestX = 77;
  }
  b.F.FFighters2[1].FScripted2 = 1;
  b.Merge();
  for (int step = 0; step < 40; ++step) {
    for (int i = 0; i < 4; ++i) {
      b.F.FFighters2[i].FArrived = 1;
      b.F.FFighters2[i].FReadiness = 43;
    }
    b.F.ComputerFightersStep();
  }
  EXPECT_NE(b.F.FFighters2[0].FDestX, 77) << "fighters before the scripted one decide";
  EXPECT_EQ(b.F.FFighters2[1].FDestX, 77);
  EXPECT_EQ(b.F.FFighters2[2].FDestX, 77) << "the scripted fighter ends the pass";
  EXPECT_EQ(b.F.FFighters2[3].FDestX, 77);
}

TEST(NpcPass, CompanionHorsesDecideFromLifeTwo) {
  NpcBattle b(1, 0, 9);
  Human& horse = b.Creature(0, 60237, 9, 9);
  horse.FMoveRange = 0;
  horse.FBehaviour[B::PicksTargets] = 0;
  horse.FBehaviour[B::HoldsPosition] = 0;
  horse.FBehaviour[B::Passive] = 0;
  horse.FBehaviour[B::Roams] = 1;
  horse.FLife = 1;
  horse.FDestX = 77;
  b.Merge();
  for (int step = 0; step < 40; ++step) {
    horse.FArrived = 1;
    horse.FReadiness = 43;
    b.F.ComputerFightersStep();
  }
  EXPECT_EQ(horse.FDestX, 77);
  horse.FLife = 2;
  for (int step = 0; step < 40 && horse.FDestX == 77; ++step) {
    horse.FArrived = 1;
    horse.FReadiness = 43;
    b.F.ComputerFightersStep();
  }
  EXPECT_NE(horse.FDestX, 77);
}

TEST(NpcFacing, TurnsToTheNearestOpponentOnlyForFighterTargets) {
  NpcBattle b(1, 0, 11);
  b.Player(1, 2002, 8, 20);   // 12 away from (8, 8): the kept target
  b.Player(2, 2003, 11, 8);   // 3 away
  Human& c = b.Creature(0, 7, 8, 8);
  c.FTargetIndex = 1;
  c.FTargetMode = 1;
  b.Merge();
  b.Clock().Advance(5000);  // the battle has run for a while
  const Human& near = b.F.FFighters1[2];
  const uint8_t toward = BattleDirection8(c.FHomeX, c.FHomeY, 0, near.FHomeY, near.FHomeX);
  c.FFacing = uint8_t((toward + 1) % 8);
  for (int i = 0; i < 200 && c.FFacing != toward; ++i) b.F.FaceNearestEnemy(0);
  EXPECT_EQ(c.FFacing, toward);
  EXPECT_EQ(c.FTargetIndex, 1);
}

TEST(NpcFacing, ABuildingTargetIsFacedByItsCellNeverReadAsAFighter) {
  NpcBattle b(1, 0, 13);
  Human& c = b.Creature(0, 7, 8, 8);
  c.FTargetMode = 3;
  c.FTargetIndex = 1400;
  b.F.FBuildings[1400].X = 8;
  b.F.FBuildings[1400].Y = 14;
  b.Merge();
  const TCellRd& cell = b.F.Cell(8, 14);
  const uint8_t toward =
      BattleDirection8(c.FHomeX + 81, c.FHomeY + 91, 0, cell.FPixelY - b.F.FViewY, cell.FPixelX - b.F.FViewX);
  c.FFacing = uint8_t((toward + 1) % 8);
  for (int i = 0; i < 200 && c.FFacing != toward; ++i) b.F.FaceNearestEnemy(0);
  EXPECT_EQ(c.FFacing, toward);
}
