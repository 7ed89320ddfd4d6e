// What the player trade asks of other folders through the game's seams: the
// little ghost that leaves with the first button, and the socket window a
// new trade waits for. Unset, no ghost leaves and no window holds a trade.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pets/ghost_window.h"
#include "platform/gb_text.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/trade_bodies.h"
#include "trade/playertrade.h"
#include "ui/wb_menu.h"

using namespace TradeBodies;

namespace {

constexpr int32_t SeamsOwnId = 1001, SeamsPartnerId = 2000;

class PlayerTradeSeams : public ItemWindowsFixture {
protected:
  PlayerTradeSeams() {
    RegisterAllHandlers(FTable);
    GameSet->Option(8) = 1;  // 安全交易
    Requests();
    Notices();
  }
  ~PlayerTradeSeams() override {
    CloseGhostPetWindow();
    PlayerTradeHandle.reset();
    if (PlayerTradeItemForm) MenuHandler->RemoveForm(PlayerTradeItemForm.get());
    PlayerTradeItemForm.reset();
    MenuHandler->FlushQueues();
  }
  void Receive(uint8_t Code, const std::string& Body) { FTable.Dispatch(*StageCtrl, Code, Body); }
  ReceiveTable FTable;
};

}  // namespace

TEST_F(PlayerTradeSeams, TheNamedGhostLeavesWithTheFirstButtonOnlyWhileThePetsAnswer) {
  Receive(31, InviteBody(SeamsPartnerId, SeamsOwnId));
  ASSERT_TRUE(PlayerTradeItemForm);
  OpenGhostPetWindow().FUnnamed = 0;
  Requests();
  PlayerTradeItemForm->Button1Click();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("小鬼离开了")});
  EXPECT_EQ(Requests().size(), 2u) << "the trade step and the ghost's leaving";

  NamedGhostRaised = nullptr;
  PlayerTradeItemForm->Button1Click();
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(Requests().size(), 1u) << "the trade step alone";
}

TEST_F(PlayerTradeSeams, ANewTradeWaitsForTheSocketWindowOnlyWhileItIsOpen) {
  EXPECT_TRUE(InlayWindowOpen) << "the events install the query with their handlers";
  EXPECT_TRUE(IsTradePossible(true)) << "no socket window";
  InlayWindowOpen = [] { return true; };
  EXPECT_FALSE(IsTradePossible(true));
  EXPECT_TRUE(IsTradePossible(false)) << "an open trade goes on";
  InlayWindowOpen = nullptr;
  EXPECT_TRUE(IsTradePossible(true));
}
