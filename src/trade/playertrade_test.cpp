// The trade between two players: its messages through the receive table,
// the echoes moving pieces and money, the end and the cancels, and the
// window's drags, buttons and number questions.
#include "trade/playertrade.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/ComChoose.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/tables/item_table.h"
#include "shell/tables/staff_ids.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/own_man.h"
#include "testkit/trade_bodies.h"
#include "testkit/wire_frames.h"
#include "trade/shop.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_scroll.h"
#include "world/wb_player.h"

namespace {

using Strings = std::vector<std::string>;
using namespace TradeBodies;

constexpr int32_t Me = 1001, Li = 2000;
constexpr uint16_t Blade = 2001, Knife = 2002, Tome = 3001, BoundTome = 3002, SwitchLamp = 26098;

class PlayerTrade : public ItemWindowsFixture {
protected:
  PlayerTrade() {
    RegisterAllHandlers(FTable);
    GameSet->Option(8) = 1;  // 安全交易
    PlayerRecord(Me).FName = GB("张三");
    PlayerRecord(Li).FName = GB("李四");
    for (uint16_t code : {Blade, Knife, SwitchLamp}) Item(code, 1);
    Item(Tome, 10);
    Item(BoundTome, 10).UseType = 9;
    OwnRole->FMoney = 800;
  }
  ~PlayerTrade() override {
    PlayerTradeHandle.reset();
    if (PlayerTradeItemForm) MenuHandler->RemoveForm(PlayerTradeItemForm.get());
    PlayerTradeItemForm.reset();
    MenuHandler->FlushQueues();
  }
  void Receive(uint8_t Code, const std::string& Body) { FTable.Dispatch(*StageCtrl, Code, Body); }
  TVW_PlayerTradeHandle& Trade() { return *PlayerTradeHandle; }
  TVW_PlayerTradeItemForm& Window() { return *PlayerTradeItemForm; }
  void Open() {
    Receive(31, InviteBody(Li, Me));
    ASSERT_TRUE(PlayerTradeHandle);
    Requests();
    Notices();
  }
  // A press on Source dragged to Target and let go there.
  void Drag(const Twb_GrBasic& Source, const Twb_GrBasic& Target) {
    const TRect s = Source.ScreenRect(), t = Target.ScreenRect();
    Frame(s.Left + 2, s.Top + 2);
    MenuHandler->MouseDown(0, 0, s.Left + 2, s.Top + 2);
    Frame(t.Left + 2, t.Top + 2);
    MenuHandler->MouseUp(0, 0, t.Left + 2, t.Top + 2);
  }
  int32_t Pieces(uint16_t Code) { return OwnRole->CountItem(Code); }

