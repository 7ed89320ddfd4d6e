// The account windows end to end: the headless stage plays the gateway
// scenarios "real_name", "expired_account" and "top_up". The player clicks
// the windows' editors and types into them, presses their buttons and the
// command menu's top-up cell; the batch window is the desktop's recording
// stand-in. Each toolkit window is written as a picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/app.h"
#include "platform/client_socket.h"
#include "platform/clock.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "net/wb_commute.h"
#include "shell/wb_game.h"
#include "shell/wb_loginform.h"
#include "shell/wb_stage.h"
#include "testkit/gateway_process.h"
#include "testkit/native_windows_recorder.h"
#include "testkit/window_loopback.h"
#include "text/ChineseCharactersConvert.h"
#include "tools/account/plug_in_batchrecharge.h"
#include "tools/account/qrenc.h"
#include "tools/account/wb_ctrl_expand.h"
#include "tools/assistant/plug_in.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"

namespace {

const char* const IdentityNumber = "11010519491231002x";  // born 1949, check x
constexpr int32_t TopUpTab = 6, TopUpCell = 7;             // the command 8008

std::string OnDesktop(const char* Utf8) { return ToDisplayText(GB(Utf8)); }

class AccountLoopback : public WindowLoopback {
protected:
  void TearDown() override {
    MonthCardForm3.reset();
    MonthCardForm.reset();
    SaveMonthCardForm.reset();
    MonthCardForm2.reset();
    ShoesOrDrug.reset();
    SelectRechargeForm.reset();
    UsePointCardForm.reset();
    PhoneRechargeForm.reset();
    Form4.reset();
    Form3.reset();
    QRcodeManager.reset();
    PaymentOptions = 0;
    PaymentRefreshTimer.Reset();
    AssistantEnabled = 0;
    WindowLoopback::TearDown();
  }
  // The player ends this run of the program (the connection goes with it)
  // and starts the next one.
  void NextRun() {
    Commute->FGameSocket->Close();
    PollClientSockets();
    TearDown();
    SetUp();
  }
  // A click on an editor, then its text typed character by character.
  void TypeInto(Twb_Editor& Editor, const std::string& Text) {
    PressMiddle(Editor);
    for (char c : Text) MenuHandler->CharInput(uint8_t(c));
  }
  // A button pressed; a modal button's window goes 250 ms later.
  void Click(const Twb_GrBasic& Button) {
    PressMiddle(Button);
    Later(300);
    Frame();
    MenuHandler->FlushQueues();
    Frame();
  }
  // The shared message box is up: its text, and the box closed with its
  // button.
  std::string CloseBox(GatewayProcess& Gateway) {
    EXPECT_TRUE(RunUntil([] { return MessageForm && MessageForm->FVisible; })) << Gateway.Output();
    if (!MessageForm || !MessageForm->FVisible) return std::string();
    const std::string text = MessageForm->FCaption;
    Frame();
    Click(*MessageForm->FCloseButton);
    return text;
  }
  void Register(GatewayProcess& Gateway) {
    ASSERT_TRUE(RunUntil([] { return MonthCardForm3 && MonthCardForm3->FVisible; })) << Gateway.Output();
    Frame();
    TypeInto(*MonthCardForm3->FNameEditor, GB("张 三"));
    TypeInto(*MonthCardForm3->FNumberEditor, IdentityNumber);
    Click(*MonthCardForm3->FSubmitButton);
    EXPECT_FALSE(MonthCardForm3->FVisible) << "hidden until the verdict";
    ASSERT_TRUE(RunUntil(Flushed)) << Gateway.Output();
  }
  // The assistant's and the tick clock's time move on together.
  void Wait(uint32_t Ms) {
    FClock->Advance(Ms);
    Later(Ms);
  }
  const NativeControl& BatchControl(const char* Name) { return FDesktop.Control(OnDesktop("批量冲"), Name); }

