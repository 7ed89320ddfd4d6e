// The chess-mahjong table through message 184 and the player's presses as
// the scene routes them.
#include <gtest/gtest.h>

#include "platform/gb_text.h"
#include "testkit/four_seat_fixture.h"

namespace {

// Drives the chess-mahjong table by sending it server message bodies, moving TickClock and
// pressing the mouse, then checks its state and the requests it sends out. SetUp opens the table
// and seats the own player 1001 with 3001, 4001 and 2001 as seats 2, 3 and 4. Requests hands over
// what was sent since it was last called, so many tests call it just to drop earlier traffic
// before the step they look at. Deal brings a hand and the own turn, which most of the play needs
// first.
class ChessMjTest : public FourSeatTest {
protected:
  void SetUp() override {
    FourSeatTest::SetUp();
    SceneCtrl->StartMiniGame(55);
    ASSERT_TRUE(ChessMJ);
    // Table 9: 15 s turns, chips, base 1000, 200 a tai.
    Send(186, SeatIds() + Le32(15) + Bytes({1}) + Le32(1000) + Le32(200) + Bytes({9}));
    // Drops what opening the table sent, so that a test sees only its own requests.
    Requests();
  }
  TGorp_ChessMJ& T() { return *ChessMJ; }
  // A dealt hand of four pieces, the own turn.
  void Deal(std::initializer_list<uint8_t> Hand) {
    Send(190, Bytes(Hand));
    // 1001 is the own id; the hand alone would not give the turn.
    Send(191, Le32(1001));
  }
};

}  // namespace

TEST_F(ChessMjTest, SeatsFollowTheServerOrderFromTheOwnId) {
  const std::array<int32_t, 5> ids{0, 1001, 3001, 4001, 2001};
  for (int32_t seat = 1; seat <= 4; ++seat) EXPECT_EQ(T().FSeats[size_t(seat)].Id, ids[size_t(seat)]);
  // Figures 1, 12, 142 and 128 give heads 1, 11, 18 and 5.
  EXPECT_EQ(T().FSeats[1].HeadPic, 1);
  EXPECT_EQ(T().FSeats[2].HeadPic, 11);
  EXPECT_EQ(T().FSeats[3].HeadPic, 18);
  EXPECT_EQ(T().FSeats[4].HeadPic, 5);
  EXPECT_EQ(T().FSeats[4].Name, "East");
  EXPECT_EQ(T().TableByte(), 9);
  // Without the own id nothing of the record is applied.
  Send(186, Le32(7) + Le32(8) + Le32(9) + Le32(10) + Le32(20) + Bytes({2}) + Le32(1) + Le32(1) + Bytes({4}));
  EXPECT_EQ(T().FSeats[2].Id, 3001);
  // The refused record carried 20 seconds; 15 is still the value from SetUp.
  EXPECT_EQ(T().FCountdownSecs, 15);
}

// Each row is four pieces in hand and a fifth that comes in. 1 2 4 4 wins with 3 as 1 2 3 and 4 4.
// A 1 and an 8 together complete 4 5 6 or 7 7 7, but 1 2 3 8 wins with neither 8 nor 1.
TEST_F(ChessMjTest, TheWinTestOfEachHand) {
  struct Case {
    std::array<uint8_t, 4> Hand;
    uint8_t Piece;
    bool Wins;
  };
  const Case cases[] = {
      {{1, 2, 3, 4}, 4, true},     {{1, 2, 4, 4}, 3, true},    {{1, 2, 2, 3}, 4, false},
      {{4, 5, 6, 1}, 8, true},     {{1, 2, 3, 8}, 8, false},   {{1, 2, 3, 8}, 1, false},
      {{1, 2, 3, 8}, 4, false},    {{7, 7, 7, 1}, 8, true},    {{7, 7, 7, 11}, 11, true},
      {{7, 7, 14, 14}, 14, true},  {{7, 7, 7, 7}, 1, false},   {{7, 7, 7, 7}, 7, true},
      {{4, 5, 6, 7}, 7, true},     {{4, 5, 9, 12}, 13, false}, {{11, 12, 13, 9}, 9, true},
  };
  for (const Case& c : cases) {
    // IsWinningPiece reads the own slots, which count from 1, so the hand is put there directly
    // without a message.
    for (size_t j = 0; j < 4; ++j) T().FSeats[1].Slots[j + 1].Piece = c.Hand[j];
    EXPECT_EQ(T().IsWinningPiece(c.Piece), c.Wins)
        << int(c.Hand[0]) << int(c.Hand[1]) << int(c.Hand[2]) << int(c.Hand[3]) << " + " << int(c.Piece);
  }
}

