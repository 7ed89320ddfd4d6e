// The player stall of both variants end to end: the headless stage against
// the local test gateway on the scenario "player_stall". The K stall item
// used from the inventory opens the stocking window; a sabre goes in from
// its bag grid, gets a price of 500 money, the sign's line 2 is set and 1000
// is withdrawn from the cash box; a press on another player's stall goods
// where the scene draws them opens the B buying window and two pieces are
// bought; the B stall item opens the B stocking window; the K stall
// reported open offers only packing up. The gateway checks every request
// byte for byte. Frames of the stocking window of each variant, the price
// window, the sign window and the buying window are written under the build
// folder.
#include <gtest/gtest.h>

#include <string>

#include "engine/wb_db.h"
#include "frame/wb_controlform.h"
#include "frame/wb_sysbutton.h"
#include "items/wb_itemform.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/ground_items.h"
#include "shell/world_state.h"
#include "testkit/gateway_process.h"
#include "testkit/test_paths.h"
#include "testkit/npc_scene_loopback.h"
#include "testkit/window_loopback.h"
#include "trade/stall_windows.h"
#include "ui/b_listbox.h"
#include "ui/dorv_grid.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"

namespace {

constexpr uint16_t StallOldSabre = 2001, RentalStallItem = 37148, BStallItem = 58257;
constexpr int32_t Seller = 2000;

class StallLoopback : public NpcSceneLoopback {
protected:
  void SetUp() override {
    NpcSceneLoopback::SetUp();
    UseSampleItems();
    ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + "pic/items.mrg"),
                                DataFolder + "pic\\items.mrg"));
  }
  void TearDown() override {
    FreeItemPicDB();
    for (Twb_Form* window : {static_cast<Twb_Form*>(B_StallInOutItemForm.get()),
                             static_cast<Twb_Form*>(K_StallInOutItemForm.get())})
      if (window) MenuHandler->RemoveForm(window);
    B_StallInOutItemForm.reset();
    K_StallInOutItemForm.reset();
    MenuHandler->FlushQueues();
    NpcSceneLoopback::TearDown();
  }
  void PressButton(const Twb_GrBasic& Button) {
    Later(300);
    PressMiddle(Button);
  }
};

TEST_F(StallLoopback, StockPriceSignWithdrawBuyAndPackUp) {
  GatewayProcess gateway(GatewayScenario("player_stall"));
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  ASSERT_TRUE(RunUntil([] {
    return OwnRoleItemCount(StallOldSabre) == 2 && ControlForm && ControlForm->FStallMoney == 5000 &&
           GdItemManager && GdItemManager->FindStallItem(Seller, 1) >= 0;
  })) << gateway.Output();
  EXPECT_EQ(OwnRole->FMoney, 5000000u);
  EXPECT_EQ(ControlForm->FStallPeriod, 86400);
  FreeWorldState();
  CreateWorldState();
  CreateItemPicDB(2, &FFrame, &FFrame);

  // The K stall item opens the stocking window; a press on the sabre's cell
  // of its bag grid puts one piece in.
  UseFromBag3(RentalStallItem);
  ASSERT_TRUE(K_StallInOutItemForm && K_StallInOutItemForm->FVisible);
  TStallInOutItemForm& stocking = *K_StallInOutItemForm;
  PressMiddle(*stocking.FGrid->FCells[0][0]);
  ASSERT_TRUE(RunUntil([&] { return stocking.FList->FCount == 1; })) << gateway.Output();
  EXPECT_TRUE(Noticed("已将1个旧刀放入随身摊"));
  EXPECT_EQ(OwnRoleItemCount(StallOldSabre), 1);

  // Its price: 500 money.
  Press(stocking.FLabels[0]);
  ASSERT_TRUE(K_SetItemPriceForm && K_SetItemPriceForm->FVisible);
  const TB_ListBox& prices = *K_SetItemPriceForm->FList;
  const TRect row = prices.ScreenRect();
  Press(row.Left + prices.FRowRects[0].Left + 4, row.Top + prices.FRowRects[0].Top + 4);
  ASSERT_TRUE(K_InputPriceForm);
  K_InputPriceForm->FMoneyEditor->SetText("500");
  PressButton(*K_InputPriceForm->FOkButton);
  ASSERT_TRUE(RunUntil([] { return Noticed("变更价格成功"); })) << gateway.Output();
  EXPECT_EQ(K_SetItemPriceForm->FList->FRows[0].Color, 0xF800);
  EXPECT_EQ(stocking.FRows[0].Money, 500);
  WriteFrame("stall_price_window.png");
  PressButton(*K_SetItemPriceForm->FCloseButton);
  MenuHandler->FlushQueues();

  // Sign line 2.
  Press(stocking.FLabels[1]);
  ASSERT_TRUE(K_SetHawkString && K_SetHawkString->FVisible);
  K_SetHawkString->FEditors[1]->SetText("abc");
  WriteFrame("stall_sign_window.png");
  PressButton(*K_SetHawkString->FOkButton);
  ASSERT_TRUE(RunUntil([] { return Noticed("设定第2句对话成功"); })) << gateway.Output();
  MenuHandler->FlushQueues();
  WriteFrame("stall_stocking_k.png");

  // 1000 from the cash box.
  Press(TStallInOutItemForm::WithdrawLabel());
  ASSERT_TRUE(zov_InputEditForm_Money);
  zov_InputEditForm_Money->FEditor->SetText("1000");
  PressButton(*zov_InputEditForm_Money->FOkButton);
  EXPECT_FALSE(zov_InputEditForm_Money);
  MenuHandler->FlushQueues();

  // A press on the seller's goods where the map draws them before his stall
  // opens the B buying window.
  const Twb_GroundItem& goods = *GdItemManager->GetItem(GdItemManager->FindStallItem(Seller, 1));
  ASSERT_TRUE(HoverOverMapObject(&goods, TPoint{goods.FX - MapCtrl->FViewLeft, goods.FY - MapCtrl->FViewTop},
                                 [this] { SceneFrame(); }))
      << "goods at " << goods.FX << "," << goods.FY;
  PressOnMap();
  ASSERT_TRUE(RunUntil([] { return B_StallTradeForm && B_StallTradeForm->FVisible; })) << gateway.Output();
  EXPECT_EQ(B_StallTradeForm->FMaxCount, 3);
  WriteFrame("stall_buying_window.png");
  B_StallTradeForm->FCountEditor->SetText("2");
  PressButton(*B_StallTradeForm->FBuyButton);
  EXPECT_FALSE(B_StallTradeForm);
  MenuHandler->FlushQueues();

  // The B stall item opens the B stocking window; its close button ends it.
  UseFromBag3(BStallItem);
  ASSERT_TRUE(B_StallInOutItemForm && B_StallInOutItemForm->FVisible);
  WriteFrame("stall_stocking_b.png");
  PressButton(*B_StallInOutItemForm->FCloseButton);
  MenuHandler->FlushQueues();
  EXPECT_FALSE(B_StallInOutItemForm);

  // The K stall reported open: only packing up is offered.
  ASSERT_TRUE(RunUntil([] { return ControlForm->FStallOpen == 1; })) << gateway.Output();
  Press(stocking.FLabels[0]);
  EXPECT_FALSE(K_SetItemPriceForm);
  Press(stocking.FLabels[3]);
  EXPECT_EQ(ControlForm->FStallOpen, 0);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
