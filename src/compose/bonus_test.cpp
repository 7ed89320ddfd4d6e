// The bonus window's choices and introducer answers, and the results of a
// card top-up and of begging and asking for alms.
#include "trade/bonus.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "items/wb_itemform.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "role/wb_role.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "testkit/card_bodies.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/wire_frames.h"
#include "text/ChineseCharactersConvert.h"
#include "tools/account/plug_in_batchrecharge.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/ItemNpc.h"

namespace {

using Strings = std::vector<std::string>;

// Server messages go straight into the fixture's own handler table, with no connection behind
// them. The windows live in globals such as Dorv_Bonus, so the checks read the global to see
// whether one has closed.
class Bonus : public ItemWindowsFixture {
protected:
  Bonus() {
    RegisterAllHandlers(FTable);
    // The introducer cases rely on this number: an accepted prefix followed by the same eight
    // digits names the player himself.
    OwnRole->FId = 12345678;
  }
  // MenuHandler holds a plain pointer to the message window, so the window leaves its list before
  // it is freed. Form4 is not added to that list and needs only the reset.
  ~Bonus() override {
    if (MessageForm) MenuHandler->RemoveForm(MessageForm.get());
    MessageForm.reset();
    Form4.reset();
    MenuHandler->FlushQueues();
  }
  // Replaces the window the global held. The returned reference is good only while that window
  // lives: an answer that closes it leaves Dorv_Bonus null, so look at the global after such a
  // call.
  TDorv_Bonus& Open(int32_t Mode) {
    Dorv_Bonus = std::make_unique<TDorv_Bonus>();
    MenuHandler->AddForm(Dorv_Bonus.get());
    Dorv_Bonus->Open(Mode, std::string());
    return *Dorv_Bonus;
  }
  void Receive(uint8_t Code, const std::string& Body) { FTable.Dispatch(*StageCtrl, Code, Body); }
  int32_t BonusWindows() const {
    int32_t n = 0;
    for (int32_t i = 0; i < MenuHandler->FForms.Count(); ++i)
      n += dynamic_cast<TDorv_Bonus*>(MenuHandler->FForms.Items(i)) != nullptr;
    return n;
  }