TEST_F(ChessMjTest, ADiscardThatCompletesTheHandIsClaimedAloneAndEndsTheMessage) {
  Deal({1, 2, 4, 4});
  // Hands the turn to seat 2, whose discard is the one to be claimed.
  Send(191, Le32(3001));
  Requests();
  // Seat 2 throws the 3, which wins; the record after it is not read.
  Send(195, Le32(3001) + Bytes({3}) + Le32(4001) + Bytes({9}));
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("98 B8 09 04")});
  EXPECT_EQ(T().FLastDiscard, 3);
  // One and not two: the second record's 9 never reached the pile.
  EXPECT_EQ(T().FDiscardCount, 1);
  // A discard that does not win is passed on.
  Send(195, Le32(4001) + Bytes({10}));
  // The last byte tells the two answers apart, 04 for the claim and 06 for the pass; 09 is the
  // table byte from SetUp.
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("98 B8 09 06")});
}

TEST_F(ChessMjTest, AWinningPieceIsClaimedByWhereItCameFromAndOnlyOnce) {
  Deal({1, 2, 4, 4});
  // Byte 2 stands for a piece from the wall and leads to claim 05; further down byte 1, an eaten
  // piece, leads to 04.
  Send(193, Le32(1001) + Bytes({2}));
  Send(194, Bytes({3}));
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("98 B8 09 05")});
  Send(194, Bytes({3}));
  // The same winning piece arriving twice must not send a second claim.
  EXPECT_TRUE(Requests().empty());
  // A new deal: the eaten piece wins with 04.
  Send(187, "");
  Deal({1, 2, 4, 4});
  Send(193, Le32(1001) + Bytes({1}));
  Send(194, Bytes({3}));
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("98 B8 09 04")});
}

TEST_F(ChessMjTest, TheCountdownEndDiscardsTheFifthPieceOrTakesOneFromTheWall) {
  Deal({1, 5, 9, 12});
  EXPECT_TRUE(T().FCountdown->FRunning);
  // 16 seconds is past the 15 of a turn. With no fifth piece in hand the end of the countdown asks
  // the wall for one.
  TickClock += 16000;
  T().Tick();
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("98 B8 09 02")});
  Send(193, Le32(1001) + Bytes({2}));
  Send(194, Bytes({13}));  // no win: the countdown runs again
  EXPECT_TRUE(T().FCountdown->FRunning);
  TickClock += 16000;
  T().Tick();
  // 0D is piece 13, the fifth, so now the end of the countdown throws it.
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("98 B9 09 0D")});
  // The turn is given up with the request, before the server's answer, so a second discard cannot
  // follow it.
  EXPECT_EQ(T().FMyTurn, 0);
  // The server confirms: the hand keeps its four pieces.
  Send(195, Le32(1001) + Bytes({13}));
  EXPECT_EQ(T().FSeats[1].Drawn, 0);
  EXPECT_EQ(T().FSeats[1].Slots[4].Piece, 12);
}

TEST_F(ChessMjTest, AClickOnAnOwnPieceDiscardsItAndTheConfirmationPutsTheFifthInItsPlace) {
  Deal({1, 5, 9, 12});
  Send(193, Le32(1001) + Bytes({2}));
  Send(194, Bytes({13}));
  Requests();
  const TRect slot2 = T().FSeats[1].Slots[2].Rect;
  MoveMouse(slot2.Left + 5, slot2.Top + 5);
  Frame(T());
  SceneCtrl->MiniGameMouseDown(0, 0, slot2.Left + 5, slot2.Top + 5);
  // The request names the piece, 5, and not its slot, 2.
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("98 B9 09 05")});
  Send(195, Le32(1001) + Bytes({5}));
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("98 B8 09 06")});
  std::array<uint8_t, 4> hand{};
  for (size_t j = 0; j < 4; ++j) hand[j] = T().FSeats[1].Slots[j + 1].Piece;
  // The 13 ends in slot 4 and not in the emptied slot 2: the hand closes up and stands in rising
  // order.
  EXPECT_EQ(hand, (std::array<uint8_t, 4>{1, 9, 12, 13}));
}

