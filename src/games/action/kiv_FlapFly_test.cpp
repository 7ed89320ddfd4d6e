// Fly stabbing: stabs and their release, the walls, the time line, the win
// and Escape.
#include "games/action/kiv_FlapFly.h"

#include <gtest/gtest.h>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "frame/wb_sysbutton.h"
#include "platform/files.h"
#include "platform/tick_clock.h"
#include "scene/game_input.h"
#include "scene/wb_scene.h"
#include "shell/game_seams.h"
#include "shell/wb_stage.h"
#include "testkit/mini_game_harness.h"
#include "testkit/mini_game_pictures.h"
#include "testkit/picture_fill.h"
#include "ui/wb_menu_type.h"

namespace {

constexpr uint16_t Left = 37, Up = 38, Right = 39, Escape = 27;

class FlyStabbing : public MiniGameHarness {
protected:
  FlyStabbing() {
    Files::ForceDirectories(DataFolder + "pic");
    WriteMiniGamePictures(DataFolder);
    Start(27);
    EXPECT_TRUE(FlapFly);
  }
  // Every live fly out of the zones but the first Count, put in Zone.
  void Place(int32_t Count, int32_t Zone) {
    int32_t n = 0;
    for (auto& fly : FlyTable) {
      if (fly->Dead) continue;
      const TRect& zone = FlapFly->Zones[size_t(Zone - 1)];
      fly->X = n < Count ? zone.Left + n % 8 : 300;
      fly->Y = n < Count ? zone.Top : 120;
      ++n;
    }
  }
  void Release(uint16_t Key) { SceneCtrl->MiniGameKeyUp(Key, 0); }
  void Wait(uint32_t Ms) {
    for (uint32_t t = 0; t < Ms; t += 20) Frame();
  }
};

TEST_F(FlyStabbing, AStabNeedsTheReleaseOfItsOwnKeyAndHalfASecond) {
  Wait(520);
  Place(1, 2);
  Key(Up);
  EXPECT_EQ(FlapFly->FliesLeft, 14);
  EXPECT_EQ(FlapFly->HitZone, 2);
  struct Case {
    const char* What;
    uint16_t Released;  // 0 none
    uint32_t After;
    int32_t Left;  // flies left after the stab
  };
  const Case cases[] = {
      {"held", 0, 600, 14},
      {"another arrow released", Left, 600, 14},
      {"released and half a second on", Up, 600, 13},
      {"released at once after a stab", Up, 0, 13},
  };
  for (const Case& c : cases) {
    if (c.Released) Release(c.Released);
    Wait(c.After);
    Place(1, 2);
    Key(Up);
    EXPECT_EQ(FlapFly->FliesLeft, c.Left) << c.What;
  }
  // A stab into a zone without flies kills nothing.
  Release(Up);
  Wait(520);
  Place(0, 1);
  Key(Left);
  EXPECT_EQ(FlapFly->FliesLeft, 13);
  EXPECT_EQ(FlapFly->Pose, 1);
}

TEST_F(FlyStabbing, AFlyAtAWallBouncesBackAndTurns) {
  struct Case {
    int32_t X, Y, Direction;
    int32_t WantX, WantY, WantDirection;
  };
  const Case cases[] = {
      {10, 50, 7, 18, 50, 2},    {300, 10, 5, 300, 18, 8},   {600, 50, 3, 592, 50, 6},
      {300, 150, 1, 300, 142, 4}, {5, 5, 6, 13, 13, 4},       {300, 80, 8, 300, 80, 8},
  };
  Tkiv_Fly& fly = *FlyTable[0];
  for (const Case& c : cases) {
    fly.X = c.X;
    fly.Y = c.Y;
    fly.Direction = c.Direction;
    fly.Paint(false);
    EXPECT_EQ(fly.X, c.WantX) << c.X << "," << c.Y;
    EXPECT_EQ(fly.Y, c.WantY) << c.X << "," << c.Y;
    EXPECT_EQ(fly.Direction, c.WantDirection) << c.X << "," << c.Y;
  }
  // A resting fly is drawn in the playfield, its first frame facing right.
  FillPicture(*BackBuffer, 0);
  fly.X = 300;
  fly.Y = 80;
  fly.Direction = 3;
  fly.Paint(false);
  EXPECT_EQ(Pixel(300 + 74 + 22, 80 + 4 + 26), FlyBodyColour);
}

TEST_F(FlyStabbing, TimeUpShowsTheFailureAndEndsAtMinusFive) {
  MiniGameWon = 1;
  Wait(49000);
  EXPECT_EQ(MiniGameWon, 1);
  Wait(1000);  // T = 0
  EXPECT_EQ(MiniGameWon, 0);
  // No stab after the 50 seconds.
  Place(1, 2);
  Key(Up);
  EXPECT_EQ(FlapFly->FliesLeft, 15);
  Wait(4960);  // T = -4
  EXPECT_TRUE(Running());
  Wait(60);
  EXPECT_FALSE(Running());
  EXPECT_FALSE(FlapFly);
  EXPECT_EQ(MiniGameWon, 0);
}

TEST_F(FlyStabbing, FifteenKillsWinAndEndSixSecondsLater) {
  Wait(520);
  Place(15, 3);
  Key(Right);
  EXPECT_EQ(FlapFly->FliesLeft, 0);
  const uint32_t won = FlapFly->WinTime;
  Frame();
  EXPECT_EQ(MiniGameWon, 1);
  while (TickClock - won < 5980) Frame();
  EXPECT_TRUE(Running()) << "five whole seconds are not enough";
  Wait(60);
  EXPECT_FALSE(Running());
}

// Esc, pressed on the keyboard in the world, gives the game up with the
// result as it stood; with no game that takes it, Esc folds the interface.
TEST_F(FlyStabbing, EscapeEndsWithTheResultAsItStood) {
  InstallGameSeams();
  StageCtrl->FStage = TStage::World;
  InstallGameInput();
  Wait(520);
  MiniGameWon = 1;
  uint16_t key = Escape;
  MenuHandler->KeyDown(key, 0);
  Frame();
  EXPECT_FALSE(Running());
  EXPECT_EQ(MiniGameWon, 1);
  EXPECT_EQ(SysButtons[0]->FFolded, 0) << "the interface stays as it was";
  key = Escape;
  MenuHandler->KeyDown(key, 0);
  EXPECT_EQ(SysButtons[0]->FFolded, 1);
  RemoveGameInput();
}

}  // namespace
