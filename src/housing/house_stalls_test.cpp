// The house stalls: the buying stall's goods list, pages and wanted-item
// input, the visitor's picks and purchase, the keeper's rows and bag range,
// the stall messages of 188/17-30, and the list windows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "housing/home_handle.h"
#include "housing/house_windows.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "testkit/le_fields.h"
#include "testkit/menu_pictures.h"
#include "testkit/scoped_item_table.h"
#include "testkit/service_fixture.h"
#include "testkit/tab_strips.h"
#include "ui/form_slot.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"

namespace {

// A 188/24 entry: item code, durability, charges, asking price.
std::string SaleEntry(uint16_t Code, uint32_t Price) { return Le16(Code) + Le16(0) + char(1) + Le32(Price); }

// Each test sends 188 message bodies through a dispatch table holding the registered handlers,
// then reads the window globals, HomeHandle and OwnRole. The role's id is 1001 and the house
// belongs to 7001, so the player starts as a visitor; a test that needs the keeper sets FOwnerId
// to 1001.
class HouseStalls : public ServiceFixture {
protected:
  HouseStalls() {
    RegisterAllHandlers(Table);
    HomeHandle = std::make_unique<Tpelk_homeHandle>();
    HomeHandle->FOwnerId = 7001;
    OwnRole->FId = 1001;
    OwnRole->FMoney = 1000;
    // Rows 1..: named items of the buyable ranges and one outside them.
    AddItem(11001, "青锋剑", 1);
    // The odd names exercise the name cutting: a bracketed prefix, text before an underscore, a
    // closing bracket with no opening one, and a name of eight characters.
    AddItem(12001, "(旧)布衣", 2);
    AddItem(13001, "a_b金创药", 1);
    AddItem(14001, "短刀)", 1);
    AddItem(15001, "一二三四五六七八", 1);
    AddItem(16001, "不卖的", 3);
    AddItem(9000, "木棍", 1);
    // The map comes after the last AddItem, since it is built from the rows present at that
    // moment.
    BuildItemCodeMap();
  }
  // The windows are globals that would outlive the test, so each is released here, while
  // HomeHandle still exists.
  ~HouseStalls() override {
    PelkInPutQForm.reset();
    PelkRegraterForm.reset();
    PelkChandleryBuyerForm.reset();
    PelkChandleryForm.reset();
    PelkPermitFriListForm.reset();
    PelkOkCancelForm.reset();
    HomeHandle.reset();
  }
  // Appends one row: the counter is raised before it is used, and the record is cleared so nothing
  // from an earlier table shows through. TradeClass lands in UseType, the field that keeps class 3
  // out of the goods list.
  void AddItem(uint16_t Code, const char* Name, uint8_t TradeClass) {
    TItemRecord& r = ItemTable[++ItemRowCount];
    r = {};
    r.Code = Code;
    r.Name.Assign(GB(Name));
    r.UseType = TradeClass;
    r.Price = 10;
  }
  // The first byte of Body is the message number within 188; the fields follow it without
  // separators.
  void Send(const std::string& Body) { Table.Dispatch(*StageCtrl, 188, Body); }
  // Compares whole notices in GB encoding, so the wording must match to the last character.
  bool Noticed(const char* Utf8) {
    for (const std::string& n : TakeNotices())
      if (n == GB(Utf8)) return true;
    return false;
  }
  // The visitor's window with goods of these prices.
  Tpelk_Chandlery_BuyerForm& Visitor(const std::vector<uint32_t>& Prices) {
    // Every entry is item 11001 and only the price differs, so a test tells goods apart by price
    // or position. The returned reference dies with PelkChandleryBuyerForm.
    std::string body(1, char(24));
    for (uint32_t p : Prices) body += SaleEntry(11001, p);
    Send(body);
    return *PelkChandleryBuyerForm;
  }
  // Members are constructed before the fixture's constructor body runs, so the scoped table is in
  // place when AddItem fills it.
  ScopedItemTable Items;
  ReceiveTable Table;
};

TEST_F(HouseStalls, TheBuyableRangesHoldTheirEndsAndNothingBetween) {
  // Both ends of a range belong to it: 11001 and 11126 are buyable, 11000 and 11127 are not. 13034
  // lies in a gap between ranges.
  struct Case {
    uint16_t Code;
    bool Buyable;
  } cases[] = {{11001, true}, {11126, true}, {11000, false}, {11127, false}, {13034, false}, {13061, true},
               {13062, false}, {30001, true}, {34006, true}, {34007, false}, {40515, true}, {55717, true},
               {55718, false}, {57001, false}, {1, false}};
  for (const Case& c : cases) EXPECT_EQ(IsBuyableItemCode(c.Code), c.Buyable) << c.Code;
  // The search needs the table sorted, its ranges apart.
  for (int32_t i = 1; i < BuyableRangeCount; ++i)
    EXPECT_LT(FBuyableItemCodes[i - 1].To, FBuyableItemCodes[i].From) << i;
}

TEST_F(HouseStalls, TheGoodsListCutsNamesAndJoinsTheSlots) {
  // 188/17: one slot at position 3 wanting 12001.
  Send(std::string(1, char(17)) + char(3) + Le16(12001) + Le16(5) + Le32(400));
  ASSERT_TRUE(PelkRegraterForm);
  Tpelk_RegraterForm& stall = *PelkRegraterForm;
  std::vector<std::string> names;
  for (const Rpelk_RegraterGoods& g : stall.Goods) names.push_back(g.Name);
  // The cut drops "(旧)" and "a_b", keeps the lone closing bracket of "短刀)", and shortens eight
  // characters to six.
  EXPECT_EQ(names, (std::vector<std::string>{GB("青锋剑"), GB("布衣"), GB("金创药"), GB("短刀)"),
                                              GB("一二三四五六")}))
      << "class 3 and codes outside the ranges left out";
  // The slot is joined to its goods row by item code: 12001 is the second row kept, hence index 1.
  EXPECT_EQ(stall.Goods[1].InStall, 1);
  EXPECT_EQ(stall.Goods[1].Quantity, 5);
  EXPECT_EQ(stall.Slots[0].Name, GB("布衣"));
  // PositionUsed is indexed by stall position, not by slot order, and holds the position number
  // itself; 0 means free. The only slot is Slots[0], yet it occupies position 3.
  EXPECT_EQ(stall.PositionUsed[3], 3);
  EXPECT_EQ(HomeHandle->FItemWindow, 2);
}

TEST_F(HouseStalls, TheBuyingStallPagesByTenAndAPickPastTheListDoesNothing) {
  Tpelk_RegraterForm& stall = MadeAndRegistered(PelkRegraterForm);
  stall.ShowStall();
  // Empties the list so that it holds exactly the 25 rows added next, at indexes 0 to 24.
  stall.ClearGoods();
  for (int32_t i = 0; i < 25; ++i) stall.AddGoods("x", uint16_t(11001 + i), 1, 10);
  stall.VisibleRows = 10;
  std::vector<int32_t> tops;
  for (auto step : {&Tpelk_RegraterForm::PageDown, &Tpelk_RegraterForm::PageDown, &Tpelk_RegraterForm::PageDown,
                    &Tpelk_RegraterForm::PageUp, &Tpelk_RegraterForm::PageUp, &Tpelk_RegraterForm::PageUp}) {
    (stall.*step)();
    tops.push_back(stall.TopRow);
  }
  // A third PageDown would start at row 30, past the 25 rows, so the top stays at 20; PageUp stops
  // at 0 in the same way.
  EXPECT_EQ(tops, (std::vector<int32_t>{10, 20, 20, 10, 0, 0}));
  // On the last page row 25 (the sixth shown) is empty: the keeper's press
  // on it opens no input.
  HomeHandle->FOwnerId = 1001;
  stall.TopRow = 20;
  // Rows begin 87 pixels below the window's top and are 27 high; the extra 4 puts the press inside
  // the row. Shown row 5 with TopRow 20 gives index 25, one past the last goods.
  stall.MouseDown(0, stall.FLeft + 140, stall.FTop + 87 + 27 * 5 + 4);
  // The selection is stored even for an empty row, so code that indexes Goods with SelectedGoods
  // has to check it against the list's length first.
  EXPECT_EQ(stall.SelectedGoods, 25);
  EXPECT_EQ(PelkInPutQForm, nullptr);
  stall.MouseDown(0, stall.FLeft + 140, stall.FTop + 87 + 27 * 4 + 4);
  EXPECT_NE(PelkInPutQForm, nullptr);
}

TEST_F(HouseStalls, TheWantedItemInputKeepsToItsLimitsAndReservesPositions) {
  HomeHandle->FOwnerId = 1001;
  Send(std::string(1, char(17)));
  Tpelk_RegraterForm& stall = *PelkRegraterForm;
  // Drops the requests made so far, so that the first case is compared with its own request alone.
  TakeRequests();
  struct Case {
    const char *Quantity, *Amount;
    // After 9E 11 come the position, the item code (F9 2A is 11001), two bytes of quantity and
    // four of amount, low byte first: C8 00 is 200 and E8 03 00 00 is 1000. The second request
    // carries position 2 because the first reserved position 1 and no answer has released it.
    const char* Request;  // empty: refused
  } cases[] = {{"0", "0", "9E 11 01 F9 2A 00 00 00 00 00 00"},
               {"200", "1000", "9E 11 02 F9 2A C8 00 E8 03 00 00"},
               {"201", "5", ""},
               {"5", "1001", ""},
               {"5", "6000001", ""},
               {"5", "x", ""},
               {"99999999999", "5", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Quantity) + " " + c.Amount);
    // With the default 1000 this amount would be refused for lack of money; 7000000 covers it, so
    // the refusal must come from the amount limit. The money stays raised for the later cases,
    // whose faults are then the text "x" and a quantity too large for 32 bits.
    if (c.Amount == std::string("6000001")) OwnRole->FMoney = 7000000;
    stall.SelectedGoods = -1;
    // The same row can be pressed in every case: a request alone does not mark the goods as in the
    // stall, only the stall messages do.
    stall.MouseDown(0, stall.FLeft + 140, stall.FTop + 87 + 4);
    ASSERT_NE(PelkInPutQForm, nullptr);
    PelkInPutQForm->FQuantityEditor->SetText(c.Quantity);
    PelkInPutQForm->FAmountEditor->SetText(c.Amount);
    PelkInPutQForm->Confirm();
    const std::vector<std::string> sent = Sent();
    if (*c.Request) {
      EXPECT_EQ(sent, std::vector<std::string>{c.Request});
      EXPECT_EQ(PelkInPutQForm, nullptr);
    } else {
      EXPECT_TRUE(sent.empty());
      // An accepted Confirm closes the input itself. After a refusal the test closes it, so that
      // the next case's non-null check proves a new input was opened.
      PelkInPutQForm.reset();
    }
  }
  // A row already in the stall: the notice, no input.
  Send(std::string(1, char(17)) + char(1) + Le16(11001) + Le16(1) + Le32(1));
  TakeNotices();
  stall.MouseDown(0, stall.FLeft + 140, stall.FTop + 87 + 4);
  EXPECT_TRUE(Noticed("此物品已经点选过 若要更改数量或金钱请先删除此物品 再点选"));
  EXPECT_EQ(PelkInPutQForm, nullptr);
}

