// The card collection window: its two files, the progress from the card
// flags, the carried cards, adding a card and claiming a set's reward, the
// bonus page's marks and the set list's selection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/card_system.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "testkit/own_role_fixture.h"
#include "testkit/reward_files.h"
#include "testkit/scroll_bar_driver.h"
#include "testkit/toolkit_harness.h"
#include "testkit/wire_frames.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_listbox.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_scroll.h"

namespace {

constexpr uint16_t Dragon = 16101, Tiger = 16102, Crane = 16103;

TCardSetEntry Set(uint16_t Id, const std::string& Name, std::vector<uint16_t> Cards) {
  TCardSetEntry e;
  e.SetId = Id;
  e.Name = Name;
  for (size_t s = 0; s < Cards.size(); ++s) e.Cards[s] = Cards[s];
  return e;
}

TCardBonusRecord Bonus(uint16_t Sets, uint8_t Attribute) {
  TCardBonusRecord b;
  b.Sets = Sets;
  b.Attribute1 = Attribute;
  b.Value1 = 5;
  return b;
}

class CardWindow : public OwnRoleFixture {
protected:
  void SetUp() override {
    OwnRoleFixture::SetUp();
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    MsgSender = std::make_unique<Twb_MsgSender>(*Commute);  // the stage made its own connection
    OKCancelForm = std::make_unique<Twb_OKCancelForm>();
    MenuHandler->AddForm(OKCancelForm.get());
    Item(Dragon, 44).Name.Assign(GB("青龙卡"));
    Item(Tiger, 44).Name.Assign(GB("白虎卡"));
    Item(Crane, 44).Name.Assign("Crane" + GB("卡"));
  }
  void TearDown() override {
    if (CardSystem) MenuHandler->RemoveForm(CardSystem.get());
    CardSystem.reset();
    MenuHandler->RemoveForm(OKCancelForm.get());
    OKCancelForm.reset();
    StageCtrl.reset();
    OwnRoleFixture::TearDown();
  }
  TCard_System& Open(std::vector<TCardSetEntry> Sets, std::vector<TCardBonusRecord> Bonuses = {}) {
    if (CardSystem) MenuHandler->RemoveForm(CardSystem.get());
    CardSystem = std::make_unique<TCard_System>(std::move(Sets), std::move(Bonuses));
    MenuHandler->AddForm(CardSystem.get());
    CardSystem->Open();
    return *CardSystem;
  }
  void Collect(int32_t Number) { StageCtrl->SetFlagB(Number, true); }
  ToolkitHarness H;
};

}  // namespace

TEST(CardFiles, ShortStringsNumbersAndCounts) {
  TCardSetEntry e = Set(12, "abc", {Dragon, 0, Tiger});
  e.Reward1Code = 30001;
  e.Reward1Count = 3;
  e.Money = 4000000000u;
  e.Description = std::string(160, 'd');
  std::vector<TCardSetEntry> sets;
  ASSERT_TRUE(ReadCardSets(CardSetFileBytes({e}), sets));
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0].SetId, 12);
  EXPECT_EQ(sets[0].Name, "abc");
  EXPECT_EQ(sets[0].Cards[2], Tiger);
  EXPECT_EQ(sets[0].Reward1Count, 3);
  EXPECT_EQ(sets[0].Money, 4000000000u);
  EXPECT_EQ(sets[0].Description.size(), 160u);
  // Numbers that do not fit their field or are no numbers read as 0; a
  // length byte beyond its slot counts the slot.
  std::string bytes = CardSetFileBytes({e});
  const size_t record = 4;
  bytes.replace(record + 0, 6, CardShortStringSlot("70000", 5));         // set id above 16 bits
  bytes.replace(record + 192, 11, CardShortStringSlot("256", 10));       // reward count above a byte
  bytes.replace(record + 27, 11, CardShortStringSlot("12a", 10));        // card 1 no number
  bytes.replace(record + 225, 21, CardShortStringSlot("-5", 20));        // money negative
  bytes.replace(record + 6, 21, CardShortStringSlot("abc", 20, 250));    // name length beyond its slot
  ASSERT_TRUE(ReadCardSets(bytes, sets));
  EXPECT_EQ(sets[0].SetId, 0);
  EXPECT_EQ(sets[0].Reward1Count, 0);
  EXPECT_EQ(sets[0].Cards[0], 0);
  EXPECT_EQ(sets[0].Money, 0u);
  EXPECT_EQ(sets[0].Name.size(), 20u);
  // Counts the bytes cannot hold.
  EXPECT_FALSE(ReadCardSets(CardSetFileBytes({e}, 2), sets));
  EXPECT_TRUE(sets.empty());
  std::vector<TCardBonusRecord> bonuses;
  EXPECT_FALSE(ReadCardBonuses(CardBonusFileBytes({Bonus(1, 1)}, 60000), bonuses));
  ASSERT_TRUE(ReadCardBonuses(CardBonusFileBytes({Bonus(3, 23)}), bonuses));
  EXPECT_EQ(bonuses[0].Sets, 3);
  EXPECT_EQ(CardAttributeName(23), GB("抗一般毒"));
  EXPECT_EQ(CardAttributeName(24), "");
  EXPECT_EQ(CardAttributeName(0), "");
}

