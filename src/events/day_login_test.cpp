// The daily login gift window: the current day as shown, the days listed
// from the table and the claim.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "events/day_login.h"
#include "platform/clock.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/effect_tables.h"
#include "shell/tables/item_table.h"
#include "testkit/data_folder.h"
#include "testkit/own_role_fixture.h"
#include "testkit/table_writers.h"
#include "testkit/wire_frames.h"

namespace {

constexpr uint16_t DayGift = 30021, DayFiller = 30022;

class DayLoginGift : public OwnRoleFixture {
protected:
  void SetUp() override {
    OwnRoleFixture::SetUp();
    Item(DayGift, 20).Weight = 10;
    Item(DayFiller, 20);
    R().FStrength = 20;  // a load of 100
    Table({1, 2, 3, 4, 5, 6, 7});
  }
  void TearDown() override {
    DayLoginItemTBManager.reset();
    OwnRoleFixture::TearDown();
  }
  // A table of these days, each giving Count gifts.
  void Table(const std::vector<int32_t>& Days, uint16_t Count = 1) {
    std::vector<TDayLoginItemRecord> rows;
    for (const int32_t day : Days) {
      TDayLoginItemRecord r;
      r.Day = day;
      r.Gifts[0] = {DayGift, Count};
      rows.push_back(r);
    }
    WriteFixtureFile(DataFolder + "dat\\DayLoginItem.dat", DayLoginFileBytes(rows));
    DayLoginItemTBManager = std::make_unique<TDayLoginItemTBManager>();
    DayLoginItemTBManager->Load(DataFolder + "dat\\DayLoginItem.dat");
  }
  // The state of day Index (taken or not) dated DaysAgo days before today.
  void State(int Index, bool Taken, int DaysAgo) {
    R().FDailyLoginState = uint16_t(Index | (Taken ? 1 : 0) << 8);
    R().FDailyLoginDay = TodayNumber() - DaysAgo;
  }
  ScopedTestClock FClock;
  ScopedDataFolder FData;
};

std::vector<int32_t> Days(int32_t First, int32_t Last) {
  std::vector<int32_t> days;
  for (int32_t d = First; d <= Last; ++d) days.push_back(d);
  return days;
}

}  // namespace

TEST_F(DayLoginGift, TheCurrentDayAsShown) {
  struct Case {
    int Index;
    bool Taken;
    int DaysAgo;
    int ShownIndex, ShownTaken;
  } cases[] = {
      {3, true, 0, 3, 1},    // today: as stored
      {3, true, 1, 4, 0},    // yesterday's taken: the next day
      {7, true, 1, 1, 0},    // past the table's last day: day 1
      {3, false, 1, 1, 0},   // yesterday's left: the streak starts again
      {5, true, 2, 1, 0},    // two days ago
      {5, true, -1, 1, 0},   // a state from tomorrow
  };
  for (const Case& c : cases) {
    State(c.Index, c.Taken, c.DaysAgo);
    int index = 0, taken = 0;
    TDay_Login::CurrentDay(index, taken);
    EXPECT_EQ(index, c.ShownIndex) << c.Index << " " << c.DaysAgo;
    EXPECT_EQ(taken, c.ShownTaken) << c.Index << " " << c.DaysAgo;
  }
}

TEST_F(DayLoginGift, SixteenDaysFromTheCurrentOrTheTablesLastSixteen) {
  Table(Days(1, 10));
  EXPECT_EQ(TDay_Login::ListedDays(3), Days(1, 10));  // days -5 to 10 examined
  Table(Days(1, 40));
  EXPECT_EQ(TDay_Login::ListedDays(30), Days(25, 40));
  EXPECT_EQ(TDay_Login::ListedDays(5), Days(5, 20));
  Table({1, 2, 3, 5, 6});  // no day 4: no gap either
  EXPECT_EQ(TDay_Login::ListedDays(2), (std::vector<int32_t>{1, 2, 3, 5, 6}));
}

TEST_F(DayLoginGift, TheClaimNeedsRoomBelowTheLimits) {
  DayLogin = std::make_unique<TDay_Login>();
  State(2, false, 0);
  DayLogin->ClaimReward();
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("C1 04 02")});
  ClearSent();
  // Ten gifts of weight 10 would reach the load of 100 exactly.
  Table({1, 2, 3}, 10);
  DayLogin->ClaimReward();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(LastNotice(), GB("领取失败，请确认空间负重。"));
  // One gift onto 299 used slots would make 300.
  Table({1, 2, 3}, 1);
  for (int i = 0; i < 299; ++i) Put(3, i, DayFiller);
  DayLogin->ClaimReward();
  EXPECT_TRUE(Sent().empty());
  R().FBag3[298] = TBagSlot{};
  DayLogin->ClaimReward();
  EXPECT_EQ(Sent().size(), 1u);
  ClearSent();
  // Taken today; a day the table lacks.
  State(2, true, 0);
  DayLogin->ClaimReward();
  EXPECT_EQ(LastNotice(), GB("今日奖励已经领取!"));
  State(9, false, 0);
  DayLogin->ClaimReward();
  EXPECT_EQ(LastNotice(), GB("领取失败，请确认空间负重。"));
  EXPECT_TRUE(Sent().empty());
  // The claim text is pressed.
  State(1, false, 0);
  DayLogin->MouseDown(0, DayLogin->FLeft + 400, DayLogin->FTop + 410);
  EXPECT_EQ(Sent().size(), 1u);
  DayLogin.reset();
}
