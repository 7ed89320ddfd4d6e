// The card table through message 184 and the player's presses as the scene
// routes them.
#include <gtest/gtest.h>

#include "platform/gb_text.h"
#include "testkit/four_seat_fixture.h"
#include "testkit/battle_pictures.h"
#include "testkit/test_paths.h"

namespace {

// Cards by rank (1 ace .. 13 king) and suit (1 clubs .. 4 spades).
constexpr uint8_t Card(int32_t Rank, int32_t Suit) { return uint8_t((Suit - 1) * 13 + Rank); }

class PokerTest : public FourSeatTest {
protected:
  void SetUp() override {
    FourSeatTest::SetUp();
    SceneCtrl->StartMiniGame(56);
    ASSERT_TRUE(Poker);
    // Table 7: 20 s turns, chips, 50 a card.
    Send(199, SeatIds() + Le32(20) + Bytes({1}) + Le32(50) + Bytes({7}));
    Requests();
  }
  TGorp_Poker& T() { return *Poker; }
  // The cut card and the own cards, then the play state and the own turn.
  void Deal(uint8_t Cut, const std::string& Cards) {
    Send(200, Bytes({1}));
    Send(202, std::string(1, char(Cut)) + Cards);
    Send(200, Bytes({2}));
    Send(203, Le32(1001));
    Requests();
  }
  void Select(std::initializer_list<uint8_t> Cards) {
    T().ClearSelection();
    for (TGorp_PokerSlot& slot : T().FSeats[1].Slots)
      for (const uint8_t card : Cards)
        if (slot.Card == card && card != 0) slot.Selected = 1;
  }
  // The combination on the table, as message 205 leaves it.
  void OnTable(uint8_t Type, uint8_t Key, uint8_t Suit) {
    T().FCurType = Type;
    T().FCurKey = Key;
    T().FCurSuit = Suit;
  }
  // A click on the visible strip of own slot J, as the player picks a card.
  void ClickSlot(int32_t J) {
    const TRect strip = T().FSeats[1].Slots[size_t(J)].Rect;
    SceneCtrl->MiniGameMouseDown(0, 0, strip.Left + 3, strip.Top + 40);
  }
  // A pixel of the last frame. The cards' top 12 rows (24 large) are their
  // suit band: red for diamonds and hearts, 0x0841 for clubs and spades.
  static uint16_t At(int32_t X, int32_t Y) { return BackBuffer->ScanLine(Y)[X]; }
  static std::string Play(std::initializer_list<uint8_t> Cards, uint8_t Type) {
    std::string s = Hex("98 BE 07 01") + char(Type);
    for (const uint8_t c : Cards) s += char(c);
    return s;
  }
};

}  // namespace

TEST_F(PokerTest, TheThreeOfClubsLeadsAndWrongCountsAreRefusedWithANotice) {
  Deal(5, Bytes({Card(3, 1), Card(4, 1), Card(9, 2), Card(9, 3), Card(1, 4)}));
  Select({Card(4, 1)});
  T().PlayClick();
  EXPECT_EQ(LastNotice(), GB("要先出梅花3"));
  EXPECT_TRUE(Requests().empty());
  for (const TGorp_PokerSlot& slot : T().FSeats[1].Slots) EXPECT_EQ(slot.Selected, 0);
  // Three and four of clubs: past the check, refused silently, kept.
  QueuedNotices().clear();
  Select({Card(3, 1), Card(4, 1)});
  T().PlayClick();
  EXPECT_TRUE(QueuedNotices().empty());
  EXPECT_TRUE(Requests().empty());
  // The hand in order: the ace of spades, the three and four of clubs, ...
  EXPECT_EQ(T().FSeats[1].Slots[2].Card, Card(3, 1));
  EXPECT_EQ(T().FSeats[1].Slots[2].Selected, 1);
  Select({Card(3, 1), Card(4, 1), Card(9, 2)});
  T().PlayClick();
  EXPECT_EQ(LastNotice(), GB("错误牌组"));
  Select({Card(3, 1)});
  T().PlayClick();
  EXPECT_EQ(Requests(), std::vector<std::string>{Play({Card(3, 1)}, 1)});
  EXPECT_EQ(T().FSeats[1].Slots[2].Selected, 0);
}

