/*
 * Tests the storage bag window from the server's contents to the request that goes back. A test
 * puts pieces into the item table and the own character's bags, sets the mode, feeds the stored
 * pieces in as 5-byte records under sub-code 177 of message 184, then clicks or drags in the
 * grids. The checks read the grids, the free count, the notices and the raw request bytes. Reading
 * the notices also empties them, so a check sees just what came since the last reading.
 */
#include "items/dorv_superpili.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/dorv_form.h"
#include "items/storage_test_items.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/game_seams.h"
#include "shell/tables/item_table.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/wire_frames.h"
#include "platform/surface.h"
#include "ui/wb_menu_type.h"
#include "ui/dorv_grid.h"

namespace {

class StorageBag : public ItemWindowsFixture {
protected:
  StorageBag() {
    InstallGameSeams();
    Dorv_Form = std::make_unique<TDorv_Form>();
    MenuHandler->AddForm(Dorv_Form.get());
    Item(StorageBagItem, 40, "百纳袋");
    Item(Wood, 34, "木块").Weight = 2;
    Item(Stone, 34, "石块").Weight = 3;
    // The window depends on this piece: without it in bag 5 the contents open nothing.
    Put(5, 0, StorageBagItem);
  }
  ~StorageBag() override {
    // The forms leave the menu handler before they are destroyed, so it keeps no pointer to a dead
    // one. SuperPiLi is null here when a test has confirmed or never opened the window.
    if (SuperPiLi) MenuHandler->RemoveForm(SuperPiLi.get());
    SuperPiLi.reset();
    MenuHandler->RemoveForm(Dorv_Form.get());
    Dorv_Form.reset();
  }

  // Sub-code and body of message 184 through the registered handler.
  void Receive(uint8_t SubCode, const std::string& Body) {
    ReceiveTable table;
    RegisterAllHandlers(table);
    table.Dispatch(*StageCtrl, 184, std::string(1, char(SubCode)) + Body);
  }
  TDorv_SuperPiLi& Open(uint8_t Mode, const std::string& Stored) {
    // The message carries no mode; the window takes it from ListTag, which must therefore be set
    // before the contents arrive.
    Dorv_Form->ListTag = Mode;
    Receive(177, Stored);
    EXPECT_TRUE(SuperPiLi);
    return *SuperPiLi;
  }
  // N records of item 0xAB01 with durability 0..N-1.
  static std::string Records(int32_t N) {
    std::string out;
    // The code is little-endian, 01 AB for 0xAB01. The braces build the string from single chars,
    // so the zero bytes stay in it.
    for (int32_t i = 0; i < N; ++i) out += Hex("01 AB") + std::string{char(i), 0, 0};
    return out;
  }
  // The bag grid shows bag 4.
  static void ShowBag4(TDorv_SuperPiLi& W) { W.FLeftGrid->FTag = 3; }
  // Skips emptied entries, so a grid with gaps compares equal to the plain list of its pieces in
  // order.
  static std::vector<uint16_t> Codes(const TDorv_Grid& Grid, int32_t Page = 0) {
    std::vector<uint16_t> codes;
    for (const TGridItemEntry& e : Grid.FPages[size_t(Page)])
      if (e.Code != 0) codes.push_back(e.Code);
    return codes;
  }
};

TEST_F(StorageBag, TheMenuAsksForTheContentsAndRemembersTheMode) {
  Dorv_Form->ChooseMenuRow(121, 1);
  EXPECT_EQ(Dorv_Form->ListTag, 1);
  Dorv_Form->ChooseMenuRow(121, 2);
  EXPECT_EQ(Dorv_Form->ListTag, 2);
  // Both rows send the same request; storing and taking out differ only in the ListTag kept here.
  EXPECT_EQ(Requests(), (std::vector<std::string>{Hex("98 AF"), Hex("98 AF")}));
}

TEST_F(StorageBag, StoringStopsAtAHundredPiecesAndShowsNoSpaceLeft) {
  for (int i = 0; i < 6; ++i) Put(4, 1 + i, Wood, uint16_t(i));
  // 95 records and 2 bytes are 477 bytes: 95 whole records, and 100 - 95 = 5 places free.
  TDorv_SuperPiLi& w = Open(1, Records(95) + Hex("01 02"));  // a trailing part is ignored
  EXPECT_EQ(w.FStoredKeys.size(), 95u);
  EXPECT_EQ(w.FFreeSpace, 5);
  EXPECT_EQ(MenuHandler->FModalForm, &w);
  // A right click passes the piece's place but no bag number, so the grid's tag must point at bag
  // 4 first.
  ShowBag4(w);
  for (int i = 0; i < 5; ++i) w.BagRightClick(Wood, uint16_t(i), 0, 1 + i);
  EXPECT_EQ(w.Pending(), 5);
  EXPECT_EQ(w.FFreeSpace, 0);
  EXPECT_TRUE(Notices().empty());
  // The sixth piece would be number 101, so it is refused and the five chosen ones stay.
  w.BagRightClick(Wood, 5, 0, 6);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("数量过多")});
  EXPECT_EQ(w.Pending(), 5);
  // A piece moved back frees its place at once.
  w.StoreListRightClick(Wood, 0, 0, 0);
  // 100 - 95 stored - 4 still pending = 1.
  EXPECT_EQ(w.FFreeSpace, 1);
  // 0xAB01 is 43777, followed by durability 00000 and charges 000.
  EXPECT_EQ(w.FStoredKeys[0], "4377700000000");
}

