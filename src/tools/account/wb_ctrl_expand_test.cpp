/*
 * Tests the account windows by opening them through login messages, buttons or direct calls,
 * filling their editors and pressing their buttons. The results are read at three outlets: the
 * queue of outgoing frames, the queued notices and the message box. Queued and Notices empty what
 * they return, so an expectation covers just what happened since the previous reading. The
 * windows, PaymentOptions and the refresh timer are globals, so the fixture resets the timer
 * before a test and frees windows after it.
 */
#include "tools/account/wb_ctrl_expand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/wb_commute.h"
#include "net/wb_netcommon.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "shell/wb_stage.h"
#include "testkit/chat_window.h"
#include "testkit/native_windows_recorder.h"
#include "testkit/stage_fixture.h"
#include "testkit/wire_frames.h"
#include "tools/account/plug_in_batchrecharge.h"
#include "ui/server_lists.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"

namespace {

using Strings = std::vector<std::string>;

class AccountWindows : public StageFixture {
protected:
  void SetUp() override {
    StageFixture::SetUp();
    Stage->LeaveStage();  // the login stage
    Stage->FOwnId = 500;
    MakeChatWindow();
    // The timer is shared by the payment windows and outlives a test; without the reset, a refresh
    // sent by one test could hold back the first one of the next.
    PaymentRefreshTimer.Reset();
  }
  // The windows released here are globals that would otherwise live on into the next test. They go
  // before the base fixture takes the stage down.
  void TearDown() override {
    FreeChatWindow();
    MonthCardForm.reset();
    SelectRechargeForm.reset();
    UsePointCardForm.reset();
    PhoneRechargeForm.reset();
    Form4.reset();
    StageFixture::TearDown();
  }
  // Takes the frames out of the queue, so a second call returns only those queued in between. An
  // empty result therefore proves that nothing was sent since the last call.
  Strings Queued() {
    Strings all(Commute->FThrottledQueue.begin(), Commute->FThrottledQueue.end());
    Commute->FThrottledQueue.clear();
    return all;
  }
  Strings Notices() {
    Strings texts;
    for (const TTickerNotice& n : QueuedNotices()) texts.push_back(n.Text);
    QueuedNotices().clear();
    return texts;
  }
  // Calls the button directly instead of sending the click through MenuHandler, so neither the
  // button's place nor the modal window decides who receives it.
  static void Press(Twb_Button& Button) {
    Button.MouseDown(0, 0, 0);
    Button.FState = 0;
  }
};

// Each rating of the entries leads to its box and what follows the box.
TEST_F(AccountWindows, RegistrationRatesTheEntriesBeforeAnythingIsSent) {
  const std::string name = GB("张三");  // two GB characters, 4 bytes
  // The last character of a number checks the 17 digits before it. For 11010519491231002 the
  // weighted sum is 167, which leaves 2 modulo 11, and 2 is written as X, so an ending of 1 is
  // refused. The minor's number has a sum of 73, which leaves 7 and is written as 5: its check is
  // sound and only the age can refuse it.
  struct Case {
    const char* What;
    std::string Name, Number;
    const char* Box;  // empty: sent, no box
  } cases[] = {
      {"sound, check x in lower case", name, "11010519491231002x", ""},
      {"one GB character and a letter: 3 bytes", GB("张") + "a", "11010519491231002X",
       "您所提供的认证资讯不规范"},
      {"17 characters", name, "11010519491231002", "您所提供的认证资讯不规范"},
      {"wrong check character", name, "110105194912310021", "您所提供的认证资讯不规范"},
      {"a letter in the birth date", name, "1101051949A231002X", "您所提供的认证资讯不规范"},
      {"born 2020: a minor", name, "110105202001010015",
       "很抱歉，您属于未成年人，无法继续游戏，游戏即将结束。请您好好学习，天天向上。"},
  };
  for (const Case& c : cases) {
    OpenRealNameRegistration();
    ASSERT_TRUE(MonthCardForm3) << c.What;
    MenuHandler->FlushQueues();
    MonthCardForm3->FNameEditor->SetText(c.Name);
    MonthCardForm3->FNumberEditor->SetText(c.Number);
    Press(*MonthCardForm3->FSubmitButton);
    const Strings sent = Queued();
    if (*c.Box == 0) {
      // 04 00 is the length of the four name bytes and 12 00 that of the 18 characters of the
      // number, both with the low byte first.
      EXPECT_EQ(sent, Strings{Hex("01 01 04 00") + name + Hex("12 00") + "11010519491231002x"})
          << c.What;
      EXPECT_EQ(MonthCardForm3->FNameEditor->FText, c.Name) << "kept until the verdict";
      EXPECT_EQ(CloseMessageBox(), "") << c.What;
      continue;
    }
    EXPECT_TRUE(sent.empty()) << c.What;
    // A refused entry empties the field, unlike a sent one, whose name stays until the server's
    // verdict.
    EXPECT_TRUE(MonthCardForm3->FNameEditor->FText.empty()) << c.What;
    EXPECT_EQ(CloseMessageBox(), c.Box) << c.What;
    // Closing the minor's box ends the game, so the box has to be closed before this check. After
    // the other boxes the window stays modal for another try.
    if (std::string(c.Box).find("未成年") != std::string::npos) {
      EXPECT_TRUE(FormClosed()) << "the game ends";
    } else {
      EXPECT_TRUE(MonthCardForm3->FVisible) << c.What;
      EXPECT_EQ(MenuHandler->FModalForm, MonthCardForm3.get()) << c.What;
    }
  }
}

// The name goes without its blanks and with its letters lowered, but its
// GB characters as written: 丄 and 丅 end in the bytes of "A" and "B".
TEST_F(AccountWindows, RegistrationSendsTheNamesGbCharactersAsWritten) {
  OpenRealNameRegistration();
  ASSERT_TRUE(MonthCardForm3);
  MenuHandler->FlushQueues();
  const std::string name = GB("丄 丅") + " Li";
  // Makes sure the sample really has a second byte of 41. Without such a byte, lowering the name
  // byte by byte would do no damage and the test would prove nothing.
  ASSERT_EQ(name.substr(0, 2), Hex("81 41"));
  MonthCardForm3->FNameEditor->SetText(name);
  MonthCardForm3->FNumberEditor->SetText("11010519491231002X");
  Press(*MonthCardForm3->FSubmitButton);
  // Eight bytes are typed and six sent: both blanks drop out and 4C 69 becomes 6C 69, while the 41
  // and 42 inside the GB characters must not turn into 61 and 62.
  EXPECT_EQ(Queued(), Strings{Hex("01 01 06 00 81 41 81 42 6C 69 12 00") + "11010519491231002x"});
}

TEST_F(AccountWindows, RegistrationVerdictsWaitCloseOrEnd) {
  Stage->Dispatch(1, Hex("00 07"));
  ASSERT_TRUE(MonthCardForm3);
  // Cleared by hand, so that the 1 expected further down can only come from the accepted verdict.
  Stage->FConnecting = 0;
  Stage->Dispatch(1, Hex("00 33"));  // 51: irregular, the empty window again
  // Typed while the box is still open: the field being empty after the box closes shows that
  // closing it does the clearing.
  MonthCardForm3->FNameEditor->SetText("abcd");
  EXPECT_EQ(CloseMessageBox(), "您所提供的认证资讯不规范");
  EXPECT_TRUE(MonthCardForm3->FNameEditor->FText.empty());
  Stage->Dispatch(1, Hex("00 32"));  // 50: accepted, the login is awaited again
  EXPECT_FALSE(MonthCardForm3);
  EXPECT_EQ(Stage->FConnecting, 1);
  EXPECT_EQ(Stage->FConnectStart, TickClock);
}

TEST_F(AccountWindows, ExpiredAccountCardsRouteByTheFormOfTheirNumber) {
  // The cases sit on both sides of the limits: GD changes route between 253100 and 253101, and GH
  // takes route 4 from 426200 to 475595 and route 6 just outside. Prefixes count in either letter
  // case, and a GD without a plain number falls to route 6.
  struct Case {
    const char* Card;
    int32_t Route;
  } cases[] = {
      {"GF12", 1},       {"gd253100", 3},   {"GD253101", 2}, {"GH426199", 6}, {"gh426200", 4},
      {"GH475595", 4},   {"GH475596", 6},   {"TD1", 5},      {"JF 7", 5},     {"te00000001", 5},
      {"GD", 6},         {"GDx1", 6},       {"AB12345678", 6},
  };
  for (const Case& c : cases) {
    std::string card = c.Card;
    // CardRoute is given ten characters, so shorter cards are filled up with blanks: GF12 gets six
    // of them.
    card.resize(10, ' ');
    int32_t number = -1;
    EXPECT_EQ(CardRoute(card, number), c.Route) << c.Card;
  }
}

TEST_F(AccountWindows, ExpiredAccountWindowSendsNothingAndRoutesTheTypedCard) {
  Stage->Dispatch(5, IntToLEBytes4(Stage->FOwnId) + Hex("03"));
  ASSERT_TRUE(SaveMonthCardForm);
  EXPECT_EQ(Stage->FConnecting, 0);
  // 11 bytes: the texts as typed, nothing sent, the window kept.
  SaveMonthCardForm->FCardEditor->SetText("AB123456789");
  SaveMonthCardForm->FPasswordEditor->SetText("pw");
  Press(*SaveMonthCardForm->FOKButton);
  ASSERT_TRUE(SaveMonthCardForm);
  // Anything else: the login is awaited, the window released.
  SaveMonthCardForm->FCardEditor->SetText("AB12345678");
  Press(*SaveMonthCardForm->FOKButton);
  EXPECT_FALSE(SaveMonthCardForm);
  EXPECT_EQ(Stage->FConnecting, 1);
  EXPECT_TRUE(Queued().empty());
  // A gift card: the choice starts on gift 1 every time, Cancel brings the
  // card window back empty.
  Stage->Dispatch(5, IntToLEBytes4(Stage->FOwnId) + Hex("03"));
  SaveMonthCardForm->FCardEditor->SetText("GH430000");
  Press(*SaveMonthCardForm->FOKButton);
  ASSERT_TRUE(ShoesOrDrug);
  // The number 430000 lies within 426200 to 475595, which leads to the gift choice. The eight
  // typed characters arrive there padded to ten.
  EXPECT_EQ(ShoesOrDrug->FCard, "GH430000  ");
  ShoesOrDrug->FChoice = 2;
  ShoesOrDrug->Open("GH430000  ", "          ", 2);
  EXPECT_EQ(ShoesOrDrug->FChoice, 1);
  // A press beside a gift's text keeps the choice; on the second gift's text
  // it is chosen.
  const int32_t second = 20 + 40 + 4;
  // Both presses use the same height, 20 + 40 + 4 = 64 below the window's top, so only the
  // horizontal place decides: 200 misses the text and 42 hits it.
  ShoesOrDrug->MouseDown(0, ShoesOrDrug->FLeft + 200, ShoesOrDrug->FTop + second);
  EXPECT_EQ(ShoesOrDrug->FChoice, 1);
  ShoesOrDrug->MouseDown(0, ShoesOrDrug->FLeft + 42, ShoesOrDrug->FTop + second);
  EXPECT_EQ(ShoesOrDrug->FChoice, 2);
  Press(*ShoesOrDrug->FCancelButton);
  ASSERT_TRUE(SaveMonthCardForm);
  EXPECT_TRUE(SaveMonthCardForm->FCardEditor->FText.empty());
  EXPECT_TRUE(Queued().empty());
}

TEST_F(AccountWindows, ExpiredAccountOutsideTheLoginEndsTheGame) {
  // Same message as at the login, but in the world it opens no card window: a box announces the
  // end of the game instead.
  Stage->FStage = TStage::World;
  Stage->Dispatch(5, IntToLEBytes4(Stage->FOwnId) + Hex("03"));
  EXPECT_FALSE(SaveMonthCardForm);
  EXPECT_EQ(CloseMessageBox(), "帐号使用期限已到，请重新储值，游戏即将结束");
}

TEST_F(AccountWindows, StoredValueWindowRefreshesAtMostEveryFiveSeconds) {
  PaymentOptions = 8;
  Stage->OnMoneyButton(1);
  ASSERT_TRUE(MonthCardForm);
  Press(*MonthCardForm->FRefreshButton);
  EXPECT_EQ(Queued(), Strings{Hex("C1 05")});
  Press(*MonthCardForm->FRefreshButton);
  EXPECT_TRUE(Queued().empty());
  EXPECT_EQ(Notices(), Strings{GB("还未到刷新时间")});
  // The mobile payment window's first refresh always goes; its second waits
  // for the same five seconds.
  PaymentOptions = 2;
  OpenSelectRecharge();
  Press(*SelectRechargeForm->FAlipayButton);
  ASSERT_TRUE(PhoneRechargeForm);
  // The test moves no clock after the other window's refresh, so this press goes out although the
  // five seconds are still running, and the next one is held back.
  Press(*PhoneRechargeForm->FRefreshButton);
  Press(*PhoneRechargeForm->FRefreshButton);
  EXPECT_EQ(Queued(), Strings{Hex("C1 05")});
  EXPECT_EQ(Notices(), Strings{GB("还未到刷新时间")});
}

TEST_F(AccountWindows, StoredValueWindowOptionsAndCards) {
  PaymentOptions = 0;
  Stage->OnMoneyButton(1);
  ASSERT_TRUE(MonthCardForm);
  EXPECT_EQ(MonthCardForm->FOptionRects[4].Top - MonthCardForm->FTop, 200);
  EXPECT_EQ(MonthCardForm->FOptionRects[3].Height(), 32);
  Press(*MonthCardForm->FAtmButton);
  MonthCardForm->FHoverOption = 2;
  // The button and a click on the hovered option 2 ask for the same thing, which is why two equal
  // notices are expected.
  MonthCardForm->MouseDown(0, 0, 0);
  EXPECT_EQ(Notices(), (Strings{GB("ATM 充值功能暂时未开放"), GB("ATM 充值功能暂时未开放")}));
  // Open, but the option's address is empty: no page, no notice.
  ScopedNativeWindowsRecorder desktop;
  PaymentOptions = 16;
  Press(*MonthCardForm->FAtmButton);
  MonthCardForm->MouseDown(0, 0, 0);
  EXPECT_TRUE(desktop.WebPages.empty());
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(Twb_MonthCardForm::OptionTitle(1), GB("ATM购点"));
  EXPECT_EQ(Twb_MonthCardForm::OptionTitle(4), GB("MyCard线上购卡") + std::string(3, ' '));
  // Nine characters are refused and ten accepted, and the password has ten both times, so the
  // card's length alone makes the difference.
  MonthCardForm->FCardEditor->SetText("123456789");
  MonthCardForm->FPasswordEditor->SetText("0123456789");
  Press(*MonthCardForm->FOKButton);
  EXPECT_TRUE(Queued().empty());
  EXPECT_EQ(CloseMessageBox(), "卡片资料错误，请重新输入");
  EXPECT_TRUE(MonthCardForm->FPasswordEditor->FText.empty());
  MonthCardForm->FCardEditor->SetText("1234567890");
  MonthCardForm->FPasswordEditor->SetText("0123456789");
  Press(*MonthCardForm->FOKButton);
  EXPECT_EQ(Queued(), Strings{Hex("C1 08 0A 00") + "1234567890" + Hex("0A 00") + "0123456789" + Hex("00")});
}

TEST_F(AccountWindows, PointCardWindowYieldsToTheBatchWindow) {
  Form4 = std::make_unique<TForm4>();
  OpenSelectRecharge();
  Press(*SelectRechargeForm->FPointCardButton);
  ASSERT_TRUE(UsePointCardForm);
  // Sets both texts anew and looks the window up through its global pointer, so the same window
  // serves again after a refusal.
  const auto submit = [](const char* Card) {
    UsePointCardForm->FCardEditor->SetText(Card);
    UsePointCardForm->FPasswordEditor->SetText("0123456789");
    Press(*UsePointCardForm->FOKButton);
  };
  // Being visible is enough to block the card, even with a sound number. Once the batch window is
  // hidden, the nine-character card gets as far as the text check.
  Form4->FForm.Visible = true;  // merely shown, not running
  submit("1234567890");
  EXPECT_EQ(CloseMessageBox(), "内挂正在进行充值操作");
  Form4->FForm.Visible = false;
  submit("123456789");
  EXPECT_EQ(CloseMessageBox(), "卡片资料错误，请重新输入");
  EXPECT_TRUE(Queued().empty());
  submit("1234567890");
  EXPECT_EQ(Queued(), Strings{Hex("78 0A 00") + "1234567890" + Hex("0A 00") + "0123456789" + Hex("00")});
  EXPECT_FALSE(UsePointCardForm) << "released after a card went";
  // Closed payment paths only give their notices.
  Press(*SelectRechargeForm->FWeChatButton);
  EXPECT_FALSE(PhoneRechargeForm);
  EXPECT_EQ(Notices(), Strings{GB("微信充值功能暂时未开放")});
}

}  // namespace
