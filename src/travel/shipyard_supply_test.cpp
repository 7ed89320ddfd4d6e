/*
 * Drives the sea supply window through its four modes and compares the amounts, the notices and
 * the bytes of the requests. Most cases open it with records built by SeaSupplyRecord, change rows
 * through the step methods, buttons or typed text, then confirm. Typed text is checked only when
 * another row is pressed, on OK or by a direct ValidateRow, so several cases type into a second
 * row just to have the first one checked. Notices() and Sent() return what has gathered since the
 * last call, so the order of the expectations matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/wb_commandform.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "testkit/harbour_fixture.h"
#include "testkit/shipyard_bodies.h"
#include "testkit/wire_frames.h"
#include "travel/ship_windows.h"
#include "travel/ships.h"
#include "travel/shipyard.h"
#include "ui/dorv_textinput.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"

namespace {

using Strings = std::vector<std::string>;

// The captain (1000) on his ship of kind 3 in a town scene.
class SeaSupplyWindow : public HarbourFixture {
protected:
  void SetUp() override {
    HarbourFixture::SetUp();
    CtrlBoat = std::make_unique<TDorv_CtrlBoat>();
    // Kind 3 needs at least 50 sailors, which is why many cases start with 50 in row 2.
    CtrlBoat->FShipKind = 3;
    OwnRole->FMoney = 1000000;
  }
  TDorv_SeaSupply& S() { return *SeaSupply; }
  std::string Text(int32_t Row) { return S().FEditors[Row]->FText; }
  // A press in the row's amount, then the typing.
  void Type(int32_t Row, const std::string& Value) {
    // The press checks the row pressed before; the new text itself stays unchecked until a later
    // press or OK.
    SupplyFieldPressed(Row);
    S().FEditors[Row]->SetText(Value);
  }
  // A button's press (its picture, which the hit test needs, is not here).
  void Press(Twb_GrBasic* Control) {
    Control->MouseDown(0, 0, 0);
    H.Advance(300);
    H.Frame();
  }
};

TEST_F(SeaSupplyWindow, PlusAndMinusStepAndStopAtTheFloor) {
  OpenSeaSupply(1, SeaSupplyRecord(1, 1, 300) + SeaSupplyRecord(1, 8, 9));
  EXPECT_EQ(Text(1), "300");
  EXPECT_EQ(S().FMinimum[8], 0) << "kind 8 is skipped";
  S().Increase(1);
  EXPECT_EQ(Text(1), "400");
  S().Decrease(1);
  EXPECT_EQ(Text(1), "390");
  // Nine steps of 10 lead from 390 exactly to the floor of 300.
  for (int i = 0; i < 9; ++i) S().Decrease(1);
  EXPECT_EQ(Text(1), "300");
  S().SetAmount(1, 305);
  // 295 would pass the floor, so the step is 1. Of the five presses that follow, four reach 300
  // and the last changes nothing.
  S().Decrease(1);
  EXPECT_EQ(Text(1), "304");
  S().Decrease(1);
  S().Decrease(1);
  S().Decrease(1);
  S().Decrease(1);
  S().Decrease(1);
  EXPECT_EQ(Text(1), "300");
  // Mode 3 goes down to 0 and keeps what is not handed over.
  CtrlBoat->FSupplies[1] = 100;
  OpenSeaSupply(3, SeaSupplyRecord(3, 1, 0, 500));
  S().SetAmount(1, 3);
  S().Decrease(1);
  S().Decrease(1);
  EXPECT_EQ(Text(1), "1");
  EXPECT_EQ(S().FKeep[1], 99);
}

TEST_F(SeaSupplyWindow, PlusAndMinusThroughTheButtons) {
  OpenSeaSupply(2, SeaSupplyRecord(2, 1, 0, 900));
  Press(S().FPlusButtons[1]);
  EXPECT_EQ(Text(1), "100");
  Press(S().FMinusButtons[1]);
  EXPECT_EQ(Text(1), "90");
  // No shell record came, so the shared room is 0 and the 10 just added are cut again.
  Press(S().FPlusButtons[3]);
  EXPECT_EQ(Text(3), "0") << "no shell room in this harbour";
}

TEST_F(SeaSupplyWindow, ShellsShareTheRoomAndEachRowWarnsOnceInTurn) {
  std::string body;
  for (uint8_t k = 3; k <= 7; ++k) body += SeaSupplyRecord(2, k, 0, 100);
  OpenSeaSupply(2, body);
  EXPECT_EQ(S().FShellRoom, 100);
  S().SetAmount(3, 40);
  S().SetAmount(4, 40);
  // Rows 3 and 4 take 80 of the 100, so 30 is cut to 20 once row 6 is pressed.
  Type(5, "30");
  Type(6, "0");
  EXPECT_EQ(Text(5), "20");
  EXPECT_EQ(Notices(), Strings{GB("火鸟弹已超载，弹药室总置入量是100")});
  Type(5, "30");
  Type(6, "0");
  EXPECT_EQ(Text(5), "20");
  EXPECT_TRUE(Notices().empty()) << "the same row warns once";
  // 40, 40 and 20 fill the room, leaving nothing for row 6; its warning also lets row 5 warn again
  // below.
  Type(6, "50");
  Type(7, "0");
  EXPECT_EQ(Text(6), "0");
  EXPECT_EQ(Notices().size(), 1u);
  Type(5, "30");
  Type(6, "0");
  EXPECT_EQ(Notices().size(), 1u) << "after another row warned, it warns again";
}

TEST_F(SeaSupplyWindow, TooFewSailorsCallTheDepartureOff) {
  CtrlBoat->FSupplies[2] = 49;
  OpenSeaSupply(1, SeaSupplyRecord(1, 1, 100) + SeaSupplyRecord(1, 2, 49));
  S().Confirm();
  EXPECT_EQ(Notices(), Strings{GB("水手数不足(或水手室不够)，最小需要50")});
  // Hex 12 is request 18, and the 02 calls the departure off.
  EXPECT_EQ(Sent(), Strings{Hex("9C 12 02")});
  EXPECT_FALSE(SeaSupply);
}

TEST_F(SeaSupplyWindow, OkSendsWhatWasAddedAndPays) {
  OpenSeaSupply(1, SeaSupplyRecord(1, 1, 100) + SeaSupplyRecord(1, 2, 50));
  S().Increase(1);
  S().Increase(2);
  // The price is 51000, one more than he has.
  OwnRole->FMoney = 50999;  // 100 x 10 + 100 x 500
  S().Confirm();
  EXPECT_EQ(Notices(), Strings{GB("钱不够")});
  EXPECT_EQ(Sent(), Strings{Hex("9C 12 02")});
  OwnRole->FMoney = 51000;
  OpenSeaSupply(1, SeaSupplyRecord(1, 1, 100) + SeaSupplyRecord(1, 2, 50));
  S().Increase(1);
  S().Increase(2);
  S().Confirm();
  // The request carries the 100 added to each row, not the new totals of 200 and 150.
  EXPECT_EQ(Sent(), Strings{Hex("9C 15 01 64 00 02 64 00")});
  EXPECT_FALSE(SeaSupply);
  ASSERT_TRUE(InvitManGetOnShip) << "kind 3 invites before setting sail";
  EXPECT_EQ(Modal(), InvitManGetOnShip.get());

  // Nothing added on a kind-1 ship that keeps its sailors: the set-sail
  // question; OK sets sail.
  CtrlBoat->FShipKind = 1;
  BoatManager = std::make_unique<TDorv_BoatManager>();
  // The 50 sailors keep one row above zero, so the question about supplying nothing is skipped.
  OpenSeaSupply(1, SeaSupplyRecord(1, 2, 50));
  S().Confirm();
  EXPECT_EQ(Modal(), OKCancelForm.get());
  EXPECT_EQ(OKCancelForm->FAnswerTag, 927);
  AnswerConfirm(true);
  EXPECT_EQ(Sent(), Strings{Hex("9C 12 01")});
}

// Before sailing no message tells the own ship's rooms, so a typed amount
// goes to the server as asked, held to what the request's 16-bit field
// carries: 70000 food asks 65535 less what is aboard, and 65536 sailors are
// not too few.
TEST_F(SeaSupplyWindow, AnAmountPastSixteenBitsIsHeldToTheRequestsField) {
  OwnRole->FMoney = 40000000;  // 65435 x 10 + 65485 x 500 = 33396850
  OpenSeaSupply(1, SeaSupplyRecord(1, 1, 100) + SeaSupplyRecord(1, 2, 50));
  Type(1, "70000");
  // This press holds row 1 to 65535, and OK does the same for row 2 before the sailors are
  // counted.
  Type(2, "65536");
  S().Confirm();
  EXPECT_EQ(Notices(), Strings{});
  EXPECT_EQ(Sent(), Strings{Hex("9C 15 01 9B FF 02 CD FF")});
}

// Typed into the row and mended with Backspace, the amount is the number
// the editor keeps.
TEST_F(SeaSupplyWindow, TypedKeysGiveTheAmountSent) {
  OpenSeaSupply(1, SeaSupplyRecord(1, 1, 100) + SeaSupplyRecord(1, 2, 50));
  MenuHandler->FocusControl(S().FEditors[1]);
  for (const char c : std::string("5")) MenuHandler->CharInput(uint8_t(c));
  // Backspace takes the 5 away and the x is not accepted, so 100 becomes 10020.
  H.Key(8);
  for (const char c : std::string("2x0")) MenuHandler->CharInput(uint8_t(c));
  EXPECT_EQ(Text(1), "10020");
  S().Confirm();
  EXPECT_EQ(Sent(), Strings{Hex("9C 15 01 C0 26")});  // 9920 added
}

TEST_F(SeaSupplyWindow, AllRowsAtZeroAskBeforeSupplyingNothing) {
  // Mode 4 reads the own ship, which has no sailors, so the sailor check stops OK before the
  // question.
  OpenSeaSupply(4, "");
  S().Confirm();
  EXPECT_EQ(Notices(), Strings{GB("水手数不足(或水手室不够)，最小需要50")});
  CtrlBoat->FShipKind = 8;  // ten sailors for an explosive ship
  CtrlBoat->FSupplies[2] = 0;
  // Mode 2 skips the sailor check, so seven rows at zero do reach the question.
  OpenSeaSupply(2, "");
  S().Confirm();
  EXPECT_EQ(Modal(), OKCancelForm.get());
  AnswerConfirm(false);
  EXPECT_EQ(Modal(), SeaSupply.get());
  S().Confirm();
  AnswerConfirm(true);
  EXPECT_FALSE(SeaSupply);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(SeaSupplyWindow, AidIsCutToWhatBothShipsCanGiveAndTake) {
  CtrlBoat->FSupplies[1] = 100;
  CommandForm->FPendingValue = 4242;
  OpenSeaSupply(3, SeaSupplyRecord(3, 1, 0, 500) + SeaSupplyRecord(3, 3, 0, 60) + SeaSupplyRecord(3, 8, 0, 60));
  EXPECT_EQ(S().FRowCount, 8);
  ASSERT_TRUE(S().FEditors[8]);
  // The room comes from row 3; row 8 has a limit but is not looked at for it.
  EXPECT_EQ(S().FShellRoom, 60);
  S().Increase(1);
  EXPECT_EQ(Text(1), "100");
  EXPECT_EQ(S().FKeep[1], 0);
  EXPECT_TRUE(Notices().empty());
  // 200 would fit the receiver's 500 but not the own 100, so it is cut to 100 with a notice.
  S().Increase(1);
  EXPECT_EQ(Text(1), "100");
  EXPECT_EQ(S().FKeep[1], 0);
  EXPECT_EQ(Notices(), Strings{GB("援助粮食，已超载我方的最大量")});
  S().Increase(1);
  EXPECT_EQ(Notices().size(), 1u) << "aid warns every time";
  S().Confirm();
  // Hex 2C is request 44, followed by the id 4242 as 92 10 00 00 and then the row.
  EXPECT_EQ(Sent(), Strings{Hex("9C 2C 92 10 00 00 01 64 00")});
  EXPECT_EQ(CommandForm->FPendingValue, 0);

  // The aided ship holds 50 of 60 food: 20 is more than it takes.
  OpenSeaSupply(3, SeaSupplyRecord(3, 1, 50, 60));
  Type(1, "20");
  S().ValidateRow(1);
  // Too much for the receiver drops to 0, not to the 10 that would fit, and all 100 stay on the
  // own ship.
  EXPECT_EQ(Text(1), "0");
  EXPECT_EQ(S().FKeep[1], 100);
  EXPECT_EQ(Notices(), Strings{GB("援助粮食，已超载对方能容纳的最大量")});
}

TEST_F(SeaSupplyWindow, GhostAndExplosiveShipsTakeNoShellsAndRowEightIsAidOnly) {
  CtrlBoat->FShipKind = 7;
  OpenSeaSupply(4, "");
  EXPECT_EQ(S().FRowCount, 7);
  EXPECT_FALSE(S().FEditors[8]);
  S().Increase(3);
  EXPECT_EQ(Notices(), Strings{GB("幽灵船不能补给弹药")});
  // The ship kind is read at each press, so the open window refuses with the other notice.
  CtrlBoat->FShipKind = 8;
  S().Increase(7);
  EXPECT_EQ(Notices(), Strings{GB("爆炸船不能补给弹药")});
  EXPECT_EQ(Text(7), "0");
}

TEST_F(SeaSupplyWindow, ThePanelOpensTheSupplyOnlyForTheCaptainInTownOrAtTheHarbourMaps) {
  BoatManager = std::make_unique<TDorv_BoatManager>();
  BoatManager->OwnShipId = 1000;
  StageCtrl->Dispatch(186, Hex("21") + SeaSupplyRecord(1, 2, 60));
  EXPECT_FALSE(SeaSupply) << "no scene: neither a town nor a harbour map";
  // The supplies of the own ship are updated even though no window opens.
  EXPECT_EQ(CtrlBoat->FSupplies[2], 60);
  StageCtrl->Dispatch(186, Hex("49") + SeaSupplyRecord(3, 1, 0, 10));
  ASSERT_TRUE(SeaSupply);
  EXPECT_EQ(S().FMode, 3);
  // The mode 2 message replaces the aid window that is still open.
  StageCtrl->Dispatch(186, Hex("2D") + SeaSupplyRecord(2, 1, 5, 10));
  EXPECT_EQ(S().FMode, 2);
  EXPECT_EQ(Text(1), "5");
}

}  // namespace
