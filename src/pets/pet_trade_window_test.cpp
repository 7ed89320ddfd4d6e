// The pet trade window and its item choice: the owner's refusals, the locked
// offer, entries kept in their positions, the two sides of a completed or
// cancelled trade, full lists, and the choice's marks in the bags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pets/pet_item_cell.h"
#include "pets/pet_trade_window.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "role/wb_role.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "shell/tables/item_table.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/menu_pictures.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/tab_strips.h"
#include "testkit/world_bodies.h"
#include "testkit/wire_frames.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "ui/wb_scroll.h"

namespace {

using Strings = std::vector<std::string>;
constexpr uint16_t Sword = 11001, Blade = 11002, Spear = 11003;

class PetTrade : public ItemWindowsFixture {
protected:
  PetTrade() {
    for (uint16_t code : {Sword, Blade, Spear}) Item(code, 0);
    Item(52003, 20);
  }
  ~PetTrade() override {
    PetTradeForm.reset();
    MenuHandler->FlushQueues();
  }
  Ttul_PetTradeForm& Trade(uint8_t Side) {
    PetTradeForm = std::make_unique<Ttul_PetTradeForm>();
    MenuHandler->AddForm(PetTradeForm.get());
    PetTradeForm->Open(Side);
    return *PetTradeForm;
  }
  Ttul_ItemSelectForm& Choice() {
    PetTradeForm->AddItemsClick();
    return *PetTradeForm->FItemSelect;
  }
  static void Answer(const std::string& Text) {
    TextInputForm->FEditor->FText = Text;
    TextInputForm->OKClick();
  }
  static TBagSlot& Slot(int Bag, int Place) { return OwnRole->GetBag(Bag)[Place]; }
  // The entry a trade cell shows, 0 for none.
  static uint16_t Shown(Ttul_PetTradeForm& Window, int32_t Cell) {
    Ttul_PetItemImage::TEntry entry;
    return Window.FCells[size_t(Cell)]->ReadEntry(entry) ? entry.Code : 0;
  }
};

TEST_F(PetTrade, TheOwnerMayNotOfferMoneyOrItems) {
  Ttul_PetTradeForm& trade = Trade(Ttul_PetTradeForm::OwnerSide);
  trade.MoneyClick();
  trade.AddItemsClick();
  const std::string refusal = GB("拥有Q宝的交易方,无法使用此按钮!");
  EXPECT_EQ(Notices(), (Strings{refusal, refusal}));
  EXPECT_FALSE(TextInputForm->FVisible);
  EXPECT_FALSE(trade.FItemSelect);
}

TEST_F(PetTrade, MoneyGoesOutOnlyWhileEditableAndNeverBelowNothing) {
  Ttul_PetTradeForm& trade = Trade(Ttul_PetTradeForm::PartnerSide);
  trade.MoneyClick();
  EXPECT_EQ(TextInputForm->FPrompt, GB("请输入交易金额"));
  Answer("500");
  EXPECT_EQ(Requests(), Strings{Hex("97 18 F4 01 00 00")});
  // What is not a number comes back as -1 and is not sent.
  trade.MoneyClick();
  Answer("abc");
  EXPECT_EQ(Requests(), Strings{});
  // After the own confirmation the money, items and withdrawals wait for
  // a withdrawal notice.
  trade.ConfirmClick();
  EXPECT_EQ(Requests(), Strings{Hex("97 16 01")});
  TextInputForm->FPrompt.clear();
  trade.MoneyClick();
  trade.AddItemsClick();
  EXPECT_EQ(TextInputForm->FPrompt, "") << "no amount is asked";
  EXPECT_FALSE(trade.FItemSelect);
  trade.FEditable = 1;  // as the withdrawal notice sets it
  trade.AddItemsClick();
  EXPECT_TRUE(trade.FItemSelect);
}

TEST_F(PetTrade, WithdrawnEntriesLeaveTheirPlacesAndACancelReturnsTheRest) {
  Put(1, 0, Sword, 1, 1);
  Put(1, 1, Blade, 2, 1);
  Put(1, 2, Spear, 3, 1);
  Ttul_PetTradeForm& trade = Trade(Ttul_PetTradeForm::PartnerSide);
  trade.AddEntry(Sword, 1, 1);
  trade.AddEntry(Blade, 2, 1);
  trade.AddEntry(Spear, 3, 1);
  EXPECT_EQ(OwnRole->CountItem(Sword) + OwnRole->CountItem(Blade) + OwnRole->CountItem(Spear), 0);
  trade.RemoveEntry(Sword, 1, 1);
  trade.RemoveEntry(Blade, 2, 1);
  EXPECT_EQ(trade.FItemCount, 1);
  EXPECT_EQ(OwnRole->CountItem(Sword), 1);
  EXPECT_EQ(Shown(trade, 0), 0);
  EXPECT_EQ(Shown(trade, 2), Spear) << "the spear keeps its place";
  Requests();
  trade.WithdrawItem(2);
  EXPECT_EQ(Requests(), Strings{Hex("97 17 02 FB 2A 03 00 01 01")});
  trade.Cancel();
  EXPECT_EQ(OwnRole->CountItem(Spear), 1);
  EXPECT_EQ(trade.FItemCount, 0);
  EXPECT_EQ(Shown(trade, 2), 0);
}

TEST_F(PetTrade, ACompletedTradeMovesMoneyItemsAndThePetBySide) {
  const struct {
    uint8_t Side;
    uint32_t Money, Traded, MoneyAfter;
    int32_t Swords, Pets;
  } cases[] = {
      {Ttul_PetTradeForm::OwnerSide, 1000, 300, 1300, 1, 0},
      {Ttul_PetTradeForm::PartnerSide, 1000, 300, 700, 0, 1},
      // The own money does not wrap; the server's next value corrects it.
      {Ttul_PetTradeForm::PartnerSide, 100, 300, 0, 0, 1},
  };
  for (const auto& c : cases) {
    OwnRole->FMoney = c.Money;
    if (c.Side == Ttul_PetTradeForm::PartnerSide) Put(1, 0, Sword, 1, 1);
    Ttul_PetTradeForm& trade = Trade(c.Side);
    trade.AddEntry(52003, 0, 1);
    trade.AddEntry(Sword, 1, 1);
    trade.SetMoney(c.Traded);
    trade.FResultPending = 0;
    trade.Complete();
    EXPECT_EQ(OwnRole->FMoney, c.MoneyAfter) << int(c.Side) << " " << c.Money;
    EXPECT_EQ(OwnRole->CountItem(Sword), c.Swords) << int(c.Side);
    EXPECT_EQ(OwnRole->CountItem(52003), c.Pets) << int(c.Side);
    EXPECT_EQ(trade.FResultPending, 1);
    for (int b = 1; b <= 4; ++b)
      for (int s = 0; s < Twb_Role::BagPlaces; ++s) Slot(b, s) = TBagSlot{};
    for (int32_t& top : OwnRole->FBagTop) top = 0;
  }
}

TEST_F(PetTrade, AServerCancelKeepsTheOwnersListsAndAFullListDropsTheEntry) {
  Ttul_PetTradeForm& owner = Trade(Ttul_PetTradeForm::OwnerSide);
  owner.AddEntry(Sword, 1, 1);
  owner.Cancel();
  EXPECT_EQ(owner.FItemCount, 1);
  EXPECT_EQ(owner.FResultPending, 0);

  Put(1, 0, Blade, 2, 1);
  Ttul_PetTradeForm& partner = Trade(Ttul_PetTradeForm::PartnerSide);
  for (int i = 0; i < Ttul_PetTradeForm::ListCapacity; ++i) partner.AddEntry(Sword, uint16_t(i), 1);
  partner.AddEntry(Blade, 2, 1);
  EXPECT_EQ(partner.FItemCount, Ttul_PetTradeForm::ListCapacity);
  EXPECT_EQ(OwnRole->CountItem(Blade), 1) << "the dropped piece stays in the bags";
  partner.RowsDown();
  for (int i = 0; i < 400; ++i) partner.RowsDown();
  EXPECT_EQ(partner.FFirstRow, 174);
}

// A trade offered by another player, eight pieces offered, the rows pressed
// down twice, six taken back, the trade cancelled by the server: the thumb
// follows the list back to row 0, and the next trade starts with it at the
// top of its track, over an empty list.
TEST_F(PetTrade, TheNextTradeStartsWithTheRowThumbAtTheTop) {
  // The arrow is pressed where its picture is drawn.
  const ScopedMenuPictures menu({}, {{"pad019", BuildCachePicEntry(17, 20, std::vector<uint16_t>(17 * 20, 0x7BEF))}});
  Surface frame{800, 600};
  Surface* const saved = BackSurface;
  BackSurface = &frame;
  GameSet->Option(15) = 1;
  ReceiveTable table;
  RegisterAllHandlers(table);
  const auto offer = [&] {
    BodyBuilder body;
    body.U8(27).I32(OwnRole->FId + 1).I32(OwnRole->FId).U8(60).I32(0);
    for (int i = 0; i < 9; ++i) body.U8(50);
    table.Dispatch(*StageCtrl, 183, body.U16(52003).Text());
  };
  offer();
  ASSERT_TRUE(PetTradeForm);
  BodyBuilder items;
  items.U8(28).I32(0).U8(1);
  for (uint16_t i = 0; i < 8; ++i) items.U16(Sword).U16(i).U8(1).U8(0);
  table.Dispatch(*StageCtrl, 183, items.Text());
  Ttul_PetTradeForm& trade = *PetTradeForm;
  ASSERT_EQ(trade.FItemCount, 8);
  MenuHandler->FlushQueues();
  PressMiddleOf(*trade.FRowDown);
  TickClock += 300;
  PressMiddleOf(*trade.FRowDown);
  ASSERT_EQ(trade.FFirstRow, 2);
  ASSERT_GT(trade.FRowThumb->FTop, Ttul_PetTradeForm::RowThumbTop);
  // Six of the eight taken back: two pieces fill less than the rows, the
  // list shows row 0 and the thumb is back at the top.
  BodyBuilder withdrawn;
  withdrawn.U8(28).I32(0).U8(2);
  for (uint16_t i = 0; i < 6; ++i) withdrawn.U16(Sword).U16(i).U8(1).U8(0);
  table.Dispatch(*StageCtrl, 183, withdrawn.Text());
  ASSERT_EQ(trade.FItemCount, 2);
  EXPECT_EQ(trade.FFirstRow, 0);
  EXPECT_EQ(trade.FRowThumb->FTop, Ttul_PetTradeForm::RowThumbTop);
  table.Dispatch(*StageCtrl, 183, BodyBuilder().U8(31).U8(0).I32(OwnRole->FId + 1).Text());
  MenuHandler->FlushQueues();
  offer();
  ASSERT_TRUE(PetTradeForm);
  EXPECT_EQ(PetTradeForm->FItemCount, 0);
  EXPECT_EQ(PetTradeForm->FFirstRow, 0);
  EXPECT_EQ(PetTradeForm->FRowThumb->FTop, Ttul_PetTradeForm::RowThumbTop);
  BackSurface = saved;
}

// --- The item choice ---------------------------------------------------------------------

TEST_F(PetTrade, OkSendsAllTwentyFourPlacesAndClearsTheMarks) {
  Trade(Ttul_PetTradeForm::PartnerSide);
  Ttul_ItemSelectForm& choice = Choice();
  std::string empty = "97 17 01";
  for (int i = 0; i < 24; ++i) empty += " 00 00 00 00 00 01";
  choice.OkClick();
  EXPECT_EQ(Requests(), Strings{Hex(empty.c_str())});

  Put(1, 0, Sword, 7, 2);
  choice.Open();
  choice.ChooseBagItem(1, 0);
  EXPECT_EQ(Slot(1, 0).State, Ttul_ItemSelectForm::ChosenState);
  choice.OkClick();
  const Strings sent = Requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 9), Hex("97 17 01 F9 2A 07 00 02 01"));
  EXPECT_EQ(Slot(1, 0).State, 0);
}

