// The master and apprentice scenario end to end against the local test
// gateway: the master's menu through the command menu's teaching cell and
// its help page, the teaching window, the learning conditions, an offer's view,
// an apprentice's request, the safe-box withdrawal list and the apprentice
// list's warning letter, each request
// checked byte for byte by the gateway.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/dorv_form.h"
#include "frame/wb_commandform.h"
#include "platform/app.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/kungfu/teach_block.h"
#include "social/family/learn_restriction.h"
#include "social/family/teaching_view.h"
#include "social/family/teaching_window.h"
#include "social/sect/sect_own.h"
#include "social/sect/simulate.h"
#include "testkit/gateway_process.h"
#include "testkit/window_loopback.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_memo.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"
#include "world/wb_player.h"

namespace {

class MasterLoopback : public WindowLoopback {
protected:
  // The game display starts as the program starts it, its martial-art
  // manager reading the sample art tables; the sect help pages are the
  // sample's.
  void SetUp() override {
    WindowLoopback::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartGameDisplay());
    ASSERT_NO_FATAL_FAILURE(CopySample("Dat/Simulate.dat"));
  }
  void TearDown() override {
    for (Twb_GrBasic* form : {static_cast<Twb_GrBasic*>(TeachingWindow.get()),
                              static_cast<Twb_GrBasic*>(TeachingView.get()),
                              static_cast<Twb_GrBasic*>(LearnRestriction.get())})
      if (form && MenuHandler) MenuHandler->RemoveForm(form);
    Dorv_Simulate.reset();
    Dorv_MessageForm.reset();
    TeachingWindow.reset();
    TeachingView.reset();
    LearnRestriction.reset();
    WindowLoopback::TearDown();
  }
  // A press on a row of the teaching window's art list or teaching list
  // (0-based, the lists at their top), where the window draws it.
  void PressTeachingRow(int32_t RowsLeft, int32_t Row) {
    const TPoint o = TeachingWindow->GetClientOrigin();
    Press(o.X + RowsLeft + 4, o.Y + 201 + 21 * Row + 4);
  }
  void PressLeftRow(int32_t Row) { PressTeachingRow(64, Row); }
  void PressTeachRow(int32_t Row) { PressTeachingRow(393, Row); }
  static void Key(uint16_t Code) { MenuHandler->KeyDown(Code, 0); }
  // The master's menu as a player opens it: the command menu's teaching
  // cell (tab 6, cell 25), the help page's last choice ("我已经明白了") and
  // its message's OK.
  void OpenMasterMenu() {
    RunMenuCell(6, 25);
    ASSERT_TRUE(Dorv_Simulate);
    Press(Dorv_Simulate->FLeft + 20, Dorv_Simulate->FTop + Dorv_Simulate->FRows[1] + 5);
    ASSERT_TRUE(Dorv_MessageForm);
    Press(Dorv_MessageForm->FLeft + 110, Dorv_MessageForm->FTop + 205);  // OK
    ASSERT_TRUE(Dorv_Form->Shown && Dorv_Form->Title == GB("为人师表"));
  }
};

