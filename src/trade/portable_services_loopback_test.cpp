// The portable services end to end: the headless stage against the local
// test gateway on the scenario "portable_services". The portable bank bag,
// the logistics item and the escort item used from the inventory open their
// menus, whose options are pressed where the menus show them; event service
// 152 opens the safe-deposit code window; the card market's list comes and a
// card is offered for sale; the gathering result, the tool wear and the tool
// result come from the gateway, then the introducer account question and the
// package item's choice. The gateway checks every request byte for byte.
// Frames of the menus, the code window, the card market and the bonus
// window's modes are written under the build folder.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/wb_db.h"
#include "frame/wb_sysbutton.h"
#include "items/ComChoose.h"
#include "items/wb_itemform.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/world_state.h"
#include "skills/advanced/HighLevelSkill.h"
#include "testkit/gateway_process.h"
#include "testkit/test_paths.h"
#include "testkit/npc_scene_loopback.h"
#include "trade/bank.h"
#include "trade/bonus.h"
#include "trade/jobs.h"
#include "trade/stall_windows.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "world/wb_man.h"

namespace {

constexpr uint16_t BankBag = 48012, LogisticsItem = 58519, KStallItem = 37148, Timber = 44001;
constexpr uint16_t EscortItem = 58518, PackageItem = 58006;

// The banker of the sample scene; his fourth row is the safe-deposit box.
constexpr int32_t Banker = 102, SafeDepositRow = 4;

class PortableLoopback : public NpcSceneLoopback {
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
    for (Twb_Form* f : {static_cast<Twb_Form*>(VIBank.get()), static_cast<Twb_Form*>(VIExpress.get()),
                        static_cast<Twb_Form*>(VIBodyGuard.get()), static_cast<Twb_Form*>(Pelk_ApplyStrongBox.get()),
                        static_cast<Twb_Form*>(Zov_MonthCard_info_type.get()),
                        static_cast<Twb_Form*>(Zov_InputPriceForm.get())})
      if (f) MenuHandler->RemoveForm(f);
    VIBank.reset();
    VIExpress.reset();
    VIBodyGuard.reset();
    Pelk_ApplyStrongBox.reset();
    Zov_MonthCard_info_type.reset();
    Zov_InputPriceForm.reset();
    VW_BankHandle.reset();
    if (Dorv_Bonus) MenuHandler->RemoveForm(Dorv_Bonus.get());
    Dorv_Bonus.reset();
    MenuHandler->FlushQueues();
    NpcSceneLoopback::TearDown();
  }
  // A press on option Index (0-based) of Menu, on its text.
  void PressOption(const TPortableMenu& Menu, int32_t Index) {
    Later(300);
    Press(Menu.FLeft + 84, Menu.FTop + 100 + 28 * Index + 6);
  }
  static const TBagSlot* Bag3Piece(uint16_t Code) {
    for (const TBagSlot& s : OwnRole->FBag3)
      if (uint16_t(s.ItemId) == Code) return &s;
    return nullptr;
  }
};

