// The item exchange window: its recipe file, the filter and the check
// before the requests, and the answer of the count dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/order_image.h"
#include "engine/wb_file.h"
#include "events/item_exchange.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "testkit/data_folder.h"
#include "testkit/own_role_fixture.h"
#include "testkit/reward_files.h"
#include "testkit/scroll_bar_driver.h"
#include "testkit/table_writers.h"
#include "testkit/wire_frames.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"

namespace {

// Each code has its own job in the tests: the herb has charges, the stone and the prize have
// weight, and the filler only takes up bag slots.
constexpr uint16_t ExchangeHerb = 30011, ExchangeStone = 30012, ExchangePrize = 30013, ExchangeFiller = 30014;

// Builds a recipe that yields ExchangePrize. Ingredients keep their place in the list, so a {0, 0}
// entry leaves a gap; the list must not be longer than the recipe's array. Conditions stay at
// their defaults for a test to set.
TExchangeRecipe Recipe(uint16_t Id, uint8_t Category, std::vector<TExchangeIngredient> Ingredients,
                       uint32_t Money = 0, uint8_t ResultCount = 1) {
  TExchangeRecipe r;
  r.Id = Id;
  r.Category = Category;
  r.ResultCode = ExchangePrize;
  r.ResultCount = ResultCount;
  for (size_t k = 0; k < Ingredients.size(); ++k) r.Ingredients[k] = Ingredients[k];
  r.Money = Money;
  return r;
}

class ExchangeWindow : public OwnRoleFixture {
protected:
  void SetUp() override {
    OwnRoleFixture::SetUp();
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    MsgSender = std::make_unique<Twb_MsgSender>(*Commute);  // the stage made its own connection
    Item(ExchangeHerb, 20).FullCharges = 5;
    Item(ExchangeStone, 20).Weight = 2;
    Item(ExchangePrize, 20).Weight = 3;
    Item(ExchangeFiller, 20);
    R().FStrength = 20;  // a load of 100
  }
  void TearDown() override {
    Window.reset();
    StageCtrl.reset();
    OwnRoleFixture::TearDown();
  }
  // Lays out the rows at once so that a test can read the row buttons without painting a frame. A
  // second call destroys the window before it, and with it what an earlier returned reference
  // points to.
  TItem_Exchange& Open(std::vector<TExchangeRecipe> Recipes) {
    Window = std::make_unique<TItem_Exchange>(std::move(Recipes));
    Window->Open();
    Window->LayoutRows();
    return *Window;
  }
  // One piece goes in each slot, so Count is both the pieces held and the slots used. The default
  // of 5 charges makes a full herb.
  void Fill(int From, int Count, uint16_t Code, uint8_t Charges = 5) {
    for (int i = From; i < From + Count; ++i) Put(3, i, Code, 1, Charges);
  }
  std::unique_ptr<TItem_Exchange> Window;
};

}  // namespace

TEST(ExchangeFile, RecordsReadBackAndCountsTheFileCannotHoldAreRefused) {
  // The wider numbers are made of differing bytes, so a field read in the wrong byte order would
  // show.
  TExchangeRecipe r = Recipe(0x0102, 3, {{ExchangeHerb, 2}, {0, 0}, {ExchangeStone, 4}}, 0xA0B0C0D0, 7);
  r.Conditions[1] = {3, 0x11223344};
  std::vector<TExchangeRecipe> read;
  ASSERT_TRUE(ReadExchangeRecipes(ExchangeFileBytes({r, Recipe(9, 1, {})}), read));
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].Id, 0x0102);
  EXPECT_EQ(read[0].Category, 3);
  EXPECT_EQ(read[0].Conditions[1].Kind, 3);
  EXPECT_EQ(read[0].Conditions[1].Value, 0x11223344u);
  EXPECT_EQ(read[0].Ingredients[2].Code, ExchangeStone);
  EXPECT_EQ(read[0].Ingredients[2].Count, 4);
  EXPECT_EQ(read[0].ResultCount, 7);
  EXPECT_EQ(read[0].Money, 0xA0B0C0D0u);
  // The second record is found only if the first was read at its full length.
  EXPECT_EQ(read[1].Id, 9);
  // A count of more records than the bytes hold, and a file without its
  // header: nothing is kept.
  EXPECT_FALSE(ReadExchangeRecipes(ExchangeFileBytes({r}, 0xFFFF), read));
  // The vector still held two recipes from the first read, so this shows that a refused file
  // empties it.
  EXPECT_TRUE(read.empty());
  EXPECT_FALSE(ReadExchangeRecipes(ExchangeFileBytes({r}, 2), read));
  EXPECT_FALSE(ReadExchangeRecipes("\0\0\1", read));
}

