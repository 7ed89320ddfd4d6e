// The treasure prompt, the medicine box and the confession board end to
// end against the local test gateway (scenario "treasure_and_herbs"): the
// player uses the medicine box from the inventory, cheers on the
// matchmaker's board, digs at the treasure spot the server names on the sea
// zone map it moves him to and takes herbs out of the box, every press where
// the window shows it and the count typed; the gateway checks each request
// byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "engine/wb_db.h"
#include "events/confession.h"
#include "frame/dorv_form.h"
#include "events/service_windows.h"
#include "frame/valent_note_pop.h"
#include "frame/wb_sysbutton.h"
#include "items/wb_itemform.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/wb_gameset.h"
#include "shell/world_state.h"
#include "testkit/gateway_process.h"
#include "testkit/test_paths.h"
#include "testkit/npc_scene_loopback.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

namespace {

constexpr uint16_t MedicineBox = 58099, Salve = 31001, Pill = 31002;
// The matchmaker of the sample scene, whose one row opens her board.
constexpr int32_t Matchmaker = 105;

class TreasureAndHerbsLoopback : public NpcSceneLoopback {
protected:
  void SetUp() override {
    NpcSceneLoopback::SetUp();
    UseSampleScripts();
    UseSampleItems();
    // The sea zone map the treasure spot lies on, with its textures.
    for (const char* name : {"pic/MapMrg5.mrg", "dat/SeaBK.mrg", "dat/9857.sbk", "pic/Mirt_J5.mrg", "pic/Mirt_J.mrg"})
      CopySample(name);
    ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + "pic/items.mrg"),
                                DataFolder + "pic\\items.mrg"));
  }
  void TearDown() override {
    if (Dorv_Treasure) MenuHandler->RemoveForm(Dorv_Treasure.get());
    Dorv_Treasure.reset();
    LoadConfessionBoard("");
    LoadConfessionList("");
    FreeItemPicDB();
    NpcSceneLoopback::TearDown();
  }
  // A press on list row Row (1-based) where the list window draws it.
  void PressRow(int32_t Row, bool Right = false) {
    const TPoint p = Dorv_Form->RowPoint(Row - 1 - Dorv_Form->TopRow(), Row - 1);
    if (!Right) return Press(p.X + 2, p.Y + 2);
    MenuHandler->MouseMove(0, p.X + 2, p.Y + 2);
    Frame();
    MenuHandler->MouseDown(mbRight, 0, p.X + 2, p.Y + 2);
    MenuHandler->MouseUp(mbRight, 0, p.X + 2, p.Y + 2);
  }
  // The inventory opened with system button 2 and the medicine box's cell
  // right-pressed: the box's menu.
  void UseMedicineBox() {
    Later(300);
    SysButtons[2]->MouseDown(0, 0, 0);
    Frame();
    ASSERT_TRUE(ItemForm && ItemForm->FVisible);
    // Tab 3 shows the bag of the box.
    PressMiddle(*ItemForm->FTabs[3]);
    ASSERT_EQ(ItemForm->CurrentTab(), 3);
    Twb_ItemImage* cell = nullptr;
    for (Twb_ItemImage* c : ItemForm->FCells)
      if (GetCellItem(*c).Code == int16_t(MedicineBox)) cell = c;
    ASSERT_NE(cell, nullptr);
    const TRect r = cell->ScreenRect();
    MenuHandler->MouseMove(0, r.Left + 8, r.Top + 8);
    Frame();
    MenuHandler->MouseDown(mbRight, 0, r.Left + 8, r.Top + 8);
    MenuHandler->MouseUp(mbRight, 0, r.Left + 8, r.Top + 8);
    MenuHandler->FlushQueues();
    Frame();
    ASSERT_TRUE(Dorv_Form->FVisible);
    ASSERT_EQ(Dorv_Form->Title, GB("使用药箱"));
  }
};

