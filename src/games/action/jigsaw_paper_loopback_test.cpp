// The server's paper-cutting challenge end to end: the headless stage on
// the test clock against the local test gateway playing "jigsaw_paper" on
// map 1000. The player holds the left button to sweep the knife and lets go
// while it lies on the paper stack; the game is drawn every tick. The report
// the game sends in event kind 3 is printed and passed over by the gateway:
// the test reads its bytes back against what the screen said. Frames are
// left in the build folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/wb_controlform.h"
#include "games/action/DorvGame.h"
#include "platform/app.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "testkit/gateway_process.h"
#include "testkit/mini_game_loopback.h"

namespace {

class PaperLoopback : public MiniGameLoopback {};

}  // namespace

TEST_F(PaperLoopback, APaperChallengeIsCutAndReportedInEventKindThree) {
  GatewayProcess gateway(ScenarioFile("jigsaw_paper"));
  ASSERT_TRUE(EnteredWorld(gateway, 1000)) << gateway.Output();
  ASSERT_TRUE(RunUntil([] {
    GameFrame();
    return Paper && Flushed();
  }));
  EXPECT_EQ(SceneCtrl->FMiniGameKind, 63u);
  TDorv_Paper& game = *Paper;
  for (int32_t step = 0; step < 400 && !game.FStarted; ++step) Tick();
  ASSERT_TRUE(game.FStarted);
  WriteGameFrame("paper_cutting_start.png");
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
      if (!cutShown) WriteGameFrame("paper_cutting_cut.png");
      cutShown = true;
      continue;
    }
    Tick();
  }
  if (holding) MenuHandler->MouseUp(mbLeft, 0, 400, 300);
  const bool won = !game.FLost && game.FSheetsLeft == 0;
  Tick();
  WriteGameFrame("paper_cutting_result.png");
  for (int32_t step = 0; step < 400 && Paper; ++step) Tick();
  EXPECT_FALSE(Paper);
  ASSERT_TRUE(RunUntil([] { return Flushed(); })) << gateway.Output();
  EXPECT_NE(SceneCtrl->FSceneMode, TSceneMode::MiniGame);
  StageCtrl->QuitGame();
  EXPECT_EQ(gateway.Wait(), 0) << gateway.Output();
  const std::vector<std::string> reports = PassedOver(gateway.Output());
  ASSERT_EQ(reports.size(), 1u) << gateway.Output();
  EXPECT_EQ(reports[0], std::string("7c 07 00 05 00 05 00 ") + (won ? "00" : "01")) << gateway.Output();
  EXPECT_TRUE(won) << "a careful player cuts all ten sheets";
}
