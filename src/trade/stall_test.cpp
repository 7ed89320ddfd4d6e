// The player stall in both variants: its messages through the receive
// table, the pending prices, the stocking window's list, grid and actions,
// the price entry, the buying window, the sign and the K cash box.
#include "testkit/le_fields.h"
#include "trade/stall_windows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "frame/wb_controlform.h"
#include "items/wb_iteminfo.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "scene/Mirt_Draw.h"
#include "testkit/blocked_cells.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/stall_bodies.h"
#include "ui/b_listbox.h"
#include "ui/dorv_grid.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

namespace {

using Strings = std::vector<std::string>;
using namespace StallBodies;

constexpr uint16_t Ware = 2001, Gem = 1001, Quill = 3001;
constexpr auto B = TStallVariant::B, K = TStallVariant::K;

// The request 160 with its sub-code and payload bytes.
std::string Req(uint8_t Sub, const std::string& Payload = {}) { return std::string("\xA0", 1) + char(Sub) + Payload; }
class Stall : public ItemWindowsFixture {
protected:
  Stall() {
    // The bag grids mirror the own bags through the game's seams.
    InstallGameSeams();
    RegisterAllHandlers(FTable);
    for (uint16_t code : {Ware, Gem, Quill}) {
      TItemRecord& r = Item(code, 1);
      r.FullCharges = 5;
      r.UseType = 1;
    }
    StallPendingPrices = {};
    ControlForm->FStallPeriod = 3600;
    // Wanted items are looked up by name among the rows in use.
    FRowCount = ItemRowCount;
    ItemRowCount = 110;
  }
  ~Stall() override {
    for (Twb_Form* window :
         {static_cast<Twb_Form*>(B_StallInOutItemForm.get()), static_cast<Twb_Form*>(K_StallInOutItemForm.get()),
          static_cast<Twb_Form*>(B_SetItemPriceForm.get()), static_cast<Twb_Form*>(K_SetItemPriceForm.get()),
          static_cast<Twb_Form*>(B_InputPriceForm.get()), static_cast<Twb_Form*>(K_InputPriceForm.get()),
          static_cast<Twb_Form*>(B_StallTradeForm.get()), static_cast<Twb_Form*>(K_StallTradeForm.get()),
          static_cast<Twb_Form*>(B_SetHawkString.get()), static_cast<Twb_Form*>(K_SetHawkString.get()),
          static_cast<Twb_Form*>(zov_InputEditForm_Money.get())})
      if (window) MenuHandler->RemoveForm(window);
    B_StallInOutItemForm.reset();
    K_StallInOutItemForm.reset();
    B_SetItemPriceForm.reset();
    K_SetItemPriceForm.reset();
    B_InputPriceForm.reset();
    K_InputPriceForm.reset();
    B_StallTradeForm.reset();
    K_StallTradeForm.reset();
    B_SetHawkString.reset();
    K_SetHawkString.reset();
    zov_InputEditForm_Money.reset();
    MenuHandler->FlushQueues();
    StallPendingPrices = {};
    ItemRowCount = FRowCount;
  }
  void Receive(const std::string& Body) { FTable.Dispatch(*StageCtrl, 189, Body); }
  // Message sub-codes: K is B + 20; request sub-codes: K is B + 21.
  static uint8_t Sub(TStallVariant Variant, uint8_t BSub) { return Variant == B ? BSub : uint8_t(BSub + 20); }
  static uint8_t ReqSub(TStallVariant Variant, uint8_t BSub) { return Variant == B ? BSub : uint8_t(BSub + 21); }
  const TStallEntry* Entry(uint16_t Id, uint16_t Durability) {
    const int at = OwnRole->FindPortableStallItem(int16_t(Id), int16_t(Durability));
    return at < 0 ? nullptr : OwnRole->FStallItems[at].get();
  }
  TSetItemPriceForm& Prices(TStallVariant Variant) {
    if (Variant == B)
      TB_SetItemPriceForm::Open();
    else
      TK_SetItemPriceForm::Open();
    SetItemPriceForm(Variant)->Show();
    return *SetItemPriceForm(Variant);
  }
  TStallInOutItemForm& Stocking(TStallVariant Variant) {
    if (Variant == B) {
      TB_StallInOutItemForm::Open();
    } else if (!K_StallInOutItemForm) {
      K_StallInOutItemForm = std::make_unique<TK_StallInOutItemForm>();
      MenuHandler->AddForm(K_StallInOutItemForm.get());
    }
    StallInOutItemForm(Variant)->Show();
    MenuHandler->FlushQueues();
    return *StallInOutItemForm(Variant);
  }
  // Pieces of Code in the bag grid of the window.
  static int GridPieces(const TStallInOutItemForm& Window, uint16_t Code) {
    int n = 0;
    for (const auto& page : Window.FGrid->FPages)
      for (const TGridItemEntry& e : page) n += e.Code == Code;
    return n;
  }

