// Inventory item use for windows and requests: the guardian gods by their
// shrines, the activity requests, the 5-second pause of 40386, the boat
// captain's item and the treasure chests' keys.
#include "items/item_use.h"

#include <gtest/gtest.h>

#include "battle/DZ_Fight_Unit.h"
#include "chat/gift_windows.h"
#include "events/service_windows.h"
#include "frame/wb_controlform.h"
#include "frame/wb_commandform.h"
#include "items/wb_itemform.h"
#include "pets/service_windows.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/item_table.h"
#include "shell/wb_stage.h"
#include "skills/windows/ZovOkCancelForm.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/own_man.h"
#include "testkit/wire_frames.h"
#include "trade/portable_menus.h"
#include "travel/ships.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu.h"
#include "world/wb_player.h"

namespace {

// Right-presses inventory cells and checks what using an item leads to: requests sent, notices
// shown, windows opened and fields changed. A test registers an item row, puts a piece into bag 3,
// presses its cell and reads the results. Requests() and Notices() hand over what has gathered
// since their last call, so a later check sees only the presses made in between. Windows, battle
// and boat manager live in globals, which the destructor clears for the next test.
class WindowItemUse : public ItemWindowsFixture {
protected:
  // Each form leaves MenuHandler before its owner is reset, since the handler would otherwise keep
  // a pointer to a destroyed window.
  ~WindowItemUse() override {
    MenuHandler->FHideQueue.clear();
    BoatManager.reset();
    if (GiveFlowerForm) MenuHandler->RemoveForm(GiveFlowerForm.get());
    GiveFlowerForm.reset();
    for (Twb_Form* f : {static_cast<Twb_Form*>(Zov_God_Angel.get()),
                        static_cast<Twb_Form*>(VIBodyGuard.get())})
      if (f) MenuHandler->RemoveForm(f);
    if (ZovOkCancelForm) MenuHandler->RemoveForm(ZovOkCancelForm.get());
    ZovOkCancelForm.reset();
    if (Dorv_Treasure) MenuHandler->RemoveForm(Dorv_Treasure.get());
    Dorv_Treasure.reset();
    Zov_God_Angel.reset();
    VIBodyGuard.reset();
    DZ_Fight.reset();
  }
  // FTag selects the bag and is set before the ranges are refreshed and the cell is pressed. The
  // tests pass the slot number as Cell.
  void Press(int Bag, int Cell) {
    ItemForm->FTag = Bag;
    ItemForm->RefreshScrollRanges();
    ItemForm->FCells[Cell]->RightMouseDown(0, 0, 0);
  }
  // The code goes low byte first: 37162 is 0x912A and gives 2A 91. The three zero bytes after it
  // are key and charges, so this matches only pieces put down with both at 0.
  static std::string UseRequest(uint16_t Code) {
    return Hex("0B") + std::string{char(Code & 0xFF), char(Code >> 8), 0, 0, 0} + Hex("01 00 00 00 00");
  }
};

TEST_F(WindowItemUse, GuardianSummonNeedsAnEmptyShrine) {
  Item(37162, 30);
  Put(3, 0, 37162);
  // Shrine 0 is taken and shrine 1 free, which is enough for the summon; with both taken, the next
  // press gets the notice and sends nothing.
  StageCtrl->FGuardians[0].Set = 2;
  Press(3, 0);
  EXPECT_EQ(Requests(), (std::vector<std::string>{UseRequest(37162), Hex("31 8C")}));
  StageCtrl->FGuardians[1].Set = 5;
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("守护神数量已达上限")});
  EXPECT_TRUE(Requests().empty());
}

TEST_F(WindowItemUse, AGodItemWithoutItsGodGoesOnToTheLaterStages) {
  TItemRecord& r = Item(37188, 30);
  r.UseCategory = 1;  // use class 1 uses the piece
  r.UseSubType = 9;
  Put(3, 0, 37188);
  // Set 2 is not this item's god, so the press falls through to the use class and sends the plain
  // request.
  StageCtrl->FGuardians[0].Set = 2;
  Press(3, 0);
  EXPECT_EQ(Requests(), std::vector<std::string>{UseRequest(37188)});
  StageCtrl->FGuardians[1].Set = 3;
  Press(3, 0);
  EXPECT_TRUE(Requests().empty());
  // FCurShrine counts from 1: the god found at index 1 gives 2.
  EXPECT_EQ(StageCtrl->FCurShrine, 2);
  ASSERT_TRUE(Zov_God_Angel);  // the god's window opens on that shrine
  EXPECT_EQ(Zov_God_Angel->FOpens, 1);
  StageCtrl->FGuardians[1].Date = 46000.5;
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("守护神寄祀中...")});
}

TEST_F(WindowItemUse, TheFamily8AItemWaitsFiveSeconds) {
  Item(40386, 30);
  Put(3, 0, 40386, 7, 3);
  TickClock = 100000;
  Press(3, 0);
  // The request sent at 100000 holds back the press at 104999; the one at 105000, exactly 5000 ms
  // later, goes out. The second size is 1 again because the first read emptied the list.
  TickClock += 4999;
  Press(3, 0);
  EXPECT_EQ(Requests().size(), 1u);
  TickClock += 1;
  Press(3, 0);
  EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(WindowItemUse, ActivityItemsSendTheirKindAndLoseOnePiece) {
  Item(58011, 30);
  Put(3, 0, 58011, 0, 4);
  Press(3, 0);
  const std::vector<std::string> sent = Requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(sent[0].size() - 3), (std::string{1, 0, 4}));
  // The press itself empties the slot; no server answer is dispatched here.
  EXPECT_EQ(OwnRole->GetBag(3)[0].ItemId, 0);
}

