#include "skills/advanced/PracticeSKillForm.h"

#include <gtest/gtest.h>

#include "items/ComChoose.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "testkit/own_role_fixture.h"
#include "ui/wb_menu.h"

namespace {

class PractiseSkillWindow : public OwnRoleFixture {
protected:
  void SetUp() override {
    OwnRoleFixture::SetUp();
    MenuHandler = std::make_unique<Twb_MenuHandler>();
  }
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
  R().FHighSkills[6] = {2, 3, 40, 0};  // weaving, moon series only
  TB_PracticeSKillForm::Open(3);
  ASSERT_TRUE(PracticeSKillForm);
  const TB_PracticeSKillForm& w = *PracticeSKillForm;
  EXPECT_TRUE(w.FLines[0].Text.empty());
  EXPECT_EQ(w.FLines[1].Text, GB("练习月系进阶织布"));
  EXPECT_EQ(w.FLines[1].Top, 100 + 50 + 30);
  EXPECT_EQ(w.FLines[1].Left, 250 + 55);
  EXPECT_EQ(w.FLines[1].Width, 16 * 16 + 8);
  EXPECT_TRUE(w.FLines[2].Text.empty());
  // A second opening keeps the window.
  TB_PracticeSKillForm::Open(7);
  EXPECT_EQ(PracticeSKillForm->FTrade, 3);
  EXPECT_EQ(TB_PracticeSKillForm::Category(8, 3), int16_t(61322));
}

TEST_F(PractiseSkillWindow, AMaximalRecordIsRefused) {
  R().FHighSkills[0] = {1, 7, 100, 0};
  TB_PracticeSKillForm::Open(7);
  ASSERT_TRUE(PracticeSKillForm);
  const TB_PracticeSKillForm::TLine line = PracticeSKillForm->FLines[0];
  PracticeSKillForm->MouseDown(0, line.Left + 1, line.Top + 1);
  EXPECT_EQ(LastNotice(), GB("技能等级已是最高级，无需再练习"));
  EXPECT_TRUE(PracticeSKillForm);
  EXPECT_FALSE(ComChooseForm2);
  R().FHighSkills[0].Level = 99;
  PracticeSKillForm->MouseDown(0, line.Left + 1, line.Top + 1);
  EXPECT_FALSE(PracticeSKillForm);
  EXPECT_TRUE(ComChooseForm2);
}
