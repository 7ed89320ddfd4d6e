// The sect's rules and chronicle end to end: the headless stage plays the
// gateway scenario "sect_rules" after the world entry as the master of sect
// 120. The sect menu is reached through the command menu's sect cell and
// its help pages. The rules are asked from it, rule 12 is edited and the
// punishments set; the chronicle is asked, an entry titled and written and
// the window closed; the help pages end in their message, whose OK opens
// the sect menu. Frames of each window are written under the build folder.
#include <gtest/gtest.h>

#include <string>

#include "frame/wb_commandform.h"
#include "frame/wb_sysbutton.h"
#include "platform/gb_text.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "social/org/org_rule_form.h"
#include "social/sect/faction_rule.h"
#include "social/sect/my_faction_form.h"
#include "social/sect/my_faction_record.h"
#include "social/sect/simulate.h"
#include "testkit/gateway_process.h"
#include "testkit/own_man.h"
#include "testkit/simulate_writer.h"
#include "testkit/table_writers.h"
#include "testkit/window_loopback.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_memo.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"
#include "world/wb_faction.h"
#include "world/wb_player.h"

namespace {

class SectRulesLoopback : public WindowLoopback {
protected:
  static constexpr int32_t OwnId = 1001;
  void SetUp() override {
    WindowLoopback::SetUp();
    GameSet = std::make_unique<Twb_GameSet>();
  }
  void TearDown() override {
    Dorv_MyFactionForm.reset();
    Dorv_FactionRule.reset();
    Dorv_MyFactionRecord.reset();
    Dorv_Simulate.reset();
    Dorv_MessageForm.reset();
    WindowLoopback::TearDown();
  }
  static void BecomeMaster() {
    FactionManager->AddSect(OwnId, 120, GB("白虎"));
    Twb_Player& own = PlayerRecord(OwnId);
    own.FSectId = 120;
    own.SetSectName(GB("白虎"));
  }
  // System button 3 shows the command menu; tab 6's last cell (the sect
  // command) runs six frames after its press and shows the help pages.
  void PressSectCell() {
    RunMenuCell(6, 27);  // the sect command
    ASSERT_TRUE(Dorv_Simulate);
  }
  // A press on choice N of the help page shown.
  void PressHelpChoice(int32_t N) {
    const TDorv_Simulate& help = *Dorv_Simulate;
    Press(help.FLeft + 20, help.FTop + help.FRows[N - 1] + 5);
  }
  void PressMessageOK() {
    ASSERT_TRUE(Dorv_MessageForm);
    Press(Dorv_MessageForm->FLeft + 110, Dorv_MessageForm->FTop + 205);
  }
  // The sect menu through the sect cell, the help's two pages and its
  // message, then a press on the master page's entry (0-based).
  void PressMenuEntry(int32_t Index) {
    PressSectCell();
    PressHelpChoice(1);
    PressHelpChoice(1);
    PressMessageOK();
    ASSERT_TRUE(Dorv_MyFactionForm);
    ASSERT_EQ(Dorv_MyFactionForm->FPage, 1);
    const TDorv_MyFactionForm& menu = *Dorv_MyFactionForm;
    Press(menu.FLeft + (Index % 2 == 0 ? 60 : 171), menu.FTop + 102 + 35 * (Index / 2));
  }
  static void Type(const std::string& Text) {
    for (const char c : Text) MenuHandler->CharInput(uint8_t(c));
  }
};

TEST_F(SectRulesLoopback, RulesPunishmentsChronicleAndHelp) {
  WriteFixtureFile(DataFolder + "dat\\Simulate.dat",
                   SimulateFileBytes({{GB("收徒之前，请先看看门派见习生的规定。"),
                                       {GB("下一页"), GB("无作用")},
                                       {2, 1},
                                       GB("师父：@甲收乙为徒@@徒弟：乙为门派见习生")},
                                      {GB("见习生可使用门频。"), {GB("我明白了")}, {0}, ""}}));
  GatewayProcess gateway(GatewayScenario("sect_rules"));
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  ASSERT_TRUE(RunUntil([] { return StageCtrl->FOnlineTime == 100; })) << gateway.Output();
  BecomeMaster();

  // "门派规范": the rules in master mode.
  PressMenuEntry(1);
  ASSERT_TRUE(RunUntil([] { return Dorv_FactionRule != nullptr; })) << gateway.Output();
  TDorv_FactionRule& rules = *Dorv_FactionRule;
  ASSERT_EQ(rules.FMode, 1);
  rules.OnRulesTab();
  WriteFrame("sect_rules.png");
  rules.NextPage();
  rules.NextPage();
  rules.EditRule(2);
  ASSERT_TRUE(rules.FRuleEditor);
  rules.FRuleEditor->FMemo->FLines = {"abc"};
  rules.FRuleEditor->OnOK();
  rules.Apply();
  EXPECT_TRUE(Noticed("修定成功"));

  // The punishments: PK 10 to 50, kind 2 for 30 minutes.
  rules.OnPunishTab();
  Press(rules.FLeft + 95, rules.FTop + 155);
  EXPECT_EQ(rules.FTicked[0], 1);
  rules.FEditors[0]->SetText("10");
  rules.FEditors[1]->SetText("50");
  rules.ChooseItem(1);
  rules.ChoosePunishment(1);
  ASSERT_TRUE(TextInputForm->FVisible || MenuHandler->FModalForm == TextInputForm.get());
  TextInputForm->FEditor->SetText("30");
  PressMiddle(*TextInputForm->FOKButton);
  EXPECT_EQ(rules.FMinutes[0], 30);
  WriteFrame("sect_punishments.png");
  rules.Apply();
  EXPECT_TRUE(Noticed("设定处罚成功"));
  {
    // What a member sees of the same block: the fourth page as text.
    TDorv_FactionRule member(2);
    member.FLeft = rules.FLeft;
    member.FBlock = rules.FBlock;
    member.LoadPunishments();
    member.FPunishNames = rules.FPunishNames;
    member.SetVisible(true);
    for (int k = 0; k < 3; ++k) member.NextPage();
    rules.SetVisible(false);
    MenuHandler->AddForm(&member);
    WriteFrame("sect_punishments_member.png");
    MenuHandler->RemoveForm(&member);
  }
  rules.Close();
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // "门派记事": entry 2 titled and written, then closed.
  PressMenuEntry(9);
  ASSERT_TRUE(RunUntil([] { return Dorv_MyFactionRecord != nullptr; })) << gateway.Output();
  TDorv_MyFactionRecord& chronicle = *Dorv_MyFactionRecord;
  ASSERT_TRUE(chronicle.FIsMaster);
  EXPECT_EQ(chronicle.FShownTitle, GB("开派"));
  Press(chronicle.FLeft + 367, chronicle.FTop + 135);  // entry 2's title
  EXPECT_EQ(chronicle.FSelected, 1);
  Press(chronicle.FLeft + 373, chronicle.FTop + 360);  // "掌门编辑"
  ASSERT_TRUE(TextInputForm->FVisible);
  for (const char c : std::string("news")) MenuHandler->CharInput(uint8_t(c));
  PressMiddle(*TextInputForm->FOKButton);
  ASSERT_TRUE(chronicle.FEditor);
  for (const char c : std::string("the sect grows")) MenuHandler->CharInput(uint8_t(c));
  WriteFrame("sect_chronicle.png");
  PressMiddle(*chronicle.FEditor->FChildren.Items(0));  // the editor's OK
  EXPECT_EQ(chronicle.FTexts[1], "the sect grows");
  Press(chronicle.FLeft + 568, chronicle.FTop + 35);  // the close button
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_FALSE(Dorv_MyFactionRecord);

  // The help pages of the sect cell: a link, back, the example, the page
  // again, the final choice; its message's OK opens the sect menu.
  PressSectCell();
  TDorv_Simulate& help = *Dorv_Simulate;
  Press(help.FLeft + 20, help.FTop + help.FRows[0] + 5);
  EXPECT_EQ(help.FCurrentPage, 1);
  Press(help.FLeft + 210, help.FTop + 440);
  EXPECT_EQ(help.FCurrentPage, 0);
  Press(help.FLeft + 300, help.FTop + 440);
  MenuHandler->RememberMouse(help.FLeft + 420, help.FTop + 440);
  WriteFrame("sect_help.png");
  Press(help.FLeft + 450, help.FTop + 300);  // closes the example
  Press(help.FLeft + 20, help.FTop + help.FRows[0] + 5);
  Press(help.FLeft + 20, help.FTop + help.FRows[0] + 5);
  ASSERT_TRUE(Dorv_MessageForm);
  EXPECT_EQ(Dorv_MessageForm->FText, GB("我明白了"));
  PressMessageOK();
  EXPECT_FALSE(Dorv_MessageForm);
  EXPECT_TRUE(Dorv_MyFactionForm);

  StageCtrl->QuitGame();
  EXPECT_EQ(gateway.Wait(), 0) << gateway.Output();
}

}  // namespace
