#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/dorv_form.h"
#include "net/wb_commute.h"
#include "net/wb_netcommon.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "shell/tables/sect_constants.h"
#include "shell/wb_game.h"
#include "testkit/chat_window.h"
#include "ui/wb_menu_type.h"
#include "shell/wb_loginform.h"
#include "shell/wb_newrole.h"
#include "shell/wb_stage.h"
#include "testkit/fake_socket.h"
#include "testkit/stage_fixture.h"
#include "world/wb_org.h"
#include "testkit/wire_frames.h"
#include "tools/account/wb_ctrl_expand.h"
#include "ui/wb_dialogs.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {


class LoginStage : public StageFixture {
protected:
  void SetUp() override {
    StageFixture::SetUp();
    Form1->FMatchMarker = MatchMarkerIdle;  // as the start leaves it
  }
  // A fresh start in the login stage with its windows.
  void Restart() {
    TearDown();
    SetUp();
    Stage->LeaveStage();
  }
  void WriteDataFile(const std::string& Name, const std::string& Bytes) {
    const std::string path = Data.Path() + Name;
    Files::ForceDirectories(path.substr(0, path.rfind('\\')));
    Files::WriteAllAtomic(path, Bytes);
  }
  void WriteAllDataFiles() {
    for (const char* name : ChecksumFiles) WriteDataFile(name, "\x01\x02\x03");
  }
  // The requests queued so far, emptied.
  std::vector<std::string> Queued() {
    std::vector<std::string> all(Commute->FThrottledQueue.begin(), Commute->FThrottledQueue.end());
    Commute->FThrottledQueue.clear();
    return all;
  }
  // Codes of the queued requests, emptied.
  std::vector<int> QueuedCodes() {
    std::vector<int> codes;
    for (const std::string& r : Queued()) codes.push_back(static_cast<uint8_t>(r[0]));
    return codes;
  }
  // An accepted login reply naming Name, with the rest R.
  static std::string Accepted(const std::string& Name, const std::string& Rest) {
    return Hex("01 11 22 33 44") + ByteLenString(Name) + Rest;
  }
  // The rest after a role name: text, 7 role bytes, id, then Tail.
  static std::string RoleRest(const std::string& Text, int32_t Id, const std::string& Tail) {
    return ByteLenString(Text) + Hex("01 02 03 04 05 06 07") + IntToLEBytes4(Id) + Tail;
  }
  // The rest after a no-role marker: a skipped string, 7 creation bytes, id,
  // then Tail (byte 11 and the variant byte).
  static std::string CreationRest(int32_t Id, const std::string& Tail) {
    return ByteLenString("skip") + Hex("15 16 17 18 19 1A 1B") + IntToLEBytes4(Id) + Tail;
  }
  int ServerKind() const {
    return Form1->FServerKind1 * 1 + Form1->FServerKind2 * 2 + Form1->FServerKind3 * 3 +
           Form1->FServerKind4 * 4;
  }
};

}  // namespace