TEST_F(PokerTest, CombinationsAreKeyedAndComparedAgainstTheTable) {
  Deal(5, "");
  struct Case {
    std::vector<uint8_t> Cards;
    uint8_t Type, Key, Suit;  // the table
    bool Sent;
    uint8_t SentType;
  };
  const Case cases[] = {
      // A pair of nines keys on spades: red nines are refused on it, tens taken.
      {{Card(9, 1), Card(9, 4)}, 0, 0, 0, true, 2},
      {{Card(9, 2), Card(9, 3)}, 2, 7, 4, false, 0},
      {{Card(10, 1), Card(10, 2)}, 2, 7, 4, true, 2},
      {{Card(9, 1), Card(10, 4)}, 0, 0, 0, false, 0},
      // 10-J-Q-K-A keys on the ace (12); 2-3-4-5-6 on the two (13); A-5 on the five (3).
      {{Card(1, 2), Card(10, 1), Card(11, 1), Card(12, 3), Card(13, 1)}, 3, 11, 4, true, 3},
      {{Card(1, 2), Card(10, 1), Card(11, 1), Card(12, 3), Card(13, 1)}, 3, 13, 1, false, 0},
      {{Card(2, 2), Card(3, 1), Card(4, 1), Card(5, 3), Card(6, 1)}, 3, 12, 4, true, 3},
      {{Card(1, 2), Card(2, 1), Card(3, 1), Card(4, 3), Card(5, 1)}, 3, 4, 1, false, 0},
      {{Card(1, 2), Card(2, 1), Card(3, 1), Card(4, 3), Card(5, 1)}, 3, 2, 4, true, 3},
      // Queen-king-ace-two-three is no straight.
      {{Card(1, 2), Card(2, 1), Card(3, 1), Card(12, 3), Card(13, 1)}, 0, 0, 0, false, 0},
      // Four sevens beat a full house, a straight, a single; a straight flush four kings.
      {{Card(7, 1), Card(7, 2), Card(7, 3), Card(7, 4), Card(2, 1)}, 4, 13, 0, true, 5},
      {{Card(7, 1), Card(7, 2), Card(7, 3), Card(7, 4), Card(2, 1)}, 3, 13, 4, true, 5},
      {{Card(7, 1), Card(7, 2), Card(7, 3), Card(7, 4), Card(2, 1)}, 1, 13, 4, true, 5},
      {{Card(7, 1), Card(7, 2), Card(7, 3), Card(7, 4), Card(2, 1)}, 5, 11, 0, false, 0},
      {{Card(3, 2), Card(4, 2), Card(5, 2), Card(6, 2), Card(7, 2)}, 5, 11, 0, true, 6},
      {{Card(3, 2), Card(4, 2), Card(5, 2), Card(6, 2), Card(7, 2)}, 6, 5, 3, false, 0},
      // A full house only on a lower full house.
      {{Card(8, 1), Card(8, 2), Card(8, 3), Card(4, 1), Card(4, 2)}, 4, 5, 0, true, 4},
      {{Card(8, 1), Card(8, 2), Card(4, 3), Card(4, 1), Card(4, 2)}, 4, 5, 0, false, 0},
      {{Card(8, 1), Card(8, 2)}, 1, 0, 0, false, 0},
  };
  for (const Case& c : cases) {
    OnTable(c.Type, c.Key, c.Suit);
    EXPECT_EQ(T().PlayCards(c.Cards), c.Sent) << int(c.Cards[0]) << " on type " << int(c.Type);
    const std::vector<std::string> sent = Requests();
    if (!c.Sent) {
      EXPECT_TRUE(sent.empty());
      continue;
    }
    std::string expected = Hex("98 BE 07 01") + char(c.SentType);
    for (const uint8_t card : c.Cards) expected += char(card);
    EXPECT_EQ(sent, std::vector<std::string>{expected});
  }
}

TEST_F(PokerTest, TheCountdownEndLeadsTheLowestCardOrPasses) {
  Deal(5, Bytes({Card(2, 1), Card(5, 4), Card(5, 2), Card(1, 1)}));
  TickClock += 21000;
  T().Tick();
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("98 BE 07 01 01") + char(Card(5, 2))});
  Send(205, Le32(3001) + Bytes({1, 0, 5, 3, Card(6, 1)}));
  Requests();
  Send(203, Le32(1001));
  TickClock += 21000;
  T().Tick();
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("98 BE 07 02")});
}

