// Message 151's ball cards: the trade switch picks the window a count list
// fills, a stored card adds a character or opens the free choice, and the
// partner's steps reach the trade window.
#include <gtest/gtest.h>

#include <string>

#include "events/lottery_words.h"
#include "events/word_cards.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "testkit/own_role_fixture.h"
#include "testkit/toolkit_harness.h"
#include "testkit/wire_frames.h"
#include "ui/b_listbox.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"

namespace {

// Feeds message bodies written as hex to the handler and reads the windows it makes.
class BallCards : public OwnRoleFixture {
protected:
  void TearDown() override {
    // The forms leave the menu handler before they are freed, so it keeps no pointer to them.
    for (Twb_Form* w : std::initializer_list<Twb_Form*>{ChangeGiftForm.get(), ChangeWordForm.get(), ChooseWordForm.get()})
      if (w) MenuHandler->RemoveForm(w);
    ChangeGiftForm.reset();
    ChangeWordForm.reset();
    ChooseWordForm.reset();
    // The switch is global: a 1 left here would send the next test's count list to the trade
    // window.
    BallCardTradeMode = 0;
    OwnRoleFixture::TearDown();
  }
  void Receive(const char* Hexes) { HandleWordCardMessage(Hex(Hexes)); }
  ToolkitHarness H;
};

}  // namespace

TEST_F(BallCards, TheSwitchPicksTheWindowOfACountList) {
  // Sub-code 11, character 2, count 7 with the low byte first; the character's entry is 1.
  Receive("0B 02 07 00");
  ASSERT_TRUE(ChangeGiftForm);
  EXPECT_TRUE(ChangeGiftForm->FVisible);
  EXPECT_EQ(ChangeGiftForm->FOwned[1], 7);
  EXPECT_FALSE(ChangeWordForm);
  BallCardTradeMode = 1;
  Receive("0B 02 03 00");
  ASSERT_TRUE(ChangeWordForm);
  EXPECT_EQ(ChangeWordForm->FOwned[1], 3);
  // The second list went to the trade window alone, so the gift window keeps its 7.
  EXPECT_EQ(ChangeGiftForm->FOwned[1], 7);
}

TEST_F(BallCards, StoredCards) {
  Receive("0C 01 03");
  ASSERT_TRUE(ChangeGiftForm);
  EXPECT_EQ(ChangeGiftForm->FOwned[2], 1);
  EXPECT_EQ(LastNotice(), GB("储值成功，您得到一个「") + LotteryWordName(2) + GB("」"));
  Receive("0C 01 12");  // character 18: the free choice
  EXPECT_TRUE(ChooseWordForm);
  Receive("0C 02 00");
  EXPECT_EQ(LastNotice(), GB("彩球卡储值失败"));
}

TEST_F(BallCards, ThePartnersSteps) {
  Receive("12");  // no window: nothing
  EXPECT_FALSE(ChangeWordForm);
  // The skipped entry does not end the list: character 3 after it still gets its count of 1.
  Receive("11 02 04 00 17 09 00 03 01 00");  // character 23 skipped
  ASSERT_TRUE(ChangeWordForm);
  EXPECT_EQ(ChangeWordForm->FLists[1]->GetItem(1).Text, LotteryWordName(1) + "x 4");
  EXPECT_EQ(ChangeWordForm->FLists[1]->GetItem(2).Text, LotteryWordName(2) + "x 1");
  // A new list replaces the old one, so character 2, now missing, falls back to 0.
  Receive("11 03 02 00");
  EXPECT_EQ(ChangeWordForm->FLists[1]->GetItem(1).Text, LotteryWordName(1) + "x 0");
  // Sub-code 22 with 10 27 00 00, low byte first: 0x2710 is 10000.
  Receive("16 10 27 00 00");
  EXPECT_EQ(ChangeWordForm->FMoneyLabels[1]->FCaption, "10000");
  Receive("12");
  EXPECT_EQ(LastNotice(), GB("对方已经再度确认了"));
  EXPECT_EQ(ChangeWordForm->FTradeImages[1]->FSourceRect.Left, ChangeWordForm->FTradeImages[1]->FWidth);
  Receive("13 01");
  EXPECT_FALSE(ChangeWordForm);
  EXPECT_EQ(LastNotice(), GB("交易成功"));
}