TEST_F(LoginStage, RefusedLoginsShowTheirTextAndReturnOrEnd) {
  struct Case {
    uint8_t Reason;
    const char* Text;  // nullptr: no box
    bool Ends;         // the box's close ends the game
    bool Back;         // the box's close returns to the login input
  } cases[] = {
      {1, "账号登录错误", false, true},
      {2, "用户名不存在", false, true},
      {3, "账号或密码太简单,请重新输入", false, true},
      {8, "密码错误", false, true},
      {11, "帐号密码错误", true, false},
      {15, "帐号已有人使用", false, true},
      {16, "账号封停,不能登录", false, true},
      {17, "同一ip登陆帐号数超过阀值", false, true},
      {20, "客户端版本与服务器版本不匹配！", true, false},
      {25, "连接不到服务器", true, false},
      {30, "连接不到服务器", false, true},
      {51, "您所提供的认证资讯不规范", false, false},
      {52, "很抱歉，您属于未成年人，无法继续游戏，游戏即将结束。请您好好学习，天天向上。", true,
       false},
      {53, "账号信息错误", true, false},
      {54, "您已有身份证信息", true, false},
      {56, "身份证信息已被注册", false, false},
      {99, nullptr, false, false},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    EnterLoginConnected();
    Stage->FLoginForm->FBusy = 1;
    Stage->Dispatch(1, std::string(1, '\0') + static_cast<char>(c.Reason));
    EXPECT_EQ(Stage->FLoginForm ? Stage->FLoginForm->FLastError : -1, c.Reason);
    // 52 to 54 close the connection at once; the socket reports that close
    // on its next poll, and time passes before the player answers the box.
    const bool drops = c.Reason >= 52 && c.Reason <= 54;
    EXPECT_EQ(Socket->FCloses, drops ? 1 : 0) << int(c.Reason);
    if (drops) Socket->OnDisconnect(*Socket);
    TickClock += 60000;
    Stage->Tick();
    EXPECT_FALSE(FormClosed()) << "the box is up " << int(c.Reason);
    EXPECT_TRUE(Boxes.Utf8Texts.empty()) << "no second box hides it " << int(c.Reason);
    EXPECT_EQ(CloseMessageBox(), c.Text ? c.Text : "") << int(c.Reason);
    EXPECT_EQ(FormClosed(), c.Ends) << int(c.Reason);
    EXPECT_EQ(Stage->FSessionEnded, c.Ends ? 1 : 0) << int(c.Reason);
    // Back to the login input: the window takes submits again.
    EXPECT_EQ(Stage->FLoginForm->FBusy, c.Back ? 0 : 1) << int(c.Reason);
  }
}

TEST_F(LoginStage, IdentityReasonsOpenAndForgetTheRegistrationWindow) {
  Stage->LeaveStage();
  Stage->Dispatch(1, Hex("00 07"));
  ASSERT_TRUE(MonthCardForm3);
  EXPECT_TRUE(MonthCardForm3->FVisible);
  Stage->Dispatch(1, Hex("00 32"));  // 50: the check is under way, the window goes
  EXPECT_FALSE(MonthCardForm3);
  EXPECT_EQ(CloseMessageBox(), "");
}

TEST_F(LoginStage, AThreeByteAcceptedReplyChangesNothing) {
  Stage->LeaveStage();
  Stage->Dispatch(1, Hex("02 00 00"));
  EXPECT_EQ(Stage->FStage, TStage::Login);
  EXPECT_TRUE(Queued().empty());
}

TEST_F(LoginStage, ExistingRoleSendsChecksumsAndTheRoleStep) {
  Stage->LeaveStage();
  WriteAllDataFiles();
  // What the server set for an earlier login goes with the new one.
  Stage->SetFlagB(6400, true);
  Stage->FIdList[0] = 9;
  Stage->FIdCount = 1;
  Stage->FTableEntries[2][0] = 5;
  Stage->Dispatch(1, Accepted("Hero", RoleRest("title", 4711, "")));
  EXPECT_FALSE(Stage->TestFlagB(6400));
  EXPECT_FALSE(Stage->IsIdListed(9));
  EXPECT_EQ(Stage->FTableEntries[2][0], 0);
  const auto requests = Queued();
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[0].substr(0, 2), "t\x02");
  EXPECT_EQ(requests[0].size(), 2u + 68u);
  EXPECT_EQ(requests[1].substr(0, 2), "t\x01");
  EXPECT_EQ(requests[2], Hex("18 C9 00 00 00 05 00 00 00 A7 DE 05 00"));
  EXPECT_EQ(requests[3], Hex("19 01"));
  EXPECT_EQ(Stage->FNextStage, TStage::World);
  EXPECT_EQ(Stage->FSkipNewRole, 1);
  EXPECT_EQ(Stage->FRoleName1, "Hero");
  EXPECT_EQ(Stage->FRoleSlot, 1);
  EXPECT_EQ(Stage->FRoleStep, 1);
  EXPECT_EQ(Stage->FOwnId, 4711);
  EXPECT_EQ(Stage->FStage, TStage::Login) << "the world waits for message 30";
  // The seed bytes chose the session's marker place.
  EXPECT_EQ(Commute->FMarkerRow, int((0x44332211u) % 10));
}

