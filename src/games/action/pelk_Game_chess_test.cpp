// The chess table: the move rules on small positions, and the table play
// (drag, clocks, draw answers, results, hints) on the test clock.
#include "games/action/pelk_Game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/wb_graph.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "testkit/font_fixtures.h"
#include "testkit/mini_game_harness.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/wire_frames.h"
#include "games/tables/table_games.h"
#include "ui/b_sgame.h"
#include "ui/wb_menu_type.h"
#include "world/wb_player.h"

namespace {

// Only the pieces named stand on the board (piece, own-view cell).
void Place(Tpelk_ChessMan& Chess, std::initializer_list<std::pair<uint8_t, uint8_t>> Pieces, uint8_t OwnSide = 1) {
  Chess.FOwnSide = OwnSide;
  for (TChessCell& c : Chess.FCells) c.Side = c.General = 0;
  for (TChessPiece& p : Chess.FPieces) {
    p.Cell = 0;
    p.Captured = 1;
  }
  for (const auto& [piece, cell] : Pieces) {
    TChessPiece& p = Chess.FPieces[piece];
    p.Cell = cell;
    p.Captured = 0;
    p.X = Chess.FCells[cell].X;
    p.Y = Chess.FCells[cell].Y;
    p.Rect = MakeRect(p.X, p.Y, p.X + 43, p.Y + 47);
    Chess.FCells[cell].Side = piece <= 16 ? 1 : 2;
    Chess.FCells[cell].General = piece == 1 || piece == 17 ? 1 : 0;
  }
}

std::vector<uint8_t> Sides(const Tpelk_ChessMan& Chess) {
  std::vector<uint8_t> sides;
  for (const TChessCell& c : Chess.FCells) sides.push_back(c.Side);
  return sides;
}

class ChessRules : public testing::Test {
protected:
  void TearDown() override { SGameMsgForm.reset(); }
};

}  // namespace

