// The booking calendar: its dates, which slots may be booked or undone at a
// double-hour, the own booking, the pick sent by OK, the name lines.
#include "social/family/wedding_booking.h"

#include <gtest/gtest.h>

#include "frame/wb_commandform.h"
#include "platform/gb_text.h"
#include "social/family/wedding_record.h"
#include "testkit/wedding_bodies.h"
#include "testkit/wedding_fixture.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "testkit/wire_frames.h"
#include "testkit/world_bodies.h"
#include "ui/wb_dialogs.h"

namespace {

using Texts = std::vector<std::string>;

// Day 28 of month 12, at its start.
constexpr int32_t Dec28 = 11 * KePerMonth + 27 * KePerDay;

// Drives the window from outside: Open feeds a booking list to the world as a received message,
// Click presses a point inside a cell, and Answer presses a button of the confirm dialog. The
// tests then read the prompt, the notices and the requests sent. The player's own name in this
// world is "Me".
class WeddingBooking : public ::testing::Test {
protected:
  void Open(const std::vector<TBookingEntry>& Entries = {}, bool ViewOnly = false, int32_t Base = Dec28) {
    W.Receive(BookingListBody(Base, Entries, ViewOnly));
    ASSERT_TRUE(Dorv_BookWedding);
  }
  // A press on the cell of day Day and row Row.
  static void Click(int32_t Day, int32_t Row) {
    // Emptied before each press, so an empty prompt afterwards means that this press asked
    // nothing.
    OKCancelForm->FPrompt.clear();
    TDorv_BookWedding& w = *Dorv_BookWedding;
    // The numbers repeat the grid origin and steps of the window and must change with them; the
    // extra 10 pixels land inside the cell.
    w.MouseDown(0, w.FLeft + 104 + 72 * Day + 10, w.FTop + 124 + 42 * Row + 10);
  }
  static std::string Prompt() { return OKCancelForm->FPrompt; }
  static void Answer(bool OK) { OK ? OKCancelForm->OKClick() : OKCancelForm->CancelClick(); }
  WeddingWorld W;
};

}  // namespace

// The fourth column would be day 31, so it turns into day 1 of month 1. Single digits are padded
// with a blank in front.
TEST_F(WeddingBooking, TheColumnsRunOverTheYearsEndBlankPadded) {
  Open();
  const TDorv_BookWedding& w = *Dorv_BookWedding;
  const Texts months = {"12", "12", "12", " 1", " 1", " 1", " 1", " 1"};
  const Texts days = {"28", "29", "30", " 1", " 2", " 3", " 4", " 5"};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(w.FMonthText[i], months[size_t(i)]) << i;
    EXPECT_EQ(w.FDayText[i], days[size_t(i)]) << i;
  }
}

TEST_F(WeddingBooking, ANegativeGameTimeStillNamesADayOfTheCalendar) {
  Open({}, false, -1);  // the last ke of the year before
  EXPECT_EQ(Dorv_BookWedding->FMonthText[0], "12");
  EXPECT_EQ(Dorv_BookWedding->FDayText[0], "30");
  EXPECT_EQ(Dorv_BookWedding->FDayText[1], " 1");
  // One year and one ke below zero: the date must still wrap to the last month and last row
  // instead of going negative.
  const TWeddingDate d = WeddingDateOf(-KePerYear - 1);
  EXPECT_EQ(d.Month, 12);
  EXPECT_EQ(d.Row, 3);
}

// At double-hour 3 the rows of day 0 have leads of -3, 0, 3 and 6, and booking needs 4. Day 1, row
// 0 has 12 - 3 = 9.
TEST_F(WeddingBooking, AtDoubleHour3OnlyTheLaterSlotsAskForTheDeposit) {
  Open();
  const struct {
    int Day, Row;
    const char* Answer;
  } cases[] = {{0, 0, "预约时间已过"}, {0, 1, "预约时间已过"}, {0, 2, "预约时间已过"},
               {0, 3, nullptr},        {1, 0, nullptr},        {7, 3, nullptr}};
  for (const auto& c : cases) {
    Click(c.Day, c.Row);
    if (c.Answer) {
      EXPECT_EQ(W.TakeNotices(), Texts{GB(c.Answer)}) << c.Day << c.Row;
      EXPECT_EQ(Prompt(), "") << c.Day << c.Row;
    } else {
      EXPECT_EQ(W.TakeNotices(), Texts{}) << c.Day << c.Row;
      EXPECT_EQ(Prompt(), GB("预约金2000两，确定要预约吗？")) << c.Day << c.Row;
      // Refusing leaves the slot free, so the next case is not turned down as a second booking.
      Answer(false);
    }
  }
}

// Slot 2 is day 0, row 1 and slot 9 is day 2, row 0.
TEST_F(WeddingBooking, AListHoldingTheOwnNameRefusesEveryNewBookingAndOKSendsNothing) {
  Open({{2, "Me", {}}, {9, "Lin", {}}});
  EXPECT_EQ(CommandForm->FWeddingBooked, 1);
  EXPECT_EQ(Dorv_BookWedding->FHasBooking, 1);
  Click(0, 1);  // the own slot
  Click(2, 0);  // another player's
  EXPECT_EQ(Prompt(), "");
  EXPECT_EQ(W.TakeNotices(), Texts{});
  // Both cells are free and far enough ahead, so only the own booking elsewhere in the list can
  // refuse them.
  Click(1, 1);
  Click(5, 2);
  EXPECT_EQ(W.TakeNotices(), (Texts{GB("这八天内不能重复预约"), GB("这八天内不能重复预约")}));
  Dorv_BookWedding->OnOk();
  EXPECT_FALSE(Dorv_BookWedding);
  EXPECT_EQ(W.TakeRequests(), Texts{});
}

