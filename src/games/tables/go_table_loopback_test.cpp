// The Go table end to end: the headless stage on the test clock against the
// local test gateway playing "go_table", the own man (id 1001) on map 1000.
// Message 184 notes the castration and runs the guessing cursor; the
// player opens table 3 in the Go hall and starts it when 2001 sits down, and
// the game goes through the player's clicks and the panel's buttons. The gateway checks every request's bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "games/tables/Dorv_Casino.h"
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
#include "testkit/picture_fill.h"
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
    Dorv_CasinoMenu.reset();
    Dorv_Casino.reset();
    SGameMsgForm.reset();
    BackBuffer.reset();
    WindowLoopback::TearDown();
  }
  // The scene's frame with the game drawn into the back buffer.
  void GameFrame() {
    FillPicture(*BackBuffer, 0);
    if (GoGame) GoGame->Paint(*MenuHandler);
  }
  void WriteGameFrame(const std::string& Name) {
    GameFrame();
    WriteFrameBufferPng(*BackBuffer, FramePath(Name));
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
  void Play();
};

class GoTableLoopbackOnSampleData : public GoTableLoopback {
protected:
  void SetUp() override {
    GoTableLoopback::SetUp();
    UseSamplePictures("go_table", SampleTablePictures());
  }
};

}  // namespace

void GoTableLoopback::Play() {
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

  // The game-hall command's row "围棋" opens the empty Go hall; the own man
  // opens table 3 there (public, no message, the first currency, 5000, ten
  // minutes), 2001 sits down, and the host's Start begins the game. The
  // presses are half a second apart: none is a double press.
  RunMenuCell(2, 21);
  ASSERT_TRUE(Dorv_CasinoMenu && Dorv_CasinoMenu->FKind == 1);
  Later(500);
  Press(Dorv_CasinoMenu->FLeft + 150, Dorv_CasinoMenu->FTop + 90 + 4);
  ASSERT_TRUE(RunUntil([] { return Dorv_Casino && Flushed(); })) << gateway.Output();
  TDorv_Casino& hall = *Dorv_Casino;
  Later(500);
  Press(hall.FLeft + 44 + 117 * 2 + 50, hall.FTop + 53 + 50);
  ASSERT_TRUE(Dorv_CasinoMenu && Dorv_CasinoMenu->FKind == 2);
  Later(500);
  Press(Dorv_CasinoMenu->FLeft + 100, Dorv_CasinoMenu->FTop + 65 + 4);
  ASSERT_TRUE(Dorv_CasinoMenu && Dorv_CasinoMenu->FKind == 4);
  Later(500);
  PressMiddle(*Dorv_CasinoMenu->FOkButton);
  ASSERT_TRUE(Dorv_CasinoMenu && Dorv_CasinoMenu->FKind == 9);
  Later(500);
  Press(Dorv_CasinoMenu->FLeft + 150, Dorv_CasinoMenu->FTop + 90 + 4);
  ASSERT_TRUE(Dorv_CasinoMenu && Dorv_CasinoMenu->FKind == 13);
  for (const char c : std::string("5000")) MenuHandler->CharInput(uint8_t(c));
  Later(500);
  PressMiddle(*Dorv_CasinoMenu->FOkButton);
  ASSERT_TRUE(Dorv_CasinoMenu && Dorv_CasinoMenu->FKind == 5);
  for (const char c : std::string("10")) MenuHandler->CharInput(uint8_t(c));
  Later(500);
  PressMiddle(*Dorv_CasinoMenu->FOkButton);
  EXPECT_FALSE(Dorv_CasinoMenu);
  ASSERT_TRUE(RunUntil([&] { return hall.FStartBlink == 1 && Flushed(); })) << gateway.Output();
  Later(500);
  PressMiddle(*hall.FStartButton);
  // The game's start comes with the table: its rules panel stays up.
  ASSERT_TRUE(RunUntil([] { return GoGame && GoGame->FTurn[0] == 1 && Flushed(); })) << gateway.Output();
  TB_GoGame& go = *GoGame;
  EXPECT_EQ(go.FSides[0][TGoTableFrame::MovesItem].Text, "25" + GB("手"));
  EXPECT_EQ(go.FSides[0][TGoTableFrame::TimeItem].Text, "10:00");
  EXPECT_FALSE(Dorv_Casino);
  EXPECT_EQ(SceneCtrl->FGameTable.FTablePlayerIds, (std::vector<int32_t>{1001, 2001}));
  EXPECT_EQ(SceneCtrl->FGameTable.FTableNo, 3);
  EXPECT_EQ(SceneCtrl->FGameTable.FTableMoveTime, 10);
  ASSERT_TRUE(SGameMsgForm && SGameMsgForm->FShown);
  WriteGameFrame("go_rules_panel.png");
  PressButton(*SGameMsgForm->FYesButton);
  EXPECT_FALSE(SGameMsgForm->FShown);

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

TEST_F(GoTableLoopback, AGameOfGoFromTheStartToLeaving) { Play(); }

// The same game drawn from the sample data's own pictures.
TEST_F(GoTableLoopbackOnSampleData, AGameOfGoFromTheStartToLeaving) { Play(); }