TEST_F(LoginStage, AMissingDataFileLosesOnlyItsChecksumReply) {
  Stage->LeaveStage();
  // No data files at all: the role step and the next stage still follow.
  Stage->Dispatch(1, Accepted("Hero", RoleRest("", 7, "")));
  EXPECT_EQ(QueuedCodes(), (std::vector<int>{0x18, 0x19}));
  EXPECT_EQ(Stage->FNextStage, TStage::World);
  // Message 142 still sends no reply for a missing file.
  EXPECT_THROW(Stage->Dispatch(142, Hex("02")), EInOutError);
  EXPECT_TRUE(Queued().empty());
}

TEST_F(LoginStage, ServerVariantByteRule) {
  struct Case {
    const char* Name;
    std::string Rest;
    int Kind;  // 0 none, 1..4 A..D
  } cases[] = {
      // Role layout: the variant byte counts only when the rest is longer
      // than m + 13 bytes; values outside 1..4 set none.
      {"Hero", RoleRest("ab", 1, Hex("00")), 0},
      {"Hero", RoleRest("ab", 1, Hex("03 00")), 3},
      {"Hero", RoleRest("ab", 1, Hex("09 00")), 0},
      // Creation layout: byte 12 counts when the rest S has more than 12
      // bytes; a value outside 2..4 is A.
      {"^@kip?brum+7", CreationRest(1, Hex("00")), 0},
      {"^@kip?brum+7", CreationRest(1, Hex("00 04")), 4},
      {"^@kip?brum+7", CreationRest(1, Hex("00 09")), 1},
  };
  for (const Case& c : cases) {
    Restart();
    Stage->Dispatch(1, Accepted(c.Name, c.Rest));
    EXPECT_EQ(ServerKind(), c.Kind) << c.Name << " " << c.Rest.size();
  }
}

TEST_F(LoginStage, NegativeCharacterIdStopsAfterTheAcceptance) {
  Stage->LeaveStage();
  EXPECT_THROW(Stage->Dispatch(1, Accepted("^@kip?brum+!", CreationRest(-1, ""))), ERangeError);
  EXPECT_EQ(Stage->FPasswordThenCreate, 0);
  EXPECT_TRUE(Stage->FLoginForm->FVisible);
}

TEST_F(LoginStage, NewAccountGoesThroughPasswordSetupToCreation) {
  Stage->LeaveStage();
  Stage->Dispatch(1, Accepted("^@kip?brum+!", CreationRest(88, "")));
  EXPECT_EQ(Stage->FPasswordThenCreate, 1);
  EXPECT_EQ(Stage->FOwnId, 88);
  EXPECT_EQ(Stage->FBaseAttributes[0], 0x15);
  EXPECT_EQ(Stage->FBaseAttributes[6], 0x1B);
  EXPECT_FALSE(Stage->FLoginForm->FVisible);
  EXPECT_TRUE(Stage->FDarkCodeForm->FVisible);

  const char* texts[4] = {"secret1", "SECRET1", "second2", "second2"};
  for (int i = 0; i < 4; ++i) Stage->FDarkCodeForm->FEdits[i]->FText = texts[i];
  Stage->FDarkCodeForm->Submit();
  EXPECT_EQ(Queued(), std::vector<std::string>{"X" + WordLenString("secret1") +
                                               WordLenString("second2")});
  Stage->Dispatch(22, Hex("01"));
  EXPECT_EQ(Stage->FStage, TStage::Creation);
  ASSERT_TRUE(Stage->FNewRoleForm);
  EXPECT_EQ(Stage->FNewRoleForm->FAttr[6], 0x1B) << "the creation bytes are the base";
}

