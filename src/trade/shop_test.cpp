// The NPC shop: its messages through the receive table, the lists, the
// confirm and its pacing, the quantity questions, the window's grids and
// cells, and the headquarters raw material purchase.
#include "trade/shop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/wb_commandform.h"
#include "items/wb_iteminfo.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/shop_bodies.h"
#include "testkit/wire_frames.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"

namespace {

using Strings = std::vector<std::string>;
using namespace ShopBodies;

// In the requests checked below these ids appear low byte first: 1001 as E9 03, 1003 as EB 03,
// 2001 as D1 07.
constexpr uint16_t Sword = 1001, Coat = 1002, Pill = 1003, Sold = 2001;
// A piece of no weight that fills bag slots.
constexpr uint16_t Feather = 3001;

// Fixture with the real receive handlers registered, so the tests feed message bodies in by code
// and look at the shop, the bags, the requests sent and the notices shown. Requests() and
// Notices() hand out what gathered since their last call.
class Shop : public ItemWindowsFixture {
protected:
  Shop() {
    RegisterAllHandlers(FTable);
    // The four tradable items weigh 5 each and have 9 full charges; the load and charge numbers in
    // the tests rest on this.
    for (uint16_t code : {Sword, Coat, Pill, Sold}) {
      TItemRecord& r = Item(code, 1);
      r.Weight = 5;
      r.FullCharges = 9;
    }
    Item(Feather, 1);
    OwnRole->FStrength = 40;  // carries 200
    OwnRole->FMoney = 1000;
    // Well past the 2500 ms between confirms, as FLastConfirmTick starts at 0 and the first
    // confirm must not be held back.
    TickClock = 500000;
  }
  // The menu handler refers to windows by plain pointer, so they are removed from it before they
  // are freed, and its queues are flushed at the end.
  ~Shop() override {
    MirtStore.reset();
    for (Twb_Form* window : {static_cast<Twb_Form*>(MirtStoreForm.get()),
                             static_cast<Twb_Form*>(Mirt_ZoneStoreResForm.get())})
      if (window) MenuHandler->RemoveForm(window);
    MirtStoreForm.reset();
    Mirt_ZoneStoreResForm.reset();
    MenuHandler->FlushQueues();
  }
  void Receive(uint8_t Code, const std::string& Body) { FTable.Dispatch(*StageCtrl, Code, Body); }
  // A shop of the three goods whose prices offer 40 for the piece 2001/30/5.
  void OpenShop() {
    // The shop has to exist before the prices arrive, because a price list without a shop opens no
    // window. The two calls at the end throw away the requests and notices of the opening, so a
    // test sees only its own.
    MirtStore = std::make_unique<TMirt_Store>();
    Receive(9, GoodsBody(0, {{Sword, 50, 100}, {Coat, 50, 200}, {Pill, 60, 250}}));
    Receive(27, PricesBody({{Sold, 30, 5, 40}}));
    Requests();
    Notices();
  }
  TMirt_Store& Store() { return *MirtStore; }
  TMirt_Store_Form& Window() { return *MirtStoreForm; }
  // A press (Button 0) or right press (1) on a control where it is drawn.
  void PressOn(const Twb_GrBasic& Control, int Button = 0) {
    const TRect r = Control.ScreenRect();
    // A frame with the mouse on the control comes first, so the handler knows what lies under the
    // pointer when the button goes down.
    Frame(r.Left + 2, r.Top + 2);
    MenuHandler->MouseDown(Button, 0, r.Left + 2, r.Top + 2);
    MenuHandler->MouseUp(Button, 0, r.Left + 2, r.Top + 2);
  }