// The first pick and its undo stay local, so a single request is expected, carrying day 2, row 3.
TEST_F(WeddingBooking, PickUndoAndPickAgainSendsTheLastPickOnce) {
  Open();
  EXPECT_EQ(CommandForm->FWeddingBooked, 0);
  Click(1, 0);
  Answer(true);
  EXPECT_EQ(Dorv_BookWedding->FSlots[1][0].Name, "Me");
  Click(1, 0);
  EXPECT_EQ(Prompt(), GB("确定要取消预约吗？"));
  Answer(true);
  EXPECT_EQ(Dorv_BookWedding->FSlots[1][0].Name, "");
  Click(2, 3);
  Answer(true);
  Dorv_BookWedding->OnOk();
  const int32_t t = Dec28 + 2 * KePerDay + 3 * KePerWeddingRow;
  // The expected request is the message byte 8A, sub code 2 and the slot's start time.
  EXPECT_EQ(W.TakeRequests(), Texts{Hex("8A 02") + BodyBuilder().I32(t).Text()});
  EXPECT_FALSE(Dorv_BookWedding);
}

TEST_F(WeddingBooking, AnOwnPickTooNearItsStartIsNotUndone) {
  SceneCtrl->FDoubleHour = 0;
  Open();
  Click(0, 2);  // starts 6 double-hours on
  Answer(true);
  // The window reads the hour at each click: the lead was 6 - 0 when the slot was picked and is 6
  // - 5 = 1 now, below the 2 that an undo needs.
  SceneCtrl->FDoubleHour = 5;  // now 1 before
  Click(0, 2);
  EXPECT_EQ(Prompt(), "");
}

TEST_F(WeddingBooking, TheViewOnlyListIgnoresClicksAndOKOnlyCloses) {
  Open({}, true);
  Click(3, 3);
  EXPECT_EQ(Prompt(), "");
  // The cell is free and would raise the question in booking mode. An untouched selection shows
  // that the press was turned away before it was stored.
  EXPECT_EQ(Dorv_BookWedding->FSelDay, TDorv_BookWedding::NoSlot);
  Dorv_BookWedding->OnOk();
  EXPECT_FALSE(Dorv_BookWedding);
  EXPECT_EQ(W.TakeRequests(), Texts{});
}

TEST_F(WeddingBooking, SlotsOutsideTheGridAreSkippedAndACutRecordEndsTheList) {
  std::string body = BookingListBody(Dec28, {{0, "Zero", {}}, {33, "Over", {}}, {32, "Last", {}}});
  // Slot 5 is a valid number, so only the cut record keeps it out of the grid.
  body += Hex("05") + WeddingRecordBytes(0, "Cut").substr(0, 20);
  W.Receive(body);
  ASSERT_TRUE(Dorv_BookWedding);
  int taken = 0;
  for (auto& day : Dorv_BookWedding->FSlots)
    for (auto& slot : day) taken += !slot.Name.empty();
  EXPECT_EQ(taken, 1);
  EXPECT_EQ(Dorv_BookWedding->FSlots[7][3].Name, "Last");
}

// Slot 5 would be day 1, row 0. Its empty name shows that the second list was not loaded over the
// first.
TEST_F(WeddingBooking, ASecondListWhileTheWindowIsOpenIsDropped) {
  Open({{1, "Lin", {}}});
  W.Receive(BookingListBody(Dec28, {{5, "Ann", {}}}));
  EXPECT_EQ(Dorv_BookWedding->FSlots[0][0].Name, "Lin");
  EXPECT_EQ(Dorv_BookWedding->FSlots[1][0].Name, "");
}

// Slot 3 is day 0, row 2. The third code is 0, and its name is still joined after an underscore.
TEST_F(WeddingBooking, TheGiftNamesOfASlotAreJoinedForItsHint) {
  PutWeddingItemRow(1, 30001, 18, "Fan");
  PutWeddingItemRow(2, 30002, 18, "Jade");
  Open({{3, "Lin", {30001, 30002, 0}}});
  EXPECT_EQ(Dorv_BookWedding->FGiftText[0][2], "Fan_Jade_" + ItemName(0));
}

// Eight bytes fit on one line. In a longer name a two-byte character may end at byte 8, as in the
// fourth case, but a single-byte eighth character moves to the next line: "abcdefghijklmnop" gives
// "abcdefg" and "hijklmn", and "op" is dropped.
TEST(WeddingNameLines, LongNamesAreCutNeverInsideACharacter) {
  const std::string eight = GB("一二三四五六七八");
  const struct {
    std::string Name, Line1, Line2;
  } cases[] = {
      {"abcdefgh", "abcdefgh", ""},
      {eight, GB("一二三四"), GB("五六七八")},
      {"abcdefg" + GB("一") + "x", "abcdefg", GB("一") + "x"},
      {"abcdef" + GB("一") + "xy", "abcdef" + GB("一"), "xy"},
      {"abcdefghijklmnop", "abcdefg", "hijklmn"},
  };
  for (const auto& c : cases) {
    std::string rest, unused;
    EXPECT_EQ(CutNameLine(c.Name, rest), c.Line1) << c.Name;
    EXPECT_EQ(CutNameLine(rest, unused), c.Line2) << c.Name;
  }
}
