// The inventory end to end: the headless stage against the local test
// gateway after the world entry, with the sample items, icons and window
// pictures. The server gives a town-return item, three medicines and a
// sword; the inventory is opened by its system button, a medicine's panel
// shows after a rest, right presses use the town-return item and a
// medicine, the quick menu puts medicines on the shortcut bar, a right
// press on one of the panel's bar cells uses it and the server takes the
// piece, the sword's panel says it cannot be used and the sword is dropped
// on the scene. The waist pack given last opens the window in its waist-bag
// layout. Frames of both layouts and of the sword's panel are written for a
// person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/item_rows.h"
#include "engine/wb_db.h"
#include "frame/wb_controlform.h"
#include "frame/wb_sysbutton.h"
#include "items/wb_itemform.h"
#include "items/wb_iteminfo.h"
#include "items/wb_shortcutimage.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/ground_items.h"
#include "shell/tables/item_table.h"
#include "shell/wb_gameset.h"
#include "shell/world_state.h"
#include "testkit/gateway_process.h"
#include "testkit/window_loopback.h"
#include "trade/bonus.h"
#include "ui/wb_dialogs.h"
#include "testkit/test_paths.h"
#include "ui/wb_menu_type.h"

namespace {

class InventoryLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    UseSampleItems();
    ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + "pic/items.mrg"),
                                DataFolder + "pic\\items.mrg"));
    // The sword asks for reading level 5, which the character lacks; the
    // waist pack has a row of its own.
    ASSERT_NE(GetItemRow(11001), 0);
    TItemRecord& sword = ItemTable[GetItemRow(11001)];
    sword.ReqBasicSkill = 170;
    sword.ReqBasicSkillMin = 5;
    const uint16_t row = uint16_t(ItemRowCount + 1);
    ItemTable[row] = TItemRecord{};
    ItemTable[row].Code = Twb_ItemForm::WaistPack;
    ItemTable[row].Kind = 20;
    ItemTable[row].Name.Assign(GB("霹雳腰包"));
    ItemCodeMap[Twb_ItemForm::WaistPack] = row;
  }
  void TearDown() override {
    FreeItemPicDB();
    WindowLoopback::TearDown();
  }

  // The screen point inside a control, a little in from its top left.
  static TPoint At(const Twb_GrBasic& Control) {
    const TRect r = Control.ScreenRect();
    return {r.Left + 8, r.Top + 8};
  }
  // The mouse comes onto the control (the window manager tells it on the
  // frame after the one that found it under the mouse) and rests there for
  // 401 ms.
  void Rest(const Twb_GrBasic& Control) {
    const TPoint p = At(Control);
    MenuHandler->MouseMove(0, p.X, p.Y);
    Frame();
    Frame();
    TickClock += 401;
    Frame();
    MenuHandler->FlushQueues();  // the panel shows with the queued windows
  }
  void RightPress(const Twb_GrBasic& Control) {
    const TPoint p = At(Control);
    MenuHandler->MouseMove(0, p.X, p.Y);
    Frame();
    MenuHandler->MouseDown(mbRight, 0, p.X, p.Y);
    MenuHandler->MouseUp(mbRight, 0, p.X, p.Y);
    MenuHandler->FlushQueues();
  }
  // System button 2 pressed; the window manager's hide queue runs with the
  // next frame.
  void OpenInventory() {
    TickClock += 300;
    SysButtons[2]->MouseDown(0, 0, 0);
    Frame();
  }
  // The grid cell of tab 3 that shows Code.
  Twb_ItemImage* CellOf(uint16_t Code) {
    for (Twb_ItemImage* cell : ItemForm->FCells)
      if (GetCellItem(*cell).Code == int16_t(Code)) return cell;
    return nullptr;
  }
};