  ReceiveTable FTable;
};

// --- Messages ----------------------------------------------------------------------

TEST_F(Shop, GoodsAreKeptInOrderUntilTheirLimitOrABadPrice) {
  // Each case gets a fresh shop. The trailing 5 bytes are shorter than an 8-byte goods record, so
  // they must not become goods.
  struct Case {
    const char* Name;
    std::vector<TGoods> Goods;
    std::string Trailing;
    std::vector<uint16_t> Kept;
  } cases[] = {
      {"a price of 0 is not a goods", {{1, 0, 5}, {2, 0, 6}, {3, 0, 0}, {4, 0, 7}}, "", {1, 2, 4}},
      {"a negative price ends the list", {{1, 0, 5}, {2, 0, -1}, {3, 0, 7}}, "", {1}},
      {"a trailing part of a record is not read", {{1, 0, 5}}, std::string("\x02\x00\x00\x00\x07", 5), {1}},
      {"a last record at price 0 leaves nothing behind", {{1, 0, 5}, {2, 0, 0}}, "", {1}},
  };
  for (const Case& c : cases) {
    MirtStore = std::make_unique<TMirt_Store>();
    Receive(9, GoodsBody(0, c.Goods) + c.Trailing);
    std::vector<uint16_t> kept;
    for (int32_t i = 0; i < Store().FGoodsCount; ++i) kept.push_back(Store().FGoods[size_t(i)].ItemId);
    EXPECT_EQ(kept, c.Kept) << c.Name;
    // The record just behind the last one kept must still be empty.
    EXPECT_EQ(Store().FGoods[c.Kept.size()].ItemId, 0) << c.Name;
  }
  // 201 records: the first 200 stay.
  std::vector<TGoods> many;
  for (uint16_t i = 1; i <= 201; ++i) many.push_back({i, 0, 1});
  MirtStore = std::make_unique<TMirt_Store>();
  Receive(9, GoodsBody(0, many));
  EXPECT_EQ(Store().FGoodsCount, 200);
  EXPECT_EQ(Store().FGoods[199].ItemId, 200);
}

// The first argument of GoodsBody is the result: 0 brings goods, 1 and 2 are refusals with a
// notice of their own. The record sent along with result 1 must not be kept.
TEST_F(Shop, RefusedGoodsOpenNothing) {
  MirtStore = std::make_unique<TMirt_Store>();
  Receive(9, GoodsBody(1, {{Sword, 0, 10}}));
  Receive(9, GoodsBody(2, {}));
  EXPECT_EQ(Notices(), (Strings{GB("物价更改中,无法交易"), GB("善恶度不符,无法交易")}));
  EXPECT_EQ(Store().FGoodsCount, 0);
  EXPECT_FALSE(MirtStoreForm);
}

TEST_F(Shop, PricesMarkTheBagTheLaterPriceWinning) {
  Put(1, 0, Sold, 30, 5);
  Put(1, 1, Sold, 30, 5);
  Put(1, 2, Sword, 50, 9, 0x80);  // offered by the last list
  OwnRole->GetBag(1)[2].StorePrice = 77;
  MirtStore = std::make_unique<TMirt_Store>();
  // The two extra bytes are the start of a record that is cut off. The piece 2001/30/5 is listed
  // twice, and both matching slots must end at 45, not 40.
  Receive(27, PricesBody({{Sold, 30, 5, 40}, {Sold, 30, 5, 45}}) + std::string("\xD1\x07", 2));
  for (int slot : {0, 1}) {
    EXPECT_TRUE(OwnRole->IsSlotPriced(1, slot));
    EXPECT_EQ(OwnRole->FBag1[slot].StorePrice, 45);
  }
  // Not in the latest list: the mark goes, the old price stays unshown.
  EXPECT_FALSE(OwnRole->IsSlotPriced(1, 2));
  EXPECT_EQ(OwnRole->FBag1[2].StorePrice, 77);
  // A negative price ends the list.
  Receive(27, PricesBody({{Sword, 50, 9, -3}, {Sold, 30, 5, 40}}));
  // Slot 0 was priced by the list before. The new list stops at its first record, so the offer of
  // 40 behind it is not read and the old mark is gone.
  EXPECT_FALSE(OwnRole->IsSlotPriced(1, 0));
}

TEST_F(Shop, TheFirstPriceListOpensTheWindowOnlyForAShop) {
  Put(1, 0, Sold, 30, 5);
  // No shop: the bag is marked, nothing else happens.
  Receive(27, PricesBody({{Sold, 30, 5, 40}}));
  // Marking the bag does not depend on a shop; opening the window and sending a request do.
  EXPECT_TRUE(OwnRole->IsSlotPriced(1, 0));
  EXPECT_FALSE(MirtStoreForm);
  EXPECT_TRUE(Requests().empty());

  MirtStore = std::make_unique<TMirt_Store>();
  Store().FPricesReady = false;
  Receive(27, PricesBody({{Sold, 30, 5, 40}}));
  ASSERT_TRUE(MirtStoreForm);
  const TMirt_Store_Form* first = MirtStoreForm.get();
  EXPECT_TRUE(Window().FVisible);
  EXPECT_EQ(MenuHandler->FModalForm, first);
  EXPECT_TRUE(Store().FPricesReady);
  // After the 24 come TradingOption (5) and TradingBusy (2). The second price list sends the same
  // again but keeps the window that is already open.
  EXPECT_EQ(Requests(), Strings{Hex("24 05 02")});
  Receive(27, PricesBody({{Sold, 30, 5, 40}}));
  EXPECT_EQ(MirtStoreForm.get(), first);
  EXPECT_EQ(Requests(), Strings{Hex("24 05 02")});
}

TEST_F(Shop, ResultsChangeTheBagsAndMoney) {
  Put(1, 0, Sold, 30, 5, 0x80 | 16);
  MirtStore = std::make_unique<TMirt_Store>();
  Store().FReady = 0;
  // Only result 1 takes the piece and sets the money, here to 1040. Results 3 and 2 give their
  // notices, and the amounts 900 and 1 in their records are not used.
  Receive(52, SellResultBody({{3, Sold, 30, 5, 900}, {1, Sold, 30, 5, 1040}, {2, Sold, 30, 5, 1}}));
  EXPECT_EQ(OwnRole->CountItem(Sold), 0);
  EXPECT_EQ(OwnRole->FMoney, 1040u);
  EXPECT_EQ(Notices(), (Strings{GB("东西不足,无法交易"), GB("物价更改中,无法交易")}));
  // The price change asks for the prices; the empty purchase follows.
  EXPECT_EQ(Requests(), (Strings{"+", Hex("0A")}));
  // The sale's result makes the shop ready again, and the purchase sent right after it outdates
  // the prices.
  EXPECT_EQ(Store().FReady, 1);
  EXPECT_FALSE(Store().FPricesReady);

  // Result 1 adds a piece and sets the money, 3 and 2 only give notices. The last record still
  // adds its sword, hence two of them, but its -5 leaves the money at 940. The single byte at the
  // end is no full record.
  Receive(10, BuyResultBody({{1, Sword, 50, 940}, {3, Coat, 50, 1}, {2, Coat, 50, 1}, {1, Sword, 50, -5}}) + "\x01");
  EXPECT_EQ(OwnRole->FMoney, 940u) << "a negative amount is no money";
  ASSERT_EQ(OwnRole->CountItem(Sword), 2);
  // A purchase record carries no charges, so the new piece takes them from the item table.
  EXPECT_EQ(OwnRole->FBag1[0].Charges, 9) << "the table's full charges";
  EXPECT_EQ(OwnRole->CountItem(Coat), 0);
  EXPECT_EQ(Notices(), (Strings{GB("钱不够"), GB("物价更改中,无法交易")}));
  // Two purchases and a price change in one message still ask for the prices only once.
  EXPECT_EQ(Requests(), Strings{"+"});
}

// --- Lists and confirm ---------------------------------------------------------------

TEST_F(Shop, TheListsTakeWhatFitsAndGiveTheChosenMarkBack) {
  Put(1, 0, Sold, 30, 5);
  Put(1, 1, Sold, 30, 5, 20);  // on the shortcut bar
  OpenShop();
  Store().AddToSellList(1);
  Store().AddToSellList(1);  // chosen already: state 144
  // The price list adds the offered bit to state 20, which gives 148 rather than 128, so the slot
  // is refused.
  Store().AddToSellList(2);
  EXPECT_EQ(Store().FSellCount, 1);
  EXPECT_EQ(OwnRole->FBag1[0].State, 0x80 | 16);
  Store().SumSellList();
  EXPECT_EQ(Store().FSellTotal, 40);
  Store().RemoveFromSellList(0);
  EXPECT_EQ(OwnRole->FBag1[0].State, 0x80);
  EXPECT_EQ(Store().FSellCount, 0);

  // The buy list: twelve at most, no empty goods, the load tested.
  for (int i = 0; i < 13; ++i) Store().AddToBuyList(1);
  Store().AddToBuyList(4);
  EXPECT_EQ(Store().FBuyCount, 12);
  Store().SumBuyList();
  EXPECT_EQ(Store().FBuyTotal, 1200);
  Store().RemoveFromBuyList(0);
  EXPECT_EQ(Store().FBuyCount, 11);
  // Removing the first entry moves the rest down and must leave the freed last place at 0.
  EXPECT_EQ(Store().FBuyList[11], 0);
  Store().ClearBuyList();
  // The listed sword would bring the load from 10 to 15.
  OwnRole->FStrength = 2;  // carries 10, the pieces weigh 10 already
  Store().AddToBuyList(1);
  EXPECT_EQ(Store().FBuyCount, 0);
  EXPECT_EQ(Notices(), Strings{GB("空间或负重不足")});
}

TEST_F(Shop, ConfirmSendsTheSaleFirstAndPacesItself) {
  Put(1, 0, Sold, 30, 5);
  OpenShop();
  // Only the buy list: the purchase at once, still ready.
  Store().AddToBuyList(1);
  Store().AddToBuyList(1);
  Window().ConfirmClick();
  // One request holds both pieces: the code 0A, then the same 8-byte record twice. Without a sale
  // there is no result to wait for, so FReady stays 1.
  EXPECT_EQ(Requests(), Strings{Hex("0A E9 03 32 00 64 00 00 00 E9 03 32 00 64 00 00 00")});
  EXPECT_EQ(Store().FReady, 1);
  // Within 2500 ms a second confirm sends nothing.
  TickClock += 2499;
  Window().ConfirmClick();
  EXPECT_TRUE(Requests().empty());
  // The purchase result and a new price list complete the first exchange; what they send is
  // dropped so that the next check sees the sale alone.
  Receive(10, BuyResultBody({{1, Sword, 50, 900}}));
  Receive(27, PricesBody({{Sold, 30, 5, 40}}));
  Requests();

  // Only the sell list: the sale; its result brings the empty purchase,
  // whose result asks for the prices.
  TickClock += 1;
  Store().AddToSellList(1);
  Window().ConfirmClick();
  // Code 32 and one 9-byte sale record: id 2001, durability 30, charges 5, price 40.
  EXPECT_EQ(Requests(), Strings{Hex("32 D1 07 1E 00 05 28 00 00 00")});
  EXPECT_EQ(Store().FReady, 0);
  // Two conditions hold the close back in turn: first FReady, until the sale's result, then
  // FPricesReady, until new prices arrive. The window must survive both attempts.
  Window().CloseClick();
  EXPECT_TRUE(MirtStoreForm) << "no close while the sale waits";
  Receive(52, SellResultBody({{1, Sold, 30, 5, 940}}));
  EXPECT_EQ(Requests(), Strings{Hex("0A")});
  Window().CloseClick();
  EXPECT_TRUE(MirtStoreForm) << "no close while the prices are outdated";
  // A purchase result without records still asks for the prices, which is how a sale alone gets
  // its new price list.
  Receive(10, "");
  EXPECT_EQ(Requests(), Strings{"+"});
}

TEST_F(Shop, ARefusalForSpaceLetsTheShopCloseAgain) {
  OpenShop();
  Store().AddToBuyList(1);
  Window().ConfirmClick();
  ASSERT_EQ(Requests().size(), 1u);
  EXPECT_FALSE(Store().FPricesReady);
  // This message takes the place of a purchase result. It must end the wait for prices as well as
  // give the notice, or the window could not be closed.
  Receive(26, std::string(1, char(39)));
  EXPECT_EQ(Notices(), Strings{GB("空间或负重不足")});
  Window().CloseClick();
  EXPECT_FALSE(MirtStoreForm);
}

TEST_F(Shop, CloseDropsTheListsFreesTheShopAndAnswersTheMerchant) {
  OpenShop();
  // An effect and a talk target are set up so that the close has something to end.
  SceneCtrl->AddEffect({})->FType = 10;
  CommandForm->FTalkTargetId = 58204;
  Store().AddToBuyList(1);
  Window().SellTabClick();
  Window().CloseClick();
  // The first request sets TradingOption back to TradingFree; the answer to the merchant follows
  // it.
  EXPECT_EQ(Requests(), (Strings{Hex("24 05 01"), Hex("A3 0F 02")}));
  EXPECT_EQ(CommandForm->FTalkTargetId, 0);
  EXPECT_FALSE(MirtStore);
  EXPECT_FALSE(MirtStoreForm);
  EXPECT_EQ(MenuHandler->FModalForm, nullptr);
  EXPECT_EQ(SceneCtrl->FEffectCount, 0) << "the shop's effect ends";
}

// --- Quantity questions -------------------------------------------------------------

TEST_F(Shop, AQuantityPurchaseAllowsTheLeastOfMoneyLoadAndSlots) {
  OpenShop();
  // Goods index 2 is the pill at price 250 and weight 5. In the first three cases a different
  // limit is the smallest; in the last, 249 money does not pay for one piece, so a notice replaces
  // the question.
  struct Case {
    const char* Name;
    uint32_t Money;
    uint8_t Strength;
    int32_t UsedSlots;
    int32_t Allowed;
  } cases[] = {
      {"money", 1000, 40, 0, 4},      // 1000 / 250
      {"load", 100000, 2, 0, 2},      // 10 / 5
      {"slots", 100000, 250, 298, 2},  // 300 - 298
      {"nothing", 249, 40, 0, 0},
  };
  for (const Case& c : cases) {
    OwnRole->ClearAllItems();
    // Feathers weigh nothing, so 298 of them use up slots without changing the load.
    for (int32_t i = 0; i < c.UsedSlots; ++i) Put(2, i, Feather, 1, 1);
    OwnRole->FMoney = c.Money;
    OwnRole->FStrength = c.Strength;
    // The case before may have left the number input modal; without this the check below could
    // pass or fail on its account.
    MenuHandler->SetModal(true, MirtStoreForm.get());
    Store().AskBuyQuantity(2);
    EXPECT_EQ(Store().FMaxPieces, c.Allowed) << c.Name;
    EXPECT_EQ(MenuHandler->FModalForm == TextInputForm.get(), c.Allowed > 0) << c.Name;
    EXPECT_EQ(Notices(), c.Allowed > 0 ? Strings{} : Strings{GB("空间或负重不足")}) << c.Name;
  }
}

TEST_F(Shop, AQuantityPurchaseAsksTheNumberThenTheAmount) {
  OpenShop();
  // The prompt quotes the item's name, so the table needs a known one.
  ItemTable[ItemCodeMap[Pill]].Name.Assign(GB("丹"));
  Store().AskBuyQuantity(2);
  EXPECT_EQ(TextInputForm->FPrompt, GB("请输入要购买〈丹〉的数量(1~4)"));
  // The limit is 4: 0 falls below the range and 5 above it, with a different notice for each.
  // Either answer ends the question, so it is asked again for the next round.
  for (const char* typed : {"0", "5"}) {
    TextInputForm->FEditor->SetText(typed);
    TextInputForm->OKClick();
    EXPECT_EQ(MenuHandler->FModalForm, MirtStoreForm.get()) << "the window is modal again";
    Store().AskBuyQuantity(2);
  }
  EXPECT_EQ(Notices(), (Strings{GB("请输入大于1的正整数"), GB("空间或负重不足")}));
  TextInputForm->FEditor->SetText("3");
  TextInputForm->OKClick();
  ASSERT_TRUE(OKCancelForm->FVisible);
  EXPECT_EQ(OKCancelForm->FPrompt, GB("本次交易金额共750两，确定吗？"));
  OKCancelForm->OKClick();
  // Item 1003, durability 60, price 250. Three pieces send this record three times, and 3 x 250 is
  // the 750 of the question.
  const std::string record = Hex("EB 03 3C 00 FA 00 00 00");
  EXPECT_EQ(Requests(), Strings{Hex("0A") + record + record + record});
  EXPECT_EQ(Store().FBuyCount, 0) << "the lists are not touched";
}

TEST_F(Shop, TheAmountQuestionCountsIn64Bits) {
  MirtStore = std::make_unique<TMirt_Store>();
  // Both numbers are chosen for their size: 4100000000 fits only unsigned 32 bits and pays for two
  // pieces, and two pieces cost 4000000000, more than signed 32 bits hold.
  Receive(9, GoodsBody(0, {{Sword, 0, 2000000000}}));
  OwnRole->FMoney = 4100000000u;
  OwnRole->FStrength = 250;
  Store().AskBuyQuantity(0);
  ASSERT_EQ(Store().FMaxPieces, 2);
  Store().BuyQuantityEntered(true, 2);
  EXPECT_EQ(OKCancelForm->FPrompt, GB("本次交易金额共4000000000两，确定吗？"));
  // So does the total of twelve such pieces.
  for (int i = 0; i < TMirt_Store::ListSize; ++i) Store().AddToBuyList(1);
  Store().SumBuyList();
  // Twelve times 2000000000.
  EXPECT_EQ(Store().FBuyTotal, 24000000000);
}

TEST_F(Shop, AQuantitySaleTakesOnlyThePiecesThatMayBeChosen) {
  Put(1, 0, Sold, 31, 5, 20);  // on the shortcut bar
  Put(1, 1, Sold, 30, 5);
  Put(1, 2, Coat, 50, 9);
  Put(1, 3, Sold, 32, 4);      // not offered
  Put(1, 4, Sold, 30, 5);
  Put(1, 5, Sold, 33, 5);
  OpenShop();
  // This list replaces the one from OpenShop. It leaves out 2001/32/4, so slot 3 is not offered,
  // while slot 0 is offered but kept out by its shortcut state.
  Receive(27, PricesBody({{Sold, 30, 5, 40}, {Sold, 31, 5, 41}, {Sold, 33, 5, 43}}));
  Requests();
  // The right press on the last of them: three may go.
  Store().AskSellQuantity(5);
  // Slots 1, 4 and 5 count; their different durabilities do not matter.
  EXPECT_EQ(Store().FMaxPieces, 3);
  Store().SellQuantityEntered(true, 4);
  EXPECT_EQ(Notices(), Strings{GB("数字已超过上限")});
  Store().SellQuantityEntered(true, 2);
  // The question multiplies the price of the pressed piece in slot 5: 2 x 43.
  EXPECT_EQ(OKCancelForm->FPrompt, GB("本次交易金额共86两，确定吗？"));
  OKCancelForm->OKClick();
  // The first two choosable slots, whatever their durability.
  EXPECT_EQ(Requests(), Strings{Hex("32 D1 07 1E 00 05 28 00 00 00 D1 07 1E 00 05 28 00 00 00")});
  EXPECT_EQ(OwnRole->FBag1[0].State, 0x80 | 20) << "the shortcut piece is left alone";
  EXPECT_EQ(OwnRole->FBag1[1].State, 0x80 | 16);
  EXPECT_EQ(OwnRole->FBag1[4].State, 0x80 | 16);
  // The pressed piece itself was not reached and stays free to choose.
  EXPECT_EQ(OwnRole->FBag1[5].State, 0x80);
  // A slot that is not offered starts nothing.
  MenuHandler->SetModal(true, MirtStoreForm.get());
  Store().AskSellQuantity(3);
  EXPECT_EQ(MenuHandler->FModalForm, MirtStoreForm.get());
}

// --- Window -------------------------------------------------------------------------

TEST_F(Shop, GridRowsScrollAndTheThumb) {
  OpenShop();
  // With no rows to spare, scrolling down and up must leave both the row and the thumb at the top.
  EXPECT_EQ(Window().FBagRows, 3) << "no item: three empty rows";
  Window().BagScrollDown();
  Window().BagScrollUp();
  EXPECT_EQ(Window().FBagScroll, 0);
  EXPECT_EQ(Window().FBagThumb->FTop, 152);
  // Three goods fill one row of five, and three empty rows follow.
  EXPECT_EQ(Window().FGoodsRows, 4);

  for (int i = 0; i < 21; ++i) Put(1, i, Sold, 30, 5);
  // The window is taken down so that the next price list builds a new one from the filled bag.
  MenuHandler->RemoveForm(MirtStoreForm.get());
  MirtStoreForm.reset();
  Receive(27, PricesBody({{Sold, 30, 5, 40}}));
  // 21 pieces need 5 rows, plus 3 empty ones. Four rows are visible, so the last scroll row is 8 -
  // 4 = 4, and the fifth step down changes nothing.
  EXPECT_EQ(Window().FBagRows, 8);
  for (int i = 0; i < 5; ++i) Window().BagScrollDown();
  EXPECT_EQ(Window().FBagScroll, 4);
  EXPECT_EQ(Window().FScrollRow[0], 4);
  EXPECT_EQ(Window().FBagThumb->FTop, 244);
  // Rows 4-7 show: only slot 20 holds a piece.
  Window().SellTabClick();
  Frame(0, 0);
  // At row 4 the first cell stands for slot 4 x 5 = 20, the last of the 21 pieces.
  for (int i = 0; i < TMirt_Store_Form::GridCells; ++i)
    EXPECT_EQ(Window().FBagCells[size_t(i)]->FEmpty, i == 0 ? 0 : 1) << i;
  // Dragged half way, the thumb shows row 2.
  Window().FBagThumb->FTop = 198;
  // The thumb travels from 152 to 244, and 198 is half of those 92 pixels: row 2 of 4. One step up
  // then gives row 1, a quarter of the way.
  Window().BagThumbMoved();
  EXPECT_EQ(Window().FScrollRow[0], 2);
  Window().BagScrollUp();
  EXPECT_EQ(Window().FBagThumb->FTop, 152 + 92 / 4);
}

TEST_F(Shop, CellsActOnlyOnTheirTab) {
  Put(1, 0, Sold, 30, 5);
  OpenShop();
  TMirt_Store_Form& w = Window();
  PressOn(*w.FBagCells[0]);
  EXPECT_EQ(Store().FSellCount, 0) << "a bag cell on the buy tab";
  // Two presses put two pills at 250 on the list, and the cell brings the total up to date by
  // itself.
  PressOn(*w.FGoodsCells[2]);
  PressOn(*w.FGoodsCells[2]);
  EXPECT_EQ(Store().FBuyCount, 2);
  EXPECT_EQ(Store().FBuyTotal, 500);
  // The label's caption is checked only after a frame has been drawn.
  Frame(0, 0);
  EXPECT_EQ(w.FTotalLabel->FCaption, "500");
  PressOn(*w.FBuyCells[0]);
  // A press on a list cell takes its entry off again.
  EXPECT_EQ(Store().FBuyCount, 1);

  w.SellTabClick();
  EXPECT_EQ(Store().FMode, 1);
  PressOn(*w.FGoodsCells[0]);
  EXPECT_EQ(Store().FBuyCount, 1) << "a goods cell on the sell tab";
  PressOn(*w.FBagCells[0]);
  EXPECT_EQ(Store().FSellCount, 1);
  Frame(0, 0);
  EXPECT_EQ(w.FTotalLabel->FCaption, "40");
  // The chosen piece leaves the bag grid for the sell list.
  Frame(0, 0);
  // State 144 is no longer a free offered piece, so the grid cell is empty while the slot still
  // holds the piece.
  EXPECT_TRUE(w.FBagCells[0]->FEmpty);
  EXPECT_FALSE(w.FSellCells[0]->FEmpty);
  // The two lists share the window, and the one whose tab is not shown is hidden.
  EXPECT_FALSE(w.FBuyCells[0]->FVisible);
  PressOn(*w.FSellCells[0]);
  EXPECT_EQ(Store().FSellCount, 0);
  // A right press on a goods cell asks nothing on the sell tab.
  PressOn(*w.FGoodsCells[0], 1);
  EXPECT_EQ(MenuHandler->FModalForm, MirtStoreForm.get());
}

TEST_F(Shop, BagCellsShowOfferedFreePiecesOnly) {
  Put(1, 0, Sold, 30, 5, 20);  // on the shortcut bar
  Put(1, 1, Sold, 30, 5);
  Put(1, 2, Coat, 50, 9);      // not offered
  OpenShop();
  Window().SellTabClick();
  Frame(0, 0);
  // The price list matches this piece as well; its shortcut state alone keeps it from showing.
  EXPECT_TRUE(Window().FBagCells[0]->FEmpty);
  EXPECT_FALSE(Window().FBagCells[1]->FEmpty);
  EXPECT_TRUE(Window().FBagCells[2]->FEmpty);
}

TEST_F(Shop, AFullBagsLastRowsAddressNoSlotPastTheBag) {
  for (int i = 0; i < Twb_Role::BagPlaces; ++i) Put(1, i, Sold, 30, 5);
  OpenShop();
  TMirt_Store_Form& w = Window();
  // 515 slots fill 103 rows of five, and three empty rows make 106. With four visible, the last
  // scroll row is 102.
  EXPECT_EQ(w.FBagRows, 106);
  for (int i = 0; i < 200; ++i) w.BagScrollDown();
  ASSERT_EQ(w.FBagScroll, 102);
  w.SellTabClick();
  Frame(0, 0);
  // Row 102 holds the last piece (slot 514); the rows after it nothing.
  EXPECT_FALSE(w.FBagCells[4]->FEmpty);
  EXPECT_TRUE(w.FBagCells[5]->FEmpty);
  // Cell 19 would be slot 529. Neither press may list a piece or open a question.
  PressOn(*w.FBagCells[19]);
  PressOn(*w.FBagCells[19], 1);
  EXPECT_EQ(Store().FSellCount, 0);
  EXPECT_EQ(MenuHandler->FModalForm, MirtStoreForm.get());
}

TEST_F(Shop, AHintShowsOnceAfterTheMouseRested) {
  OpenShop();
  const TRect first = Window().FGoodsCells[0]->ScreenRect(), second = Window().FGoodsCells[1]->ScreenRect();
  Frame(first.Left + 5, first.Top + 5);
  Frame(first.Left + 5, first.Top + 5);
  // 300 ms on the first cell must not count for the second: if they did, the hint would already
  // show after the next 400.
  TickClock += 300;
  Frame(second.Left + 5, second.Top + 5);
  Frame(second.Left + 5, second.Top + 5);
  TickClock += 400;
  Frame(second.Left + 5, second.Top + 5);
  EXPECT_NE(MenuHandler->FPopup, ItemInfoForm.get()) << "400 ms are not more than 400";
  // At 401 ms the delay is passed, and the hint is that of the second cell.
  TickClock += 1;
  Frame(second.Left + 5, second.Top + 5);
  EXPECT_EQ(MenuHandler->FPopup, ItemInfoForm.get());
  EXPECT_EQ(ItemInfoForm->FCode, Coat);
  // The popup is removed by hand while the mouse stays put, to show that resting longer on the
  // same cell does not bring it back.
  MenuHandler->FPopup = nullptr;
  TickClock += 1000;
  Frame(second.Left + 5, second.Top + 5);
  EXPECT_EQ(MenuHandler->FPopup, nullptr) << "once per entry";
  // Leaving hides it.
  MenuHandler->ShowPopup(ItemInfoForm.get());
  Frame(0, 0);
  Frame(0, 0);
  EXPECT_EQ(MenuHandler->FPopup, nullptr);
}

// --- Raw material purchase -----------------------------------------------------------

class MaterialPurchase : public Shop {
protected:
  MaterialPurchase() {
    // The running effect lets the tests see that the window's end also ends it.
    SceneCtrl->AddEffect({})->FType = 19;
    Mirt_ZoneStoreResForm = std::make_unique<TMirt_ZoneStoreResForm>();
    // The form is added to the menu handler before it is made modal. If a test leaves it open, the
    // destructor of Shop removes it.
    MenuHandler->AddForm(Mirt_ZoneStoreResForm.get());
    Mirt_ZoneStoreResForm->ShowModal();
  }
  TMirt_ZoneStoreResForm& Form() { return *Mirt_ZoneStoreResForm; }
};

TEST_F(MaterialPurchase, StepsOfTenThousandBoughtInOneRequest) {
  OwnRole->FMoney = 30000;
  Form().ChangeQuantity(0, false);
  EXPECT_EQ(Form().FQuantity[0], 0) << "minus at 0";
  // Two steps of stone and one of wood; at a unit price of 1 the total equals the sum of the
  // quantities, just what the money covers.
  for (int row : {0, 0, 3}) Form().ChangeQuantity(row, true);
  EXPECT_EQ(Form().FQuantity, (std::array<int32_t, 4>{20000, 0, 0, 10000}));
  EXPECT_EQ(Form().FTotal, 30000u);
  Form().BuyClick();
  // After 93 and the sub code 0F come code 02 with 20000 and code 01 with 10000. Charcoal and
  // steel, at 0, are left out.
  EXPECT_EQ(Requests(), Strings{Hex("93 0F 02 20 4E 00 00 01 10 27 00 00")});
  EXPECT_FALSE(Mirt_ZoneStoreResForm);
  EXPECT_EQ(SceneCtrl->FEffectCount, 0);
  EXPECT_EQ(MenuHandler->FModalForm, nullptr);
}

TEST_F(MaterialPurchase, NothingChosenStillBuysAndClosesTooLittleMoneyStays) {
  // One less than the 30000 that three steps of steel cost.
  OwnRole->FMoney = 29999;
  for (int i = 0; i < 3; ++i) Form().ChangeQuantity(2, true);
  Form().BuyClick();
  EXPECT_EQ(Notices(), Strings{GB("金钱不足")});
  EXPECT_TRUE(Requests().empty());
  // The refused purchase must leave the window, because the test goes on to step the same
  // quantities back to 0.
  ASSERT_TRUE(Mirt_ZoneStoreResForm);
  for (int i = 0; i < 3; ++i) Form().ChangeQuantity(2, false);
  Form().BuyClick();
  // Without quantities the request is only the command and its sub code.
  EXPECT_EQ(Requests(), Strings{Hex("93 0F")});
  EXPECT_FALSE(Mirt_ZoneStoreResForm);
}

TEST_F(MaterialPurchase, AStepPastTheRangesIsRefused) {
  // One more step would make 2147490000, past the largest signed 32-bit value of 2147483647. The
  // quantities are set directly, since reaching them by steps would take far too many.
  Form().FQuantity = {2147480000, 2147480000, 0, 0};
  Form().ChangeQuantity(0, true);
  EXPECT_EQ(Form().FQuantity[0], 2147480000) << "past the quantity's 32 bits";
  Form().FQuantity = {2147480000, 2147480000, 0, 0};
  // Steel itself has room here, but the total would go from 4294960000 to 4294970000, past
  // 4294967295.
  Form().ChangeQuantity(2, true);
  EXPECT_EQ(Form().FQuantity[2], 0) << "past the total's 32 bits";
  Form().FQuantity = {2147480000, 2147480000, 0, 0};
  Form().ChangeQuantity(1, false);
  // A step down is still possible at this height, and the new total of 4294950000 needs the
  // unsigned 32 bits of FTotal.
  EXPECT_EQ(Form().FTotal, 2147480000u + 2147470000u);
}

}  // namespace
