// The pet trade, the pet shop and the little ghost end to end: the headless
// stage on the test clock against the local test gateway playing
// "pet_trade". Another player offers his pet; the own side sends money and
// an empty item choice, sees its sword leave the bags for the trade, closes
// and gets it back on the cancel; the pet dealer of the sample scene, pressed
// where the map draws him, opens NPC service 38's shop, which sells a pet; the ghost's
// messages fill its window, which the ghost item used from the inventory
// shows.
#include <gtest/gtest.h>

#include <string>

#include "pets/ghost_window.h"
#include "pets/pet_shop_windows.h"
#include "pets/pet_trade_window.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "testkit/gateway_process.h"
#include "testkit/test_paths.h"
#include "testkit/npc_scene_loopback.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"

namespace {

constexpr uint16_t OfferedSword = 11005, GhostItem = 45030;
// The pet dealer's one row opens the pet shop.

class PetTradeLoopback : public NpcSceneLoopback {
protected:
  void SetUp() override {
    NpcSceneLoopback::SetUp();
    UseSampleScripts();
    GameSet = std::make_unique<Twb_GameSet>();
    GameSet->Option(15) = 1;  // Q 宝交易
    UseSampleItems();
  }
  void TearDown() override {
    CloseGhostPetWindow();
    Tul_PetStoreForm.reset();
    Tul_PetStore.reset();
    PetTradeForm.reset();
    NpcSceneLoopback::TearDown();
    GameSet.reset();
  }
};

}  // namespace

TEST_F(PetTradeLoopback, APetOfferedIsPaidForThenCancelledAPetIsBoughtAndTheGhostShows) {
  GatewayProcess gateway(Files::ReadAll(Files::FromNativePath(TestSourceDir() + "devtools/gateway/scenarios/pet_trade.json")));
  ASSERT_TRUE(EnteredWorld(gateway, 1201)) << gateway.Output();
  ASSERT_TRUE(RunUntil([] { return PetTradeForm && PetTradeForm->FVisible && OwnRole->CountItem(OfferedSword) == 1 && Flushed(); }))
      << gateway.Output();
  Ttul_PetTradeForm& trade = *PetTradeForm;
  EXPECT_EQ(trade.FSide, Ttul_PetTradeForm::PartnerSide);
  EXPECT_EQ(trade.FPicture, 20500) << "the offered pet is drawn";
  EXPECT_EQ(trade.FPet.Tameness, 60);

  PressMiddle(*trade.FMoneyButton);
  ASSERT_TRUE(RunUntil([] { return TextInputForm->FVisible && Flushed(); }));
  TextInputForm->FEditor->FText = "500";
  // The dialog's button answers once its pressed time has passed.
  TextInputForm->FOKButton->MouseDown(0, 0, 0);
  Later(300);
  Frame();
  ASSERT_TRUE(RunUntil([] { return !TextInputForm->FVisible && Flushed(); })) << gateway.Output();
  PressMiddle(*trade.FAddItemsButton);
  ASSERT_TRUE(trade.FItemSelect);
  ASSERT_TRUE(RunUntil([&trade] { return trade.FItemSelect->FVisible && Flushed(); }));
  WriteFrame("pet_trade_choice.png");
  PressMiddle(*trade.FItemSelect->FOKButton);
  ASSERT_TRUE(RunUntil([&trade] { return trade.FItemCount == 1 && !trade.FItemSelect->FVisible && Flushed(); }))
      << gateway.Output();
  EXPECT_EQ(OwnRole->CountItem(OfferedSword), 0) << "the offered sword left the bags";
  WriteFrame("pet_trade_window.png");

  PressMiddle(*trade.FCloseButton);
  ASSERT_TRUE(RunUntil([] { return Noticed("交易取消") && !PetTradeForm->FVisible && Flushed(); })) << gateway.Output();
  EXPECT_EQ(OwnRole->CountItem(OfferedSword), 1) << "the cancel returned it";

  ASSERT_TRUE(AskNpc(PetDealer, 1));
  ASSERT_TRUE(RunUntil([] { return Tul_PetStoreForm != nullptr; })) << gateway.Output();
  ASSERT_TRUE(RunUntil([] { return Tul_PetStoreForm->FVisible && Flushed(); }));
  Ttul_PetStoreForm& shop = *Tul_PetStoreForm;
  PressMiddle(*shop.FCells[4]);
  EXPECT_EQ(shop.FSelected, 5);
  EXPECT_EQ(shop.FPrice, 1800u);
  WriteFrame("pet_shop_window.png");
  PressMiddle(*shop.FBuyButton);

  ASSERT_TRUE(RunUntil([] { return B_DevilForm && B_DevilForm->FSkillLabel->FCaption == GB("特殊技能:万毒燎原") && Flushed(); })) << gateway.Output();
  TB_DevilForm& ghost = *B_DevilForm;
  EXPECT_EQ(ghost.FName, "Gui");
  EXPECT_EQ(ghost.FStage, 1);
  EXPECT_EQ(ghost.FHp, 80);
  EXPECT_FALSE(ghost.FVisible) << "the messages make the window without showing it";
  // The ghost's item of bag 3, used from the inventory, shows it.
  UseFromBag3(GhostItem);
  ASSERT_TRUE(RunUntil([] { return B_DevilForm->FVisible && Flushed(); }));
  WriteFrame("ghost_window.png");
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}
