// The healer: the needle and the jar on patients and angels, the angels'
// start and the end by time or by the last death.
#include <gtest/gtest.h>

#include "engine/wb_file.h"
#include "games/action/DorvGame.h"
#include "platform/cursors.h"
#include "platform/files.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "testkit/mini_game_harness.h"
#include "testkit/mini_game_pictures.h"
#include "ui/wb_cursor.h"

namespace {

class HealerGame : public MiniGameHarness {
protected:
  HealerGame() {
    Files::ForceDirectories(DataFolder + "pic");
    WriteMiniGamePictures(DataFolder);
  }
  // A click on patient Index (inside its box, screen coordinates).
  void ClickPatient(const TMirt_Hos& Game, int32_t Index) {
    const TMirt_Hos::TPatient& p = Game.FPatients[Index];
    Press(0, p.X + 90, p.Y + 40);
  }
  void UseNeedle(TMirt_Hos& Game) {
    if (Game.FTool != 0) Press(1, 300, 300);
    ASSERT_EQ(Game.FTool, 0);
  }
};

TEST_F(HealerGame, TheJarHealsOnlyTheLivingBelowOneHundredEighty) {
  Start(16);
  ASSERT_TRUE(Hospital);
  TMirt_Hos& game = *Hospital;
  EXPECT_EQ(MouseCursor->Table().Shown(), TShownPointer::Hidden) << "the tool replaces the cursor";
  EXPECT_EQ(game.FTool, 1);
  struct Case {
    int32_t Life, After;
  };
  for (const Case c : {Case{0, 0}, Case{1, 31}, Case{150, 180}, Case{175, 200}, Case{179, 200}, Case{180, 180}}) {
    game.FPatients[2].Life = c.Life;
    ClickPatient(game, 2);
    EXPECT_EQ(game.FPatients[2].Life, c.After) << c.Life;
  }
  // The needle kills the patient it hits, and no other.
  UseNeedle(game);
  ClickPatient(game, 1);
  EXPECT_EQ(game.FPatients[1].Life, 0);
  EXPECT_GT(game.FPatients[0].Life, 0);
}

TEST_F(HealerGame, OnlyTheNeedleDrivesAnAngelAway) {
  Start(16);
  TMirt_Hos& game = *Hospital;
  TMirt_Hos::TAngel& angel = game.FAngels[0];
  angel.State = 0;
  angel.Y = 50;
  angel.X = game.FPatients[angel.Target].X;
  ++game.FDescending;
  Press(0, angel.X + 100, angel.Y + 40);
  EXPECT_EQ(angel.State, 0) << "the jar does nothing to an angel";
  UseNeedle(game);
  Press(0, angel.X + 100, angel.Y + 40);
  EXPECT_EQ(angel.State, 2);
  EXPECT_EQ(game.FDescending, 0);
}

TEST_F(HealerGame, AnArrivingAngelKillsItsPatientButNoAngelStartsForTheDead) {
  Start(16);
  TMirt_Hos& game = *Hospital;
  for (TMirt_Hos::TAngel& a : game.FAngels) a.Target = 0;
  TMirt_Hos::TAngel& first = game.FAngels[0];
  first.State = 0;
  first.Y = 200;
  ++game.FDescending;
  Frame();
  EXPECT_EQ(first.State, 0);
  Frame(200);
  EXPECT_EQ(first.State, 2);
  EXPECT_EQ(game.FPatients[0].Life, 0);
  for (int32_t i = 0; i < 400; ++i) {
    Frame();
    ASSERT_EQ(game.FDescending, 0) << i;
  }
}

TEST_F(HealerGame, TheEndIsDecidedByTheFirstFinish) {
  struct Case {
    uint32_t Elapsed;
    int32_t Alive;  // patients left alive
    int32_t Result;
  };
  // All dead at 58 s: lost, even though 60 s pass before the game closes;
  // one alive after 60 s: won.
  for (const Case c : {Case{58000, 0, 0}, Case{59990, 1, 1}}) {
    Start(16);
    TMirt_Hos& game = *Hospital;
    game.FStart = TickClock - c.Elapsed;
    for (int32_t i = c.Alive; i < 4; ++i) game.FPatients[i].Life = 0;
    for (int32_t i = 0; i < c.Alive; ++i) game.FPatients[i].Life = 200;
    Frame(20);
    Frame(20);
    EXPECT_TRUE(game.FEnded) << c.Elapsed;
    EXPECT_EQ(game.FLost, c.Result == 0);
    EXPECT_EQ(MouseCursor->Table().Applied(), 0) << "the arrow is back";
    Frame(2500);
    EXPECT_TRUE(Hospital);
    EXPECT_EQ(MiniGameWon, c.Result);
    ASSERT_TRUE(RunUntil([] { return !Hospital; }, 100));
    EXPECT_EQ(MiniGameWon, c.Result);
  }
}

}  // namespace
