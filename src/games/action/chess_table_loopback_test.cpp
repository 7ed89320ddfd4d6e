// The chess table end to end: the headless stage
// on the test clock against the local test gateway playing "chess_table",
// the own man (id 1001) on map 1000 with the opponent "Rival" (1002) in the
// directory. The player joins table 7 from the board-game hall, twice; the
// games go through the player's drags and clicks. The gateway checks every
// request's bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/wb_graph.h"
#include "games/action/pelk_Game.h"
#include "games/tables/Dorv_Casino.h"
#include "games/tables/table_games.h"
#include "net/wb_msgsender.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "testkit/battle_pictures.h"
#include "testkit/chess_pictures.h"
#include "testkit/gateway_process.h"
#include "testkit/go_table_pictures.h"
#include "testkit/ground_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_fill.h"
#include "testkit/test_paths.h"
#include "testkit/window_loopback.h"
#include "ui/b_sgame.h"
#include "ui/wb_menu_type.h"
#include "world/wb_player.h"

namespace {

std::string ChessTableScenario() {
  return Files::ReadAll(Files::FromNativePath(TestSourceDir() + "devtools/gateway/scenarios/chess_table.json"));
}

class ChessTableLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    UseSampleItems();
    Files::ForceDirectories(DataFolder + "pic");
    MrgWriter grounds;
    grounds.Add("1000", PackGroundEntry(BuildGroundFile(GroundFileFields(60, 40))));
    grounds.Write(DataFolder + "pic\\MapMrg5.mrg");
    WriteGoTablePictures(ChessPictureEntries());
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
  }
  void TearDown() override {
    ChessMan.reset();
    Dorv_CasinoMenu.reset();
    Dorv_Casino.reset();
    SGameMsgForm.reset();
    BackBuffer.reset();
    WindowLoopback::TearDown();
  }
  // The scene's frame of the running game, drawn into the back buffer.
  void GameFrame() {
    FillPicture(*BackBuffer, 0);
    if (SceneCtrl->FSceneMode == TSceneMode::MiniGame) SceneCtrl->MiniGameDraw();
  }
  void WriteGameFrame(const std::string& Name) {
    GameFrame();
    WriteFrameBufferPng(*BackBuffer, FramePath(Name));
  }
  void MoveMouse(int32_t X, int32_t Y) {
    MenuHandler->FMouseX = X;
    MenuHandler->FMouseY = Y;
    MenuHandler->FLastMoveTime = TickClock;
    SceneCtrl->MiniGameMouseMove(0, X, Y);
  }
  void Click(int32_t X, int32_t Y) {
    MoveMouse(X, Y);
    GameFrame();
    SceneCtrl->MiniGameMouseDown(0, 0, X, Y);
  }
  // A piece dragged from where it is drawn to the middle of a cell.
  void Drag(uint8_t Piece, uint8_t Cell) {
    const TChessPiece& p = ChessMan->FPieces[Piece];
    Click(p.X + 20, p.Y + 20);
    const TChessCell& to = ChessMan->FCells[Cell];
    MoveMouse(to.X + 20, to.Y + 20);
    GameFrame();
    SceneCtrl->MiniGameMouseUp(0, 0, to.X + 20, to.Y + 20);
  }
  // The game-hall command, the chess row of the game-kind menu, table 7 of
  // the hall's list and its join button; the hall's start seats the own
  // man and makes the chess table.
  void JoinTableSeven() {
    RunMenuCell(2, 21);
    ASSERT_TRUE(Dorv_CasinoMenu && Dorv_CasinoMenu->FKind == 1);
    Press(Dorv_CasinoMenu->FLeft + 150, Dorv_CasinoMenu->FTop + 90 + 25 * 1 + 4);
    ASSERT_TRUE(RunUntil([] { return Dorv_Casino && Dorv_Casino->FSlots[6].Ids[0] == 1002 && Flushed(); }));
    TDorv_Casino& hall = *Dorv_Casino;
    const int32_t x = hall.FLeft + 44 + 117 * 2 + 5, y = hall.FTop + 189 + 5;
    MenuHandler->MouseMove(0, x, y);
    Press(x, y);
    ASSERT_EQ(hall.FMyTable, 7);
    PressMiddle(*hall.FJoinButton);
    ASSERT_TRUE(RunUntil([] { return ChessMan && ChessMan->FOwnChips == 500 && Flushed(); }));
  }
  void Play();
};

