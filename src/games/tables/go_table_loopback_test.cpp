// The Go table end to end: the headless stage on the test clock against the
// local test gateway playing "go_table", the own man (id 1001) on map 1000.
// Message 184 notes the castration and runs the guessing cursor; the test
// starts table 3 as the hall will, and the game goes through the player's
// clicks and the panel's buttons. The gateway checks every request's bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "games/tables/table_games.h"
#include "net/wb_msgsender.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "engine/wb_graph.h"
#include "testkit/battle_pictures.h"
#include "testkit/gateway_process.h"
#include "testkit/go_table_pictures.h"
#include "testkit/ground_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/test_paths.h"
#include "testkit/window_loopback.h"
#include "ui/b_sgame.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

namespace {

std::string GoTableScenario() {
  return Files::ReadAll(Files::FromNativePath(TestSourceDir() + "devtools/gateway/scenarios/go_table.json"));
}

class GoTableLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    Files::ForceDirectories(DataFolder + "pic");
    MrgWriter grounds;
    grounds.Add("1000", PackGroundEntry(BuildGroundFile(GroundFileFields(60, 40))));
    grounds.Write(DataFolder + "pic\\MapMrg5.mrg");
    WriteGoTablePictures();
    UseSampleItems();
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
  }
  void TearDown() override {
    GoGame.reset();
    SGameMsgForm.reset();
    BackBuffer.reset();
    WindowLoopback::TearDown();
  }
  // The scene's frame with the game drawn into the back buffer.
  void GameFrame() {
    for (int32_t y = 0; y < 600; ++y) std::fill_n(BackBuffer->ScanLine(y), 800, TColor565{0});
    if (GoGame) GoGame->Paint(*MenuHandler);
  }
  void WriteGameFrame(const std::string& Name) {
    GameFrame();
    WriteFrameBufferPng(*BackBuffer, TestBuildDir() + Name);
  }
  void Click(int32_t X, int32_t Y) {
    MenuHandler->FMouseX = X;
    MenuHandler->FMouseY = Y;
    GameFrame();
    SceneCtrl->MiniGameMouseDown(0, 0, X, Y);
  }
  void ClickPoint(int32_t X, int32_t Y) { Click(285 + 21 * X + 10, 45 + 21 * Y + 10); }
  // A panel button: pressed, then its delayed click on a later frame.
  void PressButton(const TB_SGameBtn& Button) {
    Click(Button.FX + 4, Button.FY + 4);
    Later(TB_SGameBtn::PressedMs + 1);
    GameFrame();
  }
};

}  // namespace

TEST_F(GoTableLoopback, AGameOfGoFromTheStartToLeaving) {
  GatewayProcess gateway(GoTableScenario());
  ASSERT_TRUE(EnteredWorld(gateway, 1000)) << gateway.Output();
  ASSERT_TRUE(RunUntil([] { return Noticed("自宫成功") && MouseCursor->FShape == 103 && Flushed(); }))
      << gateway.Output();
  Twb_Man& own = *wb_Mans->MyRole;
  EXPECT_EQ(own.FSpecialPic, 0);
  // The main form's frame steps the cursor (the stage's tick does not).
  Later(5001);
  MouseCursor->Update();
  EXPECT_TRUE(Noticed("猜错了"));
  EXPECT_EQ(own.FSpecialPic, 1);
  EXPECT_EQ(own.FSpecialPicId, 6);

  // The hall's table settings and start; the hall's page request tells the
  // gateway the table is up.
  SceneCtrl->FGameTable.FTablePlayerIds = {1001, 2001};
  SceneCtrl->FGameTable.FTableNo = 3;
  SceneCtrl->FGameTable.FTableMoveTime = 10;
  SceneCtrl->StartMiniGame(36);
  ASSERT_TRUE(GoGame && SGameMsgForm && SGameMsgForm->FShown);
  WriteGameFrame("go_rules_panel.png");
  PressButton(*SGameMsgForm->FYesButton);
  EXPECT_FALSE(SGameMsgForm->FShown);
  MsgSender->SendActivityCommand(0x16, std::string("\x05\x00", 2));
  TB_GoGame& go = *GoGame;
  ASSERT_TRUE(RunUntil([&] { return go.FTurn[0] == 1 && Flushed(); })) << gateway.Output();
  EXPECT_EQ(go.FSides[0][TGoTableFrame::MovesItem].Text, "25" + GB("手"));
  EXPECT_EQ(go.FSides[0][TGoTableFrame::TimeItem].Text, "10:00");

  ClickPoint(3, 4);
  ASSERT_TRUE(RunUntil([&] { return go.FSides[0][TGoTableFrame::MovesItem].Text == "24" + GB("手"); }))
      << gateway.Output();
  EXPECT_EQ(go.FSides[0][TGoTableFrame::TimeItem].Text, "9:55");
  ASSERT_TRUE(RunUntil([&] { return go.FKo == 1; })) << gateway.Output();
  ClickPoint(4, 4);
  EXPECT_TRUE(Noticed("此点为打劫点，下一手才能下"));
  ClickPoint(5, 5);
  // The mouse rests on the board: the tooltip of the opponent's score.
  MenuHandler->FMouseX = 720;
  MenuHandler->FMouseY = 20;
  MenuHandler->FLastMoveTime = TickClock;
  ASSERT_TRUE(RunUntil([] { return SGameMsgForm->FShown && SGameMsgForm->FTag == 12; })) << gateway.Output();
  // A frame sees the mouse over the score; once it has rested, the next
  // frame shows the tooltip.
  GameFrame();
  EXPECT_TRUE(go.FScoreHovered[1]);
  Later(401);
  WriteGameFrame("go_board.png");

  PressButton(*SGameMsgForm->FYesButton);
  ASSERT_TRUE(RunUntil([] { return SGameMsgForm->FShown && SGameMsgForm->FTag == 5 && Flushed(); }))
      << gateway.Output();
  WriteGameFrame("go_question_panel.png");
  PressButton(*SGameMsgForm->FNoButton);
  EXPECT_FALSE(GoGame);
  ASSERT_TRUE(RunUntil([] { return Flushed(); })) << gateway.Output();
  EXPECT_NE(SceneCtrl->FSceneMode, TSceneMode::MiniGame);
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}