TEST_F(LoginStage, PasswordResults) {
  Stage->LeaveStage();
  // The second variant of the no-role reply goes straight to creation.
  Stage->Dispatch(1, Accepted("^@kip?brum+7", CreationRest(5, "")));
  EXPECT_EQ(Stage->FStage, TStage::Creation);

  Restart();
  // A role that must set its password first enters the world after it.
  Stage->FPassword = "ABC";
  Stage->Dispatch(1, Accepted("^@kip?brum+8", RoleRest("", 5, "")));
  EXPECT_EQ(Stage->FPasswordThenEnter, 1);
  EXPECT_TRUE(Stage->FDarkCodeForm->FVisible);
  Stage->SetNewPassword("NEWPASS");
  Stage->SetSecondPassword("SECOND");
  Stage->Dispatch(22, Hex("02"));  // repeat: the change request with the kept texts
  Stage->Dispatch(22, Hex("01"));
  const auto requests = Queued();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0], "\x14" + WordLenString("abc") + WordLenString("newpass") +
                             WordLenString("second"))
      << "the login password was abc";
  EXPECT_EQ(requests[2], Hex("19 01"));
  EXPECT_EQ(Stage->FNextStage, TStage::World);
  Stage->Dispatch(22, Hex("00"));
  EXPECT_EQ(CloseMessageBox(), "第一次设定密码失败，游戏即将结束");
  EXPECT_TRUE(FormClosed());
}

TEST_F(LoginStage, PasswordChangeResultsInTheWorldAreNotices) {
  EnterWorld();
  Stage->Dispatch(22, Hex("00"));
  Stage->Dispatch(22, Hex("01"));
  ASSERT_EQ(QueuedNotices().size(), 2u);
  EXPECT_EQ(QueuedNotices()[0].Text, GB("更改密码失败"));
  EXPECT_EQ(QueuedNotices()[1].Text, GB("更改密码成功"));
  const char* const endings[] = {"设定暗码失败，游戏即将结束",
                                 "设定暗密码与原先暗密码相同,请重新设定",
                                 "设定密码与原先密码相同,请重新设定"};
  for (uint8_t result : {3, 4, 5}) {
    Stage->Dispatch(22, std::string(1, char(result)));
    EXPECT_EQ(CloseMessageBox(), endings[result - 3]);
  }
  EXPECT_TRUE(FormClosed());
}