TEST_F(StorageBag, UnstorablePiecesAndTheThreeExceptions) {
  TDorv_SuperPiLi& w = Open(1, "");
  Item(58404, 40).UseType = 4;
  Item(58406, 40).UseType = 12;
  Item(37000, 40).UseType = 8;
  Item(40943, 40);
  // Use types 4 and 12 would normally bar these two; their codes are exceptions. 37000 is barred
  // by type 8, and 40943 by its code, as no type is set for it.
  EXPECT_TRUE(w.StoreListCanDrop(58404));
  EXPECT_TRUE(w.StoreListCanDrop(58406));
  EXPECT_FALSE(w.StoreListCanDrop(37000));
  EXPECT_FALSE(w.StoreListCanDrop(40943));
  EXPECT_EQ(Notices(), (std::vector<std::string>{GB("此物品不可存放"), GB("此物品不可存放")}));
}

TEST_F(StorageBag, StoringConfirmsTheChosenPiecesAndTheAnswersMoveThemOut) {
  Put(4, 1, Wood, 7, 1);
  TDorv_SuperPiLi& w = Open(1, "");
  EXPECT_EQ(w.FFreeSpace, 100);
  ShowBag4(w);
  w.BagRightClick(Wood, 7, 1, 1);
  EXPECT_EQ(Codes(*w.FRightGrid), std::vector<uint16_t>{Wood});
  w.ConfirmClick();
  // The window is gone from here on, so w must not be used again.
  EXPECT_FALSE(SuperPiLi) << "the confirm closes";
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("98 AD 78 AC 07 00 01")});
  EXPECT_EQ(OwnRole->CountItem(Wood), 1) << "the window leaves the bags alone";
  // The answer repeats the stored record; only now does the piece leave the bags and the in-use
  // flag go up.
  Receive(178, Hex("78 AC 07 00 01"));
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("放置物品成功")});
  EXPECT_EQ(OwnRole->CountItem(Wood), 0);
  EXPECT_EQ(OwnRole->FSackNotEmpty, 1);
  Receive(179, Hex("78 AC 07 00 01 78"));
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("取出物品成功")});
  EXPECT_EQ(OwnRole->CountItem(Wood), 1);
  // The flag comes down by this answer, whose body is a zero byte.
  Receive(180, Hex("00"));
  EXPECT_EQ(OwnRole->FSackNotEmpty, 0);
}

TEST_F(StorageBag, AnEmptyChoiceClosesWithoutRequest) {
  // One piece is stored but none was moved to the right grid, and only that grid is sent.
  Open(2, Hex("78 AC 07 00 01")).ConfirmClick();
  EXPECT_FALSE(SuperPiLi);
  EXPECT_TRUE(Requests().empty());
}

TEST_F(StorageBag, TakingOutEverythingClearsTheInUseFlag) {
  OwnRole->FSackNotEmpty = 1;
  OwnRole->FStrength = 200;  // a load of 1000
  TDorv_SuperPiLi& w = Open(2, Hex("78 AC 07 00 01 E1 AB 00 00 00"));
  EXPECT_EQ(Codes(*w.FLeftGrid), (std::vector<uint16_t>{Wood, Stone}));
  w.StoredRightClick(Wood, 7, 1, 0);
  w.StoredRightClick(Stone, 0, 0, 1);
  EXPECT_EQ(Codes(*w.FLeftGrid), std::vector<uint16_t>{});
  w.ConfirmClick();
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("98 AE 78 AC 07 00 01 E1 AB 00 00 00")});
  // No answer was received in between: confirming with nothing left in the left grid clears the
  // flag by itself.
  EXPECT_EQ(OwnRole->FSackNotEmpty, 0);
}

