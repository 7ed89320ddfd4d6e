#include <gtest/gtest.h>

#include "items/ComChoose.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/Mirt_Draw.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "testkit/data_folder.h"
#include "testkit/own_man.h"
#include "testkit/own_role_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"

namespace {

class Work : public OwnRoleFixture {
protected:
  void SetUp() override {
    OwnRoleFixture::SetUp();
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    MouseCursor = std::make_unique<Twb_Cursor>();
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    MirtWork = std::make_unique<TMirt_Work>();
    MirtDraw = std::make_unique<TMirt_Draw>();
    MirtDraw->FWorkSpotKind = 2;  // a fishing spot under the mouse
    PutOwnMan(1, 100, 100, 7);
    R().FJing = 100;
  }
  ScopedDataFolder FData;  // the map drawing's archives
  // The gathering requests sent.
  int WorkRequests() const {
    int n = 0;
    for (const std::string& m : Sent()) n += !m.empty() && m[0] == 'Z';
    return n;
  }
  void TearDown() override {
    ComChooseForm1.reset();
    ComChooseForm2.reset();
    MirtDraw.reset();
    MirtWork.reset();
    SceneCtrl.reset();
    MouseCursor.reset();
    MenuHandler.reset();
    OwnRoleFixture::TearDown();
  }
  // Holds a tool in bag 3 and points the mouse at (X, Y) over a work spot.
  void Hold(uint16_t Tool, int32_t X, int32_t Y) {
    Item(Tool, 18);
    Put(3, 0, Tool, 9, 2, 4);
    R().HoldAutoWorkItem(Tool, 9, 2);
    MouseCursor->SetShape(21);
    MenuHandler->FMouseX = X;
    MenuHandler->FMouseY = Y;
  }
};

TEST_F(Work, ToolReachDecidesTheFirstStep) {
  Hold(45001, 250, 100);  // 150 pixels away
  R().WorkAtTarget();
  EXPECT_EQ(WorkRequests(), 1);
  EXPECT_EQ(R().FWorkState, 5);
  EXPECT_EQ(R().FAutoWorkMode, 2);
  EXPECT_EQ(R().FBusyMode, 2);
  EXPECT_EQ(MouseCursor->FShape, 22);
  EXPECT_EQ(LastNotice(), GB("自动做技能启动"));
  // A second click while the step runs does nothing.
  MouseCursor->SetShape(21);
  R().WorkAtTarget();
  EXPECT_EQ(WorkRequests(), 1);
  // 151 pixels: refused, the tool free again.
  R().FWorkState = 0;
  MenuHandler->FMouseX = 251;
  R().WorkAtTarget();
  EXPECT_EQ(LastNotice(), GB("距离太远，无法工作"));
  EXPECT_EQ(WorkRequests(), 1);
  EXPECT_EQ(R().FBag3[0].State, 0);
}

// The reach is measured from the mouse's point on the screen plus the view,
// once: with the view scrolled 40 pixels a point 150 map pixels away still
// works and 151 does not; the compounding tool's 160 likewise.
TEST_F(Work, ReachOfAScrolledViewCountsTheViewOnce) {
  MapCtrl = std::make_unique<Twb_MapCtrl>();
  MapCtrl->FViewLeft = 40;
  Hold(45001, 210, 100);
  R().WorkAtTarget();
  EXPECT_EQ(WorkRequests(), 1);
  R().FWorkState = 0;
  R().HoldAutoWorkItem(45001, 9, 2);
  MouseCursor->SetShape(21);
  MenuHandler->FMouseX = 211;
  R().WorkAtTarget();
  EXPECT_EQ(LastNotice(), GB("距离太远，无法工作"));
  R().FWorkTool2 = 45013;
  MouseCursor->SetShape(24);
  MenuHandler->FMouseX = 220;
  R().ComposeAtTarget();
  EXPECT_NE(LastNotice(), GB("距离太远，无法合成物品"));
  MenuHandler->FMouseX = 221;
  R().ComposeAtTarget();
  EXPECT_EQ(LastNotice(), GB("距离太远，无法合成物品"));
  MapCtrl.reset();
}

TEST_F(Work, ContinueAutoWorkStopsWhenTheToolIsUsedUp) {
  Hold(45001, 150, 100);
  R().WorkAtTarget();
  ASSERT_EQ(R().FAutoWorkMode, 2);
  // The server's result: the tool is still there, the next step goes.
  R().ContinueAutoWork(true);
  EXPECT_EQ(WorkRequests(), 2);
  // Used up: the work stops without a notice.
  const size_t notices = Notices().size();
  R().FBag3[0] = TBagSlot{};
  R().ContinueAutoWork(true);
  EXPECT_EQ(R().FAutoWorkMode, 0);
  EXPECT_EQ(R().FBusyMode, 0);
  EXPECT_EQ(Notices().size(), notices);
}

TEST_F(Work, ModeOneStopsWithANoticeWhenTheSecondMaterialIsGone) {
  Item(28500, 18);
  Put(3, 1, 28500);
  R().FAutoWorkMode = 1;
  R().FWorkMaterial1 = 28500;
  R().FWorkMaterial2 = 28501;
  R().ContinueAutoWork(true);
  EXPECT_EQ(LastNotice(), GB("取消自动"));
  EXPECT_EQ(R().FAutoWorkMode, 0);
  EXPECT_EQ(R().FWorkMaterial1, 0);
}

TEST_F(Work, CompoundingToolOpensTheChooserOfTheCharacter) {
  struct Case {
    uint16_t Npc;
    int32_t First, Second;
  } cases[] = {{41008, 11, 0}, {41001, 0, 41001}, {41025, 0, 41001}};  // 11: the weapon classes
  for (const Case& c : cases) {
    ComChooseForm1.reset();
    ComChooseForm2.reset();
    Twb_NPC npc;
    npc.FNpcId = c.Npc;
    MenuHandler->FHovered = &npc;
    R().FWorkTool2 = 45013;
    MouseCursor->SetShape(24);
    MenuHandler->FMouseX = 150;
    MenuHandler->FMouseY = 100;
    R().ComposeAtTarget();
    EXPECT_EQ(ComChooseForm1 ? ComChooseForm1->FCategory : 0, c.First) << c.Npc;
    EXPECT_EQ(ComChooseForm2 ? uint16_t(ComChooseForm2->FCategory) : 0, c.Second) << c.Npc;
    MenuHandler->FHovered = nullptr;
  }
  // Out of reach (160 pixels).
  ComChooseForm2.reset();
  MenuHandler->FMouseX = 261;
  R().ComposeAtTarget();
  EXPECT_EQ(LastNotice(), GB("距离太远，无法合成物品"));
  EXPECT_FALSE(ComChooseForm2);
}

}  // namespace