  ReceiveTable FTable;
};

TEST_F(PlayerTrade, AnInvitationOpensTheModalWindowWithBothNames) {
  Open();
  EXPECT_EQ(Trade().FMyName, GB("张三"));
  EXPECT_EQ(Trade().FPartnerName, GB("李四"));
  EXPECT_EQ(MenuHandler->FModalForm, PlayerTradeItemForm.get());
  // Our own invitation names the target; a trade master needs no directory.
  Trade().SetNames(Me, 355);
  EXPECT_EQ(Trade().FPartnerName, "GM355");
}

TEST_F(PlayerTrade, ABusyPlayerOpensNoTrade) {
  MirtStoreForm = std::make_unique<TMirt_Store_Form>();
  Receive(31, InviteBody(Me, Li));
  EXPECT_FALSE(PlayerTradeHandle);
  EXPECT_EQ(Notices(), Strings{GB("对方没空进行安全交易")});
  Receive(31, InviteBody(Li, Me));
  EXPECT_EQ(Notices(), Strings{GB("李四要求进行安全交易")});
  // The echoes of a trade are ignored whole meanwhile.
  MirtStoreForm.reset();
  Open();
  MirtStoreForm = std::make_unique<TMirt_Store_Form>();
  Receive(33, MoneyBody(Li, 500));
  Receive(35, EventBody(0, Li));
  EXPECT_TRUE(PlayerTradeHandle);
  EXPECT_EQ(Trade().FPartnerMoney, 0u);
  EXPECT_TRUE(Notices().empty());
  MirtStoreForm.reset();
}

TEST_F(PlayerTrade, ItemEchoesMoveEqualPiecesSlotBySlot) {
  Put(1, 0, Blade, 30, 5);
  Put(1, 1, Blade, 30, 5);
  Open();
  Receive(32, ItemBody(Me, 1, Blade, 30, 5));
  Receive(32, ItemBody(Me, 1, Blade, 30, 5));
  EXPECT_EQ(Trade().FMyItemCount, 2);
  EXPECT_EQ(Trade().FMyItems[1].ItemId, Blade);
  EXPECT_EQ(Pieces(Blade), 0);
  Receive(32, ItemBody(Me, 2, Blade, 30, 5));
  EXPECT_EQ(Trade().FMyItems[0].ItemId, 0);
  EXPECT_EQ(Trade().FMyItems[1].ItemId, Blade);
  EXPECT_EQ(Pieces(Blade), 1);
  // A withdrawal matching nothing and a piece string shorter than four
  // bytes are dropped.
  Receive(32, ItemBody(Me, 2, Blade, 31, 5));
  Receive(32, ItemBody(Li, 1, Knife, 40, 1, 3));
  EXPECT_EQ(Trade().FMyItemCount, 1);
  EXPECT_EQ(Trade().FPartnerItemCount, 0);
}

TEST_F(PlayerTrade, TheEndBringsThePartnersOffer) {
  Open();
  Receive(32, ItemBody(Li, 1, Knife, 40, 1));
  Receive(32, ItemBody(Li, 1, Blade, 30, 5));
  Receive(33, MoneyBody(Li, 500));
  Receive(34, DoneBody());
  EXPECT_EQ(OwnRole->FMoney, 1300u);
  EXPECT_EQ(Pieces(Knife), 1);
  EXPECT_EQ(Pieces(Blade), 1);
  EXPECT_EQ(Notices(), Strings{GB("交易完成")});
  EXPECT_FALSE(PlayerTradeHandle);
  EXPECT_FALSE(PlayerTradeItemForm);
}

// The own purse and the partner's money are both the server's: their sum
// stays what a purse holds, also when money taken into the offer comes back.
TEST_F(PlayerTrade, MoneyBeyondWhatThePurseHoldsFillsItAndGoesNoFurther) {
  Open();
  OwnRole->FMoney = 4000000000u;
  Receive(33, MoneyBody(Li, 500000000));
  Receive(34, DoneBody());
  EXPECT_EQ(OwnRole->FMoney, 4294967295u);
  Open();
  Receive(33, MoneyBody(Me, 300));
  OwnRole->FMoney = 4294967200u;  // the server's money value meanwhile
  Receive(35, EventBody(0, Li));  // cancelled: the offered money comes back
  EXPECT_EQ(OwnRole->FMoney, 4294967295u);
}

TEST_F(PlayerTrade, ACancelDuringTheFinishQuestionAnswersItNo) {
  Put(1, 0, Blade, 30, 5);
  Open();
  Receive(32, ItemBody(Me, 1, Blade, 30, 5));
  Receive(33, MoneyBody(Me, 300));
  EXPECT_EQ(OwnRole->FMoney, 500u);
  Receive(35, EventBody(4));
  EXPECT_EQ(OKCancelForm->FPrompt, GB("你确认要完成此交易吗？"));
  Receive(35, EventBody(0, Li));
  EXPECT_EQ(Notices(), (Strings{GB("交易取消"), GB("交易取消")}));
  EXPECT_EQ(Requests(), Strings{Hex("1C 01 02 04")});
  EXPECT_EQ(OwnRole->FMoney, 800u);
  EXPECT_EQ(Pieces(Blade), 1);
  EXPECT_FALSE(PlayerTradeHandle);
  // Without a trade event 0 still tells.
  Receive(35, EventBody(0, Li));
  EXPECT_EQ(Notices(), Strings{GB("交易取消")});
}

TEST_F(PlayerTrade, ANewInvitationGivesBackWhatTheOpenTradeTook) {
  Put(1, 0, Blade, 30, 5);
  Open();
  Receive(32, ItemBody(Me, 1, Blade, 30, 5));
  Receive(33, MoneyBody(Me, 300));
  Receive(31, InviteBody(Li, Me));
  EXPECT_EQ(Pieces(Blade), 1);
  EXPECT_EQ(OwnRole->FMoney, 800u);
  EXPECT_EQ(Trade().FMyItemCount, 0);
}

TEST_F(PlayerTrade, TheMoneyButtonGivesBackOnlyWhatTheEchoesTook) {
  Open();
  // An echo above the money on hand takes nothing; the button then gives
  // nothing back either.
  Trade().FMyMoney = 900;
  Receive(33, MoneyBody(Me, 900));
  EXPECT_EQ(OwnRole->FMoney, 800u);
  Window().MoneyClick();
  EXPECT_EQ(OwnRole->FMoney, 800u);
  // "0~800两" is 7 bytes: 10 - 3 blanks before it.
  EXPECT_EQ(TextInputForm->FPrompt, GB("     请输入金额            0~800两"));
  TextInputForm->FEditor->SetText("300");
  TextInputForm->OKClick();
  EXPECT_EQ(Requests(), Strings{Hex("1C 01 04 2C 01 00 00")});
  Receive(33, MoneyBody(Me, 300));
  EXPECT_EQ(OwnRole->FMoney, 500u);
  // Over the money on hand: the earlier offer went back on screen, so the
  // server is told there is none.
  Window().MoneyClick();
  EXPECT_EQ(OwnRole->FMoney, 800u);
  TextInputForm->FEditor->SetText("801");
  TextInputForm->OKClick();
  EXPECT_EQ(Requests(), Strings{Hex("1C 01 04 00 00 00 00")});
  EXPECT_EQ(MenuHandler->FModalForm, PlayerTradeItemForm.get());
}

TEST_F(PlayerTrade, DragsOfferAndWithdraw) {
  Put(1, 0, SwitchLamp, 999);
  Put(1, 1, SwitchLamp, 1000);
  Put(1, 2, Blade, 30, 5);
  Open();
  TVW_PlayerTradeItemForm& w = Window();
  Drag(*w.FBagCells[0], *w.FMyCells[0]);
  EXPECT_EQ(Notices(), Strings{GB("该物品已启用，无法执行此动作")});
  EXPECT_TRUE(Requests().empty());
  Drag(*w.FBagCells[1], *w.FMyCells[0]);
  EXPECT_EQ(Requests(), Strings{Hex("1C 01 03 01 04 00 F2 65 E8 03 00 01")});
  // An own offer dropped anywhere, even on the own list, is withdrawn.
  Receive(32, ItemBody(Me, 1, Blade, 30, 5));
  Drag(*w.FMyCells[0], *w.FMyCells[1]);
  EXPECT_EQ(Requests(), Strings{Hex("1C 01 03 02 04 00 D1 07 1E 00 05 01")});
  // With twelve own offers a further drag sends and shows nothing.
  Trade().FMyItemCount = 12;
  Drag(*w.FBagCells[1], *w.FMyCells[0]);
  EXPECT_TRUE(Requests().empty());
  EXPECT_TRUE(Notices().empty());
  // A trade master offers no items.
  Trade().FMyItemCount = 1;
  OwnRole->FId = 355;
  Drag(*w.FBagCells[1], *w.FMyCells[0]);
  EXPECT_TRUE(Requests().empty());
}

TEST_F(PlayerTrade, CellsPastTheBagsLastSlotTakeNoDrag) {
  Put(1, 514, Blade, 30, 5);
  Open();
  TVW_PlayerTradeItemForm& w = Window();
  w.FBagScroll[0] = 102;  // the last row: slots 510-514 and nothing past
  Frame(0, 0);
  EXPECT_FALSE(w.FBagCells[4]->FEmpty);
  EXPECT_TRUE(w.FBagCells[5]->FEmpty);  // slot 515
  Drag(*w.FBagCells[5], *w.FMyCells[0]);
  EXPECT_TRUE(Requests().empty());
}

TEST_F(PlayerTrade, TradabilityByBag) {
  Item(11180, 1).UseType = 9;  // a bag-1 item that trades without the test
  Item(40943, 20);
  Item(58276, 20);
  Item(37148, 20).UseType = 9;
  Item(40840, 20).UseType = 9;
  Item(4001, 20).UseType = 9;
  Item(4002, 34).UseType = 5;
  const std::string refused = GB("此物品不可交易");
  struct Case {
    int32_t Bag;
    uint16_t Id;
    bool Allowed;
    std::string Notice;
  };
  OwnRole->FSackNotEmpty = 1;
  OwnRole->FWaistBag[0].ItemId = Blade;
  const Case cases[] = {
      {1, Blade, true, ""},
      {1, 11180, true, ""},
      {2, Tome, true, ""},
      {2, BoundTome, false, refused},
      {3, 40943, false, GB("请先卸下霹雳腰包上的东西")},
      {3, 58276, false, GB("请先取出百纳袋所有物品")},
      {3, 40840, true, ""},
      {3, 37148, true, ""},
      {3, 4001, false, refused},
      {4, 4002, false, refused},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TVW_PlayerTradeItemForm::MayTrade(c.Bag, c.Id), c.Allowed) << c.Bag << " " << c.Id;
    const Strings shown = Notices();
    EXPECT_EQ(shown, c.Notice.empty() ? Strings{} : Strings{c.Notice}) << c.Bag << " " << c.Id;
  }
}

