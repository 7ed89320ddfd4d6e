// The lottery character windows: the gift rules and the exchange body, the
// pages, the free choice of a stored card, and the trade window's offers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/lottery_words.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "testkit/menu_pictures.h"
#include "testkit/own_role_fixture.h"
#include "testkit/toolkit_harness.h"
#include "testkit/wire_frames.h"
#include "ui/b_combo.h"
#include "ui/b_listbox.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"

namespace {

using TTriples = TB_ChangeGiftForm::TTriples;

// The three windows live in global slots, so TearDown has to empty them or one test's window would
// carry over into the next.
class LotteryWindows : public OwnRoleFixture {
protected:
  void TearDown() override {
    // Each window leaves the menu handler before it is freed, so the handler keeps no pointer to
    // it.
    for (Twb_Form* w : std::initializer_list<Twb_Form*>{ChangeGiftForm.get(), ChangeWordForm.get(), ChooseWordForm.get()})
      if (w) MenuHandler->RemoveForm(w);
    ChangeGiftForm.reset();
    ChangeWordForm.reset();
    ChooseWordForm.reset();
    OwnRoleFixture::TearDown();
  }
  // The gift window with these allocated counts (rows 0-21).
  TB_ChangeGiftForm& Gifts(std::vector<std::pair<int32_t, int32_t>> Allocated) {
    TB_ChangeGiftForm::EnsureCreated();
    // The window may still exist from the case before, so old allocations are wiped first. Writing
    // FAllocated directly also spares the test from setting owned counts.
    for (int32_t r = 0; r < LotteryRows; ++r) ChangeGiftForm->FAllocated[r] = 0;
    for (const auto& [row, count] : Allocated) ChangeGiftForm->FAllocated[row] = count;
    return *ChangeGiftForm;
  }
  static std::vector<std::pair<int32_t, int32_t>> Each(std::vector<int32_t> Rows, int32_t Count = 1) {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const int32_t r : Rows) out.emplace_back(r, Count);
    return out;
  }
  static std::vector<int32_t> Verse() {
    std::vector<int32_t> rows;
    for (int32_t r = 0; r < 14; ++r) rows.push_back(r);
    return rows;
  }
  ToolkitHarness H;
};

}  // namespace

TEST_F(LotteryWindows, GiftRules) {
  auto verse = Each(Verse());
  // Row 2 at seven pays for its place in the verse and for the six extra. The gift sends these as
  // two triples, (2, 1) and later (2, 6), not as one of seven.
  auto verseRowTwoAtSeven = verse;
  verseRowTwoAtSeven[2].second = 7;
  struct Case {
    const char* Name;
    int32_t Gift;
    std::vector<std::pair<int32_t, int32_t>> Allocated;
    TTriples Sent;  // empty: refused
  } cases[] = {
      {"gift 0: the verse and six more from one row", 0, verseRowTwoAtSeven,
       [&] {
         TTriples t = Each(Verse());
         t.emplace_back(2, 6);
         return t;
       }()},
      {"gift 0 without the six", 0, verse, {}},
      {"gift 1", 1, verse, Each(Verse())},
      {"gift 2", 2, Each({5, 6, 12, 13}), Each({5, 6, 12, 13})},
      {"gift 6: row 3 at four and two others", 6, {{3, 4}, {0, 1}, {1, 1}}, {}},
      {"gift 6: row 3 at four and three others", 6, {{3, 4}, {0, 1}, {1, 1}, {2, 1}}, {{3, 4}, {0, 1}, {1, 1}}},
      {"gift 6: row 3 at six", 6, {{3, 7}}, {{3, 6}}},
      {"gift 7 through the wrap", 7, Each({11, 12, 13, 0, 1}), Each({11, 12, 13, 0, 1})},
      {"gift 7 through the wrap, a row later", 7, Each({12, 13, 0, 1, 2}), Each({12, 13, 0, 1, 2})},
      {"gift 7: four in a row", 7, Each({0, 1, 2, 3}), {}},
      {"gift 9: the first four", 9, Each({1, 4, 6, 8, 9}), Each({1, 4, 6, 8})},
      {"gift 10: one row at nine", 10, {{5, 9}}, {{5, 4}}},
      {"gift 11", 11, {{14, 2}}, {{14, 1}}},
      {"gift 18", 18, {{21, 1}}, {{21, 1}}},
      {"gift 18 without row 21", 18, {{20, 1}}, {}},
  };
  // A gift sends what its rule takes, not all that is allocated: gift 10 sends 4 of the 9 in row
  // 5. For the gifts in this table an empty list means refusal, so CheckGiftRule has to agree with
  // it.
  for (const Case& c : cases) {
    EXPECT_EQ(Gifts(c.Allocated).GiftTriples(c.Gift), c.Sent) << c.Name;
    EXPECT_EQ(ChangeGiftForm->CheckGiftRule(c.Gift), !c.Sent.empty()) << c.Name;
  }
}

