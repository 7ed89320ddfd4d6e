// Teams and organisations end to end: the headless stage plays the gateway
// scenario "teams_organisations" after the world entry, with the own
// character in place 1 of organisation 5 and Tiger (7) in place 9 beside
// him. Tiger's team takes him in and invites him; the rank list sets
// Tiger's rank through the rank window and its drop-down; rule 3 is edited
// and the rules go out on closing; an invitation to another organisation is
// accepted, its merge request answered with a password; the expulsion
// window sends an unknown name and then asks for the pick list. The gateway
// checks every request byte for byte; a frame of each window is written as
// a picture.
#include <gtest/gtest.h>

#include <string>

#include "frame/wb_commandform.h"
#include "platform/app.h"
#include "platform/gb_text.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "scene/wb_scene.h"
#include "social/org/org_invite_form.h"
#include "social/org/org_member_form.h"
#include "social/org/org_rank_list_form.h"
#include "social/org/org_rule_form.h"
#include "social/org/wb_orgrankform.h"
#include "testkit/gateway_process.h"
#include "testkit/window_loopback.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_memo.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"
#include "world/wb_org.h"

namespace {

class TeamsOrganisationsLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    GameSet = std::make_unique<Twb_GameSet>();  // the world entry sends its switches
    FGround = 0x4208;
  }
  static void Type(const std::string& Text) {
    for (const char c : Text) MenuHandler->CharInput(uint8_t(c));
  }
  // A button pressed as the window manager presses the hovered one: the
  // sample pictures do not hold these windows' buttons yet, and a button is
  // hit only on its picture's opaque pixels.
  static void Click(Twb_Button& Button) {
    const TRect where = Button.ScreenRect();
    Button.MouseDown(0, where.Left + 3, where.Top + 3);
  }
  // The pressed time of the shared dialogs' buttons runs out and the
  // dialog hides, so that the next frames show what lies under it.
  void LetDialogsHide() {
    Later(300);
    Frame();
    Later(20);
  }
  static bool Showing(const Twb_GrBasic* Window) { return Window && Window->FVisible; }
};

TEST_F(TeamsOrganisationsLoopback, TeamRanksRulesInvitationMergeAndExpulsion) {
  GatewayProcess gateway(GatewayScenario("teams_organisations"));
  ASSERT_TRUE(EnteredWorld(gateway, 1201));

  // Tiger's team takes the own character in, then Tiger invites him.
  ASSERT_TRUE(RunUntil([] { return Showing(OKCancelForm.get()); })) << gateway.Output();
  EXPECT_TRUE(Noticed("你已经加入队伍"));
  EXPECT_EQ(OKCancelForm->FPrompt, "Tigers" + GB("小队队长") + "Tiger" + GB(" 想邀你加入队伍，接受吗？"));
  ASSERT_EQ(OrgManager->GetMyRank(), 1);
  WriteFrame("teams_invitation.png");
  Click(*OKCancelForm->FOKButton);
  LetDialogsHide();

  // The rank list; Tiger gets the third rank through the rank window.
  ASSERT_TRUE(RunUntil([] { return Showing(ViewOrgRankForm.get()); })) << gateway.Output();
  ViewOrgRankForm->FillRankLabels();
  EXPECT_NE(ViewOrgRankForm->FRankLabels[7]->FCaption.find("Tiger"), std::string::npos);
  EXPECT_EQ(ViewOrgRankForm->FFigureLabels[1]->FCaption, "120000");
  WriteFrame("org_rank_list.png");
  Click(*ViewOrgRankForm->FChangeRankButton);
  ASSERT_TRUE(Showing(OrgRankForm.get()));
  Type("Tiger");
  Click(*OrgRankForm->FDropButton);
  MenuHandler->FlushQueues();
  const Twb_RankPop& pop = *OrgRankForm->FRankPop;
  ASSERT_TRUE(pop.FVisible);
  WriteFrame("org_rank_choice.png");
  Press(pop.FLeft + 20, pop.FTop + 26 + 2);  // "第三位阶"
  EXPECT_EQ(OrgRankForm->FValueEditor->FText, "3");
  WriteFrame("org_rank_window.png");
  Click(*OrgRankForm->FOKButton);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  ASSERT_TRUE(OrgRankForm);  // open for the next change
  OrgRankForm->OnCancel();

  // The rules: rule 3 edited, the rules sent on closing.
  ASSERT_TRUE(RunUntil([] { return Showing(OrgRuleForm.get()); })) << gateway.Output();
  EXPECT_EQ(OrgRuleForm->FLine1[2], "3.No theft");
  WriteFrame("org_rules.png");
  Click(*OrgRuleForm->FEditButtons[2]);
  ASSERT_TRUE(OrgRuleForm->FRuleEditor);
  Twb_EditOrgRule& editor = *OrgRuleForm->FRuleEditor;
  Type(" ever");
  WriteFrame("org_rule_editor.png");
  Click(*editor.FOKButton);
  EXPECT_EQ(OrgRuleForm->FLine1[2], "3.No theft ever");
  Click(*OrgRuleForm->FCloseButton);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_FALSE(OrgRuleForm);

  // The Bears' invitation, accepted.
  ASSERT_TRUE(RunUntil([] { return Showing(AskJoinOrgForm.get()); })) << gateway.Output();
  EXPECT_EQ(AskJoinOrgForm->FProfile.Name, "Bears");
  WriteFrame("org_invitation.png");
  AskJoinOrgForm->OnAccept();
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_FALSE(AskJoinOrgForm);

  // The Bears' merge request, answered with the password.
  ASSERT_TRUE(RunUntil([] { return Showing(OKCancelForm.get()) && OKCancelForm->FPrompt.find("Bears") == 0; }))
      << gateway.Output();
  WriteFrame("org_merge_prompt.png");
  Click(*OKCancelForm->FOKButton);
  ASSERT_TRUE(Showing(TextInputForm.get()));
  EXPECT_EQ(TextInputForm->FPrompt, GB("欲合并组织请输入密码"));
  Type("abc");
  Click(*TextInputForm->FOKButton);
  LetDialogsHide();
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // The expulsion window: a name nobody knows, then the member list.
  CommandForm->RunCommand(5014);
  ASSERT_TRUE(Showing(ExpelGang.get()));
  Type("Foo");
  WriteFrame("org_expel.png");
  Click(*ExpelGang->FOKButton);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_FALSE(ExpelGang);
  CommandForm->RunCommand(5014);
  ASSERT_TRUE(ExpelGang);
  Press(TZov_ExpelGang::LinkBox);
  ASSERT_TRUE(SceneCtrl && SceneCtrl->FExpelOpen == 1);
  // The list comes back as the pick list, not the member list.
  ASSERT_TRUE(RunUntil([] { return SceneCtrl->FExpelOpen == 0; })) << gateway.Output();
  Later(20);
  EXPECT_FALSE(OrgMemberForm);
  WriteFrame("org_expel_pick_list.png");
  StageCtrl->QuitGame();
  EXPECT_EQ(gateway.Wait(), 0) << gateway.Output();
}

}  // namespace