TEST(CardSearch, AsciiLettersIgnoreCaseOnCharacterStarts) {
  EXPECT_TRUE(ContainsIgnoringAsciiCase("Crane" + GB("卡"), "cRANE"));
  EXPECT_FALSE(ContainsIgnoringAsciiCase(GB("卡"), GB("卡").substr(1)));
  // The second byte of one character and the first of the next do not match.
  const std::string pair = GB("青龙");
  EXPECT_FALSE(ContainsIgnoringAsciiCase(pair, pair.substr(1, 2)));
}

TEST_F(CardWindow, AddingACardAsksForItsHigherSlotAndSendsTheSelectedSet) {
  Open({Set(3, "A", {Dragon, Tiger, 0, 0, Dragon})});
  Put(3, 0, Dragon);
  H.Frame();
  TCard_ItemImage* cell = CardSystem->FBagOrder[0];
  ASSERT_EQ(cell->FCode, Dragon);
  ASSERT_TRUE(cell->FVisible);
  cell->DblClick();
  ASSERT_TRUE(OKCancelForm->FVisible);
  EXPECT_EQ(OKCancelForm->FAnswerTag, 5);
  OKCancelForm->OKClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("0C 05 03 00 05")});
  ClearSent();
  // Slot 5 of set 3 (id 3) is collected: the card is in the set already.
  Collect((3 - 1) * 16 + 5);
  cell->DblClick();
  EXPECT_EQ(LastNotice(), GB("青龙卡已经存在于A中"));
  // The set's own cards and the rewards take no double click.
  const size_t notices = Notices().size();
  CardSystem->FSetCells[0]->DblClick();
  CardSystem->FRewardCells[0]->DblClick();
  EXPECT_EQ(Notices().size(), notices);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(CardWindow, ProgressCompletionAndTheClaim) {
  // Set index 1 (id 2) complete by both formulas; an empty set; set index
  // 2 (id 7) with one card of two.
  Open({Set(1, "Empty", {}), Set(2, "Pair", {Dragon, Tiger}), Set(7, "Half", {Crane, Tiger})});
  Collect(16 + 1);
  Collect(16 + 2);
  Collect(32 + 1);
  EXPECT_EQ(CardSystem->CountCompletedSets(), 2);
  EXPECT_EQ(CardSystem->SetLineText(0), "Empty");  // no figures
  EXPECT_EQ(CardSystem->SetLineText(1), "Pair");
  EXPECT_NE(CardSystem->SetLineText(2).find("1/2"), std::string::npos);
  CardSystem->FSetList->FItemIndex = 1;
  CardSystem->ClaimSetReward();
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("0C 04 02 00")});
  ClearSent();
  StageCtrl->SetFlagC(2, true);
  CardSystem->ClaimSetReward();
  EXPECT_EQ(LastNotice(), GB("奖励已经领过了"));
  // The claim counts by the set id: id 7's cards are flags 97 and 98.
  CardSystem->FSetList->FItemIndex = 2;
  CardSystem->ClaimSetReward();
  EXPECT_EQ(LastNotice(), GB("套卡尚未搜集完成"));
  Collect(96 + 1);
  Collect(96 + 2);
  CardSystem->ClaimSetReward();
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("0C 04 07 00")});
  // A set id beyond the flags counts as unset rather than failing.
  Open({Set(0, "Zero", {Dragon}), Set(500, "Far", {Dragon})});
  CardSystem->ClaimSetReward();
  EXPECT_EQ(LastNotice(), GB("套卡尚未搜集完成"));
}

