// The organisation and sect commands: the founding's recommendation, what a
// leader may not do, the officers' ranks, the diplomacy names, the query
// throttle, the headquarters of command 5028 and the sect help cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/wb_commandform.h"
#include "frame/wb_commandform_fixture.h"
#include "engine/wb_file.h"
#include "frame/dorv_form.h"
#include "frame/wb_tagbutton.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "social/org/org_online_form.h"
#include "social/org/org_rank_list_form.h"
#include "social/org/org_rule_form.h"
#include "social/org/wb_orgrankform.h"
#include "social/sect/my_faction_form.h"
#include "social/sect/simulate.h"
#include "testkit/simulate_writer.h"
#include "testkit/table_writers.h"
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

// Every organisation command that reaches the server, answered as the
// player answers its question: the bytes that leave. Bob (2002) is online
// outside any organisation, Ann (2003) is a rank-3 member of the own one.
TEST_F(OrgCommands, EachCommandSendsItsOwnRequest) {
  enum TAnswer { None, Text, Number, Confirm, Suggested, OrgList, SetRank, GiveTitle };
  const struct {
    int32_t Command, Rank;
    TAnswer Answer;
    const char* Typed;  // the name or amount typed, or "name@value"
    Strings Requests;
  } cases[] = {
      {5000, 3, Text, "Bob", {Hex("44 D2 07 00 00")}},
      {5001, 0, Text, "Lions", {Hex("45") + "Lions"}},
      {5002, 1, None, "", {Hex("24 05 02"), Hex("51 03")}},
      {5003, 1, Text, "Bob", {Hex("47 D2 07 00 00")}},
      {5004, 1, Text, "Lions", {Hex("88 01") + "Lions"}},
      {5005, 1, Text, "Lions", {Hex("88 02") + "Lions"}},
      {5006, 1, Text, "Lions", {Hex("88 03") + "Lions"}},
      {5007, 1, Suggested, "Lions", {Hex("88 04") + "Lions"}},
      {5008, 1, Suggested, "Lions", {Hex("88 05") + "Lions"}},
      {5009, 1, SetRank, "Ann@4", {Hex("48 D3 07 00 00 04")}},
      {5010, 1, Number, "500", {Hex("49 01 F4 01 00 00")}},
      {5011, 1, Confirm, "", {Hex("54")}},
      {5012, 1, GiveTitle, "Ann@Elder", {Hex("4D D3 07 00 00") + "Elder"}},
      {5013, 2, Text, "Bob", {Hex("4E D2 07 00 00")}},
      {5015, 3, Number, "300", {Hex("49 02 2C 01 00 00")}},
      {5016, 3, None, "", {Hex("51 01")}},
      {5017, 3, Confirm, "", {Hex("52 01")}},
      {5018, 3, None, "", {Hex("52 02")}},
      {5019, 3, None, "", {Hex("51 04")}},
      {5020, 2, None, "", {Hex("4F 07")}},
      {5021, 3, None, "", {Hex("24 05 01"), Hex("51 02")}},
      {5022, 3, None, "", {Hex("8C")}},
      {5023, 3, None, "", {Hex("93 01")}},
      {5025, 3, None, "", {Hex("93 06 81 25")}},  // in headquarters 9601
      {5026, 1, OrgList, "Lions", {Hex("4F 04") + "Lions"}},
      // The dissolution carries the password to the dissolution request
      // alone, never to the merger's acceptance.
      {5027, 1, Text, "secret", {Hex("4F 02") + "secret"}},
  };
  PlayerRecord(1001).FName = "Hero";
  PlayerRecord(2002).FName = "Bob";
  Twb_Player& ann = PlayerRecord(2003);
  ann.FName = "Ann";
  ann.FOrgId = 7;
  Org->FMembers[2] = {2003, 3};
  Own->SetMapId(9601);
  OwnRole->FFame = 150;
  OwnRole->FRecommendation = 30;
  Tul_TextInputForm = std::make_unique<Ttul_TextInputForm>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Command);
    Join(c.Rank);
    if (c.Rank == 0) PlayerRecord(1001).FOrgId = 0;
    RunCommandNo(c.Command);
    const std::string typed = c.Typed;
    const size_t at = typed.find('@');
    switch (c.Answer) {
      case None: break;
      case Text:
      case Number:
        TextInputForm->FEditor->SetText(typed);
        TextInputForm->OKClick();
        break;
      case Confirm: OKCancelForm->OKClick(); break;
      case Suggested:
        ASSERT_TRUE(Dorv_TextInputForm);
        Dorv_TextInputForm->FEditor->SetText(typed);
        Dorv_TextInputForm->OK();
        MenuHandler->RemoveForm(Dorv_TextInputForm.get());
        Dorv_TextInputForm.reset();
        break;
      case OrgList:
        Tul_TextInputForm->FEditor->SetText(typed);
        Tul_TextInputForm->OKClick();
        break;
      case SetRank:
      case GiveTitle:
        ASSERT_TRUE(OrgRankForm);
        OrgRankForm->FNameEditor->SetText(typed.substr(0, at));
        OrgRankForm->FValueEditor->SetText(typed.substr(at + 1));
        if (c.Answer == SetRank)
          OrgRankForm->OnSetRank();
        else
          OrgRankForm->OnGiveTitle();
        break;
    }
    EXPECT_EQ(TakeRequests(), c.Requests);
    TakeNotices();
    Flush();
  }
  Tul_TextInputForm.reset();
}

