// The lotto number window as the player uses it: slots chosen through the
// ball pop-up, the expand, stop, clear and buy buttons and the tabs, the
// worker's groups taken by the frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/luck/lotto_window.h"
#include "platform/gb_text.h"
#include "platform/system_info.h"
#include "role/wb_role.h"
#include "testkit/own_role_fixture.h"
#include "testkit/toolkit_harness.h"
#include "testkit/wire_frames.h"
#include "ui/b_combo.h"
#include "ui/b_listbox.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"

namespace {

// Builds both lotto windows and the number dialog anew for each test, so that no slots, worker or
// sales state carry over. The helpers go through the same handlers as the mouse, and H runs the
// frames in which the window takes the worker's groups.
class LottoWindow : public OwnRoleFixture {
protected:
  void SetUp() override {
    OwnRoleFixture::SetUp();
    TextInputForm = std::make_unique<Twb_TextInputForm>();
    // Registered like the lotto windows; the computer pick asks for its count through this dialog.
    MenuHandler->AddForm(TextInputForm.get());
    TB_SelectNumForm::Open();
    W().Show();
    // Enough for 50000 groups, so money refuses only where a test lowers it or the wheel is
    // larger.
    R().FMoney = 100000000;
  }
  void TearDown() override {
    B_SelectNumForm.reset();
    B_SelectNumPop.reset();
    TextInputForm.reset();
    OwnRoleFixture::TearDown();
  }
  // Looks the window up on each call rather than keeping a reference that would outlive a reset.
  static TB_SelectNumForm& W() { return *B_SelectNumForm; }
  // A slot pressed and a ball of the pop-up chosen (0: the blank ball).
  static void Pick(int32_t Tag, int32_t Number) {
    // A failed ASSERT leaves only this helper and the test goes on. Ball n is image n - 1 of the
    // pop-up, and the blank ball is image 49.
    W().SlotClick(Tag);
    ASSERT_TRUE(B_SelectNumPop->FVisible);
    B_SelectNumPop->BallClick(Number == 0 ? 49 : Number - 1);
    EXPECT_FALSE(B_SelectNumPop->FVisible);
  }
  static void PickAll(int32_t FirstTag, const std::vector<int>& Numbers) {
    // Fills consecutive slots, so FirstTag should be the next free one: the wheel modes ignore a
    // slot further on.
    for (size_t i = 0; i < Numbers.size(); ++i) Pick(FirstTag + int32_t(i), Numbers[i]);
  }
  static std::vector<int> Slots(const TB_Image* const* Slots, int Count) {
    std::vector<int> shown;  // the ball shown, -1 for a hidden slot
    // A ball's cell starts at 25 times its number, so the division gives the number back and 0 for
    // a blank slot.
    for (int i = 0; i < Count; ++i) shown.push_back(Slots[i]->FVisible ? Slots[i]->FSourceRect.Left / 25 : -1);
    return shown;
  }
  static std::string Row(int32_t Index) { return W().FPreview->GetItem(Index).Text; }
  static int64_t Rows() { return W().FPreview->FCount; }
  static std::string Count() { return W().FCountLabel->FCaption; }
  static std::string Amount() { return W().FAmountLabel->FCaption; }
  // Frames until the worker has handed over its last group.
  void FramesUntilDone() {
    while (W().FStopButton->FVisible) H.Frame();
  }
  void Type(const std::string& Digits) {
    // Goes through the editor and the OK button, so the answer takes the dialog's own way back to
    // the window.
    TextInputForm->FEditor->SetText(Digits);
    TextInputForm->OKClick();
  }
  ToolkitHarness H;
};

}  // namespace