TEST_F(StorageBag, TakeOutRefusalsCountSpaceDifferentlyByRightClickAndByDrag) {
  OwnRole->FStrength = 200;  // a load of 1000
  TDorv_SuperPiLi& w = Open(2, Hex("78 AC 07 00 01 E1 AB 00 00 00"));
  // 299 used places in bags 1-4 and the storage bag in bag 5: 300 over all five.
  for (int i = 0; i < 299; ++i) Put(4, i, Wood, uint16_t(1000 + i));
  // The bags were filled after the window opened, so the refusals below show that space is counted
  // at the click and not at opening.
  ASSERT_EQ(OwnRole->CountUsedSlots(0), 300);
  w.StoredRightClick(Wood, 7, 1, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("空间不足")});
  EXPECT_EQ(w.Pending(), 0);
  // The drag counts bags 1-4 (299) and the right grid's entries, emptied
  // ones too (its page starts with five).
  EXPECT_FALSE(w.TakeListCanDrop(Wood));
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("空间不足")});

  // The load: the right click says the load is full, the drag that it is short.
  OwnRole->FLoad = uint16_t(OwnRole->GetMaxLoad());
  // The bags are still full, yet only the load is reported: it is checked before the space, and
  // one refusal gives one notice.
  w.StoredRightClick(Wood, 7, 1, 0);
  EXPECT_FALSE(w.TakeListCanDrop(Wood));
  EXPECT_EQ(Notices(), (std::vector<std::string>{GB("身上负重已满"), GB("负重不足")}));
}

// Taking out by the mouse: a stored piece dragged from the left list onto
// the take-out list is chosen there, as a right click would.
TEST_F(StorageBag, AStoredPieceDraggedOntoTheTakeOutListIsChosen) {
  OwnRole->FStrength = 200;  // a load of 1000
  TDorv_SuperPiLi& w = Open(2, Hex("78 AC 07 00 01 E1 AB 00 00 00"));
  // BackSurface points at this local, so it has to be null again before the test returns.
  Surface back{800, 600};
  BackSurface = &back;
  // Painting also does the hit test, so a frame has to run after a mouse move before the handler
  // knows what lies under the new position.
  const auto frame = [] {
    MenuHandler->BeginFrame();
    MenuHandler->Paint();
    MenuHandler->FlushQueues();
  };
  const auto cell = [](TDorv_Grid& Grid) { return Grid.FCells[0][0]->ScreenRect(); };
  const TRect from = cell(*w.FLeftGrid), to = cell(*w.FRightGrid);
  frame();
  MenuHandler->MouseMove(0, from.Left + 10, from.Top + 10);
  frame();
  MenuHandler->MouseDown(0, 0, from.Left + 10, from.Top + 10);
  MenuHandler->MouseMove(0, to.Left + 10, to.Top + 10);
  frame();
  MenuHandler->MouseUp(0, 0, to.Left + 10, to.Top + 10);
  EXPECT_TRUE(Notices().empty());
  // One more frame runs after the release before the grids are compared.
  frame();
  EXPECT_EQ(Codes(*w.FRightGrid), std::vector<uint16_t>{Wood});
  EXPECT_EQ(Codes(*w.FLeftGrid), std::vector<uint16_t>{0xABE1});
  EXPECT_EQ(w.Pending(), 1);
  BackSurface = nullptr;
}

TEST_F(StorageBag, TheContentsOpenNoWindowWithoutTheBagOrForAFullCharacter) {
  OwnRole->GetBag(5)[0] = TBagSlot{};
  Dorv_Form->ListTag = 2;
  // Refused silently: the single notice checked further down comes from the load refusal.
  Receive(177, "");
  EXPECT_FALSE(SuperPiLi);
  Put(5, 0, StorageBagItem);
  // One above the maximum, the load at which taking out does not even open.
  OwnRole->FLoad = uint16_t(OwnRole->GetMaxLoad() + 1);
  Receive(177, "");
  EXPECT_FALSE(SuperPiLi);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("身上负重已满")});
  Dorv_Form->ListTag = 1;
  Receive(177, "");
  EXPECT_TRUE(SuperPiLi) << "storing is not refused for the load";
}

// A list beyond the bag's hundred places is cut there: the free count stays
// at 0.
TEST_F(StorageBag, ALongerListIsCutAtTheCapacity) {
  // Uncut, 130 records would give 100 - 130 = -30 free places.
  TDorv_SuperPiLi& w = Open(1, Records(130));
  EXPECT_EQ(w.FStoredKeys.size(), 100u);
  EXPECT_EQ(w.FFreeSpace, 0);
}

}  // namespace