TEST_F(HouseStalls, AddedAndCancelledSlotsMoveMoneyPositionsAndRows) {
  HomeHandle->FOwnerId = 1001;
  Send(std::string(1, char(17)) + char(1) + Le16(11001) + Le16(1) + Le32(10) + char(2) + Le16(13001) + Le16(2) +
       Le32(20));
  Tpelk_RegraterForm& stall = *PelkRegraterForm;
  // The 188/18 handler books the new slot on the selected row, so the selection must still point
  // at the goods the request was made for.
  stall.SelectedGoods = 1;  // 12001, the row the keeper picked
  stall.PositionUsed[3] = 3;
  // The fields are result 1, position 3, item, quantity 4 and the money now left. The row's Amount
  // is not sent but derived from the old balance: 1000 - 700 = 300. It therefore has to be worked
  // out before FMoney is overwritten.
  Send(std::string(1, char(18)) + char(1) + char(3) + Le16(12001) + Le16(4) + Le32(700));
  EXPECT_EQ(stall.SlotCount, 3);
  EXPECT_EQ(stall.Slots[2].Name, GB("布衣"));
  EXPECT_EQ(stall.Goods[1].Amount, 300) << "the money spent";
  EXPECT_EQ(stall.Goods[1].InStall, 1);
  EXPECT_EQ(OwnRole->FMoney, 700u);
  // Refused: the reserved position is free again.
  stall.PositionUsed[4] = 4;
  Send(std::string(1, char(18)) + char(2) + char(4) + Le16(0) + Le16(0) + Le32(700));
  EXPECT_EQ(stall.PositionUsed[4], 0);

  // Position 1 cancelled: the later slots move up.
  HomeHandle->FWantedItem = 11001;
  // Only the position and the new balance arrive; FWantedItem, set beforehand, tells which goods
  // row loses its InStall mark. Positions 1, 2, 3 become 2, 3: slots shift, but each keeps its own
  // position number, and the vacated third record is cleared.
  Send(std::string(1, char(19)) + char(1) + Le32(710));
  EXPECT_EQ(stall.SlotCount, 2);
  EXPECT_EQ(stall.Slots[0].Position, 2);
  EXPECT_EQ(stall.Slots[1].Position, 3);
  EXPECT_EQ(stall.Slots[2].ItemCode, 0);
  EXPECT_EQ(stall.PositionUsed[1], 0);
  EXPECT_EQ(stall.Goods[0].InStall, 0);
  EXPECT_EQ(OwnRole->FMoney, 710u);
  // A position no slot holds changes neither the count nor the positions.
  Send(std::string(1, char(19)) + char(9) + Le32(720));
  EXPECT_EQ(stall.SlotCount, 2);
  EXPECT_EQ(stall.PositionUsed[2], 2);
  EXPECT_EQ(OwnRole->FMoney, 720u);

  // Without the window, or with no row picked, only the money changes.
  stall.SelectedGoods = -1;
  Send(std::string(1, char(18)) + char(1) + char(5) + Le16(11001) + Le16(1) + Le32(600));
  EXPECT_EQ(OwnRole->FMoney, 600u);
  // From here the stall reference is dead; the handler must take the new balance without touching
  // a window.
  PelkRegraterForm.reset();
  Send(std::string(1, char(18)) + char(1) + char(6) + Le16(11001) + Le16(1) + Le32(500));
  EXPECT_EQ(OwnRole->FMoney, 500u);
}

