// The Go and five-in-a-row tables, fed through message 184 and the player's
// presses as the scene routes them.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/wb_graph.h"
#include "games/tables/table_games.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "testkit/activity_bodies.h"
#include "testkit/chat_window.h"
#include "testkit/font_fixtures.h"
#include "testkit/picture_fill.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/b_sgame.h"
#include "ui/wb_menu_type.h"
#include "world/wb_player.h"

namespace {

class GoTableTest : public testing::Test {
protected:
  void SetUp() override {
    RegisterAllHandlers(FTable);
    MakeChatWindow();
    TickClock = 100000;
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = 1001;
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    PlayerManager->GetPlayer(PlayerManager->Add(2001))->SetName("Rival");
    SceneCtrl->FGameTable.FTablePlayerIds = {1001, 2001};
    SceneCtrl->FGameTable.FTableNo = 3;
  }
  void TearDown() override {
    SceneCtrl.reset();  // with the tables it let go of
    GoGame.reset();
    GoBang.reset();
    SGameMsgForm.reset();
    PlayerManager.reset();
    OwnRole.reset();
    MenuHandler.reset();
    FreeChatWindow();
  }
  void Send(const std::string& Body) { FTable.Dispatch(FStage, 184, Body); }
  // Kind 36 or 39 started as the hall starts it; the rules panel of the Go
  // table closed.
  void Start(int32_t Kind, int32_t MoveTime) {
    SceneCtrl->FGameTable.FTableMoveTime = MoveTime;
    SceneCtrl->StartMiniGame(Kind);
    if (Kind == 36) {
      ASSERT_TRUE(GoGame && SGameMsgForm && SGameMsgForm->FShown);
      EXPECT_EQ(SGameMsgForm->FLines[0].Text, GB("胜利条件"));
      Press(*SGameMsgForm->FYesButton);
      EXPECT_FALSE(SGameMsgForm->FShown);
    }
    FRequests.Clear();
  }
  void Paint() {
    if (GoGame) GoGame->Paint(*MenuHandler);
    else if (GoBang) GoBang->Paint(*MenuHandler);
  }
  void MoveMouse(int32_t X, int32_t Y) {
    MenuHandler->FMouseX = X;
    MenuHandler->FMouseY = Y;
    Paint();
  }
  void Click(int32_t X, int32_t Y) {
    MoveMouse(X, Y);
    SceneCtrl->MiniGameMouseDown(0, 0, X, Y);
  }
  void ClickPoint(int32_t X, int32_t Y) { Click(285 + 21 * X + 10, 45 + 21 * Y + 10); }
  // A panel or table button: pressed, then its delayed click.
  void Press(const TB_SGameBtn& Button) {
    Click(Button.FX + 2, Button.FY + 2);
    TickClock += TB_SGameBtn::PressedMs + 1;
    Paint();
  }
  // The panel's text, its wrapped lines joined.
  static std::string PanelText() {
    std::string text;
    for (const TB_Str& line : SGameMsgForm->FLines) text += line.Text;
    return text;
  }
  std::string SideText(const TGoTableFrame& T, int Side, int Item) { return T.FSides[size_t(Side)][size_t(Item)].Text; }

  ReceiveTable FTable;
  Twb_StageCtrl FStage;
  ScopedRequestBuilder FRequests;
};

using Go = TGoTableFrame;

}  // namespace

