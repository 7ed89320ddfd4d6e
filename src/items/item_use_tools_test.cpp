// Inventory item use for tools, work and crafting: the work grounds' spot
// tools, the team and advanced-skill gates, the composition windows and the
// slot's state around them, the poison bowl's level, seeds and second tools.
#include "items/item_use.h"

#include <gtest/gtest.h>

#include "items/ComChoose.h"
#include "items/dorv_itemform.h"
#include "engine/wb_file.h"
#include "items/wb_itemform.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/wire_frames.h"
#include "testkit/own_ship_fixture.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

namespace {

class ToolItemUse : public ItemWindowsFixture {
protected:
  ~ToolItemUse() override {
    for (Twb_Form* f : {static_cast<Twb_Form*>(ComChooseForm1.get()),
                        static_cast<Twb_Form*>(ComChooseForm2.get())})
      if (f) MenuHandler->RemoveForm(f);
    ComChooseForm1.reset();
    ComChooseForm2.reset();
    if (Dorv_ItemForm) MenuHandler->RemoveForm(Dorv_ItemForm.get());
    Dorv_ItemForm.reset();
    MenuHandler->FHideQueue.clear();
    MenuHandler->FShowQueue.clear();
  }
  void Press(int Bag, int Cell) {
    ItemForm->FTag = Bag;
    ItemForm->RefreshScrollRanges();
    ItemForm->FCells[Cell]->RightMouseDown(0, 0, 0);
  }
  bool Hidden() const { return !MenuHandler->FHideQueue.empty(); }
  Twb_Man& Own() { return *wb_Mans->MyRole; }
};

TEST_F(ToolItemUse, SpotToolsOnTheWorkGroundMaps) {
  struct Case {
    uint16_t Code;
    int32_t Map;
    bool Taken;
  };
  for (const Case& k : {Case{45007, 9122, true}, Case{45001, 9122, false}, Case{45001, 9123, false},
                        Case{45010, 9123, true}, Case{45007, 1201, true}, Case{45001, 1201, true}}) {
    Item(k.Code, 35);
    Put(3, 0, k.Code, 9, 2);
    OwnRole->FWorkTool = 0;
    Own().NowMap = k.Map;
    MenuHandler->FHideQueue.clear();
    Press(3, 0);
    EXPECT_EQ(OwnRole->FWorkTool == k.Code, k.Taken) << k.Code << " on " << k.Map;
    EXPECT_EQ(OwnRole->FBag3[0].State, k.Taken ? 4 : 0) << k.Code << " on " << k.Map;
    EXPECT_EQ(Hidden(), k.Taken) << k.Code << " on " << k.Map;
  }
  EXPECT_TRUE(Requests().empty());
  // 45018 also tells the server.
  Item(45018, 35);
  Put(3, 1, 45018, 0x0102, 3);
  Press(3, 1);
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("5F DA AF 02 01 03")});
}

// A fishing tool waits for the own ship to lie still.
TEST_F(ToolItemUse, ASailingShipRefusesTheToolsThatNeedItMoored) {
  Own().NowMap = 1201;
  PutOwnShip(1001, 3, 500, 500);
  SetOwnShipVelocity(100);
  Item(45001, 35);
  Put(3, 0, 45001, 9, 2);
  Press(3, 0);
  EXPECT_EQ(OwnRole->FWorkTool, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("船必须停泊")});
  // Moored, it is taken in hand.
  SetOwnShipVelocity(0);
  Press(3, 0);
  EXPECT_EQ(OwnRole->FWorkTool, 45001);
  FreeBoatManager();
}

// Three spot tools start the work count again as they are taken in hand;
// the others keep it.
TEST_F(ToolItemUse, FreshSpotToolsRestartTheWorkCount) {
  Own().NowMap = 1201;
  OwnRole->FHighSkills[0] = {1, 9, 1, 0};  // the fishing skill these tools need
  for (const uint16_t code : {45214, 45269, 45321, 45001}) {
    Item(code, 35);
    Put(3, 0, code, 9, 2);
    OwnRole->FWorkCounter = 7;
    Press(3, 0);
    EXPECT_EQ(OwnRole->FWorkTool, code);
    EXPECT_EQ(OwnRole->FWorkCounter, code == 45001 ? 7 : 0) << code;
  }
}