TEST_F(PokerTest, PlaysAreAcknowledgedAndTheEmptyingOwnPlayWithFive) {
  Deal(5, Bytes({Card(3, 1), Card(9, 2)}));
  Send(205, Le32(1001) + Bytes({1, 0, 1, 1, Card(3, 1)}));
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("98 BE 07 04")});
  TGorp_PokerMan& own = T().FSeats[1];
  EXPECT_EQ(own.Slots[1].Card, Card(9, 2));
  EXPECT_EQ(own.Slots[2].Card, 0);
  EXPECT_EQ(own.CardCount, 12);
  Send(205, Le32(3001) + Bytes({7, 0, 0, 0}));  // a pass
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("98 BE 07 04")});
  EXPECT_TRUE(GorpFeeling->Showing(2, 9));
  // Seat 2's pass sign holds back the own emotes.
  GorpFeeling->ButtonClick(1);
  EXPECT_TRUE(Requests().empty());
  own.CardCount = 1;
  Send(205, Le32(1001) + Bytes({1, 0, 7, 2, Card(9, 2)}));
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("98 BE 07 05")});
  EXPECT_EQ(own.CardCount, 0);
}

TEST_F(PokerTest, APlayOfTooManyCardsChangesNothingAndCountsNeverWrap) {
  Deal(5, Bytes({Card(3, 1), Card(9, 2)}));
  T().FSeats[2].CardCount = 2;
  Send(205, Le32(3001) + Bytes({3, 0, 5, 1, 1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(T().FCurType, 0);
  EXPECT_EQ(T().FSeats[2].ShownCount, 0);
  Send(205, Le32(3001) + Bytes({3, 0, 5, 1, Card(2, 1), Card(3, 2), Card(4, 1), Card(5, 1), Card(6, 1)}));
  EXPECT_EQ(T().FSeats[2].CardCount, 0);
  EXPECT_EQ(T().FSeats[2].ShownCount, 5);
  Frame(T());
}

TEST_F(PokerTest, TheCutCardTurnsTheDealingSeatOnlyWhenItIsACard) {
  struct Case {
    uint8_t Cut;
    int32_t Start;
  };
  // Start 1: cut 7 (rank 7: 6 mod 4 = 2) moves to seat 3; 0 and 53 keep it.
  for (const Case& c : {Case{7, 3}, Case{0, 1}, Case{53, 1}, Case{52, 1}, Case{14, 1}}) {
    T().FDealStart = 1;
    std::string cards;
    for (int32_t k = 1; k <= 15; ++k) cards += char(k);
    Send(202, std::string(1, char(c.Cut)) + cards);
    EXPECT_EQ(T().FDealStart, c.Start) << int(c.Cut);
    // Cards beyond thirteen are ignored.
    EXPECT_EQ(T().FSeats[1].Slots[13].Card, 13);
  }
}

TEST_F(PokerTest, TheDeckFallsByTwoADrawnFrameAndDealsFromTheStartSeat) {
  Deal(5, "");
  Send(200, Bytes({1}));
  Send(202, Bytes({7, 1, 2, 3}));  // dealing from seat 3
  TickClock += 3001;
  SceneCtrl->MiniGameTick();
  ASSERT_EQ(T().FState, 2);
  const int32_t before = T().FDeckCount;
  SceneCtrl->MiniGameTick();
  Frame(T());
  EXPECT_EQ(T().FDeckCount, before - 2);
  EXPECT_EQ(T().FDealStart, 3);
  const std::array<int32_t, 4> shown{T().DealtTo(1, 6), T().DealtTo(2, 6), T().DealtTo(3, 6), T().DealtTo(4, 6)};
  EXPECT_EQ(shown, (std::array<int32_t, 4>{1, 1, 2, 2}));
  while (T().FDeckCount > 0) T().Tick();
  Requests();
  T().Tick();
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("98 BD 07 02")});
  T().Tick();
  EXPECT_TRUE(Requests().empty());
}

TEST_F(PokerTest, AClickOnACardsStripTogglesThatCardAndTheTopCardReachesFurther) {
  std::string cards;
  for (int32_t k = 1; k <= 13; ++k) cards += char(Card(k, 2));
  Deal(5, cards);
  const TRect strip5 = T().FSeats[1].Slots[5].Rect;
  EXPECT_EQ(strip5.Width(), 16);
  Frame(T());
  SceneCtrl->MiniGameMouseDown(0, 0, strip5.Left + 3, strip5.Top + 40);
  for (int32_t j = 1; j <= 13; ++j) EXPECT_EQ(T().FSeats[1].Slots[size_t(j)].Selected, j == 5 ? 1 : 0) << j;
  // A selected card is drawn higher but is hit where it lay.
  SceneCtrl->MiniGameMouseDown(0, 0, strip5.Left + 3, strip5.Top + 40);
  EXPECT_EQ(T().FSeats[1].Slots[5].Selected, 0);
  const TRect top = T().FSeats[1].Slots[13].Rect;
  SceneCtrl->MiniGameMouseDown(0, 0, top.Right + 40, top.Top + 40);
  EXPECT_EQ(T().FSeats[1].Slots[13].Selected, 1);
  Frame(T());
  WriteFrameBufferPng(*BackBuffer, TestBuildDir() + "card_table_hand.png");
}

TEST_F(PokerTest, PlaysAreDrawnAroundTheirAnchors) {
  EXPECT_EQ(TGorp_Poker::PlayLeft(2, 2), 265 + 350);
  EXPECT_EQ(TGorp_Poker::PlayLeft(1, 1), 265 + 267 - 34);
  EXPECT_EQ(TGorp_Poker::PlayLeft(4, 5), 265 + 144 - 62);
  EXPECT_EQ(TGorp_Poker::PlayLeft(3, 3), -1);
}

TEST_F(PokerTest, TheResultPanelLeavesTheTableAfterFifteenSeconds) {
  Deal(5, Bytes({Card(3, 1)}));
  Send(204, Le32(3001) + Le32(600) + Le32(1001) + Bytes({1, 2}) + Le32(100));
  EXPECT_EQ(T().FState, 4);
  EXPECT_EQ(T().FDealStart, 2);
  EXPECT_TRUE(GorpPScoreForm->FVisible);
  EXPECT_EQ(GorpPScoreForm->FLines[0].Text, "North");
  Frame(T());
  WriteFrameBufferPng(*BackBuffer, TestBuildDir() + "card_table_result.png");
  TickClock += 15001;
  Frame(T());
  EXPECT_EQ(Requests(), (std::vector<std::string>{Hex("98 BF 07 01"), Hex("98 16 05 00"), Hex("24 05 01")}));
  EXPECT_FALSE(Poker);
}

TEST_F(PokerTest, LeavingCostsThirteenStakesAndTheServerCanCloseTheTable) {
  Press(T(), *T().FLeaveBtn);
  EXPECT_EQ(LastNotice(), GB("现在离开会损失650两"));
  Press(T(), *GorpMsgForm->FYesBtn);
  EXPECT_EQ(Requests(), (std::vector<std::string>{Hex("98 BE 07 03"), Hex("98 16 05 00"), Hex("24 05 01")}));
  EXPECT_FALSE(Poker);
  SceneCtrl->FlushReleasedGames();
  SceneCtrl->StartMiniGame(56);
  Send(199, SeatIds() + Le32(20) + Bytes({1}) + Le32(50) + Bytes({7}));
  Send(200, Bytes({3}));
  EXPECT_EQ(Requests(), (std::vector<std::string>{Hex("24 05 01"), Hex("98 16 05 00")}));
  EXPECT_FALSE(Poker);
}

TEST_F(PokerTest, TheGameMasterLinesTakeAnyReceivedTypeAndSuit) {
  OwnRole->FGameMaster = 1;
  Deal(5, Bytes({Card(3, 1)}));
  // A type and a suit past the name lists are shown as numbers.
  Send(205, Le32(3001) + Bytes({200, 0, 9, 77, Card(6, 1)}));
  EXPECT_EQ(T().FCurType, 200);
  EXPECT_EQ(T().FCurSuit, 77);
  Frame(T());
}

TEST_F(PokerTest, AHandIsPickedOnItsStripsAndPlayedWithTheTableButtons) {
  // Sorted by rank: the three of clubs, the nine of hearts, the king of diamonds.
  Deal(5, Bytes({Card(13, 2), Card(3, 1), Card(9, 3)}));
  const TRect three = T().FSeats[1].Slots[1].Rect, nine = T().FSeats[1].Slots[2].Rect;
  EXPECT_EQ(nine.Left - three.Left, 15);
  Frame(T());
  // Each card from its suit's row: clubs black, hearts and diamonds red.
  EXPECT_EQ(At(three.Left + 5, three.Top + 5), 0x0841);
  EXPECT_EQ(At(nine.Left + 5, nine.Top + 5), 0xF800);
  EXPECT_EQ(At(T().FSeats[1].Slots[3].Rect.Left + 5, nine.Top + 5), 0xF800);
  EXPECT_EQ(At(nine.Left + 5, nine.Top + 50), 0xFFFF);
  const uint16_t aboveHand = At(nine.Left + 5, nine.Top - 5);
  EXPECT_NE(aboveHand, 0xF800);
  // A picked card stands 10 pixels higher.
  ClickSlot(2);
  Frame(T());
  EXPECT_EQ(At(nine.Left + 5, nine.Top - 5), 0xF800);
  EXPECT_EQ(At(nine.Left + 5, nine.Top + 5), 0xFFFF);
  EXPECT_EQ(At(three.Left + 5, three.Top - 5), aboveHand);
  // Play without the three of clubs: the notice, nothing sent, the card put back.
  Press(T(), *T().FPlayBtn);
  EXPECT_EQ(LastNotice(), GB("要先出梅花3"));
  EXPECT_TRUE(Requests().empty());
  Frame(T());
  EXPECT_EQ(At(nine.Left + 5, nine.Top - 5), aboveHand);
  // Rec puts back what was picked.
  ClickSlot(2);
  Press(T(), *T().FRecBtn);
  Frame(T());
  EXPECT_EQ(At(nine.Left + 5, nine.Top + 5), 0xF800);
  EXPECT_TRUE(Requests().empty());
  ClickSlot(1);
  Press(T(), *T().FPlayBtn);
  EXPECT_EQ(Requests(), std::vector<std::string>{Play({Card(3, 1)}, 1)});
  Frame(T());
  EXPECT_EQ(At(three.Left + 5, three.Top + 5), 0x0841);
  Press(T(), *T().FPassBtn);
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("98 BE 07 02")});
}