TEST_F(ChessMjTest, ATurnOfAnUnseatedPlayerOnlyStopsTheArrow) {
  Send(191, Le32(3001));
  ASSERT_EQ(T().FTurnSeat, 2);
  EXPECT_TRUE(T().FArrowAnis[2]->FPlaying);
  Send(191, Le32(5555));
  EXPECT_FALSE(T().FArrowAnis[2]->FPlaying);
  // An unknown id stops the arrow but leaves the last seated player's turn number alone.
  EXPECT_EQ(T().FTurnSeat, 2);
}

TEST_F(ChessMjTest, TheDealingRunsSeventeenStepsBeforeItsReport) {
  Send(187, "");
  EXPECT_EQ(T().FState, 1);
  // Called directly in place of the washing animation's end, which starts the dealing.
  T().WashDone();
  ASSERT_EQ(T().FState, 2);
  for (int32_t step = 0; step < 16; ++step) {
    // A step needs more than 150 ms, so 151 gives exactly one for each Tick. Sixteen of them bring
    // the wall from 32 down to 16.
    TickClock += 151;
    T().Tick();
  }
  EXPECT_EQ(T().FWallCount, 16);
  EXPECT_TRUE(Requests().empty());
  TickClock += 150;  // not more than a step
  T().Tick();
  EXPECT_TRUE(Requests().empty());
  // This makes 151 since the last step: the seventeenth step deals nothing more but sends the
  // report and opens the play.
  TickClock += 1;
  T().Tick();
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("98 B7 09")});
  EXPECT_EQ(T().FState, 3);
}

TEST_F(ChessMjTest, DealingShowsFourPiecesASeatInTurn) {
  struct Case {
    uint8_t Wall;
    std::array<int32_t, 4> Shown;
  };
  for (const Case& c : {Case{26, {4, 2, 0, 0}}, Case{32, {0, 0, 0, 0}}, Case{19, {4, 4, 4, 1}}, Case{16, {4, 4, 4, 4}}}) {
    // The count is set by hand: 19 left means 13 dealt, so three full seats and one piece for the
    // fourth.
    T().FWallCount = c.Wall;
    for (int32_t seat = 1; seat <= 4; ++seat) EXPECT_EQ(T().DealtTo(seat), c.Shown[size_t(seat - 1)]) << int(c.Wall);
  }
  // Twenty in the wall: eight stacks of two above, one stack below.
  EXPECT_EQ(TGorp_ChessMJ::WallPlace(16).X, TGorp_ChessMJ::WallPlace(1).X + 7 * 43);
  EXPECT_EQ(TGorp_ChessMJ::WallPlace(17).Y, TGorp_ChessMJ::WallPlace(1).Y + 111);
  // 17 and 18 share the first lower stack, 19 and 20 the second, one stack width of 43 further on.
  EXPECT_EQ(TGorp_ChessMJ::WallPlace(20).X, TGorp_ChessMJ::WallPlace(18).X + 43);
}

TEST_F(ChessMjTest, MovingFromOneSlotToTheNextLiftsTheNextOnlyOnTheFollowingMove) {
  TGorp_ChessMjMan& own = T().FSeats[1];
  const TRect slot2 = own.Slots[2].Rect, slot3 = own.Slots[3].Rect;
  SceneCtrl->MiniGameMouseMove(0, slot2.Left + 5, slot2.Top + 20);
  EXPECT_EQ(own.Slots[2].Rect.Top, slot2.Top - 10);
  SceneCtrl->MiniGameMouseMove(0, slot3.Left + 5, slot3.Top + 20);
  // This move left slot 2 and only lowered it; slot 3 is under the pointer but has not risen yet.
  EXPECT_EQ(own.Slots[2].Rect, slot2);
  EXPECT_EQ(own.Slots[3].Rect, slot3);
  SceneCtrl->MiniGameMouseMove(0, slot3.Left + 5, slot3.Top + 20);
  EXPECT_EQ(own.Slots[3].Rect.Top, slot3.Top - 10);
  EXPECT_EQ(T().FLiftedSlot, 3);
  // The lift reaches higher and keeps the piece's lower edge: both the raised
  // strip and the bottom of the slot still hold it.
  EXPECT_EQ(own.Slots[3].Rect.Bottom, slot3.Bottom);
  // Five pixels above the old top edge, inside the 10 pixel strip that the lift added.
  SceneCtrl->MiniGameMouseMove(0, slot3.Left + 5, slot3.Top - 5);
  EXPECT_EQ(T().FLiftedSlot, 3);
  SceneCtrl->MiniGameMouseMove(0, slot3.Left + 5, slot3.Bottom - 3);
  EXPECT_EQ(T().FLiftedSlot, 3);
  // The lowered piece is back in its place, its bottom unmoved.
  SceneCtrl->MiniGameMouseMove(0, slot3.Left - 50, slot3.Top + 20);
  EXPECT_EQ(own.Slots[3].Rect, slot3);
}