// Follows an own pick through each refusal, in turn a duplicate, an empty slot and too little
// money, and then sends it.
TEST_F(LottoWindow, OwnPickSlotsAndBuying) {
  EXPECT_EQ(Slots(W().FSlotsA, 7), (std::vector<int>{0, 0, 0, 0, 0, 0, -1}));
  Pick(0, 5);
  Pick(1, 5);
  EXPECT_EQ(LastNotice(), GB("这个数字你已经选了"));
  EXPECT_EQ(W().FNumbers1, (std::vector<uint8_t>{5, 0, 0, 0, 0, 0}));
  W().BuyClick();
  EXPECT_EQ(LastNotice(), GB("请选择六个数字"));
  PickAll(1, {2, 3, 4, 6, 1});
  Pick(0, 0);  // the blank ball empties the slot
  // The own pick leaves a hole at the emptied slot, unlike the wheels, whose later numbers move
  // up.
  EXPECT_EQ(Slots(W().FSlotsA, 6), (std::vector<int>{0, 2, 3, 4, 6, 1}));
  W().BuyClick();
  EXPECT_TRUE(Sent().empty());
  Pick(0, 5);
  // One below the price of a single group; the exact 2000 further down is enough.
  R().FMoney = 1999;
  W().BuyClick();
  EXPECT_EQ(LastNotice(), GB("钱不够"));
  R().FMoney = 2000;
  W().BuyClick();
  // The six numbers follow the two leading bytes in slot order, not sorted.
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("A2 15 05 02 03 04 06 01")});
}

TEST_F(LottoWindow, FullWheelSlotsCloseUp) {
  W().TabClick(2);
  EXPECT_EQ(Slots(W().FSlotsA, 2), (std::vector<int>{0, -1}));
  Pick(0, 5);
  EXPECT_EQ(Slots(W().FSlotsA, 3), (std::vector<int>{5, 0, -1}));
  PickAll(1, {9, 12});
  // Emptying the first of three slots moves 9 and 12 forward and leaves just one free slot behind
  // them.
  Pick(0, 0);
  EXPECT_EQ(W().FNumbers1, (std::vector<uint8_t>{9, 12}));
  EXPECT_EQ(Slots(W().FSlotsA, 4), (std::vector<int>{9, 12, 0, -1}));
  Pick(5, 7);  // a slot not shown yet: nothing
  EXPECT_EQ(W().FNumbers1, (std::vector<uint8_t>{9, 12}));
  W().ExpandClick();
  EXPECT_EQ(LastNotice(), GB("数字要六个以上"));
}

// Checks that a number chosen in one list leaves the other, and that the limit on excluded numbers
// holds.
TEST_F(LottoWindow, SmartWheelNumberIsNeverPriorityAndExcluded) {
  W().TabClick(3);
  PickAll(W().FirstP, {30, 7});
  // 30 was the first priority number; excluding it takes it out there and 7 moves up into its
  // slot.
  Pick(0, 30);
  EXPECT_EQ(W().FNumbers1, (std::vector<uint8_t>{7}));
  EXPECT_EQ(W().FNumbers2, (std::vector<uint8_t>{30}));
  EXPECT_EQ(Slots(W().FSlotsP, 3), (std::vector<int>{7, 0, -1}));
  W().SelectAllClick();  // not in this mode
  EXPECT_EQ(W().FNumbers2, (std::vector<uint8_t>{30}));
  // 37 excluded numbers leave too few, whatever the priority numbers.
  for (int n = 1; n <= 36; ++n) Pick(n, n == 30 ? 49 : n == 7 ? 48 : n);
  // 30 was excluded already and the loop adds 36 more. At 30 and 7 it picks 49 and 48 instead, so
  // it meets neither a duplicate nor the priority number.
  ASSERT_EQ(W().FNumbers2.size(), 37u);
  W().ExpandClick();
  EXPECT_EQ(LastNotice(), GB("可用的数字不足六个"));
  EXPECT_EQ(Rows(), 0);
}