TEST_F(LoginStage, DisconnectNotices) {
  EnterWorld();
  Stage->FOwnId = 500;
  wb_Mans->AddMan(600);
  PlayerManager = std::make_unique<Twb_PlayerManager>();
  PlayerManager->Add(600);
  // Another player: his man and record go.
  Stage->Dispatch(5, IntToLEBytes4(600) + Hex("0A"));
  EXPECT_EQ(wb_Mans->IndexOf(600), -1);
  EXPECT_EQ(PlayerManager->IndexOf(600), -1);
  // Id 0 runs no reaction.
  Stage->Dispatch(5, IntToLEBytes4(0) + Hex("0A"));
  EXPECT_EQ(CloseMessageBox(), "");
  EXPECT_EQ(Stage->FSessionEnded, 0);
  // Reason 3 in the world: the paid time is over, the game ends (the
  // expired-account window belongs to the login); the connection stays.
  Stage->Dispatch(5, IntToLEBytes4(500) + Hex("03"));
  EXPECT_FALSE(SaveMonthCardForm);
  EXPECT_EQ(Socket->FCloses, 0);
  EXPECT_EQ(Stage->FSessionEnded, 1);
  MessageForm->FCaption.clear();
  MessageForm->FOnClose.Clear();

  struct Case {
    std::string Tail;
    const char* Text;
  } cases[] = {
      {Hex("02"), "游戏版本不对，请更新最新游戏"},
      {Hex("04"), "密码错误，游戏即将结束"},
      {Hex("05 2C 01"), "帐号被锁，请等待约300分钟再执行游戏"},
      {Hex("0A"), "帐号已有人使用，游戏即将结束"},
      {Hex("D6"), "在安全区停留过久,请重新进入"},
      {Hex("D7"), "离开竞技场"},
      {Hex("63"), "server connected broken. type: 99"},
  };
  for (const bool world : {true, false}) {
    for (const Case& c : cases) {
      TearDown();
      SetUp();
      if (world)
        EnterWorld();
      else
        EnterLoginConnected();
      Stage->FOwnId = 500;
      Stage->Dispatch(5, IntToLEBytes4(500) + c.Tail);
      EXPECT_EQ(Socket->FCloses, 1) << "the connection is dropped " << c.Text;
      // The socket reports the client's own close on its next poll, and time
      // passes before the player answers the box: no lost-connection box
      // hides it and the game waits for its OK.
      Socket->OnDisconnect(*Socket);
      TickClock += 60000;
      Stage->Tick();
      EXPECT_FALSE(FormClosed()) << "the box is up " << c.Text << " world " << world;
      EXPECT_TRUE(Boxes.Utf8Texts.empty()) << "no second box " << c.Text << " world " << world;
      EXPECT_EQ(CloseMessageBox(), c.Text);
      EXPECT_EQ(Stage->FSessionEnded, 1);
      EXPECT_TRUE(FormClosed());
    }
  }
}

TEST_F(LoginStage, CreationNameResult) {
  Stage->LeaveStage();
  Stage->Dispatch(1, Accepted("^@kip?brum+7", CreationRest(5, "")));
  Twb_NewRoleForm& form = *Stage->FNewRoleForm;
  form.FSubmitted = 1;
  form.FNicknameEdit->FText = "Nick";
  Stage->SendNameStep("Lin");
  EXPECT_EQ(Queued(), std::vector<std::string>{Hex("20 01") + "Lin"});
  EXPECT_EQ(Stage->FRoleName1, "Lin");
  // Taken: a box and the window takes the button again.
  Stage->Dispatch(37, Hex("01"));
  EXPECT_EQ(CloseMessageBox(), "此名字已有人使用");
  EXPECT_EQ(form.FSubmitted, 0);
  EXPECT_TRUE(Queued().empty());
  // Free: the client information and the role request with the creation body.
  Stage->Dispatch(37, Hex("00"));
  const auto requests = Queued();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0][0], 0x18);
  EXPECT_EQ(requests[1], Hex("19 01") + form.BuildCreateBody());
  EXPECT_EQ(requests[1].substr(2, 6), Hex("19 05 03") + "Lin");
}

TEST_F(LoginStage, AccountMessages) {
  Stage->LeaveStage();
  Stage->Dispatch(255, "abcd");
  EXPECT_EQ(CloseMessageBox(), "4");
  Stage->Dispatch(157, Hex("02"));
  EXPECT_EQ(CloseMessageBox(), "剩余点数不足以转成月费");
  Stage->Dispatch(148, IntToLEBytes4(77) + Hex("00"));
  EXPECT_EQ(Stage->FReferrerValue, 77);
  Stage->Dispatch(54, Hex("01"));
  EXPECT_FALSE(FormClosed());
  EXPECT_EQ(CloseMessageBox(), "删除角色成功，游戏即将结束");
  EXPECT_TRUE(FormClosed());
}