TEST_F(PokerTest, TheWashPlaysItsFramesAndIsAcknowledgedOnceAtItsEnd) {
  Send(200, Bytes({1}));
  const int32_t x = TGorp_Poker::FX + 82 + 100, y = TGorp_Poker::FY + 108 + 100;
  Frame(T());
  const uint16_t first = At(x, y);
  EXPECT_EQ(first, 0x07FF);
  int32_t frames = 1;
  std::vector<std::string> sent = Requests();
  for (; frames < 30 && sent.empty(); ++frames) {
    TickClock += 151;
    Frame(T());
    sent = Requests();
  }
  EXPECT_EQ(sent, std::vector<std::string>{Hex("98 BD 07 01")});
  EXPECT_EQ(frames, 11);
  // The wash is over: no more frames, no second acknowledgement.
  TickClock += 151;
  Frame(T());
  EXPECT_TRUE(Requests().empty());
  EXPECT_NE(At(x, y) & 0x07FF, first & 0x07FF);
}

TEST_F(PokerTest, AnotherSeatsPlayShowsLargeForASecondThenSmallAtItsPlace) {
  Deal(5, Bytes({Card(3, 1)}));
  // Seat 2 plays the nines of hearts and diamonds.
  Send(205, Le32(3001) + Bytes({2, 0, Card(9, 3), 3, Card(9, 3), Card(9, 2)}));
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("98 BE 07 04")});
  // Large at (391 - 82 - 28 + 28i, 196 - 50) from the table's corner.
  const int32_t bigX = TGorp_Poker::FX + 391 - 82, bigY = TGorp_Poker::FY + 146;
  const int32_t smallX = TGorp_Poker::FX + 350, smallY = TGorp_Poker::FY + 196;
  Frame(T());
  EXPECT_EQ(At(bigX + 5, bigY + 5), 0xF800);
  EXPECT_EQ(At(bigX + 28 + 5, bigY + 5), 0xF800);
  EXPECT_EQ(At(bigX + 28 + 5, bigY + 60), 0xFFFF);
  TickClock += 999;
  Frame(T());
  EXPECT_EQ(At(bigX + 5, bigY + 5), 0xF800);
  TickClock += 2;
  Frame(T());
  Frame(T());
  // The large cards are gone; the small ones lie 14 apart, the nine's dots in view.
  EXPECT_NE(At(bigX + 5, bigY + 5), 0xF800);
  EXPECT_EQ(At(smallX + 5, smallY + 5), 0xF800);
  EXPECT_EQ(At(smallX + 14 + 5, smallY + 5), 0xF800);
  EXPECT_EQ(At(smallX + 14 + 36, smallY + 30), 0xF800);
  EXPECT_EQ(At(smallX + 14 + 44, smallY + 30), 0xFFFF);
}

TEST_F(PokerTest, AnEmoteButtonPressSendsTheEmoteAndShowsItAtTheOwnSeat) {
  const TGorp_GameBtn& third = *GorpFeeling->FButtons[2];
  MoveMouse(third.FLeft + 5, third.FTop + 5);
  Frame(T());
  SceneCtrl->MiniGameMouseDown(0, 0, third.FLeft + 5, third.FTop + 5);
  Frame(T());
  EXPECT_TRUE(Requests().empty());
  TickClock += TGorp_GameBtn::ClickDelayMs + 1;
  Frame(T());
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("98 C0 07 03")});
  EXPECT_TRUE(GorpFeeling->Showing(1, 3));
}
