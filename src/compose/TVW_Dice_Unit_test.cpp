// The dice table against the house: opening by message 154, the shake, the
// bets through the amount input, the repeat and confirm buttons, the result
// of message 155 and the play-again question, and leaving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/wb_graph.h"
#include "frame/wb_sysbutton.h"
#include "games/tables/TVW_Dice_Unit.h"
#include "games/tables/TVW_MultiDice_Unit.h"
#include "platform/app.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "testkit/dice_fixture.h"
#include "testkit/house_bodies.h"
#include "testkit/dice_pictures.h"
#include "testkit/wire_frames.h"
#include "shell/game_seams.h"
#include "tools/gm/TVW_LockForm.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"

namespace {

// The middle of spot Index.
TPoint SpotMiddle(int32_t Index) {
  const TRect& r = DiceHandle->FSpots[size_t(Index)].Rect;
  return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

class HouseDice : public DiceFixture {
protected:
  HouseDice() {
    OwnRole->FMoney = 100;
    Receive(154, Hex("01"));
  }
  // A left press (or a right one) on spot Index.
  void PressSpot(int32_t Index, bool Right = false) {
    const TPoint p = SpotMiddle(Index);
    PressAt(p.X, p.Y, Right);
  }
  // Opens the amount input on a spot and answers it with Text.
  void Bet(int32_t Index, const std::string& Text) {
    PressSpot(Index);
    Answer(Text);
  }
  void Shaken() {
    while (DiceHandle->FState == TVW_DiceHandle::Shaking) Later(20);
  }
  TVW_DiceHandle& Table() { return *DiceHandle; }
};

TEST_F(HouseDice, OpensInDiceModeAndLeavesBackToTheScene) {
  ASSERT_TRUE(DiceHandle);
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::DiceTable);
  EXPECT_EQ(SceneCtrl->FDiceKind, 0);
  EXPECT_FALSE(SysButtons[0]->FVisible);
  // A second opening keeps the table and what is on it.
  Shaken();
  Bet(3, "40");
  Receive(154, Hex("01"));
  EXPECT_EQ(Table().FSpots[3].Bet, 40);
  // Other kinds open nothing.
  Receive(154, Hex("02"));
  EXPECT_FALSE(MultiDiceHandle);
  PressAt(600, 420);  // the leave button
  EXPECT_FALSE(DiceHandle);
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::Town);
  EXPECT_TRUE(SysButtons[0]->FVisible);
  EXPECT_EQ(OwnRole->FMoney, 100u);  // the unconfirmed bet came back
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("7D 00")});
}

TEST_F(HouseDice, TheShakeLasts1800Ms) {
  const uint32_t start = TickClock;
  Frame();
  Shaken();
  EXPECT_EQ(uint32_t(TickClock) - start, 1800u);
  // Spots take no presses while the cup shakes.
  Receive(154, Hex("01"));
  Table().NewRound();
  PressSpot(5);
  EXPECT_EQ(Table().FInputOpen, 0);
}

// What the amount input does with a typed amount, the spot holding 50 of
// a purse that was 150.
TEST_F(HouseDice, TypedAmounts) {
  const struct {
    const char* Typed;
    uint32_t Purse;  // after the bet of 50
    int32_t Bet;
    uint32_t PurseAfter;
    bool Noted;
  } cases[] = {
      {"120", 100, 50, 100, false},  // above the purse: the old bet is not counted in
      {"100", 100, 100, 50, false},
      {"0", 100, 50, 100, false},
      {"10000", 20000, 10000, 10050, false},
      {"10001", 20000, 50, 20000, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Typed);
    OwnRole->FMoney = 150;
    Table().NewRound();
    Table().FTotal = 0;
    Shaken();
    Bet(5, "50");
    OwnRole->FMoney = c.Purse;
    ClearNotices();
    Bet(5, c.Typed);
    EXPECT_EQ(Table().FSpots[5].Bet, c.Bet);
    EXPECT_EQ(OwnRole->FMoney, c.PurseAfter);
    EXPECT_EQ(Table().FTotal, c.Bet);
    EXPECT_EQ(Noticed("每次下注不可超过一万元"), c.Noted);
    EXPECT_EQ(Table().FInputOpen, 0);
  }
  // Cancel closes the input too.
  PressSpot(6);
  Answer("30", false);
  EXPECT_EQ(Table().FInputOpen, 0);
  EXPECT_EQ(Table().FSpots[6].Bet, 0);
}

TEST_F(HouseDice, ConfirmSendsTheBetsInSpotOrder) {
  OwnRole->FMoney = 1000;
  Shaken();
  PressAt(150, 410);  // confirm with nothing on the table
  EXPECT_TRUE(TakeRequests().empty());
  Bet(22, "50");
  Bet(5, "100");
  PressAt(150, 410);
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("7E 05 64 00 16 32 00")});
  EXPECT_EQ(Table().FLastBets[5], 100);
  EXPECT_EQ(Table().FLastBets[22], 50);
  EXPECT_EQ(OwnRole->FMoney, 850u);
}

TEST_F(HouseDice, RepeatPlacesTheLastRoundOncePerRound) {
  OwnRole->FMoney = 1000;
  Shaken();
  Bet(2, "300");
  Bet(7, "20");
  PressAt(150, 410);
  TakeRequests();
  Receive(155, Hex("01 02 03") + Le32(680));  // lost 320
  while (Table().FState != TVW_DiceHandle::Asking) Later(20);
  OKCancelForm->OKClick();
  Shaken();
  // 300 on spot 2 no longer fits a purse of 200; 20 on spot 7 does.
  OwnRole->FMoney = 200;
  PressAt(320, 410);
  EXPECT_EQ(Table().FSpots[2].Bet, 0);
  EXPECT_EQ(Table().FSpots[7].Bet, 20);
  EXPECT_EQ(OwnRole->FMoney, 180u);
  EXPECT_EQ(Table().FTotal, 20);
  // Once a round.
  Table().FSpots[7].Bet = 0;
  PressAt(320, 410);
  EXPECT_EQ(Table().FSpots[7].Bet, 0);
  // Not after a typed amount.
  Table().NewRound();
  Shaken();
  Bet(9, "5");
  PressAt(320, 410);
  EXPECT_EQ(Table().FSpots[7].Bet, 0);
}

