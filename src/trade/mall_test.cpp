// The item mall: the catalogue message opening it, the page tables and
// tabs, the cart's limits and removals, the order and the coupon question,
// and the bulletin file.
#include "trade/mall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/tables/item_table.h"
#include "shell/tables/role_sync_info.h"
#include "shell/wb_stage.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/mall_data.h"
#include "testkit/menu_pictures.h"
#include "testkit/test_paths.h"
#include "testkit/wire_frames.h"
#include "ui/gorp_unit.h"
#include "ui/wb_dialogs.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"
#include "ui/wb_menu_pictures.h"

namespace {

using Strings = std::vector<std::string>;
using namespace MallData;

constexpr uint16_t GoodsA = 5001, GoodsB = 5002, GoodsC = 5003, Stone = 5100;

// Ids run up from 6000, so a cell's picture tells which goods it holds: 6010 is the eleventh.
std::vector<TMallGoods> GoodsRun(int32_t Count) {
  std::vector<TMallGoods> goods;
  for (int32_t i = 0; i < Count; ++i) goods.push_back({uint16_t(6000 + i), 1});
  return goods;
}

// Drives the mall through the receive table, so the tests cover the path from message to window.
// Gorp_store and MallCatalogue are global, and the destructor resets both so that the next test
// starts without them.
class Mall : public ItemWindowsFixture {
protected:
  Mall() {
    RegisterAllHandlers(FTable);
    Item(GoodsA, 1).Weight = 2;
    Item(GoodsB, 1);
    Item(GoodsC, 1);
    Item(TGorp_store::CouponItem, 20);
    // Of the 200 that the role can carry, one Stone leaves 8.
    Item(Stone, 1).Weight = 192;
    OwnRole->FStrength = 40;  // carries 200
    OwnRole->FGamePoints = 10000;
  }
  ~Mall() override {
    // The handler was given a bare pointer to the window, so the form is taken out before the
    // window is destroyed.
    if (Gorp_store) MenuHandler->RemoveForm(Gorp_store.get());
    Gorp_store.reset();
    MallCatalogue.clear();
    MenuHandler->FlushQueues();
  }
  // The catalogue message (93 9/2) with these brackets; it opens the mall.
  void Catalogue(const std::vector<TMallBracket>& Brackets) {
    FTable.Dispatch(*StageCtrl, 93, std::string("\x09\x02", 2) + CatalogueBody(Brackets));
    ASSERT_TRUE(Gorp_store);
    // Takes away the request that opening the mall sent, so later checks see only their own.
    Requests();
  }
  void OneSeries(std::vector<TMallGoods> G) { Catalogue({{GB("道具"), {{GB("药品"), std::move(G)}}}}); }
  TGorp_store& Store() { return *Gorp_store; }
  // Goods J of the shown page bought N times.
  void Buy(int32_t J, int32_t N) {
    // Stands in for the dialog: the click notes the goods, then the answer is given directly.
    Store().BuyGoodsClick(J);
    Store().QuantityEntered(true, N);
  }

