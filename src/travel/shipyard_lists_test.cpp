/*
 * Drives the ship lists from end to end: a server message opens a list, a click at pixel
 * coordinates picks a row, and the checks look at the bytes sent, the notices, the modal form and
 * the pending value. The fixture supplies the player, the forms and the recorders. Reading the
 * notices or the sent requests also empties them, so each check sees just what came since the last
 * one. The tests thus depend on the window's place and the row spacing as well as on the request
 * codes.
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
#include "travel/shipyard.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"

namespace {

using Strings = std::vector<std::string>;

class ShipList : public HarbourFixture {
protected:
  // The body of message 186 is one sub-code byte followed by the records.
  void Open(uint8_t SubCode, const std::string& Records) { StageCtrl->Dispatch(186, std::string(1, char(SubCode)) + Records); }
  // Built from the window's corner (300, 144), the first row's top 80 and the spacing 25, landing
  // 4 pixels inside the row: row 2 is clicked at (330, 253).
  void ClickRow(int32_t Row) { Click(300 + 30, 144 + 80 + 25 * (Row - 1) + 4); }
};

TEST_F(ShipList, RebuildRefusesGhostsAndWaitingShipsAndNeedsTenThousand) {
  // Exactly the fee, so the test also shows that the limit itself is enough.
  OwnRole->FMoney = 10000;
  Open(14, ShipListRecord(1, 0, 7, "Ghost") + ShipListRecord(1, 0, 2, "Wait", 1) + ShipListRecord(1, 0, 3, "Good"));
  ASSERT_TRUE(SelReBuildShip);
  EXPECT_EQ(SelReBuildShip->FTitle, GB("请选择要改造的船只"));
  ClickRow(1);
  EXPECT_EQ(Notices(), Strings{GB("幽灵船不能改造")});
  ClickRow(2);
  EXPECT_EQ(Notices(), Strings{GB("待修复，修理好才能改造")});
  ASSERT_TRUE(SelReBuildShip) << "the list stays";
  EXPECT_EQ(Modal(), SelReBuildShip.get());
  ClickRow(3);
  // 0A is request 10 and 03 the row, as a rebuild record carries no id.
  EXPECT_EQ(Sent(), Strings{Hex("9C 0A 03")});
  EXPECT_EQ(CommandForm->FPendingValue, 1000);
  EXPECT_TRUE(BuildShip);
  EXPECT_FALSE(SelReBuildShip);

  // One below the fee: nothing is sent, yet the list closes.
  OwnRole->FMoney = 9999;
  Open(14, ShipListRecord(1, 0, 3, "Good"));
  ClickRow(1);
  EXPECT_EQ(Notices(), Strings{GB("改造费要一万元，身上钱不够")});
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(SelReBuildShip);
}

TEST_F(ShipList, ARebuildListNeverReplacesAnOpenListAndAnEmptyOneTells) {
  Open(14, "");
  EXPECT_EQ(Notices(), Strings{GB("你没有任何船只")});
  EXPECT_FALSE(SelReBuildShip);
  Open(15, ShipListRecord(2, 5, 1, "A"));
  // Kept only to compare addresses, showing that the second message left the same object open.
  const TDorv_SelReBuildShip* first = SelReBuildShip.get();
  Open(14, ShipListRecord(1, 0, 1, "B"));
  EXPECT_EQ(SelReBuildShip.get(), first);
  EXPECT_EQ(SelReBuildShip->FMode, 2);
  // The other lists replace it, an empty body giving no rows.
  Open(49, "");
  EXPECT_EQ(SelReBuildShip->FMode, 5);
  EXPECT_TRUE(SelReBuildShip->FKinds.empty());
}

// The ids differ from the row numbers, so the last byte tells which of the two a mode sends: mode
// 2 answers row 2 with id 6, mode 6 answers row 2 with 2.
TEST_F(ShipList, EachModeSendsItsRequest) {
  struct Case {
    uint8_t SubCode;
    std::string Records;
    int32_t Row;
    const char* Request;
    int32_t Pending;
  } cases[] = {
      {15, ShipListRecord(2, 5, 1, "A") + ShipListRecord(2, 6, 3, "B"), 2, "9C 0C 06", 3},
      {44, ShipListRecord(3, 5, 4, "A"), 1, "9C 19 05", 4},
      {49, ShipListRecord(5, 5, 2, "A", 0) + ShipListRecord(5, 8, 2, "B", 0), 2, "9C 2D 08", 0},
      {83, ShipListRecord(6, 0, 2, "A") + ShipListRecord(6, 0, 3, "B"), 2, "9C 35 02", 0},
  };
  for (const Case& c : cases) {
    Open(c.SubCode, c.Records);
    ClickRow(c.Row);
    EXPECT_EQ(Sent(), Strings{Hex(c.Request)}) << int(c.SubCode);
    EXPECT_EQ(CommandForm->FPendingValue, c.Pending) << int(c.SubCode);
    EXPECT_FALSE(SelReBuildShip);
    // Cleared so that a value left by one case can't pass for the next one's.
    CommandForm->FPendingValue = 0;
  }
  // Repairs and shell loading refuse with a notice and close.
  OwnRole->FMoney = 99;
  Open(49, ShipListRecord(5, 5, 7, "A", 0) + ShipListRecord(5, 6, 2, "B", 100));
  ClickRow(1);
  EXPECT_EQ(Notices(), Strings{GB("幽灵船不能修复")});
  Open(49, ShipListRecord(5, 5, 7, "A", 0) + ShipListRecord(5, 6, 2, "B", 100));
  ClickRow(2);
  EXPECT_EQ(Notices(), Strings{GB("修理费要100")});
  Open(83, ShipListRecord(6, 0, 8, "A"));
  ClickRow(1);
  EXPECT_EQ(Notices(), Strings{GB("爆炸船不能补给弹药")});
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(SelReBuildShip);
}

// After the refusal the same row can be clicked again, and the accepted sale sends request 28 (1C)
// with the id 5.
TEST_F(ShipList, SellingAsksFirstAndCancelKeepsTheList) {
  Open(47, ShipListRecord(4, 5, 1, "A", 3000));
  ASSERT_EQ(SelReBuildShip->FMode, 4);
  ClickRow(1);
  AnswerConfirm(false);
  EXPECT_EQ(Modal(), SelReBuildShip.get());
  ClickRow(1);
  AnswerConfirm(true);
  EXPECT_EQ(Sent(), Strings{Hex("9C 1C 05")});
  EXPECT_FALSE(SelReBuildShip);
}

TEST_F(ShipList, ConsigningWhileTheChoiceWaitsTakesAPriceUpToTwelveMillion) {
  // This waiting request is what makes sub-code 47 open in mode 7 instead of 4.
  List.NotePendingRequest(TServerListWindow::ConsignPendingRequest);
  Open(47, ShipListRecord(7, 5, 5, "Big", 1) + ShipListRecord(7, 6, 2, "Gull", 3000));
  ASSERT_EQ(SelReBuildShip->FMode, 7);
  EXPECT_TRUE(List.FPendingRequests.empty());
  EXPECT_EQ(SelReBuildShip->FPriceTexts[1], GB("价值:3000 两"));
  ClickRow(1);
  EXPECT_EQ(Notices(), Strings{GB("此等级的船不能寄卖")});
  ClickRow(2);
  EXPECT_EQ(TextInputForm->FEditor->FMaxLength, 8);
  EXPECT_EQ(Modal(), TextInputForm.get());
  // One above the limit but still eight digits, so the price check refuses it and not the editor's
  // length.
  AnswerInput("12000001");
  EXPECT_EQ(Notices(), Strings{GB("金额不正确")});
  EXPECT_EQ(TextInputForm->FEditor->FMaxLength, 16);
  EXPECT_EQ(Modal(), SelReBuildShip.get());
  ClickRow(2);
  AnswerInput("12000000");
  // 41 is request 65, 02 the row, and the rest 12000000 with its lowest byte first.
  EXPECT_EQ(Sent(), Strings{Hex("9C 41 02 00 1B B7 00")});
  EXPECT_FALSE(SelReBuildShip);
  // Without the pending choice the same message is a sale.
  Open(47, ShipListRecord(4, 5, 1, "A", 3000));
  EXPECT_EQ(SelReBuildShip->FMode, 4);
}

// A row is 16 pixels high and the next one 25 below: a press on any of
// the 9 pixel rows between picks nothing.
TEST_F(ShipList, APressInAGapOnlyForgetsTheRow) {
  Open(15, ShipListRecord(2, 5, 1, "A") + ShipListRecord(2, 6, 1, "B"));
  // The first, a middle and the last pixel line of the gap.
  for (int32_t dy : {16, 20, 24}) {
    SCOPED_TRACE(dy);
    // Set beforehand so that the -1 below can only come from the press.
    SelReBuildShip->FSelected = 1;
    Click(300 + 30, 144 + 80 + dy);
    ASSERT_TRUE(SelReBuildShip);
    EXPECT_EQ(SelReBuildShip->FSelected, -1);
    EXPECT_TRUE(Sent().empty());
  }
  Click(300 + 30, 144 + 80 + 15);  // the row's last pixel row
  EXPECT_EQ(Sent(), Strings{Hex("9C 0C 05")});
}

// A spoiled record (kind 9, a negative value, cut short) ends the rows:
// those read stay, but the list is neither focused nor made modal, and a
// consignment choice still waits.
TEST_F(ShipList, BadRecordsEndTheRowsAndLeaveTheListUnfocused) {
  // The third record is cut after id, kind, length and two of the name's three letters, so the
  // read of the name runs short.
  for (const std::string& bad : {ShipListRecord(5, 6, 9, "B", 0), ShipListRecord(5, 6, 1, "B", -5),
                                 ShipListRecord(5, 6, 1, "Bee", 0).substr(0, 5)}) {
    Open(49, ShipListRecord(5, 5, 1, "A", 10) + bad);
    ASSERT_TRUE(SelReBuildShip);
    // The good record before the bad one keeps its row.
    EXPECT_EQ(SelReBuildShip->FIds, std::vector<int32_t>{5});
    EXPECT_EQ(Modal(), nullptr);
    EXPECT_NE(MenuHandler->FFocused, SelReBuildShip.get());
  }
  List.NotePendingRequest(TServerListWindow::ConsignPendingRequest);
  Open(47, ShipListRecord(7, 5, 2, "A", 10) + ShipListRecord(7, 6, 9, "B", 0));
  ASSERT_EQ(SelReBuildShip->FMode, 7);
  EXPECT_EQ(SelReBuildShip->FPriceTexts.size(), 1u);
  // The queue is cleared only after a complete reading, so the choice outlives the spoiled list.
  EXPECT_FALSE(List.FPendingRequests.empty());
  EXPECT_EQ(Modal(), nullptr);
  // A sound list after it is focused and modal again.
  Open(15, ShipListRecord(2, 5, 1, "A"));
  // The unfocused list left open before doesn't block a new one.
  EXPECT_EQ(Modal(), SelReBuildShip.get());
}

// Amounts come lowest byte first: E8 03 00 00 is 1000 and 10 27 00 00 is 10000.
TEST_F(ShipList, ResultsSetTheMoney) {
  OwnRole->FMoney = 5000;
  StageCtrl->Dispatch(186, Hex("2A E8 03 00 00"));
  EXPECT_EQ(OwnRole->FMoney, 1000u);
  // This message and the next differ in the last byte alone, 1 giving the success notice and 0 the
  // failure.
  StageCtrl->Dispatch(186, Hex("2E 64 00 00 00 01"));
  StageCtrl->Dispatch(186, Hex("2E 64 00 00 00 00"));
  StageCtrl->Dispatch(186, Hex("30 10 27 00 00"));
  EXPECT_EQ(OwnRole->FMoney, 10000u);
  StageCtrl->Dispatch(186, Hex("67 01"));
  StageCtrl->Dispatch(186, Hex("67 02"));
  // The notices are compared in order of arrival; the 4000 in the first is the drop from 5000 to
  // 1000.
  EXPECT_EQ(Notices(), (Strings{GB("整艘船已修复好4000"), GB("补给成功"), GB("补给失败"), GB("卖船成功"),
                                GB("寄卖成功"), GB("寄卖失败")}));
}

}  // namespace
