/*
 * Runs the item rules for handing over, storing, releasing and showing pieces against small tables
 * of cases, and checks the returned answers along with side effects such as queued notices and
 * changed slot states. The activation test makes and frees its own chat window, because a refusal
 * there must queue a notice. The other tests stand on a role fixture: Item sets up an item's row,
 * Put fills a bag slot, and the rule is then asked about that code or slot.
 */
#include "items/item_transfer.h"

#include <gtest/gtest.h>

#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "testkit/chat_window.h"
#include "testkit/own_role_fixture.h"

namespace {

TEST(ItemTransfer, OnlySwitchedOnActivatableItemsAreRefused) {
  MakeChatWindow();
  struct Case {
    uint16_t Id, Durability;
    uint8_t Charges;
    bool Refused;
  } cases[] = {
      {11178, 3, 232, false},     // (3 & 3) x 256 + 232 = 1000: switched off
      {11178, 7, 232, false},     // only the low two bits of the durability count
      {11178, 3, 231, true},
      {24086, 0, 0, true},
      {26098, 1000, 9, false},    // the durability is the state
      {26098, 999, 0, true},
      {26099, 999, 232, true},
      {31001, 0, 0, false},       // not an activatable item
  };
  for (const Case& c : cases) {
    // Emptied for each case, so the count below covers just the notice of this one call.
    QueuedNotices().clear();
    EXPECT_EQ(CheckItemActivated(c.Id, c.Durability, c.Charges), c.Refused) << c.Id << " " << c.Durability;
    ASSERT_EQ(QueuedNotices().size(), c.Refused ? 1u : 0u);
    if (c.Refused) { EXPECT_EQ(QueuedNotices()[0].Text, GB("该物品已启用，无法执行此动作")); }
  }
  FreeChatWindow();
}

class TransferChecks : public OwnRoleFixture {};

TEST_F(TransferChecks, TheTransferClassDecidesHandingOverAndStoring) {
  struct Case {
    uint8_t Class;
    bool HandedOver, Stored;
  } cases[] = {{0, true, true}, {4, false, false}, {5, false, false}, {8, false, false},
               {9, false, true}, {12, false, false}, {10, true, true}};
  for (const Case& c : cases) {
    // Item hands back the row itself, so each case rewrites the class of the same code. Class 9 is
    // the case that tells the two targets apart: it may be stored (1) but not handed over (0).
    Item(41000, 20).UseType = c.Class;
    EXPECT_EQ(CanTransferItem(41000, 0), c.HandedOver) << int(c.Class);
    EXPECT_EQ(CanTransferItem(41000, 1), c.Stored) << int(c.Class);
    EXPECT_TRUE(CanTransferItem(41000, 2)) << int(c.Class);
  }
}

TEST_F(TransferChecks, OnlyTheFirstPutAsidePieceIsReleased) {
  Item(41000, 20);  // bag 3
  Put(3, 0, 41000, 5, 1, 20);  // on the shortcut bar
  Put(3, 1, 41000, 5, 2, 21);  // other charges
  Put(3, 2, 41000, 5, 1, 21);
  Put(3, 3, 41000, 5, 1, 21);
  // Slot 0 has state 20 and slot 1 has charges 2, so slot 2 is the first match; its state goes
  // from 21 to 0.
  EXPECT_EQ(ReleaseReservedItem(41000, 5, 1), 2);
  EXPECT_EQ(R().FBag3[0].State, 20);
  EXPECT_EQ(R().FBag3[1].State, 21);
  EXPECT_EQ(R().FBag3[2].State, 0);
  EXPECT_EQ(R().FBag3[3].State, 21);
  EXPECT_EQ(ReleaseReservedItem(41000, 5, 1), 3);
  EXPECT_EQ(ReleaseReservedItem(41000, 5, 1), -1) << "the piece on the shortcut bar never";
  EXPECT_EQ(R().FBag3[0].State, 20);
  // An item of bag 5 is never put aside here.
  Item(42000, 40);
  Put(5, 0, 42000, 5, 1, 21);
  EXPECT_EQ(ReleaseReservedItem(42000, 5, 1), -1);
  EXPECT_EQ(R().FBag5[0].State, 21);
}

// The bag cells of the auction's selection window and of the pet windows
// show only the pieces this rule lets through.
class AuctionTest : public OwnRoleFixture {};

constexpr uint16_t AuctionSabre = 2001;

TEST_F(AuctionTest, OnlyUsablePiecesShowAndEscortGoodsDoNot) {
  struct Case {
    int32_t Bag;
    uint16_t Code;
    uint8_t State;
    bool Usable;
  } cases[] = {{3, 47160, 0, false}, {3, 47161, 0, true}, {1, 47160, 0, true}, {1, AuctionSabre, 16, false},
               {1, AuctionSabre, 0x85, true}, {1, AuctionSabre, 21, false}, {5, AuctionSabre, 0, false}};
  for (const Case& c : cases) {
    // Each case overwrites slot 0 of its bag. State 0x85 passes while 16 and 21 do not, and 47160
    // is held back in bag 3 but not in bag 1.
    Put(c.Bag, 0, c.Code, 0, 0, c.State);
    EXPECT_EQ(IsBagSlotUsable(c.Bag, 0), c.Usable) << c.Bag << " " << c.Code << " " << int(c.State);
  }
}

}  // namespace