// The rules, each case a position for side 1, a move or a test, and what
// the rule answers; a refused move leaves the board as it was.
TEST_F(ChessRules, OwnMovesFollowThePieceRules) {
  struct Case {
    const char* Name;
    std::initializer_list<std::pair<uint8_t, uint8_t>> Pieces;
    std::function<bool(Tpelk_ChessMan&)> Move;
    bool Legal;
    uint8_t Taken;  // the piece a legal move captured
  };
  const Case cases[] = {
      {"onto an own piece", {{1, 86}, {17, 4}, {6, 82}, {8, 83}}, [](auto& c) { return c.TryChariotMove(82, 83, false); }, false, 0},
      {"onto its own cell", {{1, 86}, {17, 4}, {6, 82}}, [](auto& c) { return c.TryChariotMove(82, 82, false); }, false, 0},
      {"general facing down column 4", {{1, 86}, {17, 4}}, [](auto& c) { return c.TryGeneralMove(86, 85); }, false, 0},
      {"general with a blocker", {{1, 86}, {17, 4}, {28, 40}}, [](auto& c) { return c.TryGeneralMove(86, 85); }, true, 0},
      {"general leaving the palace", {{1, 85}, {17, 6}}, [](auto& c) { return c.TryGeneralMove(85, 84); }, false, 0},
      {"chariot leaving the only blocker", {{1, 86}, {17, 5}, {6, 41}}, [](auto& c) { return c.TryChariotMove(41, 42, false); }, false, 0},
      {"chariot taking the general", {{1, 86}, {17, 5}, {6, 41}}, [](auto& c) { return c.TryChariotMove(41, 5, false); }, true, 17},
      {"chariot through a piece", {{1, 86}, {17, 4}, {6, 82}, {28, 64}}, [](auto& c) { return c.TryChariotMove(82, 46, false); }, false, 0},
      {"cannon onto an empty cell past a screen", {{1, 86}, {17, 4}, {10, 73}, {12, 64}}, [](auto& c) { return c.TryCannonMove(73, 46, false); }, false, 0},
      {"cannon over one screen", {{1, 86}, {17, 4}, {10, 73}, {12, 64}, {28, 37}}, [](auto& c) { return c.TryCannonMove(73, 37, false); }, true, 28},
      {"cannon over two screens", {{1, 86}, {17, 4}, {10, 73}, {12, 64}, {13, 55}, {28, 37}}, [](auto& c) { return c.TryCannonMove(73, 37, false); }, false, 0},
      {"cannon sliding", {{1, 86}, {17, 4}, {10, 73}}, [](auto& c) { return c.TryCannonMove(73, 46, false); }, true, 0},
      {"soldier across the river, aside", {{1, 86}, {17, 4}, {12, 45}}, [](auto& c) { return c.TrySoldierMove(45, 44, false); }, true, 0},
      {"soldier across the river, up", {{1, 86}, {17, 4}, {12, 45}}, [](auto& c) { return c.TrySoldierMove(45, 36, false); }, true, 0},
      {"soldier across the row's edge", {{1, 86}, {17, 4}, {12, 45}}, [](auto& c) { return c.TrySoldierMove(45, 46, false); }, false, 0},
      {"soldier down", {{1, 86}, {17, 4}, {12, 45}}, [](auto& c) { return c.TrySoldierMove(45, 54, false); }, false, 0},
      {"soldier aside before the river", {{1, 86}, {17, 4}, {12, 56}}, [](auto& c) { return c.TrySoldierMove(56, 57, false); }, false, 0},
      {"elephant's eye taken", {{1, 86}, {17, 4}, {4, 68}, {12, 76}}, [](auto& c) { return c.TryElephantMove(68, 84); }, false, 0},
      {"elephant's eye free", {{1, 86}, {17, 4}, {4, 68}, {12, 76}}, [](auto& c) { return c.TryElephantMove(68, 88); }, true, 0},
      {"elephant across the river", {{1, 86}, {17, 4}, {4, 48}}, [](auto& c) { return c.TryElephantMove(48, 28); }, false, 0},
      {"advisor 85 to 77", {{1, 86}, {17, 4}, {2, 85}}, [](auto& c) { return c.TryAdvisorMove(85, 77); }, true, 0},
      {"advisor 85 to 76", {{1, 86}, {17, 4}, {2, 85}}, [](auto& c) { return c.TryAdvisorMove(85, 76); }, false, 0},
      {"advisor 85 to 67", {{1, 86}, {17, 4}, {2, 85}}, [](auto& c) { return c.TryAdvisorMove(85, 67); }, false, 0},
  };
  for (const Case& c : cases) {
    Tpelk_ChessMan chess;
    Place(chess, c.Pieces);
    const std::vector<uint8_t> before = Sides(chess);
    EXPECT_EQ(c.Move(chess), c.Legal) << c.Name;
    if (!c.Legal) { EXPECT_EQ(Sides(chess), before) << c.Name; }
    EXPECT_EQ(chess.FLastCaptured, c.Taken) << c.Name;
    if (c.Taken) { EXPECT_EQ(chess.FPieces[c.Taken].Cell, 0) << c.Name; }
  }
}

// The horse from cell 18 (row 2, column 9): never across the board's edge,
// and not past a piece on its leg.
TEST_F(ChessRules, TheHorseStaysOnTheBoardAndIsHobbled) {
  Tpelk_ChessMan chess;
  Place(chess, {{1, 86}, {17, 4}, {8, 18}});
  for (const uint8_t to : {7, 25, 35}) EXPECT_TRUE(chess.TryHorseMove(18, to, true)) << int(to);
  for (const uint8_t to : {11, 29, 37, 1}) EXPECT_FALSE(chess.TryHorseMove(18, to, true)) << int(to);
  Place(chess, {{1, 86}, {17, 4}, {8, 18}, {28, 17}});
  for (const uint8_t to : {7, 25}) EXPECT_FALSE(chess.TryHorseMove(18, to, true)) << int(to);
  EXPECT_TRUE(chess.TryHorseMove(18, 35, true));
  EXPECT_EQ(chess.FCells[18].Side, 1) << "the test form changes nothing";
}