  ReceiveTable FTable;
};

// The prefix is checked before the own number: GN12345678 carries the player's digits yet gets the
// bad-account notice. TD1234567 has nine characters and is told to fill in all ten. sh00000300
// passes in lower case, and its number 300, 0x12C, goes out low byte first as 2C 01 00 00.
TEST_F(Bonus, TheIntroducerAccountIsCheckedBeforeItsRequest) {
  const struct {
    const char* Text;
    const char* Notice;  // nullptr: the request goes
  } cases[] = {
      {"td12345678", "介绍人不能是自己"}, {"GN12345678", "请正确输入帐号"}, {"TD1234567", "请填完整十码"},
      {"TD12a45678", "请正确输入帐号"},   {"sh00000300", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    Open(1).AccountEntered(true, c.Text);
    EXPECT_FALSE(Dorv_Bonus);
    EXPECT_EQ(Notices(), c.Notice ? Strings{GB(c.Notice)} : Strings{});
    EXPECT_EQ(Requests(), c.Notice ? Strings{} : Strings{Hex("8A 10 2C 01 00 00")});
  }
}

// The name typed has 19 letters and the request carries the first 16, a to p.
TEST_F(Bonus, TheIntroducerNameIsSentOnceConfirmedAndAskedAgainOtherwise) {
  TDorv_Bonus& bonus = Open(1);
  bonus.NameEntered(true, "abcdefghijklmnopqrs");
  ASSERT_TRUE(OKCancelForm->FVisible || !MenuHandler->FShowQueue.empty());
  bonus.NameConfirmed(false, "x");
  EXPECT_TRUE(Requests().empty());
  ASSERT_TRUE(Dorv_Bonus);
  bonus.NameConfirmed(true, "abcdefghijklmnopqrs");
  EXPECT_EQ(Requests(), Strings{"1<abcdefghijklmnop"});
  EXPECT_FALSE(Dorv_Bonus);
}

TEST_F(Bonus, TheMenusSecondRowLeavesOneWindowInTheExchangeMode) {
  TDorv_Bonus& menu = Open(1);
  const int32_t x = menu.FLeft + 60, y = menu.FTop + 85;
  ASSERT_EQ(menu.RowAt(x, y), 1);
  Frame(x, y);
  MenuHandler->MouseDown(0, 0, x, y);
  MenuHandler->MouseUp(0, 0, x, y);
  // The click may leave window changes queued; they are applied here, before the windows are
  // counted.
  MenuHandler->FlushQueues();
  ASSERT_TRUE(Dorv_Bonus);
  EXPECT_EQ(Dorv_Bonus->FMode, 2);
  EXPECT_EQ(BonusWindows(), 1);
  // Choice B, confirmed: the exchange request with its letter's number.
  Dorv_Bonus->FChoice = 2;
  Dorv_Bonus->ExchangeConfirmed(true);
  EXPECT_EQ(Requests(), Strings{Hex("8A 11 02")});
}

TEST_F(Bonus, CardTopUpResultsGoToAMessageBoxOrTheRunningBatch) {
  InstallGameSeams();  // the batch top-up window takes the results through the tools' seam
  MessageForm = std::make_unique<Twb_MessageForm>();
  MenuHandler->AddForm(MessageForm.get());
  Form4 = std::make_unique<TForm4>();
  const auto body = [](uint8_t Result) { return CardBodies::TopUpBody(Result, 5, "C7"); };
  StageCtrl->FStage = TStage::Login;
  Receive(146, body(0));
  EXPECT_TRUE(MessageForm->FCaption.empty());
  StageCtrl->FStage = TStage::World;
  Receive(146, body(0));
  EXPECT_EQ(MessageForm->FCaption, GB("卡片<C7>充值完成！共充值了5点"));
  Receive(146, body(4));
  EXPECT_EQ(MessageForm->FCaption, GB("卡片资料错误，请重新输入"));
  // Cleared so that the empty caption checked further down proves neither batch result reached the
  // message box.
  MessageForm->SetCaption("");
  Form4->FSentIndex = 2;
  Form4->SetState(2);
  Receive(146, body(2));
  // State 2 is set before each result, so both arrive in the same state. Together they leave one
  // result line and move FSentIndex back from 2 to 1.
  Form4->SetState(2);
  Receive(146, body(8));
  EXPECT_TRUE(MessageForm->FCaption.empty());
  EXPECT_EQ(Form4->FResults, (std::deque<std::string>{ToDisplayText("C7 " + GB("卡号或密码错误"))}));
  EXPECT_EQ(Form4->FSentIndex, 1);  // the card again
  EXPECT_EQ(Form4->FState, 1);
}

// Code 5001 comes twice in the message, so it is added twice and the notice repeats its name, in
// the message's order.
TEST_F(Bonus, BeggingAddsEveryItemAndAlmsSetTheMoney) {
  Item(5001, 30, "甲");
  Item(5002, 30, "乙");
  Receive(178, CardBodies::BeggingBody(0x10, 0x20, {{5001, 0, 0}, {5002, 0, 0}, {5001, 0, 0}}));
  EXPECT_EQ(OwnRole->CountItem(5001), 2);
  EXPECT_EQ(OwnRole->CountItem(5002), 1);
  EXPECT_EQ(Notices(), Strings{GB("乞讨成功，共获得：甲_乙_甲")});
  EXPECT_EQ(OwnRole->FJing, 0x10);
  EXPECT_EQ(OwnRole->FShen, 0x20);
  // Sub-code 5 reads no values.
  Receive(178, CardBodies::AlmsStateBody(5, 0x101, 0x101));
  EXPECT_EQ(OwnRole->FJing, 0x10);
  EXPECT_EQ(Notices(), Strings{GB("刚刚才化缘过")});
  // 100 is the gain named in the notice and 1000 the new total: the money is set to 1000, not
  // raised by 100.
  Receive(178, CardBodies::AlmsBody(1, 2, 100, 1000));
  EXPECT_EQ(OwnRole->FMoney, 1000u);
  EXPECT_EQ(Notices(), Strings{GB("化缘成功，获得银两：100")});
}

}  // namespace

namespace {

// The three pieces differ in durability, 10, 11 and 12, so each can be told apart in the drop
// request.
class BonusDrop : public Bonus {
protected:
  static constexpr uint16_t Potion = 31001;
  BonusDrop() {
    Item(Potion, 20, "金创药");
    for (int place = 0; place < 3; ++place) Put(3, place, Potion, uint16_t(10 + place), 1);
    ItemForm->FQuickId = Potion;
    ItemForm->FQuickCount = 3;
  }
  // The drop row of the quick menu, pressed, and the amount typed.
  void Drop(const char* Amount) {
    TDorv_Bonus& window = Open(4);
    window.MouseDown(0, window.FLeft + 30, window.FTop + 25 + 25 + 5);
    ASSERT_EQ(MenuHandler->FModalForm, TextInputForm.get());
    TextInputForm->FEditor->SetText(Amount);
    TextInputForm->OKClick();
  }
};

// 60 is over the limit and is refused whole, not cut down to 50. 5 is allowed but more than the
// three carried, so three pieces of nine bytes follow the message byte, 28 bytes in all.
TEST_F(BonusDrop, AtMostFiftyAndEveryCarriedPieceOnItsOwnPointInOneRequest) {
  Drop("60");
  EXPECT_EQ(Notices(), Strings{GB("一次最多只能丢弃50个")});
  EXPECT_TRUE(Requests().empty());
  EXPECT_FALSE(Dorv_Bonus);

  RandSeed = 7;
  Drop("5");
  const Strings sent = Requests();
  ASSERT_EQ(sent.size(), 1u);
  const std::string& r = sent[0];
  ASSERT_EQ(r.size(), 1u + 3 * 9);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const std::string piece = r.substr(1 + 9 * size_t(i), 9);
    EXPECT_EQ(piece.substr(0, 5), Hex("19 79") + char(10 + i) + '\0' + char(1));
    // Coordinates come low byte first. The casts matter: 390 is the bytes 86 01, and where char is
    // signed an uncast 86 would turn negative and spoil the result.
    const int32_t x = uint8_t(piece[5]) | uint8_t(piece[6]) << 8, y = uint8_t(piece[7]) | uint8_t(piece[8]) << 8;
    EXPECT_TRUE(x >= 390 && x <= 409) << x;
    EXPECT_TRUE(y >= 290 && y <= 309) << y;
  }
  EXPECT_FALSE(Dorv_Bonus);
}

// The lock takes effect only once the amount is confirmed, and without a notice. The contest
// refuses at the press of the row, with a notice, and closes the window.
TEST_F(BonusDrop, ALockedDropSendsNothingAndAContestRefusesIt) {
  StageCtrl->FActionLock = 1;
  Drop("2");
  EXPECT_TRUE(Requests().empty());
  EXPECT_TRUE(Notices().empty());
  EXPECT_TRUE(Dorv_Bonus) << "the locked drop keeps the window";
  StageCtrl->FActionLock = 0;
  Dorv_Bonus->Close();

  StageCtrl->Dispatch(153, std::string(1, '\x03'));  // the server's contest flag
  ASSERT_EQ(StageCtrl->FInContest, 1);
  TDorv_Bonus& window = Open(4);
  window.MouseDown(0, window.FLeft + 30, window.FTop + 55);
  EXPECT_EQ(Notices(), Strings{GB("比赛中无法丢弃物品")});
  EXPECT_FALSE(Dorv_Bonus);
  StageCtrl->FInContest = 0;
}

}  // namespace