  ReceiveTable FTable;
  uint16_t FRowCount = 0;
};

// --- Store messages and pending prices ------------------------------------------------

TEST_F(Stall, PendingPricesOfEachVariantAreAnsweredFromTheirOwnList) {
  for (TStallVariant v : {B, K}) {
    SCOPED_TRACE(v == B ? "B" : "K");
    Receive(StockBody(Sub(v, 21), {{Ware, 30, 5}}));
    ASSERT_TRUE(Entry(Ware, 30));
    EXPECT_EQ(Entry(Ware, 30)->Charges, 5);
    // An unpriced entry is not for sale.
    EXPECT_EQ(OwnRole->CountPricedStallItems(), 0);
    TSetItemPriceForm& prices = Prices(v);
    prices.PriceEntered(0, 0, 0, 500);
    prices.PriceEntered(0, 0, 0, 600);
    EXPECT_EQ(Requests(), (Strings{Req(ReqSub(v, 22), Bytes({0xD1, 7, 30, 0, 0, 0, 0, 0, 0xF4, 1, 0, 0})),
                                   Req(ReqSub(v, 22), Bytes({0xD1, 7, 30, 0, 0, 0, 0, 0, 0x58, 2, 0, 0}))}));
    // B keeps the last price of an item, K queues both.
    ASSERT_EQ(StallPendingPrices[size_t(v)].size(), v == B ? 1u : 2u);
    // A result other than 1 or 2, and an answer for another item, change nothing.
    Receive(PriceAnswerBody(Sub(v, 24), Ware, 30, 3));
    Receive(PriceAnswerBody(Sub(v, 24), Gem, 30, 1));
    EXPECT_EQ(StallPendingPrices[size_t(v)].size(), v == B ? 1u : 2u);
    EXPECT_EQ(Entry(Ware, 30)->Money, 0);
    Receive(PriceAnswerBody(Sub(v, 24), Ware, 30, 1));
    EXPECT_EQ(Entry(Ware, 30)->Money, v == B ? 600 : 500);
    EXPECT_EQ(prices.FRows[0].Money, v == B ? 600 : 500);
    EXPECT_EQ(prices.FList->FRows[0].Color, 0xF800);
    EXPECT_EQ(OwnRole->CountPricedStallItems(), 1);
    if (v == K) {
      Receive(PriceAnswerBody(44, Ware, 30, 2));
      EXPECT_EQ(Entry(Ware, 30)->Money, 500);
    }
    EXPECT_TRUE(StallPendingPrices[size_t(v)].empty());
    EXPECT_EQ(Notices().back(), v == B ? GB("变更价格成功") : GB("变更价格失败"));
    // The same price again sends nothing.
    prices.PriceEntered(0, 0, 0, prices.FRows[0].Money);
    EXPECT_TRUE(Requests().empty());
    OwnRole->TakeStallItems(int16_t(Ware), 30, 5, 1000, false);
  }
}

TEST_F(Stall, SalesPayInWantedPiecesThroughTheStoreCap) {
  Receive(StockBody(21, {{Ware, 30, 10}, {Quill, 0, 900}}));
  Receive(PricesBody(52, {{Ware, 30, Gem, 3, 0}}));
  Receive(SaleBody(29, 1, Ware, 30, 4));
  EXPECT_EQ(Entry(Ware, 30)->Count, 6);
  ASSERT_TRUE(Entry(Gem, 0));
  EXPECT_EQ(Entry(Gem, 0)->Count, 12);
  EXPECT_EQ(Entry(Gem, 0)->Charges, 5);
  // 700 sold at 100 pieces each overflow 16 bits: the sold pieces leave,
  // the payment ends the message and nothing joins the store.
  Receive(PricesBody(32, {{Quill, 0, Gem, 100, 0}}));
  Notices();
  Receive(SaleBody(29, 1, Quill, 0, 700));
  EXPECT_EQ(Entry(Quill, 0)->Count, 200);
  EXPECT_EQ(Entry(Gem, 0)->Count, 12);
  EXPECT_TRUE(Notices().empty());
  // A purchase brings the pieces; none bought is a failure.
  Receive(SaleBody(49, 2, Quill, 0, 2));
  EXPECT_EQ(OwnRole->CountItem(Quill), 2);
  Receive(SaleBody(49, 2, Quill, 0, 0));
  EXPECT_EQ(Notices(), (Strings{GB("购买2个物品成功"), GB("购买失败")}));
}

TEST_F(Stall, SignLinesTermCashBoxAndLevel) {
  // A line number outside 1-5 ends the lines.
  Receive(SignLinesBody(31, {{2, "abc"}, {0, "zero"}, {5, "five"}}));
  EXPECT_EQ(OwnRole->FStallSign[1], "abc");
  EXPECT_EQ(OwnRole->FStallSign[4], "");
  EXPECT_EQ(OwnRole->FStallLineCount, 1);
  Receive(SignLinesBody(31, {{2, "abc"}, {5, std::string(30, 'x')}, {3, std::string(19, 'x') + GB("中文")}}));
  EXPECT_EQ(OwnRole->FStallSign[4], std::string(20, 'x'));
  EXPECT_EQ(OwnRole->FStallSign[2], std::string(19, 'x')) << "a character is never cut in two";
  EXPECT_EQ(OwnRole->FStallLineCount, 3);
  Receive(std::string("\x1F", 1));  // no lines at all
  EXPECT_EQ(OwnRole->FStallLineCount, 0);
  // A record cut short ends the lines.
  Receive(std::string("\x1F\x01\x09" "ab", 5));
  EXPECT_EQ(OwnRole->FStallSign[0], "");
  struct {
    double Days;
    int32_t Seconds;
  } terms[] = {{1.5, 129600},
               {-1, 0},
               {std::nan(""), 0},
               {std::numeric_limits<double>::infinity(), 0},
               {1e12, std::numeric_limits<int32_t>::max()}};
  for (const auto& t : terms) {
    ControlForm->FStallPeriod = 7;
    Receive(TermBody(t.Days));
    EXPECT_EQ(ControlForm->FStallPeriod, t.Seconds) << t.Days;
  }
  Receive(CashBoxBody(300));
  Receive(OpenBody());
  Receive(TradeLevelBody(15, 99));
  EXPECT_EQ(ControlForm->FStallMoney, 300);
  EXPECT_EQ(ControlForm->FStallOpen, 1);
  EXPECT_EQ(OwnRole->FTradeLevel, 15);
  Receive(SignAnswerBody(45, 2, 1));
  EXPECT_EQ(Notices().back(), GB("设定第2句对话成功"));
}

// --- Stocking window -----------------------------------------------------------------

TEST_F(Stall, StockingListFollowsTheStore) {
  for (int slot : {3, 7}) {
    OwnRole->FStallItems[slot] = std::make_unique<TStallEntry>();
    *OwnRole->FStallItems[slot] = TStallEntry{int16_t(slot == 3 ? Ware : Gem), 30, 5, 5, 0, 0, 0};
  }
  TStallInOutItemForm& window = Stocking(K);
  ASSERT_EQ(window.FList->FCount, 2);
  EXPECT_EQ(window.FRows[0].ItemId, int16_t(Ware));
  EXPECT_EQ(window.FRows[1].ItemId, int16_t(Gem));
  const int before = GridPieces(window, Ware);
  // Taken out (5 -> 2): three pieces back to the grid; a sale gives none.
  Receive(PiecesBody(43, Ware, 30, 5, 3));
  EXPECT_EQ(GridPieces(window, Ware), before + 3);
  Receive(SaleBody(49, 1, Ware, 30, 1));
  EXPECT_EQ(GridPieces(window, Ware), before + 3);
  EXPECT_EQ(window.FRows[0].Count, 1);
  // Count 0 removes the row; the rows below move up.
  Receive(SaleBody(49, 1, Ware, 30, 1));
  ASSERT_EQ(window.FList->FCount, 1);
  EXPECT_EQ(window.FRows[0].ItemId, int16_t(Gem));
  EXPECT_EQ(window.FRows[1].ItemId, 0);
}

// The mouse over a row of either stall list shows that row's piece; off the
// rows the panel goes.
TEST_F(Stall, TheRowUnderTheMouseShowsItsPiece) {
  for (int slot : {3, 7}) {
    OwnRole->FStallItems[slot] = std::make_unique<TStallEntry>();
    *OwnRole->FStallItems[slot] = TStallEntry{int16_t(slot == 3 ? Ware : Gem), int16_t(30 + slot), 5, 5, 0, 0, 0};
  }
  const auto over = [this](const TB_ListBox& List, int32_t Slot) {
    const TRect screen = List.ScreenRect();
    Frame(screen.Left + List.FRowRects[size_t(Slot)].Left + 2, screen.Top + List.FRowRects[size_t(Slot)].Top + 2);
  };
  TStallInOutItemForm& stocking = Stocking(K);
  over(*stocking.FList, 1);
  EXPECT_EQ(MenuHandler->FPopup, ItemInfoForm.get());
  EXPECT_EQ(ItemInfoForm->FCode, Gem);
  EXPECT_EQ(ItemInfoForm->FDurability, 37);
  over(*stocking.FList, 5);  // no row there
  EXPECT_EQ(MenuHandler->FPopup, nullptr);
  stocking.SetVisible(false);
  MenuHandler->SetModal(false, &stocking);
  TSetItemPriceForm& prices = Prices(B);
  over(*prices.FList, 0);
  EXPECT_EQ(MenuHandler->FPopup, ItemInfoForm.get());
  EXPECT_EQ(ItemInfoForm->FCode, Ware);
}

TEST_F(Stall, RowTextCutsALongNameOnlyInB) {
  Item(Gem, 1, "六个字的名字").UseType = 1;
  Receive(StockBody(21, {{Gem, 0, 7}, {Ware, 0, 8}}));
  EXPECT_EQ(Stocking(B).FList->FRows[0].Text, GB("六个字的名") + ".. X 7");
  EXPECT_EQ(Stocking(K).FList->FRows[0].Text, GB("六个字的名字") + ".. x 7");
  EXPECT_EQ(Stocking(K).FList->FRows[1].Text, GB("物品") + " X 8");
}

TEST_F(Stall, PuttingInAsksWithinTheCapAndChecksInOrder) {
  for (int i = 0; i < 300; ++i) Put(1, i, Ware, 30, 5);
  Put(1, 300, Ware, 30, 3);
  TStallInOutItemForm& window = Stocking(K);
  window.AskPutPieces(Ware, 30, 0, 5);
  EXPECT_NE(TextInputForm->FPrompt.find("(1..300)"), std::string::npos);
  window.PutPiecesAnswered(true, 301);  // above the offered number
  window.PutPiecesAnswered(true, 0);
  window.PutPiecesAnswered(true, 2);
  EXPECT_EQ(Requests(), (Strings{Req(41, Bytes({0xD1, 7, 30, 0, 5, 2, 0}))}));
  OwnRole->FStallItems[0] = std::make_unique<TStallEntry>(TStallEntry{int16_t(Ware), 30, 5, 800, 0, 0, 0});
  window.Reload();
  window.AskPutPieces(Ware, 30, 0, 5);
  EXPECT_NE(TextInputForm->FPrompt.find("(1..200)"), std::string::npos);
  OwnRole->FStallItems[0]->Count = 1000;
  window.Reload();
  Notices();
  window.AskPutPieces(Ware, 30, 0, 5);
  window.PutOnePiece(Ware, 30, 2, 3);
  // The checks in order: the stall flag first, then the term.
  OwnMan()->FEffectFlags |= 8;
  ControlForm->FStallPeriod = 0;
  window.PutOnePiece(Ware, 30, 0, 5);
  OwnMan()->FEffectFlags &= ~8;
  window.PutOnePiece(Ware, 30, 0, 5);
  ControlForm->FStallPeriod = 10;
  window.PutOnePiece(58257, 0, 0, 0);
  EXPECT_EQ(Notices(), (Strings{GB("再也放不下这样物品"), GB("已使用过或已受损的物品不能放入随身摊"),
                                GB("摆摊时不能做这件事"), GB("摊位期限已到期！"), GB("随身摊不能摆这种东西")}));
  EXPECT_TRUE(Requests().empty());
}

TEST_F(Stall, ActionsOfAStandingOrUnusableStall) {
  // The server reports the K stall open: only packing up reacts.
  ControlForm->FStallOpen = 1;
  TStallInOutItemForm& window = Stocking(K);
  const TRect prices = window.FLabels[0], packUp = window.FLabels[3];
  window.MouseDown(0, prices.Left + 1, prices.Top + 1);
  EXPECT_FALSE(SetItemPriceForm(K));
  window.MouseDown(0, packUp.Left + 1, packUp.Top + 1);
  EXPECT_EQ(Requests(), (Strings{Req(46)}));
  EXPECT_EQ(ControlForm->FStallOpen, 0);
  // A K term of 0 still packs up; setting up needs a term.
  ControlForm->FStallPeriod = 0;
  OwnMan()->FEffectFlags |= 8;
  Stocking(K).RunAction(3);
  EXPECT_EQ(Requests(), (Strings{Req(46)}));
  OwnMan()->FEffectFlags &= ~8;
  // B on map 2465 in a town scene is refused before any cell is looked at.
  Receive(StockBody(21, {{Ware, 30, 5}}));
  Receive(PricesBody(32, {{Ware, 30, 0, 0, 10}}));
  SceneCtrl->FSceneMode = TSceneMode::Town;
  SceneCtrl->FMapNo = 2465;
  Notices();
  Stocking(B).RunAction(2);
  EXPECT_EQ(Notices(), (Strings{GB("此地不宜摆摊")}));
  EXPECT_TRUE(Requests().empty());
}

TEST_F(Stall, SettingUpOnTheMapLooksAtTheCellsRoundTheMan) {
  Receive(StockBody(21, {{Ware, 30, 5}}));
  Receive(PricesBody(32, {{Ware, 30, 0, 0, 10}}));
  SceneCtrl->FSceneMode = TSceneMode::OpenMap;
  struct Case {
    int32_t X;
    std::vector<TPoint> Blocked;
    bool Room;
  } cases[] = {
      // From x 100 the columns start at -2, off the map: never room there.
      {100, {}, false},
      // (130 - 140) div 16 is 0 toward zero: columns 0-16 and, from y 50,
      // rows 3-11 are looked at, and only those.
      {130, {}, true},
      {130, {{0, 3}}, false},
      {130, {{16, 11}}, false},
      {130, {{17, 5}}, true},
      {130, {{5, 2}}, true},
      {130, {{5, 12}}, true},
  };
  for (const Case& c : cases) {
    InstallBlockedCellGround(20, 20, c.Blocked);
    OwnMan()->PlaceAt(c.X, 50, 4);
    Stocking(B).RunAction(2);
    const Strings notices = Notices();
    // The man stops where he stands before the stall goes up.
    Strings stall;
    for (const std::string& r : Requests())
      if (r[0] == '\xA0') stall.push_back(r);
    EXPECT_EQ(stall, c.Room ? Strings{Req(24)} : Strings{}) << c.X;
    EXPECT_EQ(notices, c.Room ? Strings{} : Strings{GB("这个地方太小了")}) << c.X;
    MenuHandler->FlushQueues();
  }
  MirtDraw.reset();
}

// --- Price entry ---------------------------------------------------------------------

TEST_F(Stall, BKindLimitByTradeLevel) {
  EXPECT_EQ(GetSellableKindLimit(5), 1);
  EXPECT_EQ(GetSellableKindLimit(15), 2);
  EXPECT_EQ(GetSellableKindLimit(95), 10);
  EXPECT_EQ(GetSellableKindLimit(101), 0);
  Receive(StockBody(21, {{Ware, 30, 5}, {Gem, 30, 5}}));
  Receive(PricesBody(32, {{Ware, 30, 0, 0, 10}}));
  OwnRole->FTradeLevel = 5;
  TSetItemPriceForm& prices = Prices(B);
  prices.EditRowPrice(1);
  EXPECT_EQ(Notices(), (Strings{GB("可贩卖的物品种类已达上限，请先取消一样可贩卖的物品")}));
  prices.EditRowPrice(0);
  EXPECT_TRUE(B_InputPriceForm && B_InputPriceForm->FRow == 0);
  OwnRole->FTradeLevel = 15;
  prices.EditRowPrice(1);
  EXPECT_EQ(B_InputPriceForm->FRow, 1);
  EXPECT_TRUE(Notices().empty());
}

TEST_F(Stall, PriceEntryChecks) {
  Receive(StockBody(41, {{Ware, 30, 5}}));
  struct Case {
    const char *Name, *Count, *Money;
    std::string Notice;
    std::string Sent;  // the price payload after the item, empty for none
  } cases[] = {
      {"", "0", "500", "", Bytes({0, 0, 0, 0, 0xF4, 1, 0, 0})},
      {"", "3", "", GB("请输入物品名称"), ""},
      {"", "", "", "", Bytes({0, 0, 0, 0, 0, 0, 0, 0})},
      {"物品", "", "", GB("请输入物品数量"), ""},
      {"物品", "0", "", GB("请输入大于1的整数"), ""},
      {"没有", "1", "", GB("无此样物品,请输入正确的物品名称"), ""},
      {"", "", "1a", GB("请输入大于1的整数"), ""},
  };
  for (const Case& c : cases) {
    TSetItemPriceForm& prices = Prices(K);
    prices.FRows[0].Money = 7;  // so an all-zero price is a change
    prices.EditRowPrice(0);
    ASSERT_TRUE(K_InputPriceForm);
    K_InputPriceForm->FNameEditor->SetText(GB(c.Name));
    K_InputPriceForm->FCountEditor->SetText(c.Count);
    K_InputPriceForm->FMoneyEditor->SetText(c.Money);
    K_InputPriceForm->OkClick();
    const Strings notices = Notices();
    EXPECT_EQ(notices.empty() ? std::string() : notices.back(), c.Notice) << c.Name << c.Count << c.Money;
    const Strings sent = Requests();
    EXPECT_EQ(sent, c.Sent.empty() ? Strings{} : Strings{Req(43, Bytes({0xD1, 7, 30, 0}) + c.Sent)})
        << c.Name << c.Count << c.Money;
    TK_InputPriceForm::Close();
    MenuHandler->FlushQueues();
  }
}

// --- Buying, sign and cash box -------------------------------------------------------

TEST_F(Stall, BuyingOffersWhatCanBePaidAndCarried) {
  struct Case {
    const char* Name;
    uint16_t Count, WantedCount;
    int32_t Money;
    uint32_t InHand;
    int Gems, Fill;
    int32_t Max;
  } cases[] = {
      {"items and money", 10, 3, 100, 250, 10, 0, 2},
      {"no money", 10, 3, 100, 0, 10, 0, 0},
      {"free", 10, 0, 0, 999, 0, 0, 0},
      {"298 used places", 10, 0, 1, 999, 0, 298, 2},
      {"3 left", 3, 0, 1, 999, 0, 0, 3},
  };
  for (const Case& c : cases) {
    OwnRole->FMoney = c.InHand;
    for (TBagSlot& slot : OwnRole->FBag1) slot = TBagSlot{};
    OwnRole->FBagTop[0] = 0;
    OwnRole->FBagItemCount[0] = 0;
    for (int i = 0; i < c.Gems; ++i) Put(1, i, Gem, 0, 5);
    for (int i = 0; i < c.Fill; ++i) Put(1, 20 + i, Quill, 0, 5);
    Receive(ViewBody(28, Ware, 30, c.Count, c.WantedCount ? Gem : 0, c.WantedCount, c.Money));
    ASSERT_TRUE(B_StallTradeForm) << c.Name;
    EXPECT_EQ(B_StallTradeForm->FMaxCount, c.Max) << c.Name;
    EXPECT_EQ(bool(B_StallTradeForm->FBuyButton->FVisible), c.Max > 0) << c.Name;
    EXPECT_EQ(B_StallTradeForm->FPrompt, c.Max > 0 ? GB("请问要买几个？") + "(1.." + std::to_string(c.Max) + ")"
                                                   : GB("没有足够的金钱或物品可购买或负重不足"))
        << c.Name;
  }
  // The item panel shows while the mouse is over the item's picture.
  const TRect square{B_StallTradeForm->FLeft + 30, B_StallTradeForm->FTop + 30, B_StallTradeForm->FLeft + 150,
                     B_StallTradeForm->FTop + 150};
  Frame(square.Left + 5, square.Top + 5);
  EXPECT_TRUE(B_StallTradeForm->FItemPanelShown);
  EXPECT_NE(MenuHandler->FPopup, nullptr);
  Frame(square.Right + 5, square.Top + 5);
  EXPECT_FALSE(B_StallTradeForm->FItemPanelShown);
  EXPECT_EQ(MenuHandler->FPopup, nullptr);
  // An item of weight 5 with 12 load left: 2 pieces.
  for (TBagSlot& slot : OwnRole->FBag1) slot = TBagSlot{};
  OwnRole->FBagTop[0] = 0;
  OwnRole->FBagItemCount[0] = 0;
  ItemTable[ItemCodeMap[Ware]].Weight = 5;
  OwnRole->FStrength = 0;
  OwnRole->FConstitution = 4;
  Receive(ViewBody(28, Ware, 30, 10, 0, 0, 1));
  EXPECT_EQ(B_StallTradeForm->FMaxCount, 2);
  // Typed above the largest number, however long: the largest is bought.
  OwnRole->FStallViewOwner = 2000;
  OwnRole->FStallViewSlot = 1;
  B_StallTradeForm->FCountEditor->SetText("99999999999999999999");
  B_StallTradeForm->BuyClick();
  EXPECT_EQ(Requests(), (Strings{Req(27, Bytes({0xD0, 7, 0, 0, 1, 2, 0}))}));
  // 13 bytes open nothing.
  Receive(ViewBody(48, Ware, 30, 1, 0, 0, 1).substr(0, 14));
  EXPECT_FALSE(K_StallTradeForm);
}

TEST_F(Stall, ClearingASignLineSendsOnlyItsNumber) {
  for (TStallVariant v : {B, K}) {
    OwnRole->FStallSign = {"a", "b", "c", "", ""};
    TStallInOutItemForm& window = Stocking(v);
    window.RunAction(1);
    ASSERT_TRUE(SetHawkString(v));
    SetHawkString(v)->FEditors[1]->SetText("");
    SetHawkString(v)->OkClick();
    EXPECT_EQ(Requests(), (Strings{Req(ReqSub(v, 23), Bytes({2}))}));
    EXPECT_EQ(OwnRole->FStallLineCount, 2);
    MenuHandler->FlushQueues();
  }
}

TEST_F(Stall, CashBoxWithdrawal) {
  struct Case {
    uint32_t InHand;
    int32_t Cash;
    const char* Typed;
    std::string Notice, Sent, Left;
  } cases[] = {
      {5999000, 5000, "1000", "", Req(50, Bytes({0xE8, 3, 0, 0})), ""},
      {5999000, 5000, "1001", GB("玩家金额上限已满"), "", ""},
      {0, 300, "300", "", Req(50, Bytes({0x2C, 1, 0, 0})), ""},
      {0, 300, "301", GB("随身摊内无那么多金额！"), "", ""},
      {0, 300, "0", "", "", "0"},
      {0, 300, "12a", "", "", ""},
  };
  for (const Case& c : cases) {
    OwnRole->FMoney = c.InHand;
    ControlForm->FStallMoney = c.Cash;
    TStallInOutItemForm& window = Stocking(K);
    window.RunAction(5);
    ASSERT_TRUE(zov_InputEditForm_Money) << c.Typed;
    zov_InputEditForm_Money->FEditor->SetText(c.Typed);
    zov_InputEditForm_Money->OkClick();
    const Strings notices = Notices();
    EXPECT_EQ(notices.empty() ? std::string() : notices.back(), c.Notice) << c.Typed;
    EXPECT_EQ(Requests(), c.Sent.empty() ? Strings{} : Strings{c.Sent}) << c.Typed;
    if (!zov_InputEditForm_Money) {
      // Closing gives the modal state and the focus back to the stocking
      // window.
      EXPECT_EQ(MenuHandler->FModalForm, &window) << c.Typed;
      EXPECT_EQ(MenuHandler->FFocused, &window) << c.Typed;
      continue;
    }
    EXPECT_EQ(zov_InputEditForm_Money->FEditor->FText, c.Left) << c.Typed;
    Tzov_InputEditForm_Money::Close();
    MenuHandler->FlushQueues();
  }
}

// The label opens the box with the amount editor focused: digits typed at
// once are the amount OK withdraws, as in the bank's and the shop's boxes.
TEST_F(Stall, TheCashBoxTakesTypingAtOnce) {
  ControlForm->FStallMoney = 500;
  TStallInOutItemForm& window = Stocking(K);
  const TRect label = TStallInOutItemForm::WithdrawLabel();  // on the screen
  Frame(label.Left + 5, label.Top + 5);
  MenuHandler->MouseDown(0, 0, label.Left + 5, label.Top + 5);
  MenuHandler->MouseUp(0, 0, label.Left + 5, label.Top + 5);
  ASSERT_TRUE(zov_InputEditForm_Money);
  MenuHandler->FlushQueues();  // the stage's tick before the first key
  EXPECT_EQ(MenuHandler->FFocused, zov_InputEditForm_Money->FEditor);
  for (const char c : std::string("300")) MenuHandler->CharInput(uint8_t(c));
  zov_InputEditForm_Money->FOkButton->MouseDown(0, 0, 0);
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(Requests(), Strings{Req(50, Bytes({0x2C, 1, 0, 0}))});
  EXPECT_FALSE(zov_InputEditForm_Money);
  EXPECT_EQ(MenuHandler->FModalForm, &window);
}

}  // namespace
