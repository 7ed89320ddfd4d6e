// The luck windows end to end: the headless stage plays the gateway
// scenario "slot_machine" after the world entry. The server gives the
// ticket of the slot machine's event kind 1 and opens the poke board with
// half its cells; a poke at (3, 7) is confirmed and sent, and 50/104
// closes the board with its leave request. The lottery keeper, pressed where
// the map draws him, opens the machine through his fourth row; a press on
// the lever uses the ticket, the server's spin result
// runs the reels to three different symbols. An item's own slot machine
// without its ticket only notes. The gateway checks every request byte for byte; frames are
// written under the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/wb_db.h"
#include "games/luck/ZOV_HappyPoke.h"
#include "games/luck/slot_machine.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "testkit/gateway_process.h"
#include "testkit/npc_scene_loopback.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"

namespace {

// The lottery keeper of the sample scene and his slot machine's row.
constexpr int32_t SlotMachineRow = 4;

class SlotMachineLoopback : public NpcSceneLoopback {
protected:
  void SetUp() override {
    NpcSceneLoopback::SetUp();
    UseSampleScripts();
    GameSet = std::make_unique<Twb_GameSet>();  // the world entry sends its switches
    UseSampleItems();
  }
  void TearDown() override {
    FreeItemPicDB();
    Dorv_Laba.reset();
    HappyPoke.reset();
    NpcSceneLoopback::TearDown();
  }
  // The item pictures too, so the reels show their symbols.
  void BeforeCoreWindows() override {
    Files::ForceDirectories(DataFolder + "pic");
    ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + "pic/items.mrg"), DataFolder + "pic\\items.mrg"));
    NpcSceneLoopback::BeforeCoreWindows();
  }
  void PressLever() {
    const TDorv_Laba& w = *Dorv_Laba;
    Later(300);
    Press(w.FLeft + TDorv_Laba::LeverLeft + 20, w.FTop + TDorv_Laba::LeverTop + 20);
  }
  static std::set<uint16_t> ShownSymbols() {
    std::set<uint16_t> shown;
    for (int32_t k = 0; k < 3; ++k)
      shown.insert(Dorv_Laba->FReelItems[Dorv_Laba->FStrips[k][Dorv_Laba->FReels[k].Current]].Code);
    return shown;
  }
};

TEST_F(SlotMachineLoopback, LeverSpinItemMachineAndPokeBoard) {
  GatewayProcess gateway(GatewayScenario("slot_machine"));
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  // The item pictures drawn on this test's frame (the stage makes them with
  // the program's display), so the reels and the prize table show them.
  CreateItemPicDB(2, &FFrame, &FFrame);
  ASSERT_TRUE(RunUntil([] { return OwnRole->CountItem(58216) == 1 && HappyPoke != nullptr; })) << gateway.Output();

  EXPECT_EQ(HappyPoke->FBoard[4][9], 1);
  EXPECT_EQ(HappyPoke->FBoard[5][0], 0);
  WriteFrame("slot_machine_poke_board.png");
  Later(300);
  Press(65 * 3 + 90, 40 * 7 + 70);
  ASSERT_EQ(MenuHandler->FModalForm, OKCancelForm.get());
  Later(300);
  PressMiddle(*OKCancelForm->FOKButton);
  Later(300);
  Frame();
  MenuHandler->FlushQueues();
  EXPECT_EQ(HappyPoke->FReady, 0);
  ASSERT_TRUE(RunUntil([] { return HappyPoke == nullptr; })) << gateway.Output() << "50/104 closes the board";
  ASSERT_TRUE(AskNpc(LotteryKeeper, SlotMachineRow));
  ASSERT_TRUE(RunUntil([] { return Dorv_Laba != nullptr; })) << gateway.Output();
  ASSERT_EQ(MenuHandler->FModalForm, Dorv_Laba.get());
  EXPECT_EQ(Dorv_Laba->FTitle, GB("欢喜拉霸"));
  PressLever();
  ASSERT_TRUE(RunUntil([] { return Dorv_Laba->FSpinning == 1; })) << gateway.Output();
  EXPECT_EQ(OwnRole->CountItem(40332), 1) << "the prize is in the bag before the reels stop";
  for (int32_t frame = 0; frame < 10; ++frame) {
    Later(41);
    Frame();
  }
  WriteFrame("slot_machine_spinning.png");
  for (int32_t frame = 0; frame < 3000 && Dorv_Laba->FAnnounced == 0; ++frame) {
    Later(41);
    Frame();
  }
  ASSERT_EQ(Dorv_Laba->FAnnounced, 1);
  EXPECT_EQ(ShownSymbols().size(), 3u) << "a result without a line";
  EXPECT_TRUE(Noticed("获得谢谢惠顾"));
  WriteFrame("slot_machine_stopped.png");
  PressLever();
  EXPECT_TRUE(Flushed()) << "one spin per opening";
  Later(300);
  PressMiddle(*Dorv_Laba->FCloseButton);
  Later(300);
  MenuHandler->FlushQueues();
  ASSERT_FALSE(Dorv_Laba);

  // An item's own slot machine, as the item use opens it, without a piece
  // of the item left.
  MadeAndRegistered(Dorv_Laba).Open(58990);
  EXPECT_EQ(Dorv_Laba->FKind, 10);
  PressLever();
  EXPECT_TRUE(Noticed("拉霸券不足!"));
  Later(300);
  PressMiddle(*Dorv_Laba->FCloseButton);
  Later(300);
  MenuHandler->FlushQueues();
  ASSERT_FALSE(Dorv_Laba);

  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  StageCtrl->QuitGame();
  EXPECT_EQ(gateway.Wait(), 0) << gateway.Output();
}

}  // namespace
