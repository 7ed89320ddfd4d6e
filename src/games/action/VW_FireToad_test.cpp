// Find the fire toad: the cave map, the fire count, the bats' limits, the
// keys after the end and the lost game's notice.
#include "games/action/VW_FireToad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <numeric>

#include "platform/gb_text.h"
#include "scene/wb_scene.h"
#include "testkit/catch_game_pictures.h"
#include "testkit/data_folder.h"
#include "testkit/mini_game_harness.h"

namespace {

class FireToadGame : public MiniGameHarness {
protected:
  // FData is built before this body runs although it is declared further down, so its path is
  // ready and the pictures are in place before a test creates a game.
  FireToadGame() { WriteCatchGamePictures(FData.Path()); }
  // Bats parked in the top-left corner, far from the man.
  static void ParkBats(TVW_FireToadHandle& Game) {
    // Both values lie outside the bats' range, and MoveBat brings such a bat back to its limits.
    // Parking therefore does not last, and a test that runs on has to repeat it.
    for (auto& bat : Game.FBat) bat.X = bat.Y = -1000;
  }
  ScopedDataFolder FData;
};

// There is no range check here, so callers must keep C within 1-64 and R within 1-48. Cell (9, 47)
// reads flag 8 x 48 + 46 = 430.
bool Fire(int32_t C, int32_t R) { return FireToadMap[size_t((C - 1) * 48 + R - 1)] != 0; }

TEST(FireToadMap, FreeCellsJoinTheStartToTheToad) {
  EXPECT_EQ(std::accumulate(FireToadMap.begin(), FireToadMap.end(), 0), 1901);
  // The man's starting foot point is (145 + 19, 440 + 35) = (164, 475). With 10-pixel cells from
  // (80, 10) that is column 9, row 47.
  EXPECT_FALSE(Fire(9, 47));
  // These four cells are FToadRect: x 650-670 gives columns 58 and 59, y 370-390 gives rows 37 and
  // 38.
  for (const auto& [c, r] : {std::pair{58, 37}, std::pair{59, 37}, std::pair{58, 38}, std::pair{59, 38}})
    EXPECT_FALSE(Fire(c, r));
  EXPECT_TRUE(Fire(1, 1));
  EXPECT_TRUE(Fire(64, 48));
  // A walk over free neighbours.
  std::vector<bool> seen(64 * 48, false);
  std::deque<std::pair<int32_t, int32_t>> open{{9, 47}};
  seen[(9 - 1) * 48 + 46] = true;
  while (!open.empty()) {
    const auto [c, r] = open.front();
    open.pop_front();
    for (const auto& [dc, dr] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
      const int32_t nc = c + dc, nr = r + dr;
      // The bounds come first because Fire and seen would otherwise be indexed outside their 3072
      // entries. Marking a cell when it is queued keeps it from being queued twice.
      if (nc < 1 || nc > 64 || nr < 1 || nr > 48 || Fire(nc, nr) || seen[size_t((nc - 1) * 48 + nr - 1)]) continue;
      seen[size_t((nc - 1) * 48 + nr - 1)] = true;
      open.push_back({nc, nr});
    }
  }
  EXPECT_TRUE(seen[(58 - 1) * 48 + 36]);
}

TEST_F(FireToadGame, ThreeFramesOnFireFellTheManTwoDoNot) {
  for (const int32_t frames : {2, 3}) {
    TVW_FireToadHandle game;
    ParkBats(game);
    game.FPose = 1;  // ducking: he stays on the burning cell (1, 1)
    // The foot point lies 19 right of and 35 below the man's position, so this puts it at (85,
    // 15), the middle of cell (1, 1).
    game.FManX = 85 - 19;
    game.FManY = 15 - 35;
    for (int32_t i = 0; i < frames; ++i) game.Paint();
    EXPECT_EQ(game.FFireCount, frames);
    EXPECT_EQ(game.FPose, frames == 3 ? 2 : 1);
    EXPECT_EQ(game.FMoveState, frames == 3 ? 2 : 0);
  }
}

TEST_F(FireToadGame, AFootPointEndingInNineOrZeroCountsNothing) {
  struct Case {
    int32_t X, Y, Count;
  };
  // Cell (1, 1) spans x 80-89 and y 10-19, but only its inner pixels burn. The last case is the
  // starting foot point, which scores 0 because its cell is free.
  for (const Case c : {Case{85, 15, 1}, Case{81, 11, 1}, Case{88, 18, 1}, Case{89, 15, 0}, Case{90, 15, 0},
                       Case{85, 19, 0}, Case{85, 20, 0}, Case{164, 475, 0}}) {
    TVW_FireToadHandle game;
    ParkBats(game);
    game.FPose = 1;
    game.FManX = c.X - 19;
    game.FManY = c.Y - 35;
    game.Paint();
    EXPECT_EQ(game.FFireCount, c.Count) << c.X << " " << c.Y;
  }
}

TEST_F(FireToadGame, BatsStayInTheirLimitsAndFellOnlyAnUprightMan) {
  TVW_FireToadHandle game;
  game.FBat[0].X = 1000;
  game.FBat[0].Y = 5;
  game.MoveBat(game.FBat[0]);
  EXPECT_EQ(game.FBat[0].X, 720);
  EXPECT_EQ(game.FBat[0].Y, 30);
  // The man stands on his free starting cell, so fire cannot be what fells him; only the pose
  // differs between the two runs.
  for (const uint8_t pose : {1, 0}) {
    TVW_FireToadHandle hit;
    hit.FPose = pose;
    for (auto& bat : hit.FBat) {
      bat.X = hit.FManX;
      bat.Y = hit.FManY;
      bat.Direction = 2;
    }
    hit.Paint();
    EXPECT_EQ(hit.FPose, pose == 1 ? 1 : 2);
  }
}

TEST_F(FireToadGame, AfterTheEndArrowsDoNothingButTheMouseStillDucks) {
  TVW_FireToadHandle game;
  game.KeyDown(39, 0);
  EXPECT_EQ(game.FDirection, 4);
  EXPECT_EQ(game.FMoveState, 1);
  // Setting the ended state by hand leaves the pose upright, so a change of pose below can come
  // only from the key or the button.
  game.FMoveState = 2;
  game.KeyDown(38, 0);
  EXPECT_EQ(game.FDirection, 4);
  game.KeyDown(32, 0);
  EXPECT_EQ(game.FPose, 0);
  game.MouseDown(0, 0, 1, 1);
  EXPECT_EQ(game.FPose, 1);
  game.MouseUp(0, 0, 1, 1);
  EXPECT_EQ(game.FPose, 0);
}

TEST_F(FireToadGame, ReachingTheToadWinsABurnLosesWithItsNotice) {
  for (const bool win : {true, false}) {
    Start(15);
    ASSERT_TRUE(FireToad);
    ParkBats(*FireToad);
    if (win) {
      FireToad->FManX = 655 - 19;
      FireToad->FManY = 375 - 35;
    } else {
      // The count is preset to the limit of three, so a single frame ends the game even though the
      // man stands on free ground.
      FireToad->FFireCount = 3;
    }
    Frame();
    ParkBats(*FireToad);
    EXPECT_EQ(FireToad->FMoveState, 2);
    EXPECT_EQ(FireToad->FWon, win ? 1 : 0);
    if (win) WriteFrame("fire_toad_won.png");
    ASSERT_TRUE(RunUntil(
        [] {
          if (FireToad) {
            // The bats are parked again at each check, so they stay off the man until the game
            // removes itself and FireToad becomes null.
            for (auto& bat : FireToad->FBat) bat.X = bat.Y = -1000;
          }
          return !FireToad;
        },
        400));
    EXPECT_EQ(MiniGameWon, win ? 1 : 0);
    const std::vector<std::string> notices = Notices();
    EXPECT_EQ(std::count(notices.begin(), notices.end(), GB("被火烧伤...路人救至破庙...")), win ? 0 : 1);
  }
}

}  // namespace
