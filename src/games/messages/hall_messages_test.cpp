// Message 184's chess table and the board-game hall's answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/wb_commandform.h"
#include "games/tables/table_games.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "testkit/chat_window.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/b_sgame.h"
#include "ui/wb_menu_type.h"
#include "world/wb_player.h"

namespace {

class HallMessages : public testing::Test {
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
    PlayerManager->GetPlayer(PlayerManager->Add(2001))->SetName("Bee");
  }
  void TearDown() override {
    Dorv_CasinoMenu.reset();
    Dorv_Casino.reset();
    SceneCtrl.reset();
    ChessMan.reset();
    GoBang.reset();
    SGameMsgForm.reset();
    PlayerManager.reset();
    OwnRole.reset();
    MenuHandler.reset();
    FreeChatWindow();
  }
  void Send(const std::string& Hexes) { FTable.Dispatch(FStage, 184, Hex(Hexes.c_str())); }
  // The chess table started from the hall with the own man in Seat.
  Tpelk_ChessMan& Chess(int32_t OwnSeat, int32_t Minutes) {
    SceneCtrl->FGameTable.FTablePlayerIds = OwnSeat == 1 ? std::vector<int32_t>{1001, 2001} : std::vector<int32_t>{2001, 1001};
    SceneCtrl->FGameTable.FTableNo = 4;
    SceneCtrl->FGameTable.FTableMoveTime = Minutes;
    SceneCtrl->StartMiniGame(37);
    FRequests.Clear();
    return *ChessMan;
  }
  static bool Noted(const char* Text) {
    for (const TTickerNotice& n : QueuedNotices())
      if (n.Text == GB(Text)) return true;
    return false;
  }

  ReceiveTable FTable;
  Twb_StageCtrl FStage;
  ScopedRequestBuilder FRequests;
};

}  // namespace

// The second seat sees the board turned: the first side's 82 -> 73 lands
// 9 -> 18; a capture byte of 0 takes nothing, a named piece is taken; a
// short body or a number out of range is dropped before it reaches the
// board.
TEST_F(HallMessages, ChessMovesAreMirroredForTheSecondSeat) {
  Tpelk_ChessMan& chess = Chess(2, 10);
  Send("4C D1 07 00 00 00 00 00 00 00 00 00 00");  // 76: the host moves first
  ASSERT_EQ(chess.FOwnSide, 2);
  EXPECT_EQ(chess.FPieces[1].Cell, 91 - 86);  // piece 1 at the top
  EXPECT_EQ(chess.FPieces[6].Cell, 9);
  EXPECT_ANY_THROW(Send("46 06 52"));  // cut short
  EXPECT_EQ(chess.FOwnTurn, 0);
  Send("46 06 52 49 00");
  EXPECT_EQ(chess.FCells[18].Side, 1);
  EXPECT_EQ(chess.FCells[9].Side, 0);
  EXPECT_EQ(chess.FPieces[6].Cell, 18);
  EXPECT_EQ(chess.FPieces[6].X, chess.FCells[18].X);
  EXPECT_EQ(chess.FPieces[6].Marked, 1);
  EXPECT_EQ(chess.FLastOpponentPiece, 6);
  EXPECT_EQ(chess.FOwnTurn, 1);
  Send("46 07 5A 51 1A");  // 7: 90 -> 81 (1 -> 10), taking piece 26
  EXPECT_EQ(chess.FPieces[6].Marked, 0);
  EXPECT_EQ(chess.FPieces[7].Cell, 10);
  EXPECT_EQ(chess.FPieces[26].Captured, 1);
  EXPECT_EQ(chess.FPieces[26].X, -100);
  EXPECT_EQ(chess.FPieces[26].Cell, 0);
  for (const char* bad : {"46 07 5B 01", "46 07 00 01", "46 21 01 02", "46 00 01 02", "46 07 0A 02 21"})
    EXPECT_ANY_THROW(Send(bad)) << bad;
  EXPECT_EQ(chess.FPieces[7].Cell, 10);
  EXPECT_EQ(chess.FCells[1].Side, 0);
  EXPECT_EQ(chess.FCells[9].Side, 0);
}

