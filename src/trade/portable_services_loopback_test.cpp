// The portable services end to end: the headless stage against the local
// test gateway on the scenario "portable_services". The portable bank bag
// and the logistics item used from the inventory open their menus, whose
// options are pressed where the menus show them; event service 152 opens the
// safe-deposit code window; the gathering result, the tool wear and the tool
// result come from the gateway, and the introducer account question. The gateway checks every request byte for
// byte. Frames of the menus and the code window are written under the build
// folder.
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
#include "scene/Mirt_Effect.h"
#include "scene/wb_scene.h"
#include "shell/world_state.h"
#include "skills/advanced/HighLevelSkill.h"
#include "testkit/gateway_process.h"
#include "testkit/test_paths.h"
#include "testkit/window_loopback.h"
#include "trade/bank.h"
#include "trade/bonus.h"
#include "trade/jobs.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "world/wb_man.h"

namespace {

constexpr uint16_t BankBag = 48012, LogisticsItem = 58519, KStallItem = 37148, Timber = 44001;

class PortableLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    UseSampleItems();
    ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + "pic/items.mrg"),
                                DataFolder + "pic\\items.mrg"));
  }
  void TearDown() override {
    FreeItemPicDB();
    for (Twb_Form* f : {static_cast<Twb_Form*>(VIBank.get()), static_cast<Twb_Form*>(VIExpress.get()),
                        static_cast<Twb_Form*>(Pelk_ApplyStrongBox.get())})
      if (f) MenuHandler->RemoveForm(f);
    VIBank.reset();
    VIExpress.reset();
    Pelk_ApplyStrongBox.reset();
    VW_BankHandle.reset();
    if (Dorv_Bonus) MenuHandler->RemoveForm(Dorv_Bonus.get());
    Dorv_Bonus.reset();
    MenuHandler->FlushQueues();
    WindowLoopback::TearDown();
  }
  // The inventory's cell of bag 3 showing Code, right-pressed: the item is used.
  void UseFromBag3(uint16_t Code) {
    TickClock += 300;
    if (!ItemForm || !ItemForm->FVisible) SysButtons[2]->MouseDown(0, 0, 0);
    Frame();
    ASSERT_TRUE(ItemForm && ItemForm->FVisible);
    PressMiddle(*ItemForm->FTabs[3]);
    ASSERT_EQ(ItemForm->CurrentTab(), 3);
    for (Twb_ItemImage* cell : ItemForm->FCells)
      if (GetCellItem(*cell).Code == int16_t(Code)) {
        const TRect r = cell->ScreenRect();
        MenuHandler->MouseMove(0, r.Left + 8, r.Top + 8);
        Frame();
        MenuHandler->MouseDown(mbRight, 0, r.Left + 8, r.Top + 8);
        MenuHandler->MouseUp(mbRight, 0, r.Left + 8, r.Top + 8);
        MenuHandler->FlushQueues();
        return;
      }
    FAIL() << "no cell shows " << Code;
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
  UseSampleLooks();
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

  // Event service 152: the safe-deposit code window in mode 3.
  SceneCtrl->ClearEffects();
  TMirt_Effect* effect = SceneCtrl->AddEffect({});
  effect->FType = 19;
  effect->FParam = 152;
  SceneCtrl->RunEffect();
  ASSERT_TRUE(Pelk_ApplyStrongBox && Pelk_ApplyStrongBox->FVisible);
  EXPECT_EQ(Pelk_ApplyStrongBox->FMode, 3);
  WriteFrame("safe_deposit_window.png");
  Later(300);
  PressMiddle(*Pelk_ApplyStrongBox->FOKButton);
  EXPECT_FALSE(Pelk_ApplyStrongBox);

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
  TextInputForm->OKClick();
  EXPECT_TRUE(Noticed("介绍人不能是自己"));
  EXPECT_FALSE(Dorv_Bonus);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
