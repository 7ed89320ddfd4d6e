// The reward windows end to end: the headless stage plays the gateway
// scenario "reward_windows" after the world entry with the sample exchange
// recipes, card files and daily table. An exchange of five units, the daily
// gift's claim, a carried card added to its set, and the ball-card messages
// opening the lottery character windows. Frames of the five windows are
// left in the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/wb_db.h"
#include "events/card_system.h"
#include "events/day_login.h"
#include "events/item_exchange.h"
#include "events/lottery_words.h"
#include "frame/wb_commandform.h"
#include "frame/wb_sysbutton.h"
#include "items/wb_itemform.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/tables/effect_tables.h"
#include "shell/tables/item_table.h"
#include "platform/app.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "shell/world_state.h"
#include "testkit/chat_window.h"
#include "testkit/gateway_process.h"
#include "testkit/test_paths.h"
#include "testkit/window_loopback.h"
#include "ui/b_combo.h"
#include "ui/b_listbox.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"

namespace {

class RewardWindowsLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    // Another test of this program may have left a daily login window
    // open; the menu cell would show that one again.
    DayLogin.reset();
    WindowLoopback::SetUp();
    UseSampleItems();
    Files::ForceDirectories(DataFolder + "dat");
    for (const char* name : {"pic/items.mrg", "dat/Exchange.dat", "dat/Hoxcard1.dat", "dat/Hoxcard2.dat",
                             "dat/DayLoginItem.dat"}) {
      std::string target = name;
      std::replace(target.begin(), target.end(), '/', '\\');
      ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + name), DataFolder + target)) << name;
    }
    DayLoginItemTBManager = std::make_unique<TDayLoginItemTBManager>();
    DayLoginItemTBManager->Load(DataFolder + "dat\\DayLoginItem.dat");
  }
  void TearDown() override {
    for (Twb_Form* w : std::initializer_list<Twb_Form*>{ItemExchange.get(), DayLogin.get(), CardSystem.get(),
                                                        ChangeGiftForm.get(), ChooseWordForm.get(), ChangeWordForm.get()})
      if (w && MenuHandler) MenuHandler->RemoveForm(w);
    ItemExchange.reset();
    DayLogin.reset();
    CardSystem.reset();
    ChangeGiftForm.reset();
    ChooseWordForm.reset();
    ChangeWordForm.reset();
    DayLoginItemTBManager.reset();
    FreeItemPicDB();
    WindowLoopback::TearDown();
  }
  static TPoint At(const Twb_GrBasic& Control) {
    const TRect r = Control.ScreenRect();
    return {r.Left + 8, r.Top + 8};
  }
};