TEST_F(ExchangeWindow, NoWindowOpensForAFileThatCannotHoldItsRecords) {
  ScopedDataFolder data;
  OpenItemExchange();  // no file: the empty list
  ASSERT_TRUE(ItemExchange);
  EXPECT_TRUE(ItemExchange->FShown.empty());
  ItemExchange.reset();
  // The header claims 40000 records over the bytes of one. Unlike a missing file, this must leave
  // no window at all.
  WriteFixtureFile(DataFolder + "dat\\Exchange.dat", ExchangeFileBytes({Recipe(1, 1, {})}, 40000));
  OpenItemExchange();
  EXPECT_FALSE(ItemExchange);
}

TEST_F(ExchangeWindow, TheCheckBeforeTheRequests) {
  const TExchangeRecipe free = Recipe(1, 1, {}, 0);
  const TExchangeRecipe herbs = Recipe(2, 1, {{ExchangeHerb, 2}}, 0);
  // Two of these cost 0x100000000, which 32 bits would cut to 0 and let pass as free.
  const TExchangeRecipe costly = Recipe(3, 1, {}, 0x80000000u);
  // Nothing asked: it passes and its row shows the exchange button.
  Open({free});
  EXPECT_EQ(TItem_Exchange::CheckExchange(free, 1), TItem_Exchange::Exchanged);
  EXPECT_TRUE(Window->FExchangeButtons[0]->FVisible);
  // Money times the count beyond 32 bits.
  R().FMoney = 0xFFFFFFFFu;
  EXPECT_EQ(TItem_Exchange::CheckExchange(costly, 1), TItem_Exchange::Exchanged);
  EXPECT_EQ(TItem_Exchange::CheckExchange(costly, 2), TItem_Exchange::NotMet);
  // Used pieces (charges below full) show the button but are refused.
  Fill(0, 2, ExchangeHerb, 4);
  Open({herbs});
  EXPECT_TRUE(Window->FExchangeButtons[0]->FVisible);
  EXPECT_EQ(TItem_Exchange::CheckExchange(herbs, 1), TItem_Exchange::NotMet);
  Fill(2, 2, ExchangeHerb, 5);
  EXPECT_EQ(TItem_Exchange::CheckExchange(herbs, 1), TItem_Exchange::Exchanged);
  // Four herbs are in the bag but only the two at 5 charges count: enough for one exchange of 2,
  // not for the 4 that two exchanges need.
  EXPECT_EQ(TItem_Exchange::CheckExchange(herbs, 2), TItem_Exchange::NotMet);
}

TEST_F(ExchangeWindow, TheUsedSlotsMayReach300AndTheLoadItsMaximum) {
  Fill(0, 295, ExchangeFiller);
  const TExchangeRecipe r = Recipe(5, 1, {});
  // One prize per exchange on top of 295 used slots: 5 make 300 and pass, 6 make 301. The load
  // plays no part, as six prizes weigh 18 of 100.
  struct Case {
    int32_t Count;
    uint8_t Result;
  } cases[] = {{5, TItem_Exchange::Exchanged}, {6, TItem_Exchange::NoRoom}};
  for (const Case& c : cases) EXPECT_EQ(TItem_Exchange::CheckExchange(r, c.Count), c.Result) << c.Count;
  // 33 prizes of weight 3 reach 99 of 100; 34 pass it.
  for (int i = 0; i < 295; ++i) R().FBag3[i] = TBagSlot{};
  R().FBagTop[2] = 0;
  EXPECT_EQ(TItem_Exchange::CheckExchange(Recipe(6, 1, {}, 0, 33), 1), TItem_Exchange::Exchanged);
  // 34 prizes weigh 102. They need far fewer than 300 slots, so this refusal comes from the load.
  EXPECT_EQ(TItem_Exchange::CheckExchange(Recipe(6, 1, {}, 0, 34), 1), TItem_Exchange::NoRoom);
  // Stones given up free their weight.
  Fill(0, 10, ExchangeStone, 0);  // at full charges (none)
  // Ten stones weigh 20 and 33 prizes 99. Together that would be 119, over the load; with the
  // stones taken off it is 99 and passes.
  EXPECT_EQ(TItem_Exchange::CheckExchange(Recipe(7, 1, {{ExchangeStone, 10}}, 0, 33), 1), TItem_Exchange::Exchanged);
}

