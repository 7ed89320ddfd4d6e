/*
 * Drives the login and password setup windows as the stage controller makes them, with a fake
 * socket as the connection, and tries their text checks alone. The fixture sets the gateway and
 * account globals, then moves the stage from opening to login, which creates both windows. Tests
 * fill fields, submit, and play the server's part through Socket->OnConnect and Stage->Dispatch.
 * Results are read from the windows, the stage and Commute's throttled queue.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/wb_commute.h"
#include "net/wb_netcommon.h"
#include "platform/app.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "shell/wb_game.h"
#include "shell/wb_loginform.h"
#include "shell/wb_stage.h"
#include "testkit/fake_socket.h"
#include "testkit/stage_fixture.h"
#include "ui/wb_menu_controls.h"

namespace {

class LoginWindow : public StageFixture {
protected:
  void SetUp() override {
    StageFixture::SetUp();
    FSavedHost = GatewayHost;
    FSavedPort = GatewayPort;
    FSavedAccount = AccountPrefix;
    GatewayHost = "127.0.0.1";
    GatewayPort = 7100;
    AccountPrefix = "launcher";
    // Ends the opening stage and enters login. The globals must be set before this, because the
    // login window takes the launcher's account when it is made.
    Stage->LeaveStage();
  }
  void TearDown() override {
    // The globals outlive the fixture; without this, later tests in the process would see these
    // values.
    GatewayHost = FSavedHost;
    GatewayPort = FSavedPort;
    AccountPrefix = FSavedAccount;
    StageFixture::TearDown();
  }
  Twb_LoginForm& Form() { return *Stage->FLoginForm; }
  // The player types both fields and presses OK.
  void SubmitTexts(const std::string& Account, const std::string& Password) {
    Form().SetFields(Account, Password);
    Form().Submit();
  }

  std::string FSavedHost, FSavedAccount;
  int32_t FSavedPort = 0;
};

}  // namespace

TEST(LoginChecks, FieldsAreCheckedInOrder) {
  struct Case {
    const char* Account;
    const char* Password;
    const char* Error;
  } cases[] = {
      {"", "", "账号未填写"},
      {"abc", "", "账号或密码太简单,请重新输入"},
      {"abcd", "", "密码未填写"},
      {"abcd", "1234", "账号或密码太简单,请重新输入"},
      {"abcd", "12345", nullptr},
  };
  for (const Case& c : cases) {
    const char* error = Twb_LoginForm::CheckFields(c.Account, c.Password);
    // Lengths 3 and 4 bracket the account's limit, 4 and 5 the password's. EXPECT_STREQ accepts
    // nullptr only against nullptr, so the last case proves that both texts pass.
    EXPECT_STREQ(error, c.Error) << c.Account << "/" << c.Password;
  }
}

TEST_F(LoginWindow, OnlySubmitsThatPassTheChecksCount) {
  // A submit that fails a check opens nothing and counts nothing.
  SubmitTexts("abc", "secret1");
  EXPECT_EQ(Form().FBusy, 1) << "until the box is closed";
  EXPECT_EQ(CloseMessageBox(), "账号或密码太简单,请重新输入");
  EXPECT_EQ(Form().FSubmits, 0);
  EXPECT_EQ(Form().FBusy, 0) << "the box's OK gives the window back";
  EXPECT_FALSE(Socket->FOpened);

  // The next good submit is the first: it opens the connection to the gateway.
  SubmitTexts("test01", "secret1");
  EXPECT_TRUE(Socket->FOpened);
  EXPECT_EQ(Stage->FHost, "127.0.0.1");
  EXPECT_EQ(Stage->FPort, 7100);
  EXPECT_EQ(Stage->FConnecting, 1);
  // A second press while waiting: ignored.
  SubmitTexts("test01", "secret1");
  EXPECT_EQ(Form().FSubmits, 1);

  // After a refusal the login goes again on the open connection.
  Socket->FLinked = true;
  // Plays the connection coming up, which queues the first login. Emptying the queue next lets the
  // size check below count only the repeated login.
  Socket->OnConnect(*Socket);
  Commute->FThrottledQueue.clear();
  // The explicit length keeps the leading zero byte; a plain literal would end before the 8.
  Stage->Dispatch(1, std::string("\0\x08", 2));
  EXPECT_EQ(CloseMessageBox(), "密码错误");
  EXPECT_EQ(Form().FBusy, 0);
  EXPECT_EQ(Form().FPasswordEdit->FText, "") << "the password field is cleared";
  SubmitTexts("test01", "secret2");
  EXPECT_EQ(Form().FSubmits, 2);
  ASSERT_EQ(Commute->FThrottledQueue.size(), 1u);
  EXPECT_EQ(Commute->FThrottledQueue[0].substr(0, 2), std::string("\x01\x00", 2));
}

TEST_F(LoginWindow, ANumericAccountGoesOutWithTheLaunchersPrefix) {
  SubmitTexts("12345", "secret1");
  Socket->FLinked = true;
  Socket->OnConnect(*Socket);
  ASSERT_EQ(Commute->FThrottledQueue.size(), 1u);
  // After 01 00 comes a length, low byte first: 16, the 8 bytes of "launcher" plus 12345 padded
  // with zeros to 8 digits. With the 4 bytes before it that makes the 20 compared.
  EXPECT_EQ(Commute->FThrottledQueue[0].substr(0, 20), std::string("\x01\x00\x10\x00", 4) + "launcher00012345");
}

TEST_F(LoginWindow, FieldsTakeTenBytesAndEnterLeadsToTheSubmit) {
  Form().SetFields("", "");
  MenuHandler->FocusControl(Form().FAccountEdit);
  for (char c : std::string("abcdefghijk")) MenuHandler->CharInput(uint8_t(c));
  EXPECT_EQ(Form().FAccountEdit->FText, "abcdefghij") << "the 11th byte is refused";
  uint16_t enter = VK_RETURN;
  MenuHandler->KeyDown(enter, 0);
  EXPECT_EQ(MenuHandler->FFocused, Form().FPasswordEdit);
  for (char c : std::string("secret1")) MenuHandler->CharInput(uint8_t(c));
  // KeyDown takes the key by reference and may change it, so it is set again.
  enter = VK_RETURN;
  MenuHandler->KeyDown(enter, 0);
  EXPECT_EQ(Form().FSubmits, 1);
  EXPECT_TRUE(Socket->FOpened);
}

TEST_F(LoginWindow, ResetRestoresTheLauncherAccountAfterAnUnknownAccount) {
  EXPECT_EQ(Form().FAccountEdit->FText, "launcher");
  Form().SetFields("other", "pw");
  // Set by hand in place of a server refusal: reason 8 keeps the typed account, reason 2 below
  // brings the launcher's back.
  Form().FLastError = 8;
  Form().ErrorClosed();
  EXPECT_EQ(Form().FAccountEdit->FText, "other");
  EXPECT_EQ(Form().FPasswordEdit->FText, "");
  Form().FLastError = 2;
  Form().ErrorClosed();
  EXPECT_EQ(Form().FAccountEdit->FText, "launcher");
}

TEST(PasswordSetupChecks, TheFourTexts) {
  const std::string gb6 = GB("密码") + "AB";  // two double-byte characters: 6 bytes
  struct Case {
    std::string Texts[4];
    int32_t Error;
  } cases[] = {
      {{"SECRET1", "SECRET2", "SECOND1", "SECOND1"}, 1},
      {{"SECRET1", "SECRET1", "SECOND1", "SECOND2"}, 2},
      {{"12345", "12345", "SECOND1", "SECOND1"}, 3},
      {{"12345678901", "12345678901", "SECOND1", "SECOND1"}, 3},
      {{"SEC RET", "SEC RET", "SECOND1", "SECOND1"}, 3},
      {{"SECRET1", "SECRET1", "12345", "12345"}, 4},
      {{"SECRET1", "SECRET1", "SECOND\x01", "SECOND\x01"}, 4},
      {{"123456", "123456", "1234567890", "1234567890"}, 0},
      {{gb6, gb6, "SECOND1", "SECOND1"}, 0},
  };
  // The limits count bytes: 5 and 11 are refused, 6 and 10 accepted, and gb6 passes with only four
  // characters.
  for (const Case& c : cases) EXPECT_EQ(Twb_DarkCodeForm::CheckTexts(c.Texts), c.Error);
  EXPECT_FALSE(Twb_DarkCodeForm::IsValidText(""));
  // A lead byte takes its second byte with it, whatever that byte is.
  EXPECT_TRUE(Twb_DarkCodeForm::IsValidText("\xB0\x20x"));
}

TEST_F(LoginWindow, PasswordSetupShowsErrorsAndSubmitsOnce) {
  Twb_DarkCodeForm& form = *Stage->FDarkCodeForm;
  const auto submit = [&](const char* A, const char* B, const char* C, const char* D) {
    const char* texts[4] = {A, B, C, D};
    for (int i = 0; i < 4; ++i) form.FEdits[i]->FText = texts[i];
    form.Submit();
  };
  TickClock = 500000;
  // Upper-cased, the first two texts match, so error 1 is passed over and their 5 bytes give error
  // 3. The refusal must leave FSubmitted at 0, or the good submit below would be ignored.
  submit("abcde", "ABCDE", "second1", "second1");
  EXPECT_EQ(form.FShowingError, 1);
  EXPECT_EQ(form.FErrorPicture, MenuPictureNumber("psscope"));
  EXPECT_EQ(form.FErrorTime, 500000u);
  EXPECT_TRUE(Commute->FThrottledQueue.empty());
  // Letter case does not matter.
  // The picture goes after 2 seconds.
  TickClock += 1999;
  EXPECT_TRUE(form.ErrorShown());
  TickClock += 1;
  EXPECT_FALSE(form.ErrorShown());
  // Letter case does not matter; a second OK after the submit is ignored.
  submit("Secret1", "sECRET1", "second1", "SECOND1");
  submit("Secret1", "sECRET1", "second1", "SECOND1");
  ASSERT_EQ(Commute->FThrottledQueue.size(), 1u);
  // The request carries the texts in lower case, while the stage keeps them in upper case:
  // "Secret1" goes out as "secret1" and is kept as "SECRET1".
  EXPECT_EQ(Commute->FThrottledQueue[0], "X" + WordLenString("secret1") + WordLenString("second1"));
  EXPECT_EQ(Stage->FNewPassword, "SECRET1");
  EXPECT_EQ(Stage->FSecondPassword, "SECOND1");
}
