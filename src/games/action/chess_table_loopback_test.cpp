// The chess table and the odd-or-even dice end to end: the headless stage
// on the test clock against the local test gateway playing "chess_table",
// the own man (id 1001) on map 1000 with the opponent "Rival" (1002) beside
// him. The test seats the own man at table 7 as the hall will (the hall's
// seat message is not played here) and sends the hall's page request in its
// stead; the game goes through the player's drags and clicks. The gateway
// checks every request's bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/wb_graph.h"
#include "games/action/pelk_Game.h"
#include "games/tables/table_games.h"
#include "net/wb_msgsender.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "testkit/battle_pictures.h"
#include "testkit/chess_pictures.h"
#include "testkit/dice_pictures.h"
#include "testkit/gateway_process.h"
#include "testkit/go_table_pictures.h"
#include "testkit/ground_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/test_paths.h"
#include "testkit/window_loopback.h"
#include "ui/b_sgame.h"
#include "ui/wb_menu_type.h"

namespace {

std::string ChessTableScenario() {
  return Files::ReadAll(Files::FromNativePath(TestSourceDir() + "devtools/gateway/scenarios/chess_table.json"));
}

class ChessTableLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    Files::ForceDirectories(DataFolder + "pic");
    MrgWriter grounds;
    grounds.Add("1000", PackGroundEntry(BuildGroundFile(GroundFileFields(60, 40))));
    grounds.Write(DataFolder + "pic\\MapMrg5.mrg");
    WriteGoTablePictures(ChessPictureEntries());
    WriteDiceArchives(DataFolder);
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
  }
  void TearDown() override {
    ChessMan.reset();
    OddEvenGame.reset();
    SGameMsgForm.reset();
    BackBuffer.reset();
    WindowLoopback::TearDown();
  }
  // The scene's frame of the running game, drawn into the back buffer.
  void GameFrame() {
    for (int32_t y = 0; y < 600; ++y) std::fill_n(BackBuffer->ScanLine(y), 800, TColor565{0});
    if (SceneCtrl->FSceneMode == TSceneMode::MiniGame) SceneCtrl->PaintMiniGame();
  }
  void WriteGameFrame(const std::string& Name) {
    GameFrame();
    WriteFrameBufferPng(*BackBuffer, TestBuildDir() + Name);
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
  // The hall's seat at table 7 for 10 minutes in coin kind 1, then its page
  // request, which tells the gateway the table is up.
  void Seat(std::vector<int32_t> Players) {
    SceneCtrl->FGameTable.FTablePlayerIds = std::move(Players);
    SceneCtrl->FGameTable.FTableNo = 7;
    SceneCtrl->FGameTable.FTableMoveTime = 10;
    SceneCtrl->FGameTable.FTableCurrency = 1;
    SceneCtrl->StartMiniGame(37);
    MsgSender->SendActivityCommand(0x16, std::string("\x05\x00", 2));
  }
};

}  // namespace

TEST_F(ChessTableLoopback, TwoGamesOfChessAndAThrowOfTheDice) {
  GatewayProcess gateway(ChessTableScenario());
  ASSERT_TRUE(EnteredWorld(gateway, 1000)) << gateway.Output();

  Seat({1001, 1002});
  ASSERT_TRUE(ChessMan);
  ASSERT_TRUE(RunUntil([] { return ChessMan->FOwnChips == 500 && Flushed(); })) << gateway.Output();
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

  // The second seat: the host moves first; the own general's move goes out
  // in the host's cells.
  Seat({1002, 1001});
  ASSERT_TRUE(RunUntil([] { return ChessMan && ChessMan->FOwnTurn == 1 && Flushed(); })) << gateway.Output();
  EXPECT_EQ(ChessMan->FOwnSide, 2);
  EXPECT_EQ(ChessMan->FOwnChips, 500);
  EXPECT_EQ(ChessMan->FPieces[12].Cell, 91 - 46);
  Drag(17, 77);
  EXPECT_EQ(ChessMan->FOwnTurn, 0);
  ASSERT_TRUE(RunUntil([] { return !ChessMan && Flushed(); })) << gateway.Output();
  EXPECT_TRUE(Noticed("Rival筹码不足，无法进行游戏..."));
  EXPECT_NE(SceneCtrl->FSceneMode, TSceneMode::MiniGame);

  // The dice, started as the table will: odd, a throw, the result; Leave.
  SceneCtrl->StartMiniGame(21);
  ASSERT_TRUE(OddEvenGame);
  Click(160, 90);
  Click(210, 430);
  for (int32_t frame = 0; frame < 200 && !OddEvenGame->FResultShown; ++frame) {
    Later(20);
    GameFrame();
  }
  ASSERT_EQ(OddEvenGame->FResultShown, 1);
  EXPECT_EQ(MiniGameResult, OddEvenGame->SumIsEven() ? 0 : 1);
  WriteGameFrame("odd_even_dice.png");
  Click(490, 430);
  GameFrame();
  EXPECT_FALSE(OddEvenGame);
  ASSERT_TRUE(RunUntil([] { return Flushed(); })) << gateway.Output();
  EXPECT_NE(SceneCtrl->FSceneMode, TSceneMode::MiniGame);
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}