TEST_F(RewardWindowsLoopback, ExchangeDailyGiftCardsAndLotteryCharacters) {
  GatewayProcess gateway(GatewayScenario("reward_windows"));
  if (!GameSet) GameSet = std::make_unique<Twb_GameSet>();
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  ASSERT_TRUE(RunUntil([] { return OwnRole->CountItem(16101) == 1 && OwnRole->FDailyLoginState == 0x0102; }))
      << gateway.Output();
  CreateItemPicDB(2, &FFrame, &FFrame);
  // The free-PK question came with the daily state: answered OK.
  if (TallConfirmForm().FVisible) PressMiddle(*TallConfirmForm().FOKButton);
  EXPECT_EQ(StageCtrl->FPkAgreed, 1);
  TickClock += 300;  // the OK button's pressed time ends and the question hides
  Frame();
  MenuHandler->FlushQueues();

  // The exchange: tab 1's first recipe asks nothing; five units.
  RunMenuCell(6, 17);
  ASSERT_TRUE(ItemExchange && ItemExchange->FVisible);
  ASSERT_FALSE(ItemExchange->FShown.empty());
  EXPECT_EQ(ItemExchange->FShown[0]->Id, 101);
  Frame();
  ASSERT_TRUE(ItemExchange->FExchangeButtons[0]->FVisible);
  PressMiddle(*ItemExchange->FExchangeButtons[0]);
  ASSERT_TRUE(TextInputForm && TextInputForm->FVisible);
  TextInputForm->FEditor->SetText("5");
  PressMiddle(*TextInputForm->FOKButton);
  EXPECT_TRUE(Noticed("兑换成功")) << [] {
    std::string all;
    for (const TTickerNotice& n : QueuedNotices()) all += n.Text + "|";
    return all;
  }();
  WriteFrame("reward_exchange.png");
  // The background reaches under the third recipe row and the exchange
  // buttons: nothing of the window stands on the bare ground.
  for (const TPoint p : {TPoint{200, 385}, TPoint{460, 130}, TPoint{460, 385}})
    EXPECT_NE(FFrame.Pixel(ItemExchange->FLeft + p.X, ItemExchange->FTop + p.Y), FGround) << p.X << ", " << p.Y;
  PressMiddle(*ItemExchange->FCloseButton);
  Frame();
  EXPECT_FALSE(ItemExchange);

  // The daily gift: the claim text.
  RunMenuCell(6, 16);
  ASSERT_TRUE(DayLogin && DayLogin->FVisible);
  WriteFrame("reward_daily.png");
  Press(DayLogin->FLeft + 380, DayLogin->FTop + 410);
  PressMiddle(*DayLogin->FCloseButton);
  Frame();

  // The card window from the carried card; the card added to set 1.
  TickClock += 300;
  SysButtons[2]->MouseDown(0, 0, 0);
  Frame();
  ASSERT_TRUE(ItemForm && ItemForm->FVisible);
  Press(At(*ItemForm->FTabs[3]).X, At(*ItemForm->FTabs[3]).Y);
  Twb_ItemImage* card = nullptr;
  for (Twb_ItemImage* cell : ItemForm->FCells)
    if (GetCellItem(*cell).Code == 16101) card = cell;
  ASSERT_NE(card, nullptr);
  const TPoint p = At(*card);
  MenuHandler->MouseMove(0, p.X, p.Y);
  Frame();
  MenuHandler->MouseDown(mbRight, 0, p.X, p.Y);
  MenuHandler->MouseUp(mbRight, 0, p.X, p.Y);
  MenuHandler->FlushQueues();
  ASSERT_TRUE(CardSystem && CardSystem->FVisible);
  Frame();
  TCard_ItemImage* carried = CardSystem->FBagOrder[0];
  ASSERT_EQ(carried->FCode, 16101);
  MenuHandler->MouseMove(0, carried->FDrawX + 10, carried->FDrawY + 10);
  Frame();
  Frame();
  WriteFrame("reward_cards.png");
  // The player's double click on the carried card: a press, then the
  // double click the window manager hands to the hovered cell.
  MenuHandler->MouseDown(mbLeft, 0, carried->FDrawX + 10, carried->FDrawY + 10);
  MenuHandler->MouseUp(mbLeft, 0, carried->FDrawX + 10, carried->FDrawY + 10);
  MenuHandler->DblClick();
  ASSERT_TRUE(OKCancelForm && OKCancelForm->FVisible);
  PressMiddle(*OKCancelForm->FOKButton);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  PressMiddle(*CardSystem->FCloseButton);
  Frame();

  // The ball cards: the counts open the gift window, the stored card the
  // choice window.
  ASSERT_TRUE(RunUntil([] { return ChooseWordForm != nullptr; })) << gateway.Output();
  ASSERT_TRUE(ChangeGiftForm && ChangeGiftForm->FVisible);
  EXPECT_EQ(ChangeGiftForm->FOwned[0], 3);
  EXPECT_EQ(ChangeGiftForm->FOwned[17], 1);
  ChooseWordForm->FCombo->SetText(LotteryWordName(4));
  ChooseWordForm->OkClicked();
  EXPECT_EQ(ChangeGiftForm->FOwned[17], 0);
  ChangeGiftForm->Allocate(0);
  WriteFrame("reward_gifts.png");
  ChangeGiftForm->CloseClicked();
  ASSERT_TRUE(RunUntil([] { return ChangeWordForm != nullptr; })) << gateway.Output();
  EXPECT_EQ(ChangeWordForm->FLists[1]->GetItem(2).Text, LotteryWordName(2) + "x 2");
  WriteFrame("reward_trade.png");
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  StageCtrl->QuitGame();
  EXPECT_EQ(gateway.Wait(), 0) << gateway.Output();
}

}  // namespace