TEST_F(HouseStalls, AVisitorsPicksStayWithinTheMoneyTheLimitAndTwelve) {
  struct Case {
    uint32_t Money;
    std::vector<uint32_t> Prices;
    // Held in 64 bits because 5000000 + 2147483647 = 2152483647 exceeds a signed 32-bit integer; a
    // wrapped, negative sum would pass both the money and the limit check.
    int64_t Total;
    int32_t Picked;
  } cases[] = {
      {1000, {600, 500}, 600, 1},
      {7000000, {3000000, 3000000}, 6000000, 2},
      {7000000, {3000000, 3000001}, 3000000, 1},
      // A price at the top of the range: the sum passes 32 bits.
      {0xFFFFFFFFu, {5000000, 2147483647u}, 5000000, 1},
      {100000, std::vector<uint32_t>(13, 10), 120, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Money);
    OwnRole->FMoney = c.Money;
    PelkChandleryBuyerForm.reset();
    Tpelk_Chandlery_BuyerForm& w = Visitor(c.Prices);
    // Each pick is judged against the running total: with 1000 in hand, 600 is taken and 500
    // refused, as 1100 is too much. 3000000 + 3000001 breaks the limit of 6000000 although the
    // money suffices, and the thirteenth goods of price 10 finds twelve already picked.
    for (size_t g = 0; g < c.Prices.size(); ++g) w.Pick(int32_t(g));
    w.Pick(0);  // picked again: unchanged
    EXPECT_EQ(w.PurchaseTotal, c.Total);
    EXPECT_EQ(w.BasketCount, c.Picked);
    int32_t marked = 0;
    for (const Rpelk_ChandleryGoods& g : w.Goods) marked += g.Picked;
    EXPECT_EQ(marked, c.Picked) << "a refused pick is neither marked nor counted";
  }
}

