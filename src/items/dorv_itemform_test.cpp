/*
 * Drives the transfer window through its four modes and checks page marks, amounts, notices and
 * the bytes queued for the server. A typical test puts pieces into the bags, opens the window,
 * calls its handlers or presses its controls, and then reads the collected requests. The bags must
 * be filled before the window opens, because opening copies them into its pages. Reading the
 * notices or requests also empties their list, so a second read shows only what came since. The
 * menu holds a plain pointer to the window, which must be taken out there before the window is
 * destroyed.
 */
#include "items/dorv_itemform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/storage_test_items.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "ui/wb_scroll.h"

namespace {

class TransferWindow : public ItemWindowsFixture {
protected:
  TransferWindow() {
    // A fixed starting time makes the waits exact: tests move the clock by hand instead of
    // sleeping.
    TickClock = 100000;
    Item(Wood, 34, "木块");
    Item(Stone, 34, "石块");
  }
  // The form leaves the menu before it is freed, or the menu would keep a dangling pointer. A test
  // may end without a window, hence the check.
  ~TransferWindow() override {
    if (Dorv_ItemForm) MenuHandler->RemoveForm(Dorv_ItemForm.get());
    Dorv_ItemForm.reset();
  }

  // The reference stays valid until Dorv_ItemForm is replaced or reset. Replacing the slot
  // destroys an earlier window while the menu still lists it, so a test that opens a second one
  // removes the first itself.
  TDorv_ItemForm& Open(uint8_t Mode, const std::string& Data = "") {
    Dorv_ItemForm = std::make_unique<TDorv_ItemForm>(Mode);
    MenuHandler->AddForm(Dorv_ItemForm.get());
    Dorv_ItemForm->Open(Data);
    return *Dorv_ItemForm;
  }
  // Goes through the real handler table, so message 180 is tested from dispatch to window; the
  // leading byte 4 stands before the totals in the body.
  void Receive180(const std::string& Body) {
    ReceiveTable table;
    RegisterAllHandlers(table);
    table.Dispatch(*StageCtrl, 180, "\x04" + Body);
  }
  static std::vector<uint16_t> Held(TDorv_ItemForm& W) {
    std::vector<uint16_t> codes;
    for (auto& row : W.FStoreCells)
      for (TDorv_PutOnImage* cell : row) codes.push_back(cell->FItemId);
    return codes;
  }
};

TEST_F(TransferWindow, TheFirstClickFillsTheFirstCellAndAFullSetTakesNoMore) {
  // The durability equals the bag place, so a cell shows which entry it took.
  for (int i = 0; i < 28; ++i) Put(4, i, Wood, uint16_t(i));
  TDorv_ItemForm& w = Open(1);
  EXPECT_EQ(w.FTag, 4);
  EXPECT_EQ(w.FPageCounts[4], 28);
  EXPECT_EQ(MenuHandler->FModalForm, nullptr) << "opens without modality";
  w.PlaceEntry(3);
  EXPECT_EQ(w.FStoreCells[0][0]->FItemId, Wood);
  EXPECT_EQ(w.FStoreCells[0][0]->FDurability, 3);
  // Page numbers count from 1 but FPages counts from 0: page 4 is FPages[3].
  EXPECT_EQ(w.FPages[3][3].Mark, tmInCell);
  EXPECT_EQ(w.FDonations[0], 30) << "one piece of wood worth 30";
  // Entry 3 holds the first of the 6 x 4 cells; entries 4 to 26 fill the other 23, so the last one
  // shows durability 26, and entry 27 finds no room.
  for (int i = 4; i < 29; ++i) w.PlaceEntry(i);  // entry 28 is past the page: nothing
  EXPECT_EQ(w.FStoreCells[5][3]->FItemId, Wood);
  EXPECT_EQ(w.FStoreCells[5][3]->FDurability, 26);
  EXPECT_EQ(w.FPages[3][27].Mark, tmAvailable) << "all 24 cells were full";
  EXPECT_FALSE(w.IsEntryListed(4, 28));
}

TEST_F(TransferWindow, ADropOnAFilledCellReturnsItsPieceFirst) {
  Put(4, 0, Wood, 1);
  Put(4, 1, Stone, 2);
  TDorv_ItemForm& w = Open(1);
  w.PlaceEntry(0);
  ASSERT_EQ(w.FDonations[0], 30);
  // The stone is dragged onto the wood's cell.
  TDorv_PutOnImage* cell = w.FStoreCells[0][0];
  MenuHandler->FHovered = THoveredRef(cell);
  // FBagCells is indexed column first: [1][0] is column 1 of row 0, which at scroll position 0 is
  // entry 0 x 5 + 1 = 1, the stone. The drop only empties the filled cell; the stone needs a
  // second placement.
  w.BagCellDragDrop(w.FBagCells[1][0], MenuHandler->FHovered);
  EXPECT_EQ(cell->FItemId, 0);
  EXPECT_EQ(w.FPages[3][0].Mark, tmAvailable);
  EXPECT_EQ(w.FDonations[0], 0) << "the wood's amount is taken off";
  w.PlaceEntry(1);
  EXPECT_EQ(cell->FItemId, Stone);
  EXPECT_EQ(w.FDonations[1], 60);
  EXPECT_EQ(w.FSelRow, TDorv_ItemForm::NoSelection);
}

TEST_F(TransferWindow, CountPromptsMarkWhatIsThereAndSendTheNumberMarked) {
  for (int i = 0; i < 3; ++i) Put(4, i, Wood);
  TDorv_ItemForm& w = Open(1);
  w.CountPrompt(0);
  EXPECT_EQ(TextInputForm->FPrompt, GB("请输入要捐「木块」的数量"));
  // Minus one and zero are dropped silently, while 256 gets a notice.
  for (int32_t none : {-1, 0}) {
    TextInputForm->FOnNumber(true, none);
    EXPECT_TRUE(Requests().empty());
  }
  TextInputForm->FOnNumber(true, 256);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("数量过多")});
  // Five are asked for but only three exist, so the count byte is 3 and the amount 3 x 30 = 90.
  // The code goes low byte first: 78 AC is 0xAC78.
  TextInputForm->FOnNumber(true, 5);
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("93 0E 78 AC 00 00 00 03")});
  EXPECT_EQ(w.FDonations[0], 90);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(w.FPages[3][i].Mark, tmTransferred);
}