TEST_F(LoginStage, HeadquartersHoldersAndTheDeletedRoleInTheWorld) {
  EnterWorld();
  OrgManager->FHqOrgIds[7] = 99;
  Stage->Dispatch(157, Hex("06 02 05 00 06 00"));
  EXPECT_EQ(OrgManager->FHqOrgIds[0], 5);
  EXPECT_EQ(OrgManager->FHqOrgIds[1], 6);
  EXPECT_EQ(OrgManager->FHqOrgIds[7], 99);
  // Nine ids: the ninth gives the sea headquarters its holder.
  std::string nine = Hex("06 09");
  for (int i = 1; i <= 9; ++i) nine += char(10 + i) + std::string(1, '\0');
  Stage->Dispatch(157, nine);
  EXPECT_EQ(OrgManager->FHqOrgIds[7], 18);
  EXPECT_EQ(OrgManager->FHqOrgIds[8], 19);
  // Ten ids: the tenth ends the handler, the first nine stay.
  std::string ten = Hex("06 0A");
  for (int i = 1; i <= 10; ++i) ten += char(20 + i) + std::string(1, '\0');
  EXPECT_THROW(Stage->Dispatch(157, ten), std::exception);
  EXPECT_EQ(OrgManager->FHqOrgIds[0], 21);
  EXPECT_EQ(OrgManager->FHqOrgIds[8], 29);
  EXPECT_THROW(Stage->Dispatch(157, Hex("06 03 01 00")), std::exception);
  EXPECT_EQ(OrgManager->FHqOrgIds[0], 1);
  // The box of the deleted role closes through the command window.
  Stage->Dispatch(54, Hex("01"));
  EXPECT_EQ(CloseMessageBox(), "删除角色成功，游戏即将结束");
  EXPECT_TRUE(FormClosed());
}

TEST_F(LoginStage, ReferrerPromptAndPointsQuestionAnswerWithRequests) {
  Stage->LeaveStage();
  Stage->FAccount = "12345";
  Stage->Dispatch(148, IntToLEBytes4(70) + Hex("01"));
  ASSERT_TRUE(TextInputForm);
  EXPECT_EQ(TextInputForm->FPrompt, GB("请输入给你正式版游戏光碟的玩家ID"));
  // Not a positive number: the same prompt again; then an id.
  TextInputForm->FEditor->SetText("abc");
  TextInputForm->OKClick();
  EXPECT_TRUE(Queued().empty());
  TextInputForm->FEditor->SetText("4711");
  TextInputForm->OKClick();
  EXPECT_EQ(Queued(), std::vector<std::string>{"y" + IntToLEBytes4(4711) + IntToLEBytes4(75)});
  // Cancel sends the own account read as a number.
  Stage->Dispatch(148, IntToLEBytes4(70) + Hex("01"));
  TextInputForm->CancelClick();
  EXPECT_EQ(Queued(), std::vector<std::string>{"y" + IntToLEBytes4(12345) + IntToLEBytes4(75)});

  // Points to a monthly fee: asked, and OK confirms.
  Stage->Dispatch(157, Hex("01"));
  ASSERT_TRUE(OKCancelForm);
  EXPECT_EQ(OKCancelForm->FPrompt, GB("点数确定要转成月费吗？"));
  OKCancelForm->OKClick();
  EXPECT_EQ(Queued(), std::vector<std::string>{Hex("7F 02")});
  OKCancelForm->CancelClick();
  MenuHandler->SetModal(false, nullptr);

  // Before 1 June 2003 the months are chosen from a list instead.
  ScopedTestClock clock;
  clock->SetLocalTime(LocalTime{2003, 5, 31, 23, 59, 0});
  Stage->Dispatch(157, Hex("01"));
  ASSERT_TRUE(Dorv_Form);
  EXPECT_TRUE(Dorv_Form->FVisible);
  EXPECT_EQ(Dorv_Form->Title, GB("请选择要转的月数"));
  EXPECT_EQ(Dorv_Form->Rows, (std::vector<std::string>{GB("1 个月"), GB("3 个月")}));
  EXPECT_TRUE(Queued().empty());
  // The chosen row converts the points: one month, or three.
  Dorv_Form->OnChoose(1);
  EXPECT_EQ(Queued(), std::vector<std::string>{Hex("7F 02")});
  Dorv_Form->OnChoose(2);
  EXPECT_EQ(Queued(), std::vector<std::string>{Hex("7F 02 03")});
}

