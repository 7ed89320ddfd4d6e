// The jail list: scrolling and the thumb, the rows a new fill keeps, the
// release-time text, a click by mode and the rescue request.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "social/services/jail_list.h"
#include "testkit/service_bodies.h"
#include "testkit/social_service_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"

namespace {

// Registers the list and the confirm dialog with the fixture's menu handler, so that clicks,
// questions and received messages take their usual paths.
class JailList : public SocialServiceFixture {
protected:
  void SetUp() override {
    // Must come first: the lines below already use MenuHandler.
    SocialServiceFixture::SetUp();
    OKCancelForm = std::make_unique<Twb_OKCancelForm>();
    MenuHandler->AddForm(OKCancelForm.get());
    PureListForm = std::make_unique<Ttul_PureListForm>();
    MenuHandler->AddForm(PureListForm.get());
  }
  void TearDown() override {
    // The windows go before the base fixture takes down what they are registered with.
    PureListForm.reset();
    OKCancelForm.reset();
    SocialServiceFixture::TearDown();
  }
  // Prisoner i gets id 1000 + i and the name P followed by i. The old list is cleared, but FFirst
  // and FSelected carry over from the fill before.
  void Fill(int Count, uint8_t Mode) {
    W().FPrisoners.clear();
    for (int i = 0; i < Count; ++i) W().FPrisoners.push_back({1000 + i, "P" + std::to_string(i), 0});
    W().Fill(Mode);
  }
  Ttul_PureListForm& W() { return *PureListForm; }
  int32_t Thumb() { return W().FThumb->FTop; }
  // A press on visible row r.
  void Click(int32_t Row) { W().MouseDown(0, W().FLeft + 20, W().FTop + 80 + 21 * Row + 5); }
};

// Twelve prisoners in ten rows leave two steps, so each step moves the thumb 172 / 2 = 86 pixels:
// 78, 164, 250.
TEST_F(JailList, ScrollingTwelvePrisoners) {
  Fill(12, Ttul_PureListForm::BailOutMode);
  EXPECT_EQ(W().FVisibleRows, 10);
  EXPECT_EQ(Thumb(), 78);
  W().ScrollDown();
  EXPECT_EQ(W().FFirst, 1);
  EXPECT_EQ(Thumb(), 164);
  W().ScrollDown();
  // The third step is one too many and must change nothing.
  W().ScrollDown();
  EXPECT_EQ(W().FFirst, 2);
  EXPECT_EQ(Thumb(), 250);
  W().ScrollUp();
  EXPECT_EQ(W().FFirst, 1);
  // The thumb dragged to its end stands for the last first row.
  W().FThumb->SetTop(250);
  W().OnThumbDrag();
  EXPECT_EQ(W().FFirst, 2);
  // A new fill of three keeps the first row in range; the arrows do nothing.
  Fill(3, Ttul_PureListForm::BailOutMode);
  // Three prisoners all fit, so the first row falls from 2 to 0 and the thumb returns to its top.
  EXPECT_EQ(W().FFirst, 0);
  EXPECT_EQ(W().FVisibleRows, 3);
  W().ScrollDown();
  W().ScrollUp();
  EXPECT_EQ(W().FFirst, 0);
  EXPECT_EQ(Thumb(), 78);
}

TEST_F(JailList, ReleaseTimeTexts) {
  // Two whole years, which the text drops, then 3 months, 14 days, 5 double-hours and 7 ke. Months
  // and days count from 1, hence 4 and 15; double-hours and ke count from 0.
  EXPECT_EQ(Ttul_PureListForm::ReleaseTimeText(34560 * 2 + 2880 * 3 + 96 * 14 + 8 * 5 + 7),
            " 4" + GB("月") + "15" + GB("日巳时7刻"));
  EXPECT_EQ(Ttul_PureListForm::ReleaseTimeText(0), " 1" + GB("月") + " 1" + GB("日子时0刻"));
  // A negative time counts back from the year's end.
  EXPECT_EQ(Ttul_PureListForm::ReleaseTimeText(-1), "12" + GB("月") + "30" + GB("日亥时7刻"));
}

TEST_F(JailList, JailMaps) {
  EXPECT_EQ(Ttul_PureListForm::JailMapOfIndex(10), 2446);
  EXPECT_EQ(Ttul_PureListForm::JailMapOfIndex(21), 10333);
  EXPECT_EQ(Ttul_PureListForm::JailMapOfIndex(36), 5102);
  EXPECT_EQ(Ttul_PureListForm::JailMapOfIndex(17), -1);
  EXPECT_EQ(Ttul_PureListForm::JailMapOfIndex(55), -1);
  // 9 is in neither table, unlike 17 and 55, which are listed as having no jail.
  EXPECT_EQ(Ttul_PureListForm::JailMapOfIndex(9), 0);
}

TEST_F(JailList, AClickInViewModeOnlySelects) {
  Fill(12, Ttul_PureListForm::ViewMode);
  W().ScrollDown();
  Click(2);
  // Visible row 2 with first row 1 is prisoner 3.
  EXPECT_EQ(W().FSelected, 3);
  EXPECT_FALSE(OKCancelForm->FVisible);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(JailList, ARescueAsksThenSendsAndTheWindowStays) {
  W().FJailMap = 3102;
  Fill(12, Ttul_PureListForm::BailOutMode);
  W().ScrollDown();
  Click(0);
  EXPECT_EQ(W().FSelected, 1);
  // A cancel sends nothing, and the same row can be clicked again.
  OKCancelForm->CancelClick();
  EXPECT_TRUE(Sent().empty());
  Click(0);
  OKCancelForm->OKClick();
  // The jail map 3102 is 0C1E in hex and goes out low byte first, followed by the id 1001 (3E9) in
  // four bytes.
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("8B 02 1E 0C E9 03 00 00")});
  EXPECT_EQ(W().FRescuedName, "P1");
  MenuHandler->FlushQueues();
  EXPECT_TRUE(W().FVisible);
}

TEST_F(JailList, MessageOneSevenFiveFillsAndAsksAgainAfterARescue) {
  std::vector<ServiceBodies::TPrisoner> twelve;
  // Ids start at 2000, so 2001 in the rescue result below is the second prisoner.
  for (int32_t i = 0; i < 12; ++i) twelve.push_back({2000 + i, 100 + i});
  W().FJailMap = 3102;
  Receive(175, ServiceBodies::JailListBody(3102, twelve));
  EXPECT_TRUE(W().FVisible);
  EXPECT_EQ(W().FCount, 12);
  EXPECT_EQ(W().FVisibleRows, 10);
  W().ScrollDown();
  W().ScrollDown();
  // A shorter list keeps the first row in range.
  Receive(175, ServiceBodies::JailListBody(3102, {twelve[0], twelve[1], twelve[2]}));
  EXPECT_EQ(W().FCount, 3);
  EXPECT_EQ(W().FFirst, 0);
  // The result of a rescue makes the client ask for the same jail's list again, now with 01 as the
  // second byte and no player id.
  Receive(175, ServiceBodies::RescueResultBody(3102, 2001, 2));
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("8B 01 1E 0C")});
}

}  // namespace