TEST_F(ToolItemUse, AToolTakenInHandShowsItsOwnWorkCursors) {
  ASSERT_TRUE(MouseCursor);
  Item(45001, 35);
  Put(3, 0, 45001, 9, 2);
  Own().NowMap = 1201;
  Press(3, 0);
  ASSERT_EQ(OwnRole->FWorkTool, 45001u);
  EXPECT_EQ(MouseCursor->FShape, 20);
  const char* const files[3] = {"42_02.ani", "42_01.ani", "43_01.ani"};
  for (int32_t i = 0; i < 3; ++i)
    EXPECT_EQ(MouseCursor->Table().FileOf(20 + i), DataFolder + "cursor\\cur" + files[i]);
}

TEST_F(ToolItemUse, TeamAndAdvancedSkillGates) {
  Item(45404, 35);
  Put(3, 0, 45404);
  Press(3, 0);  // the logging mastery is missing
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("无此进阶技能 无法使用此工具")});
  EXPECT_FALSE(ComChooseForm2);
  OwnRole->FTierThreeSkills[0].Level = 1;
  Own().FGroupId = Own().FId;
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("组队中 不能工作")});
  Own().FGroupId = 0;
  Press(3, 0);
  ASSERT_TRUE(ComChooseForm2);
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("5F 5C B1 00 00 00")});
  EXPECT_EQ(OwnRole->FWorkTool2, 45404u);
  EXPECT_EQ(OwnRole->FBag3[0].State, 0);  // held while the window opened, then freed
  EXPECT_TRUE(Hidden());
}

TEST_F(ToolItemUse, ThePoisonBowlNeedsLevelSixty) {
  Item(45031, 35, "毒钵");
  Put(3, 0, 45031, 0, 0, 0x80);
  OwnRole->FBasicSkills[8].Level = 59;
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("基毒等级未达六十级，不能使用毒钵")});
  EXPECT_FALSE(ComChooseForm2);
  EXPECT_FALSE(Hidden());
  OwnRole->FBasicSkills[8].Level = 60;
  Press(3, 0);
  ASSERT_TRUE(ComChooseForm2);
  EXPECT_EQ(OwnRole->FBag3[0].State, 0);  // the whole state byte, top bit too
  EXPECT_TRUE(Requests().empty());
}

// The poison transfer item opens the poison page of the transfer window
// from basic poison level 20 on.
TEST_F(ToolItemUse, ThePoisonTransferItemNeedsLevelTwenty) {
  Item(45016, 35, "毒囊");
  Put(3, 0, 45016);
  OwnRole->FBasicSkills[8].Level = 19;
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("基本毒术需达20级以上")});
  EXPECT_FALSE(Dorv_ItemForm);
  OwnRole->FBasicSkills[8].Level = 20;
  Press(3, 0);
  ASSERT_TRUE(Dorv_ItemForm);
  EXPECT_EQ(Dorv_ItemForm->FMode, 2);
  EXPECT_TRUE(Hidden());
}

TEST_F(ToolItemUse, ClassChoiceToolsOpenOnTheirStation) {
  Item(45020, 35);
  Put(3, 0, 45020, 4, 1);
  Press(3, 0);
  ASSERT_TRUE(ComChooseForm1);  // 45020 opens the class choice of 45006
  EXPECT_FALSE(ComChooseForm2);
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("5F DC AF 04 00 01")});
}

TEST_F(ToolItemUse, SeedsRefuseATeamBeforeTheSkill) {
  Item(59601, 34);
  Put(4, 0, 59601);
  Own().FGroupId = Own().FId;
  Press(4, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("组队中 不能工作")});
  Own().FGroupId = 0;
  Press(4, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("此进阶技能等级不足 无法种植")});
  EXPECT_EQ(OwnRole->FBag4[0].State, 0);
  EXPECT_FALSE(Hidden());
}

TEST_F(ToolItemUse, SecondToolsGoToTheServerAndStayHeld) {
  Item(45003, 35);
  Put(3, 2, 45003, 7, 1);
  Press(3, 2);
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("5F CB AF 07 00 01")});
  EXPECT_EQ(OwnRole->FBag3[2].State, 4);
  EXPECT_EQ(OwnRole->FWorkTool2, 45003u);
  // The tool kind is the pot's (cooking) before the request goes out.
  EXPECT_EQ(OwnRole->FWorkSkill, 11);
  EXPECT_TRUE(Hidden());
}

}  // namespace