TEST_F(PlayerTrade, TheStorageBagStaysWhileTheServerSaysItHoldsPieces) {
  Receive(184, Hex("B4 01"));
  EXPECT_FALSE(TVW_PlayerTradeItemForm::MayTrade(3, 58276));
  EXPECT_EQ(Notices(), Strings{GB("请先取出百纳袋所有物品")});
  Receive(184, Hex("B4 00"));
  EXPECT_TRUE(TVW_PlayerTradeItemForm::MayTrade(3, 58276));
  EXPECT_TRUE(Notices().empty());
}

TEST_F(PlayerTrade, TabsScrollByTheUsedRowsOfTheirBag) {
  for (int place = 0; place < 7; ++place) Put(2, place, Tome);
  Open();
  TVW_PlayerTradeItemForm& w = Window();
  EXPECT_EQ(w.FBagScrollMax[0], 0);
  EXPECT_EQ(w.FBagScrollMax[1], 1);
  Frame(0, 0);
  // Tabs are hit where their picture is drawn; there is none here.
  w.FTabs[1]->MouseDown(0, 0, 0);
  EXPECT_EQ(w.Tab(), 2);
  EXPECT_EQ(w.FScrollBar->FMax, 1);
}

TEST_F(PlayerTrade, TheBagBarsArrowsAndThumbScrollTheGrid) {
  for (int place = 0; place < 30; ++place) Put(1, place, place < 20 ? Blade : Knife);
  Open();
  TVW_PlayerTradeItemForm& w = Window();
  const TRect bar = w.FScrollBar->ScreenRect();
  const auto pressAt = [&](int32_t X, int32_t Y) {
    Frame(X, Y);
    MenuHandler->MouseDown(0, 0, X, Y);
    MenuHandler->MouseUp(0, 0, X, Y);
  };
  // The down arrow, drawn 4 pixels above the bar's foot, brings the next
  // row in: the first cell now shows slot 5.
  pressAt(bar.Left + 10, bar.Bottom - 10);
  EXPECT_EQ(w.FBagScroll[0], 1);
  // Rows 4 and 5 hold the knives of slots 20-29, reached by the arrow.
  pressAt(bar.Left + 10, bar.Bottom - 10);
  Frame(0, 0);
  EXPECT_EQ(w.FBagScroll[0], 2);
  EXPECT_FALSE(w.FBagCells[19]->FEmpty);
  // The up arrow goes back a row, and dragging the thumb to the foot shows
  // the last row.
  pressAt(bar.Left + 10, bar.Top + 10);
  EXPECT_EQ(w.FBagScroll[0], 1);
  const int32_t thumbY = bar.Top + 28 + w.FScrollBar->FThumbPos + 5;
  Frame(bar.Left + 10, thumbY);
  MenuHandler->MouseDown(0, 0, bar.Left + 10, thumbY);
  MenuHandler->MouseMove(0, bar.Left + 10, bar.Bottom);
  MenuHandler->MouseUp(0, 0, bar.Left + 10, bar.Bottom);
  EXPECT_EQ(w.FBagScroll[0], w.FBagScrollMax[0]);
}

