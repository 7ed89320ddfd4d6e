// The gift window: the server's list placed in the bag copy, the gifts sent
// or not by OK and Cancel, the scroll range and the pieces that may never be
// gifts.
#include "social/family/wedding_gifts.h"

#include <gtest/gtest.h>

#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "testkit/wedding_bodies.h"
#include "testkit/wedding_fixture.h"
#include "testkit/wire_frames.h"
#include "testkit/world_bodies.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_scroll.h"

namespace {

using Texts = std::vector<std::string>;

constexpr uint16_t A = 30001, B = 30002, C = 30003, Sword = 30004, Card = 40386, Hidden = 47040,
                   Unique = 30005;

class WeddingGifts : public ::testing::Test {
protected:
  // Kind 18 puts A, B and the later rows on tab 3, while Sword's kind 1 puts it on tab 1. Unique
  // carries an extra 8 that A and B lack, and its refusal rests on that.
  WeddingGifts() {
    PutWeddingItemRow(1, A, 18, "A");
    PutWeddingItemRow(2, B, 18, "B");
    PutWeddingItemRow(3, C, 0, "C");
    PutWeddingItemRow(4, Sword, 1, "Sword");
    PutWeddingItemRow(5, Card, 18, "Card");
    PutWeddingItemRow(6, Hidden, 18, "Hidden");
    PutWeddingItemRow(7, Unique, 18, "Unique", 8);
  }
  void OpenList(const std::vector<TGiftEntry>& Gifts) {
    W.Receive(GiftListBody(Gifts));
    ASSERT_TRUE(Dorv_WedGift);
  }
  // Mode 1, as a confirmed booking opens it.
  void OpenAfterBooking() {
    // Sub-code 2 followed by a nonzero word is a confirmed booking. Its notices are drained below,
    // so a test sees just those it causes itself.
    W.Receive(Hex("02 01 00"));
    ASSERT_TRUE(Dorv_WedGift);
    W.TakeNotices();
  }
  // Five bytes in the order of GiftRecords: code, durability, charges.
  static std::string Record(uint16_t Code, uint16_t Durability, uint8_t Charges) {
    return BodyBuilder().U16(Code).U16(Durability).U8(Charges).Text();
  }
  // An empty cell still takes its five zero bytes, so a sent set has 15 bytes whatever it holds.
  static std::string Empty() { return std::string(5, '\0'); }
  static TDorv_WedGiftImage& Gift(int g) { return *Dorv_WedGift->FGiftCells[g]; }
  WeddingWorld W;
};

}  // namespace

TEST_F(WeddingGifts, TheServersListStandsInTheGiftCellsAndItsTabs) {
  OpenList({{A, 5, 1}, {C, 6, 2}});
  EXPECT_EQ(Gift(0).FItemCode, A);
  EXPECT_EQ(Gift(0).FTab, 3);
  EXPECT_EQ(Gift(1).FItemCode, C);
  EXPECT_EQ(Gift(2).FItemCode, 0);
  // Index 2 is tab 3. The bag was given nothing, so the counted slot with Use 2 was added to the
  // copy from the server's list.
  EXPECT_EQ(Dorv_WedGift->FCount[2], 1);
  EXPECT_EQ(Dorv_WedGift->FSlots[2][0].Use, 2);
}

TEST_F(WeddingGifts, MovingTheOnlyGiftToAnotherCellSendsNothing) {
  OpenList({{A, 5, 1}});
  Dorv_WedGift->ReturnGift(0);
  EXPECT_EQ(Dorv_WedGift->FSlots[2][0].Use, 1);
  // The gift has left cell 0 for cell 1. For OK this is still the server's set, as a new cell
  // alone is no change.
  EXPECT_TRUE(Dorv_WedGift->PutGift(1, 3, 0));
  Dorv_WedGift->OnOk();
  EXPECT_EQ(W.TakeRequests(), Texts{});
  EXPECT_FALSE(Dorv_WedGift);
}

TEST_F(WeddingGifts, TakingOutOneGiftSendsTheChangedSet) {
  OpenList({{A, 5, 1}, {B, 6, 2}, {C, 7, 3}});
  Dorv_WedGift->ReturnGift(2);
  Dorv_WedGift->OnOk();
  // The second byte is ChangeSubCode. The emptied third cell goes out as zeros instead of being
  // left out.
  EXPECT_EQ(W.TakeRequests(), Texts{Hex("8A 08") + Record(A, 5, 1) + Record(B, 6, 2) + Empty()});
}

TEST_F(WeddingGifts, NoGiftsLeftAsksFirstAndOKSendsTheEmptySet) {
  OpenList({{A, 5, 1}, {B, 6, 2}});
  Dorv_WedGift->ReturnGift(0);
  Dorv_WedGift->ReturnGift(1);
  Dorv_WedGift->OnOk();
  EXPECT_EQ(OKCancelForm->FPrompt, GB("确定结婚当天不送任何礼品给来宾？"));
  // OK has only asked so far; the window stays until the question is answered. The empty set then
  // goes out under SetSubCode 3, although mode 2 opened the window.
  EXPECT_TRUE(Dorv_WedGift);
  OKCancelForm->OKClick();
  EXPECT_EQ(W.TakeRequests(), Texts{Hex("8A 03") + std::string(15, '\0')});
  EXPECT_FALSE(Dorv_WedGift);
}

