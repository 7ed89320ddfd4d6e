// Message 185's table and its service rows: where the sub-codes go, the safe
// box, its withdrawal list, the poison resistance and the confession answer.
#include "social/services/service_messages.h"

#include <gtest/gtest.h>

#include "platform/gb_text.h"
#include "role/wb_infoform.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "testkit/list_window_double.h"
#include "testkit/teaching_fixture.h"
#include "testkit/wire_frames.h"
#include "testkit/world_bodies.h"
#include "trade/bank.h"
#include "travel/carts.h"
#include "ui/server_lists.h"
#include "ui/wb_dialogs.h"
#include "world/wb_man.h"

class ServiceMessages : public TeachingFixture {
protected:
  void TearDown() override {
    Pelk_ApplyStrongBox.reset();
    TeachingFixture::TearDown();
  }
  void Receive(const std::string& Body) { TeachingFixture::Receive(185, Body); }
};

TEST_F(ServiceMessages, TheCartsTakeTheirRowsWithTheSubCode) {
  CartManager = std::make_unique<TDorv_CartManager>();
  Receive(Hex("01 67 00 01 00"));
  EXPECT_NE(CartManager->IndexOfCart(103), -1);
  Receive(Hex("0B 01"));
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("买票成功")});
  Receive(Hex("07 67 00"));
  EXPECT_EQ(CartManager->IndexOfCart(103), -1);
  Receive(Hex("0C"));  // 12 is the teaching list, not the carts'
  Receive(Hex("31 01"));  // 49 and above are ignored
  CartManager.reset();
}

TEST_F(ServiceMessages, TheSafeBoxNeedsThreeMillion) {
  OwnRole->FMoney = 2999999;
  Receive(Hex("22"));
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("你的金钱不足 申请保险箱需要300万")});
  EXPECT_FALSE(Pelk_ApplyStrongBox);
  OwnRole->FMoney = 3000000;
  Receive(Hex("22"));
  ASSERT_TRUE(Pelk_ApplyStrongBox);
  EXPECT_EQ(Pelk_ApplyStrongBox->FMode, 0);
}

// Message 185/39 asks for the safe box's rent; OK pays when the money
// covers it, Cancel does nothing.
TEST_F(ServiceMessages, TheRentQuestionPaysOnlyWithEnoughMoney) {
  OwnRole->FMoney = 999;
  Requests.Clear();
  Receive(Hex("27 E8 03 00 00"));  // 1000
  EXPECT_EQ(OKCancelForm->FPrompt, GB("保险箱的月租费将到期 你是否要续缴月租费") + "1000" + GB("元"));
  OKCancelForm->OKClick();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("你的金钱不足 缴月租费失败")});
  EXPECT_TRUE(Requests.Queued().empty());
  OwnRole->FMoney = 1000;
  Receive(Hex("27 E8 03 00 00"));
  OKCancelForm->CancelClick();
  Receive(Hex("27 E8 03 00 00"));
  OKCancelForm->OKClick();
  EXPECT_EQ(Requests.Queued(), std::vector<std::string>{Hex("99 28 01")});
  EXPECT_TRUE(Notices().empty());
}

TEST_F(ServiceMessages, PoisonResistanceIsToldOnceWhenItStartsAndWhenItEnds) {
  InfoForm = std::make_unique<Twb_InfoForm>();
  Receive(Hex("2D 00 01"));
  Receive(Hex("2D 00 01"));
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("抗一般毒药效状态")});
  EXPECT_EQ(InfoForm->FPoisonResist, GB("抗一般毒"));
  Receive(Hex("2D 03 01"));
  EXPECT_EQ(InfoForm->FItemPoisonResist, GB("抗3等级物品毒"));
  Receive(Hex("2D 00 02"));
  Receive(Hex("2D 00 02"));
  EXPECT_EQ(Notices(), (std::vector<std::string>{GB("抗物品毒药效状态"), GB("抗一般毒药效结束")}));
  EXPECT_EQ(InfoForm->FPoisonResist, "");
  InfoForm.reset();
}

TEST_F(ServiceMessages, TheMemoryPointAndTheTeleportQuestion) {
  Receive(Hex("1F 02"));
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("无法记忆这个地点")});
  Receive(Hex("20 00 00 01 00 02 00"));
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("无记忆任何点")});
  Receive(Hex("20 00 00 01 00 02"));  // too short: no question
  EXPECT_TRUE(Notices().empty());
  Receive(Hex("20 0F 27 01 00 02 00"));  // a map without a place name
  EXPECT_EQ(OKCancelForm->FPrompt, GB("确定要传送到上一个记忆点吗？"));
  OwnRole->FTeleportPending = 1;
  OKCancelForm->CancelClick();
  EXPECT_EQ(OwnRole->FTeleportPending, 0);
}