TEST_F(ChessMjTest, ALiftedPieceIsDiscardedByAPressOnItsLowerEdgeOrItsRaisedStrip) {
  // 44 lies in the last three pixels of the 47 high piece, and -8 lies above it, where only the
  // lifted rectangle reaches.
  for (const int32_t dy : {44, -8}) {
    Send(187, {});  // a new hand lays the slots out again
    Deal({1, 5, 9, 12});
    Send(193, Le32(1001) + Bytes({2}));
    Send(194, Bytes({13}));
    Requests();
    // Copied before the lift, so that both offsets count from the resting place.
    const TRect slot2 = T().FSeats[1].Slots[2].Rect;
    SceneCtrl->MiniGameMouseMove(0, slot2.Left + 5, slot2.Top + 20);
    SceneCtrl->MiniGameMouseDown(0, 0, slot2.Left + 5, slot2.Top + dy);
    EXPECT_EQ(Requests(), std::vector<std::string>{Hex("98 B9 09 05")}) << dy;
  }
}

TEST_F(ChessMjTest, ATipIsMovedLeftToStayOnTheScreen) {
  // Seat 2's head lies at screen x 723; a 30-byte name makes a 244-wide tip.
  EXPECT_EQ(T().FSeats[2].HeadRect.Left, 723);
  // 723 + 244 = 967 would pass the right edge at 800, so the tip moves to 800 - 244 = 556. From
  // 100 it fits and stays.
  EXPECT_EQ(TFourSeatTable::TipLeft(723, 8 * 30 + 4), 556);
  EXPECT_EQ(TFourSeatTable::TipLeft(100, 244), 100);
}

TEST_F(ChessMjTest, EatingFromAnEmptyPileAndTakingFromAnEmptyWallWrapNothing) {
  Deal({1, 5, 9, 12});
  T().FWallCount = 0;
  // Seat 2 eats although nothing was discarded, and seat 3 takes from the emptied wall; both
  // counts have to stay at 0 and not go below it.
  Send(193, Le32(3001) + Bytes({1}) + Le32(4001) + Bytes({2}));
  EXPECT_EQ(T().FDiscardCount, 0);
  EXPECT_EQ(T().FLastDiscard, 0);
  EXPECT_EQ(T().FWallCount, 0);
  // For another seat Drawn only marks that a fifth piece is held: it is 1 after both ways of
  // getting one, and the table draws a back for it.
  EXPECT_EQ(T().FSeats[2].Drawn, 1);
  EXPECT_EQ(T().FSeats[3].Drawn, 1);
  Frame(T());  // draws no pile entry and no wall
  // A pile with one piece gives it back.
  Send(195, Le32(2001) + Bytes({6}));
  Send(193, Le32(3001) + Bytes({1}));
  EXPECT_EQ(T().FDiscardCount, 0);
  // The entry is cleared along with the count, so no old piece is left behind in the pile.
  EXPECT_EQ(T().FDiscards[1], 0);
}