// Follows the height of group 2 as group 1 grows past a row and shrinks back.
TEST_F(LottoWindow, CombinationGroupTwoFollowsGroupOne) {
  W().TabClick(4);
  EXPECT_EQ(W().FGroup2Label->FTop, 160);
  Pick(W().FirstB, 40);
  PickAll(0, {1, 2, 3, 4, 5, 6});
  // Six numbers leave the next free slot in the first row, so nothing moves yet.
  EXPECT_EQ(W().FGroup2Label->FTop, 160);
  EXPECT_EQ(W().FSlotsB[1]->FTop, 185);
  Pick(6, 7);
  // The seventh number puts the free slot in the second row: 130 + 27 + 30 = 187, with the slots
  // 25 below at 212.
  EXPECT_EQ(W().FGroup2Label->FTop, 187);
  EXPECT_EQ(W().FSlotsB[0]->FTop, 212);
  // This is the free slot behind 40; it moves along because it is visible.
  EXPECT_EQ(W().FSlotsB[1]->FTop, 212);
  Pick(2, 0);
  EXPECT_EQ(W().FGroup2Label->FTop, 160);
  EXPECT_EQ(W().FSlotsB[1]->FTop, 185);
  // 6 belongs to group 1 at this point, so choosing it here also closes the gap it leaves there.
  Pick(W().FirstB + 1, 6);  // moves from group 1 to group 2
  EXPECT_EQ(W().FNumbers1, (std::vector<uint8_t>{1, 2, 4, 5, 7}));
  EXPECT_EQ(W().FNumbers2, (std::vector<uint8_t>{40, 6}));
}

TEST_F(LottoWindow, CombinationUseCountChecks) {
  W().TabClick(4);
  PickAll(0, {9, 2});
  W().FUseCombo->SetText("5");
  W().ExpandClick();
  EXPECT_EQ(LastNotice(), GB("第一、二组号码至少各一个"));
  PickAll(W().FirstB, {40, 11, 33, 8});
  // Not among the combo's items, which end at 5.
  W().FUseCombo->SetText("6");
  W().ExpandClick();
  EXPECT_EQ(LastNotice(), GB("请选择选项"));
  W().FUseCombo->SetText("5");
  W().ExpandClick();
  // Group 1 has only two numbers, so 5 was lowered to 2. With the four of group 2 that makes
  // exactly one group.
  EXPECT_EQ(W().FUseCombo->GetText(), "2");
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(Row(0), "09 ,02 ,40 ,11 ,33 ,08");
  W().BuyClick();
  // Each group is a count byte and 48 number bytes: 2 numbers and 46 zeros, then 4 numbers and 44
  // zeros.
  std::string order = Hex("A2 19 02 09 02") + std::string(46, '\0') + Hex("04 28 0B 21 08") + std::string(44, '\0');
  EXPECT_EQ(Sent(), std::vector<std::string>{order});
}