TEST_F(HouseDice, RightPressTakesTheBetBack) {
  Shaken();
  Bet(4, "30");
  PressSpot(12, true);  // no bet there: nothing
  EXPECT_EQ(OwnRole->FMoney, 70u);
  EXPECT_EQ(Table().FTotal, 30);
  PressSpot(4, true);
  EXPECT_EQ(OwnRole->FMoney, 100u);
  EXPECT_EQ(Table().FTotal, 0);
  EXPECT_EQ(Table().FSpots[4].Bet, 0);
}

TEST_F(HouseDice, TheResultAndTheQuestionComeTwoSecondsAfterTheCupIsUp) {
  OwnRole->FMoney = 1000;
  Shaken();
  Bet(5, "100");
  PressAt(150, 410);
  TakeRequests();
  Receive(155, Hex("03 04 05") + Le32(1500));
  EXPECT_EQ(Table().FState, TVW_DiceHandle::Result);
  EXPECT_EQ(Table().FWin, 500);  // 1500 - 900 - 100
  EXPECT_EQ(OwnRole->FMoney, 1500u);
  while (Table().FCupClosed) Frame();
  const uint32_t up = TickClock;
  while (Table().FState == TVW_DiceHandle::Result) Later(20);
  EXPECT_EQ(uint32_t(TickClock) - up, 2000u);
  EXPECT_EQ(MenuHandler->FModalForm, OKCancelForm.get());
  EXPECT_EQ(Table().FTotal, 0);
  // Cancel: the table goes and the server is told.
  OKCancelForm->CancelClick();
  EXPECT_FALSE(DiceHandle);
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::Town);
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("7D 00")});
}

TEST_F(HouseDice, LeavingDuringTheResultGivesNothingBack) {
  OwnRole->FMoney = 1000;
  Shaken();
  Bet(5, "100");
  PressAt(150, 410);
  Bet(6, "50");  // placed after the confirm: settled by the server all the same
  Receive(155, Hex("03 04 05") + Le32(700));
  PressAt(600, 420);
  EXPECT_FALSE(DiceHandle);
  EXPECT_EQ(OwnRole->FMoney, 700u);
}

TEST_F(HouseDice, ResultsTheTableCannotUse) {
  OwnRole->FMoney = 1000;
  Shaken();
  Receive(155, Hex("01 02"));               // cut short
  Receive(155, Hex("01 02 03") + Le32(uint32_t(-5)));  // a negative purse
  EXPECT_EQ(Table().FState, TVW_DiceHandle::Betting);
  EXPECT_EQ(OwnRole->FMoney, 1000u);
  DiceHandle.reset();
  Receive(155, Hex("01 02 03") + Le32(5));  // no table: ignored
  EXPECT_EQ(OwnRole->FMoney, 1000u);
}

// The dice lie on the cup base; a face outside 1-6 leaves the base showing.
TEST_F(HouseDice, FacesOutsideOneToSixDrawNoDie) {
  DiceHandle.reset();
  UseDicePictures();
  Receive(154, Hex("01"));
  Shaken();
  Receive(155, Hex("00 07 06") + Le32(100));
  Frame();
  EXPECT_EQ(BackPixel(590, 97), DicePictureColour("CupBase"));
  EXPECT_EQ(BackPixel(567, 117), DicePictureColour("CupBase"));
  EXPECT_EQ(BackPixel(617, 122), DicePictureColour("Dice6"));
}

// 154 kind 4: the reasons, then the records until the body ends.
TEST_F(HouseDice, TheLockedPlayersList) {
  const std::string reasons = Hex("04 02 03") + "bad" + Hex("02") + "xy";
  const std::string records = Le32(7) + Hex("01 2C 01 00 00") + Le32(8) + Hex("05 0A 00 00 00") + Le32(uint32_t(-1)) +
                              Hex("01 01 00 00 00") + Le32(9) + Hex("01 01 00 00 00");
  Receive(154, reasons + records);
  ASSERT_TRUE(VW_LockForm);
  EXPECT_EQ(VW_LockForm->FLines, (std::vector<std::string>{"7 bad 300", "8  10"}));
  EXPECT_EQ(VW_LockForm->FCount, 2);
  EXPECT_TRUE(VW_LockForm->FVisible);
  // More than 41 reasons: the list is left as it was.
  Receive(154, Hex("04 2A"));
  EXPECT_EQ(VW_LockForm->FCount, 2);
}

// Without the tools' window installed the list goes nowhere.
TEST_F(HouseDice, TheLockedPlayersListWithoutTheToolsWindow) {
  void (*const installed)(const std::string&) = LockedPlayersList;
  LockedPlayersList = nullptr;
  const bool hadWindow = VW_LockForm != nullptr;
  const std::vector<std::string> before = hadWindow ? VW_LockForm->FLines : std::vector<std::string>{};
  Receive(154, Hex("04 00") + Le32(7) + Hex("01 2C 01 00 00"));
  LockedPlayersList = installed;
  ASSERT_EQ(VW_LockForm != nullptr, hadWindow);
  if (hadWindow) EXPECT_EQ(VW_LockForm->FLines, before);
}

}  // namespace