TEST_F(ServiceMessages, WithdrawingEveryPieceOfARowClearsIt) {
  TListWindowDouble list;
  Receive(MasterBodies::BoxItems(36, {{101, 5, 0, 3}, {102, 5, 0, 0}, {103, 5, 0, 2}}));
  ASSERT_EQ(StageCtrl->FWithdrawList.size(), 3u);
  EXPECT_EQ(ServerListWindow->Title, GB("请选择欲提领物品"));
  ASSERT_EQ(ServerListWindow->Rows.size(), 2u);  // the empty row is not shown
  // Row 2 names entry 3, as the list window's choice takes it, and keeps
  // its item code.
  EXPECT_EQ(ServerListWindow->RowValues, (std::vector<int32_t>{101, 103}));
  StageCtrl->StoredRow = StageCtrl->WithdrawEntryOfRow(2);
  EXPECT_EQ(StageCtrl->StoredRow, 3);
  Receive(MasterBodies::BoxItems(38, {{103, 5, 0, 1}}));
  EXPECT_EQ(StageCtrl->FWithdrawList[2].Count, 1);
  EXPECT_EQ(ServerListWindow->Rows.size(), 2u);
  Receive(MasterBodies::BoxItems(38, {{103, 5, 0, 1}}));
  EXPECT_EQ(StageCtrl->FWithdrawList[2].Count, 0);
  EXPECT_EQ(ServerListWindow->Rows.size(), 1u);
  // No record, or a row outside the list, changes no row.
  StageCtrl->StoredRow = 1;
  Receive(Hex("26"));
  EXPECT_EQ(StageCtrl->FWithdrawList[0].Count, 3);
  StageCtrl->StoredRow = 9;
  Receive(MasterBodies::BoxItems(38, {{101, 5, 0, 1}}));
  EXPECT_EQ(StageCtrl->FWithdrawList[0].Count, 3);
}

// 185/38 as a hostile server sent it: a 63 KB message of records of 60,000
// pieces each into bags with room for three. The bags take what fits, each
// record stops at its first refused piece (trying every piece was 540
// million tries and froze the client for minutes), and the row still loses
// everything the box gave.
TEST_F(ServiceMessages, AWithdrawalIntoFullBagsTakesWhatFitsAndTheRowLosesWhatTheBoxGave) {
  TListWindowDouble list;
  Receive(MasterBodies::BoxItems(36, {{101, 5, 0, 60000}, {102, 5, 0, 7}}));
  StageCtrl->StoredRow = StageCtrl->WithdrawEntryOfRow(1);
  for (int i = 0; i < Twb_Role::BagPlaces - 3; ++i) ASSERT_TRUE(OwnRole->AddItem(900, 0, 0, 0));
  const std::vector<MasterBodies::TBoxItem> records(9000, {101, 5, 0, 60000});
  Receive(MasterBodies::BoxItems(38, records));
  EXPECT_EQ(OwnRole->FItemCount, Twb_Role::BagPlaces);
  EXPECT_EQ(OwnRole->CountItem(101), 3);
  EXPECT_EQ(StageCtrl->FWithdrawList[0].Count, 0);
  // The emptied row goes; the other stays.
  EXPECT_EQ(list.RowValues, std::vector<int32_t>{102});
  EXPECT_EQ(StageCtrl->WithdrawEntryOfRow(1), 2);
  EXPECT_FALSE(list.Shown);
}

// 185/36 takes at most the window's bound of rows, each row keeping the
// item code of its record; repeated while its list is open it replaces it.
TEST_F(ServiceMessages, SafeBoxContentsStopAtTheWindowsBoundAndARepeatReplacesThem) {
  TListWindowDouble list;
  std::vector<MasterBodies::TBoxItem> records;
  for (uint16_t i = 0; i < 6000; ++i) records.push_back({uint16_t(200 + i), 0, 0, uint16_t(i + 1)});
  Receive(MasterBodies::BoxItems(36, records));
  ASSERT_EQ(list.Rows.size(), TServerListWindow::MaxRows);
  ASSERT_EQ(list.RowValues.size(), list.Rows.size());
  const size_t last = list.Rows.size() - 1;
  EXPECT_EQ(list.RowValues[last], int32_t(200 + last));
  EXPECT_EQ(StageCtrl->WithdrawEntryOfRow(int32_t(last + 1)), int32_t(last + 1));
  EXPECT_NE(list.Rows[last].find("x " + std::to_string(last + 1)), std::string::npos);
  ASSERT_TRUE(list.Shown);
  Receive(MasterBodies::BoxItems(36, {{101, 5, 0, 3}, {102, 5, 0, 4}}));
  EXPECT_TRUE(list.Shown);
  EXPECT_EQ(list.RowValues, (std::vector<int32_t>{101, 102}));
  ASSERT_EQ(list.Rows.size(), 2u);
  EXPECT_NE(list.Rows[1].find("x 4"), std::string::npos);
}

// Message 189/73: character 8 (Bob) on the map offers a confession.
TEST_F(ServiceMessages, AConfessionOfferIsAskedOfALongOnlinePlayerAndRefusedForANewOne) {
  wb_Mans->GetMan(wb_Mans->AddMan(8))->LinkPlayer(8);
  const std::string offer = Hex("49 08 00 00 00");
  // Nobody of id 9 on the map: nothing.
  TeachingFixture::Receive(189, Hex("49 09 00 00 00"));
  EXPECT_EQ(OKCancelForm->FPrompt, "");
  EXPECT_TRUE(Requests.Queued().empty());

  StageCtrl->FOnlineTime = 1200;
  for (const bool accept : {true, false}) {
    TeachingFixture::Receive(189, offer);
    EXPECT_EQ(OKCancelForm->FPrompt, GB("是否接受") + "Bob" + GB("告白"));
    EXPECT_TRUE(Requests.Queued().empty()) << "nothing before the answer";
    accept ? OKCancelForm->OKClick() : OKCancelForm->CancelClick();
    EXPECT_EQ(Requests.Queued(), std::vector<std::string>{Hex(accept ? "31 B3 02 01 08 00 00 00"
                                                                     : "31 B3 02 02 08 00 00 00")});
    Requests.Clear();
    OKCancelForm->FPrompt.clear();
  }

  StageCtrl->FOnlineTime = 1199;
  TeachingFixture::Receive(189, offer);
  EXPECT_EQ(OKCancelForm->FPrompt, "");
  EXPECT_EQ(Requests.Queued(), std::vector<std::string>{Hex("31 B3 02 02 08 00 00 00")});
  EXPECT_EQ(Notices().back(), GB("上线时数不足"));
}