// The expansions by wheel: where they run, how many groups, what the labels
// show.
TEST_F(LottoWindow, ExpansionsRunOnTheMainThreadOrTheWorker) {
  // One row for each wheel and side of its limit: 924 and 1716 for the full wheel, 969 and 1001
  // for the smart one, and a short combination. Numbers go into the A slots, which in mode 3 means
  // they are excluded.
  struct Case {
    uint8_t Mode;
    std::vector<int> Priority, Numbers, Group2;  // A slots; P slots; B slots
    const char* UseCount;
    int64_t Groups;
    bool Worker;
    const char* First;
  };
  const std::vector<int> twelve{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  std::vector<int> thirteen = twelve;
  thirteen.push_back(13);
  // Excluded: 16-49 leave 14 usable beside priority 7 and 30; 22-49 leave
  // 19 beside 7, 20 and 30.
  std::vector<int> excluded33, excluded27;
  for (int n = 16; n <= 49; ++n)
    if (n != 30) excluded33.push_back(n);
  for (int n = 22; n <= 49; ++n)
    if (n != 30) excluded27.push_back(n);
  const Case cases[] = {
      {2, {}, {9, 3, 12, 4, 5, 6}, {}, "", 1, false, "03 ,04 ,05 ,06 ,09 ,12"},
      {2, {}, twelve, {}, "", 924, false, "01 ,02 ,03 ,04 ,05 ,06"},
      {2, {}, thirteen, {}, "", 1716, true, "01 ,02 ,03 ,04 ,05 ,06"},
      {3, {30, 7}, excluded33, {}, "", 1001, true, "07 ,30 ,01 ,02 ,03 ,04"},
      {3, {30, 7, 20}, excluded27, {}, "", 969, false, "07 ,20 ,30 ,01 ,02 ,03"},
      {4, {}, {9, 2, 5}, {40, 11, 33, 8, 20}, "1", 3, false, "09 ,40 ,11 ,33 ,08 ,20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Groups);
    // Also resets the slots and ends the worker of the case before.
    W().TabClick(c.Mode);
    PickAll(W().FirstP, c.Priority);
    PickAll(0, c.Numbers);
    PickAll(W().FirstB, c.Group2);
    if (*c.UseCount) W().FUseCombo->SetText(c.UseCount);
    W().ExpandClick();
    EXPECT_EQ(W().FWorker != nullptr, c.Worker);
    // Read before the first frame: the labels show the full total as soon as the button is
    // pressed.
    EXPECT_EQ(Count(), std::to_string(c.Groups));
    EXPECT_EQ(W().FStopButton->FVisible, c.Worker);
    FramesUntilDone();
    EXPECT_TRUE(W().FExpandButton->FVisible);
    ASSERT_EQ(Rows(), c.Groups);
    EXPECT_EQ(Count(), std::to_string(c.Groups));
    EXPECT_EQ(Amount(), std::to_string(c.Groups * 2000));
    EXPECT_EQ(Row(0), c.First);
    // Both priority numbers lead every row, sorted, although 30 was chosen first.
    if (c.Priority.size() == 2) {
      for (int64_t i = 0; i < Rows(); ++i) ASSERT_EQ(Row(int32_t(i)).substr(0, 7), "07 ,30 ") << i;
    }
    if (c.Mode == 4) {
      EXPECT_EQ(Row(1), "02 ,40 ,11 ,33 ,08 ,20");
      EXPECT_EQ(Row(2), "05 ,40 ,11 ,33 ,08 ,20");
    }
  }
}

// Uses an expansion long enough to be still running when it is stopped, replaced or cleared.
TEST_F(LottoWindow, StopClearAndANewExpansion) {
  W().TabClick(4);
  std::vector<int> g1, g2;
  // 21 numbers fill a group completely.
  for (int n = 1; n <= 21; ++n) g1.push_back(n);
  for (int n = 22; n <= 42; ++n) g2.push_back(n);
  PickAll(0, g1);
  PickAll(W().FirstB, g2);
  W().FUseCombo->SetText("3");
  W().ExpandClick();
  ASSERT_TRUE(W().FWorker);
  // C(21,3) is 1330 for each group, and 1330 * 1330 = 1768900.
  EXPECT_EQ(Count(), "1768900");
  EXPECT_EQ(Amount(), "3537800000");
  while (Rows() == 0) H.Frame();
  W().StopClick();
  EXPECT_FALSE(W().FWorker);
  EXPECT_TRUE(W().FExpandButton->FVisible);
  EXPECT_FALSE(W().FStopButton->FVisible);
  const int64_t kept = Rows();
  EXPECT_GT(kept, 0);
  // After a stop the label tells the rows listed so far, no longer the full total.
  EXPECT_EQ(Count(), std::to_string(kept));
  H.Frame();
  EXPECT_EQ(Rows(), kept);

  // A new expansion while one runs: no group of the old one comes after.
  W().ExpandClick();
  H.Frame();
  // Changed while the old expansion still runs. Removing the first number of group 2 until five
  // are left keeps 38 to 42, so one number from group 1 and all five give 21 groups on the main
  // thread.
  W().FUseCombo->SetText("1");
  while (W().FNumbers2.size() > 5) Pick(W().FirstB, 0);
  W().ExpandClick();
  EXPECT_FALSE(W().FWorker);
  for (int i = 0; i < 3; ++i) H.Frame();
  EXPECT_EQ(Rows(), 21);
  EXPECT_EQ(Row(0), "01 ,38 ,39 ,40 ,41 ,42");

  // Clear during a run stops it; the rows stay, the labels show 0.
  W().FUseCombo->SetText("3");
  // The tag is worked out anew for each number, so each goes into the next free slot. Eleven
  // numbers then give 1330 * 165 = 219450 groups, again a job for the worker.
  for (int n : {22, 23, 24, 25, 26, 27}) Pick(W().FirstB + int32_t(W().FNumbers2.size()), n);
  W().ExpandClick();
  ASSERT_TRUE(W().FWorker);
  while (Rows() == 0) H.Frame();
  W().ClearClick();
  EXPECT_FALSE(W().FWorker);
  const int64_t left = Rows();
  H.Frame();
  EXPECT_EQ(Rows(), left);
  EXPECT_EQ(Count(), "0");
  EXPECT_EQ(Amount(), "0");
}

// "全部" answers anywhere in its 80 x 20, beyond its two characters.
TEST_F(LottoWindow, SelectAllAnswersOverItsWholeLabel) {
  W().TabClick(2);
  // 70 of 80 across and 17 of 20 down, near the label's far corner.
  H.Move(TB_SelectNumForm::Left + 20 + 70, TB_SelectNumForm::Top + 300 + 17);
  H.Frame();
  H.Press();
  H.Release();
  EXPECT_EQ(W().FNumbers1.size(), 49u);
  EXPECT_EQ(Slots(W().FSlotsA, 49).back(), 49);
}

// All 49 numbers stand for 13983816 groups: more than the free memory can
// list, so no worker starts and the labels keep the count.
TEST_F(LottoWindow, APreviewTooLargeForMemoryIsRefused) {
  FakeSystemInfo system;
  // Spread over 13983816 rows this is about 38 bytes each, less than a row record together with
  // the 32 bytes counted for its text.
  system.FreeMemory = 512ull << 20;
  W().TabClick(2);
  W().SelectAllClick();
  W().ExpandClick();
  EXPECT_FALSE(W().FWorker);
  EXPECT_EQ(Count(), "13983816");
  EXPECT_EQ(Amount(), "27967632000");
  EXPECT_TRUE(W().FExpandButton->FVisible);
  // Buying is still asked of the money, in 64 bits.
  R().FMoney = 4000000000u;
  W().BuyClick();
  EXPECT_EQ(LastNotice(), GB("钱不够"));
  R().FMoney = 100000000;
  W().TabClick(2);
  PickAll(0, {1, 2, 3, 4, 5, 6, 7});
  // Bought without expanding first: the order is made from the slots. The field has 49 bytes,
  // hence 42 zeros behind seven numbers.
  W().BuyClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("A2 17 01 02 03 04 05 06 07") + std::string(42, '\0')});
}