// Check from a cannon needs one screen; with the enemy general taken there
// is no check at all. The second side finds the first side's general.
TEST_F(ChessRules, TheCheckTest) {
  Tpelk_ChessMan chess;
  uint8_t from = 0, target = 0;
  Place(chess, {{1, 86}, {17, 5}, {10, 23}, {28, 14}});
  ASSERT_TRUE(chess.FindCheck(from, target));
  EXPECT_EQ(from, 23);
  EXPECT_EQ(target, 5);
  Place(chess, {{1, 86}, {17, 5}, {10, 23}});
  EXPECT_FALSE(chess.FindCheck(from, target));
  Place(chess, {{1, 86}, {17, 5}, {6, 23}});
  ASSERT_TRUE(chess.TryChariotMove(23, 5, false));
  EXPECT_FALSE(chess.FindCheck(from, target));
  Place(chess, {{1, 5}, {17, 86}, {22, 41}}, 2);
  ASSERT_TRUE(chess.FindCheck(from, target));
  EXPECT_EQ(from, 41);
}

namespace {

// A chess table of 10 minutes at table 7, the own man 1001 against 1002.
class ChessTable : public MiniGameHarness {
protected:
  ChessTable() {
    PlayerManager->GetPlayer(PlayerManager->Add(1002))->SetName(GB("对手"));
  }
  ~ChessTable() override {
    ChessMan.reset();
    SGameMsgForm.reset();
  }
  Tpelk_ChessMan& Begin(int32_t OwnSeat) {
    SceneCtrl->FGameTable.FTablePlayerIds = OwnSeat == 1 ? std::vector<int32_t>{1001, 1002} : std::vector<int32_t>{1002, 1001};
    SceneCtrl->FGameTable.FTableNo = 7;
    SceneCtrl->FGameTable.FTableMoveTime = 10;
    Start(37);
    ChessMan->StartGame(OwnSeat == 1 ? 1001 : 1002, 500, 300);
    FRequests.Clear();
    return *ChessMan;
  }
  // A drag of a piece from its cell to a cell's middle.
  void Drag(Tpelk_ChessMan& Chess, uint8_t Piece, int32_t X, int32_t Y) {
    const TChessPiece& p = Chess.FPieces[Piece];
    Press(0, p.X + 20, p.Y + 20);
    Release(0, X, Y);
  }
  void DragTo(Tpelk_ChessMan& Chess, uint8_t Piece, uint8_t Cell) {
    Drag(Chess, Piece, Chess.FCells[Cell].X + 20, Chess.FCells[Cell].Y + 20);
  }

  ScopedRequestBuilder FRequests;
};

}  // namespace

// The second seat's move goes out in the first side's cells; a drop off the
// board or an illegal one sends nothing and keeps the mark; the check test
// runs after every drop and sends its request again.
TEST_F(ChessTable, DragsSendMovesAndTheCheckTestRunsAfterEveryDrop) {
  Tpelk_ChessMan& chess = Begin(2);
  ASSERT_EQ(chess.FOwnSide, 2);
  chess.FOwnTurn = 1;
  DragTo(chess, 17, 77);
  EXPECT_EQ(FRequests.Queued(), (std::vector<std::string>{Hex("98 3C 07 11 05 0E 00")}));
  EXPECT_EQ(chess.FPieces[17].Cell, 77);
  EXPECT_EQ(chess.FOwnTurn, 0);

  // A cannon checks the first side's general once it stands behind a screen.
  Place(chess, {{1, 5}, {17, 86}, {26, 41}, {18, 14}}, 2);
  chess.FOwnTurn = 1;
  FRequests.Clear();
  DragTo(chess, 26, 23);
  EXPECT_EQ(FRequests.Queued(), (std::vector<std::string>{Hex("98 3C 07 1A 32 44 00"), Hex("98 42 07 1A 44 56")}));
  chess.FOwnTurn = 1;
  FRequests.Clear();
  Drag(chess, 26, 790, 590);
  EXPECT_EQ(FRequests.Queued(), (std::vector<std::string>{Hex("98 42 07 1A 44 56")}));
  EXPECT_EQ(chess.FPieces[26].Cell, 23);
  EXPECT_EQ(chess.FPieces[26].Marked, 1);
  EXPECT_EQ(chess.FOwnTurn, 1);
}

