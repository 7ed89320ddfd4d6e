/*
 * Tests the practice window and the porter prompts, checking notices, window state and the exact
 * bytes sent. One fixture inspects the window directly, one presses on it through the toolkit
 * harness, and one sets up goods lists, money and a player directory for the prompts. The prompt
 * tests call the entry and confirmation functions themselves, in the order a player would reach
 * them, instead of clicking through the dialog.
 */
#include "skills/advanced/PracticeSKillForm.h"

#include <gtest/gtest.h>

#include "items/ComChoose.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "testkit/wire_frames.h"
#include "ui/wb_dialogs.h"
#include "world/wb_player.h"
#include "testkit/own_role_fixture.h"
#include "testkit/toolkit_harness.h"
#include "ui/wb_menu_type.h"

namespace {

class PractiseSkillWindow : public OwnRoleFixture {
protected:
  void SetUp() override {
    OwnRoleFixture::SetUp();
    MenuHandler = std::make_unique<Twb_MenuHandler>();
  }
  // The order matters: CloseForm and RemoveForm both need the handler, so the forms go first, the
  // queues are flushed next and the handler is freed last.
  void TearDown() override {
    if (PracticeSKillForm) PracticeSKillForm->CloseForm();
    if (ComChooseForm2) MenuHandler->RemoveForm(ComChooseForm2.get());
    ComChooseForm2.reset();
    MenuHandler->FlushQueues();
    MenuHandler.reset();
    OwnRoleFixture::TearDown();
  }
};

}  // namespace

TEST_F(PractiseSkillWindow, OneLinePerSeriesHeld) {
  // The record is in slot 6, not the first, which shows that the level is found by series and
  // trade rather than by position.
  R().FHighSkills[6] = {2, 3, 40, 0};  // weaving, moon series only
  TB_PracticeSKillForm::Open(3);
  ASSERT_TRUE(PracticeSKillForm);
  const TB_PracticeSKillForm& w = *PracticeSKillForm;
  EXPECT_TRUE(w.FLines[0].Text.empty());
  EXPECT_EQ(w.FLines[1].Text, GB("练习月系进阶织布"));
  EXPECT_EQ(w.FLines[1].Top, 100 + 50 + 30);
  EXPECT_EQ(w.FLines[1].Left, 250 + 55);
  // The text is 16 bytes, at 16 pixels each plus 8, so 264.
  EXPECT_EQ(w.FLines[1].Width, 16 * 16 + 8);
  EXPECT_TRUE(w.FLines[2].Text.empty());
  // A second opening keeps the window.
  TB_PracticeSKillForm::Open(7);
  EXPECT_EQ(PracticeSKillForm->FTrade, 3);
  // 61262 + 30 * 2 = 61322, cast here as Category casts its result.
  EXPECT_EQ(TB_PracticeSKillForm::Category(8, 3), int16_t(61322));
}

namespace {

// The window shown, with the player's mouse moved and pressed through the
// window manager.
class PractiseSkillPresses : public OwnRoleFixture {
protected:
  void TearDown() override {
    if (PracticeSKillForm) PracticeSKillForm->CloseForm();
    if (ComChooseForm2) MenuHandler->RemoveForm(ComChooseForm2.get());
    ComChooseForm2.reset();
    MenuHandler->FlushQueues();
    OwnRoleFixture::TearDown();
  }
  // A frame runs between the move and the press because the window takes over the mouse position
  // and marks itself as hovered while painting.
  void PressAt(int32_t X, int32_t Y) {
    Ui.Move(X, Y);
    Ui.Frame();
    Ui.Press();
    Ui.Release();
  }
  ToolkitHarness Ui;
};

}  // namespace

TEST_F(PractiseSkillPresses, AMaximalRecordIsRefusedAndLevel99Practises) {
  R().FHighSkills[0] = {1, 7, 100, 0};
  TB_PracticeSKillForm::Open(7);
  ASSERT_TRUE(PracticeSKillForm);
  PracticeSKillForm->Show();
  EXPECT_EQ(MenuHandler->FModalForm, PracticeSKillForm.get());
  // A copy, so the rectangle does not depend on the window, which the second press frees.
  const TB_PracticeSKillForm::TLine line = PracticeSKillForm->FLines[0];
  PressAt(line.Left + 1, line.Top + 1);
  EXPECT_EQ(LastNotice(), GB("技能等级已是最高级，无需再练习"));
  EXPECT_TRUE(PracticeSKillForm);
  EXPECT_FALSE(ComChooseForm2);
  // Changed while the window is open: the same line now practises, because the level is checked at
  // the press.
  R().FHighSkills[0].Level = 99;
  PressAt(line.Left + 1, line.Top + 1);
  EXPECT_FALSE(PracticeSKillForm);
  ASSERT_TRUE(ComChooseForm2);
  EXPECT_TRUE(ComChooseForm2->FVisible);
}

