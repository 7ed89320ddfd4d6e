// House stalls end to end: the headless stage against the local test
// gateway on the scenario "house_stalls". A visitor on the first floor of
// another player's house gets the selling stall's goods, picks what the
// money allows and buys it once; the success closes the window. The game
// board opens with the money its answer leaves, and scrolls. Frames of the
// visitor's window and of the board are written under the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "housing/home_handle.h"
#include "housing/house_windows.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "testkit/gateway_process.h"
#include "testkit/test_paths.h"
#include "testkit/window_loopback.h"
#include "ui/wb_menu_controls.h"

namespace {

class StallsLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    LinkSampleFigures(DataFolder);
  }
  void TearDown() override {
    PelkChandleryForm.reset();
    WindowLoopback::TearDown();
  }
  // A press on the name of the visitor window's row Row.
  void PressGoodsRow(int32_t Row) {
    const Tpelk_Chandlery_BuyerForm& w = *PelkChandleryBuyerForm;
    Press(w.FLeft + 140, w.FTop + 79 + 27 * Row + 4);
  }
};

TEST_F(StallsLoopback, AVisitorBuysWhatTheMoneyAllowsOnceAndOpensTheGameBoard) {
  UseSampleItems();
  GatewayProcess gateway(GatewayScenario("house_stalls"));
  ASSERT_TRUE(EnteredWorld(gateway, 23003));
  ASSERT_TRUE(RunUntil([] { return PelkChandleryBuyerForm != nullptr; })) << gateway.Output();
  Tpelk_Chandlery_BuyerForm& w = *PelkChandleryBuyerForm;
  EXPECT_EQ(w.GoodsCount, 2);
  EXPECT_EQ(w.VisibleRows, 2);
  EXPECT_EQ(w.Goods[0].Name, GB("青锋剑"));
  EXPECT_EQ(w.Goods[1].Number, 2);
  EXPECT_EQ(HomeHandle->FItemWindow, 3);
  ASSERT_NE(PelkChandleryForm, nullptr) << "the hidden keeper window";
  EXPECT_FALSE(PelkChandleryForm->FVisible);

  PressGoodsRow(0);
  PressGoodsRow(1);
  EXPECT_TRUE(Noticed("你的金钱不足或购买金额超过6百万  此物品将不被列入"));
  EXPECT_EQ(w.PurchaseTotal, 600);
  EXPECT_EQ(w.BasketCount, 1);
  EXPECT_EQ(w.Goods[1].Picked, 0);
  WriteFrame("house_stall_visitor.png");
  PressMiddle(*w.FBuyButton);
  EXPECT_EQ(w.BasketCount, 0);
  PressMiddle(*w.FBuyButton);  // nothing more: the scenario expects one purchase
  ASSERT_TRUE(RunUntil([] { return Noticed("你已成功买入点选物品"); })) << gateway.Output();
  ASSERT_TRUE(RunUntil([] { return !PelkChandleryBuyerForm && Flushed(); })) << gateway.Output();
  EXPECT_EQ(PelkChandleryForm, nullptr) << "the close button's path frees the hidden keeper window";
  EXPECT_EQ(HomeHandle->FItemWindow, 1);

  ASSERT_TRUE(RunUntil([] { return Pelk_Game_BoardForm != nullptr; })) << gateway.Output();
  EXPECT_EQ(OwnRole->FMoney, 900u);
  EXPECT_EQ(HomeHandle->FBoardGame, 1);
  Tpelk_Game_BoardForm& board = *Pelk_Game_BoardForm;
  for (int i = 0; i < 3; ++i) {
    PressMiddle(*board.FDownButton);
    Later(500);  // three presses, not a double press
  }
  EXPECT_EQ(board.TopRow, 3);
  WriteFrame("house_game_board.png");
  // The first row shown is the fourth title, as wide as its own text.
  const std::string fourth = Tpelk_Game_BoardForm::Title(3);
  EXPECT_EQ(board.ChoiceAt(board.FLeft + 12 * int32_t(fourth.size()) - 2, board.FTop + 92), 4);
  EXPECT_EQ(board.ChoiceAt(board.FLeft + 12 * int32_t(fourth.size()) + 2, board.FTop + 92), 0);
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