// A press clears every mark, the opponent's last move too, and picks only
// an own piece; the opponent's turn picks nothing.
TEST_F(ChessTable, APressOnAnOpponentPieceClearsEveryMark) {
  Tpelk_ChessMan& chess = Begin(1);
  ASSERT_TRUE(chess.ApplyOpponentMove(28, 28, 28 + 9, 0));
  ASSERT_EQ(chess.FPieces[28].Marked, 1);
  const TChessPiece& enemy = chess.FPieces[28];
  Press(0, enemy.X + 20, enemy.Y + 20);
  EXPECT_EQ(chess.FSelected, 0);
  for (size_t n = 0; n < std::size(chess.FPieces); ++n) EXPECT_EQ(chess.FPieces[n].Marked, 0) << n;
  Release(0, enemy.X + 20, enemy.Y + 20);
  EXPECT_TRUE(FRequests.Queued().empty());
  chess.FOwnTurn = 0;
  const TChessPiece& own = chess.FPieces[12];
  Press(0, own.X + 20, own.Y + 20);
  EXPECT_EQ(chess.FSelected, 0);
}

// 595 s of 10 minutes used: 5 s left, then the own clock runs out, sends
// concede 2 once and ends the own turn; the latch set by the opponent's
// clock makes the own clock concede as soon as the turn comes. With a
// panel up no concede goes out, but the turn still ends.
TEST_F(ChessTable, ClocksRunOutIntoAConcede) {
  Tpelk_ChessMan& chess = Begin(1);
  chess.SyncClocks(595, 4, 10, 4);
  EXPECT_EQ(chess.RunningClockText(chess.FOwnClockStart), "0" + GB("分") + "5" + GB("秒"));
  TickClock += 5000;
  Frame(0);
  EXPECT_TRUE(FRequests.Queued().empty());
  Frame(1);
  EXPECT_EQ(chess.RunningClockText(chess.FOwnClockStart), "0" + GB("分") + "0" + GB("秒"));
  EXPECT_EQ(chess.FOwnTurn, 0);
  Frame();
  EXPECT_EQ(FRequests.Queued(), (std::vector<std::string>{Hex("98 3F 07 02")}));

  chess.StartGame(1001, 500, 300);
  chess.FOwnTurn = 0;
  chess.SyncClocks(10, 0, 601, 0);
  Frame();
  EXPECT_EQ(chess.FTimeUp, 1);
  FRequests.Clear();
  chess.FDrawPanel = 1;
  ASSERT_TRUE(chess.ApplyOpponentMove(28, 28, 37, 0));
  Frame();
  EXPECT_EQ(chess.FOwnTurn, 0);
  EXPECT_TRUE(FRequests.Queued().empty());
}

// A refused draw shows for 5 s; an accepted one stays until the result.
// The panels take Yes and No; No on the continue panel leaves the table.
TEST_F(ChessTable, DrawAnswersAndPanels) {
  Tpelk_ChessMan& chess = Begin(1);
  chess.ShowDrawAnswer(2);
  Frame(5000);
  EXPECT_EQ(chess.FRefuseNotice, 1);
  Frame(1);
  EXPECT_EQ(chess.FRefuseNotice, 0);
  chess.ShowDrawAnswer(1);
  Frame(60000);
  EXPECT_EQ(chess.FAcceptNotice, 1);
  chess.SetGameOver(1002, 3);
  EXPECT_EQ(chess.FAcceptNotice, 0);
  EXPECT_EQ(chess.FResultNotices[6], 1);

  chess.ShowDrawOffer();
  Press(0, 700, 310);  // neither button
  EXPECT_EQ(chess.FDrawPanel, 1);
  Press(0, 490, 305);
  EXPECT_EQ(chess.FDrawPanel, 0);
  chess.ShowContinuePrompt();
  Press(0, 570, 305);
  EXPECT_EQ(FRequests.Queued(), (std::vector<std::string>{Hex("98 3E 07 01"), Hex("98 41 07 02"), Hex("98 BE 07 03"),
                                                          Hex("98 16 05 00"), Hex("24 05 01")}));
  EXPECT_FALSE(Running());
}