TEST_F(WeddingGifts, CancelInMode1WithGiftsSendsNothingButTellsOfTheCards) {
  W.GiveItems(3, A, 1, 9, 4);
  OpenAfterBooking();
  EXPECT_TRUE(Dorv_WedGift->PutGift(0, 3, 0));
  Dorv_WedGift->OnCancel();
  EXPECT_EQ(W.TakeRequests(), Texts{});
  EXPECT_EQ(W.TakeNotices(), Texts{GB("收到50封喜帖，可以利用「寄喜帖」指令发给亲朋好友")});
  EXPECT_FALSE(Dorv_WedGift);
}

TEST_F(WeddingGifts, OKInMode1SendsTheChosenGifts) {
  W.GiveItems(3, A, 1, 9, 4);
  W.GiveItems(1, Sword, 1, 3, 0);
  OpenAfterBooking();
  EXPECT_TRUE(Dorv_WedGift->PutGift(1, 3, 0));
  EXPECT_TRUE(Dorv_WedGift->PutGift(0, 1, 0));
  EXPECT_FALSE(Dorv_WedGift->PutGift(0, 3, 0));  // the cell is taken
  Dorv_WedGift->OnOk();
  // Records follow the cells, not the order of placing: Sword was placed second but stands in cell
  // 0. The refused third placing has changed nothing.
  EXPECT_EQ(W.TakeRequests(), Texts{Hex("8A 03") + Record(Sword, 3, 0) + Record(A, 9, 4) + Empty()});
}

TEST_F(WeddingGifts, ScrollRangesFollowTheUsedSlotsUpTo310) {
  W.GiveItems(1, C, 12);
  OwnRole->FBagTop[1] = 400;  // more than the window holds
  OpenAfterBooking();
  // The range is the used rows less one, so the last row can reach the top: 12 pieces in five
  // columns fill 3 rows, giving 2. The clipped 310 slots make 62 rows, giving 61.
  EXPECT_EQ(Dorv_WedGift->FScrollMax[0], 2);
  EXPECT_EQ(Dorv_WedGift->FScrollBar->FMax, 2);
  EXPECT_EQ(Dorv_WedGift->FCount[1], 310);
  EXPECT_EQ(Dorv_WedGift->FScrollMax[1], 61);
  EXPECT_EQ(Dorv_WedGift->FScrollMax[3], 0);
}

// The bar's down arrow, drawn 4 pixels above its foot, scrolls the shown
// tab a row.
TEST_F(WeddingGifts, TheBarsDownArrowScrollsTheShownTab) {
  W.GiveItems(1, C, 12);
  OpenAfterBooking();
  const TRect bar = Dorv_WedGift->FScrollBar->ScreenRect();
  // The point lies inside the arrow. A frame must run between move and press, since the hit test
  // is part of painting.
  W.H.Move(bar.Left + 10, bar.Bottom - 10);
  W.H.Frame();
  W.H.Press();
  W.H.Release();
  EXPECT_EQ(Dorv_WedGift->FScrollRow[0], 1);
}

TEST_F(WeddingGifts, TheCardSpecialClassesAndHiddenCodesNeverBecomeGifts) {
  W.GiveItems(3, Card, 1);
  W.GiveItems(3, Unique, 1);
  W.GiveItems(3, Hidden, 1);
  OpenAfterBooking();
  EXPECT_FALSE(Dorv_WedGift->PutGift(0, 3, 0));
  EXPECT_FALSE(Dorv_WedGift->PutGift(0, 3, 1));
  EXPECT_EQ(W.TakeNotices(), (Texts{GB("此物品不能当奖品"), GB("此物品不能当奖品")}));
  // A refused gift is still shown in the bag cells, whereas the hidden code leaves its cell empty.
  // With the tab unscrolled, cells 0 to 2 are slots 0 to 2.
  Dorv_WedGift->SelectTab(3);
  W.H.Frame();
  EXPECT_FALSE(Dorv_WedGift->FCells[0]->FEmpty);  // the card is shown
  EXPECT_TRUE(Dorv_WedGift->FCells[2]->FEmpty);   // 47040 is not
  EXPECT_EQ(Gift(0).FItemCode, 0);
}

TEST_F(WeddingGifts, ADraggedPieceFillsTheCellItIsDroppedOnElseTheFirstFree) {
  W.GiveItems(3, A, 1);
  W.GiveItems(3, B, 1);
  OpenAfterBooking();
  Dorv_WedGift->SelectTab(3);
  const auto drag = [this](Twb_GrBasic& From, int32_t ToX, int32_t ToY) {
    const TRect r = From.ScreenRect();
    W.H.Move(r.Left + 5, r.Top + 5);
    W.H.Frame();
    W.H.Press();
    W.H.Move(ToX, ToY);
    W.H.Frame();
    W.H.Release();
  };
  const TRect third = Gift(2).ScreenRect();
  // Cells 0 and 1 are free too, so landing in the third shows that the drop target comes before
  // the first free cell.
  drag(*Dorv_WedGift->FCells[0], third.Left + 5, third.Top + 5);
  EXPECT_EQ(Gift(2).FItemCode, A);
  drag(*Dorv_WedGift->FCells[1], 5, 5);  // dropped far away
  EXPECT_EQ(Gift(0).FItemCode, B);
  drag(Gift(2), 5, 5);  // a gift dragged out goes back
  EXPECT_EQ(Gift(2).FItemCode, 0);
  EXPECT_EQ(Dorv_WedGift->FSlots[2][0].Use, 1);
}