TEST_F(HouseStalls, BuySendsTheBasketOnceAndAFailedPurchaseLeavesTheTotalOfThePicksLeft) {
  OwnRole->FMoney = 5000;
  Tpelk_Chandlery_BuyerForm& w = Visitor({100, 200, 300});
  w.Pick(0);
  w.Pick(2);
  TakeRequests();
  w.Buy();
  w.Buy();
  // Each picked goods takes six bytes: its number, item code, durability and charges. No price is
  // sent. The second Buy adds no request.
  EXPECT_EQ(Sent(), (std::vector<std::string>{"9E 17 01 F9 2A 00 00 01 03 F9 2A 00 00 01"}));
  // Goods 3 come back: only goods 1 stays picked, and its price the total.
  Send(std::string(1, char(29)) + char(1) + char(3) + Le16(11001) + Le16(0) + char(1));
  EXPECT_TRUE(Noticed("你的金钱不足, 购买失败"));
  EXPECT_EQ(w.Goods[2].Picked, 0);
  // The total is 400 before the answer and 100 after it, counted from the goods still marked.
  EXPECT_EQ(w.PurchaseTotal, 100);
  // The basket is emptied although goods 1 stays marked, so BasketCount and the number of Picked
  // marks may differ after a failed purchase.
  EXPECT_EQ(w.BasketCount, 0);
  // A goods number outside 1-30 stops the handler.
  EXPECT_THROW(Send(std::string(1, char(29)) + char(1) + char(31) + Le16(11001) + Le16(0) + char(1)), ERangeError);
  EXPECT_EQ(w.Goods[0].Picked, 1);
}

