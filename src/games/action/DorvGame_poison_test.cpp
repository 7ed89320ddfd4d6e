// Catch the poisonous creatures: the wanted creature's draw, grabbing and
// dropping, the score and the end.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/wb_file.h"
#include "games/action/DorvGame.h"
#include "platform/files.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "testkit/mini_game_harness.h"
#include "testkit/mini_game_pictures.h"

namespace {

class PoisonGame : public MiniGameHarness {
protected:
  PoisonGame() {
    Files::ForceDirectories(DataFolder + "pic");
    WriteMiniGamePictures(DataFolder);
  }
  // Creature Index out in the wave at (X, Y) in game-area coordinates,
  // standing still until the next step.
  TPoisonCreature& PutOut(TPoison& Game, int32_t Index, int32_t X, int32_t Y) {
    TPoisonCreature& c = Game.FCreatures[Index];
    if (std::find(Game.FWave.begin(), Game.FWave.end(), Index) == Game.FWave.end()) {
      Game.FWave.push_back(Index);
      ++Game.FOutCount;
    }
    c.Out = true;
    c.Boxed = c.Grabbed = c.Paused = false;
    c.X = c.StartX = X;
    c.Y = c.StartY = c.DrawnY = Y;
    c.MoveStart = TickClock;
    return c;
  }
  // A press and release in game-area coordinates before the next step.
  void Catch(int32_t X, int32_t Y, int32_t ToX, int32_t ToY) {
    Press(0, X + 74, Y + 4);
    Release(0, ToX + 74, ToY + 4);
    Frame(1);
  }
};

TEST_F(PoisonGame, TheWantedCreatureByItsWeightsNeverTwiceInARow) {
  Start(7);
  ASSERT_TRUE(Poison);
  EXPECT_NE(Poison->FWanted, 0) << "the first is never creature 0";
  TPoison& game = *Poison;
  int32_t counts[5] = {};
  for (int32_t i = 0; i < 26000; ++i) {
    game.FWanted = 5;  // no creature: a free draw
    game.PickWanted();
    ++counts[game.FWanted];
  }
  const int32_t weights[5] = {10, 7, 4, 3, 2};
  for (int32_t k = 0; k < 5; ++k) EXPECT_NEAR(counts[k], weights[k] * 1000, 600) << k;
  for (int32_t i = 0; i < 2000; ++i) {
    const int32_t before = game.FWanted;
    game.PickWanted();
    ASSERT_NE(game.FWanted, before);
  }
}

TEST_F(PoisonGame, AWrongDropSetsTheCreatureDownAndItRunsUpIntoItsHole) {
  Start(7);
  TPoison& game = *Poison;
  game.FWanted = 4;
  TPoisonCreature& c = PutOut(game, 3, 200, 100);
  game.FOutCount = 99;  // no new wave takes it out again
  const int32_t target = c.TargetPlace;
  // Dropped into the box, but it is not the wanted one.
  Catch(200 + 17 + 5, 100 + 21 + 5, 280, 420);
  EXPECT_EQ(game.FScore, 0);
  EXPECT_FALSE(c.Grabbed);
  EXPECT_EQ(game.FHeld, 7);
  EXPECT_GE(c.TargetX, 280 - 25);
  EXPECT_LE(c.TargetX, 280 + 24);
  EXPECT_GE(c.TargetY, 420 - 119);
  EXPECT_LE(c.TargetY, 420 - 20);
  int32_t lowest = c.Y;
  ASSERT_TRUE(RunUntil([&] {
    lowest = std::min(lowest, c.Y);
    return !c.Out;
  }, 500));
  EXPECT_LT(lowest, 420 - 12);
  EXPECT_EQ(c.Place, target) << "it ends in the hole it was running to";
  EXPECT_FALSE(c.Boxed);
}

TEST_F(PoisonGame, OverlappingCreaturesGiveTheLowerIndexAndTheBoxScores) {
  Start(49);
  TPoison& game = *Poison;
  game.FWanted = 3;
  TPoisonCreature& two = PutOut(game, 2, 300, 200);
  TPoisonCreature& three = PutOut(game, 3, 300, 200);
  Press(0, 300 + 30 + 74, 200 + 25 + 4);
  Frame(1);
  EXPECT_TRUE(two.Grabbed);
  EXPECT_FALSE(three.Grabbed);
  EXPECT_EQ(game.FHeld, 2);
  EXPECT_EQ(game.FHand, 3);
  // Creature 4 caught three times: 15 points.
  Release(0, 10 + 74, 10 + 4);
  Frame(1);
  for (int32_t i = 0; i < 3; ++i) {
    game.FWanted = 4;
    TPoisonCreature& four = PutOut(game, 4, 100, 100);
    Catch(100 + 13 + 5, 100 + 24 + 5, 280, 420);
    EXPECT_TRUE(four.Boxed) << i;
    EXPECT_FALSE(four.Out);
    EXPECT_NE(game.FWanted, 4) << "a new creature is wanted";
  }
  EXPECT_EQ(game.FScore, 15);
}

TEST_F(PoisonGame, AtZeroSecondsTheScoreIsTheResultAndTheGameEnds) {
  Start(7);
  TPoison& game = *Poison;
  game.FScore = 9;
  game.FWanted = 4;
  TPoisonCreature& four = PutOut(game, 4, 100, 100);
  Press(0, 100 + 13 + 5 + 74, 100 + 24 + 5 + 4);
  Frame(1);
  ASSERT_TRUE(four.Grabbed);
  game.FSeconds = 1;
  Frame(1001);
  EXPECT_EQ(game.FSeconds, 0);
  EXPECT_EQ(MiniGameWon, 9);
  // Too late to drop it.
  Release(0, 280 + 74, 420 + 4);
  Frame(1);
  EXPECT_EQ(game.FScore, 9);
  Frame(2900);
  EXPECT_TRUE(Poison);
  ASSERT_TRUE(RunUntil([] { return !Poison; }, 50));
  EXPECT_EQ(MiniGameWon, 9);
}

}  // namespace
