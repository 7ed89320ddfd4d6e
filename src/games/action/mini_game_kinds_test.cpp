// The games' side of the mini-game mode: the game area's clipping and the
// kinds without a game.
#include "games/action/mini_game_kinds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/action/mini_game_frame.h"
#include "games/tables/table_games.h"
#include "scene/wb_scene.h"
#include "testkit/mini_game_harness.h"

namespace {

// The wanted values follow from an area of 74 to 714 across and 4 to 484 down, right and bottom
// exclusive. A sprite at x 64 loses 10 columns: its point moves to 74 and its source starts at 10.
// One at x 700 keeps 714 - 700 = 14 columns, so its source ends at 5 + 14 = 19.
TEST(GameArea, ASpriteIsCutToTheAreaAndKeepsItsPointWhenOutside) {
  struct Case {
    const char* Name;
    int32_t X, Y;
    TRect Source;
    int32_t WantX, WantY;
    TRect Want;
  };
  const Case cases[] = {
      {"inside", 100, 50, {10, 20, 40, 60}, 100, 50, {10, 20, 40, 60}},
      {"across the left edge", 64, 50, {0, 0, 30, 40}, 74, 50, {10, 0, 30, 40}},
      {"across the top edge", 100, -6, {0, 0, 30, 40}, 100, 4, {0, 10, 30, 40}},
      {"across the right edge", 700, 50, {5, 0, 35, 40}, 700, 50, {5, 0, 19, 40}},
      {"across the bottom edge", 100, 470, {0, 0, 30, 40}, 100, 470, {0, 0, 30, 14}},
      {"over every edge", 0, 0, {0, 0, 800, 600}, 74, 4, {74, 4, 714, 484}},
      {"left of the area", 10, 50, {0, 0, 64, 40}, 10, 50, {0, 0, 0, 0}},
      {"below the area", 100, 484, {3, 3, 30, 40}, 100, 484, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    int32_t x = c.X, y = c.Y;
    // Filled with ones so that a clip which leaves the rectangle unwritten fails the two outside
    // cases, which expect zeros.
    TRect clipped{1, 1, 1, 1};
    ClipToArea(MakeRect(GameAreaLeft, GameAreaTop, GameAreaRight, GameAreaBottom), x, y, c.Source, clipped);
    EXPECT_EQ(x, c.WantX) << c.Name;
    EXPECT_EQ(y, c.WantY) << c.Name;
    EXPECT_EQ(clipped.Left, c.Want.Left) << c.Name;
    EXPECT_EQ(clipped.Top, c.Want.Top) << c.Name;
    EXPECT_EQ(clipped.Right, c.Want.Right) << c.Name;
    EXPECT_EQ(clipped.Bottom, c.Want.Bottom) << c.Name;
  }
}

// The distance is the product of both arguments times 0.007: 1000 * 40 gives 280. A step is the
// first component's share of the direction's length, so 3 along (3, 4) with distance 10 gives 3 /
// 5 * 10 = 6.
TEST(GameMotion, DistancesAreCutTowardsZeroAndSplitAlongTheDirection) {
  EXPECT_EQ(TravelDistance(1000, 40), 280);
  EXPECT_EQ(TravelDistance(142, 1), 0);   // 0.994 pixels
  EXPECT_EQ(TravelDistance(143, 1), 1);   // 1.001 pixels
  EXPECT_EQ(TravelDistance(0xFFFFFFFFu, 1e9), 2147483647);  // a stalled clock saturates
  EXPECT_EQ(StepAlongAxis(3, 4, 10), 6);
  EXPECT_EQ(StepAlongAxis(-3, 4, 10), -6);
  EXPECT_EQ(StepAlongAxis(4, -3, 9.9), 7);  // 7.92 cut
  EXPECT_EQ(StepAlongAxis(0, 5, 10), 0);
}

using KindTable = MiniGameHarness;

TEST_F(KindTable, AKindWithoutAGameLeavesTheModeAtTheNextStepSendingNothing) {
  for (int32_t kind = -1; kind <= 70; ++kind) {
    // Leaves 1 to 9, 11 to 39 and 46 to 64 as the kinds that must have a game.
    const bool none = kind < 0 || kind == 0 || kind == 10 || (kind >= 40 && kind <= 45) || kind > 64;
    EXPECT_EQ(MiniGameKindOf(kind).Empty(), none) << kind;
    if (!none) {
      // Every game made can be freed again.
      EXPECT_TRUE(MiniGameKindOf(kind).Free) << kind;
      continue;
    }
    // A negative kind is only looked up in the table, not started.
    if (kind < 0) continue;
    Start(kind);
    EXPECT_TRUE(Running()) << kind;
    // Drops what the start sent, so the last check sees the requests of the one frame alone.
    TakeRequests();
    Frame();
    EXPECT_FALSE(Running()) << kind;
    EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::Town) << kind;
    EXPECT_TRUE(TakeRequests().empty()) << kind;
  }
}

}  // namespace
