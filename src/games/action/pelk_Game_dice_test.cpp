// The odd-or-even dice on the test clock: choosing, throwing, the result
// and the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "games/action/pelk_Game.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "testkit/dice_pictures.h"
#include "testkit/mini_game_harness.h"
#include "testkit/random_draws.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/wire_frames.h"

namespace {

class OddEvenDice : public MiniGameHarness {
protected:
  OddEvenDice() {
    WriteDiceArchives(DataFolder);
    SceneCtrl->FGameTable.FTableNo = 9;
  }
  Tpelk_OddEvenGame& Begin() {
    Start(21);
    Frame();
    FRequests.Clear();
    return *OddEvenGame;
  }
  void PressOdd() { Press(0, 160, 90); }
  void PressEven() { Press(0, 160, 160); }
  void PressThrow() { Press(0, 210, 430); }
  void PressLeave() { Press(0, 490, 430); }
  // Frames until the result shows, the dice drawn as Die1, Die2 (0-5).
  bool ThrowUntilResult(Tpelk_OddEvenGame& Game, int32_t Die1, int32_t Die2) {
    if (!RunUntil([&] { return Game.FFrame == Tpelk_OddEvenGame::LastFrame; }, 500)) return false;
    RandSeed = SeedForDraws(6, {uint32_t(Die1), uint32_t(Die2)});
    return RunUntil([&] { return Game.FResultShown == 1; }, 50);
  }

  ScopedRequestBuilder FRequests;
};

}  // namespace

// The parity of the two faces against the choice: 1 + 2 is odd, 6 + 6 even.
TEST_F(OddEvenDice, TheParityOfTheFacesDecides) {
  const struct {
    bool Even;
    int32_t Die1, Die2;
    int32_t Result;
  } cases[] = {{false, 0, 1, 1}, {true, 5, 5, 1}, {false, 5, 5, 0}, {true, 0, 1, 0}};
  for (const auto& c : cases) {
    Tpelk_OddEvenGame& game = Begin();
    if (c.Even) PressEven();
    else PressOdd();
    PressThrow();
    ASSERT_TRUE(ThrowUntilResult(game, c.Die1, c.Die2)) << c.Die1 << c.Die2;
    EXPECT_EQ(game.FDie1, c.Die1);
    EXPECT_EQ(game.FDie2, c.Die2);
    EXPECT_EQ(MiniGameWon, c.Result) << c.Die1 << c.Die2 << c.Even;
    PressLeave();
    Frame();
    ASSERT_FALSE(Running());
  }
}

// Throw before a choice waits for it; a press during the throw ends that
// throw without dice and brings the prompt back, and the next throw plays.
TEST_F(OddEvenDice, AThrowWaitsForAChoiceAndAPressDuringItReturnsToThePrompt) {
  Tpelk_OddEvenGame& game = Begin();
  PressThrow();
  for (int k = 0; k < 30; ++k) Frame();
  EXPECT_EQ(game.FAnimating, 0);
  EXPECT_EQ(game.FFrame, 0);
  PressOdd();
  Frame();
  EXPECT_EQ(game.FAnimating, 1);
  ASSERT_TRUE(RunUntil([&] { return game.FFrame == 5; }, 500));
  Press(0, 10, 10);
  ASSERT_TRUE(RunUntil([&] { return game.FAnimating == 0; }, 500)) << "the throw ends";
  EXPECT_EQ(game.FFrame, 0);
  EXPECT_EQ(game.FResultShown, 0);
  for (int k = 0; k < 30; ++k) Frame();
  EXPECT_EQ(game.FFrame, 0) << "no second round of frames";
  PressThrow();
  ASSERT_TRUE(ThrowUntilResult(game, 0, 1));
  EXPECT_EQ(MiniGameWon, 1);
}

// A press during the result hides it, yet the game ends 3 s after the
// result first showed, through the table-leave sequence.
TEST_F(OddEvenDice, TheEndComesThreeSecondsAfterTheResultFirstShowed) {
  Tpelk_OddEvenGame& game = Begin();
  PressEven();
  PressThrow();
  ASSERT_TRUE(ThrowUntilResult(game, 5, 5));
  const uint32_t shown = game.FResultTime;
  Frame(1000);
  Press(0, 10, 10);
  PressOdd();
  Frame();
  EXPECT_NE(game.FSteps, Tpelk_OddEvenGame::ResultStep);
  EXPECT_EQ(MiniGameWon, 1) << "the result written stays";
  TickClock = shown + Tpelk_OddEvenGame::ResultShownMs;
  Frame(0);
  EXPECT_TRUE(Running());
  Frame(1);
  EXPECT_FALSE(Running());
  EXPECT_EQ(FRequests.Queued(), (std::vector<std::string>{Hex("98 BE 09 03"), Hex("98 16 05 00"), Hex("8A 13"), Hex("24 05 01")}));
}

TEST_F(OddEvenDice, LeaveEndsAtOnce) {
  Begin();
  PressLeave();
  Frame();
  EXPECT_FALSE(Running());
  EXPECT_EQ(FRequests.Queued(), (std::vector<std::string>{Hex("98 BE 09 03"), Hex("98 16 05 00"), Hex("8A 13"), Hex("24 05 01")}));
}
