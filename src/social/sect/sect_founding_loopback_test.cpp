// A sect founded end to end: the headless stage plays the gateway scenario
// "sect_founding" after the world entry. The founder meets the founding
// conditions and reaches the sect menu through the command menu's sect cell
// and its help pages; "开山立派" asks the apprentices and waits 60 seconds, the
// votes come in and the name is asked, the founding pays and opens the
// feature window, the posts are given in the member window; then, as an
// apprentice, a support question left unanswered answers 2.
#include <gtest/gtest.h>

#include <string>

#include "frame/wb_commandform.h"
#include "frame/wb_sysbutton.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/wb_gameset.h"
#include "shell/wb_newrole.h"
#include "shell/wb_stage.h"
#include "social/sect/my_faction_feature.h"
#include "social/sect/my_faction_form.h"
#include "social/sect/my_faction_member.h"
#include "social/sect/simulate.h"
#include "testkit/gateway_process.h"
#include "testkit/own_man.h"
#include "testkit/simulate_writer.h"
#include "testkit/table_writers.h"
#include "testkit/window_loopback.h"
#include "ui/dorv_textinput.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"
#include "world/wb_faction.h"
#include "world/wb_player.h"

namespace {

class SectFoundingLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    GameSet = std::make_unique<Twb_GameSet>();  // the world entry sends its switches
  }
  void TearDown() override {
    Dorv_MyFactionForm.reset();
    Dorv_MyFactionMember.reset();
    Dorv_MyFactionFeature.reset();
    Dorv_Simulate.reset();
    Dorv_MessageForm.reset();
    WindowLoopback::TearDown();
  }
  static void MeetFoundingConditions() {
    StageCtrl->FOnlineTime = 24000;
    Twb_Role& role = *OwnRole;
    role.FFame = role.FWorldExp = 3000;
    role.FBattleExpLow = 8000000;
    role.FBasicSkills[5].Level = 80;
    role.FTierThreeSkills[1].Level = role.FTierThreeSkills[2].Level = 80;
    role.FArts[0].Id = 10001;
    for (int k = 0; k < 10; ++k) role.FApprentices[k].PlayerId = 2000 + k;
    role.FApprenticeSupport = 150;
  }
  // The sect menu as a player opens it: system button 3 shows the command
  // menu, tab 6's last cell runs six frames after its press and shows the
  // help pages, whose final choice's message opens the menu with its OK.
  void OpenSectMenu() {
    RunMenuCell(6, 27);  // the sect command
    ASSERT_TRUE(Dorv_Simulate);
    Press(Dorv_Simulate->FLeft + 20, Dorv_Simulate->FTop + Dorv_Simulate->FRows[0] + 5);
    ASSERT_TRUE(Dorv_MessageForm);
    Press(Dorv_MessageForm->FLeft + 110, Dorv_MessageForm->FTop + 205);  // OK
    ASSERT_TRUE(Dorv_MyFactionForm);
  }
  // A press on the sect menu's entry (0-based) of the shown page.
  void PressEntry(int32_t Index) {
    const TDorv_MyFactionForm& menu = *Dorv_MyFactionForm;
    Press(menu.FLeft + (Index % 2 == 0 ? 60 : 171), menu.FTop + 102 + 35 * (Index / 2));
  }
};

