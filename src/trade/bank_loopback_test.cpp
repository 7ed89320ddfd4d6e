// The bank end to end: the headless stage against the local test gateway on
// the scenario "bank". The banker of the sample scene, pressed where the
// map draws him, asks what the player wants; his rows give a deposit, the stored stacks listed and
// one taken out, a sabre stored after its fee question, the pick-up box
// listed and one entry taken, and the porter window. Every press goes where
// the window shows its row, cell or button; the gateway checks every request
// byte for byte. Frames of the four windows are written under the build
// folder.
#include <gtest/gtest.h>

#include <string>

#include "engine/wb_db.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/world_state.h"
#include "testkit/gateway_process.h"
#include "testkit/test_paths.h"
#include "testkit/npc_scene_loopback.h"
#include "trade/bank.h"
#include "ui/wb_dialogs.h"

namespace {

class BankLoopback : public NpcSceneLoopback {
protected:
  static constexpr uint16_t Sabre = 2001, Blade = 10012;
  // The banker's rows: a deposit, the stored stacks, storing.
  static constexpr int32_t Banker = 102, Deposit = 1, StoredStacks = 2, Storing = 3;
  void SetUp() override {
    NpcSceneLoopback::SetUp();
    UseSampleScripts();
    UseSampleItems();
    ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + "pic/items.mrg"),
                                DataFolder + "pic\\items.mrg"));
  }
  void TearDown() override {
    FreeItemPicDB();
    VW_BankHandle.reset();
    Pelk_SaveStuffForm.reset();
    NpcSceneLoopback::TearDown();
  }
  // A press on the text of row Row of a list control.
  void PressRow(const TVW_BankListBox& List, int32_t Row) {
    const TRect r = List.ScreenRect();
    Press(r.Left + 24, r.Top + 13 + Row * List.RowHeight());
  }
  void PressButton(const Twb_GrBasic& Button) {
    Later(300);
    PressMiddle(Button);
  }
};

TEST_F(BankLoopback, DepositTakeOutStoreAndThePickUpBox) {
  GatewayProcess gateway(GatewayScenario("bank"));
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  ASSERT_TRUE(RunUntil([] { return OwnRoleItemCount(Sabre) == 3; })) << gateway.Output();
  FreeWorldState();
  CreateWorldState();
  CreateItemPicDB(2, &FFrame, &FFrame);

  // The deposit: the shared text input, 300, OK.
  ASSERT_TRUE(AskNpc(Banker, Deposit));
  ASSERT_TRUE(RunUntil([] { return MenuHandler->FModalForm == TextInputForm.get(); })) << gateway.Output();
  EXPECT_EQ(TextInputForm->FPrompt, GB("请输入存款金额"));
  TextInputForm->FEditor->SetText("300");
  PressMiddle(*TextInputForm->FOKButton);
  ASSERT_TRUE(RunUntil([] { return OwnRole->FMoney == 700 && !VW_BankHandle; })) << gateway.Output();

  // The stored stacks, listed by the text of their ids.
  ASSERT_TRUE(AskNpc(Banker, StoredStacks));
  ASSERT_TRUE(RunUntil([] { return VW_BankReciveObjForm && MenuHandler->FModalForm == VW_BankReciveObjForm.get(); }))
      << gateway.Output();
  TVW_BankListBox& list = *VW_BankReciveObjForm->FList;
  ASSERT_EQ(list.FRows.size(), 2u);
  EXPECT_EQ(VW_BankHandle->FStacks[0].ItemId, Blade);
  EXPECT_EQ(VW_BankHandle->FStacks[1].ItemId, 9000);
  WriteFrame("bank_stored_items.png");
  // A click within the visit's first second takes nothing.
  PressRow(list, 0);
  Later(1100);
  PressRow(list, 0);
  ASSERT_TRUE(RunUntil([] { return OwnRoleItemCount(Blade) == 1 && VW_BankHandle->FStackCount == 1 && Flushed(); }))
      << gateway.Output();
  EXPECT_EQ(VW_BankReciveObjForm->FList->FRows.size(), 1u);
  PressButton(*VW_BankReciveObjForm->FCloseButton);
  EXPECT_FALSE(VW_BankHandle);

  // One sabre stored after its fee question.
  ASSERT_TRUE(AskNpc(Banker, Storing));
  ASSERT_TRUE(RunUntil([] { return VW_BankItemForm != nullptr; })) << gateway.Output();
  TVW_BankItemForm& items = *VW_BankItemForm;
  ASSERT_EQ(MenuHandler->FModalForm, &items);
  Press(items.FCells[0]->ScreenRect());
  EXPECT_EQ(VW_BankHandle->FSelection.size(), 3u);
  WriteFrame("bank_item_window.png");
  ASSERT_TRUE(RunUntil([] { return MenuHandler->FModalForm == OKCancelForm.get(); })) << gateway.Output();
  EXPECT_EQ(OKCancelForm->FPrompt, ItemName(Sabre) + " " + GB("此物品储存的费用共要10元请问您愿意储存吗"));
  PressMiddle(*OKCancelForm->FOKButton);
  ASSERT_TRUE(RunUntil([] { return OwnRoleItemCount(Sabre) == 2 && OwnRole->FMoney == 690; })) << gateway.Output();
  PressButton(*items.FCloseButton);
  EXPECT_FALSE(VW_BankHandle);

  // The pick-up box: the command menu's "系统背包" (tab 6, cell 22); its
  // first opening asks for the list.
  RunMenuCell(6, 22);
  ASSERT_TRUE(BackHandle && BackHandle->FWindow);
  TVW_BackFormReciveObj& box = *BackHandle->FWindow;
  ASSERT_TRUE(RunUntil([] { return BackHandle->FCount == 2 && Flushed(); })) << gateway.Output();
  ASSERT_EQ(box.FList->FRows.size(), 2u);
  WriteFrame("bank_pickup_box.png");
  PressRow(*box.FList, 0);
  ASSERT_TRUE(RunUntil([] { return Noticed("恭喜您领取了短剑*3"); })) << gateway.Output();
  EXPECT_EQ(BackHandle->FCount, 1);
  EXPECT_EQ(box.FList->FRows.size(), 1u);
  PressButton(*box.FCloseButton);

  // The porter window of the safe-deposit box.
  ASSERT_TRUE(RunUntil([] { return Pelk_SaveStuffForm && Flushed(); })) << gateway.Output();
  EXPECT_EQ(MenuHandler->FModalForm, Pelk_SaveStuffForm.get());
  WriteFrame("bank_porter_window.png");
  PressButton(*Pelk_SaveStuffForm->FCloseButton);
  EXPECT_FALSE(Pelk_SaveStuffForm);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