// An expired account's card of the GF or GD batches offers the stored points
// in the list pop-up; the card goes to it as its prefix, eight digits, "@#@"
// and the password padded to 10 bytes, and the choice is confirmed.
TEST_F(LoginStage, ExpiredAccountCardsOfTheTwoPointsBatchesGoThroughTheListPopup) {
  struct Case {
    const char* Card;
    const char* Sent;
  } cases[] = {{"gf12", "GF00000012"}, {"GD253100", "GD00253100"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Card);
    Restart();
    Stage->FOwnId = 500;
    Stage->Dispatch(5, IntToLEBytes4(500) + Hex("03"));
    ASSERT_TRUE(SaveMonthCardForm);
    SaveMonthCardForm->FCardEditor->SetText(c.Card);
    SaveMonthCardForm->FPasswordEditor->SetText("pw");
    SaveMonthCardForm->FOKButton->MouseDown(0, 0, 0);
    EXPECT_FALSE(SaveMonthCardForm);
    ASSERT_TRUE(Dorv_Form);
    EXPECT_TRUE(Dorv_Form->FVisible);
    EXPECT_EQ(Dorv_Form->Rows, std::vector<std::string>{GB("1.『储值点数』")});
    EXPECT_EQ(Dorv_Form->RowTexts, (std::vector<std::string>{c.Sent, "pw        "}));
    Dorv_Form->OnChoose(1);
    ASSERT_TRUE(OKCancelForm);
    EXPECT_EQ(OKCancelForm->FPrompt, GB("确定选择「储值点数」"));
    OKCancelForm->OKClick();
    EXPECT_TRUE(Queued().empty()) << "a card top-up from these windows sends nothing";
    MenuHandler->SetModal(false, nullptr);
  }
}

