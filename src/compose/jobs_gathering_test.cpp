// The gathering, farming and tool messages as the server sends them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/ComChoose.h"
#include "items/ComPos.h"
#include "items/wb_itemform.h"
#include "items/wb_shortcutimage.h"
#include "platform/app.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/game_input.h"
#include "scene/wb_scene.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "text/ChineseCharactersConvert.h"
#include "testkit/data_folder.h"
#include "testkit/gathering_bodies.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/recipe_writer.h"
#include "testkit/wire_frames.h"
#include "tools/assistant/plug_in.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/wb_npc.h"

namespace {

using namespace GatheringBodies;

using Strings = std::vector<std::string>;

class Gathering : public ItemWindowsFixture {
protected:
  Gathering() {
    RegisterAllHandlers(FTable);
    MirtWork = std::make_unique<TMirt_Work>();
    Item(5001, 30, "木材");
    Item(11182, 30);
    Item(44300, 30, "菜籽");
  }
  ~Gathering() override { MirtWork.reset(); }
  void Receive(uint8_t Code, const std::string& Body) { FTable.Dispatch(*StageCtrl, Code, Body); }

  ReceiveTable FTable;
};

TEST_F(Gathering, AGainFillsTheBagAndTheSkillValuesAFailureOnlyTheValues) {
  Receive(100, GatherBody(5001, 3, 1, 7, 900));
  EXPECT_EQ(OwnRole->CountItem(5001), 3);
  EXPECT_EQ(Notices(), Strings{GB("得到 木材")});
  EXPECT_EQ(OwnRole->FLifeSkills[1].Level, 7);
  EXPECT_EQ(OwnRole->FLifeSkills[1].Exp, 900);

  // The fishing step failed: the fishing notice and the values alone.
  MirtWork->FWorkKind = 2;
  Receive(100, GatherBody(5001, 0, 2, 4, 55));
  EXPECT_EQ(OwnRole->CountItem(5001), 3);
  EXPECT_EQ(Notices(), Strings{GB("鱼都不吃饵,等到快睡着...")});
  EXPECT_EQ(OwnRole->FLifeSkills[2].Level, 4);
  EXPECT_EQ(OwnRole->FLifeSkills[2].Exp, 55);

  // Some items' results are not the client's to show.
  Receive(100, GatherBody(11182, 2, 3, 9, 1));
  EXPECT_EQ(OwnRole->CountItem(11182), 0);
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(OwnRole->FLifeSkills[3].Level, 0);
  // Too short for its experience: nothing.
  Receive(100, GatherBody(5001, 1, 1, 8, 1).substr(0, 8));
  EXPECT_EQ(OwnRole->CountItem(5001), 3);
}

TEST_F(Gathering, AFailedStepCountsInTheAssistantOnceItCompounded) {
  InstallGameSeams();  // the assistant counts the failures through the tools' seam
  Form3 = std::make_unique<TForm3>();
  MirtWork->FWorkKind = 5;
  Receive(100, GatherBody(5001, 0, 1, 1, 1));
  EXPECT_EQ(Form3->FCompoundFailures, 0);
  Form3->FCompoundItem = 49009;
  Receive(100, GatherBody(5001, 0, 1, 1, 1));
  Receive(100, GatherBody(5001, 0, 1, 1, 1));
  EXPECT_EQ(Form3->FCompoundFailures, 2);
  EXPECT_EQ(Form3->lbl11.Text, ToDisplayText(GB("失败：")) + ToDisplayText("2"));
  EXPECT_EQ(Notices(), Strings(3, GB("工作失败")));
  Form3.reset();
}

TEST_F(Gathering, PlantingMarksTheAreaAndOnlyTheOwnPlantingIsAnnounced) {
  Receive(102, PlantBody(7777, 4, 44300, 1));
  EXPECT_EQ(MirtWork->FFarmPlots[3].Item, 44300);
  EXPECT_EQ(MirtWork->FFarmPlots[3].Stage, 1);
  EXPECT_TRUE(Notices().empty());
  Receive(102, PlantBody(1001, 5, 44300, 1));
  EXPECT_EQ(Notices(), Strings{GB("种下菜籽")});
  Receive(102, PlantBody(1001, 5, 44300, 2));
  EXPECT_EQ(Notices(), Strings{GB("播种失败!")});
  // An area outside the twenty: nothing.
  Receive(102, PlantBody(7777, 21, 44300, 1));
  EXPECT_TRUE(Notices().empty());
}

TEST_F(Gathering, AreaTimersFillTheAreasInOrderUpToTheTwentieth) {
  Receive(108, AreaTimersBody({{2, 44301, 1}, {2, 44302, 2}, {2, 44303, 3}}));
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(MirtWork->FFarmPlots[n - 1].Item, 44300 + n);
    EXPECT_EQ(MirtWork->FFarmPlots[n - 1].Timer, uint32_t(n) * 1000);
  }
  EXPECT_EQ(MirtWork->FFarmPlots[3].Item, 0);
  Receive(108, AreaTimersBody(std::vector<TPlot>(21, {1, 1, 1})));  // the 21st record ends the message
  EXPECT_EQ(MirtWork->FFarmPlots[19].Item, 1);
}