// The cells as the player presses them: a right press on a bag cell asks
// for the count, the typed count goes; a click on a bag cell fills a
// storage cell, a click on that cell gives the piece back.
TEST_F(TransferWindow, PressesOnTheCellsAskTheCountPlaceAndGiveBack) {
  for (int i = 0; i < 3; ++i) Put(4, i, Wood);
  TDorv_ItemForm& w = Open(1);
  Surface back{800, 600};
  BackSurface = &back;
  const auto frame = [] {
    MenuHandler->BeginFrame();
    MenuHandler->Paint();
    MenuHandler->FlushQueues();
  };
  // Hovering is worked out while a frame is painted, so a frame must follow the mouse move before
  // a press can reach the control. The point lies 5 pixels inside the control's corner.
  const auto at = [&](Twb_GrBasic& Control) {
    const TRect r = Control.ScreenRect();
    frame();
    MenuHandler->MouseMove(0, r.Left + 5, r.Top + 5);
    frame();
    return TPoint{r.Left + 5, r.Top + 5};
  };
  const auto click = [&](Twb_GrBasic& Control, int32_t Button) {
    const TPoint p = at(Control);
    MenuHandler->MouseDown(Button, 0, p.X, p.Y);
    MenuHandler->MouseUp(Button, 0, p.X, p.Y);
    frame();
  };
  click(*w.FBagCells[0][0], 0);
  TDorv_PutOnImage& cell = *w.FStoreCells[0][0];
  EXPECT_EQ(cell.FItemId, Wood);
  EXPECT_EQ(w.FPages[3][0].Mark, tmInCell);
  EXPECT_EQ(w.FDonations[0], 30);
  click(cell, 0);
  EXPECT_EQ(cell.FItemId, 0);
  EXPECT_EQ(w.FPages[3][0].Mark, tmAvailable);
  EXPECT_EQ(w.FDonations[0], 0);

  // Button 1 is the right one. The count is typed into the editor and confirmed with OK, which
  // covers the path from the prompt back to the window.
  click(*w.FBagCells[1][0], 1);
  ASSERT_TRUE(TextInputForm->FVisible);
  EXPECT_EQ(TextInputForm->FPrompt, GB("请输入要捐「木块」的数量"));
  TextInputForm->FEditor->SetText("2");
  TextInputForm->OKClick();
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("93 0E 78 AC 00 00 00 02")});
  EXPECT_EQ(w.FDonations[0], 60);
  // The surface is local to this test, so the global pointer to it is cleared before it goes.
  BackSurface = nullptr;
}