TEST_F(LoginStage, ChecksumModesAndTheBlockBoundary) {
  Stage->LeaveStage();
  WriteDataFile("a.dat", "");
  WriteDataFile("b.dat", Hex("10 20"));
  WriteDataFile("c.dat", Hex("01 01 01"));
  WriteDataFile("d.dat", Hex("FF 7F 0F"));
  // 8000 bytes of zeros and then 1, 1: the numbering starts again at 1 after
  // the first block, so the two bytes count -1 and +2 in mode 2.
  WriteDataFile("e.dat", std::string(8000, '\0') + Hex("01 01"));
  WriteDataFile("f.dat", std::string(8000, '\x01'));
  struct Case {
    const char* File;
    uint8_t Mode;
    int32_t Sum;
  } cases[] = {
      {"a.dat", 0, 0},    {"a.dat", 1, 0},    {"a.dat", 2, 0},
      {"b.dat", 1, 0},    {"c.dat", 2, 2},    {"c.dat", 0, 3},
      {"d.dat", 0, 45},   {"d.dat", 1, 0xFE - 0x7F + 0x1E},
      {"e.dat", 2, 1},    {"e.dat", 1, 1},    {"e.dat", 3, 0},
      // 8000 bytes in one read, then an empty one: mode 1 of 4000 pairs
      // (-2 + 1) is -4000, sent as its absolute value.
      {"f.dat", 1, 4000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FileChecksum(c.File, c.Mode), c.Sum) << c.File << " mode " << int(c.Mode);
  EXPECT_THROW(FileChecksum("missing.dat", 1), EInOutError);

  // Message 142 answers in its mode: 't', the mode, 17 sums; mode 3 sums nothing.
  WriteAllDataFiles();
  Stage->Dispatch(142, Hex("03"));
  EXPECT_EQ(Queued(), std::vector<std::string>{"t\x03" + std::string(68, '\0')});
  Stage->Dispatch(142, Hex("00"));
  std::string sums;
  for (int i = 0; i < 17; ++i) sums += IntToLEBytes4(6);
  EXPECT_EQ(Queued(), std::vector<std::string>{std::string("t\0", 2) + sums});
}

TEST_F(LoginStage, ARefusedReferrerAnswerLetsTheEndingBoxShow) {
  // The referrer prompt holds a value whose answer a non-negative field
  // refuses; the box of a game-ending refusal displaces the prompt, whose
  // Cancel answer then sends nothing, and the box still shows and quits.
  Stage->LeaveStage();
  Stage->FAccount = "12345";
  Stage->Dispatch(148, IntToLEBytes4(-10) + Hex("01"));
  ASSERT_TRUE(TextInputForm && MenuHandler->FModalForm == TextInputForm.get());
  EXPECT_NO_THROW(Stage->Dispatch(1, Hex("00 0B")));
  EXPECT_TRUE(Queued().empty()) << "the refused referrer request is not sent";
  EXPECT_EQ(MenuHandler->FModalForm, MessageForm.get());
  MenuHandler->FlushQueues();
  EXPECT_TRUE(MessageForm->FVisible);
  EXPECT_EQ(CloseMessageBox(), "帐号密码错误");
  EXPECT_TRUE(FormClosed());
}

TEST_F(LoginStage, TheMessageBoxShownTwiceInOneDrainStaysModal) {
  Stage->LeaveStage();
  Receive(255, "ab");
  Receive(255, "abc");
  Stage->Tick();
  EXPECT_TRUE(MessageForm->FVisible);
  EXPECT_EQ(MenuHandler->FModal, 1);
  EXPECT_EQ(MenuHandler->FModalForm, MessageForm.get());
  EXPECT_EQ(CloseMessageBox(), "3");
}

TEST_F(LoginStage, ALoginResultOutsideLoggingInIsIgnored) {
  EnterWorld();
  Stage->Dispatch(1, Hex("00 0B"));  // a refusal that would end the game
  Stage->Dispatch(1, Accepted("Lin", RoleRest("t", 9, "")));
  EXPECT_EQ(CloseMessageBox(), "");
  EXPECT_FALSE(FormClosed());
  EXPECT_EQ(Stage->FStage, TStage::World);
  EXPECT_EQ(Stage->FNextStage, TStage::Closing);
  EXPECT_TRUE(Queued().empty());

  // On the way to a match server the world takes the login result.
  Stage->FMatchWait = 1;
  Stage->Dispatch(1, Accepted("Lin", RoleRest("t", 9, "")));
  EXPECT_EQ(Stage->FNextStage, TStage::World);
  EXPECT_EQ(Stage->FOwnId, 9);
}

TEST_F(LoginStage, TheLoginWindowTouchesTheMarkerFile) {
  const std::string marker = Data.Path() + "prlfile\\login.dat";
  Gorp_ForTeststr = std::make_unique<TGorp_ForTeststr>();
  // Without the folder "prlfile" the file cannot be made: the login goes on.
  Stage->LeaveStage();
  Stage->FLoginForm->SetFields("abcd", "secret");
  EXPECT_NO_THROW(Stage->FLoginForm->Submit());
  EXPECT_EQ(Stage->FConnecting, 1);
  EXPECT_FALSE(Files::FileExists(marker));

  WriteDataFile("prlfile\\login.dat", "old");
  Restart();
  EXPECT_EQ(Files::ReadAll(marker), "old") << "looked at, not changed";
  // A submit the checks refuse leaves it; one that passes empties it.
  Stage->FLoginForm->Submit();
  CloseMessageBox();
  EXPECT_EQ(Files::ReadAll(marker), "old");
  Stage->FLoginForm->SetFields("abcd", "secret");
  Stage->FLoginForm->Submit();
  EXPECT_EQ(Files::ReadAll(marker), "");
  Gorp_ForTeststr.reset();
}
