// The stored-value card market: the offer list's rows and scrolling, the
// market's choices and the sale window's checks and requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/wb_db.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "role/wb_role.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "testkit/card_bodies.h"
#include "testkit/chat_window.h"
#include "testkit/font_fixtures.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/menu_pictures.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/wire_frames.h"
#include "trade/stall_windows.h"
#include "ui/form_slot.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"

namespace {

using Strings = std::vector<std::string>;

// Tests feed the card windows through a dispatched 169 body and then read back the rows, notices
// and requests. FTable belongs to the fixture and is filled in the constructor, so ReceiveOffers
// can dispatch straight away.
class CardMarket : public ItemWindowsFixture {
protected:
  CardMarket() { RegisterAllHandlers(FTable); }
  ~CardMarket() override {
    // The handler is told to drop each form before its slot frees it; the other order would leave
    // the handler with a pointer to a destroyed form. The slots are global, so without this a
    // window would also live on into the next test.
    for (Twb_Form* f : {static_cast<Twb_Form*>(Zov_MonthCard_info_type.get()),
                        static_cast<Twb_Form*>(Zov_InputPriceForm.get())})
      if (f) MenuHandler->RemoveForm(f);
    Zov_MonthCard_info_type.reset();
    Zov_InputPriceForm.reset();
    MenuHandler->FlushQueues();
  }
  // Offers of sellers 1..N (names "sN"), kind 0, price 10.
  void ReceiveOffers(int32_t N, int32_t FirstSeller = 1) {
    // Each call sends a complete list that replaces the one before, so a test can shrink the list
    // by calling again with a smaller N.
    std::vector<CardBodies::TOffer> offers;
    for (int32_t i = 0; i < N; ++i) {
      CardBodies::TOffer o;
      o.Seller = FirstSeller + i;
      o.Points = 1, o.Days = 2, o.Price = 10;
      o.Name = "s" + std::to_string(o.Seller);
      offers.push_back(o);
    }
    FTable.Dispatch(*StageCtrl, 169, CardBodies::OffersBody(offers));
  }
  // The sale window with its five fields filled, OK pressed.
  void Sell(const std::string& Number, const std::string& Password, const std::string& Name,
            const std::string& Count, const std::string& Money) {
    Tzov_InputPriceForm& sale = MadeAndRegistered(Zov_InputPriceForm);
    // The texts are in the order of the form's FEditors: number, password, wanted item's name, its
    // count, money. All five are written each time because a refused sale leaves the window open
    // with the texts of the previous case.
    const std::string texts[5] = {Number, Password, Name, Count, Money};
    for (int i = 0; i < 5; ++i) sale.FEditors[i]->SetText(texts[i]);
    sale.OkClick();
  }
  ReceiveTable FTable;
};

TEST_F(CardMarket, TheListShowsFourteenRowsFromTheTopOffsetNumberedFromOne) {
  ReceiveOffers(20);
  ASSERT_TRUE(Zov_MonthCard_info_type);
  Tzov_MonthCard_info_type& m = *Zov_MonthCard_info_type;
  EXPECT_EQ(m.FRowCount, 14);
  // Ten steps are asked for but twenty offers in fourteen rows leave 20 - 14 = 6 offsets, so the
  // scrolling stops at 6. Row 0 then shows the seventh offer, and its number 1 counts rows on
  // screen, not places in the list.
  for (int i = 0; i < 10; ++i) m.ScrollDown();
  EXPECT_EQ(m.FTopOffset, 6);
  EXPECT_EQ(m.RowText(0), "1.s7");
  ReceiveOffers(10);
  // A shorter list keeps the offset: 10 offers from offset 6 leave 4 rows. One step up makes the
  // offset 5 and the rows 5, so FRowCount has to be worked out again after a scroll as well as
  // after a new list.
  EXPECT_EQ(m.FTopOffset, 6);
  EXPECT_EQ(m.FRowCount, 4);
  m.ScrollUp();
  EXPECT_EQ(m.FRowCount, 5);
}

// Each label stands over an 86 x 2 strip of its underline picture, not the
// whole picture, and a selected row's "需要" stays white once the mouse is
// off it.
TEST_F(CardMarket, TheLabelsUnderlineIsAStripAndTheSelectedRowsWantedTextStaysWhite) {
  constexpr uint16_t Underline = 0x1234;
  const LoadedFonts fonts;
  // The picture is 120 x 10, larger than the strip in both directions, so drawing all of it would
  // colour the two pixels that are checked to be free of it.
  const ScopedMenuPictures pictures(
      {}, {{"Life07", BuildCachePicEntry(120, 10, std::vector<uint16_t>(120 * 10, Underline))}});
  Surface frame{800, 600};
  // Drawing goes through the global BackSurface, here a local surface. The pointer is set back to
  // null at the end because frame dies with the test.
  BackSurface = &frame;
  CardBodies::TOffer offer;
  offer.Seller = 1, offer.Points = 1, offer.Days = 2, offer.Price = 10;
  offer.WantedId = 48012, offer.WantedCount = 1;
  offer.Name = "s1";
  FTable.Dispatch(*StageCtrl, 169, CardBodies::OffersBody({offer}));
  Tzov_MonthCard_info_type& m = *Zov_MonthCard_info_type;
  const int32_t rowY = m.FTop + 80;
  Frame(m.FLeft + 60, rowY + 5);
  MenuHandler->MouseDown(0, 0, m.FLeft + 60, rowY + 5);
  MenuHandler->MouseUp(0, 0, m.FLeft + 60, rowY + 5);
  ASSERT_EQ(m.FSelected, 0);
  // Wiping the surface removes what was drawn while the mouse was on the row. The pixels checked
  // below therefore come from the one frame with the mouse at 0,0.
  frame.Fill(0);
  Frame(0, 0);
  // Measured from x 332, column 10 lies within the 86 and column 90 past them.
  EXPECT_EQ(frame.Pixel(332 + 10, 475), Underline);
  EXPECT_NE(frame.Pixel(332 + 90, 475), Underline) << "past the strip's 86 columns";
  EXPECT_NE(frame.Pixel(332 + 10, 477), Underline) << "below its 2 rows";
  // The 32 x 16 box covers the row's two characters. Counting white (0xFFFF) and yellow (0xFFE0)
  // pixels in it keeps the test independent of the glyphs' shapes.
  int32_t white = 0, yellow = 0;
  for (int32_t y = rowY; y < rowY + 16; ++y)
    for (int32_t x = m.FLeft + 416; x < m.FLeft + 448; ++x) {
      white += frame.Pixel(x, y) == 0xFFFF;
      yellow += frame.Pixel(x, y) == 0xFFE0;
    }
  EXPECT_GT(white, 0);
  EXPECT_EQ(yellow, 0);
  BackSurface = nullptr;
}

TEST_F(CardMarket, TheThumbFollowsTheScrollingAndADragSetsTheTopOffset) {
  ReceiveOffers(20);
  Tzov_MonthCard_info_type& m = *Zov_MonthCard_info_type;
  Twb_ScrollButton& thumb = *m.FThumb;
  for (int i = 0; i < 3; ++i) m.ScrollDown();
  // The thumb travels 303 pixels down from 42 over the 6 possible offsets. At offset 3 that is 42
  // + 909 / 6 = 42 + 151 = 193 in whole numbers.
  EXPECT_EQ(thumb.FTop, 42 + 303 * 3 / 6);
  // Dragged to the bottom: the last fourteen rows.
  thumb.MouseDown(0, 0, m.FTop + thumb.FTop);
  // The mouse goes past the end of the track on purpose: the thumb must stop at 42 + 303 = 345,
  // which maps back to the last offset, 6.
  thumb.MouseDrag(0, 0, m.FTop + 400);
  thumb.MouseUp(0, 0, m.FTop + 400);
  EXPECT_EQ(thumb.FTop, 345);
  EXPECT_EQ(m.FTopOffset, 6);
  EXPECT_EQ(m.RowText(0), "1.s7");
  // Fourteen offers or fewer: the thumb stays at the top.
  ReceiveOffers(14);
  // With fourteen offers the range 14 - 14 is 0, so the thumb's place cannot be scaled by it and
  // has to be the fixed top.
  m.ScrollUp();
  EXPECT_EQ(thumb.FTop, 42);
}

TEST_F(CardMarket, ASellerNameLongerThanItsRoomIsCut) {
  CardBodies::TOffer o;
  o.Name = std::string(16, 'n');
  // The record claims 200 bytes while the name has 16. The reader must stop at the room's end, and
  // Kind is checked as well to show that the false length does not disturb another field.
  o.NameLength = 200;
  o.Kind = 1;
  FTable.Dispatch(*StageCtrl, 169, CardBodies::OffersBody({o}));
  ASSERT_EQ(Zov_MonthCard_info_type->FOffers.size(), 1u);
  EXPECT_EQ(Zov_MonthCard_info_type->FOffers[0].SellerName, std::string(16, 'n'));
  EXPECT_EQ(Zov_MonthCard_info_type->FOffers[0].Kind, 1);
}

TEST_F(CardMarket, CancellingWithoutAnOwnOfferKeepsTheWindow) {
  // The sellers are 500 to 502 and the own man is 1001, so no offer is his and the click must end
  // in a notice without a request.
  ReceiveOffers(3, 500);
  Zov_MonthCard_info_type->CancelSaleClick();
  EXPECT_EQ(Notices(), Strings{GB("你并未贩卖储值卡")});
  EXPECT_TRUE(Zov_MonthCard_info_type);
  EXPECT_TRUE(Requests().empty());
  ReceiveOffers(1, 1001);  // the own man's id
  Zov_MonthCard_info_type->CancelSaleClick();
  // The cancel request is two bytes long and names neither seller nor offer.
  EXPECT_EQ(Requests(), Strings{Hex("9B 3C")});
  EXPECT_FALSE(Zov_MonthCard_info_type);
}

TEST_F(CardMarket, BuyingNeedsASelectionAndTheMoney) {
  ReceiveOffers(2);
  Zov_MonthCard_info_type->BuyClick();
  EXPECT_EQ(Notices(), Strings{GB("请选择欲购买的储值卡")});
  // Index 1 is the second offer, whose seller is 2; the request below carries that seller id as 02
  // 00 00 00, low byte first.
  Zov_MonthCard_info_type->FSelected = 1;
  OwnRole->FMoney = 9;
  Zov_MonthCard_info_type->BuyClick();
  EXPECT_EQ(Notices(), Strings{GB("金额或所需物品数量不足")});
  // The price is 10, so 9 is refused and exactly 10 is enough.
  OwnRole->FMoney = 10;
  Zov_MonthCard_info_type->BuyClick();
  EXPECT_EQ(Requests(), Strings{Hex("9B 3D 02 00 00 00")});
}

TEST_F(CardMarket, TheSaleRewritesShortNumbersAndRefusesMalformedOnes) {
  const std::string own = Hex("E9 03 00 00");  // the own man 1001
  // Money 100 is 64 00 00 00, low byte first; the seven bytes after it stay zero because these
  // sales name no wanted item.
  const std::string moneyOnly = Hex("64 00 00 00 00 00 00 00 00 00 00");
  // A short number is two letters and digits that get padded to eight: "ab12" becomes
  // "ab00000012", and the blank in "ab 7" is taken as padding too. A letter among the digits is
  // refused. Sixteen characters go out under sub-code 41 instead of 3B and need a sixteen
  // character password, so twelve are refused; the short form accepts nine and refuses eight.
  const struct {
    const char *Number, *Password;
    std::string Request;  // empty: refused with the notice
  } cases[] = {
      {"ab12", "123456789", Hex("9B 3B") + own + "ab00000012" + "123456789" + moneyOnly},
      {"ab 7", "123456789", Hex("9B 3B") + own + "ab00000007" + "123456789" + moneyOnly},
      {"abx1", "123456789", ""},
      {"0123456789abcdef", "0123456789ABCDEF", Hex("9B 41") + own + "0123456789abcdef0123456789ABCDEF" + moneyOnly},
      {"0123456789abcdef", "0123456789AB", ""},
      {"ab12", "12345678", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Number + std::string(" ") + c.Password);
    Sell(c.Number, c.Password, "", "", "100");
    EXPECT_EQ(Requests(), c.Request.empty() ? Strings{} : Strings{c.Request});
    EXPECT_EQ(Notices(), c.Request.empty() ? Strings{GB("请输入正确数字")} : Strings{});
    // An accepted sale closes the window; a refused one keeps it open for correction.
    EXPECT_EQ(!Zov_InputPriceForm, !c.Request.empty());
  }
}

TEST_F(CardMarket, TheSaleChecksTheWantedItemAndTheAmounts) {
  // UseType 1 may be traded and 3 may not, which gives one name for each side of the check.
  Item(5001, 30, "好刀").UseType = 1;
  Item(5002, 30, "坏刀").UseType = 3;
  // The names are looked up among the table's rows in use.
  const uint16_t rows = ItemRowCount;
  ItemRowCount = std::max({ItemRowCount, GetItemRow(5001), GetItemRow(5002)});
  // The amounts are one above their limits, 65001 and 6000001. A count without a name, a name
  // without a count, and a sale that asks for nothing are each refused with a notice of their own
  // or the number notice.
  const struct {
    const char *Name, *Count, *Money, *Notice;
  } cases[] = {
      {"无名", "1", "", "无此样物品,请输入正确的物品名称"}, {"坏刀", "1", "", "此样物品不能交易"},
      {"", "3", "", "请输入物品名称"}, {"好刀", "", "5", "请输入正确数字"}, {"", "", "", "请输入正确数字"},
      {"好刀", "65001", "", "交易数量不能超过 65000"}, {"", "", "6000001", "交易金额不能超过 6000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Notice);
    Sell("ab12", "123456789", GB(c.Name), c.Count, c.Money);
    EXPECT_EQ(Notices(), Strings{GB(c.Notice)});
    EXPECT_TRUE(Requests().empty());
  }
  // The row count is global, so it is put back for the tests that follow.
  ItemRowCount = rows;
}

TEST_F(CardMarket, OnlyAGameMasterHasTheResendButtonWhichQueuesTheLastSaleAgain) {
  OwnRole->FGameMaster = 0;
  EXPECT_EQ(MadeAndRegistered(Zov_InputPriceForm).FResendButton, nullptr);
  // The window is thrown away before the flag changes, so that the next one is built with
  // FGameMaster at 1.
  MenuHandler->RemoveForm(Zov_InputPriceForm.get());
  Zov_InputPriceForm.reset();

  OwnRole->FGameMaster = 1;
  Sell("ab12", "123456789", "", "", "100");
  // The first sale's request is kept, since the resend must produce the same bytes without any
  // field being filled again.
  const Strings sent = Requests();
  ASSERT_EQ(sent.size(), 1u);
  Tzov_InputPriceForm& again = MadeAndRegistered(Zov_InputPriceForm);
  ASSERT_NE(again.FResendButton, nullptr);
  again.FResendButton->MouseDown(0, 0, 0);
  EXPECT_EQ(Requests(), sent);
  OwnRole->FGameMaster = 0;
  // FLastSale is static and outlives the window, so it is emptied here and does not reach later
  // tests.
  Tzov_InputPriceForm::FLastSale.clear();
}

}  // namespace

namespace {

TEST_F(CardMarket, TheResultsOfASaleACancelAndAPurchaseAreNoticed) {
  const struct {
    uint8_t SubCode, Result;
    const char* Notice;  // nullptr: none
  } cases[] = {{106, 1, "储值卡贩卖成功"},     {106, 5, "卖卡数量超过1张"}, {106, 6, nullptr},
               {107, 2, "取消贩卖储值卡失败"}, {108, 1, "购买储值卡成功"}, {108, 3, "储值卡卡号"},
               {108, 0, nullptr},                {108, 4, nullptr}};
  for (const auto& c : cases) {
    // The trace number joins both codes, for example 106 and 5 as 10605.
    SCOPED_TRACE(int(c.SubCode) * 100 + c.Result);
    FTable.Dispatch(*StageCtrl, 169, CardBodies::CardResultBody(c.SubCode, c.Result));
    if (c.Notice) {
      // The colour is read before Notices() is called, because that call empties the queue;
      // otherwise the second case would find two entries.
      ASSERT_EQ(QueuedNotices().size(), 1u);
      EXPECT_EQ(QueuedNotices()[0].Colour, 0) << "the ordinary notice colour";
    }
    EXPECT_EQ(Notices(), c.Notice ? Strings{GB(c.Notice)} : Strings{});
  }
}

}  // namespace