TEST_F(ExchangeWindow, ACountSendsOneRequestPerUnitOrTheRefusal) {
  Fill(0, 295, ExchangeFiller);
  Open({Recipe(0x0104, 1, {})});
  Window->CountEntered(true, 5, 0);
  // The request ends in the recipe's Id with the low byte first: 0x0104 becomes 04 01.
  EXPECT_EQ(Sent(), std::vector<std::string>(5, Hex("96 0F 04 01")));
  EXPECT_EQ(LastNotice(), GB("兑换成功"));
  ClearSent();
  Window->CountEntered(true, 6, 0);
  // The whole count is refused; the five that would fit are not sent.
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(LastNotice(), GB("空间或负重不足，无法兑换"));
  const size_t notices = Notices().size();
  Window->CountEntered(false, 1, 0);
  EXPECT_EQ(Notices().size(), notices);
}

TEST_F(ExchangeWindow, TheFilterFollowsTheHoldingsAtEveryPress) {
  TExchangeRecipe fame = Recipe(8, 1, {});
  fame.Conditions[0] = {3, 50};
  TExchangeRecipe unknown = Recipe(9, 1, {});
  unknown.Conditions[4] = {7, 12345};  // a kind above 5 is met
  Open({Recipe(10, 1, {{ExchangeHerb, 1}}), fame, unknown, Recipe(11, 2, {})});
  EXPECT_EQ(Window->FShown.size(), 3u);  // tab 1 only
  // The filter switch: shown are the recipes met now.
  Window->MouseDown(0, Window->FLeft + 30, Window->FTop + 15);
  ASSERT_TRUE(Window->FFilter);
  // Recipe 10 lacks its herb and recipe 8 its 50 fame, so only 9 is left.
  ASSERT_EQ(Window->FShown.size(), 1u);
  EXPECT_EQ(Window->FShown[0]->Id, 9);
  R().FFame = 50;
  Fill(0, 1, ExchangeHerb);
  Window->MouseDown(0, Window->FLeft + 300, Window->FTop + 300);
  EXPECT_EQ(Window->FShown.size(), 3u);
  // The count dialog's row is gone after a press rebuilt the list: the
  // answer sends and shows nothing.
  R().FBag3[0] = TBagSlot{};
  R().FFame = 0;
  Window->MouseDown(0, Window->FLeft + 300, Window->FTop + 300);
  ASSERT_EQ(Window->FShown.size(), 1u);
  const size_t notices = Notices().size();
  // Index 2 was a valid row while three recipes were shown. The list now holds one, so the row has
  // to be checked again when the answer comes.
  Window->CountEntered(true, 1, 2);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Notices().size(), notices);
  // Tab 2.
  Window->MouseDown(0, Window->FLeft + 135, Window->FTop + 50);
  EXPECT_EQ(Window->FCategory, 2);
  EXPECT_EQ(Window->FShown.size(), 1u);
}

TEST_F(ExchangeWindow, HoldingTheBarBringsATabsLastRecipesIntoView) {
  ScopedDataFolder data;
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  for (const uint16_t count : {4, 15, 16, 30}) {
    std::vector<TExchangeRecipe> recipes;
    for (uint16_t i = 0; i < count; ++i) {
      recipes.push_back(Recipe(i, 1, {{ExchangeHerb, 1}}));
      recipes.back().ResultCode = uint16_t(41000 + i);  // tells the rows apart
    }
    WriteFixtureFile(DataFolder + "dat\\Exchange.dat", ExchangeFileBytes(recipes));
    OpenItemExchange();
    ASSERT_TRUE(ItemExchange);
    HoldTrackToEnd(*ItemExchange->FScrollBar);
    MenuHandler->Paint();
    // The last three recipes fill the three rows.
    for (int32_t row = 0; row < TItem_Exchange::Rows; ++row) {
      const Twb_OrderImage& cell = *ItemExchange->FResultCells[row];
      EXPECT_TRUE(cell.FVisible) << count << " recipes, row " << row;
      // With 16 recipes the rows must show 41013, 41014 and 41015.
      EXPECT_EQ(cell.FCode, 41000 + count - TItem_Exchange::Rows + row) << count << " recipes, row " << row;
    }
    ItemExchange->Close();
    MenuHandler->FlushQueues();
  }
  MenuHandler.reset();
}

TEST(ExchangeConditions, TheirTextsJoinKindsOneToFive) {
  TExchangeRecipe r;
  r.Conditions[0] = {1, 3};
  r.Conditions[1] = {9, 1};
  // Kind 9 adds neither text nor an empty place between underscores. Kind 5 gives a fixed text
  // without its value 30001, while kinds 1 and 4 print theirs.
  r.Conditions[2] = {5, 30001};
  r.Conditions[3] = {4, 70};
  EXPECT_EQ(TItem_Exchange::ConditionText(r), GB("上线时数3_完成某特定任务_江湖历练70"));
}
