// The pet shop (its rows, the kind number a purchase sends, the clear
// button, the money on reopening) and the fostered pet list (days in care,
// fee and gains, the shown values, collecting and paging).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pets/pet_item_cell.h"
#include "pets/pet_shop_windows.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"

namespace {

using Strings = std::vector<std::string>;

// A game time in ke of a day of a month of a year (all counted from 1).
int32_t GameDate(int32_t Year, int32_t Month, int32_t Day) {
  // 34560 ke is 12 months of 2880, and 2880 is 30 days of 96. GameDate(1, 2, 3) is 0 + 2880 + 192
  // = 3072; adding 95 reaches the last ke of the same day.
  return (Year - 1) * 34560 + (Month - 1) * 2880 + (Day - 1) * 96;
}

class PetShop : public ItemWindowsFixture {
protected:
  PetShop() {
    for (int32_t kind : Ttul_PetStoreForm::Species) {
      // Each price is derived from the kind, so a price tells which species it belongs to: 52006
      // costs 1006.
      TItemRecord& row = Item(uint16_t(kind), 20);
      row.Price = kind - 51000;
      row.FullCharges = 9;
    }
  }
  // GameKe and the window pointers are globals that outlive the fixture. A clock left set would
  // change the days in care of whatever test runs next.
  ~PetShop() override {
    Tul_PetStoreForm.reset();
    Tul_PetStore.reset();
    PetListForm.reset();
    MenuHandler->FlushQueues();
    GameKe = 0;
  }
  // Makes the window only when the global is empty and opens it in either case. A test can
  // therefore call this again to reopen a window still held, or to get a new one after closing has
  // let go of it.
  Ttul_PetStoreForm& Shop() {
    if (!Tul_PetStoreForm) {
      Tul_PetStoreForm = std::make_unique<Ttul_PetStoreForm>();
      MenuHandler->AddForm(Tul_PetStoreForm.get());
    }
    Tul_PetStoreForm->Open();
    return *Tul_PetStoreForm;
  }
  Ttul_PetListForm& List() {
    if (!PetListForm) {
      PetListForm = std::make_unique<Ttul_PetListForm>();
      MenuHandler->AddForm(PetListForm.get());
    }
    PetListForm->Open();
    return *PetListForm;
  }
  // Fills the role's slot directly, without a server message. A test that wants another picture
  // changes Kind on the returned reference.
  static TQPetSlot& Fostered(int Slot, int32_t FosterValue) {
    TQPetSlot& pet = OwnRole->FPets[Slot];
    pet.InUse = 1;
    pet.Kind = 52003;
    pet.FosterValue = FosterValue;
    return pet;
  }
};

TEST_F(PetShop, FourteenSpeciesFillThreeRowsAndBuyByTheirKindNumber) {
  Ttul_PetStoreForm& shop = Shop();
  ASSERT_EQ(Tul_PetStore->FCount, 14);
  EXPECT_EQ(Tul_PetStore->FEntries[4].Price, 1006);
  // Fourteen species in five columns take three rows. Five steps down stop at first row 2, so the
  // top line of cells shows entries 10 to 13, and its fifth cell would be entry 14, which does not
  // exist.
  for (int i = 0; i < 5; ++i) shop.RowsDown();
  EXPECT_EQ(shop.FFirstRow, 2);
  Ttul_PetItemImage::TEntry entry;
  EXPECT_TRUE(shop.FCells[3]->ReadEntry(entry)) << "the last row holds four";
  EXPECT_FALSE(shop.FCells[4]->ReadEntry(entry));
  // A press on the empty cell selects nothing.
  shop.FCells[4]->MouseDown(0, 0, 0);
  EXPECT_EQ(shop.FSelected, 0);

  // The last byte is the kind minus 52000, not the entry number. The species list has gaps, so
  // entry 4 is 52006 and sends 06, and entry 13 is 52019 and sends hex 13.
  const struct {
    int32_t Entry;
    const char* Sent;
  } cases[] = {{0, "97 07 01 01"}, {3, "97 07 01 04"}, {4, "97 07 01 06"}, {5, "97 07 01 07"},
               {6, "97 07 01 0B"}, {10, "97 07 01 0F"}, {11, "97 07 01 11"}, {13, "97 07 01 13"}};
  for (const auto& c : cases) {
    Ttul_PetStoreForm& open = Shop();
    open.SelectEntry(c.Entry);
    EXPECT_EQ(open.FPrice, uint32_t(Ttul_PetStoreForm::Species[size_t(c.Entry)] - 51000));
    open.BuyClick();
    EXPECT_EQ(Requests(), Strings{Hex(c.Sent)}) << c.Entry;
  }
  // Buying without a selection only closes.
  Shop().BuyClick();
  EXPECT_EQ(Requests(), Strings{});
}

TEST_F(PetShop, ClearKeepsTheWindowAndReopeningShowsTheMoney) {
  OwnRole->FMoney = 1200;
  Ttul_PetStoreForm& shop = Shop();
  MenuHandler->FlushQueues();
  shop.FCells[2]->MouseDown(0, 0, 0);
  EXPECT_EQ(shop.FSelected, 3);
  EXPECT_EQ(shop.FPicture, 20500);
  EXPECT_EQ(shop.FPriceLabel->FCaption, "1003");
  shop.FClearButton->OnClick(0);
  MenuHandler->FlushQueues();
  EXPECT_EQ(shop.FSelected, 0);
  EXPECT_EQ(shop.FPicture, 0);
  EXPECT_EQ(shop.FPriceLabel->FCaption, "");
  EXPECT_TRUE(shop.FVisible);
  EXPECT_EQ(shop.FMoneyLabel->FCaption, "1200");
  OwnRole->FMoney = 75;
  Shop();
  EXPECT_EQ(shop.FMoneyLabel->FCaption, "75");
}

// --- The fostered pet list -------------------------------------------------------------

TEST_F(PetShop, DaysInCareGiveTheFeeAndTheCappedGains) {
  // Days are counted between calendar dates, not in spans of 96 ke: the third case is a single ke
  // apart but enters a new date and counts 1, the fourth is 95 ke apart within one date and counts
  // 0. The fee is ten a day, the gains are one a day up to 50 and 65, and a clock before the
  // foster date gives -1 throughout.
  const struct {
    int32_t Fostered, Now, Days, Fee, Tameness, Mood;
  } cases[] = {
      {GameDate(1, 2, 3), GameDate(1, 3, 1), 28, 280, 28, 28},
      {GameDate(1, 1, 1), GameDate(1, 11, 1), 300, 3000, 50, 65},
      {GameDate(1, 12, 30) + 95, GameDate(2, 1, 1), 1, 10, 1, 1},
      {GameDate(1, 5, 1), GameDate(1, 5, 1) + 95, 0, 0, 0, 0},
      {GameDate(2, 1, 1), GameDate(1, 12, 30), -1, -1, -1, -1},
  };
  for (const auto& c : cases) {
    GameKe = uint32_t(c.Now);
    EXPECT_EQ(Ttul_PetListForm::DaysInCare(c.Fostered), c.Days) << c.Fostered << " " << c.Now;
    EXPECT_EQ(Ttul_PetListForm::CollectFee(c.Fostered), c.Fee) << c.Fostered;
    EXPECT_EQ(Ttul_PetListForm::TamenessGain(c.Fostered), c.Tameness) << c.Fostered;
    EXPECT_EQ(Ttul_PetListForm::MoodGain(c.Fostered), c.Mood) << c.Fostered;
  }
}

TEST_F(PetShop, TheListShowsTamenessAndMoodAfterTheDaysInCare) {
  // The cap limits what care can add and never lowers a value: 30 + 25 stops at 50, while a
  // tameness of 70 stays 70.
  const struct {
    uint8_t Tameness, Mood;
    int32_t Days;
    int32_t ShownTameness, ShownMood;
  } cases[] = {
      {30, 40, 25, 50, 65}, {50, 40, 10, 50, 50}, {30, 40, 0, 30, 40},
      {70, 70, 10, 70, 70}, {30, 40, -1, 30, 40},  // the clock before the foster date: no gain
  };
  for (const auto& c : cases) {
    GameKe = uint32_t(GameDate(3, 1, 1));
    TQPetSlot& pet = Fostered(1, int32_t(GameKe) - 96 * c.Days);
    pet.Tameness = c.Tameness;
    pet.Mood = c.Mood;
    EXPECT_EQ(Ttul_PetListForm::ShownTameness(pet), c.ShownTameness) << int(c.Tameness) << " " << c.Days;
    EXPECT_EQ(Ttul_PetListForm::ShownMood(pet), c.ShownMood) << int(c.Mood) << " " << c.Days;
  }
}

TEST_F(PetShop, CollectingNeedsTheFeeAndPagingStopsAtTheEnds) {
  GameKe = uint32_t(GameDate(1, 3, 1));
  Fostered(1, GameDate(1, 2, 3));
  Fostered(2, GameDate(1, 2, 3));
  Fostered(3, GameDate(1, 2, 3)).Kind = 52001;
  Ttul_PetListForm& list = List();
  EXPECT_EQ(list.FCount, 3);
  EXPECT_EQ(list.FPicture, 20500);
  for (int i = 0; i < 4; ++i) list.NextClick();
  EXPECT_EQ(list.FIndex, 3);
  EXPECT_EQ(list.FPicture, 20504);
  for (int i = 0; i < 4; ++i) list.PreviousClick();
  EXPECT_EQ(list.FIndex, 1);

  // 28 days cost 280, so 279 is the largest sum that must be refused and 280 the smallest that
  // passes.
  OwnRole->FMoney = 279;
  list.CollectClick();
  EXPECT_EQ(list.FFee, 280);
  EXPECT_EQ(Requests(), Strings{});
  EXPECT_EQ(Notices(), Strings{GB("银两不足,无法领取Q宝")});
  OwnRole->FMoney = 280;
  List().NextClick();
  list.CollectClick();
  EXPECT_EQ(Requests(), Strings{Hex("97 0B 02")});
  // Before the foster date the fee is below nothing: collecting is free.
  GameKe = uint32_t(GameDate(1, 1, 1));
  OwnRole->FMoney = 0;
  List().CollectClick();
  EXPECT_EQ(Requests(), Strings{Hex("97 0B 01")});
}

}  // namespace