TEST_F(TreasureAndHerbsLoopback, TheBoxTheBoardTheSpotAndTheHerbs) {
  GatewayProcess gateway(GatewayScenario("treasure_and_herbs"));
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  ASSERT_TRUE(RunUntil([] { return OwnRole->CountItem(MedicineBox) == 1 && OwnRole->FBasicSkills[9].Level == 80; }))
      << gateway.Output();
  // The settings the program makes with its display, and the world stage's
  // windows again, now that the sample pictures are there.
  if (!GameSet) GameSet = std::make_unique<Twb_GameSet>();
  FreeWorldState();
  CreateWorldState();
  CreateItemPicDB(2, &FFrame, &FFrame);

  // The empty box: its second row only tells so.
  UseMedicineBox();
  PressRow(2);
  EXPECT_TRUE(Noticed("药箱是空的"));
  EXPECT_FALSE(Dorv_Form->FVisible);

  // The matchmaker's board, her question's one row pressed, paid from the
  // money of the world entry (123).
  EXPECT_EQ(OwnRole->FMoney, 10000u);
  ASSERT_TRUE(AskNpc(Matchmaker, 1));
  ASSERT_TRUE(RunUntil([] { return Dorv_Form->FVisible; })) << gateway.Output();
  ASSERT_TRUE(RunUntil([] { return ConfessionListCount == 1 && OwnRole->GetChestCount(Pill) == 2; }))
      << gateway.Output();
  PressRow(3);
  ASSERT_EQ(Dorv_Form->Rows.size(), 1u);
  WriteFrame("confession_list.png");
  PressRow(1);
  ASSERT_TRUE(Dorv_OKCancelForm && Dorv_OKCancelForm->FVisible);
  PressMiddle(*Dorv_OKCancelForm->FOKButton);
  Later(300);
  Frame();
  MenuHandler->FlushQueues();
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // On the sea zone map the server moves him to, the treasure spot within
  // reach asks to dig; the second spot while the prompt is open opens
  // nothing.
  ASSERT_TRUE(RunUntil([] { return Dorv_Treasure && Dorv_Treasure->FVisible; })) << gateway.Output();
  Later(0);
  Later(0);
  ASSERT_TRUE(OwnMan());
  EXPECT_EQ(OwnMan()->NowMap, 9857);
  EXPECT_EQ(Dorv_Treasure->FX, 7218);
  EXPECT_EQ(Dorv_Treasure->FCanAct, 1);
  EXPECT_EQ(Dorv_Treasure->FText.substr(0, GB("宝藏深藏于「第57海域」").size()), GB("宝藏深藏于「第57海域」"));
  WriteFrame("treasure_prompt.png");
  PressMiddle(*Dorv_Treasure->FOkButton);
  Later(300);
  MenuHandler->FlushQueues();
  EXPECT_FALSE(Dorv_Treasure);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // The box lists its two herbs; 99 of the five takes all five.
  UseMedicineBox();
  PressRow(2);
  ASSERT_TRUE(Dorv_Form->FVisible);
  ASSERT_EQ(Dorv_Form->Rows.size(), 2u);
  EXPECT_EQ(Dorv_Form->Rows[0], PadRight(ItemName(Salve), 12) + "x 5");
  WriteFrame("medicine_box_herbs.png");
  PressRow(1, true);
  ASSERT_TRUE(TextInputForm->FVisible);
  // The count typed as a player types it, into the field the prompt opens
  // with the focus.
  for (const char c : std::string("99")) MenuHandler->CharInput(uint8_t(c));
  EXPECT_EQ(TextInputForm->FEditor->FText, "99");
  PressMiddle(*TextInputForm->FOKButton);
  Later(300);
  Frame();
  ASSERT_EQ(Dorv_Form->Rows.size(), 1u);
  EXPECT_EQ(Dorv_Form->Rows[0], PadRight(ItemName(Pill), 12) + "x 2");
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
