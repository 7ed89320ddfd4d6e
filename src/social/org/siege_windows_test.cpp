// The siege windows: the booking window with its slot pop-up, the
// timetable and the ranking, and the booking report of message 181.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/game_seams.h"
#include "social/org/headquarters_news.h"
#include "social/org/siege_windows.h"
#include "testkit/chat_window.h"
#include "testkit/own_man.h"
#include "testkit/request_builder_fixture.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"
#include "world/wb_org.h"
#include "world/wb_player.h"

namespace {

// Day 45000 is 15 March 2023.
constexpr uint16_t BookingDay = 45000;

std::string BookingData(std::initializer_list<std::pair<uint8_t, uint8_t>> Pairs) {
  // The day goes in low byte first: 45000 is 0xAFC8, so the record starts with C8 AF.
  std::string data{char(BookingDay & 0xFF), char(BookingDay >> 8)};
  for (const auto& [slot, hq] : Pairs) data += std::string{char(slot), char(hq)};
  return data;
}

std::string Double(double Value) {
  std::string bytes(8, '\0');
  std::memcpy(bytes.data(), &Value, 8);
  return bytes;
}

// The own character 1 leads organisation 5, which holds headquarters 2,
// whose keeper he deals with.
class SiegeWindows : public ::testing::Test {
protected:
  void SetUp() override {
    InstallGameSeams();
    MakeChatWindow();
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    OrgManager = std::make_unique<Twb_OrgManager>();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->SetId(1);
    PlayerRecord(1).FOrgId = 5;
    OrgManager->GetOrg(OrgManager->Add(5))->FName = "Five";
    // The array counts from 0, so entry 1 is headquarters 2, the one FBidHq names. With the player
    // in organisation 5, OwnsCurrentHeadquarters is true unless a test changes this.
    OrgManager->FHqOrgIds[1] = 5;
    OrgManager->FBidHq = 2;
  }
  void TearDown() override {
    // The windows go before MenuHandler because the booking window's destructor still uses it to
    // remove the pop-up.
    Dorv_SetOrgFightDay.reset();
    Dorv_ViewOrgFightDay.reset();
    Dorv_IntegrationRankOrg.reset();
    OwnRole.reset();
    OrgManager.reset();
    PlayerManager.reset();
    MenuHandler.reset();
    FreeChatWindow();
  }
  // A press on the pop-up's slot n (1-5).
  void PressSlot(int32_t N) {
    TDorv_OrgFightTimePop& pop = *Dorv_SetOrgFightDay->FPop;
    MenuHandler->FMouseX = pop.FLeft + 20;
    // The point lies 5 below the row's top: slot 2 is y 10 + 18 + 5 = 33, inside its 28 to 46.
    // MouseDown ignores its arguments and reads these fields, so they must be set before the call.
    MenuHandler->FMouseY = pop.FTop + 10 + 18 * (N - 1) + 5;
    pop.MouseDown(0, MenuHandler->FMouseX, MenuHandler->FMouseY);
  }
  ScopedRequestBuilder Requests;
};

TEST_F(SiegeWindows, TheOwnBookingShowsThePaddedDateAndTheSlot) {
  OpenSiegeBooking(BookingData({{3, 2}}));
  ASSERT_TRUE(Dorv_SetOrgFightDay);
  EXPECT_EQ(Dorv_SetOrgFightDay->FFirstDate, "2023/3/15");
  // Headquarters 2 is the player's own, so its slot 3 is shown. The date has 9 characters and gets
  // three blanks to reach 12.
  EXPECT_EQ(Dorv_SetOrgFightDay->FCurrentBooking, "2023/3/15   " + GB("18:00°19:30"));
  EXPECT_EQ(MenuHandler->FModalForm, Dorv_SetOrgFightDay.get());
  EXPECT_FALSE(Dorv_SetOrgFightDay->FSecondButton->FVisible);
  // Another organisation's headquarters gives no booking of its own.
  Dorv_SetOrgFightDay.reset();
  OrgManager->FHqOrgIds[1] = 6;
  OpenSiegeBooking(BookingData({{3, 2}}));
  EXPECT_EQ(Dorv_SetOrgFightDay->FCurrentBooking, "");
}

TEST_F(SiegeWindows, ABookedSlotNamesItsHeadquartersAndCannotBeChosen) {
  // Two headquarters share slot 2 so that BookedBy has texts to join. Rows count from 0, hence row
  // 1 in the checks.
  OpenSiegeBooking(BookingData({{2, 4}, {2, 7}}));
  TDorv_SetOrgFightDay& window = *Dorv_SetOrgFightDay;
  window.ChooseFirst();
  EXPECT_EQ(window.FPop->FTexts[0], "14:00?5:30");
  EXPECT_TRUE(window.IsSlotBooked(1));
  EXPECT_FALSE(window.IsSlotBooked(0));
  EXPECT_EQ(window.BookedBy(1), HeadquartersName(4) + GB("已预定") + HeadquartersName(7) + GB("已预定"));
  PressSlot(2);
  // ChooseFirst set this -1, so the press on the booked slot changed nothing.
  EXPECT_EQ(window.FPop->FTag, -1);
  PressSlot(1);
  EXPECT_EQ(window.FPop->FTag, 1);
  window.TakeChoice();
  EXPECT_EQ(window.FFirstChoice, "14:00?5:30");
  window.Confirm();
  // The last byte is the slot number, 1 for the first row of the first date, whatever text that
  // row shows.
  EXPECT_EQ(Requests.Queued(), std::vector<std::string>{std::string("\x94\x0A\x01", 3)});
  // The close is complete only once the queues have run, so the pointer is tested after this.
  MenuHandler->FlushQueues();
  EXPECT_FALSE(Dorv_SetOrgFightDay);
}

TEST_F(SiegeWindows, OkWithoutAChoiceSendsNothingAndCloses) {
  OpenSiegeBooking(BookingData({}));
  // Opening the pop-up clears FTag and both choices, so Confirm arrives at slot 0 and sends
  // nothing.
  Dorv_SetOrgFightDay->ChooseFirst();
  Dorv_SetOrgFightDay->Confirm();
  EXPECT_TRUE(Requests.Queued().empty());
  MenuHandler->FlushQueues();
  EXPECT_FALSE(Dorv_SetOrgFightDay);
}

TEST_F(SiegeWindows, BookingDataCutAfterASlotIdStopsWithoutGoingModal) {
  // The last 4 is a slot id with no headquarters after it. The pair before it is kept, the 4 is
  // never stored, and Open returns before FocusModal.
  OpenSiegeBooking(BookingData({{1, 3}}) + std::string(1, char(4)));
  ASSERT_TRUE(Dorv_SetOrgFightDay);
  EXPECT_EQ(Dorv_SetOrgFightDay->FBookedSlots[0], 1);
  EXPECT_EQ(Dorv_SetOrgFightDay->FBookedSlots[1], 0);
  EXPECT_NE(MenuHandler->FModalForm, Dorv_SetOrgFightDay.get());
}

TEST_F(SiegeWindows, TimetableTimesAreEmptyForZeroAndForValuesThatAreNoDate) {
  // Besides the two values that aren't finite, -700000 days falls before year 1 and 3e6 days, over
  // 8200 years, falls after year 9999. The 1.25 is a day and six hours after 30 December 1899.
  const double values[8] = {45000.5, 0.0, std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity(), -700000.0, 3e6, 1.25, 45001.0};
  std::string data;
  // Open skips the first byte of an entry, so the 7 must not show up in a time.
  for (double v : values) data += std::string(1, '\x07') + Double(v);
  OpenSiegeTimetable(data, false);
  ASSERT_TRUE(Dorv_ViewOrgFightDay);
  const std::string expected[8] = {"2023/03/15 , 12:00:00", "", "", "", "", "", "1899/12/31 , 06:00:00",
                                   "2023/03/16 , 00:00:00"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Dorv_ViewOrgFightDay->FTimes[i], expected[i]) << i;
  EXPECT_EQ(MenuHandler->FModalForm, Dorv_ViewOrgFightDay.get());
  // Message 181 keeps an open timetable; the guard makes a new one in place
  // of the freed one, which the window manager lets go of.
  const TDorv_ViewOrgFightDay* open = Dorv_ViewOrgFightDay.get();
  // The address alone can't prove that a window was freed, since a new one may be given the same
  // address; the expired token can.
  const std::weak_ptr<const void> openLife = open->LifeToken();
  // An equal count afterwards shows that the old window left the list when the new one joined it.
  const int32_t forms = MenuHandler->FForms.Count();
  OpenSiegeTimetable(std::string(), false);
  ASSERT_FALSE(openLife.expired());
  EXPECT_EQ(Dorv_ViewOrgFightDay.get(), open);
  OpenSiegeTimetable(std::string(), true);
  EXPECT_TRUE(openLife.expired());
  EXPECT_EQ(MenuHandler->FForms.Count(), forms);
  EXPECT_TRUE(MenuHandler->IsRegistered(Dorv_ViewOrgFightDay.get()));
}

TEST_F(SiegeWindows, RankingKeepsItsEntriesAndStopsAtANegativeValue) {
  auto entry = [](int32_t Id, int32_t Points) {
    std::string e(8, '\0');
    std::memcpy(e.data(), &Id, 4);
    std::memcpy(e.data() + 4, &Points, 4);
    return e;
  };
  // The two empty entries must not end the list: 9 still has to land at index 4.
  OpenSiegeRanking(entry(5, 90) + entry(6, 80) + entry(0, 0) + entry(0, 0) + entry(9, 10));
  ASSERT_TRUE(Dorv_IntegrationRankOrg);
  EXPECT_EQ(Dorv_IntegrationRankOrg->FEntries[4].OrgId, 9);
  EXPECT_EQ(Dorv_IntegrationRankOrg->FEntries[2].OrgId, 0);
  EXPECT_EQ(MenuHandler->FModalForm, Dorv_IntegrationRankOrg.get());
  // A second ranking frees the first, which the window manager lets go of.
  const std::weak_ptr<const void> firstLife = Dorv_IntegrationRankOrg->LifeToken();
  const int32_t forms = MenuHandler->FForms.Count();
  // The -1 ends the reading at the second entry, so the first is kept, the second stays zero and
  // the third is never read.
  OpenSiegeRanking(entry(5, 90) + entry(6, -1) + entry(7, 1));
  EXPECT_TRUE(firstLife.expired());
  EXPECT_EQ(MenuHandler->FForms.Count(), forms);
  EXPECT_TRUE(MenuHandler->IsRegistered(Dorv_IntegrationRankOrg.get()));
  EXPECT_EQ(Dorv_IntegrationRankOrg->FEntries[0].OrgId, 5);
  EXPECT_EQ(Dorv_IntegrationRankOrg->FEntries[1].OrgId, 0);
  // FreeOpen ended the first ranking's modal state, and the negative value made Open return before
  // FocusModal.
  EXPECT_NE(MenuHandler->FModalForm, Dorv_IntegrationRankOrg.get());
}

TEST_F(SiegeWindows, BookingReportNamesTheSlotOfEitherDate) {
  // The literal is split after E3 because a hex escape takes in every hex digit that follows, and
  // "01:30" starts with two.
  EXPECT_EQ(SiegeTimeSlot(1), "00:00\xA1\xE3" "01:30");
  // 8 is the second date's slot 3; the notice gives the clock times without the date.
  ReportSiegeBooking(std::string{char(8), char(1)});
  EXPECT_EQ(QueuedNotices().back().Text, GB("18:00°19:30") + "  " + GB("预定成功"));
  ReportSiegeBooking(std::string{char(1), char(0)});
  EXPECT_EQ(QueuedNotices().back().Text, GB("00:00°01:30") + "  " + GB("不能预定"));
  const size_t notices = QueuedNotices().size();
  // 11 becomes 6 and 0 stays 0, both outside 1 to 5, so no notice may be added.
  ReportSiegeBooking(std::string{char(11), char(1)});
  ReportSiegeBooking(std::string{char(0), char(1)});
  EXPECT_EQ(QueuedNotices().size(), notices);
}

}  // namespace
