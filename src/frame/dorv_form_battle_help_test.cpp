// The battle-help list of the shared list window: the pick-up page opens
// beside no other child menu, and the inner-force threshold is bounded by
// the player's maximum.
#include "frame/dorv_form.h"

#include <gtest/gtest.h>

#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "social/family/child_menu.h"
#include "social/family/children.h"
#include "testkit/chat_window.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/toolkit_harness.h"
#include "ui/wb_dialogs.h"

namespace {

// Drives the battle-help choice of the list window end to end without a player's input. The
// fixture fills the globals that the choice and its number answer read: the two forms, the own
// role and the child manager. Each test then calls BattleSupportChoice, and the threshold test
// also answers through the callback the number input keeps. Results are read from the child menu,
// the notice queue and the request queue.
class BattleHelp : public ::testing::Test {
protected:
  BattleHelp() {
    Dorv_Form = std::make_unique<TDorv_Form>();
    MenuHandler->AddForm(Dorv_Form.get());
    TextInputForm = std::make_unique<Twb_TextInputForm>();
    MenuHandler->AddForm(TextInputForm.get());
    OwnRole = std::make_unique<Twb_Role>();
    ChildManager = std::make_unique<TDorv_ChildManager>();
  }
  ~BattleHelp() override {
    ChildMenu.reset();
    ChildManager.reset();
    OwnRole.reset();
    // Unregistered while get() still yields the pointer AddForm was given; after the reset it
    // would be null.
    MenuHandler->RemoveForm(TextInputForm.get());
    TextInputForm.reset();
    MenuHandler->RemoveForm(Dorv_Form.get());
    Dorv_Form.reset();
  }
  // Members are built before the constructor body and destroyed after the destructor body, so both
  // outlast the forms.
  ToolkitHarness H;
  ScopedRequestBuilder Requests;
};

}  // namespace

TEST_F(BattleHelp, ThePickUpChoiceLeavesAnOpenChildMenuAlone) {
  ASSERT_TRUE(OpenChildMenuPage(7));
  TDorv_ChildMenu* open = ChildMenu.get();
  Dorv_Form->BattleSupportChoice(1);
  EXPECT_EQ(ChildMenu.get(), open);
  EXPECT_EQ(ChildMenu->FPageMode, 7);
  ChildMenu->Close();
  H.Tick();
  Dorv_Form->BattleSupportChoice(1);
  ASSERT_TRUE(ChildMenu);
  EXPECT_EQ(ChildMenu->FPageMode, 8);
  Dorv_Form->BattleSupportChoice(2);
  EXPECT_TRUE(Requests.Queued().empty());
}

TEST_F(BattleHelp, TheInnerForceThresholdIsSentUpToThePlayersMaximum) {
  OwnRole->FMaxNeili = 800;
  Dorv_Form->BattleSupportChoice(3);
  ASSERT_TRUE(TextInputForm->FOnNumber.Call);
  TextInputForm->FOnNumber(true, 801);
  EXPECT_TRUE(Requests.Queued().empty());
  ASSERT_EQ(QueuedNotices().size(), 1u);
  EXPECT_EQ(QueuedNotices()[0].Text, GB("数量过多"));
  // 0 keeps the minimum quietly; a negative value is refused as too many.
  TextInputForm->FOnNumber(true, 0);
  EXPECT_EQ(QueuedNotices().size(), 1u);
  TextInputForm->FOnNumber(true, -5);
  EXPECT_EQ(QueuedNotices().size(), 2u);
  EXPECT_TRUE(Requests.Queued().empty());
  TextInputForm->FOnNumber(true, 800);
  ASSERT_EQ(Requests.Queued().size(), 1u);
  // 0x15 is request 21; 800 is 0x320, so its four bytes are 20 03 00 00. The explicit length 6
  // keeps the trailing zeros.
  EXPECT_EQ(Requests.Queued()[0], std::string("\xA4\x15\x20\x03\x00\x00", 6));
  EXPECT_EQ(ChildManager->FNeiliThreshold, 800);
}