TEST_F(Work, CancellingTheWorkOrCompoundingPickGivesThePieceBack) {
  InstallGameSeams();  // the tools as the client registers them
  Hold(45001, 250, 100);
  MouseCursor->SetShape(20);  // the mouse off the spot
  R().FWorkTargetKind = 3;
  MouseCursor->CancelPick();
  EXPECT_EQ(R().FBag3[0].State, 0);
  EXPECT_EQ(R().FWorkSkill, 0);
  EXPECT_EQ(MouseCursor->FShape, 0);
  EXPECT_EQ(R().FWorkTargetKind, 0);
  // A right press on nothing brings the pick back with the tool held again
  // and the spots under the mouse tested again.
  MirtDraw->FWorkHover = 0;
  MouseCursor->RestorePick();
  EXPECT_EQ(MouseCursor->FShape, 20);
  EXPECT_EQ(R().FBag3[0].State, 4);
  EXPECT_EQ(R().FWorkSkill, 10);
  EXPECT_EQ(MirtDraw->FWorkHover, 1);
  MouseCursor->CancelPick();
  EXPECT_EQ(R().FBag3[0].State, 0);

  Item(45013, 18);
  Put(3, 1, 45013, 9, 2, 4);
  R().BeginCompound(45013, 9, 2);
  ASSERT_EQ(MouseCursor->FShape, 23);
  MouseCursor->CancelPick();
  EXPECT_EQ(R().FBag3[1].State, 0);
  MouseCursor->RestorePick();
  EXPECT_EQ(MouseCursor->FShape, 23);
  EXPECT_EQ(R().FBag3[1].State, 4);
}