TEST_F(ChessMjTest, TheRevealAndResultShowTheScorePanelWhichLeavesAfterFifteenSeconds) {
  Deal({1, 2, 4, 4});
  Send(196, Le32(1001) + Bytes({1, 2, 4, 4, 3}) + Le32(3001) + Bytes({5, 6, 9, 10, 11}));
  EXPECT_EQ(T().FState, 4);
  Send(192, Le32(1001) + Le32(0) + Bytes({0x41, 3}));
  TGorp_ScoreForm& panel = *GorpScoreForm;
  EXPECT_EQ(panel.FKind, 1);
  ASSERT_EQ(panel.FLines.size(), 1u);
  EXPECT_EQ(panel.FLines[0].Text, "Own");
  // 3 tai at 200 each plus the base of 1000 make 1600.
  EXPECT_EQ(panel.FTotal, GB("总计:3台 1600两"));
  EXPECT_TRUE(T().FWinAni->FPlaying);
  Frame(T());
  Requests();
  // Just past the panel's 15 seconds. The next frame ends its countdown, which does the same as a
  // press on Over: the answer 01, then the two leave requests.
  TickClock += 15001;
  Frame(T());
  EXPECT_EQ(Requests(), (std::vector<std::string>{Hex("98 BA 09 01"), Hex("98 16 05 00"), Hex("24 05 01")}));
  // The scene let go of the table; it goes, with its panels, at the flush.
  EXPECT_FALSE(ChessMJ);
  EXPECT_TRUE(GorpScoreForm);
  SceneCtrl->FlushReleasedGames();
  EXPECT_FALSE(GorpScoreForm);
  EXPECT_FALSE(GorpMsgForm);
  EXPECT_FALSE(GorpFeeling);
}

TEST_F(ChessMjTest, AgainWaitsForTheNextDealAndYesOfTheConfirmationLeaves) {
  // Byte 3 opens the panel as a draw, kind 3.
  Send(193, Le32(1001) + Bytes({3}));
  TGorp_ScoreForm& panel = *GorpScoreForm;
  EXPECT_EQ(panel.FKind, 3);
  Press(T(), *panel.FYesBtn);
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("98 BA 09 02")});
  EXPECT_EQ(T().FState, 5);
  EXPECT_FALSE(panel.FVisible);
  Press(T(), *T().FLeaveBtn);
  EXPECT_TRUE(GorpMsgForm->FVisible);
  EXPECT_EQ(LastNotice(), GB("现在离开会损失一底筹码，选择离开则扣除一底筹码"));
  Press(T(), *GorpMsgForm->FNoBtn);
  EXPECT_FALSE(GorpMsgForm->FVisible);
  // No only closes the question; the table stays and nothing is sent.
  EXPECT_TRUE(Requests().empty());
  Press(T(), *T().FLeaveBtn);
  Press(T(), *GorpMsgForm->FYesBtn);
  // Yes sends its own 03 first, then the same two leave requests as the score panel's Over.
  EXPECT_EQ(Requests(), (std::vector<std::string>{Hex("98 B8 09 03"), Hex("98 16 05 00"), Hex("24 05 01")}));
  EXPECT_FALSE(ChessMJ);
}

TEST_F(ChessMjTest, EmotesGoOutFromTheOwnSeatAndComeInForTheOthers) {
  GorpFeeling->ButtonClick(3);
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("98 BB 09 03")});
  // The own emote shows at once, without waiting for the server.
  EXPECT_TRUE(GorpFeeling->Showing(1, 3));
  Send(197, Le32(4001) + Bytes({6}) + Le32(1001) + Bytes({2}) + Le32(2001) + Bytes({1}));
  EXPECT_TRUE(GorpFeeling->Showing(3, 6));
  // The own record coming back is not shown again, and the one after it, for seat 4, is not shown
  // either.
  EXPECT_FALSE(GorpFeeling->Showing(1, 2));
  EXPECT_FALSE(GorpFeeling->Showing(4, 1));
}

TEST_F(ChessMjTest, ThePlayerNoticeNamesTheSeatOrTheDirectoryAndRunsWithoutATable) {
  Send(198, Bytes({5}) + Le32(3001) + Bytes({1}));
  EXPECT_EQ(LastNotice(), "North" + GB("筹码不足，无法进行游戏..."));
  // With the table gone there are no seats to look in, so the next name has to come from the
  // player directory.
  SceneCtrl->EndMiniGame();
  Send(198, Bytes({5}) + Le32(2001) + Bytes({2}));
  EXPECT_EQ(LastNotice(), "East" + GB("离开游戏"));
}

TEST_F(ChessMjTest, TheTableClosingEndsTheGameBeforeTheLeaveRequest) {
  Send(193, Le32(1001) + Bytes({4}) + Le32(3001) + Bytes({2}));
  // The two closing requests come in the reverse order here: when a player leaves through a panel,
  // 98 16 05 00 goes first.
  EXPECT_EQ(Requests(), (std::vector<std::string>{Hex("24 05 01"), Hex("98 16 05 00")}));
  EXPECT_FALSE(ChessMJ);
}