TEST_F(InventoryLoopback, OpenRestUseQuickMenuAndDrop) {
  GatewayProcess gateway(GatewayScenario("inventory_use"));
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  ASSERT_TRUE(RunUntil([] { return OwnRole->CountItem(31001) == 3 && OwnRole->CountItem(11001) == 1; }))
      << gateway.Output();
  // The settings the program makes with its display (the shortcut pages).
  if (!GameSet) GameSet = std::make_unique<Twb_GameSet>();
  // The world stage's windows again, now that the sample pictures are there.
  FreeWorldState();
  CreateWorldState();
  CreateItemPicDB(2, &FFrame, &FFrame);
  ASSERT_TRUE(SysButtons[2]);
  ASSERT_TRUE(ControlForm && ControlForm->FVisible);

  // System button 2 opens the window in the layout without the waist bag;
  // tab 3 shows the medicines; a rest on one shows its panel.
  OpenInventory();
  ASSERT_TRUE(ItemForm->FVisible);
  EXPECT_EQ(ItemForm->FLayoutMode, 2);
  Press(At(*ItemForm->FTabs[3]).X, At(*ItemForm->FTabs[3]).Y);
  ASSERT_EQ(ItemForm->CurrentTab(), 3);
  Twb_ItemImage* medicine = CellOf(31001);
  ASSERT_NE(medicine, nullptr);
  Rest(*medicine);
  EXPECT_EQ(ItemInfoForm->FCode, 31001);
  EXPECT_EQ(MenuHandler->FPopup, ItemInfoForm.get());
  WriteFrame("inventory_layout2.png");

  // A right press on the town-return item uses it and hides the window.
  Twb_ItemImage* townReturn = CellOf(28409);
  ASSERT_NE(townReturn, nullptr);
  RightPress(*townReturn);
  EXPECT_FALSE(ItemForm->FVisible);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // Opened again: a right press on a medicine uses it.
  OpenInventory();
  ASSERT_TRUE(ItemForm->FVisible);
  medicine = CellOf(31001);
  ASSERT_NE(medicine, nullptr);
  RightPress(*medicine);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // A double click opens the quick menu; ten asked for the bar, the three
  // free medicines go, the shown page stays.
  OpenInventory();
  const uint16_t page = GameSet->FShortcutPage;
  medicine = CellOf(31001);
  ASSERT_NE(medicine, nullptr);
  Press(At(*medicine).X, At(*medicine).Y);
  MenuHandler->DblClick();
  ASSERT_TRUE(Dorv_Bonus);
  EXPECT_EQ(Dorv_Bonus->FMode, 4);
  EXPECT_EQ(Dorv_Bonus->FPromptShortcut, GB("请输入要放置「金创药」的物品到快捷列的数量(1..3)"));
  Dorv_Bonus->ChooseShortcutBar();
  ASSERT_TRUE(TextInputForm->FVisible);
  TextInputForm->FEditor->SetText("10");
  PressMiddle(*TextInputForm->FOKButton);
  Frame();
  EXPECT_EQ(GameSet->FShortcutPage, page);
  int shown = 0;
  for (const Twb_ShortCutImage* cell : ControlForm->FShortcutCells)
    shown += cell && !cell->FEmpty && cell->FPicture == 31001;
  EXPECT_EQ(shown, 3);

  // A right press on a medicine's cell of the panel's bar uses it; the
  // server takes the piece (11) and the cell goes empty.
  Twb_ShortCutImage* onBar = nullptr;
  for (Twb_ShortCutImage* cell : ControlForm->FShortcutCells)
    if (!onBar && cell && !cell->FEmpty && cell->FPicture == 31001) onBar = cell;
  ASSERT_NE(onBar, nullptr);
  RightPress(*onBar);
  ASSERT_TRUE(RunUntil([] { return OwnRole->CountItem(31001) == 2; })) << gateway.Output();
  Frame();
  EXPECT_TRUE(onBar->FEmpty);
  shown = 0;
  for (const Twb_ShortCutImage* cell : ControlForm->FShortcutCells)
    shown += cell && !cell->FEmpty && cell->FPicture == 31001;
  EXPECT_EQ(shown, 2);

  // Tab 1: the sword's panel says it cannot be used; dragged onto the
  // scene it is dropped with a placeholder on the ground.
  OpenInventory();
  Press(At(*ItemForm->FTabs[1]).X, At(*ItemForm->FTabs[1]).Y);
  ASSERT_EQ(ItemForm->CurrentTab(), 1);
  Twb_ItemImage* sword = CellOf(11001);
  ASSERT_NE(sword, nullptr);
  Rest(*sword);
  EXPECT_EQ(ItemInfoForm->FCode, 11001);
  EXPECT_EQ(ItemInfoForm->LWarn1->FCaption, GB("无法使用此道具"));
  WriteFrame("inventory_weapon_panel.png");
  const int32_t onGround = GdItemManager->FCount;
  // The mouse leaves (the panel goes) and comes back to take the sword.
  MenuHandler->MouseMove(0, 40, 560);
  Frame();
  Frame();
  EXPECT_EQ(MenuHandler->FPopup, nullptr);
  const TPoint from = At(*sword);
  MenuHandler->MouseMove(0, from.X, from.Y);
  Frame();
  MenuHandler->MouseDown(mbLeft, 0, from.X, from.Y);
  MenuHandler->MouseMove(0, 40, 560);
  Frame();
  ASSERT_EQ(MenuHandler->FHovered.Control(), nullptr);
  MenuHandler->MouseUp(mbLeft, 0, 40, 560);
  EXPECT_EQ(GdItemManager->FCount, onGround + 1);
  EXPECT_EQ(OwnRole->FBag1[0].State, 19);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // The waist pack arrives: the window opens in the waist-bag layout.
  ASSERT_TRUE(RunUntil([] { return OwnRole->CountItem(Twb_ItemForm::WaistPack) == 1; }))
      << gateway.Output();
  MenuHandler->SetFormVisible(ItemForm.get(), false);
  OpenInventory();
  EXPECT_EQ(ItemForm->FLayoutMode, 1);
  EXPECT_EQ(ItemForm->FGridTop, 126);
  WriteFrame("inventory_layout1.png");

  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

// The bag's feature rows from the inventory: each right press sends its
// request byte for byte (the gateway checks them), the doll cart after its
// question, and the ship repair is refused without a request.
TEST_F(InventoryLoopback, TheBagsFeatureRowsSendTheirRequests) {
  // Rows for the five items, of the kind of the town-return item (bag 3).
  const uint8_t kind = ItemTable[GetItemRow(28409)].Kind;
  uint16_t row = uint16_t(ItemRowCount + 2);
  for (const uint16_t code : {48013, 58449, 58526, 58212, 40270}) {
    ItemTable[row] = TItemRecord{};
    ItemTable[row].Code = code;
    ItemTable[row].Kind = kind;
    ItemTable[row].Name.Assign("I" + std::to_string(code));
    ItemCodeMap[code] = row++;
  }
  GatewayProcess gateway(GatewayScenario("bag_rows"));
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  ASSERT_TRUE(RunUntil([] { return OwnRole->CountItem(40270) == 20; })) << gateway.Output();
  if (!GameSet) GameSet = std::make_unique<Twb_GameSet>();
  FreeWorldState();
  CreateWorldState();
  CreateItemPicDB(2, &FFrame, &FFrame);

  const auto use = [&](uint16_t Code) {
    OpenInventory();
    ASSERT_TRUE(ItemForm->FVisible);
    Press(At(*ItemForm->FTabs[3]).X, At(*ItemForm->FTabs[3]).Y);
    Twb_ItemImage* cell = CellOf(Code);
    ASSERT_NE(cell, nullptr) << Code;
    RightPress(*cell);
  };
  use(48013);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  use(58449);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  use(58526);
  ASSERT_TRUE(OKCancelForm && OKCancelForm->FVisible);
  EXPECT_EQ(OKCancelForm->FPrompt, GB("确定要将替身娃娃集合为娃娃车吗?"));
  WriteFrame("bag_rows_doll_question.png");
  PressMiddle(*OKCancelForm->FOKButton);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  use(58212);
  EXPECT_TRUE(Noticed("你不是船长，无法使用"));
  EXPECT_TRUE(Flushed());

  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
