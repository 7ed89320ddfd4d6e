// Catch the falling fruit: the slots, the catch distance, the score's floor,
// the catcher's strip and the end with its reports.
#include "games/action/Fruit.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/gb_text.h"
#include "scene/wb_scene.h"
#include "testkit/catch_game_pictures.h"
#include "testkit/data_folder.h"
#include "testkit/mini_game_harness.h"
#include "testkit/wire_frames.h"

namespace {

// Checks the fruit game at two levels. Most tests build a CFruit directly and call Spawn, Fall,
// Catch or Move on hand-set slots, so no clock is involved. The last one starts the game through a
// table row and runs frames to the end, then checks the result, the request sent and the notices.
// The fixture writes the pictures into its own data folder before any game is built.
class FruitGame : public MiniGameHarness {
protected:
  FruitGame() { WriteCatchGamePictures(FData.Path()); }
  ScopedDataFolder FData;
};

TEST_F(FruitGame, AFullSlotListDropsNothingAndCountsNothing) {
  CFruit game;
  for (int32_t i = 0; i < CFruit::Slots; ++i) game.Spawn();
  // Kinds are random, so the count after 20 spawns varies and is saved instead of being fixed
  // here.
  const int32_t dropped = game.FDropped;
  EXPECT_TRUE(std::all_of(game.FSlot.begin(), game.FSlot.end(), [](const CFruit::TSlot& s) { return s.State == 1; }));
  for (int32_t i = 0; i < 30; ++i) game.Spawn();
  EXPECT_EQ(game.FDropped, dropped);
}

TEST_F(FruitGame, CatchesWithinNineteenPixelsScoreOrCostFive) {
  struct Case {
    int32_t Kind, FruitX, Score, ScoreAfter, Effect;
  };
  // With the catcher at 402, fruit at 421 and 383 are 19 away and hit, while 422 is 20 away and
  // misses. The bad kind takes 8 to 3, but 3 only to 0.
  const Case cases[] = {{2, 421, 0, 1, 2},  {2, 422, 0, 0, -1}, {2, 383, 4, 5, 2},
                        {5, 421, 3, 0, 1},  {5, 421, 8, 3, 1}};
  for (const Case& c : cases) {
    CFruit game;
    game.FCatcher.X = 402;
    game.FScore = c.Score;
    game.FSlot[0] = {1, c.Kind, c.FruitX, 405 - 19};
    game.Catch();
    EXPECT_EQ(game.FScore, c.ScoreAfter) << c.Kind << " " << c.FruitX;
    EXPECT_EQ(game.FCatcher.Effect, c.Effect) << c.Kind << " " << c.FruitX;
    EXPECT_EQ(game.FSlot[0].State, c.Effect == -1 ? 1 : -1);
  }
}

TEST_F(FruitGame, LandingGoodFruitMovesTheSplashTheBadKindLeavesIt) {
  CFruit game;
  game.FSlot[0] = {1, 3, 200, 455};
  // Both fruit land in the same call and the bad one comes second, so a splash moved by it would
  // show at 300.
  game.FSlot[1] = {1, 5, 300, 455};
  game.Fall();
  EXPECT_EQ(game.FSlot[0].State, -1);
  EXPECT_EQ(game.FSlot[1].State, -1);
  EXPECT_EQ(game.FSplashX, 200);
  EXPECT_EQ(game.FSplashY, 460);
}

TEST_F(FruitGame, TheCatcherWalksToTheClickWithinItsStrip) {
  CFruit game;
  // One catcher walks the three targets in turn: 400 to 655 in 17 steps, to 145 in 34, then to 400
  // in 17, all well within 60 calls.
  for (const auto& [x, target] : {std::pair{700, 660}, std::pair{20, 140}, std::pair{401, 401}}) {
    game.MouseDown(x, 300);
    EXPECT_EQ(game.FCatcher.TargetX, target);
    for (int32_t i = 0; i < 60; ++i) {
      game.FCatcher.Move();
      EXPECT_GE(game.FCatcher.X, 140);
      EXPECT_LE(game.FCatcher.X, 660);
    }
    EXPECT_LT(std::abs(game.FCatcher.X - target), 10) << x;
    EXPECT_EQ(game.FCatcher.WalkState, 1);
  }
}

TEST_F(FruitGame, KindTwelveEndsAtTheSixtiethGoodFruitAndReportsTheScore) {
  TMirt_Effect row = Row(18);
  row.NumB = 12;
  AddRow(1, row);
  Fire(1);
  Frame();
  EXPECT_EQ(TakeRequests(), (std::vector<std::string>{Hex("24 05 02"), Hex("8A 0F")}));
  ASSERT_TRUE(Fruit);
  int32_t score = 0, dropped = 0;
  bool written = false;
  // The game object is gone once the run ends, so the score and the count are copied at each check
  // while it exists.
  ASSERT_TRUE(RunUntil(
      [&] {
        if (!Fruit) return true;
        score = Fruit->FScore;
        dropped = Fruit->FDropped;
        if (dropped == 30 && !written) {
          WriteFrame("fruit_game.png");
          written = true;
        }
        return false;
      },
      20000));
  EXPECT_FALSE(Running());
  EXPECT_EQ(dropped, CFruit::LastGoodFruit);
  EXPECT_EQ(MiniGameWon, score);
  std::vector<std::string> sent = TakeRequests();
  EXPECT_NE(std::find(sent.begin(), sent.end(), Hex("6E 0B") + char(score)), sent.end());
  const std::vector<std::string> notices = Notices();
  EXPECT_NE(std::find(notices.begin(), notices.end(), GB("基本身法熟练度加") + std::to_string(score)), notices.end());
  EXPECT_NE(std::find(notices.begin(), notices.end(), GB("门派技能熟练度加50")), notices.end());
}

}  // namespace