TEST_F(LottoWindow, ComputerPick) {
  W().FSalesClosed = 1;
  W().TabClick(1);
  EXPECT_EQ(LastNotice(), GB("目前尚不能购买"));
  // The refused tab leaves the window on the own pick.
  EXPECT_EQ(W().FMode, 0);
  W().FSalesClosed = 0;
  W().TabClick(1);
  EXPECT_EQ(W().FMode, 1);
  EXPECT_EQ(TextInputForm->FPrompt, GB("请输入要购买的张数(一张2000元),每一期上限为1000组"));
  // A count below 1 is dropped without a notice or a request.
  Type("0");
  W().TabClick(1);
  TextInputForm->CancelClick();
  // A count beyond the request's two bytes would buy its low 16 bits.
  W().TabClick(1);
  Type("65536");
  EXPECT_TRUE(Sent().empty());
  // One short of three groups at 2000 each.
  R().FMoney = 5999;
  W().TabClick(1);
  Type("3");
  EXPECT_EQ(LastNotice(), GB("钱不够"));
  R().FMoney = 6000;
  W().TabClick(1);
  Type("3");
  // The count travels in two bytes, the low one first.
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("A2 16 03 00")});
  W().FSalesClosed = 1;
  // The own pick tab still opens while sales are closed; only buying is refused, before the empty
  // slots are even looked at.
  W().TabClick(0);
  W().BuyClick();
  EXPECT_EQ(LastNotice(), GB("目前尚不能购买"));
}