TEST_F(TransferWindow, ClassNineGoesThroughThePromptButNotIntoACell) {
  // Only the way through a storage cell refuses class 9: the piece is still listed on the page,
  // and the count prompt sends it.
  ItemTable[ItemCodeMap[Wood]].UseType = 9;
  Put(4, 0, Wood);
  TDorv_ItemForm& w = Open(1);
  w.PlaceEntry(0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("此物品不能捐")});
  EXPECT_EQ(w.FStoreCells[0][0]->FItemId, 0);
  w.CountPrompt(0);
  TextInputForm->FOnNumber(true, 1);
  EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(TransferWindow, ConfirmWaitsASecondAndSendsTheCells) {
  Put(4, 0, Wood, 4);
  TDorv_ItemForm& w = Open(1);
  w.PlaceEntry(0);
  // At 999 ms the confirm does nothing; one more millisecond reaches the full second and it sends.
  TickClock += 999;
  w.ConfirmClick();
  EXPECT_TRUE(Requests().empty());
  TickClock += 1;
  w.ConfirmClick();
  // After 93 02 come the code, the durability 4 in two bytes, low byte first, and the charges 0.
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("93 02 78 AC 04 00 00")});
  EXPECT_EQ(w.FPages[3][0].Mark, tmTransferred);
  EXPECT_EQ(w.FStoreCells[0][0]->FItemId, 0);
  EXPECT_EQ(w.FDonations[0], 30) << "the amounts stay";
  TickClock += 5000;
  w.ConfirmClick();
  EXPECT_TRUE(Requests().empty()) << "nothing left in the cells";
}

TEST_F(TransferWindow, PoisonPairsKeepTheirPages) {
  Item(46001, 20, "毒药").ReqBasicSkillMin = 10;
  Item(31001, 20, "毒草").Byte132 = 2;
  Item(43001, 20, "毒虫");
  // Level 20 meets the minimum of 10 set on 46001, so it is listed on page 2. PoisonPageOf reads
  // the role's level at each call, so level 9 turns the same piece into -1 below.
  OwnRole->FBasicSkills[8].Level = 20;
  Put(3, 0, 46001);
  Put(3, 1, 31001);
  Put(3, 2, 43001);
  TDorv_ItemForm& w = Open(2);
  EXPECT_EQ((std::vector<int>{w.FPageCounts[1], w.FPageCounts[2], w.FPageCounts[3], w.FPageCounts[4]}),
            (std::vector<int>{0, 1, 1, 1}));
  w.FTag = 2;
  w.PlaceEntry(0);
  EXPECT_EQ(w.FStoreCells[0][1]->FItemId, 46001);
  w.FTag = 3;
  w.PlaceEntry(0);
  EXPECT_EQ(w.FStoreCells[0][0]->FItemId, 0) << "a page-3 piece does not pair with a page-2 piece";
  TickClock += 1000;
  w.ConfirmClick();
  EXPECT_TRUE(Dorv_ItemForm) << "both cells must be filled";
  EXPECT_EQ(TDorv_ItemForm::PoisonPageOf(2, 46001), 2);
  OwnRole->FBasicSkills[8].Level = 9;
  EXPECT_EQ(TDorv_ItemForm::PoisonPageOf(2, 46001), -1);
}

TEST_F(TransferWindow, TotalsAreUnsignedAndAShortBodyKeepsTheRest) {
  // Four FF bytes must read as 4294967295, not as -1.
  TDorv_ItemForm& w = Open(1, Hex("FF FF FF FF 01 00 00 00 02 00 00 00 03 00 00 00"));
  EXPECT_EQ(w.FTotals[0], 4294967295u);
  EXPECT_EQ(w.FTotals[3], 3u);
  // Nine bytes hold two whole totals and one stray byte: the first two become 5 and 6, the last
  // two keep 2 and 3.
  Receive180(Hex("05 00 00 00 06 00 00 00 07"));
  EXPECT_EQ((std::vector<uint64_t>{w.FTotals[0], w.FTotals[1], w.FTotals[2], w.FTotals[3]}),
            (std::vector<uint64_t>{5, 6, 2, 3}));
}

