// The NPC shop end to end: the headless stage against the local test gateway
// on the scenario "npc_shop". The grocer of the sample scene, pressed where
// the map draws him, asks what the player wants; the goods row runs the
// shop's effect, which asks for the goods; the prices open the window; the player sells the sabre and buys two daggers with one
// confirm, which the bag grid shows once their prices come, buys three helmets by a right press and closes the shop; a late
// refusal opens nothing; the grocer's raw materials row opens the
// headquarters raw material purchase, which buys stone and wood. Every press goes where the window shows its cell or button; the
// gateway checks every request byte for byte. Frames of both tabs, a goods
// hint and the material window are written under the build folder.
#include <gtest/gtest.h>

#include <string>

#include "engine/wb_db.h"
#include "items/wb_iteminfo.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/world_state.h"
#include "testkit/gateway_process.h"
#include "testkit/test_paths.h"
#include "testkit/npc_scene_loopback.h"
#include "trade/shop.h"
#include "ui/wb_dialogs.h"

namespace {

constexpr uint16_t Dagger = 1001, Helmet = 1003, Sabre = 2001;
constexpr int32_t Grocer = 101;

class ShopLoopback : public NpcSceneLoopback {
protected:
  void SetUp() override {
    NpcSceneLoopback::SetUp();
    UseSampleScripts();
    UseSampleItems();
    ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + "pic/items.mrg"),
                                DataFolder + "pic\\items.mrg"));
  }
  void TearDown() override {
    FreeItemPicDB();
    MirtStore.reset();
    NpcSceneLoopback::TearDown();
  }
  // A press in the middle of a button, after its last press's frame ended.
  void PressButton(const Twb_GrBasic& Button) {
    Later(300);
    PressMiddle(Button);
  }
  void RightPress(const Twb_GrBasic& Control) {
    const TRect r = Control.ScreenRect();
    MenuHandler->MouseMove(0, r.Left + 8, r.Top + 8);
    Frame();
    MenuHandler->MouseDown(1, 0, r.Left + 8, r.Top + 8);
    MenuHandler->MouseUp(1, 0, r.Left + 8, r.Top + 8);
  }
};

TEST_F(ShopLoopback, BuySellByQuantityCloseAndBuyMaterials) {
  GatewayProcess gateway(GatewayScenario("npc_shop"));
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  ASSERT_TRUE(RunUntil([] { return OwnRoleItemCount(Sabre) == 2; })) << gateway.Output();
  EXPECT_EQ(OwnRole->FMoney, 1000u);
  // The world stage's windows again, now that the sample pictures are there.
  FreeWorldState();
  CreateWorldState();
  CreateItemPicDB(2, &FFrame, &FFrame);

  // The grocer's goods row: the shop's effect asks for the goods; the
  // prices open the window.
  ASSERT_TRUE(AskNpc(Grocer, 1));
  ASSERT_TRUE(RunUntil([] { return MirtStore != nullptr; })) << gateway.Output();
  ASSERT_TRUE(RunUntil([] { return MirtStoreForm && Flushed(); })) << gateway.Output();
  TMirt_Store& store = *MirtStore;
  TMirt_Store_Form& window = *MirtStoreForm;
  EXPECT_EQ(store.FGoodsCount, 2);
  EXPECT_EQ(MenuHandler->FModalForm, &window);

  // The sabre onto the sell list, the dagger twice onto the buy list.
  PressButton(*window.FSellTab);
  ASSERT_EQ(store.FMode, 1);
  Press(window.FBagCells[0]->ScreenRect());
  ASSERT_EQ(store.FSellCount, 1);
  WriteFrame("shop_sell_tab.png");
  PressButton(*window.FBuyTab);
  ASSERT_EQ(store.FMode, 0);
  Press(window.FGoodsCells[0]->ScreenRect());
  Press(window.FGoodsCells[0]->ScreenRect());
  ASSERT_EQ(store.FBuyCount, 2);
  WriteFrame("shop_buy_tab.png");
  // The helmet's hint after a rest.
  const TRect helmet = window.FGoodsCells[1]->ScreenRect();
  MenuHandler->MouseMove(0, helmet.Left + 8, helmet.Top + 8);
  Frame();
  Frame();
  TickClock += 401;
  Frame();
  MenuHandler->FlushQueues();
  EXPECT_EQ(ItemInfoForm->FCode, Helmet);
  WriteFrame("shop_goods_hint.png");

  // One confirm: the sale, its result, the purchase, its result, the prices.
  PressButton(*window.FConfirmButton);
  ASSERT_TRUE(RunUntil([] { return OwnRoleItemCount(Dagger) == 2 && Flushed(); })) << gateway.Output();
  EXPECT_EQ(OwnRoleItemCount(Sabre), 1);
  EXPECT_EQ(OwnRole->FMoney, 840u);
  ASSERT_TRUE(RunUntil([&] { return store.FPricesReady && Flushed(); })) << gateway.Output();
  EXPECT_EQ(store.FBuyCount, 0);
  EXPECT_EQ(store.FSellCount, 0);
  // The daggers just bought are offered now: the bag grid shows them with
  // the sabre left, without the window being opened again.
  Frame();
  int32_t daggersShown = 0, piecesShown = 0;
  for (int32_t i = 0; i < 5; ++i) {
    if (window.FBagCells[size_t(i)]->FEmpty) continue;
    ++piecesShown;
    daggersShown += OwnRole->GetBag(1)[i].ItemId == Dagger;
  }
  EXPECT_EQ(daggersShown, 2);
  EXPECT_EQ(piecesShown, 3);
  WriteFrame("shop_after_purchase.png");

  // Three helmets by a right press.
  RightPress(*window.FGoodsCells[1]);
  ASSERT_EQ(MenuHandler->FModalForm, TextInputForm.get());
  EXPECT_EQ(store.FMaxPieces, 3);
  TextInputForm->FEditor->SetText("3");
  // The shared dialogs were made before the sample pictures came: their
  // buttons are answered directly.
  PressMiddle(*TextInputForm->FOKButton);
  ASSERT_EQ(MenuHandler->FModalForm, OKCancelForm.get());
  EXPECT_EQ(OKCancelForm->FPrompt, GB("本次交易金额共750两，确定吗？"));
  PressMiddle(*OKCancelForm->FOKButton);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_EQ(MenuHandler->FModalForm, &window);

  // The close ends the effect; the late refusal opens nothing.
  Later(300);
  Frame();
  PressButton(*window.FCloseButton);
  EXPECT_FALSE(MirtStore);
  EXPECT_FALSE(MirtStoreForm);
  EXPECT_EQ(SceneCtrl->FEffectCount, 0);
  ASSERT_TRUE(RunUntil([] { return Noticed("物价更改中,无法交易") && OwnRole->FMoney == 50000; })) << gateway.Output();
  EXPECT_FALSE(MirtStoreForm);

  // The grocer's raw materials row: stone twice, wood once.
  ASSERT_TRUE(AskNpc(Grocer, 2));
  ASSERT_TRUE(RunUntil([] { return Mirt_ZoneStoreResForm != nullptr; })) << gateway.Output();
  TMirt_ZoneStoreResForm& materials = *Mirt_ZoneStoreResForm;
  for (int32_t row : {0, 0, 3}) PressButton(*materials.FPlusButtons[size_t(row)]);
  EXPECT_EQ(materials.FTotal, 30000u);
  WriteFrame("shop_materials.png");
  PressButton(*materials.FBuyButton);
  EXPECT_FALSE(Mirt_ZoneStoreResForm);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