// The concede and draw buttons send at every press, but not once the game
// is over.
TEST_F(ChessTable, ButtonsSendUntilTheGameIsOver) {
  Tpelk_ChessMan& chess = Begin(1);
  Press(0, 720, 260);
  Release(0, 720, 260);
  Press(0, 720, 260);
  Press(0, 720, 200);
  EXPECT_EQ(chess.FDrawPressed, 1);
  chess.SetGameOver(1001, 3);
  Press(0, 720, 260);
  EXPECT_EQ(FRequests.Queued(), (std::vector<std::string>{Hex("98 3F 07 01"), Hex("98 3F 07 01"), Hex("98 3D 07")}));
}

namespace {

// The columns of a row band where anything of Colour is drawn: first, last
// (-1, -1 for none).
std::pair<int32_t, int32_t> Columns(int32_t Top, int32_t Bottom, uint16_t Colour,
                                    uint16_t Other) {
  std::pair<int32_t, int32_t> span{-1, -1};
  for (int32_t y = Top; y < Bottom; ++y)
    for (int32_t x = 0; x < 800; ++x) {
      const uint16_t c = BackBuffer->ScanLine(y)[x];
      if (c != Colour && c != Other) continue;
      if (span.first < 0 || x < span.first) span.first = x;
      span.second = std::max(span.second, x);
    }
  return span;
}

}  // namespace

// A long name's hint is moved left so that it ends at x 800; the result
// texts are centred on x 482 by their length in bytes.
TEST_F(ChessTable, HintsAndResultTextsArePlaced) {
  LoadedFonts fonts;
  Tpelk_ChessMan& chess = Begin(1);
  chess.FOpponentName = GB("很长很长很长的名字");
  const int32_t w = int32_t(chess.FOpponentName.size()) * 8 + 4;
  chess.MouseMove(0, 730, 60);
  MenuHandler->FLastMoveTime = TickClock;
  Frame(401);
  const auto hint = Columns(51, 51 + 19, 0xFFE0, 0x0841);
  EXPECT_EQ(hint.first, 800 - w + 2);
  EXPECT_EQ(hint.second, 797);
  chess.MouseMove(0, 0, 0);
  for (const auto& [reason, subject, index] : {std::tuple{3, 1002, 6}, std::tuple{4, 1001, 3}}) {
    chess.SetGameOver(subject, uint8_t(reason));
    Frame();
    const int32_t x = 482 - int32_t(GB(Tpelk_ChessMan::ResultTexts[index]).size()) * 13 / 2;
    const auto text = Columns(56, 80, 0x07FF, 0x07FF);
    EXPECT_GE(text.first, x) << reason;
    EXPECT_LE(text.first, x + 2) << reason;
  }
}

// The game-over message (184/74) ends the own turn: "该你啦" stops
// blinking, both clocks stop where they stood, and the own clock never
// runs out into a concede of a game already decided.
TEST_F(ChessTable, TheEndOfAGameStopsTheTurnAndTheClocks) {
  LoadedFonts fonts;
  ReceiveTable table;
  RegisterAllHandlers(table);
  Tpelk_ChessMan& chess = Begin(1);
  const auto turnShown = [] { return Columns(235, 251, 0x07FF, 0x07FF).first >= 0; };
  const auto ownClock = [this] {
    std::vector<uint16_t> band;
    for (int32_t y = 336; y < 352; ++y)
      for (int32_t x = 702; x < 800; ++x) band.push_back(Pixel(x, y));
    return band;
  };
  Frame();
  ASSERT_TRUE(turnShown());
  const std::vector<uint16_t> running = ownClock();
  Frame(2000);
  Frame();
  EXPECT_NE(ownClock(), running) << "the own clock runs on the own turn";

  table.Dispatch(*StageCtrl, 184, Hex("4A EA 03 00 00 03"));  // the opponent conceded
  ASSERT_EQ(chess.FGameOver, 1);
  Frame();
  const std::vector<uint16_t> stopped = ownClock();
  bool shown = false;
  for (int i = 0; i < 100; ++i) {
    Frame(50);
    shown = shown || turnShown();
  }
  EXPECT_FALSE(shown) << "the turn notice is gone";
  EXPECT_EQ(ownClock(), stopped) << "the own clock stands";
  Frame(11 * 60000);
  Frame();
  EXPECT_TRUE(FRequests.Queued().empty()) << "no time-out of an ended game";
  EXPECT_EQ(chess.FTimeUp, 0);
}