TEST_F(MasterLoopback, TeachingConditionsAnOfferARequestAndTheWithdrawalList) {
  GatewayProcess gateway(GatewayScenario("master_apprentice"));
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  // The world entry makes him a master of sect 120 with every basic art at
  // 100, and names player 8.
  ASSERT_TRUE(RunUntil([] {
    return OwnSectId() == 120 && OwnRole->FBasicSkills[Twb_Role::BasicSkillCount - 1].Level == 100 &&
           OwnRole->FStrength == 30 && PlayerManager->IndexOfName("Bob") >= 0;
  })) << gateway.Output();
  EXPECT_EQ(OwnRole->FBasicSkills[0].Level, 100);
  ASSERT_TRUE(Dorv_Form);

  // "武功传授": the own list is asked for and fills the window.
  ASSERT_NO_FATAL_FAILURE(OpenMasterMenu());
  PressListRow(1);
  ASSERT_TRUE(TeachingWindow);
  ASSERT_TRUE(RunUntil([] { return KFManager->FTeachList[2].Work.Code == 1303; })) << gateway.Output();
  EXPECT_EQ(KFManager->FTeachCount, 3);
  Tpelk_WuGonTrain& window = *TeachingWindow;
  PressMiddle(*window.FTabs[0]);
  PressLeftRow(1);  // 基本枪法, 8002
  ASSERT_EQ(KFManager->FTeachCount, 4);
  PressTeachRow(3);
  ASSERT_TRUE(TextInputForm && TextInputForm->FVisible);
  for (char c : std::string("60")) MenuHandler->CharInput(uint8_t(c));
  PressMiddle(*TextInputForm->FOKButton);
  EXPECT_EQ(KFManager->FTeachList[3].Work.Level, 60);
  PressMiddle(*window.FMemo);
  for (char c : std::string("Hi")) MenuHandler->CharInput(uint8_t(c));
  PressMiddle(*window.FSaveButton);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  WriteFrame("teaching_window.png");
  PressMiddle(*window.FCloseButton);
  EXPECT_FALSE(TeachingWindow);

  // "武功条件": the taught arts are listed; 长拳's conditions are set.
  ASSERT_NO_FATAL_FAILURE(OpenMasterMenu());
  PressListRow(2);
  ASSERT_GE(Dorv_Form->Rows.size(), 4u);
  EXPECT_EQ(Dorv_Form->Rows[2], GB("长拳"));
  PressListRow(3);
  ASSERT_TRUE(LearnRestriction);
  // The window opens in the first condition; each condition's 0 is rubbed
  // out, strength (16) typed as 20, the tab key stepping on.
  for (int32_t i = 0; i < LearnConditionCount; ++i) {
    ASSERT_EQ(MenuHandler->FFocused, LearnRestriction->FEditors[i]) << i;
    Key(VK_BACK);
    if (i == 16)
      for (char c : std::string("20")) MenuHandler->CharInput(uint8_t(c));
    Key(VK_TAB);
  }
  PressMiddle(*LearnRestriction->FSaveButton);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  WriteFrame("learn_conditions.png");
  PressMiddle(*LearnRestriction->FCloseButton);
  EXPECT_FALSE(LearnRestriction);

  // Player 7's offer: the view with his list, introduction and traits.
  ASSERT_TRUE(RunUntil([] {
    return TeachingView && TeachingView->FIntro == "I teach fists" && StageCtrl->FSectTraitsLoaded == 1;
  })) << gateway.Output();
  EXPECT_EQ(StageCtrl->FSectTraits[2], -10);
  EXPECT_EQ(StageCtrl->FSectTraits[3], 10);
  ASSERT_EQ(TeachingView->FLearnable.size(), 2u);
  EXPECT_EQ(TeachingView->FLearnable[1].Level, 100);  // 基本刀法 at the viewer's level
  WriteFrame("teaching_view.png");
  PressMiddle(*TeachingView->FAcceptButton);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // Player 8 asks to become the apprentice.
  ASSERT_TRUE(RunUntil([] { return OKCancelForm->FPrompt == "Bob" + GB("要拜你为师"); })) << gateway.Output();
  PressMiddle(*OKCancelForm->FOKButton);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // The safe-box rows offered for withdrawal, and the apprentice list.
  ASSERT_TRUE(RunUntil([] {
    return Dorv_Form->FVisible && Dorv_Form->Rows.size() == 3 && OwnRole->FApprentices[0].PlayerId == 8;
  })) << gateway.Output();
  EXPECT_EQ(StageCtrl->FWithdrawList.size(), 3u);
  WriteFrame("withdraw_list.png");
  PressMiddle(*Dorv_Form->CloseButton);
  ASSERT_FALSE(Dorv_Form->Shown);

  // "寄警告函": the apprentice list, whose row sends Bob a warning letter.
  ASSERT_NO_FATAL_FAILURE(OpenMasterMenu());
  PressListRow(4);
  ASSERT_TRUE(Dorv_Form->Shown && Dorv_Form->Title == GB("徒弟名单"));
  EXPECT_EQ(Dorv_Form->Rows, std::vector<std::string>{"Bob"});
  WriteFrame("apprentice_list.png");
  PressListRow(1);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