// Result notices, clocks and the new game's chips by the own seat.
TEST_F(HallMessages, ChessEndsClocksAndNewGames) {
  Tpelk_ChessMan& chess = Chess(1, 10);
  chess.FContinuePanel = 1;
  Send("4A E9 03 00 00 02");  // 74: the own man will not go on
  EXPECT_EQ(chess.FResultNotices[1], 1);
  EXPECT_EQ(std::string(Tpelk_ChessMan::ResultTexts[1]), "你不愿意继续 即将离开游戏");
  EXPECT_EQ(chess.FContinuePanel, 0);
  Send("4A D1 07 00 00 03");
  EXPECT_EQ(chess.FResultNotices[6], 1);
  EXPECT_EQ(chess.FResultNotices[1], 0);
  // 75: not the own turn, the own 30 seconds of 10 minutes; beyond the limit.
  chess.FOwnTurn = 0;
  Send("4B 1E 00 03 00 00 02");
  EXPECT_EQ(chess.FFrozenClockText, "9" + GB("分") + "30" + GB("秒"));
  EXPECT_EQ(chess.FOwnMoves, 3);
  EXPECT_EQ(chess.FOpponentMoves, 2);
  Send("4B 59 02 03 00 00 02");
  EXPECT_EQ(chess.FFrozenClockText, "0" + GB("分") + "0" + GB("秒"));
  EXPECT_ANY_THROW(Send("4B 59 02 03 00 00"));
  // 76 for the table's first seat: its chips are the first value.
  Send("4C E9 03 00 00 05 00 00 00 07 00 00 00");
  EXPECT_EQ(chess.FOwnChips, 5);
  EXPECT_EQ(chess.FOpponentChips, 7);
  EXPECT_EQ(chess.FOwnSide, 1);
  EXPECT_EQ(chess.FGameOver, 0);
  // The end of reason 2 leaves the table by itself after 5000 ms.
  Send("4A E9 03 00 00 02");
  TickClock += Tpelk_ChessMan::LeaveAfterMs;
  chess.Paint();
  EXPECT_TRUE(FRequests.Queued().empty());
  TickClock += 1;
  chess.Paint();
  EXPECT_EQ(FRequests.Queued(), (std::vector<std::string>{Hex("98 BE 04 03"), Hex("98 16 05 00"), Hex("24 05 01")}));
  EXPECT_FALSE(ChessMan);
}

// 198/2: noted with or without a game; with one the table is left.
TEST_F(HallMessages, ChessPlayerLeft) {
  Send("C6 02 D1 07 00 00 01");
  EXPECT_TRUE(Noted("Bee筹码不足，无法进行游戏..."));
  EXPECT_TRUE(FRequests.Queued().empty());
  Chess(1, 10);
  Send("C6 02 D1 07 00 00 02");
  EXPECT_TRUE(Noted("Bee离开游戏"));
  EXPECT_EQ(FRequests.Queued(),
            (std::vector<std::string>{Hex("98 BE 04 03"), Hex("98 16 05 00"), Hex("24 05 01")}));
  EXPECT_FALSE(ChessMan);
}

// The hall's answers: 33 refused without a hall only notes, granted for the
// own man asks how to set up; 35 and 36 refused free the pick.
TEST_F(HallMessages, HallAnswers) {
  Send("21 00 00 D1 07 00 00 01");
  EXPECT_FALSE(Dorv_CasinoMenu);
  Send("21 00 00 D1 07 00 00 00");
  EXPECT_TRUE(Noted("此桌已经有人开局"));
  Send("21 00 00 E9 03 00 00 01");
  ASSERT_TRUE(Dorv_CasinoMenu);
  EXPECT_EQ(Dorv_CasinoMenu->FKind, 2);
  Dorv_CasinoMenu.reset();
  Send("20");
  ASSERT_TRUE(Dorv_Casino);
  Dorv_Casino->FCanPick = 0;
  Dorv_Casino->FWaitTable = 3;
  Send("24 00");
  EXPECT_TRUE(Noted("加入失败"));
  EXPECT_EQ(Dorv_Casino->FCanPick, 1);
  EXPECT_EQ(Dorv_Casino->FWaitTable, 0);
  Dorv_Casino->FCanPick = 0;
  Send("23 00");
  EXPECT_TRUE(Noted("开桌失败"));
  EXPECT_EQ(Dorv_Casino->FCanPick, 1);
}

// 38 ends a running table game when a partner leaves: never for the own id
// nor during the card table.
TEST_F(HallMessages, APartnerLeavingEndsTheTableGame) {
  const struct {
    int32_t Kind;
    const char* Body;
    bool Ends;
  } cases[] = {{39, "26 04 01 E9 03 00 00", false},
               {56, "26 06 01 D1 07 00 00", false},
               {39, "26 04 01 D1 07 00 00", true}};
  for (const auto& c : cases) {
    SceneCtrl->FGameTable.FTablePlayerIds = {1001, 2001};
    SceneCtrl->FGameTable.FTableNo = 1;
    SceneCtrl->FGameTable.FTableMoveTime = 30;
    SceneCtrl->StartMiniGame(c.Kind);
    Send(c.Body);
    EXPECT_EQ(SceneCtrl->FSceneMode != TSceneMode::MiniGame, c.Ends) << c.Kind << c.Body;
    if (SceneCtrl->FSceneMode == TSceneMode::MiniGame) SceneCtrl->EndMiniGame();
  }
  EXPECT_TRUE(Noted("对方已离开此局"));
}
