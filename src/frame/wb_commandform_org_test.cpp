// The organisation and sect commands: the founding's recommendation, what a
// leader may not do, the officers' ranks, the diplomacy names, the query
// throttle and the headquarters of command 5028.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/wb_commandform.h"
#include "frame/wb_commandform_fixture.h"
#include "platform/gb_text.h"
#include "social/org/org_online_form.h"
#include "social/org/org_rank_list_form.h"
#include "social/org/org_rule_form.h"
#include "social/org/wb_orgrankform.h"
#include "testkit/wire_frames.h"
#include "ui/dorv_textinput.h"
#include "ui/server_lists.h"
#include "ui/tul_textinput.h"
#include "ui/wb_dialogs.h"
#include "world/wb_org.h"

namespace {

using Strings = std::vector<std::string>;

class OrgCommands : public CommandMenu {
protected:
  OrgCommands() {
    OrgManager = std::make_unique<Twb_OrgManager>();
    Org = OrgManager->GetOrg(OrgManager->Add(7));
    Org->FName = "Tigers";
  }
  ~OrgCommands() override {
    ExpelGang.reset();
    OrgManager.reset();
  }
  // The own character in organisation 7 with Rank (0: no member place).
  void Join(int32_t Rank) {
    PlayerRecord(1001).FOrgId = 7;
    Org->FMembers[1] = {Rank ? 1001 : 0, Rank};
  }
  Twb_Organization* Org = nullptr;
};

TEST_F(OrgCommands, FoundingShowsTheRecommendationStillMissing) {
  OwnRole->FFame = 150;
  OwnRole->FRecommendation = 26;
  RunCommandNo(5001);
  EXPECT_EQ(TakeNotices(), Strings{GB("举荐值尚少") + "4"});
  OwnRole->FRecommendation = 30;
  RunCommandNo(5001);
  EXPECT_TRUE(TakeNotices().empty());
  EXPECT_EQ(TextInputForm->FPrompt, GB("请输入组织的名称"));
}

TEST_F(OrgCommands, ALeaderNeitherLeavesNorDeposes) {
  Join(1);
  RunCommandNo(5016);
  RunCommandNo(5018);
  EXPECT_EQ(TakeNotices(), (Strings{GB("帮主不能脱离组织"), GB("帮主无罢免权")}));
  EXPECT_TRUE(TakeRequests().empty());
}

TEST_F(OrgCommands, RankFourRecruitsAndExpelsRankFiveDoesNot) {
  Join(5);
  RunCommandNo(5013);
  RunCommandNo(5014);
  EXPECT_EQ(TakeNotices(), (Strings{GB("无权招收帮众"), GB("无权开除帮众")}));
  Join(4);
  RunCommandNo(5013);
  EXPECT_EQ(TextInputForm->FPrompt, GB("请输入要招收的帮众名字"));
  TextInputForm->CancelClick();  // a modal input stops every command
  RunCommandNo(5014);
  ASSERT_TRUE(ExpelGang);
  EXPECT_TRUE(ExpelGang->FVisible);
  EXPECT_TRUE(TakeNotices().empty());
}

TEST_F(OrgCommands, TheOwnNameIsRefusedTrimmedButAnAllianceTakesItAsTyped) {
  Join(1);
  M().WarOrgEntered(true, "Tigers ");
  M().EndAllianceOrgEntered(true, "Tigers ");  // silently
  M().PeaceOrgEntered(true, "  ");
  EXPECT_EQ(TakeNotices(), (Strings{GB("不能跟自己宣战"), GB("组织名字不能空白")}));
  M().AllianceOrgEntered(true, "Tigers ");
  M().WarOrgEntered(true, " Lions ");
  EXPECT_EQ(TakeRequests(), (Strings{Hex("88 04") + "Tigers ", Hex("88 01") + " Lions "}));
}

TEST_F(OrgCommands, TheMergerAsksWithTheOrganisationListInput) {
  Join(1);
  Tul_TextInputForm = std::make_unique<Ttul_TextInputForm>();
  RunCommandNo(5026);
  EXPECT_EQ(Tul_TextInputForm->FKind, 2);
  EXPECT_EQ(Tul_TextInputForm->FPrompt, GB("请输入欲合并组织的名称(可点选下拉按钮看组织清单)"));
  EXPECT_FALSE(Dorv_TextInputForm);
  Tul_TextInputForm->FEditor->SetText("Lions");
  Tul_TextInputForm->OKClick();
  EXPECT_EQ(TakeRequests(), Strings{Hex("4F 04") + "Lions"});
  Tul_TextInputForm.reset();
}

TEST_F(OrgCommands, TheOfficersAndOnlineQueriesWaitASecond) {
  Join(3);
  RunCommandNo(5019);
  TickClock += 999;
  M().RunCommand(5019);
  M().RunCommand(5021);
  EXPECT_EQ(TakeRequests(), Strings{Hex("51 04")});
  TickClock += 1;
  M().RunCommand(5021);
  EXPECT_EQ(TakeRequests(), (Strings{Hex("24 05 01"), Hex("51 02")}));
}

TEST_F(OrgCommands, TheOnlineQueryWaitsWhileTheMembersWindowIsOpen) {
  Join(3);
  // The window as message 92 opens it.
  OrgManOnLine = std::make_unique<Twb_OrgManOnLine>();
  MenuHandler->AddForm(OrgManOnLine.get());
  OrgManOnLine->Open(Hex("02") + "P1" + Hex("03 01") + "T");
  // A confirm answered over it leaves the list open and the menu usable.
  ASSERT_TRUE(OKCancelForm);
  OKCancelForm->ShowConfirm(0, "?", [](bool, int32_t) {});
  OKCancelForm->OKClick();
  ASSERT_TRUE(OrgManOnLine);
  ASSERT_FALSE(MenuHandler->FModal);
  RunCommandNo(5019);
  EXPECT_TRUE(TakeRequests().empty());
  OrgManOnLine->OnClose();
  ASSERT_FALSE(OrgManOnLine);
  RunCommandNo(5019);
  EXPECT_EQ(TakeRequests(), Strings{Hex("51 04")});
}

TEST_F(OrgCommands, TheRulesAndOfficersQueriesWaitWhileTheirWindowsAreOpen) {
  Join(1);
  OrgRuleForm = std::make_unique<Twb_OrgRuleForm>();
  ViewOrgRankForm = std::make_unique<Twb_ViewOrgRankForm>();
  RunCommandNo(5002);
  RunCommandNo(5021);
  EXPECT_TRUE(TakeRequests().empty());
  OrgRuleForm.reset();
  ViewOrgRankForm.reset();
  TickClock += 5000;
  RunCommandNo(5002);
  EXPECT_EQ(TakeRequests(), (Strings{Hex("24 05 02"), Hex("51 03")}));
  TickClock += 1000;
  RunCommandNo(5021);
  EXPECT_EQ(TakeRequests(), (Strings{Hex("24 05 01"), Hex("51 02")}));
}

TEST_F(OrgCommands, WithoutAnOrganisationNoHeadquartersIsOwned) {
  OrgManager->FHqOrgIds[2] = 0;  // an unowned headquarters
  RunCommandNo(5028);
  EXPECT_EQ(TakeNotices(), Strings{GB("未拥有总坛,或未升级,不能使用此指令")});
  Join(2);
  OrgManager->FHqOrgIds[2] = 7;
  RunCommandNo(5028);
  EXPECT_EQ(TakeNotices(), Strings{GB("您不是帮主,无法使用此指令")});
}

}  // namespace

namespace {

// The sect members' names the server lists for the leader's chosen command
// go into the name input; the name picked warns that member and the choice
// is spent.
TEST_F(OrgCommands, TheSectMemberListAnswersTheLeadersChosenCommand) {
  M().FPendingSectCommand = 2;  // withdraw a warning
  const auto record = [](const std::string& Name) {
    return char(Name.size()) + Name + std::string(16 - Name.size(), '\0') + std::string(10, 'x');
  };
  OpenServerListPopup(255, 107, std::string("\x01\x00", 2) + record("ann"));
  ASSERT_TRUE(Dorv_TextInputForm);
  EXPECT_EQ(Dorv_TextInputForm->FPrompt, GB("请输入要取消警告门派人员的名字"));
  Dorv_TextInputForm->Choose(0);
  Dorv_TextInputForm->OK();
  EXPECT_EQ(M().FPendingSectCommand, 0);
  EXPECT_EQ(TakeRequests(), Strings{Hex("A1 1E") + "ann"});
  MenuHandler->RemoveForm(Dorv_TextInputForm.get());
  Dorv_TextInputForm.reset();
}

}  // namespace
