// The trade between two players and the item mall end to end: the headless
// stage against the local test gateway on the scenario "player_trade". The
// player gives the command menu's trade command and presses 李四 where the
// scene draws him; the server's pairing opens the trade window; the sabre is dragged into the offer,
// 300 money offered, the finish question answered OK and the trade ends; a
// second trade is cancelled at the question; the catalogue opens the mall,
// four pieces go into the cart and are bought. The gateway checks every
// request byte for byte. Frames of the trade window with both offers and of
// the mall's bulletin and goods pages are written under the build folder.
#include <gtest/gtest.h>

#include <string>

#include "engine/wb_db.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_mapctrl.h"
#include "shell/wb_gameset.h"
#include "shell/world_state.h"
#include "testkit/gateway_process.h"
#include "testkit/npc_scene_loopback.h"
#include "testkit/test_paths.h"
#include "trade/mall.h"
#include "trade/playertrade.h"
#include "ui/gorp_unit.h"
#include "ui/wb_dialogs.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

constexpr uint16_t OldSabre = 2001;

Twb_Man* Partner() { return wb_Mans ? wb_Mans->FindMan(2000) : nullptr; }

class PlayerTradeLoopback : public NpcSceneLoopback {
protected:
  void SetUp() override {
    NpcSceneLoopback::SetUp();
    if (!GameSet) GameSet = std::make_unique<Twb_GameSet>();
    UseSampleItems();
    ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + "pic/items.mrg"),
                                DataFolder + "pic\\items.mrg"));
  }
  void TearDown() override {
    FreeItemPicDB();
    PlayerTradeHandle.reset();
    NpcSceneLoopback::TearDown();
    GameSet.reset();
  }
  void PressButton(const Twb_GrBasic& Button) {
    Later(300);
    PressMiddle(Button);
  }
  // The money button, an amount typed and OK.
  void OfferMoney(const char* Amount) {
    PressButton(*PlayerTradeItemForm->FMoneyButton);
    ASSERT_EQ(MenuHandler->FModalForm, TextInputForm.get());
    TextInputForm->FEditor->SetText(Amount);
    PressMiddle(*TextInputForm->FOKButton);
  }
  // Goods J of the shown bracket into the cart N times.
  void IntoCart(int32_t Tab, int32_t J, const char* N) {
    PressButton(*Gorp_store->FTabs[size_t(Tab)]);
    PressButton(*Gorp_store->FBuyButtons[size_t(J)]);
    ASSERT_EQ(MenuHandler->FModalForm, TextInputForm.get());
    TextInputForm->FEditor->SetText(N);
    PressMiddle(*TextInputForm->FOKButton);
  }
};

TEST_F(PlayerTradeLoopback, TradeTwiceThenBuyInTheMall) {
  GatewayProcess gateway(GatewayScenario("player_trade"));
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  ASSERT_TRUE(RunUntil([] { return OwnRoleItemCount(OldSabre) == 2; })) << gateway.Output();
  FreeWorldState();
  CreateWorldState();
  CreateItemPicDB(2, &FFrame, &FFrame);

  // The player invites 李四 (safe trade is on in the new settings): the
  // command menu's "安全交易" (tab 6, cell 4) and a press on him where the
  // scene draws him; the server's pairing opens the window with both names.
  ASSERT_TRUE(RunUntil([] { return Partner() && PlayerManager && PlayerManager->IndexOf(2000) >= 0; }))
      << gateway.Output();
  RunMenuCell(6, 4);
  SceneFrame();  // the view follows the own man first
  Twb_Man& partner = *Partner();
  ASSERT_TRUE(HoverOverMapObject(&partner,
                                 TPoint{partner.FPosX - MapCtrl->FViewLeft, partner.FPosY - MapCtrl->FViewTop},
                                 [this] { SceneFrame(); }));
  PressOnMap();
  ASSERT_TRUE(RunUntil([] { return PlayerTradeItemForm && Flushed(); })) << gateway.Output();
  EXPECT_EQ(OwnRole->FGamePoints, 100u);
  EXPECT_EQ(PlayerTradeHandle->FPartnerName, GB("李四"));
  EXPECT_EQ(MenuHandler->FModalForm, PlayerTradeItemForm.get());
  Drag(*PlayerTradeItemForm->FBagCells[0], *PlayerTradeItemForm->FMyCells[0]);
  ASSERT_TRUE(RunUntil([] { return PlayerTradeHandle->FMyItemCount == 1; })) << gateway.Output();
  EXPECT_EQ(OwnRoleItemCount(OldSabre), 1);
  OfferMoney("300");
  ASSERT_TRUE(RunUntil([] { return OKCancelForm->FVisible && PlayerTradeHandle->FPartnerMoney == 500; }))
      << gateway.Output();
  EXPECT_EQ(OwnRole->FMoney, 500u);
  EXPECT_EQ(OKCancelForm->FPrompt, GB("你确认要完成此交易吗？"));
  PressMiddle(*OKCancelForm->FOKButton);
  Frame();
  WriteFrame("player_trade_window.png");
  // The end brings the partner's 500; the server's next pairing follows at
  // once and opens a new, empty trade.
  ASSERT_TRUE(RunUntil([] { return Noticed("交易完成") && PlayerTradeItemForm && Flushed(); })) << gateway.Output();
  EXPECT_EQ(OwnRole->FMoney, 1000u);
  EXPECT_EQ(PlayerTradeHandle->FMyItemCount, 0);

  // The second trade is cancelled at the question. The sabre left is the
  // bag's second piece: the first went in the trade.
  Drag(*PlayerTradeItemForm->FBagCells[1], *PlayerTradeItemForm->FMyCells[0]);
  ASSERT_TRUE(RunUntil([] { return PlayerTradeHandle->FMyItemCount == 1; })) << gateway.Output();
  OfferMoney("300");
  ASSERT_TRUE(RunUntil([] { return !PlayerTradeHandle && Flushed(); })) << gateway.Output();
  EXPECT_EQ(OwnRoleItemCount(OldSabre), 1);
  EXPECT_EQ(OwnRole->FMoney, 1000u);
  EXPECT_TRUE(Noticed("交易取消"));

  // The catalogue opens the mall; four pieces into the cart and bought.
  ASSERT_TRUE(RunUntil([] { return Gorp_store && Gorp_store->FVisible && Flushed(); })) << gateway.Output();
  WriteFrame("mall_bulletins.png");
  IntoCart(1, 0, "2");
  IntoCart(2, 0, "1");
  IntoCart(1, 0, "1");
  ASSERT_EQ(Gorp_store->FCartCount, 4);
  Frame();
  WriteFrame("mall_goods.png");
  PressButton(*Gorp_store->FBuyButton);
  EXPECT_FALSE(Gorp_store->FVisible);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