// The game the player plays: a stone, the server's echo with the clock, a
// ko point refused, the opponent's draw agreed, no second game.
TEST_F(GoTableTest, AStoneTheEchoAndTheKoPointThenTheDrawAndLeaving) {
  Start(36, 10);
  Send(TableStartBody(100, 1, 50, 60));
  TB_GoGame& go = *GoGame;
  EXPECT_EQ(go.FOwnStone, 1);
  EXPECT_EQ(SideText(go, 0, Go::MovesItem), "25" + GB("手"));
  EXPECT_EQ(SideText(go, 0, Go::TimeItem), "10:00");
  EXPECT_EQ(SideText(go, 1, Go::NameItem), "Rival");
  EXPECT_EQ(SideText(go, 1, Go::ScoreItem), "60");
  ClickPoint(3, 4);
  EXPECT_EQ(FRequests.Queued(), std::vector<std::string>{Hex("98 50 03 01 01 03 04")});
  EXPECT_EQ(go.FPoints[size_t(Go::PointIndex(3, 4))].Stone, 1);
  Send(TableMoveBody(101, 1, 1, 3, 4, 5));
  EXPECT_EQ(SideText(go, 0, Go::MovesItem), "24" + GB("手"));
  EXPECT_EQ(SideText(go, 0, Go::TimeItem), "9:55");
  Send(TableMoveBody(101, 2, 2, 15, 15, 4));
  Send(Hex("6A 04 04"));
  FRequests.Clear();
  ClickPoint(4, 4);
  EXPECT_TRUE(FRequests.Queued().empty());
  ASSERT_FALSE(QueuedNotices().empty());
  EXPECT_EQ(QueuedNotices().back().Text, GB("此点为打劫点，下一手才能下"));
  // The opponent asks for a draw: yes, and no second game.
  Send(Hex("68 02 02"));
  ASSERT_TRUE(SGameMsgForm->FShown);
  EXPECT_EQ(SGameMsgForm->FTag, 12);
  Press(*SGameMsgForm->FYesButton);
  EXPECT_EQ(FRequests.Queued(), std::vector<std::string>{Hex("98 52 03 01 02 01")});
  ASSERT_TRUE(SGameMsgForm->FShown);
  EXPECT_EQ(SGameMsgForm->FLines[0].Text, GB("是否再玩一局？"));
  FRequests.Clear();
  Press(*SGameMsgForm->FNoButton);
  EXPECT_EQ(FRequests.Queued(), (std::vector<std::string>{Hex("98 53 03 02"), Hex("98 BE 03 03"),
                                                          Hex("98 16 05 00"), Hex("24 05 01")}));
  // The table is let go of at once and freed at the next tick.
  EXPECT_FALSE(GoGame);
  EXPECT_FALSE(SceneCtrl->FReleasedGames.empty());
  EXPECT_NE(SceneCtrl->FSceneMode, TSceneMode::MiniGame);
  SceneCtrl->FlushReleasedGames();
}

// First mover 2 with the own seat 0: the player holds stone 2 and waits;
// the moves-left counter runs 25 down to 1 and starts again.
TEST_F(GoTableTest, StonesTurnsAndTheMovesCounter) {
  Start(36, 10);
  Send(TableStartBody(100, 2, 0, 0));
  TB_GoGame& go = *GoGame;
  EXPECT_EQ(go.FOwnStone, 2);
  EXPECT_EQ(go.FTurn[1], 1);
  ClickPoint(0, 0);
  EXPECT_TRUE(FRequests.Queued().empty());  // not the player's turn
  for (int i = 0; i < 24; ++i) Send(TableMoveBody(101, 2, 1, uint8_t(i % 19), uint8_t(i / 19), 0));
  EXPECT_EQ(SideText(go, 1, Go::MovesItem), "1" + GB("手"));
  Send(TableMoveBody(101, 2, 1, 10, 10, 0));
  EXPECT_EQ(SideText(go, 1, Go::MovesItem), "25" + GB("手"));
  // A pass by wire seat 1 gives seat index 1 the turn.
  Send(Hex("67 01"));
  EXPECT_EQ(go.FTurn[1], 1);
  EXPECT_EQ(go.FTurn[0], 0);
}

// The own clock at 0:01 with no word from the server: one time-out event,
// and the clocks stop.
TEST_F(GoTableTest, TheOwnClockRunningOutSendsTheTimeOutOnce) {
  Start(36, 1);
  Send(TableStartBody(100, 1, 0, 0));
  TickClock += 59000;
  Paint();
  EXPECT_EQ(SideText(*GoGame, 0, Go::TimeItem), "0:01");
  TickClock += 1001;
  Paint();
  TickClock += 5000;
  Paint();
  EXPECT_EQ(FRequests.Queued(), std::vector<std::string>{Hex("98 52 03 01 04 00")});
  EXPECT_EQ(GoGame->FMarks[0], 6);
  EXPECT_EQ(GoGame->FActive, 0);
}

// A start with a first-mover code other than 1 or 2 keeps the stone value
// and whose turn it is; the rest starts over.
TEST_F(GoTableTest, AnUnknownFirstMoverKeepsTheStoneAndTheTurn) {
  Start(36, 10);
  Send(TableStartBody(100, 2, 0, 0));
  Send(TableMoveBody(101, 2, 1, 3, 3, 0));  // seat 1 moves: the player's turn
  ASSERT_EQ(GoGame->FTurn[0], 1);
  Send(TableStartBody(100, 3, 0, 0));
  TB_GoGame& go = *GoGame;
  EXPECT_EQ(go.FOwnStone, 2);
  EXPECT_EQ(go.FTurn[0], 1);
  EXPECT_EQ(go.FTurn[1], 0);
  EXPECT_EQ(go.FPoints[size_t(Go::PointIndex(3, 3))].Stone, 0);
  EXPECT_EQ(SideText(go, 1, Go::MovesItem), "25" + GB("手"));
  // The turn it kept is the player's: a click puts the stone.
  ClickPoint(5, 5);
  EXPECT_EQ(FRequests.Queued(), std::vector<std::string>{Hex("98 50 03 01 02 05 05")});
}

