// The server's paper-cutting challenge end to end: the headless stage on
// the test clock against the local test gateway playing "jigsaw_paper" on
// map 1000. The player holds the left button to sweep the knife and lets go
// while it lies on the paper stack; the game is drawn every tick. The report
// the game sends in event kind 3 is printed and passed over by the gateway:
// the test reads its bytes back against what the screen said. Frames are
// left in the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/wb_file.h"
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

std::string PaperScenario() {
  return Files::ReadAll(Files::FromNativePath(TestSourceDir() + "devtools/gateway/scenarios/jigsaw_paper.json"));
}

// The bodies of the challenge reports the gateway printed and passed over.
std::vector<std::string> PaperReports(const std::string& Output) {
  std::vector<std::string> bodies;
  std::istringstream lines(Output);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("ignored") == std::string::npos || line.find("code 49") == std::string::npos) continue;
    const size_t at = line.find(" body ");
    if (at != std::string::npos) bodies.push_back(line.substr(at + 6));
  }
  return bodies;
}

class PaperLoopback : public WindowLoopback {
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
    Paper.reset();
    BackBuffer.reset();
    WindowLoopback::TearDown();
    GameSet.reset();
  }
  static void PaperFrame() {
    for (int32_t y = 0; y < 600; ++y) std::fill_n(BackBuffer->ScanLine(y), 800, TColor565{0});
    if (SceneCtrl) SceneCtrl->PaintMiniGame();
  }
  static void WritePaperFrame(const std::string& Name) {
    PaperFrame();
    WriteFrameBufferPng(*BackBuffer, TestBuildDir() + Name);
  }
  void Tick() {
    Later(20);
    PaperFrame();
  }
};

}  // namespace

TEST_F(PaperLoopback, APaperChallengeIsCutAndReportedInEventKindThree) {
  GatewayProcess gateway(PaperScenario());
  ASSERT_TRUE(EnteredWorld(gateway, 1000)) << gateway.Output();
  ASSERT_TRUE(RunUntil([] {
    PaperFrame();
    return Paper && Flushed();
  }));
  EXPECT_EQ(SceneCtrl->FMiniGameKind, 63u);
  TDorv_Paper& game = *Paper;
  for (int32_t step = 0; step < 400 && !game.FStarted; ++step) Tick();
  ASSERT_TRUE(game.FStarted);
  WritePaperFrame("paper_cutting_start.png");
  // The player reads the knife against the stack he sees: he lets go when
  // the knife's edge lies on the paper, below its top.
  bool holding = false, cutShown = false;
  for (int32_t step = 0; step < 20000 && !game.FLost && game.FSheetsLeft > 0; ++step) {
    const int32_t edge = game.FKnifeY + 7;
    if (!holding) {
      MenuHandler->MouseMove(0, 400, 300);
      MenuHandler->MouseDown(mbLeft, 0, 400, 300);
      holding = true;
    } else if (edge > game.FStackTop + 2 && edge < game.FStackBottom - 2 && edge != game.FArmed) {
      MenuHandler->MouseUp(mbLeft, 0, 400, 300);
      holding = false;
      Tick();
      if (!cutShown) WritePaperFrame("paper_cutting_cut.png");
      cutShown = true;
      continue;
    }
    Tick();
  }
  if (holding) MenuHandler->MouseUp(mbLeft, 0, 400, 300);
  const bool won = !game.FLost && game.FSheetsLeft == 0;
  Tick();
  WritePaperFrame("paper_cutting_result.png");
  for (int32_t step = 0; step < 400 && Paper; ++step) Tick();
  EXPECT_FALSE(Paper);
  ASSERT_TRUE(RunUntil([] { return Flushed(); })) << gateway.Output();
  EXPECT_NE(SceneCtrl->FSceneMode, TSceneMode::MiniGame);
  StageCtrl->QuitGame();
  EXPECT_EQ(gateway.Wait(), 0) << gateway.Output();
  const std::vector<std::string> reports = PaperReports(gateway.Output());
  ASSERT_EQ(reports.size(), 1u) << gateway.Output();
  EXPECT_EQ(reports[0], std::string("7c 07 00 05 00 05 00 ") + (won ? "00" : "01")) << gateway.Output();
  EXPECT_TRUE(won) << "a careful player cuts all ten sheets";
}
