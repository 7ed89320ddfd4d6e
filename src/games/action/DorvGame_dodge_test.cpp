// Dodging: the counter, the hero's way to the mouse, hits and the win, played
// on the test clock.
#include <gtest/gtest.h>

#include <vector>

#include "engine/wb_file.h"
#include "games/action/DorvGame.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "testkit/mini_game_harness.h"
#include "testkit/mini_game_pictures.h"
#include "ui/wb_menu_type.h"

namespace {

class Dodging : public MiniGameHarness {
protected:
  Dodging() {
    Files::ForceDirectories(DataFolder + "pic");
    WriteMiniGamePictures(DataFolder);
  }
  void Mouse(int32_t X, int32_t Y) {
    MenuHandler->FMouseX = X;
    MenuHandler->FMouseY = Y;
  }
  // Every missile far out of the hero's way (they are thrown again from
  // their throwers only after leaving the area).
  static void ParkShots() {
    for (TThrower& t : ThrownObjects) {
      t.ShotX = t.ShotY = t.LaunchX = t.LaunchY = 5000;
      t.ShotWaiting = false;
    }
  }
  // Every thrower standing still at the lower right, clear of the board.
  static void ThrowersAside() {
    for (TThrower& t : ThrownObjects) {
      t.X = t.StartX = 500;
      t.Y = t.StartY = 300;
      t.DirX = t.DirY = 0;
    }
  }
};

TEST_F(Dodging, TheHeroStartsBelowTheDiagonal) {
  for (const uint32_t seed : {1u, 77u, 4242u, 99999u}) {
    RandSeed = seed;
    TPlayer hero;
    EXPECT_GT(hero.X, 0);
    EXPECT_GT(hero.Y, 0);
    EXPECT_LT(hero.Y, 400);
    EXPECT_LT(560 - (3 * hero.X) / 4, hero.Y) << seed;
  }
}

TEST_F(Dodging, TheCounterFallsOnlyWhileDrawnAndShowsBelowSixtyOne) {
  Start(3);
  ASSERT_TRUE(EnemyFight);
  EXPECT_EQ(EnemyFight->Counter, 62);
  // Ticks without drawing: the game waits.
  for (int32_t i = 0; i < 200; ++i) {
    TickClock += 20;
    Tick();
  }
  EXPECT_EQ(EnemyFight->Counter, 62);
  ThrowersAside();
  ParkShots();
  Frame(1001);
  EXPECT_EQ(EnemyFight->Counter, 61);
  EXPECT_NE(Pixel(86 + 4, 16 + 30), NumberBoardColour) << "no board at 61";
  ParkShots();
  Frame(1001);
  EXPECT_EQ(EnemyFight->Counter, 60);
  Frame();
  EXPECT_EQ(Pixel(86 + 4, 16 + 30), NumberBoardColour);
}

TEST_F(Dodging, TheHeroWalksToTheNearestAllowedPoint) {
  struct Case {
    int32_t MouseX, MouseY;  // screen
    int32_t X, Y;            // where the hero comes to rest
  };
  // Targets: x within 135-600, y not above 570 - 3x/4 and not below 435.
  const Case cases[] = {{0, 0, 135 - 54, 435 - 72}, {74 + 700, 4 + 470, 600 - 54, 435 - 72},
                        {74 + 400, 4 + 100, 400 - 54, 270 - 72}};
  for (const Case& c : cases) {
    Restart(3);
    Mouse(c.MouseX, c.MouseY);
    for (int32_t i = 0; i < 150; ++i) {
      ParkShots();
      Frame();
    }
    EXPECT_FALSE(FightPlayer->Hit);
    EXPECT_EQ(FightPlayer->X, c.X) << c.MouseX;
    EXPECT_EQ(FightPlayer->Y, c.Y) << c.MouseY;
  }
}

TEST_F(Dodging, AParkedMissileHitsAndThenTheThrowersFreeze) {
  Start(3);
  // The first thrower's missile waits at its thrower before the first
  // throw; put the hero where it lies.
  const TThrower& first = ThrownObjects[0];
  FightPlayer->X = first.ShotX + 86 - 50;
  FightPlayer->Y = first.ShotY + 44 - 50;
  Mouse(FightPlayer->X + 54 + 74, FightPlayer->Y + 72 + 4);
  SceneCtrl->MiniGameDraw();
  ASSERT_TRUE(FightPlayer->Hit);
  EXPECT_FALSE(EnemyFight->Shots->Started);
  EXPECT_EQ(MiniGameWon, 0);
  std::vector<int32_t> xs;
  for (const TThrower& t : ThrownObjects) xs.push_back(t.X);
  const int32_t counter = EnemyFight->Counter;
  for (int32_t i = 0; i < 100; ++i) Frame();
  std::vector<int32_t> after;
  for (const TThrower& t : ThrownObjects) after.push_back(t.X);
  EXPECT_EQ(after, xs);
  EXPECT_EQ(EnemyFight->Counter, counter);
  // Drawn from the back to the front.
  ASSERT_EQ(EnemyFight->DrawOrder.size(), 7u);
  for (size_t i = 1; i < 7; ++i)
    EXPECT_LE(ThrownObjects[size_t(EnemyFight->DrawOrder[i - 1])].Y, ThrownObjects[size_t(EnemyFight->DrawOrder[i])].Y);
  WriteFrame("dodging_hit.png");
  EXPECT_TRUE(RunUntil([this] { return !Running(); }, 200));
  EXPECT_EQ(MiniGameWon, 0);
}

TEST_F(Dodging, SurvivingTheCounterWins) {
  Start(3);
  Mouse(74 + 400, 4 + 300);
  ParkShots();
  Frame();
  EnemyFight->Counter = 1;
  ParkShots();
  Frame(1001);
  EXPECT_EQ(EnemyFight->Counter, 0);
  EXPECT_EQ(MiniGameWon, 1);
  EXPECT_FALSE(FightPlayer->Pending);
  const uint32_t won = TickClock;
  EXPECT_TRUE(RunUntil([this] { return !Running(); }, 400));
  EXPECT_GT(TickClock - won, 3000u);
}

}  // namespace