// The opponent's figure hovered and rested on: the name on its yellow box,
// both from two pixels right of and below the area's corner.
TEST_F(GoTableTest, TheNameTipLiesTwoPixelsInsideTheFigureArea) {
  LoadedFonts fonts;
  BackBuffer = std::make_unique<Twb_PlainPic>();
  BackBuffer->SetSize(800, 600);
  Start(36, 10);
  Send(TableStartBody(100, 1, 0, 0));
  MoveMouse(718 + 30, 37 + 30);
  MenuHandler->FLastMoveTime = TickClock;
  TickClock += 401;
  FillPicture(*BackBuffer, 0);
  Paint();
  // Where the tip's colours lie in the figure area's band.
  int32_t inkLeft = 800, inkTop = 600, boxLeft = 800, boxRight = -1;
  for (int32_t y = 30; y < 70; ++y)
    for (int32_t x = 700; x < 800; ++x) {
      const uint16_t c = BackBuffer->ScanLine(y)[x];
      if (c == 0x0841) inkLeft = std::min(inkLeft, x), inkTop = std::min(inkTop, y);
      if (c == 0xFFE0) boxLeft = std::min(boxLeft, x), boxRight = std::max(boxRight, x);
    }
  const int32_t w = 8 * 5 + 4;  // "Rival"
  EXPECT_EQ(boxLeft, 720);
  EXPECT_EQ(boxRight, 720 + w - 1);
  EXPECT_GE(inkLeft, 720);
  EXPECT_LE(inkLeft, 721);
  EXPECT_GE(inkTop, 39);
  EXPECT_LE(inkTop, 40);
  GoGame.reset();
  BackBuffer.reset();
}

// Game over with both seats marked: the opponent's question is the one left.
TEST_F(GoTableTest, GameOverAsksByTheOpponentsMarkLast) {
  Start(36, 10);
  Send(TableStartBody(100, 1, 0, 0));
  GoGame->FMarks = {1, 6};
  Send(Hex("69"));
  ASSERT_TRUE(SGameMsgForm->FShown);
  EXPECT_EQ(PanelText(), GB("对方时间到！你赢了！是否再玩一局？"));
}

// Seat bytes outside 1-2 and points off the board abandon the message; a
// seat the settings give no id has no player.
TEST_F(GoTableTest, BadSeatsAndPointsAreRefused) {
  SceneCtrl->FGameTable.FTablePlayerIds = {1001};
  Start(36, 10);
  Send(TableStartBody(100, 2, 0, 0));
  EXPECT_EQ(SideText(*GoGame, 1, Go::NameItem), GB("对方"));
  EXPECT_EQ(GoGame->FTurn[1], 1);
  for (const std::string& body : {TableMoveBody(101, 3, 1, 1, 1, 0), TableMoveBody(101, 0, 1, 1, 1, 0),
                                  TableMoveBody(101, 255, 1, 1, 1, 0), TableMoveBody(101, 1, 1, 19, 1, 0),
                                  Hex("67 03"), Hex("68 FF 01")})
    EXPECT_ANY_THROW(Send(body));
  for (const TGoPoint& p : GoGame->FPoints) EXPECT_EQ(p.Stone, 0);
}

// A player leaving while no Go table exists is still told, nothing sent.
TEST_F(GoTableTest, APlayerLeftWithoutATableIsNotedOnly) {
  Send(TableLeftBody(1, 2001, 2));
  ASSERT_FALSE(QueuedNotices().empty());
  EXPECT_EQ(QueuedNotices().back().Text, "Rival" + GB("离开游戏"));
  EXPECT_TRUE(FRequests.Queued().empty());
}

// The opponent leaving: OK sends the leave pair and the abandoned-table
// event, from inside the panel's own answer.
TEST_F(GoTableTest, TheOpponentLeavingEndsTheTableFromThePanel) {
  Start(36, 10);
  Send(TableStartBody(100, 1, 0, 0));
  Send(Hex("68 02 06"));
  EXPECT_EQ(FRequests.Queued(), (std::vector<std::string>{Hex("98 BE 03 03"), Hex("98 16 05 00")}));
  FRequests.Clear();
  Press(*SGameMsgForm->FYesButton);
  EXPECT_EQ(FRequests.Queued(), (std::vector<std::string>{Hex("98 BE 03 03"), Hex("98 16 05 00"),
                                                          Hex("24 05 01"), Hex("98 52 03 01 00 00")}));
  EXPECT_FALSE(GoGame);
  EXPECT_FALSE(SGameMsgForm);
}