TEST_F(HouseStalls, TheStallListNumbersItsGoodsAndTheWithdrawnGoodsCloseTheGap) {
  HomeHandle->FOwnerId = 1001;  // the keeper
  std::string body(1, char(24));
  for (int32_t i = 0; i < 30; ++i) body += SaleEntry(11001, uint32_t(100 + i));
  // A short list goes first so that the thirty-goods list has something to replace; entries left
  // over would show in the count and in the first price.
  Send(std::string(1, char(24)) + SaleEntry(11001, 1) + SaleEntry(11001, 2) + SaleEntry(11001, 3));
  Send(body);
  ASSERT_TRUE(PelkChandleryForm);
  Tpelk_ChandleryForm& stall = *PelkChandleryForm;
  EXPECT_EQ(HomeHandle->FSaleCount, 30);
  EXPECT_EQ(stall.Goods[0].Number, 1);
  EXPECT_EQ(stall.Goods[29].Number, 30);
  EXPECT_EQ(stall.Goods[0].Price, 100) << "the new stall, not the old one";
  EXPECT_EQ(HomeHandle->FSellerWindowOpen, 1);

  // FSaleSlot counts from 1, with 0 for no choice. Withdrawing 5 removes index 4, price 104; the
  // goods of price 105 moves there and takes number 5. The freed last record keeps its number 30
  // but is marked unused.
  HomeHandle->FSaleSlot = 5;
  Send(std::string(1, char(27)) + char(0) + Le16(11001) + Le16(0) + char(0));
  EXPECT_EQ(HomeHandle->FSaleCount, 29);
  EXPECT_EQ(stall.Goods[4].Price, 105);
  EXPECT_EQ(stall.Goods[4].Number, 5);
  EXPECT_EQ(stall.Goods[28].Price, 129);
  EXPECT_EQ(stall.Goods[29].Used, 0);
  EXPECT_EQ(stall.Goods[29].Number, 30);
  // No goods picked: the handler stops.
  HomeHandle->FSaleSlot = 0;
  Send(std::string(1, char(27)) + char(0) + Le16(11001) + Le16(0) + char(0));
  EXPECT_EQ(HomeHandle->FSaleCount, 29);

  // Goods set: a failure only tells; a success takes the first free record.
  Send(std::string(1, char(26)) + char(2) + char(0) + Le16(12001) + Le16(0) + char(1) + Le32(77));
  EXPECT_TRUE(Noticed("设置贩卖物品失败"));
  EXPECT_EQ(HomeHandle->FSaleCount, 29);
  Send(std::string(1, char(26)) + char(1) + char(0) + Le16(12001) + Le16(0) + char(1) + Le32(77));
  EXPECT_EQ(HomeHandle->FSaleCount, 30);
  EXPECT_EQ(stall.Goods[29].Price, 77);
  EXPECT_EQ(stall.Goods[29].Number, 30);
  EXPECT_EQ(stall.GoodsCount, 30);
}

