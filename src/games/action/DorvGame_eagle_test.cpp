// The eagle flight: eagle types, landing, falling, stages and the result.
#include <gtest/gtest.h>

#include <algorithm>

#include "scene/Mirt_EventClass.h"
#include "engine/wb_file.h"
#include "games/action/DorvGame.h"
#include "platform/files.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "testkit/mini_game_harness.h"
#include "testkit/mini_game_pictures.h"
#include "testkit/wire_frames.h"

namespace {

// Drives the eagle flight through the harness: a test starts the game directly or by firing an
// effect row, writes its fields to reach a situation quickly, then advances frames and checks what
// follows. The helpers freeze the eagles or put the man in mid-air, with the jump counted from the
// current TickClock. BigEagle becomes null once the game has closed, so the final result is read
// from MiniGameWon.
class EagleGame : public MiniGameHarness {
protected:
  EagleGame() {
    Files::ForceDirectories(DataFolder + "pic");
    WriteMiniGamePictures(DataFolder);
  }
  // The eagles hold still (type 1) where they are.
  static void Still(TBigEagle& Game) {
    for (int32_t i = 0; i < 3; ++i) Game.FEagles[i].Type = 1;
  }
  // The man in the air with his feet point (X + 30, Y + 42) at (Px, Py).
  static void InTheAir(TBigEagle& Game, int32_t Px, int32_t Py) {
    Game.FManX = Px - 30;
    Game.FManY = Py - 42;
    Game.FJumping = true;
    Game.FJumpStart = TickClock;
  }
};

TEST_F(EagleGame, TheEaglesTakeThreeDigitsOfTheTypeSequence) {
  Start(8);
  ASSERT_TRUE(BigEagle);
  TBigEagle& game = *BigEagle;
  struct Case {
    uint8_t Progress, A, B, C;
  };
  // FProgress is the one-based place of the lowest eagle's digit, and the two eagles above take
  // the digits after it. A stage adds 2, so the windows overlap by one: stage one gives 1, 4, 6
  // and the next begins with that 6, the type of the eagle he landed on.
  for (const Case c : {Case{1, 1, 4, 6}, Case{5, 5, 2, 6}, Case{9, 9, 6, 2}, Case{19, 6, 6, 8}}) {
    game.FProgress = c.Progress;
    game.SetTypes();
    EXPECT_EQ(game.FEagles[0].Type, c.A) << int(c.Progress);
    EXPECT_EQ(game.FEagles[1].Type, c.B) << int(c.Progress);
    EXPECT_EQ(game.FEagles[2].Type, c.C) << int(c.Progress);
  }
  // The first stage: the lowest eagle stands, the others fly at 15 and 25.
  Start(8);
  TBigEagle& fresh = *BigEagle;
  for (int32_t i = 0; i < 10; ++i) Frame(40);
  EXPECT_EQ(fresh.FEagles[0].X, 250);
  EXPECT_EQ(fresh.FEagles[1].Speed, 15);
  EXPECT_EQ(fresh.FEagles[2].Speed, 25);
  EXPECT_GT(fresh.FEagles[1].X, 250);
  EXPECT_GT(fresh.FEagles[2].X, fresh.FEagles[1].X);
  EXPECT_EQ(fresh.FManX, 250 + 45);
}

TEST_F(EagleGame, OnlyTheUpperEaglesAreLandedOnInsideTheirFootBox) {
  struct Case {
    int32_t Eagle, Dx;
    bool Lands;
  };
  // The box runs from x + 60 to x + 95 (exclusive) and y + 60 to y + 80.
  const Case cases[] = {{1, 60, true}, {1, 94, true}, {1, 95, false}, {1, 59, false}, {2, 70, true}, {0, 70, false}};
  for (const Case& c : cases) {
    Start(8);
    TBigEagle& game = *BigEagle;
    Still(game);
    // A reference, so the checks below compare with the eagle's position after the frame, not
    // before it.
    const TEagle& e = game.FEagles[c.Eagle];
    InTheAir(game, e.X + c.Dx, e.Y + 70);
    Frame(31);
    // The man starts on eagle 0, which keeps Carrying while he is in the air, so the eagle 0 case
    // expects it to stay set although he has not landed.
    EXPECT_EQ(game.FEagles[c.Eagle].Carrying, c.Lands || c.Eagle == 0) << c.Eagle << " " << c.Dx;
    EXPECT_EQ(game.FJumping, !c.Lands) << c.Eagle << " " << c.Dx;
    if (c.Lands) {
      EXPECT_EQ(game.FManY, e.Y + 10);
      EXPECT_FALSE(game.FEagles[c.Eagle - 1].Carrying);
    }
  }
}

TEST_F(EagleGame, LandingOnTheTopEagleScrollsToTheNextStage) {
  Start(8);
  TBigEagle& game = *BigEagle;
  Still(game);
  game.FEagles[0].Carrying = false;
  game.FEagles[1].Carrying = true;
  InTheAir(game, game.FEagles[2].X + 70, game.FEagles[2].Y + 70);
  Frame(31);
  EXPECT_EQ(game.FProgress, 3);
  EXPECT_TRUE(game.FTransition);
  // A press during the scroll does nothing.
  Press(0, 300, 300);
  EXPECT_FALSE(game.FJumping);
  ASSERT_TRUE(RunUntil([&] { return !game.FTransition; }, 2000));
  // The eagle he landed on has become the lowest one, so Carrying moves from index 2 to index 0.
  EXPECT_TRUE(game.FEagles[0].Carrying);
  EXPECT_FALSE(game.FEagles[2].Carrying);
  EXPECT_EQ(game.FManY, game.FEagles[0].Y + 10);
  // Digits 3 to 5 of the sequence.
  EXPECT_EQ(game.FEagles[0].Type, 6);
  EXPECT_EQ(game.FEagles[1].Type, 7);
  EXPECT_EQ(game.FEagles[2].Type, 5);
  EXPECT_GE(game.FEagles[0].Y, 340);
  EXPECT_LT(game.FEagles[2].Y, game.FEagles[1].Y);
}

TEST_F(EagleGame, AMissCostsALifeAndTheLastOneLosesTheGame) {
  Start(8);
  TBigEagle& game = *BigEagle;
  Still(game);
  // The eagles above fly away from the man's path.
  game.FEagles[1].X = game.FEagles[2].X = -150;
  Press(0, 300, 300);
  ASSERT_TRUE(game.FJumping);
  // Pose 0 is the hidden man after a fall; by then the life is gone and he is already back on the
  // lowest eagle.
  ASSERT_TRUE(RunUntil([&] { return game.FPose == 0; }, 500));
  EXPECT_EQ(game.FLives, 9);
  EXPECT_EQ(game.FManY, game.FEagles[0].Y + 10);
  EXPECT_TRUE(game.FEagles[0].Carrying);
  // Hidden, then recovering: no jump until he stands again.
  Press(0, 300, 300);
  EXPECT_FALSE(game.FJumping);
  ASSERT_TRUE(RunUntil([&] { return game.FPose == 1; }, 200));
  game.FLives = 1;
  // Progress 7 means three stages passed, (7 - 1) / 2, which is the 3 expected in MiniGameWon even
  // though the game is lost.
  game.FProgress = 7;
  Press(0, 300, 300);
  ASSERT_TRUE(RunUntil([&] { return game.FLost; }, 500));
  EXPECT_EQ(game.FLives, 0);
  ASSERT_TRUE(RunUntil([] { return !BigEagle; }, 400));
  EXPECT_EQ(MiniGameWon, 3);
}

TEST_F(EagleGame, ATypeEighteenEffectReportsTheStagesAtTheTimeOut) {
  TMirt_Effect row = Row(18);
  row.NumB = 9;
  AddRow(1, row);
  Fire(1);
  Tick();
  ASSERT_TRUE(BigEagle);
  EXPECT_EQ(SceneCtrl->FMiniGameKind, 8u);
  TakeRequests();
  BigEagle->FProgress = 9;
  // One second is left and the frame of 1001 ms goes just past it; progress 9 then gives (9 - 1) /
  // 2 = 4 stages.
  BigEagle->FSeconds = 1;
  Frame(1001);
  EXPECT_TRUE(BigEagle->FLost);
  ASSERT_TRUE(RunUntil([] { return !BigEagle; }, 400));
  EXPECT_EQ(MiniGameWon, 4);
  const std::vector<std::string> sent = TakeRequests();
  EXPECT_NE(std::find(sent.begin(), sent.end(), Hex("6E 07 04")), sent.end());
}

}  // namespace
