// The catching and searching games end to end: the headless stage on the
// test clock against the local test gateway playing "catch_games" on the
// sample scene 1201. Each game is asked of the scene's games showman: a
// press on his name, then on the row of his question whose map effect of
// type 18 starts it (no server message starts them), more than ten seconds
// after the game before ended. The player acts on where the
// game shows its fruit, fish and patches; every game is drawn every tick.
// The gateway checks the reports. Frames are left in the build folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/action/Bee.h"
#include "games/action/Fruit.h"
#include "games/action/Morel_FindError.h"
#include "games/action/VW_CatchFish.h"
#include "games/action/VW_CatchMan.h"
#include "games/action/VW_FireToad.h"
#include "platform/app.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "testkit/catch_game_pictures.h"
#include "testkit/gateway_process.h"
#include "testkit/mini_game_loopback.h"

namespace {

class CatchGamesLoopback : public MiniGameLoopback {
protected:
  void SetUp() override {
    MiniGameLoopback::SetUp();
    WriteCatchGamePictures(DataFolder);
    WriteCatchFigureArchives(DataFolder);
  }
  // The game of Number asked of the games NPC (a map effect of type 18),
  // more than ten seconds after the game before.
  void StartGame(int32_t Number) {
    Later(10100);
    ASSERT_TRUE(StartFromNpc(18, Number));
  }
  // The game runs to its end by itself and its requests go out.
  void UntilLeft(int32_t Ticks) {
    for (int32_t i = 0; i < Ticks && Playing(); ++i) Tick();
    EXPECT_FALSE(Playing());
    ASSERT_TRUE(RunUntil([] { return Flushed(); }));
  }

  // The fruit: a click under the lowest good fruit walks the catcher there.
  void PlayFruit() {
    ASSERT_TRUE(Fruit);
    bool shown = false;
    for (int32_t i = 0; i < 20000 && Fruit; ++i) {
      const CFruit::TSlot* lowest = nullptr;
      for (const CFruit::TSlot& s : Fruit->FSlot)
        if (s.State == 1 && s.Kind != CFruit::BadKind && (!lowest || s.Y > lowest->Y)) lowest = &s;
      if (lowest && i % 5 == 0) Click(lowest->X, 300);
      if (!shown && Fruit->FScore >= 5) {
        WriteGameFrame("catch_games_fruit.png");
        shown = true;
      }
      Tick();
    }
    EXPECT_FALSE(Fruit);
    UntilLeft(10);
  }

  // Fishing: the gauge filled, then a release over a fish that swims.
  void PlayFishing() {
    ASSERT_TRUE(CatchFish);
    bool shown = false;
    while (CatchFish && !CatchFish->FFinished) {
      MenuHandler->MouseMove(0, 400, 420);
      MenuHandler->MouseDown(mbLeft, 0, 400, 420);
      for (int32_t i = 0; i < 22 && CatchFish; ++i) Tick();
      if (!CatchFish) break;
      if (!shown) {
        WriteGameFrame("catch_games_fishing_gauge.png");
        shown = true;
      }
      int32_t x = 400, y = 420;
      const auto aim = [&](const std::vector<TVW_CatchFishHandle::TSprite>& List) {
        for (const auto& f : List) {
          if (!f.Visible) continue;
          x = f.X + (f.Direction % 2 == 0 ? 60 : 55);
          y = f.Y + 30;
          return true;
        }
        return false;
      };
      if (!aim(CatchFish->FSpecialFish) && !CatchFish->FSpecialFish.empty()) aim(CatchFish->FNearFish);
      MenuHandler->MouseMove(0, x, y);
      MenuHandler->MouseUp(mbLeft, 0, x, y);
      Tick();
    }
    ASSERT_TRUE(CatchFish);
    EXPECT_GT(CatchFish->FScore + CatchFish->FCatchCount, 0);
    UntilLeft(400);
  }

  // The differences: a click starts it, then each patch of each stage.
  void PlayDifferences() {
    ASSERT_TRUE(FindError);
    // The mist behind the pictures, shared with the river crossing.
    EXPECT_NE(BackBuffer->ScanLine(10)[80], 0);
    WriteGameFrame("catch_games_differences_rules.png");
    Click(400, 300);
    Tick();
    for (int32_t stage = 0; stage < 5 && FindError; ++stage) {
      TMorel_FindError& game = *FindError;
      for (size_t i = 0; i < game.FSlotDifference.size(); ++i) {
        if (!game.FSlotUnfound[i]) continue;
        const TRect r = game.SlotRect(i);
        if (stage == 2 && i == 2) WriteGameFrame("catch_games_differences.png");
        Click(r.Left + r.Width() / 2, r.Top + r.Height() / 2);
        Tick();
      }
      Tick();
    }
    ASSERT_TRUE(FindError);
    EXPECT_EQ(FindError->FState, 3);
    UntilLeft(400);
  }
};

}  // namespace

TEST_F(CatchGamesLoopback, EachGameOfAServerEffectPlaysToItsEndAndReports) {
  GatewayProcess gateway(ScenarioFile("catch_games"));
  ASSERT_TRUE(EnteredWorld(gateway, 1201)) << gateway.Output();
  FollowSystemClock();

  StartGame(12);
  PlayFruit();

  StartGame(11);
  PlayFishing();

  // The falling people of variant 1 end at the first miss.
  StartGame(47);
  ASSERT_TRUE(CatchMan) << gateway.Output();
  Tick(150);
  WriteGameFrame("catch_games_catch_weather.png");
  UntilLeft(5000);
  EXPECT_FALSE(CatchMan);

  StartGame(13);
  ASSERT_TRUE(Bee) << gateway.Output();
  Tick(100);
  WriteGameFrame("catch_games_bees.png");
  UntilLeft(4000);
  EXPECT_FALSE(Bee);

  // The man walks left into the fire.
  StartGame(15);
  ASSERT_TRUE(FireToad) << gateway.Output();
  Tick(5);
  WriteGameFrame("catch_games_toad_cave.png");
  uint16_t left = 37;
  MenuHandler->KeyDown(left, 0);
  UntilLeft(7000);
  EXPECT_FALSE(FireToad);

  StartGame(32);
  PlayDifferences();
  EXPECT_FALSE(FindError);

  StageCtrl->QuitGame();
  EXPECT_EQ(gateway.Wait(), 0) << gateway.Output();
}
