// The master's menu of the shared list window: the teaching window and the
// list of taught arts whose choice opens their learning conditions.
#include "events/dorv_form.h"

#include <gtest/gtest.h>

#include "platform/gb_text.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "social/family/learn_restriction.h"
#include "social/family/teaching_window.h"
#include "testkit/teaching_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/wb_menu_type.h"

// Opens the menu on the global Dorv_Form. The base SetUp runs first because MenuHandler must exist
// before the form is added; TearDown goes the other way round, taking the form out before it is
// freed.
class MasterMenu : public TeachingFixture {
protected:
  void SetUp() override {
    TeachingFixture::SetUp();
    Dorv_Form = std::make_unique<TDorv_Form>();
    MenuHandler->AddForm(Dorv_Form.get());
  }
  void TearDown() override {
    MenuHandler->RemoveForm(Dorv_Form.get());
    Dorv_Form.reset();
    TeachingFixture::TearDown();
  }
};

TEST_F(MasterMenu, TheConditionsListOffersTheTaughtArtsAndABasicArtOpensNothing) {
  Dorv_Form->OpenMasterMenu();
  ASSERT_EQ(Dorv_Form->Rows.size(), 7u);
  EXPECT_EQ(Dorv_Form->Rows[1], GB("武功条件"));
  // MasterMenuChoice adds its rows without calling Close itself, so the menu with its seven rows
  // is closed first.
  Dorv_Form->Close();
  KFManager->FTeachList[0].Work = {8001, 50, {}, 0, 0};
  KFManager->FTeachList[0].Work.Name.Assign(GB("基本刀法"));
  KFManager->FTeachList[1].Work = {TeachArts::Weak, 40, {}, 0, 0};
  KFManager->FTeachList[1].Work.Name.Assign(GB("罗汉拳"));
  // Entry 2 stays nameless. The list stops at the first empty name, so this entry must not show up
  // in the rows.
  KFManager->FTeachList[3].Work.Name.Assign("behind a gap");
  Dorv_Form->MasterMenuChoice(2);
  // The last four bytes are the own role's id, 1001 (0x3E9), low byte first.
  EXPECT_EQ(Requests.Queued(), std::vector<std::string>{Hex("99 14 E9 03 00 00")});
  EXPECT_EQ(Dorv_Form->Rows, (std::vector<std::string>{GB("基本刀法"), GB("罗汉拳")}));
  // Row 1 is entry 0: this art only brings a notice, and no conditions window is made.
  Dorv_Form->TeachConditionChoice(1);
  EXPECT_FALSE(LearnRestriction);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("基本武功学习条件比照系统设定")});
  Dorv_Form->TeachConditionChoice(2);
  ASSERT_TRUE(LearnRestriction);
  EXPECT_EQ(LearnRestriction->FCode, TeachArts::Weak);
  EXPECT_EQ(LearnRestriction->FTitle, GB("罗汉拳"));
}

TEST_F(MasterMenu, TheFirstRowOpensTheTeachingWindow) {
  // Row 1 is answered before KFManager is looked at, so no taught arts are needed here.
  Dorv_Form->MasterMenuChoice(1);
  ASSERT_TRUE(TeachingWindow);
  EXPECT_TRUE(MenuHandler->IsRegistered(TeachingWindow.get()));
}