// --- five in a row ---------------------------------------------------------------------

// Five found only on the board: a row cut at the border does not count;
// six in a row win with the first window, in line order.
TEST_F(GoTableTest, FiveInARowIsCutAtTheBorderAndSixWinAtOnce) {
  Start(39, 60);
  TB_GoBang& five = *GoBang;
  for (int y = 0; y < 4; ++y) five.FPoints[size_t(Go::PointIndex(0, y))].Stone = 1;
  EXPECT_EQ(five.FindFive(0, 0, 1), -1);
  for (int x = 2; x < 8; ++x) five.FPoints[size_t(Go::PointIndex(x, 9))].Stone = 2;
  EXPECT_EQ(five.FindFive(4, 9, 2), 2);
  for (int x = 14; x < 19; ++x) five.FPoints[size_t(Go::PointIndex(x, 18))].Stone = 1;
  EXPECT_EQ(five.FindFive(18, 18, 1), 2);
  EXPECT_EQ(five.FindFive(14, 18, 1), 2);
}

// A stone, the echo that changes only the clock, the clocks' texts, and
// the own clock running out.
TEST_F(GoTableTest, FiveInARowMovesEchoesAndClocks) {
  Start(39, 60);
  Send(TableStartBody(110, 1, 0, 0));
  TB_GoBang& five = *GoBang;
  Paint();
  EXPECT_EQ(SideText(five, 1, Go::TimeItem), GB("剩余") + "60" + GB("秒"));
  TickClock += 500;
  Paint();
  EXPECT_EQ(SideText(five, 0, Go::TimeItem), GB("剩余") + "59" + GB("秒"));
  ClickPoint(9, 9);
  EXPECT_EQ(FRequests.Queued(), std::vector<std::string>{Hex("98 6E 03 01 01 09 09")});
  EXPECT_EQ(SideText(five, 0, Go::MovesItem), GB("第1手"));
  const int32_t before = five.FClocks[1]->FValue;
  Send(TableMoveBody(111, 1, 1, 9, 9, 2));
  EXPECT_EQ(SideText(five, 0, Go::MovesItem), GB("第1手"));
  EXPECT_EQ(five.FClocks[1]->FValue, before);
  EXPECT_EQ(five.FClocks[0]->FValue, 5800);
  Paint();
  EXPECT_EQ(SideText(five, 0, Go::TimeItem), GB("剩余") + "60" + GB("秒")) << "the waiting side shows a whole move";
  // The opponent's clock running out sends nothing; the own one does.
  FRequests.Clear();
  TickClock += 61000;
  Paint();
  EXPECT_TRUE(FRequests.Queued().empty());
  Send(TableMoveBody(111, 2, 2, 1, 1, 3));
  Paint();
  EXPECT_EQ(SideText(five, 1, Go::TimeItem), GB("剩余") + "60" + GB("秒"));
  TickClock += 61000;
  Paint();
  EXPECT_EQ(FRequests.Queued(), std::vector<std::string>{Hex("98 6F 03 01 03 00")});
  EXPECT_EQ(five.FActive, 0);
}

// The win message asks only once more than 3000 ms have passed; the own
// five is sent with its line and its stones blink.
TEST_F(GoTableTest, FiveInARowWinAsksAfterTheDelay) {
  Start(39, 60);
  Send(TableStartBody(110, 1, 0, 0));
  TB_GoBang& five = *GoBang;
  for (int x = 0; x < 4; ++x) five.FPoints[size_t(Go::PointIndex(x, 0))].Stone = 1;
  ClickPoint(4, 0);
  EXPECT_EQ(FRequests.Queued(), (std::vector<std::string>{Hex("98 6E 03 01 01 04 00"),
                                                          Hex("98 71 03 01 01 04 00 02")}));
  EXPECT_EQ(five.FBlinks.size(), 5u);
  Send(Hex("70 01"));
  TickClock += 3000;
  Paint();
  EXPECT_FALSE(SGameMsgForm->FShown);
  TickClock += 1;
  Paint();
  ASSERT_TRUE(SGameMsgForm->FShown);
  EXPECT_EQ(PanelText(), GB("你赢了！是否再玩一局？"));
  TickClock += 5000;
  Paint();
  for (int x = 0; x < 5; ++x) EXPECT_EQ(five.FPoints[size_t(Go::PointIndex(x, 0))].Visible, 1);
  for (const auto& blink : five.FBlinks) EXPECT_FALSE(blink);
}
