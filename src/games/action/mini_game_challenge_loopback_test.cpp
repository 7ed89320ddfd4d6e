// The server's drinking challenge end to end: the headless stage on the test
// clock against the local test gateway playing "mini_game_challenge" on map
// 1000. The player pours by holding the left button over the game and
// drinks by releasing it, letting go while the cup still has room; the game
// is drawn every tick. The report the duel sends in event kind 3 is printed
// and passed over by the gateway: the test reads its bytes back against what
// the screen said. Frames are left in the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/wb_graph.h"
#include "frame/wb_controlform.h"
#include "games/action/DorvGame.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "testkit/battle_pictures.h"
#include "testkit/gateway_process.h"
#include "testkit/ground_writer.h"
#include "testkit/mini_game_pictures.h"
#include "testkit/mrg_writer.h"
#include "testkit/test_paths.h"
#include "testkit/window_loopback.h"

namespace {

std::string ChallengeScenario() {
  return Files::ReadAll(
      Files::FromNativePath(TestSourceDir() + "devtools/gateway/scenarios/mini_game_challenge.json"));
}

// The bodies of the challenge reports the gateway printed and passed over.
std::vector<std::string> Reports(const std::string& Output) {
  std::vector<std::string> bodies;
  std::istringstream lines(Output);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("ignored") == std::string::npos || line.find("code 49") == std::string::npos) continue;
    const size_t at = line.find(" body ");
    if (at != std::string::npos) bodies.push_back(line.substr(at + 6));
  }
  return bodies;
}

class ChallengeLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    GameSet = std::make_unique<Twb_GameSet>();
    Files::ForceDirectories(DataFolder + "pic");
    MrgWriter grounds;
    grounds.Add("1000", PackGroundEntry(BuildGroundFile(GroundFileFields(60, 40))));
    grounds.Write(DataFolder + "pic\\MapMrg5.mrg");
    WriteMiniGamePictures(DataFolder);
    UseSampleItems();
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
  }
  void TearDown() override {
    DrinkWine.reset();
    BackBuffer.reset();
    WindowLoopback::TearDown();
    GameSet.reset();
  }
  // The scene's drawing pass of the running game into the back buffer.
  static void GameFrame() {
    for (int32_t y = 0; y < 600; ++y) std::fill_n(BackBuffer->ScanLine(y), 800, TColor565{0});
    if (SceneCtrl) SceneCtrl->PaintMiniGame();
  }
  static void WriteGameFrame(const std::string& Name) {
    GameFrame();
    WriteFrameBufferPng(*BackBuffer, TestBuildDir() + Name);
  }
  void Tick() {
    Later(20);
    GameFrame();
  }
  // Plays one duel as a player does: hold to pour, let go before the cup
  // runs over, hold again once the drink is down. Answers whether the
  // screen showed the player's win.
  bool PlayDuel(const char* Frames) {
    EXPECT_TRUE(RunUntil([] {
      GameFrame();
      return DrinkWine && Flushed();
    }));
    if (!DrinkWine) return false;
    EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::MiniGame);
    if (Frames) WriteGameFrame(std::string(Frames) + "_invitation.png");
    TMirt_DrinkWine& game = *DrinkWine;
    for (int32_t step = 0; step < 400 && game.Phase == 0; ++step) Tick();
    bool holding = false, pouringShown = false;
    for (int32_t step = 0; step < 20000 && game.Phase == 1; ++step) {
      if (!holding && !game.PlayerDrinking) {
        MenuHandler->MouseMove(0, 400, 300);
        MenuHandler->MouseDown(mbLeft, 0, 400, 300);
        holding = true;
      } else if (holding && game.PlayerCup.Top <= 5) {
        if (Frames && !pouringShown) WriteGameFrame(std::string(Frames) + "_pouring.png");
        pouringShown = true;
        MenuHandler->MouseUp(mbLeft, 0, 400, 300);
        holding = false;
      }
      Tick();
    }
    EXPECT_EQ(game.Phase, 2);
    const bool won = game.PlayerGauge.Top <= game.PlayerGaugeFull && game.OpponentGauge.Top > game.OpponentGaugeFull;
    if (holding) MenuHandler->MouseUp(mbLeft, 0, 400, 300);
    Tick();
    if (Frames) WriteGameFrame(std::string(Frames) + "_result.png");
    for (int32_t step = 0; step < 400 && DrinkWine; ++step) Tick();
    EXPECT_FALSE(DrinkWine);
    return won;
  }
};

}  // namespace

TEST_F(ChallengeLoopback, ADrinkingChallengeIsPlayedAndReportedInEventKindThree) {
  GatewayProcess gateway(ChallengeScenario());
  ASSERT_TRUE(EnteredWorld(gateway, 1000)) << gateway.Output();
  const bool won = PlayDuel("drinking_duel");
  EXPECT_EQ(ControlForm->FEventKind, 3);
  EXPECT_EQ(SceneCtrl->FMiniGameKind, 62u);
  ASSERT_TRUE(RunUntil([] { return Flushed(); })) << gateway.Output();
  EXPECT_NE(SceneCtrl->FSceneMode, TSceneMode::MiniGame);
  // The second challenge in event kind 2.
  PlayDuel(nullptr);
  EXPECT_EQ(ControlForm->FEventKind, 2);
  ASSERT_TRUE(RunUntil([] { return Flushed(); })) << gateway.Output();
  StageCtrl->QuitGame();
  EXPECT_EQ(gateway.Wait(), 0) << gateway.Output();
  const std::vector<std::string> reports = Reports(gateway.Output());
  ASSERT_EQ(reports.size(), 1u) << gateway.Output();
  EXPECT_EQ(reports[0], std::string("7c 07 00 00 00 01 00 ") + (won ? "00" : "01")) << gateway.Output();
}