TEST_F(LotteryWindows, TheExchangeBodyLowersTheAllocation) {
  auto verse = Each(Verse());
  verse[2].second = 7;
  Gifts(verse).ExchangeConfirmed(true, 0);
  // The third byte is the gift's code, 01 for gift 0. Characters also count from 1, so row 2
  // appears as 03.
  std::string body = Hex("A2 02 01");
  for (int32_t r = 0; r < 14; ++r) body += char(r + 1) + Hex("01 00");
  body += Hex("03 06 00");
  EXPECT_EQ(Sent(), std::vector<std::string>{body});
  // Row 2 reaches 0 only if both of its triples are subtracted: 7 - 1 - 6.
  for (int32_t r = 0; r < 14; ++r) EXPECT_EQ(ChangeGiftForm->FAllocated[r], 0) << r;
  ClearSent();
  // The golden tool set: the tool's code.
  Gifts(Each({5, 6, 12, 13})).ExchangeConfirmed(true, TB_ChangeGiftForm::ToolTag + 2);
  // Tool 2 goes out as code 0C, and rows 5, 6, 12 and 13 as characters 06, 07, 0D and 0E with a
  // count of 1 each.
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("A2 02 0C 06 01 00 07 01 00 0D 01 00 0E 01 00")});
  ClearSent();
  // No longer met when confirmed: nothing sent, nothing lowered.
  Gifts({{5, 1}}).ExchangeConfirmed(true, 2);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(ChangeGiftForm->FAllocated[5], 1);
  ChangeGiftForm->ExchangeConfirmed(false, 11);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(LotteryWindows, CountsAllocationAndPages) {
  TB_ChangeGiftForm::EnsureCreated();
  TB_ChangeGiftForm& w = *ChangeGiftForm;
  w.FillCounts(Hex("01 05 00 17 09 00 16 02 01 00 07 00"));  // 23 skipped, 0 ends
  EXPECT_EQ(w.FOwned[0], 5);
  EXPECT_EQ(w.FOwned[21], 0x0102);
  // The 07 follows the ending 0, so it must not be read as a count for row 6 or any other row.
  EXPECT_EQ(w.FOwned[6], 0);
  w.Allocate(0);
  w.Allocate(0);
  w.Deallocate(0);
  // Allocating moves a character from owned to allocated, so the two always add up to the 5
  // received: 4 and 1 here, 5 and 0 after the reset.
  EXPECT_EQ(w.FOwned[0], 4);
  EXPECT_EQ(w.FAllocated[0], 1);
  EXPECT_EQ(w.FAllocatedLabels[0]->FCaption, "1");
  w.ResetAllocation();
  EXPECT_EQ(w.FOwned[0], 5);
  w.PrevPage();
  EXPECT_EQ(w.FPage, 0);
  for (int i = 0; i < 5; ++i) w.NextPage();
  EXPECT_EQ(w.FPage, 3);
  // Page 3 begins at row 3 * 7 = 21, the last of the 22 rows, so it shows a single line.
  for (int32_t r = 0; r < LotteryRows; ++r) EXPECT_EQ(bool(w.FNameLabels[r]->FVisible), r == 21) << r;
}

TEST_F(LotteryWindows, TheFreeChoiceSendsTheCharacterAndUsesAStoredCard) {
  TB_ChangeGiftForm::EnsureCreated();
  // 12 hex is character 18, which is row 17, the stored ball card. The gift window must exist, as
  // its count is the one used up.
  ChangeGiftForm->FillCounts(Hex("12 03 00"));  // row 17 at 3
  TB_ChooseWordForm::Open();
  ASSERT_TRUE(ChooseWordForm);
  // With no name chosen the click only brings a notice and leaves the window open.
  ChooseWordForm->OkClicked();
  EXPECT_EQ(LastNotice(), GB("请选择所要的字"));
  EXPECT_TRUE(ChooseWordForm);
  ChooseWordForm->FCombo->SetText(LotteryWordName(4));
  ChooseWordForm->OkClicked();
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("A2 03 05")});
  EXPECT_EQ(ChangeGiftForm->FOwned[17], 2);
}

TEST_F(LotteryWindows, TheTradeButtonsFollowThePlayersCharacters) {
  const ScopedMenuPictures pictures({"clrball1", "clrball2", "clrball6", "clrball7"});
  struct Case {
    int32_t ChineseType;
    const char *Confirm, *Trade;
  };
  for (const Case& c : {Case{0, "clrball7", "clrball2"}, Case{1, "clrball6", "clrball1"}}) {
    const ScopedChineseChoice choice(c.ChineseType, 2052);
    // The pictures are picked in the constructor, so each character choice needs a freshly built
    // window.
    if (ChangeWordForm) MenuHandler->RemoveForm(ChangeWordForm.get());
    ChangeWordForm.reset();
    TB_ChangeWordForm::EnsureCreated();
    for (int32_t side = 0; side < 2; ++side) {
      EXPECT_EQ(ChangeWordForm->FConfirmImages[side]->FPicture, MenuPictureNumber(c.Confirm)) << c.ChineseType;
      EXPECT_EQ(ChangeWordForm->FTradeImages[side]->FPicture, MenuPictureNumber(c.Trade)) << c.ChineseType;
    }
  }
  // If both names gave the same number, the comparisons above would pass whichever picture was
  // chosen.
  EXPECT_NE(MenuPictureNumber("clrball7"), MenuPictureNumber("clrball6"));
}