TEST_F(TransferWindow, TheMaterialsMessageOpensTheDonationWindowOrOnlyChangesTotals) {
  Receive180(Hex("64 00 00 00 32 00 00 00"));
  ASSERT_TRUE(Dorv_ItemForm);
  EXPECT_EQ(Dorv_ItemForm->FMode, 1);
  EXPECT_EQ(Dorv_ItemForm->FTotals[1], 50u);
  // The first window must go, so that the second message meets a window in mode 4 and has to leave
  // its mode and pages alone.
  MenuHandler->RemoveForm(Dorv_ItemForm.get());
  Dorv_ItemForm.reset();
  Put(1, 0, 11001);
  TDorv_ItemForm& w = Open(4);
  const int16_t count = w.FPageCounts[1];
  Receive180(Hex("09 00 00 00"));
  EXPECT_EQ(Dorv_ItemForm.get(), &w);
  EXPECT_EQ(w.FTotals[0], 9u);
  EXPECT_EQ(w.FPageCounts[1], count);
}

TEST_F(TransferWindow, SectDepositsGoThroughTheCountPromptAndMakeTheWindowModal) {
  Item(11001, 1, "剑");
  for (int i = 0; i < 3; ++i) Put(1, i, 11001, 50);
  TDorv_ItemForm& w = Open(4);
  w.PlaceEntry(0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("按右键可输入数量")});
  w.CountPrompt(0);
  // In this mode the first amount holds the number of equal pieces found, here 3, and not a worth.
  EXPECT_EQ(w.FDonations[0], 3);
  TextInputForm->FOnNumber(true, 9);
  // F9 2A is 11001 and 32 00 the durability 50, then come the charges; the count takes two bytes
  // here, and asking for 9 sends the 3 that exist.
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("A1 11 F9 2A 32 00 00 03 00")});
  EXPECT_EQ(MenuHandler->FModalForm, &w);
}

TEST_F(TransferWindow, MedicineBoxPromptAndConfirmSendTheirTwoForms) {
  Item(55004, 34, "药材");
  for (int i = 0; i < 3; ++i) Put(4, i, 55004);
  Put(3, 0, 40000);
  TDorv_ItemForm& w = Open(3);
  EXPECT_EQ(w.FPageCounts[4], 3);
  w.CountPrompt(0);
  TextInputForm->FOnNumber(true, 1);
  EXPECT_EQ(Requests(), (std::vector<std::string>{Hex("98 97"), Hex("98 98 DC D6 01")}));
  OwnRole->FMedicineBoxLoaded = 1;
  // Entry 0 went with the prompt, so 1 and 2 are what is left; the confirm folds the two equal
  // pieces into one record with the count 2.
  w.PlaceEntry(1);
  w.PlaceEntry(2);
  TickClock += 1000;
  w.ConfirmClick();
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("98 98 DC D6 02 00")});
}

// The bar's down arrow, drawn 4 pixels above its foot, scrolls the shown
// page a row.
TEST_F(TransferWindow, TheBarsDownArrowScrollsThePage) {
  // Thirty pieces make six rows and four are shown, so there is something to scroll.
  for (int i = 0; i < 30; ++i) Put(4, i, Wood, uint16_t(i));
  TDorv_ItemForm& w = Open(1);
  const TRect bar = w.FScrollBar->ScreenRect();
  Frame(bar.Left + 10, bar.Bottom - 10);
  MenuHandler->MouseDown(0, 0, bar.Left + 10, bar.Bottom - 10);
  MenuHandler->MouseUp(0, 0, bar.Left + 10, bar.Bottom - 10);
  EXPECT_EQ(w.FScrollPos[w.FTag], 1);
}

TEST_F(TransferWindow, APageKeepsThreeHundredTenEntries) {
  for (int i = 0; i < Twb_Role::BagPlaces; ++i) Put(4, i, Wood, uint16_t(i));
  TDorv_ItemForm& w = Open(1);
  EXPECT_EQ(w.FPageCounts[4], TDorv_ItemForm::PageSize);
  EXPECT_EQ(w.FPages[3][309].Durability, 309);
  // 310 entries are 62 rows of five; the largest position is 61, which brings the last row to the
  // top.
  EXPECT_EQ(w.FScrollMax[4], 61);
  EXPECT_EQ(w.EntryAt(4, 310), nullptr);
}

}  // namespace