TEST_F(Gathering, AFlagIndexOutsideItsKindOrAValueTooLargeEndsTheMessage) {
  // 109: kind 1 (57 flags), two pairs; the first index is out of range.
  Receive(109, WorkFlagsBody({{1, {{58, 1}, {3, 1}}}}));
  EXPECT_EQ(MirtWork->AreaState(1, 3), 0);
  Receive(109, WorkFlagsBody({{1, {{3, 1}, {57, 1}}}, {2, {{53, 1}}}}));
  EXPECT_EQ(MirtWork->AreaState(1, 3), 1);
  EXPECT_EQ(MirtWork->AreaState(1, 57), 1);
  EXPECT_EQ(MirtWork->AreaState(2, 53), 1);
  // 101: [kind][index][value:4]; a value above 65535 ends it.
  Receive(101, FlagValuesBody({{3, 60, 5}, {3, 59, 65536}, {3, 58, 5}}));
  EXPECT_EQ(MirtWork->AreaState(3, 60), 1);
  EXPECT_EQ(MirtWork->AreaState(3, 59), 0);
  EXPECT_EQ(MirtWork->AreaState(3, 58), 0);
  // A 0 stops the own work.
  OwnRole->FWorkState = 5;
  Receive(101, FlagValuesBody({{3, 60, 0}}));
  EXPECT_EQ(MirtWork->AreaState(3, 60), 0);
  EXPECT_EQ(OwnRole->FWorkState, 0);
}

TEST_F(Gathering, ToolWearUpdatesChargesOrReplacesAWornOutTool) {
  Item(45251, 35, "神斧");
  Put(3, 0, 45251, 80, 9, 4);
  Receive(105, ToolWearBody(45251, 80, 9, 4));
  EXPECT_EQ(OwnRole->FBag3[0].Charges, 4);
  EXPECT_EQ(OwnRole->FBag3[0].State, 0);
  EXPECT_TRUE(Notices().empty());

  // Worn out with a spare: the work goes on with the spare.
  Put(3, 1, 45251, 60, 7);
  OwnRole->FWorkTool = 45251;
  Receive(105, ToolWearBody(45251, 80, 4, 0));
  EXPECT_EQ(OwnRole->CountItem(45251), 1);
  EXPECT_EQ(Notices(), (Strings{GB("神斧 坏掉了!"), GB("工作中... 自动做进阶技能启动")}));
  EXPECT_EQ(MouseCursor->FShape, 63);
  // The spare's work is paced by the scene tick: once the work cursor's
  // period is over, the next step goes out with the spare.
  InstallGameSeams();
  OwnRole->FJing = 100;
  Requests();
  TickClock += 8001;
  SceneCtrl->Tick();
  EXPECT_EQ(Requests(), (Strings{Hex("A0 04 02 00 00 00 C3 B0 3C 00 07")}));

  // The last one worn out: the work ends with the plain cursor.
  Receive(105, ToolWearBody(45251, 60, 7, 0));
  EXPECT_EQ(OwnRole->CountItem(45251), 0);
  EXPECT_EQ(MouseCursor->FShape, 0);
  EXPECT_EQ(HighLevelSkill->FWorkMode, 1);
}

// A station tool from the shortcut bar hides the composition windows until
// the station is picked or the server answers the tool's use; the window
// the station opens then shows and takes the mouse.
TEST_F(Gathering, AStationToolFromTheBarLeavesTheCompositionWindowShown) {
  ScopedDataFolder folder;
  WriteRecipeFile({MakeRecipe(28063)});
  InstallGameSeams();
  InstallGameInput();
  ItemForm->SetVisible(false);
  Item(45013, 35);
  Twb_ShortCutImage cell(nullptr, 0);
  const auto pressBar = [&] {
    OwnRole->FBag3[0] = TBagSlot{int16_t(45013), 9, 2, 1, 20, 0};
    OwnRole->FBagTop[2] = 1;
    TShortcutSlot& entry = OwnRole->FShortcuts[0];
    entry = TShortcutSlot{};
    entry.ItemId = int16_t(45013);
    entry.Durability = 9;
    entry.Charges = 2;
    entry.Set = 1;
    cell.RightMouseDown(0, 0, 0);
  };
  pressBar();
  ASSERT_EQ(MouseCursor->FShape, 23);
  // The mouse on a station beside the own man.
  MenuHandler->MouseMove(0, 420, 300);
  Twb_NPC station;
  station.FNpcId = 41001;
  MenuHandler->FHovered = &station;
  MouseCursor->Update();
  ASSERT_EQ(MouseCursor->FShape, 24);
  MenuHandler->MouseDown(mbLeft, 0, 420, 300);
  MenuHandler->MouseUp(mbLeft, 0, 420, 300);
  MenuHandler->FHovered = THoveredRef();
  ASSERT_TRUE(ComChooseForm2);
  MenuHandler->FlushQueues();
  const TRect list = ComChooseForm2->FRecipeList->ScreenRect();
  const auto listTakesTheMouse = [&] {
    Frame(list.Left + 20, list.Top + 20);
    return MenuHandler->FHovered.Control() == ComChooseForm2->FRecipeList;
  };
  EXPECT_TRUE(listTakesTheMouse());

  // Taken up again with the window open: hidden until the answer.
  pressBar();
  EXPECT_FALSE(listTakesTheMouse());
  Receive(106, std::string("\xD5\xAF\x09\x00\x02\x00", 6));  // 45013 used
  EXPECT_TRUE(listTakesTheMouse());

  MouseCursor->CancelPick();
  MenuHandler->RemoveForm(ComChooseForm2.get());
  ComChooseForm2.reset();
  ComPos.reset();
  RemoveGameInput();
}

}  // namespace