  ScopedTestClock FClock;
  ScopedNativeWindowsRecorder FDesktop;
};

TEST_F(AccountLoopback, RealNameRegistrationFromRefusalToWorldOrEnd) {
  GatewayProcess gateway(GatewayScenario("real_name"));
  ASSERT_GT(gateway.Port(), 0) << gateway.Output();
  Login(gateway);

  // Reason 7: the window, modal, the name editor focused.
  ASSERT_TRUE(RunUntil([] { return MonthCardForm3 && MonthCardForm3->FVisible; })) << gateway.Output();
  EXPECT_EQ(MenuHandler->FFocused, MonthCardForm3->FNameEditor);
  WriteFrame("real_name_registration.png");
  Register(gateway);

  // Reason 51: the box, then the window again with empty editors.
  EXPECT_EQ(CloseBox(gateway), GB("您所提供的认证资讯不规范"));
  ASSERT_TRUE(MonthCardForm3 && MonthCardForm3->FVisible);
  EXPECT_TRUE(MonthCardForm3->FNameEditor->FText.empty());
  EXPECT_TRUE(MonthCardForm3->FNumberEditor->FText.empty());
  Register(gateway);

  // Reason 50 closes the window for good; the login reply that follows
  // enters the world.
  ASSERT_TRUE(RunUntil([] { return Arrived(1201); })) << gateway.Output();
  MenuHandler->FlushQueues();
  EXPECT_FALSE(MonthCardForm3);

  // The next run: the same registration, and reason 52 ends the game.
  NextRun();
  Login(gateway);
  Register(gateway);
  ASSERT_TRUE(RunUntil([] { return MessageForm && MessageForm->FVisible; })) << gateway.Output();
  // The gateway saw both runs' connections closed.
  ASSERT_TRUE(RunUntil([&gateway] {
    const std::string output = gateway.Output();
    const size_t first = output.find("client closed");
    return first != std::string::npos && output.find("client closed", first + 1) != std::string::npos;
  })) << "the connection is closed before the box is answered";
  EXPECT_FALSE(FormClosed());
  EXPECT_EQ(CloseBox(gateway),
            GB("很抱歉，您属于未成年人，无法继续游戏，游戏即将结束。请您好好学习，天天向上。"));
  EXPECT_TRUE(FormClosed());
  EXPECT_EQ(gateway.Wait(), 0) << gateway.Output();
}

TEST_F(AccountLoopback, ExpiredAccountRoutesCardsAndTheLoginWaitRunsOut) {
  GatewayProcess gateway(GatewayScenario("expired_account"));
  ASSERT_GT(gateway.Port(), 0) << gateway.Output();
  Login(gateway);

  // Message 5 with reason 3 for the own id: the login window gives way.
  ASSERT_TRUE(RunUntil([] { return SaveMonthCardForm && SaveMonthCardForm->FVisible; })) << gateway.Output();
  ASSERT_EQ(Stage->FStage, TStage::Login);
  EXPECT_FALSE(Stage->FLoginForm && Stage->FLoginForm->FVisible);
  EXPECT_EQ(MenuHandler->FFocused, SaveMonthCardForm->FCardEditor);
  WriteFrame("expired_account.png");

  // A gift-batch card: the gift choice, gift 2 picked, Cancel brings the
  // window back.
  TypeInto(*SaveMonthCardForm->FCardEditor, "GH450000");
  TypeInto(*SaveMonthCardForm->FPasswordEditor, "pw123456");
  Click(*SaveMonthCardForm->FOKButton);
  ASSERT_TRUE(ShoesOrDrug && ShoesOrDrug->FVisible);
  EXPECT_EQ(ShoesOrDrug->FCard, "GH450000  ");
  EXPECT_EQ(ShoesOrDrug->FChoice, 1);
  Press(ShoesOrDrug->FLeft + 42, ShoesOrDrug->FTop + 62);
  EXPECT_EQ(ShoesOrDrug->FChoice, 2);
  WriteFrame("expired_account_gift.png");
  Click(*ShoesOrDrug->FCancelButton);
  ASSERT_TRUE(SaveMonthCardForm && SaveMonthCardForm->FVisible);
  EXPECT_TRUE(SaveMonthCardForm->FCardEditor->FText.empty());

  // A card of the other-account prefixes: that window, and the expired-
  // account window goes. The player gives up and starts again.
  TypeInto(*SaveMonthCardForm->FCardEditor, "TD00000001");
  TypeInto(*SaveMonthCardForm->FPasswordEditor, "pw123456");
  Click(*SaveMonthCardForm->FOKButton);
  EXPECT_FALSE(SaveMonthCardForm);
  ASSERT_TRUE(MonthCardForm2 && MonthCardForm2->FVisible);
  EXPECT_EQ(MenuHandler->FFocused, MonthCardForm2->FAccountEditor);
  WriteFrame("expired_account_other.png");
  EXPECT_TRUE(Flushed());
  NextRun();
  Login(gateway);
  ASSERT_TRUE(RunUntil([] { return SaveMonthCardForm && SaveMonthCardForm->FVisible; })) << gateway.Output();

  // Any other card: nothing goes out (the gateway expects only the close),
  // the window goes and the login is awaited for 50,000 ms.
  TypeInto(*SaveMonthCardForm->FCardEditor, "AB12345678");
  TypeInto(*SaveMonthCardForm->FPasswordEditor, "pw123456");
  Click(*SaveMonthCardForm->FOKButton);
  EXPECT_FALSE(SaveMonthCardForm);
  EXPECT_TRUE(Flushed());
  EXPECT_EQ(Stage->FConnecting, 1);
  Later(50000 - uint32_t(TickClock - Stage->FConnectStart));
  EXPECT_FALSE(FormClosed());
  Later(1);
  EXPECT_TRUE(FormClosed()) << "the login wait failed";
  EXPECT_EQ(gateway.Wait(), 0) << gateway.Output();
}

TEST_F(AccountLoopback, TopUpWindowsQrPicturesAndTheBatchWindow) {
  GatewayProcess gateway(GatewayScenario("top_up"));
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  ASSERT_EQ(Stage->FServerNo, 301);
  ASSERT_EQ(PaymentOptions, 8);

  // Group 4 with bit 8: the stored-value card window. Its first refresh
  // goes, the second within 5 s does not.
  RunMenuCell(TopUpTab, TopUpCell);
  ASSERT_TRUE(MonthCardForm && MonthCardForm->FVisible);
  WriteFrame("top_up_stored_value.png");
  Click(*MonthCardForm->FRefreshButton);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  Wait(4000);
  Click(*MonthCardForm->FRefreshButton);
  EXPECT_TRUE(Noticed("还未到刷新时间"));
  EXPECT_TRUE(Flushed());

  // A card of 10 bytes goes; 146 tells the points.
  TypeInto(*MonthCardForm->FCardEditor, "AB12345678");
  TypeInto(*MonthCardForm->FPasswordEditor, "pw12345678");
  Click(*MonthCardForm->FOKButton);
  EXPECT_FALSE(MonthCardForm->FVisible);
  EXPECT_EQ(CloseBox(gateway), GB("卡片<AB12345678>充值完成！共充值了300点"));

  // Group 1 with the options 6, the assistant on, as the start makes the
  // assistant, the batch window and the QR manager.
  NextRun();
  Form3 = std::make_unique<TForm3>();
  Form4 = std::make_unique<TForm4>();
  QRcodeManager = std::make_unique<TQRcodeManager>();
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  ASSERT_EQ(PaymentOptions, 6);
  EXPECT_TRUE(QRcodeManager->Loaded);
  EXPECT_NE(QRcodeManager->Pictures[0].PictureNumber, 0);
  EXPECT_NE(QRcodeManager->Pictures[1].PictureNumber, 0);

  // The method choice; the point card window and back.
  RunMenuCell(TopUpTab, TopUpCell);
  ASSERT_TRUE(SelectRechargeForm && SelectRechargeForm->FVisible);
  WriteFrame("top_up_choice.png");
  Click(*SelectRechargeForm->FPointCardButton);
  ASSERT_TRUE(UsePointCardForm && UsePointCardForm->FVisible);
  WriteFrame("top_up_point_card.png");
  Click(*UsePointCardForm->FCancelButton);
  EXPECT_FALSE(UsePointCardForm->FVisible);

  // Alipay: the mobile payment window draws the picture opaque at (79, 48)
  // of the window; the symbol's dark corner starts 8 pixels in.
  RunMenuCell(TopUpTab, TopUpCell);
  Click(*SelectRechargeForm->FAlipayButton);
  ASSERT_TRUE(PhoneRechargeForm && PhoneRechargeForm->FVisible);
  EXPECT_EQ(PhoneRechargeForm->FMode, 2);
  WriteFrame("top_up_mobile.png");
  const int32_t x = PhoneRechargeForm->FLeft + 79, y = PhoneRechargeForm->FTop + 48;
  EXPECT_EQ(FFrame.Pixel(x + 8, y + 8), 0x0000);
  EXPECT_EQ(FFrame.Pixel(x + 7, y + 8), 0xFFFF);
  Click(*PhoneRechargeForm->FCloseButton);
  MenuHandler->FlushQueues();
  EXPECT_FALSE(PhoneRechargeForm);

  // The assistant's menu shows the batch window; three lines, the second
  // one's password too short.
  uint16_t f12 = VK_F12;
  Form1->FormKeyDown(f12, 0);
  FDesktop.Click(OnDesktop("内挂"), "N3");
  const std::string batch = OnDesktop("批量冲");
  ASSERT_TRUE(FDesktop.FindForm(batch) && FDesktop.FindForm(batch)->Visible);
  FDesktop.Type(batch, "Memo1", "PC00000001 pass000001\nPC00000002 short\nPC00000003 pass000003");
  FDesktop.Click(batch, "Button1");
  EXPECT_FALSE(BatchControl("Button1").Enabled);
  EXPECT_EQ(BatchControl("Button1").Text, OnDesktop("正在冲卡"));
  Wait(300);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  // "Too fast": the same card again, not before 300 ms.
  ASSERT_TRUE(RunUntil([] { return Form4->FState == 1; })) << gateway.Output();
  EXPECT_EQ(BatchControl("Memo2").Text, OnDesktop("冲卡开始"));
  Wait(299);
  EXPECT_EQ(Form4->FState, 1);
  Wait(1);
  EXPECT_EQ(Form4->FState, 2);
  ASSERT_TRUE(RunUntil([] { return Form4->FState == 1; })) << gateway.Output();
  Wait(300);
  ASSERT_TRUE(RunUntil([] { return Form4->FState == 1 && Form4->FSentIndex == 2; })) << gateway.Output();
  Wait(300);
  EXPECT_EQ(Form4->FState, 3);
  Later(20);
  EXPECT_TRUE(BatchControl("Button1").Enabled);
  EXPECT_EQ(BatchControl("Memo2").Text,
            OnDesktop("冲卡开始") + "\n" + OnDesktop("PC00000001 成功") + "\n" + OnDesktop("PC00000003 成功") +
                "\n" + OnDesktop("冲卡完毕！"));
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