TEST_F(HouseStalls, AShortStallShowsOneRowFewerOnceGoodsAreTakenBack) {
  HomeHandle->FOwnerId = 1001;
  Send(std::string(1, char(24)) + SaleEntry(11001, 1) + SaleEntry(11001, 2) + SaleEntry(11001, 3));
  Tpelk_ChandleryForm& stall = *PelkChandleryForm;
  EXPECT_EQ(stall.VisibleRows, 3);
  HomeHandle->FSaleSlot = 2;
  Send(std::string(1, char(27)) + char(0) + Le16(11001) + Le16(0) + char(0));
  EXPECT_EQ(stall.VisibleRows, 2) << "no empty row under the goods left";
  // The third goods has moved up into the place of the withdrawn second.
  EXPECT_EQ(stall.Goods[1].Price, 3);
}

TEST_F(HouseStalls, TheKeepersWindowScrollsByOneAndOnlyARowPressAsksToWithdraw) {
  HomeHandle->FOwnerId = 1001;
  // Ten goods fill the window exactly, so the top row cannot move; with eleven it moves to 1, and
  // the second RowDown changes nothing.
  for (int32_t count : {10, 11}) {
    SCOPED_TRACE(count);
    PelkChandleryForm.reset();
    std::string body(1, char(24));
    for (int32_t i = 0; i < count; ++i) body += SaleEntry(11001, uint32_t(100 + i));
    Send(body);
    Tpelk_ChandleryForm& stall = *PelkChandleryForm;
    stall.RowDown();
    stall.RowDown();
    EXPECT_EQ(stall.TopRow, count - 10);
  }
  // This is the window of the last pass, with eleven goods and TopRow 1. The press on shown row 1
  // therefore meets index 2, which is goods number 3.
  Tpelk_ChandleryForm& stall = *PelkChandleryForm;
  stall.MouseDown(0, stall.FLeft + 10, stall.FTop + 10);
  EXPECT_EQ(PelkOkCancelForm, nullptr) << "a press beside the rows";
  stall.MouseDown(0, stall.FLeft + 400, stall.FTop + 87 + 27 + 4);
  ASSERT_NE(PelkOkCancelForm, nullptr);
  EXPECT_EQ(HomeHandle->FSaleSlot, 3) << "row 2 of the list scrolled by one";
  EXPECT_EQ(HomeHandle->FConfirmMode, 5);

  // The bag ranges: used lengths 0..5 one row, 6..10 two; a tab switch pulls
  // the top row back.
  struct Case {
    int32_t Used, MaxTop;
  } cases[] = {{0, 0}, {5, 0}, {6, 1}, {10, 1}, {11, 2}};
  for (const Case& c : cases) {
    // The role's bag index is one below the window's tab number: FBagTop[1] feeds BagMaxTop[2].
    // Eleven used places need three rows of five, so the top row may go down to 2.
    OwnRole->FBagTop[1] = c.Used;
    stall.UpdateBagRange();
    EXPECT_EQ(stall.BagMaxTop[2], c.MaxTop) << c.Used;
  }
  stall.BagTop[2] = 2;
  OwnRole->FBagTop[1] = 3;
  // Three used places leave a single row, so the stored top row 2 is out of range; SelectTab must
  // refresh the range itself, as UpdateBagRange is not called here.
  stall.SelectTab(2);
  EXPECT_EQ(stall.BagTop[2], 0);
}