TEST_F(PetTrade, TheChoiceMarksPiecesAndEveryWayBackReleasesThem) {
  for (int i = 0; i < 25; ++i) Put(1, i, Sword, uint16_t(i), 1);
  Trade(Ttul_PetTradeForm::PartnerSide);
  Ttul_ItemSelectForm& choice = Choice();
  for (int i = 0; i < 25; ++i) choice.ChooseBagItem(1, i);
  EXPECT_EQ(Slot(1, 23).State, Ttul_ItemSelectForm::ChosenState);
  EXPECT_EQ(Slot(1, 24).State, 0) << "the 25th finds no place";
  // The cell in column 3, row 5 draws element [3][5]: the 24th piece.
  Ttul_PetItemImage* last = choice.FChosenCells[5 * 4 + 3];
  Ttul_PetItemImage::TEntry entry;
  ASSERT_TRUE(last->ReadEntry(entry));
  EXPECT_EQ(entry.Durability, 23);
  choice.CellDropped(last);
  EXPECT_EQ(Slot(1, 23).State, 0);
  EXPECT_EQ(Slot(1, 22).State, Ttul_ItemSelectForm::ChosenState);
  EXPECT_FALSE(last->ReadEntry(entry));
  // A released piece shows in the bag grid again.
  choice.FFirstRows[0] = 4;
  EXPECT_TRUE(choice.FBagCells[3]->ReadEntry(entry));
  EXPECT_EQ(entry.Durability, 23);
  EXPECT_FALSE(choice.FBagCells[2]->ReadEntry(entry)) << "a marked piece is hidden";
  Requests();
  choice.FCancelButton->OnClick(0);
  EXPECT_EQ(Requests(), Strings{});
  for (int i = 0; i < 25; ++i) EXPECT_EQ(Slot(1, i).State, 0) << i;
}

TEST_F(PetTrade, PricelessPiecesAreIgnoredSilently) {
  Item(Blade, 0).Price = -1;
  Put(1, 0, Blade);
  Trade(Ttul_PetTradeForm::PartnerSide);
  Ttul_ItemSelectForm& choice = Choice();
  choice.ChooseBagItem(1, 0);
  EXPECT_EQ(Slot(1, 0).State, 0);
  EXPECT_EQ(choice.FChosen[0][0].Item, 0);
  EXPECT_EQ(Notices(), Strings{});
}

TEST_F(PetTrade, EachBagPageScrollsToItsLastRow) {
  for (int i = 0; i < 11; ++i) Put(2, i, 20001);
  Trade(Ttul_PetTradeForm::PartnerSide);
  Ttul_ItemSelectForm& choice = Choice();
  choice.TabClick(2);
  EXPECT_EQ(choice.FLastRows[1], 2);
  EXPECT_EQ(choice.FLastRows[0], 0);
  EXPECT_EQ(choice.FScrollBar->FMax, 2);
}

}  // namespace
