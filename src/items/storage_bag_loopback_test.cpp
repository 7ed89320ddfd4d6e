// The storage bag and the headquarters donation end to end: the headless
// stage against the local test gateway on the scenario "storage_bag". The
// player stores the wood piece through the inventory's storage-bag button,
// takes it out again and donates it when the headquarters totals arrive;
// every press goes where the window shows its row, cell or button. Frames of
// both storage modes, the donation window and two list kinds are written
// under the build folder.
#include <gtest/gtest.h>

#include <string>

#include "frame/dorv_form.h"
#include "items/dorv_itemform.h"
#include "items/dorv_superpili.h"
#include "items/item_list_popup.h"
#include "items/storage_test_items.h"
#include "items/wb_itemform.h"
#include "role/wb_role_type.h"
#include "shell/tables/item_table.h"
#include "testkit/gateway_process.h"
#include "testkit/window_loopback.h"
#include "testkit/world_bodies.h"
#include "ui/dorv_grid.h"
#include "ui/wb_dialogs.h"

namespace {

constexpr uint16_t Iron = 44151;

class StorageBagLoopback : public WindowLoopback {
protected:
  void TearDown() override {
    if (SuperPiLi) MenuHandler->RemoveForm(SuperPiLi.get());
    SuperPiLi.reset();
    if (Dorv_ItemForm) MenuHandler->RemoveForm(Dorv_ItemForm.get());
    Dorv_ItemForm.reset();
    WindowLoopback::TearDown();
  }
  // A right press on a control where it is drawn.
  void RightPress(Twb_GrBasic& Control) {
    const TRect r = Control.ScreenRect();
    MenuHandler->MouseMove(0, r.Left + 3, r.Top + 3);
    Frame();
    MenuHandler->MouseDown(1, 0, r.Left + 3, r.Top + 3);
    MenuHandler->MouseUp(1, 0, r.Left + 3, r.Top + 3);
  }
  void PressControl(Twb_GrBasic& Control) { Press(Control.ScreenRect()); }
  // The grid cell showing entry Index of the grid's page.
  static TDorv_GridImage& GridCell(TDorv_Grid& Grid, int32_t Index) {
    return *Grid.FCells[size_t(Index % Grid.FColumns)][size_t(Index / Grid.FColumns)];
  }
};

TEST_F(StorageBagLoopback, StoreTakeOutAndDonateTheWoodPiece) {
  ScopedItemKinds kinds({{StorageBagItem, 40}, {Iron, 34}, {Wood, 34}});
  ItemTable[ItemCodeMap[StorageBagItem]].Name.Assign(GB("百纳袋"));
  ItemTable[ItemCodeMap[Wood]].Name.Assign(GB("木块"));
  GatewayProcess gateway(GatewayScenario("storage_bag"));
  ASSERT_GT(gateway.Port(), 0) << gateway.Output();
  Login(gateway);
  ASSERT_TRUE(RunUntil([] { return Arrived(1201); })) << gateway.Output();
  ASSERT_TRUE(RunUntil([] { return OwnRoleItemCount(Wood) == 1; })) << gateway.Output();

  // Storing: the storage-bag button, the first row, the empty bag.
  ASSERT_TRUE(ItemForm);
  ItemForm->StorageButtonClick();
  ASSERT_TRUE(Dorv_Form->FVisible);
  PressListRow(1);
  ASSERT_TRUE(RunUntil([] { return SuperPiLi != nullptr; })) << gateway.Output();
  EXPECT_EQ(SuperPiLi->FMode, 1);
  EXPECT_EQ(SuperPiLi->FFreeSpace, 100);
  TDorv_Grid& bags = *SuperPiLi->FLeftGrid;
  // The tabs overlap by a few pixels: the press goes to the middle.
  const TRect tab = bags.FTabs[3]->ScreenRect();
  Press((tab.Left + tab.Right) / 2, (tab.Top + tab.Bottom) / 2);
  ASSERT_EQ(bags.CurrentPage(), 3);
  // Bag 4 holds the iron and the wood, in that order.
  RightPress(GridCell(bags, 1));
  ASSERT_EQ(SuperPiLi->Pending(), 1);
  EXPECT_EQ(SuperPiLi->FFreeSpace, 99);
  WriteFrame("storage_bag_store.png");
  PressControl(*SuperPiLi->FConfirmButton);
  ASSERT_TRUE(RunUntil([] { return OwnRoleItemCount(Wood) == 0; })) << gateway.Output();
  EXPECT_TRUE(Noticed("放置物品成功"));
  EXPECT_FALSE(SuperPiLi);

  // Taking out: the second row lists the wood; a right click chooses it.
  ItemForm->StorageButtonClick();
  PressListRow(2);
  ASSERT_TRUE(RunUntil([] { return SuperPiLi != nullptr; })) << gateway.Output();
  EXPECT_EQ(SuperPiLi->FMode, 2);
  RightPress(GridCell(*SuperPiLi->FLeftGrid, 0));
  ASSERT_EQ(SuperPiLi->Pending(), 1);
  WriteFrame("storage_bag_take.png");
  PressControl(*SuperPiLi->FConfirmButton);
  ASSERT_TRUE(RunUntil([] { return OwnRoleItemCount(Wood) == 1; })) << gateway.Output();
  EXPECT_TRUE(Noticed("取出物品成功"));

  // The headquarters totals open the donation window; a click puts the
  // wood into the first storage cell, the confirm after a second sends it.
  ASSERT_TRUE(RunUntil([] { return Dorv_ItemForm != nullptr; })) << gateway.Output();
  TDorv_ItemForm& donation = *Dorv_ItemForm;
  EXPECT_EQ((std::vector<uint64_t>{donation.FTotals[0], donation.FTotals[1], donation.FTotals[2],
                                   donation.FTotals[3]}),
            (std::vector<uint64_t>{100, 50, 0, 0}));
  PressControl(*donation.FBagCells[1][0]);
  EXPECT_EQ(donation.FStoreCells[0][0]->FItemId, Wood);
  EXPECT_EQ(donation.FDonations[0], 30);
  WriteFrame("storage_bag_donation.png");
  Later(1000);
  PressControl(*donation.FConfirmButton);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  donation.CloseClick();

  // The list kinds 9 and 13 as they look.
  OpenItemListPopup(0, 9, std::string("\x02\x00\x00\x0A\x00\x0B\x00", 7));
  WriteFrame("item_list_kind9.png");
  Dorv_Form->Close();
  OpenItemListPopup(0, 13, std::string("\x78\xAC\x01\x64\x00\x03\x00", 7));
  WriteFrame("item_list_kind13.png");
  Dorv_Form->Close();
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
