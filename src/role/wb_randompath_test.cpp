/*
 * Steers the wandering point by setting the global tick clock and random seed, so time and choices
 * are repeatable. Edges are either set by hand through StartEdge or drawn by Reset, and At moves
 * the clock before it advances the point.
 */
#include "role/wb_randompath.h"

#include <gtest/gtest.h>

#include "platform/random.h"
#include "platform/tick_clock.h"

namespace {

class RandomPath : public ::testing::Test {
protected:
  RandomPath() { FPath.FSpeed = 0.004f; }
  // The clock is shared by the whole program, so it is put back for the next test.
  ~RandomPath() override { TickClock = 0; }
  // Puts the point at the start of the edge From -> To at the current tick.
  void StartEdge(int32_t From, int32_t To) {
    FPath.FSource = From;
    FPath.FTarget = To;
    FPath.FX = FPath.FNodes[From].X;
    FPath.FY = FPath.FNodes[From].Y;
    FPath.FSegmentStart = TickClock;
  }
  TPoint At(uint32_t Tick) {
    TickClock = Tick;
    FPath.Advance();
    TPoint p;
    FPath.GetPosition(p);
    return p;
  }
  Twb_RandomPath FPath;
};

}  // namespace

TEST_F(RandomPath, TheTenPixelEdgeFromNodeOneToThreeTakesTwoAndAHalfSeconds) {
  TickClock = 1000;
  StartEdge(1, 3);
  EXPECT_EQ(At(2250), (TPoint{46, 37}));
  EXPECT_EQ(FPath.FTarget, 3);
  // 2499 ms cover 9.996 of 10 pixels; the steps 5.9976 and 7.9968 round to 6 and 8.
  EXPECT_EQ(At(3499), (TPoint{49, 41}));  // rounded onto the node, not yet arrived
  EXPECT_EQ(FPath.FSource, 1);
  EXPECT_EQ(At(3500), (TPoint{49, 41}));
  EXPECT_EQ(FPath.FSource, 3);
  EXPECT_NE(FPath.FTarget, 1);  // no turning back at a fork
  EXPECT_EQ(FPath.FSegmentStart, 3500u);
}

TEST_F(RandomPath, DeadEndsTurnBackCorridorsGoOnAndForksNeverReturn) {
  for (uint32_t seed = 0; seed < 40; ++seed) {
    RandSeed = seed;
    StartEdge(1, 0);
    // 10000 ms at 0.004 are 40 pixels, more than any edge used here, so a single call arrives.
    At(TickClock + 10000);
    EXPECT_EQ(FPath.FTarget, 1);
    StartEdge(1, 2);
    At(TickClock + 10000);
    // Node 2 links only to 1 and 6, so coming from 1 leaves 6.
    EXPECT_EQ(FPath.FTarget, 6);
    StartEdge(7, 9);  // node 9 has four links
    At(TickClock + 10000);
    EXPECT_NE(FPath.FTarget, 7);
    StartEdge(3, 7);  // node 7 has three
    At(TickClock + 10000);
    EXPECT_TRUE(FPath.FTarget == 9 || FPath.FTarget == 10) << FPath.FTarget;
  }
}

TEST_F(RandomPath, WithoutSpeedThePointStaysWhileTheFrameStillFlips) {
  // With no speed the step stays 0, short of the target, so the edge never ends.
  FPath.FSpeed = 0;
  TickClock = 100;
  RandSeed = 7;
  FPath.Reset();
  const TPoint start{FPath.FNodes[FPath.FSource].X, FPath.FNodes[FPath.FSource].Y};
  EXPECT_EQ(At(350), start);
  EXPECT_EQ(FPath.FFrame, 0);  // 250 ms are not more than 250
  EXPECT_EQ(At(351), start);
  EXPECT_EQ(FPath.FFrame, 1);
  // The last flip was at 351, and 601 is exactly 250 later, which is not enough.
  EXPECT_EQ(At(601), start);
  EXPECT_EQ(FPath.FFrame, 1);
  EXPECT_EQ(At(602), start);
  EXPECT_EQ(FPath.FFrame, 0);
}

// Many seeds are tried because a single draw could hit a proper link by chance.
TEST_F(RandomPath, ResetStartsOnANodeAlongOneOfItsLinks) {
  for (uint32_t seed = 0; seed < 30; ++seed) {
    RandSeed = seed;
    FPath.Reset();
    const auto& node = FPath.FNodes[FPath.FSource];
    bool linked = false;
    for (int32_t k = 0; k < node.LinkCount; ++k) linked |= node.Links[k] == FPath.FTarget;
    EXPECT_TRUE(linked) << seed;
    EXPECT_EQ(FPath.FX, node.X);
    EXPECT_EQ(FPath.FY, node.Y);
  }
}
