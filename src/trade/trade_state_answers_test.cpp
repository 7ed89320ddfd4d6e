// The trade state the house and horse messages and the furniture ask: with
// nothing installed no trade is open and an echo changes nothing, even while
// a trade window stands; the trade's answers follow the open trade.
#include "items/trade_state.h"

#include <gtest/gtest.h>

#include <memory>

#include "shell/wb_gameset.h"
#include "testkit/item_windows_fixture.h"
#include "trade/playertrade.h"
#include "ui/wb_menu.h"

namespace {

constexpr int32_t PartnerId = 2000;

class TradeStateAnswers : public ItemWindowsFixture {
protected:
  TradeStateAnswers() {
    GameSet->Option(8) = 1;  // 安全交易
    PlayerTradeHandle = std::make_unique<TVW_PlayerTradeHandle>();
  }
  ~TradeStateAnswers() override {
    Trade::InstallTradeState();
    PlayerTradeHandle.reset();
    if (PlayerTradeItemForm) MenuHandler->RemoveForm(PlayerTradeItemForm.get());
    PlayerTradeItemForm.reset();
    MenuHandler->FlushQueues();
  }
};

}  // namespace

TEST_F(TradeStateAnswers, NothingInstalledAnswersNoTrade) {
  InstallTradeState(nullptr);
  EXPECT_FALSE(TradeState().PlayerTradeOpen());
  TradeState().SetTradePoints(PartnerId, 9);
  TradeState().SetTradeFunCoins(PartnerId, 70);
  EXPECT_EQ(PlayerTradeItemForm->FPartnerPoints, 0);
  EXPECT_EQ(PlayerTradeItemForm->FPartnerFunCoins, 0u);
}

TEST_F(TradeStateAnswers, TheTradesAnswersFollowTheOpenTrade) {
  Trade::InstallTradeState();
  EXPECT_TRUE(TradeState().PlayerTradeOpen());
  TradeState().SetTradePoints(PartnerId, 9);
  TradeState().SetTradeFunCoins(PartnerId, 70);
  EXPECT_EQ(PlayerTradeItemForm->FPartnerPoints, 9);
  EXPECT_EQ(PlayerTradeItemForm->FPartnerFunCoins, 70u);
  PlayerTradeHandle.reset();
  EXPECT_FALSE(TradeState().PlayerTradeOpen());
}