TEST_F(LotteryWindows, TheTradeOffers) {
  R().FMoney = 1000;
  TB_ChangeWordForm::EnsureCreated();
  TB_ChangeWordForm& w = *ChangeWordForm;
  w.FillOwnCounts(Hex("03 04 00"));
  EXPECT_EQ(w.FOwned[2], 4);
  EXPECT_EQ(w.FLists[0]->GetItem(2).Text, LotteryWordName(2) + "x 0");  // the lines stay
  // No line selected: nothing.
  w.CountEntered(true, 1);
  EXPECT_TRUE(Sent().empty());
  // Stands in for a press on the line of row 2, since CountEntered works on the selected line.
  w.FLists[0]->FSelected = 2;
  w.CountEntered(true, 5);
  EXPECT_EQ(LastNotice(), GB("数字已超过上限"));
  w.CountEntered(true, 3);
  EXPECT_EQ(w.FLists[0]->GetItem(2).Text, LotteryWordName(2) + "x 3");
  w.CountEntered(true, 0);
  // The refused 5 sent nothing. The 3 went out as character 03 with count 03 00, and the 0 left an
  // empty body.
  EXPECT_EQ(Sent(), (std::vector<std::string>{Hex("A2 06 03 03 00"), Hex("A2 06")}));
  ClearSent();
  w.MoneyEntered(true, 1001);
  w.MoneyEntered(true, 1000);
  // Only the second amount was sent: 1000 is 0x3E8, four bytes with the lowest first.
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("A2 0B E8 03 00 00")});
  EXPECT_EQ(w.FMoneyLabels[0]->FCaption, "1000");
  // Each partner offer replaces every partner line.
  w.ClearList(1);
  w.SetPartnerCount(4, 2);
  w.ClearList(1);
  w.SetPartnerCount(5, 1);
  EXPECT_EQ(w.FLists[1]->GetItem(4).Text, LotteryWordName(4) + "x 0");
  EXPECT_EQ(w.FLists[1]->GetItem(5).Text, LotteryWordName(5) + "x 1");
}

TEST_F(LotteryWindows, AfterTheOwnConfirmTheOfferIsLocked) {
  // AskCount and AskMoney do nothing without this dialog, so the test provides one.
  TextInputForm = std::make_unique<Twb_TextInputForm>();
  MenuHandler->AddForm(TextInputForm.get());
  TB_ChangeWordForm::EnsureCreated();
  TB_ChangeWordForm& w = *ChangeWordForm;
  w.Show();
  const auto pressMoney = [&] {
    const TRect r = w.FMoneyCaptions[0]->ScreenRect();
    H.Move(r.Left + 10, r.Top + 5);
    // Hovering is worked out while painting, so a frame has to run between the move and the press.
    H.Frame();
    H.Press();
    H.Release();
  };
  const auto pressLine = [&] {
    const TRect r = w.FLists[0]->ScreenRect();
    H.Move(r.Left + 40, r.Top + 20);
    H.Frame();
    H.Press();
    H.Release();
  };
  // Proves that the press hits the caption while the offer is open. Without this, the missing
  // dialog after the confirm could just be a missed click.
  pressMoney();
  ASSERT_TRUE(TextInputForm->FVisible);  // asked while the offer is open
  TextInputForm->ModalDisplaced();  // hidden and answered as Cancel
  H.Tick();
  H.Frame();
  ASSERT_FALSE(TextInputForm->FVisible);
  w.Show();
  w.ConfirmClicked(0);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("A2 07")});
  EXPECT_TRUE(w.FTradeImages[0]->FEnabled);
  ClearSent();
  // The same two presses as a player would make; the list and the caption are now disabled, so
  // neither may bring up the dialog.
  pressLine();
  pressMoney();
  EXPECT_FALSE(TextInputForm->FVisible);
  w.TradeClicked(0);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("A2 08")});
  EXPECT_FALSE(w.FTradeImages[0]->FEnabled);
  // This empties the window's slot, so w must not be used from here on.
  w.CloseClicked();
  EXPECT_EQ(Sent().back(), Hex("A2 09"));
  EXPECT_FALSE(ChangeWordForm);
  // TearDown does not cover the dialog, so the test takes it off the handler and frees it itself.
  MenuHandler->RemoveForm(TextInputForm.get());
  TextInputForm.reset();
}