TEST_F(CardWindow, BonusLinesTurnGoldUpToTheFirstUnmetRecord) {
  Open({Set(1, "A", {}), Set(2, "B", {Dragon})}, {Bonus(1, 1), Bonus(5, 2), Bonus(1, 3)});
  CardSystem->ShowBonusPage();
  H.Frame();
  const std::vector<std::string>& lines = CardSystem->FBonusList->FLines;
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].rfind("[[[fontcolor=Gold]]]", 0), 0u);
  EXPECT_EQ(lines[1].find("[[["), std::string::npos);
  EXPECT_EQ(lines[2].find("[[["), std::string::npos);  // needs fewer, yet after the unmet one
  EXPECT_EQ(lines[2], GB("完成  1套　最大神+5"));
}

TEST_F(CardWindow, TheBonusListKeepsItsRowsPlainUnderTheMouse) {
  Open({Set(1, "A", {Dragon})}, {Bonus(5, 2)});
  CardSystem->ShowBonusPage();
  H.Tick();
  TScrollListBox& list = *CardSystem->FBonusList;
  // The ink of the "5" after "完成" and two blanks, in the list's own red.
  const TPoint o = list.ParentOrigin();
  const int32_t x = o.X + list.FLeft + 20 + 6 * 8 + SyntheticGlyphInk::SmallLeft;
  const int32_t y = o.Y + list.FTop + 10 + SyntheticGlyphInk::SmallTop;
  H.Move(x, y);
  H.Frame();
  H.Frame();
  EXPECT_EQ(MenuHandler->FHovered, &list);
  EXPECT_EQ(H.Pixel(x, y), list.FTextColor);
}

TEST_F(CardWindow, TheSelectionThroughPagesAndSearches) {
  Open({Set(1, "A", {Dragon}), Set(2, "B", {Tiger}), Set(3, "C", {Crane})});
  CardSystem->FSetList->FItemIndex = 2;
  CardSystem->ShowBonusPage();
  CardSystem->ShowSetsPage();
  EXPECT_EQ(CardSystem->FSetList->FItemIndex, 2);
  CardSystem->FSearchEditor->SetText("crane");
  CardSystem->SearchSets();
  ASSERT_EQ(CardSystem->FLineSets, std::vector<int32_t>{2});
  EXPECT_EQ(CardSystem->FSetList->FItemIndex, 0);
  EXPECT_EQ(CardSystem->GetSelectedSet()->SetId, 3);
  // The search's lines are gone from the set page: line 0 again.
  CardSystem->FSetList->FItemIndex = 2;
  CardSystem->FSearchEditor->SetText("none");
  CardSystem->SearchSets();
  EXPECT_EQ(LastNotice(), GB("找不到需要none的套组"));
  EXPECT_EQ(CardSystem->FLineSets.size(), 3u);
  EXPECT_EQ(CardSystem->FSetList->FItemIndex, 0);
}

TEST_F(CardWindow, HoldingTheBagBarBringsTheLastCardsToTheGridsFoot) {
  int32_t put = 0;
  for (const int32_t cards : {19, 22, 25, 300}) {
    for (; put < cards; ++put) Put(3, put, Dragon);
    Open({Set(1, "A", {Dragon})});
    H.Frame();
    HoldTrackToEnd(*CardSystem->FBagScroll);
    H.Frame();
    // The last card is shown, with at most one empty row of the four below it.
    const TCard_ItemImage& last = *CardSystem->FBagOrder[size_t(cards - 1)];
    EXPECT_TRUE(last.FVisible) << cards;
    const int32_t row = (last.FDrawY - CardSystem->FTop - 320) / 40;
    EXPECT_GE(row, cards > 20 ? 2 : 0) << cards;
    EXPECT_LE(row, 3) << cards;
  }
}

TEST_F(CardWindow, OnlyTheFirst300BagSlotsShowAndTheGridStopsAtTheLastCell) {
  Open({Set(1, "A", {Dragon})});
  Put(3, 299, Tiger);
  Put(3, 300, Dragon);
  H.Frame();
  EXPECT_EQ(CardSystem->FBagCells[0]->FCode, Tiger);
  EXPECT_EQ(CardSystem->FBagCells[1]->FCode, 0);
  // Scrolled past the last cells: nothing shows.
  CardSystem->FBagScroll->FTopIndex = 59;  // display indices 295-314
  H.Frame();
  for (TCard_ItemImage* cell : CardSystem->FBagCells) EXPECT_FALSE(cell->FVisible);
  CardSystem->FBagScroll->FTopIndex = 0;
  CardSystem->SortBagCards();
  H.Frame();
  EXPECT_TRUE(CardSystem->FBagOrder[0]->FVisible);
}