TEST_F(PortableLoopback, MenusSafeDepositBoxAndGathering) {
  GatewayProcess gateway(GatewayScenario("portable_services"));
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  ASSERT_TRUE(RunUntil([] { return Bag3Piece(BankBag) && Bag3Piece(LogisticsItem); })) << gateway.Output();
  FreeWorldState();
  CreateWorldState();
  CreateItemPicDB(2, &FFrame, &FFrame);

  // The portable bank: option 2 asks for the account, the withdrawal prompt
  // to follow.
  UseFromBag3(BankBag);
  ASSERT_TRUE(VIBank && MenuHandler->FModalForm == VIBank.get());
  EXPECT_EQ(OwnMan()->FBankItemOn, 1);
  WriteFrame("portable_bank_menu.png");
  PressOption(*VIBank, 1);
  EXPECT_FALSE(VIBank);
  ASSERT_TRUE(VW_BankHandle);
  EXPECT_EQ(VW_BankHandle->FMode, 0);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // Used again: leaving sends nothing and keeps the portable-bank mark.
  UseFromBag3(BankBag);
  ASSERT_TRUE(VIBank);
  PressOption(*VIBank, 5);
  EXPECT_FALSE(VIBank);
  EXPECT_EQ(OwnMan()->FBankItemOn, 1);

  // The logistics menu: option 2 grants and records mode 1.
  UseFromBag3(LogisticsItem);
  ASSERT_TRUE(VIExpress && MenuHandler->FModalForm == VIExpress.get());
  WriteFrame("portable_logistics_menu.png");
  PressOption(*VIExpress, 1);
  EXPECT_FALSE(VIExpress);
  EXPECT_EQ(HighLevelSkill->FDepositMode, 1);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // The escort menu: leaving closes it with nothing sent.
  UseFromBag3(EscortItem);
  ASSERT_TRUE(VIBodyGuard && MenuHandler->FModalForm == VIBodyGuard.get());
  WriteFrame("portable_escort_menu.png");
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  PressOption(*VIBodyGuard, 2);
  EXPECT_FALSE(VIBodyGuard);

  // The banker's safe-deposit row, event service 152: the code window in
  // mode 3.
  ASSERT_TRUE(AskNpc(Banker, SafeDepositRow));
  ASSERT_TRUE(RunUntil([] { return Pelk_ApplyStrongBox && Pelk_ApplyStrongBox->FVisible; })) << gateway.Output();
  EXPECT_EQ(Pelk_ApplyStrongBox->FMode, 3);
  WriteFrame("safe_deposit_window.png");
  Later(300);
  PressMiddle(*Pelk_ApplyStrongBox->FOKButton);
  EXPECT_FALSE(Pelk_ApplyStrongBox);

  // The card market: the sell label opens the sale window; a 16-character
  // number and password with money only go as 9B 41.
  ASSERT_TRUE(RunUntil([] { return Zov_MonthCard_info_type != nullptr; })) << gateway.Output();
  ASSERT_EQ(Zov_MonthCard_info_type->FOffers.size(), 2u);
  WriteFrame("card_market.png");
  Later(300);
  Press(340, 460);
  ASSERT_TRUE(Zov_InputPriceForm && MenuHandler->FModalForm == Zov_InputPriceForm.get());
  Zov_InputPriceForm->FEditors[0]->SetText("AB12345678901234");
  Zov_InputPriceForm->FEditors[1]->SetText("pw34567890123456");
  Zov_InputPriceForm->FEditors[4]->SetText("5000");
  WriteFrame("card_sale_window.png");
  Later(300);
  PressMiddle(*Zov_InputPriceForm->FOKButton);
  EXPECT_FALSE(Zov_InputPriceForm);
  EXPECT_FALSE(Zov_MonthCard_info_type);
  ASSERT_TRUE(RunUntil([] { return Noticed("储值卡贩卖成功"); })) << gateway.Output();

  // The gathering result, the tool wear and the failed tool use.
  ASSERT_TRUE(RunUntil([] { return ToolUseFailed; })) << gateway.Output();
  EXPECT_EQ(OwnRoleItemCount(Timber), 2);
  EXPECT_TRUE(Noticed("得到 木材"));
  ASSERT_TRUE(Bag3Piece(KStallItem));
  EXPECT_EQ(Bag3Piece(KStallItem)->Charges, 4);
  EXPECT_TRUE(Noticed("使用工具失败"));

  // The introducer account question: the own account is refused.
  ASSERT_TRUE(RunUntil([] { return Dorv_Bonus && TextInputForm->FVisible; })) << gateway.Output();
  EXPECT_EQ(Dorv_Bonus->FMode, 1);
  WriteFrame("bonus_introducer_input.png");
  TextInputForm->FEditor->SetText("td00001000");
  PressMiddle(*TextInputForm->FOKButton);
  EXPECT_TRUE(Noticed("介绍人不能是自己"));
  EXPECT_FALSE(Dorv_Bonus);

  // The package item: the four-row choice; the second row, confirmed, sends
  // the item's sub-code with the row.
  UseFromBag3(PackageItem);
  ASSERT_TRUE(Dorv_Bonus && Dorv_Bonus->FVisible);
  EXPECT_EQ(Dorv_Bonus->FMode, 5);
  WriteFrame("bonus_packages.png");
  Later(300);
  Press(Dorv_Bonus->FLeft + 60, Dorv_Bonus->FTop + 125);
  ASSERT_TRUE(OKCancelForm->FVisible);
  Later(300);
  WriteFrame("bonus_package_question.png");
  PressMiddle(*OKCancelForm->FOKButton);
  EXPECT_FALSE(Dorv_Bonus);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // The check-in code the server sends shows in the bonus window's code
  // mode; its close button ends it.
  ASSERT_TRUE(RunUntil([] { return Dorv_Bonus != nullptr; })) << gateway.Output();
  EXPECT_EQ(Dorv_Bonus->FMode, 3);
  EXPECT_EQ(Dorv_Bonus->FCode, "TD00001000");
  Frame();
  WriteFrame("bonus_check_in_code.png");
  {
    // The pass phrase stays inside the window, its end on a second line.
    const TDorv_Bonus& w = *Dorv_Bonus;
    int32_t outside = 0, second = 0;
    for (int32_t y = w.FTop + 80; y < w.FTop + 120; ++y)
      for (int32_t x = w.FLeft + 95; x < 800; ++x) {
        if (FFrame.Pixel(x, y) != 0xF800) continue;
        if (x >= w.FLeft + w.FWidth) ++outside;
        if (y >= w.FTop + 98) ++second;
      }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(second, 8);
  }
  Later(300);
  PressMiddle(*Dorv_Bonus->FCloseButton);
  MenuHandler->FlushQueues();
  EXPECT_FALSE(Dorv_Bonus);

  // A double click on the timber opens the quick menu (mode 4); its count
  // row tells the pieces carried in the chat and closes it.
  TickClock += 300;
  if (!ItemForm->FVisible) SysButtons[2]->MouseDown(0, 0, 0);
  Frame();
  PressMiddle(*ItemForm->FTabs[3]);
  for (Twb_ItemImage* cell : ItemForm->FCells)
    if (GetCellItem(*cell).Code == int16_t(Timber)) {
      const TRect r = cell->ScreenRect();
      Press(r.Left + 8, r.Top + 8);
      MenuHandler->DblClick();
      break;
    }
  ASSERT_TRUE(Dorv_Bonus);
  EXPECT_EQ(Dorv_Bonus->FMode, 4);
  EXPECT_EQ(Dorv_Bonus->FCountText, "2");
  Frame();
  WriteFrame("bonus_quick_menu.png");
  Later(300);
  Press(Dorv_Bonus->FLeft + 30, Dorv_Bonus->FTop + 25 + 75 + 5);
  EXPECT_FALSE(Dorv_Bonus);

  // The bonus menu, for its frame (no command opens it visibly): its second
  // row leaves one window in the exchange mode.
  Dorv_Bonus = std::make_unique<TDorv_Bonus>();
  MenuHandler->AddForm(Dorv_Bonus.get());
  Dorv_Bonus->Open(1, std::string());
  Frame();
  WriteFrame("bonus_menu.png");
  Later(300);
  Press(Dorv_Bonus->FLeft + 60, Dorv_Bonus->FTop + 85);
  ASSERT_TRUE(Dorv_Bonus);
  EXPECT_EQ(Dorv_Bonus->FMode, 2);
  Frame();
  WriteFrame("bonus_exchange.png");
  // Under each choice the line of what it buys, in the rows' colour.
  for (int32_t i = 0; i < 3; ++i) {
    const TDorv_Bonus& w = *Dorv_Bonus;
    int32_t ink = 0;
    for (int32_t y = w.FTop + 40 + 60 * i; y < w.FTop + 58 + 60 * i; ++y)
      for (int32_t x = w.FLeft + 30; x < w.FLeft + w.FWidth; ++x) ink += FFrame.Pixel(x, y) == 31;
    EXPECT_GT(ink, 20) << "line " << i;
  }
  Dorv_Bonus->Close();
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
