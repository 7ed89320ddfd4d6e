// The catching and searching games end to end: the headless stage on the
// test clock against the local test gateway playing "catch_games" on map
// 1000. Each game starts from a map effect of type 18 whose row the test
// puts into the map's effect table (no server message starts them), more
// than ten seconds after the game before ended. The player acts on where the
// game shows its fruit, fish and patches; every game is drawn every tick.
// The gateway checks the reports. Frames are left in the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/wb_graph.h"
#include "events/Mirt_EventClass.h"
#include "games/action/Bee.h"
#include "games/action/Fruit.h"
#include "games/action/Morel_FindError.h"
#include "games/action/VW_CatchFish.h"
#include "games/action/VW_CatchMan.h"
#include "games/action/VW_FireToad.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "testkit/battle_pictures.h"
#include "testkit/catch_game_pictures.h"
#include "testkit/event_archive_writer.h"
#include "testkit/gateway_process.h"
#include "testkit/ground_writer.h"
#include "testkit/mini_game_pictures.h"
#include "testkit/mrg_writer.h"
#include "testkit/test_paths.h"
#include "testkit/window_loopback.h"

namespace {

std::string CatchGamesScenario() {
  return Files::ReadAll(Files::FromNativePath(TestSourceDir() + "devtools/gateway/scenarios/catch_games.json"));
}

class CatchGamesLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    GameSet = std::make_unique<Twb_GameSet>();
    Files::ForceDirectories(DataFolder + "pic");
    MrgWriter grounds;
    grounds.Add("1000", PackGroundEntry(BuildGroundFile(GroundFileFields(60, 40))));
    grounds.Write(DataFolder + "pic\\MapMrg5.mrg");
    WriteMiniGamePictures(DataFolder);
    WriteCatchGamePictures(DataFolder);
    WriteCatchFigureArchives(DataFolder);
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
  }
  void TearDown() override {
    BackBuffer.reset();
    WindowLoopback::TearDown();
    GameSet.reset();
  }
  static void GameFrame() {
    for (int32_t y = 0; y < 600; ++y) std::fill_n(BackBuffer->ScanLine(y), 800, TColor565{0});
    if (SceneCtrl && SceneCtrl->FSceneMode == TSceneMode::MiniGame) SceneCtrl->PaintMiniGame();
  }
  static void WriteGameFrame(const std::string& Name) { WriteFrameBufferPng(*BackBuffer, TestBuildDir() + Name); }
  // The games' millisecond clocks move with the tick clock.
  void Later(uint32_t Ms) {
    if (FClock) (*FClock)->Advance(Ms);
    WindowLoopback::Later(Ms);
  }
  void Tick(int32_t Count = 1) {
    for (int32_t i = 0; i < Count; ++i) {
      Later(20);
      GameFrame();
    }
  }
  static bool Playing() { return SceneCtrl->FSceneMode == TSceneMode::MiniGame; }
  // Stands in for the map script: the effect of type 18 starting the game
  // of Number, more than ten seconds after the game before.
  void StartGame(int32_t Number) {
    Later(10100);
    FEvent += 1;
    TMirt_Effect row;
    row.FType = 18;
    row.NumB = Number;
    AddEventEffect(*EventPack, FEvent, row);
    EventPack->TriggerEvent(FEvent, {});
    Tick();
  }
  static void Click(int32_t X, int32_t Y) {
    MenuHandler->MouseMove(0, X, Y);
    MenuHandler->MouseDown(mbLeft, 0, X, Y);
    MenuHandler->MouseUp(mbLeft, 0, X, Y);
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
  int32_t FEvent = 1000;
  // Installed once the world is entered.
  std::unique_ptr<ScopedTestClock> FClock;
};

}  // namespace

TEST_F(CatchGamesLoopback, EachGameOfAServerEffectPlaysToItsEndAndReports) {
  GatewayProcess gateway(CatchGamesScenario());
  ASSERT_TRUE(EnteredWorld(gateway, 1000)) << gateway.Output();
  FClock = std::make_unique<ScopedTestClock>();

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