// The merger with the own organisation is refused here, with its notice.
TEST_F(OrgCommands, TheMergerRefusesTheOwnOrganisation) {
  Join(1);
  Tul_TextInputForm = std::make_unique<Ttul_TextInputForm>();
  RunCommandNo(5026);
  Tul_TextInputForm->FEditor->SetText("Tigers");
  Tul_TextInputForm->OKClick();
  EXPECT_TRUE(TakeRequests().empty());
  EXPECT_EQ(TakeNotices(), Strings{GB("你耍我呀,自己的组织怎么合并?!")});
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

namespace {

// Tab 6's last three cells walk through the sect help pages first; the OK
// of the help's final message goes on with the command the cell named.
class SectHelpCells : public CommandMenu {
protected:
  SectHelpCells() {
    // One page whose only choice ends the help.
    WriteFixtureFile(DataFolder + "dat\\Simulate.dat", SimulateFileBytes({{"page", {"done"}, {0}, ""}}));
  }
  ~SectHelpCells() override {
    Dorv_Simulate.reset();
    Dorv_MessageForm.reset();
    Dorv_MyFactionForm.reset();
    Dorv_Form.reset();
  }
  // The final choice, then the OK of the message it shows.
  static void FinishHelp() {
    TDorv_Simulate& help = *Dorv_Simulate;
    help.MouseDown(0, help.FLeft + 20, help.FTop + help.FRows[0] + 5);
    ASSERT_FALSE(Dorv_Simulate);
    ASSERT_TRUE(Dorv_MessageForm);
    EXPECT_EQ(Dorv_MessageForm->FText, "done");
    Dorv_MessageForm->Close();
  }
  static bool MasterMenuShown() {
    return Dorv_Form && Dorv_Form->FVisible && Dorv_Form->Title == GB("为人师表") &&
           Dorv_Form->Rows.size() == 7;
  }
};

TEST_F(SectHelpCells, EachCellOpensTheHelpAndItsOKGoesOnWithTheCellsCommand) {
  const struct {
    int32_t Index;
    const char* Caption;
    bool MasterMenu, SectMenu;
  } cases[] = {{25, "为人师表", true, false}, {26, "门派说明", false, false}, {27, "门派", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Caption);
    TickClock += 2000;
    M().SetVisible(true);
    M().TabClicked(6);
    Frame();
    Twb_CommandButton& button = *M().FButtons[(c.Index % 8) * Twb_CommandForm::Rows + c.Index / 8];
    EXPECT_EQ(button.FTag, 8000 + c.Index);
    EXPECT_NE(button.FPicture, -1);
    EXPECT_EQ(M().CellCaption(6, c.Index), GB(c.Caption));
    EXPECT_EQ(CommandHintText(button.FTag), "");  // beyond the bar's table 8
    button.MouseDown(0, 0, 0);
    for (int frame = 0; frame < 5; ++frame) Frame();
    EXPECT_FALSE(Dorv_Simulate);
    Frame();
    EXPECT_FALSE(M().FVisible);
    ASSERT_TRUE(Dorv_Simulate);
    EXPECT_EQ(M().FSectHelpCommand, c.Index - 24);
    EXPECT_FALSE(MasterMenuShown() || Dorv_MyFactionForm);
    FinishHelp();
    EXPECT_EQ(M().FSectHelpCommand, 0);
    EXPECT_EQ(MasterMenuShown(), c.MasterMenu);
    EXPECT_EQ(Dorv_MyFactionForm != nullptr, c.SectMenu);
    EXPECT_EQ(MenuHandler->FModal != 0, c.MasterMenu || c.SectMenu);
    if (Dorv_Form) Dorv_Form->Close();
    if (Dorv_MyFactionForm) Dorv_MyFactionForm->Close();
    Flush();
  }
  EXPECT_TRUE(TakeNotices().empty());
}

TEST_F(SectHelpCells, APanelCellKeepsTheCodeAndRunsItAfterTheCommonRefusals) {
  Twb_TagButton& cell = *ControlForm->FCommandCells[0];
  cell.SetTag(8027);
  EXPECT_EQ(cell.FPicture, M().CellPicture(6, 27));
  // A press a while after the last, once a frame has ended its pressed look.
  const auto press = [&cell] {
    TickClock += 2000;
    cell.PaintAndHitTest(*MenuHandler);
    cell.MouseDown(0, 0, 0);
  };
  // In a battle or in the jail the help does not open.
  SceneCtrl->FSceneMode = TSceneMode::Battle;
  press();
  SceneCtrl->FSceneMode = TSceneMode::OpenMap;
  SceneCtrl->FMapNo = 1802;
  press();
  EXPECT_EQ(TakeNotices(), (Strings{GB("战斗中，不得执行本指令"), GB("狱中不能使用任何指令")}));
  EXPECT_FALSE(Dorv_Simulate);
  SceneCtrl->FMapNo = 100;
  press();
  ASSERT_TRUE(Dorv_Simulate);
  EXPECT_EQ(M().FSectHelpCommand, 3);
  FinishHelp();
  EXPECT_TRUE(Dorv_MyFactionForm);
}

TEST_F(SectHelpCells, WithoutAHelpFileTheCommandGoesOnAtOnce) {
  // The help window has no close button: with nothing to read it must not
  // hold the player.
  Files::DeleteFile(DataFolder + "dat\\Simulate.dat");
  M().OpenSectHelp(3);
  EXPECT_FALSE(Dorv_Simulate);
  EXPECT_EQ(M().FSectHelpCommand, 0);
  EXPECT_TRUE(Dorv_MyFactionForm);
}

}  // namespace