TEST_F(WindowItemUse, TheShipItemIsTheCaptains) {
  Item(48009, 30);
  Put(3, 0, 48009);
  BoatManager = std::make_unique<TDorv_BoatManager>();
  BoatManager->FSeaMode = 1;
  BoatManager->FCaptainId = 5;
  OwnRole->FBoatId = 9;
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("在船上是船长才能使用")});
  EXPECT_TRUE(Requests().empty());
  // Only the captain changes between the presses, so the captain's id alone decides.
  BoatManager->FCaptainId = OwnRole->FId;
  Press(3, 0);
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(WindowItemUse, TreasureChestsNeedTheirKey) {
  Item(37158, 30);
  Item(37156, 30, "古典宝物");
  Put(3, 0, 37158);
  Press(3, 0);
  EXPECT_EQ(Notices().size(), 1u);
  EXPECT_TRUE(OKCancelForm->FPrompt.empty());
  Put(3, 1, 37156);
  Press(3, 0);
  EXPECT_TRUE(Notices().empty());
  EXPECT_FALSE(OKCancelForm->FPrompt.empty());
}

TEST_F(WindowItemUse, MerchantItemsByLook) {
  Item(58641, 30);
  Put(3, 0, 58641);
  PlayerRecord(1001).FLook = 3;
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("此角色无法使用...")});
  PlayerRecord(1001).FLook = 12;
  Press(3, 0);
  EXPECT_EQ(Requests(), std::vector<std::string>{UseRequest(58641)});
  // The press sets this flag without a server answer, and the flag makes the next press refuse.
  EXPECT_EQ(OwnRole->FMerchantItemOn, 1);
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("已经在使用中...")});
  // The items for everyone but merchants.
  Item(58638, 30);
  Put(3, 1, 58638);
  // The look is still 12, which 58641 needed; for this item it is the reason to refuse.
  Press(3, 1);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("此角色无法使用...")});
  EXPECT_TRUE(Requests().empty());
}

TEST_F(WindowItemUse, FlowersOpenOnlyFromAFreeSlot) {
  Item(58510, 30);
  // The last argument is the piece's state; a piece in state 4 is not free, so no window opens.
  Put(3, 0, 58510, 0, 0, 4);
  Press(3, 0);
  EXPECT_FALSE(GiveFlowerForm);
  EXPECT_TRUE(MenuHandler->FHideQueue.empty());
  Put(3, 0, 58510);
  Press(3, 0);
  ASSERT_TRUE(GiveFlowerForm);
  EXPECT_EQ(GiveFlowerForm->FItemCode, 58510);
}

TEST_F(WindowItemUse, FestivalFireworksTellTheServer) {
  Item(40917, 30);
  Put(3, 0, 40917);
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("祝端午节愉快...")});
  const std::vector<std::string> sent = Requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].back(), 3);  // the Dragon Boat festival's byte
}

TEST_F(WindowItemUse, ThePortableEscortMenuIsRefusedInBattle) {
  Item(58518, 30);
  Put(3, 0, 58518);
  // A battle counts as running while DZ_Fight exists, so resetting it below lifts the refusal.
  DZ_Fight = std::make_unique<TDZ_Fight>();
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("战斗中不能使用此物品")});
  EXPECT_FALSE(VIBodyGuard);
  EXPECT_TRUE(MenuHandler->FHideQueue.empty());
  DZ_Fight.reset();
  Press(3, 0);
  ASSERT_TRUE(VIBodyGuard);
  EXPECT_EQ(VIBodyGuard->FOpens, 1);
  EXPECT_EQ(Requests(), std::vector<std::string>{UseRequest(58518)});
}

TEST_F(WindowItemUse, TheGuardianItemShowsThePanelModes) {
  Item(63026, 30);
  Put(3, 0, 63026);
  ControlForm->FActiveMode = 1;
  Press(3, 0);
  ASSERT_TRUE(ZovOkCancelForm);
  EXPECT_EQ(ZovOkCancelForm->ChoiceKind, Tzov_OkCancelForm::PanelModesChoice);
  EXPECT_EQ(ZovOkCancelForm->SavedActive, 1);
}

TEST_F(WindowItemUse, TheTreasurePromptOpensOnItsFixedPlace) {
  Item(58100, 30);
  Put(3, 4, 58100);
  Press(3, 4);
  ASSERT_TRUE(Dorv_Treasure);
  EXPECT_EQ(Dorv_Treasure->FPlace, Hex("4E 26 20 22 00 09"));
  EXPECT_EQ(Dorv_Treasure->FMode, 1);
  // Despite its name the field receives 4, the slot pressed, not the code 58100.
  EXPECT_EQ(CommandForm->FUseItemCode, 4);
}

}  // namespace