namespace {

// The porter's prompts: the logistics goods lists, the confirmation dialog
// and the player directory.
class PorterPrompts : public OwnRoleFixture {
protected:
  void SetUp() override {
    OwnRoleFixture::SetUp();
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    OKCancelForm = std::make_unique<Twb_OKCancelForm>();
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    // After the stage controller, whose connection it replaces.
    Requests = std::make_unique<ScopedRequestBuilder>();
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>();
    // Each entry is name, count, item code and item key. The bytes within each code and key
    // differ, so a swapped byte order or field would show in the sent message.
    HighLevelSkill->FBankItems = {{GB("铁矿"), 30, 0x1234, 0x0005}};
    HighLevelSkill->FOtherLogisticsItems = {{GB("木材"), 7, 0x0102, 0x0304}, {GB("布"), 9, 0x0A0B, 0x0C0D}};
    HighLevelSkill->FLogisticsOwnerId = 0x01020304;
    StageCtrl->StoredRow = 1;
    R().FMoney = 10000;
  }
  // Frees the objects in the reverse order of SetUp.
  void TearDown() override {
    HighLevelSkill.reset();
    PlayerManager.reset();
    Requests.reset();
    StageCtrl.reset();
    OKCancelForm.reset();
    MenuHandler.reset();
    OwnRoleFixture::TearDown();
  }
  // Relies on the confirmation dialog being the modal form while its question is open.
  bool Asked() const { return MenuHandler->FModalForm == OKCancelForm.get(); }
  std::unique_ptr<ScopedRequestBuilder> Requests;
};

}  // namespace

TEST_F(PorterPrompts, DepositsCheckTheCountAndTheMoneyThenSendTheirBytes) {
  // One more than the 30 in stock, the smallest amount that is refused.
  PorterDepositAmountEntered(true, 31);
  EXPECT_EQ(LastNotice(), GB("您没有那么多 ") + GB("铁矿") + GB(" 请重新输入"));
  EXPECT_FALSE(Asked());
  for (int32_t none : {0, -1}) PorterDepositAmountEntered(true, none);
  PorterDepositAmountEntered(false, 5);
  EXPECT_FALSE(Asked());
  EXPECT_TRUE(Sent().empty());

  PorterDepositAmountEntered(true, 30);  // exactly the count
  ASSERT_TRUE(Asked());
  EXPECT_EQ(OKCancelForm->FPrompt, GB("铁矿") + GB("请问您愿意储存吗"));
  PorterDepositConfirmed(true);  // exactly 10000 money
  ASSERT_EQ(Sent().size(), 1u);
  // After 9E 29 come code 0x1234, key 5 and amount 30, each low byte first.
  EXPECT_EQ(Sent()[0], Hex("9E 29 34 12 05 00 1E 00"));

  ClearSent();
  StageCtrl->StoredRow = 2;
  PorterDepositForAmountEntered(true, 9);
  // One below the price. The refusal keeps the packed deposit, so the confirmation after the money
  // is restored sends it without the amount being entered again.
  R().FMoney = 9999;
  PorterDepositForConfirmed(true);
  EXPECT_EQ(LastNotice(), GB("金钱不够 交易失败"));
  EXPECT_TRUE(Sent().empty());
  R().FMoney = 10000;
  PorterDepositForConfirmed(true);
  ASSERT_EQ(Sent().size(), 1u);
  // The owner id 0x01020304 leads as 04 03 02 01, followed by the second row's code, key and
  // amount 9.
  EXPECT_EQ(Sent()[0], Hex("9E 2E 04 03 02 01 0B 0A 0D 0C 09 00"));
  // A row outside the list asks nothing.
  ClearSent();
  StageCtrl->StoredRow = 3;
  PorterDepositForAmountEntered(true, 1);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(PorterPrompts, AuthorisingGrantsOrWithdrawsButNeverToOneself) {
  // The own player has to be in the directory under this name, since the refusal compares the id
  // found by name with the role's id.
  Twb_Player& own = *PlayerManager->GetPlayer(PlayerManager->Add(R().FId));
  own.SetName("Hero");
  PorterGrantNameEntered(true, "Hero");
  EXPECT_EQ(LastNotice(), GB("不能授权给自己"));
  EXPECT_TRUE(Sent().empty());
  PorterGrantNameEntered(false, "Guest");
  EXPECT_TRUE(Sent().empty());
  // Guest is not in the directory, yet the request is sent with the typed name.
  PorterWithdrawNameEntered(true, "Guest");
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0], Hex("9E 2B 02") + "Guest");
  EXPECT_EQ(StageCtrl->FLogisticsUserMode, 2);
  PorterGrantNameEntered(true, "Guest");
  EXPECT_EQ(Sent().back(), Hex("9E 2B 01") + "Guest");
  EXPECT_EQ(StageCtrl->FLogisticsUserMode, 1);
}