TEST_F(SectFoundingLoopback, FoundingVotesNameFeaturesPostsAndSupport) {
  WriteFixtureFile(DataFolder + "dat\\Simulate.dat",
                   SimulateFileBytes({{GB("收徒之前，请先看看门派见习生的规定。"), {GB("我明白了")}, {0}, ""}}));
  GatewayProcess gateway(GatewayScenario("sect_founding"));
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  ASSERT_TRUE(RunUntil([] { return StageCtrl->FOnlineTime == 100; })) << gateway.Output();
  EXPECT_EQ(OwnRole->FMoney, 5000000u);  // from the world entry (123)
  MeetFoundingConditions();
  PlayerRecord(1002).SetName("Ann");

  // "开山立派": the menu closes, the apprentices are asked, the wait shows.
  OpenSectMenu();
  WriteFrame("sect_menu.png");
  PressEntry(0);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_FALSE(Dorv_MyFactionForm);
  Frame();
  ASSERT_TRUE(Dorv_OKCancelForm->FVisible);
  EXPECT_FALSE(Dorv_OKCancelForm->FOKButton->FVisible);
  // Sixty seconds later the wait ends by itself.
  Later(60001);
  Frame();
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // Ten agreeing votes ask the name, 8 bytes at most.
  ASSERT_TRUE(RunUntil([] { return TextInputForm->FVisible && TextInputForm->FEditor->FMaxLength == 8; }))
      << gateway.Output();
  EXPECT_TRUE(Noticed("Ann同意你创派，目前累积票数：4"));
  for (const char c : GB("白虎")) MenuHandler->CharInput(uint8_t(c));
  PressMiddle(*TextInputForm->FOKButton);
  EXPECT_EQ(TextInputForm->FEditor->FMaxLength, 16);

  // The founding: paid, no notice, the feature window with 10 points.
  ASSERT_TRUE(RunUntil([] { return Dorv_MyFactionFeature != nullptr; })) << gateway.Output();
  EXPECT_EQ(OwnRole->FMoney, 0u);
  EXPECT_EQ(Dorv_MyFactionFeature->FPoints, 10);
  EXPECT_EQ(Dorv_MyFactionFeature->FValues[1], 20);
  const TDorv_MyFactionFeature& features = *Dorv_MyFactionFeature;
  const Twb_AddButton& sword = *features.FAddButtons[3];
  for (int k = 0; k < 3; ++k) {
    Press(features.FLeft + sword.FLeft, features.FTop + sword.FTop);
    for (int f = 0; f < 3; ++f) Frame();
  }
  EXPECT_EQ(Dorv_MyFactionFeature->FValues[3], -27);
  WriteFrame("sect_features.png");
  Press(features.FLeft + 230, features.FTop + 180);  // OK
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_FALSE(Dorv_MyFactionFeature);

  // "权责分配": the status answer opens the member window in master mode.
  OpenSectMenu();
  EXPECT_EQ(Dorv_MyFactionForm->FPage, 1);  // the master's page, where it was left
  PressEntry(4);
  ASSERT_TRUE(RunUntil([] { return Dorv_MyFactionMember != nullptr; })) << gateway.Output();
  EXPECT_EQ(Dorv_MyFactionMember->FMode, 1);
  EXPECT_EQ(Dorv_MyFactionMember->FMembers.size(), 3u);
  WriteFrame("sect_members.png");
  Press(Dorv_MyFactionMember->FLeft + 200, Dorv_MyFactionMember->FTop + 195);  // post 1's row
  ASSERT_TRUE(Dorv_TextInputForm && Dorv_TextInputForm->FVisible);
  for (const char c : std::string("Hero")) MenuHandler->CharInput(uint8_t(c));
  PressMiddle(*Dorv_TextInputForm->FOKButton);
  PressMiddle(*Dorv_MyFactionMember->FSaveButton);
  ASSERT_TRUE(RunUntil([] { return Dorv_MyFactionMember == nullptr; })) << gateway.Output();
  Dorv_MyFactionForm->Close();
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // As an apprentice: the support question, left unanswered for 60 s.
  ASSERT_TRUE(RunUntil([] { return Dorv_OKCancelForm->FVisible && Dorv_OKCancelForm->FAnswerTag == 1002; }))
      << gateway.Output();
  WriteFrame("sect_support.png");
  Later(60001);
  Frame();
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  StageCtrl->QuitGame();
  EXPECT_EQ(gateway.Wait(), 0) << gateway.Output();
}

}  // namespace