TEST_F(Work, TheCompoundingCursorFollowsTheCharacterAndWorkRepeatsWhileThereIsEnergy) {
  InstallGameSeams();
  R().BeginCompound(45013, 9, 2);
  Twb_NPC npc;
  npc.FNpcId = 41008;
  MenuHandler->FHovered = &npc;
  MouseCursor->Update();
  EXPECT_EQ(MouseCursor->FShape, 24);
  MenuHandler->FHovered = nullptr;
  MouseCursor->Update();
  EXPECT_EQ(MouseCursor->FShape, 23);

  MouseCursor->FWorkKind = 4;  // work without a spot to find
  EXPECT_TRUE(MouseCursor->RepeatWork(0));
  R().FJing = 0;
  EXPECT_FALSE(MouseCursor->RepeatWork(0));
  EXPECT_EQ(LastNotice(), GB("(精力不足)无法工作"));
}

// A work result (184/210) while the work repeats: the next step goes out
// when a spot the tool in hand fits lies within its reach of the own man,
// and becomes the work target; otherwise the work ends.
TEST_F(Work, AWorkResultRepeatsTheStepOnlyBesideASpotTheToolFits) {
  InstallGameSeams();
  ReceiveTable table;
  RegisterAllHandlers(table);
  Twb_StageCtrl stage;
  MsgSender = std::make_unique<Twb_MsgSender>(*Commute);  // on the stage's connection
  // A fishing spot (kind 2): its 40 x 40 picture at map pixels 192-231.
  TMirt_Com& spot = *MirtDraw->FDefinitions[100];
  spot.FPicture = 3558;
  spot.FWidth = spot.FHeight = 40;
  MirtDraw->FLists[0] = {{100, 4, 4}};
  struct Case {
    uint16_t Tool;
    int32_t ManX;  // the own man stands on row 200
    bool GoesOn;
  };
  // 45001 reaches 150 pixels and fits the spot; 45010 fits only kind 1.
  for (const Case c : {Case{45001, 42, true}, Case{45001, 41, false}, Case{45001, 210, true},
                       Case{45010, 210, false}}) {
    Hold(c.Tool, 0, 0);
    OwnMan()->FPosX = c.ManX;
    OwnMan()->FPosY = 200;
    MouseCursor->FWorkState = 2;
    R().FWorkState = 5;
    R().ClearWorkTarget();
    ClearSent();
    table.Dispatch(stage, 184, Hex("D2 00"));
    const std::string tool = c.Tool == 45001 ? "C9 AF" : "D2 AF";
    if (c.GoesOn) {
      EXPECT_EQ(Sent(), std::vector<std::string>{Hex(("A0 04 02 00 20 00 " + tool + " 09 00 02").c_str())})
          << c.ManX;
      EXPECT_EQ(R().FWorkTargetKind, 2);
      EXPECT_EQ(R().FWorkTargetX, 212);
      EXPECT_EQ(R().FWorkTargetY, 212);
      EXPECT_EQ(MouseCursor->FWorkState, 2);
    } else {
      EXPECT_EQ(LastNotice(), GB("取消做技能")) << c.Tool << " " << c.ManX;
      EXPECT_EQ(Sent(), std::vector<std::string>{Hex(("A0 04 03 00 20 00 " + tool + " 09 00 02").c_str())});
      EXPECT_EQ(R().FWorkTargetKind, 0);
      EXPECT_EQ(R().FWorkState, 0);
      EXPECT_EQ(MouseCursor->FWorkState, 0);
    }
  }
}