TEST_F(PlayerTrade, TheMoneyButtonTakesAPressAgainOnceItsPressedFrameIsOver) {
  TickClock = 100000;
  Open();
  TVW_PlayerTradeItemForm& w = Window();
  for (const char* amount : {"300", "200"}) {
    w.FMoneyButton->MouseDown(0, 0, 0);
    ASSERT_TRUE(TextInputForm) << amount;
    ASSERT_EQ(MenuHandler->FModalForm, TextInputForm.get()) << "the amount is asked: " << amount;
    TextInputForm->FEditor->SetText(amount);
    TextInputForm->OKClick();
    EXPECT_EQ(Requests().size(), 1u) << amount;
    EXPECT_EQ(MenuHandler->FModalForm, PlayerTradeItemForm.get()) << amount;
    TickClock += 300;
    Frame(0, 0);
  }
}

TEST_F(PlayerTrade, CoinsAndPointsEchoesFillTheirSide) {
  Open();
  Receive(172, std::string(1, char(51)) + MoneyBody(Me, 70));
  Receive(188, std::string(1, char(93)) + MoneyBody(Li, 9).substr(0, 6));
  EXPECT_EQ(Window().FMyFunCoins, 70u);
  EXPECT_EQ(Window().FPartnerPoints, 9);
  EXPECT_THROW(Receive(188, std::string(1, char(93)) + MoneyBody(-1, 4).substr(0, 6)), ERangeError);
  EXPECT_EQ(Window().FPartnerPoints, 9);
  EXPECT_EQ(Window().FMyPoints, 0);
  OwnRole->FPracticePoints = 5;
  Window().PointsEntered(true, 6);
  EXPECT_EQ(Notices(), Strings{GB("你没这么多点数喔!")});
  Window().PointsEntered(true, 5);
  EXPECT_EQ(Requests(), Strings{Hex("1C 01 06 05 00 00 00")});
}