namespace {

// The stall is placed at 500, 500. The drop row, 55 below the window's top, is refused, while the
// recycle row 25 lower still asks for an amount.
TEST_F(BonusDrop, APlacedStallUnderTheOwnManRefusesTheDropButNotTheRecycle) {
  ItemNpcManager = std::make_unique<TDorv_ItemNpcManager>();
  ItemNpcManager->AddItem(2002, StallKind, 400 + 100, 300 + 200, 1, 0);
  TDorv_Bonus& window = Open(4);
  window.MouseDown(0, window.FLeft + 30, window.FTop + 55);
  EXPECT_EQ(Notices(), Strings{GB("请留口饭给别人吧")});
  EXPECT_FALSE(Dorv_Bonus);
  TDorv_Bonus& again = Open(4);
  again.MouseDown(0, again.FLeft + 30, again.FTop + 80);
  EXPECT_EQ(MenuHandler->FModalForm, TextInputForm.get());
  EXPECT_TRUE(Notices().empty());
  ItemNpcManager.reset();
}

// Seven are typed but three are held, so the question names 3. Each group is seven bytes: code,
// durability, one more byte and the count. 21001 is 0x5209, sent as 09 52; the two pieces at 10
// end in 0A 00 00 02 00, the one at 50 in 32 00 00 01 00. The bag is emptied on OK, before any
// server answer.
TEST_F(BonusDrop, RecyclingSendsSortedGroupsAndTakesThePiecesAtOnce) {
  // A bag-2 item held at durability 50, 10 and 10: the groups go sorted.
  constexpr uint16_t Cloth = 21001;
  Item(Cloth, 10, "布衣");
  Put(2, 0, Cloth, 50, 0);
  Put(2, 1, Cloth, 10, 0);
  Put(2, 2, Cloth, 10, 0);
  ItemForm->FQuickId = Cloth;
  ItemForm->FQuickCount = 3;
  TDorv_Bonus& window = Open(4);
  window.FItemName = GB("布衣");
  window.MouseDown(0, window.FLeft + 30, window.FTop + 80);
  ASSERT_EQ(MenuHandler->FModalForm, TextInputForm.get());
  TextInputForm->FEditor->SetText("7");
  TextInputForm->OKClick();
  EXPECT_FALSE(Dorv_Bonus) << "the question needs no window";
  EXPECT_EQ(OKCancelForm->FPrompt, GB("确定要系统回收「布衣」物品3个"));
  OKCancelForm->OKClick();
  EXPECT_EQ(Requests(), Strings{Hex("99 23 09 52 0A 00 00 02 00 09 52 32 00 00 01 00")});
  EXPECT_EQ(OwnRole->CountItem(Cloth), 0);
}

// RecycleConfirmed is static and runs here with no window open. Taking the only piece drops the
// light bonus from 100 to 0.
TEST_F(BonusDrop, RecyclingTheLastLightItemLowersItsLight) {
  Item(58396, 20, "灯");
  Put(3, 5, 58396, 0, 0);
  ItemForm->FQuickId = 58396;
  ItemForm->FQuickCount = 1;
  HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>();
  HighLevelSkill->FLightBonus[0] = 100;
  TDorv_Bonus::RecycleConfirmed(true);
  EXPECT_EQ(Requests(), Strings{Hex("99 23 1C E4 00 00 00 01 00")});
  EXPECT_EQ(HighLevelSkill->FLightBonus[0], 0);
  HighLevelSkill.reset();
}

// The last byte is not simply the row's number: the second row sends 2 in modes 5 and 7 but 4 in
// mode 6.
TEST_F(Bonus, APackageChoiceSendsTheSubCodeOfItsItemAndTheRow) {
  const struct {
    int32_t Mode;
    const char* Request;  // the second row chosen
  } cases[] = {{5, "98 64 02"}, {6, "98 65 04"}, {7, "98 66 02"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Mode);
    TDorv_Bonus& window = Open(c.Mode);
    ASSERT_EQ(window.FRows.size(), c.Mode == 5 ? 4u : 3u);
    window.MouseDown(0, window.FLeft + 40, window.FTop + 125);
    EXPECT_EQ(window.FChoice, 2);
    // Cancel leaves the window to choose again; OK sends and closes.
    OKCancelForm->CancelClick();
    MenuHandler->FlushQueues();
    EXPECT_EQ(MenuHandler->FModalForm, &window);
    window.MouseDown(0, window.FLeft + 40, window.FTop + 125);
    OKCancelForm->OKClick();
    EXPECT_EQ(Requests(), Strings{Hex(c.Request)});
    EXPECT_FALSE(Dorv_Bonus);
    MenuHandler->FlushQueues();
  }
}

}  // namespace