  ReceiveTable FTable;
};

TEST_F(Mall, TheCatalogueOpensTheMallOnItsBulletinPage) {
  OneSeries({{GoodsA, 10}});
  EXPECT_TRUE(Store().FVisible);
  EXPECT_EQ(Store().FBracket, 0);
  EXPECT_TRUE(Store().FReady);
  EXPECT_EQ(MenuHandler->FModalForm, Gorp_store.get());
}

TEST_F(Mall, AWindowMadeBeforeTheCatalogueGetsItsPagesWhenItComes) {
  Gorp_store = std::make_unique<TGorp_store>();
  MenuHandler->AddForm(Gorp_store.get());
  // Without page tables the window opens but has no page to show; the catalogue later fills the
  // same window.
  Store().Open();
  EXPECT_EQ(Requests(), Strings{Hex("31 77")});
  EXPECT_FALSE(Store().FReady);
  OneSeries({{GoodsA, 10}});
  EXPECT_TRUE(Store().FReady);
  Store().BracketTab(1);
  EXPECT_EQ(Store().FGoodsCells[0]->FPicture, GoodsA);
  EXPECT_EQ(Store().FPriceLabels[0].Text, "10");
}

TEST_F(Mall, TabsReachTheFirstFourBracketsThatExist) {
  std::vector<TMallBracket> six;
  for (int b = 0; b < 6; ++b) six.push_back({"b", {{"s", {{uint16_t(GoodsA + b), 1}}}}});
  Catalogue(six);
  // Tab 0 is the bulletins, so tab 4 shows the fourth bracket, whose goods are GoodsA + 3.
  Store().BracketTab(4);
  EXPECT_EQ(Store().FBracket, 4);
  EXPECT_EQ(Store().FGoodsCells[0]->FPicture, GoodsA + 3);
  // With two brackets tabs 3 and 4 change nothing.
  Catalogue({{"a", {{"s", {{GoodsA, 1}}}}}, {"b", {{"s", {{GoodsB, 1}}}}}});
  Store().BracketTab(2);
  Store().BracketTab(3);
  EXPECT_EQ(Store().FBracket, 2);
  EXPECT_EQ(Store().FTabs[2]->FSelected, 1);
  EXPECT_EQ(Store().FTabs[3]->FSelected, 0);
  EXPECT_EQ(Store().FGoodsCells[0]->FPicture, GoodsB);
}

TEST_F(Mall, APressedTabWithoutABracketLeavesTheShownTabSelected) {
  Catalogue({{"a", {{"s", {{GoodsA, 1}}}}}, {"b", {{"s", {{GoodsB, 1}}}}}});
  // MouseDown rather than BracketTab, because the press itself first draws the tab selected and
  // that has to be undone.
  Store().FTabs[2]->MouseDown(0, 0, 0);
  ASSERT_EQ(Store().FBracket, 2);
  // Tab 3 has no bracket: pressing it changes nothing, its own frame
  // included.
  Store().FTabs[3]->MouseDown(0, 0, 0);
  EXPECT_EQ(Store().FBracket, 2);
  for (int32_t t = 0; t < int32_t(Store().FTabs.size()); ++t)
    EXPECT_EQ(Store().FTabs[size_t(t)]->FState, t == 2 ? 1 : 0) << "the frame drawn of tab " << t;
}

TEST_F(Mall, ThePortraitFollowsTheOwnMansFigure) {
  ScopedMenuPictures pictures({"hbd103", "hgd4001"});
  OwnRole->FGender = 1;
  OwnRole->FFigure = 3;
  OneSeries({{GoodsA, 1}});
  EXPECT_EQ(Store().FPortrait, MenuPictureNumber("hbd103"));
  // The portrait is chosen in the constructor, so the window has to be made anew to show the
  // change of figure.
  MenuHandler->RemoveForm(Gorp_store.get());
  Gorp_store.reset();
  // In a merchant's figure the mall shows the merchants' portrait.
  OwnMan()->SetFigure(11);
  OneSeries({{GoodsA, 1}});
  EXPECT_EQ(Store().FPortrait, MenuPictureNumber("hgd4001"));
}

TEST_F(Mall, GoodsPagesCountTenToAPage) {
  Catalogue({{"a", {{"ten", GoodsRun(10)}, {"eleven", GoodsRun(11)}, {"none", {}}}}});
  Store().BracketTab(1);
  EXPECT_EQ(Store().LastGoodsPage(), 0);  // "1/1"
  Store().SeriesClick(2);
  EXPECT_EQ(Store().LastGoodsPage(), 1);  // "1/2"
  Store().GoodsPageStep(2);
  EXPECT_EQ(Store().FGoodsPage, 1);
  // Page 1 starts at index 10, which is id 6010, the only goods on it.
  EXPECT_EQ(Store().FGoodsCells[0]->FPicture, 6010);
  EXPECT_TRUE(Store().FGoodsCells[1]->FEmpty);
  // A series without goods is one empty page.
  Store().SeriesClick(3);
  EXPECT_EQ(Store().LastGoodsPage(), 0);
  EXPECT_TRUE(Store().FGoodsCells[0]->FEmpty);
}

TEST_F(Mall, TheCartHoldsFiftyPiecesWithinWeightAndPoints) {
  OneSeries({{GoodsA, 10}, {GoodsB, 20}});
  Store().BracketTab(1);
  // Goods 1 is GoodsB, which is given no weight here, so 48 pieces for 960 points are bounded only
  // by the count.
  Buy(1, 48);
  ASSERT_EQ(Store().FCartCount, 48);
  Notices();
  // 48 + 3 = 51 is one too many, and none of the three is added, which leaves room for the next
  // two.
  Buy(1, 3);
  EXPECT_EQ(Notices(), Strings{GB("超出商城可购买上限！")});
  Buy(1, 2);
  EXPECT_EQ(Store().FCartCount, 50);
  EXPECT_EQ(Store().FCartPoints, 1000);
  // 8 weight units left: five pieces of weight 2 are too heavy, four fit.
  Put(1, 0, Stone);
  // Opening again clears the cart and reads the load anew, now 192.
  Store().Open();
  Store().BracketTab(1);
  // 192 + 5 * 2 = 202 is over the limit of 200, while 192 + 4 * 2 meets it exactly.
  Buy(0, 5);
  EXPECT_EQ(Notices(), Strings{GB("超出负重")});
  Buy(0, 4);
  EXPECT_EQ(Store().FCartCount, 4);
  EXPECT_EQ(Store().FCartWeight, 8);
  // The four pieces in the cart already take 40 points, so 20 more come to 60, over 49.
  OwnRole->FGamePoints = 49;
  Buy(1, 1);
  EXPECT_EQ(Notices(), Strings{GB("游戏点数不足")});
}

TEST_F(Mall, CartTagsRunRowByRowUnderTheScroll) {
  OneSeries({{GoodsA, 10}, {GoodsB, 20}});
  Store().BracketTab(1);
  // Five pieces fill row 0, so the next one begins row 1 and is in cell 0 after one step down.
  Buy(1, 5);
  Buy(0, 1);  // the sixth entry, of weight 2
  Buy(1, 1);
  Store().FCartBar->LineDown();
  EXPECT_EQ(Store().FCartScroll, 1);
  EXPECT_EQ(Store().FCartCells[0]->FPicture, GoodsA);
  Store().FCartCells[0]->MouseDown(0, 0, 0);
  EXPECT_EQ(Store().FCartCount, 6);
  // Seven pieces cost 5 * 20 + 10 + 20 = 130; the removed one takes 10 off.
  EXPECT_EQ(Store().FCartPoints, 120);
  // The weight of the piece removed, not of the one moved into its place.
  EXPECT_EQ(Store().FCartWeight, 0);
  EXPECT_EQ(Store().FCart[5].ItemId, GoodsB);
}

TEST_F(Mall, TheOrderCountsEachItemOnceInCartOrder) {
  OneSeries({{GoodsA, 1}, {GoodsB, 1}, {GoodsC, 1}});
  Store().BracketTab(1);
  for (int32_t j : {0, 1, 0, 2, 0}) Buy(j, 1);
  Store().Checkout();
  // 33 is the sub-code '3'. 5001 is hex 1389, sent low byte first as 89 13, and its count of three
  // as 03 00.
  EXPECT_EQ(Requests(), Strings{Hex("9F 33 89 13 03 00 8A 13 01 00 8B 13 01 00")});
  EXPECT_FALSE(Store().FVisible);
  EXPECT_EQ(Store().FCartCount, 5);  // until the next opening
}

TEST_F(Mall, TheCouponQuestionComesFirstAndOKUsesIt) {
  InstallGameSeams();  // the coupon is found in the own bag through them
  Put(3, 0, TGorp_store::CouponItem, 0, 1);
  OneSeries({{GoodsA, 1}});
  Store().BracketTab(1);
  Buy(0, 2);
  Store().Checkout();
  EXPECT_EQ(OKCancelForm->FPrompt, GB("是否使用商城「八折」优待卷？"));
  EXPECT_TRUE(Requests().empty());
  OKCancelForm->OKClick();
  const Strings sent = Requests();
  // The coupon's use goes first, then the order. 63068 is hex F65C, so it shows as 5C F6.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_NE(sent[0].find(Hex("5C F6")), std::string::npos);  // the coupon used
  EXPECT_EQ(sent[1], Hex("9F 33 89 13 02 00"));
  EXPECT_TRUE(Store().FPendingOrder.empty());
}

TEST_F(Mall, BulletinsFollowTheirHeadingInPiecesOf38Bytes) {
  const std::string path = TestBuildDir() + "/mall_test_bulletins.dat";
  Gorp_store = std::make_unique<TGorp_store>();
  Files::WriteAllAtomic(path, BulletinFile({{"t1", {std::string(80, 'x')}}, {"t2", {"a", "b"}}}));
  Store().LoadBulletins(path);
  ASSERT_EQ(Store().FBulletins.size(), 2u);
  std::vector<size_t> sizes;
  for (const std::string& line : Store().FBulletins[0].Lines) sizes.push_back(line.size());
  EXPECT_EQ(sizes, (std::vector<size_t>{38, 38, 4}));
  EXPECT_EQ(Store().FBulletins[1].Lines, (Strings{"a", "b"}));
  // A title before the heading is no bulletin.
  Files::WriteAllAtomic(path, "1\tearly\ttext\r\n");
  // The new file has no heading, so its empty result replaces the two bulletins loaded before.
  Store().LoadBulletins(path);
  EXPECT_TRUE(Store().FBulletins.empty());
  Files::DeleteFile(path);
}

}  // namespace