class ChessTableLoopbackOnSampleData : public ChessTableLoopback {
protected:
  void SetUp() override {
    ChessTableLoopback::SetUp();
    UseSamplePictures("chess_table", SampleTablePictures());
  }
};

}  // namespace

void ChessTableLoopback::Play() {
  GatewayProcess gateway(ChessTableScenario());
  ASSERT_TRUE(EnteredWorld(gateway, 1000)) << gateway.Output();

  ASSERT_TRUE(RunUntil([] { return PlayerManager && PlayerManager->IndexOf(1002) >= 0; })) << gateway.Output();
  JoinTableSeven();
  ASSERT_FALSE(HasFatalFailure()) << gateway.Output();
  EXPECT_FALSE(Dorv_Casino);
  EXPECT_EQ(SceneCtrl->FGameTable.FTablePlayerIds, (std::vector<int32_t>{1002, 1001}));
  EXPECT_EQ(SceneCtrl->FGameTable.FTableNo, 7);
  EXPECT_EQ(SceneCtrl->FGameTable.FTableMoveTime, 10);
  EXPECT_EQ(ChessMan->FOwnSide, 1);
  EXPECT_EQ(ChessMan->FOwnTurn, 1);
  EXPECT_EQ(ChessMan->FOpponentName, "Rival");
  EXPECT_EQ(ChessMan->RunningClockText(ChessMan->FOwnClockStart), "10" + GB("分") + "0" + GB("秒"));
  Drag(12, 46);
  EXPECT_EQ(ChessMan->FPieces[12].Cell, 46);
  EXPECT_EQ(ChessMan->FOwnTurn, 0);
  ASSERT_TRUE(RunUntil([] { return ChessMan->FDrawPanel == 1 && Flushed(); })) << gateway.Output();
  EXPECT_EQ(ChessMan->FPieces[28].Cell, 37);
  EXPECT_EQ(ChessMan->FOwnTurn, 1);
  EXPECT_EQ(ChessMan->FOwnMoves, 1);
  WriteGameFrame("chess_table_draw_panel.png");
  Click(490, 305);
  EXPECT_EQ(ChessMan->FDrawPanel, 0);

  ASSERT_TRUE(RunUntil([] { return ChessMan->FContinuePanel == 1 && Flushed(); })) << gateway.Output();
  EXPECT_EQ(ChessMan->FResultNotices[6], 1);
  EXPECT_EQ(ChessMan->FGameOver, 1);
  // The mouse rests on the opponent's avatar: its name hint.
  MoveMouse(730, 60);
  Later(401);
  WriteGameFrame("chess_table_hint.png");
  MoveMouse(600, 450);
  Later(401);
  WriteGameFrame("chess_table_result.png");
  Click(570, 305);
  EXPECT_FALSE(ChessMan);
  ASSERT_TRUE(RunUntil([] { return Flushed(); })) << gateway.Output();
  EXPECT_NE(SceneCtrl->FSceneMode, TSceneMode::MiniGame);

  // The hall again; this time the host moves first, and the own general's
  // move goes out in the host's cells.
  JoinTableSeven();
  ASSERT_FALSE(HasFatalFailure()) << gateway.Output();
  EXPECT_EQ(ChessMan->FOwnTurn, 1);
  EXPECT_EQ(ChessMan->FOwnSide, 2);
  EXPECT_EQ(ChessMan->FPieces[12].Cell, 91 - 46);
  Drag(17, 77);
  EXPECT_EQ(ChessMan->FOwnTurn, 0);
  ASSERT_TRUE(RunUntil([] { return !ChessMan && Flushed(); })) << gateway.Output();
  EXPECT_TRUE(Noticed("Rival筹码不足，无法进行游戏..."));
  EXPECT_NE(SceneCtrl->FSceneMode, TSceneMode::MiniGame);

  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

TEST_F(ChessTableLoopback, TwoGamesOfChessFromTheHall) { Play(); }

// The same games drawn from the sample data's own pictures.
TEST_F(ChessTableLoopbackOnSampleData, TwoGamesOfChessFromTheHall) { Play(); }
