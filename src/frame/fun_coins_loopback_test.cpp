// The fun-coin exchange end to end: the headless stage plays the gateway
// scenario "fun_coins" after the world entry. Tab 6 cell 15 of the command
// menu asks for the prize table; the server's table opens the exchange
// list, whose rows are as long as the subtitle; with 250 coins the first
// prize asks for 1..2 and 2 are exchanged, and the second (price 0) asks
// without failing. Tab 3 cell 6 then cultivates feelings.
#include <gtest/gtest.h>

#include <string>

#include "frame/dorv_form.h"
#include "frame/wb_commandform.h"
#include "frame/wb_sysbutton.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "testkit/gateway_process.h"
#include "testkit/window_loopback.h"
#include "testkit/world_bodies.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"

namespace {

class FunCoinsLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    GameSet = std::make_unique<Twb_GameSet>();  // the world entry sends its switches
  }
  // A cell of the command menu's tab, run six frames after its click.
  void RunCell(int32_t Tab, int32_t Column, int32_t Row) {
    TickClock += 2000;
    CommandForm->SetVisible(true);
    CommandForm->TabClicked(Tab);
    CommandForm->ButtonDown(Column, Row);
    for (int frame = 0; frame < 6; ++frame) Frame();
  }
};

TEST_F(FunCoinsLoopback, TheTableArrivesTwoPrizesAreExchangedAndFeelingsCultivated) {
  GatewayProcess gateway(GatewayScenario("fun_coins"));
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  ASSERT_TRUE(RunUntil([] { return StageCtrl->FOnlineTime == 100; })) << gateway.Output();
  // The prizes' rows of the item table, and the coins the account holds.
  ScopedItemKinds prizes{{31001, 20}, {31002, 20}};
  OwnRole->FFunCoins = 250;
  ASSERT_TRUE(CommandForm);

  RunCell(6, 7, 1);  // cell 15: "娱乐币兑换"
  ASSERT_TRUE(RunUntil([] { return Dorv_Form && Dorv_Form->FVisible; })) << gateway.Output();
  ASSERT_EQ(Dorv_Form->Rows.size(), 2u);
  for (const std::string& row : Dorv_Form->Rows) EXPECT_EQ(row.size(), 24u);

  PressListRow(1);
  EXPECT_EQ(TextInputForm->FPrompt, GB("请输入要兑换的数量1..2"));
  for (char c : std::string("2")) MenuHandler->CharInput(uint8_t(c));
  PressMiddle(*TextInputForm->FOKButton);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  Dorv_Form->OnChoose(2);  // the free prize: no division by its price
  EXPECT_EQ(TextInputForm->FPrompt.rfind(GB("请输入要兑换的数量1.."), 0), 0u);
  PressMiddle(*TextInputForm->FCancelButton);
  Dorv_Form->Close();

  RunCell(3, 6, 0);  // "培养感情"
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  StageCtrl->QuitGame();
  EXPECT_EQ(gateway.Wait(), 0) << gateway.Output();
}

}  // namespace