TEST_F(HouseStalls, TheVisitorsWindowKeepsAHiddenKeeperWindowThatTheKeepersListReplaces) {
  Tpelk_Chandlery_BuyerForm& w = Visitor({100});
  ASSERT_NE(PelkChandleryForm, nullptr);
  EXPECT_FALSE(PelkChandleryForm->FVisible);
  w.Cancel();
  // Flushing the queues after Cancel makes sure that a close still waiting there would have taken
  // effect before the check.
  MenuHandler->FlushQueues();
  ASSERT_NE(PelkChandleryForm, nullptr) << "Cancel leaves it";
  HomeHandle->FOwnerId = 1001;
  Send(std::string(1, char(24)) + SaleEntry(11001, 5));
  ASSERT_NE(PelkChandleryForm, nullptr);
  EXPECT_TRUE(PelkChandleryForm->FVisible);
  // The visitor's list also held one goods, so appending to the hidden window instead of replacing
  // it would give 2.
  EXPECT_EQ(PelkChandleryForm->GoodsCount, 1);
}

TEST_F(HouseStalls, TheGameBoardMapsRowsToKindsAndThePermitListScrollsPastTwelve) {
  struct Case {
    int32_t Choice, Kind;
  } cases[] = {{1, 1}, {9, 9}, {10, 11}, {15, 16}, {16, 18}, {30, 32}};
  // Kinds 10 and 17 have no row: choices 1 to 9 map to themselves, 10 to 15 are raised by one, and
  // from 16 on by two.
  for (const Case& c : cases) EXPECT_EQ(Tpelk_Game_BoardForm::KindOfChoice(c.Choice), c.Kind) << c.Choice;
  // Title takes a row index from 0 and prints the kind padded to two places: index 19 is choice
  // 20, which is kind 22.
  EXPECT_EQ(Tpelk_Game_BoardForm::Title(7).substr(0, 4), " 8. ");
  EXPECT_EQ(Tpelk_Game_BoardForm::Title(19).substr(0, 4), "22. ");

  for (int32_t names : {12, 13}) {
    SCOPED_TRACE(names);
    PelkPermitFriListForm.reset();
    Tpelk_PermitFriListForm& list = MadeAndRegistered(PelkPermitFriListForm);
    list.FNames.assign(size_t(names), "A");
    list.ShowList();
    EXPECT_EQ(list.VisibleRows, 12);
    list.RowDown();
    list.RowDown();
    // Twelve names fit, so the top stays at 0; thirteen allow one step, however often RowDown is
    // called.
    EXPECT_EQ(list.TopRow, names - 12);
  }
}

}  // namespace

// The keeper's stall window from its list message: the tab of the chosen
// bag lies over the neighbours it overlaps.
TEST_F(HouseStalls, TheChosenBagsTabLiesOverItsNeighbours) {
  const ScopedMenuPictures pictures({}, TabStripPictures());
  Surface frame{800, 600};
  // BackSurface is a global pointing at a local surface, so it is cleared before the test ends.
  BackSurface = &frame;
  HomeHandle->FOwnerId = 1001;  // the keeper
  Send(std::string(1, char(24)) + SaleEntry(11001, 1));
  ASSERT_TRUE(PelkChandleryForm);
  Tpelk_ChandleryForm& stall = *PelkChandleryForm;
  // Tab buttons are indexed from 0 but tags count from 1, so pressing FTabs[1] chooses tag 2.
  PressMiddleOf(*stall.FTabs[1]);
  ASSERT_EQ(stall.FTag, 2);
  MenuHandler->BeginFrame();
  MenuHandler->Paint();
  // The chosen tab 2 shows in the first two overlaps, over the neighbour on either side; the third
  // shows tab 3 in its unchosen colour.
  EXPECT_EQ(TabOverlapPixels(frame, stall.FTabs),
            (std::vector<uint16_t>{TabStripColour(2, true), TabStripColour(2, true), TabStripColour(3, false)}));
  BackSurface = nullptr;
}