TEST_F(PlayerTrade, TheSafeTradeSwitchAloneStopsTheTradeMessages) {
  GameSet->Option(8) = 0;  // 安全交易 off: no trade opens
  Receive(31, InviteBody(Li, Me));
  EXPECT_FALSE(PlayerTradeHandle);
  GameSet->Option(8) = 1;
  GameSet->Option(16) = 0;  // 战斗门技 off: trades go on
  Open();
  Receive(188, std::string(1, char(93)) + MoneyBody(Li, 9).substr(0, 6));
  Receive(33, MoneyBody(Li, 500));
  EXPECT_EQ(Window().FPartnerPoints, 9);
  EXPECT_EQ(Trade().FPartnerMoney, 500u);
  GameSet->Option(8) = 0;
  Receive(188, std::string(1, char(93)) + MoneyBody(Li, 12).substr(0, 6));
  Receive(33, MoneyBody(Li, 700));
  EXPECT_EQ(Window().FPartnerPoints, 9);
  EXPECT_EQ(Trade().FPartnerMoney, 500u);
}

TEST(PlayerTradeText, NamesAndRanges) {
  EXPECT_EQ(TVW_PlayerTradeItemForm::FixNameText(std::string("\xA1\x40" "a\xB0\xA1\x40", 6)),
            std::string("\xA1\xB7" "a\xB0\xA1\x40", 6));
  for (int32_t id : {71, 350, 361, 400}) EXPECT_TRUE(IsTradeInviteBarredId(id)) << id;
  for (int32_t id : {70, 351, 360, 401}) EXPECT_FALSE(IsTradeInviteBarredId(id)) << id;
}

}  // namespace
