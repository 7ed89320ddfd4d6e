/*
 * Pins the result codes of the identity number check, their order and the exact day on which a
 * holder comes of age. Most numbers are built by Id, which appends the character IdCheckChar
 * computes, so the table relies on that function being right; the first test checks it against
 * fixed numbers. Dates are passed in explicitly, except in the last test, which sets the clock.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/CommonUtils.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/errors.h"

namespace {

// Region 110105, the given birth date, sequence 002 and the right check character.
std::string Id(const std::string& birth) {
  const std::string first17 = "110105" + birth + "002";
  // Without the right character, the cases that expect 0 or 8 would stop at 7.
  return first17 + IdCheckChar(first17);
}

// Leaves the time of day at its default, since the age rule compares only year, month and day.
LocalTime Day(int year, int month, int day) {
  LocalTime t;
  t.Year = year;
  t.Month = month;
  t.Day = day;
  return t;
}

TEST(IdCheckCharTest, MatchesPublishedNumbers) {
  EXPECT_EQ(IdCheckChar("11010519491231002X"), 'X');
  EXPECT_EQ(IdCheckChar("440524188001010014"), '4');
  // The first 17 bytes are enough; one byte fewer raises.
  EXPECT_EQ(IdCheckChar("11010519491231002"), 'X');
  EXPECT_THROW(IdCheckChar("1101051949123100"), ERangeError);
  // The blank at byte 15 must raise, not count as a zero digit.
  EXPECT_THROW(IdCheckChar("11010519491231 02X"), EConvertError);
}

TEST(CheckIdentityNumberTest, GivesTheFirstFailingTest) {
  const LocalTime today = Day(2024, 3, 7);
  std::string wrongCheck = Id("20100101");
  // Picks a digit sure to differ from the right character. The holder, born in 2010, is 14 on the
  // test date, so expecting 7 shows that the check character is tested before the age.
  wrongCheck[17] = wrongCheck[17] == '0' ? '1' : '0';
  struct Case {
    const char* what;
    std::string id;
    int32_t code;
  };
  const Case cases[] = {
      {"published number", "11010519491231002X", 0},
      {"lower-case x", "11010519491231002x", 0},
      {"17 bytes", "11010519491231002", 1},
      {"19 bytes", "11010519491231002X0", 1},
      {"17 bytes of anything", "not an id at all!", 1},
      {"century 17", Id("17991231"), 2},
      {"century 21", Id("21000101"), 2},
      {"month 0", Id("19900001"), 3},
      {"month 13", Id("19901301"), 3},
      {"31 January", Id("19900131"), 0},
      {"32 January", Id("19900132"), 4},
      {"0 December", Id("19901200"), 4},
      {"31 April", Id("19900431"), 5},
      {"30 November", Id("19901130"), 0},
      {"29 February 2000", Id("20000229"), 0},
      {"29 February 1900", Id("19000229"), 6},
      {"29 February 1990", Id("19900229"), 6},
      {"30 February 2004", Id("20040230"), 6},
      {"wrong check character of a minor", wrongCheck, 7},
      {"18 tomorrow", Id("20060308"), 8},
      {"18 today", Id("20060307"), 8},
      {"18 yesterday", Id("20060306"), 0},
      {"18 last month", Id("20060228"), 0},
      {"18 next month", Id("20060401"), 8},
      {"18 last year", Id("20051231"), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckIdentityNumber(c.id, today), c.code) << c.what;
}

// 2018 has no 29 February: on the 28th the day test 28 < 28 has no counterpart, as 29 < 28 fails
// and gives 8, while on 1 March the month test 2 < 3 passes.
TEST(CheckIdentityNumberTest, BornOn29FebruaryIsAdultFromTheFirstOfMarch) {
  const std::string id = Id("20000229");
  EXPECT_EQ(CheckIdentityNumber(id, Day(2018, 2, 28)), 8);
  EXPECT_EQ(CheckIdentityNumber(id, Day(2018, 3, 1)), 0);
}

TEST(CheckIdentityNumberTest, FieldsThatAreNotNumbersRaise) {
  const LocalTime today = Day(2024, 3, 7);
  // Letters in the century bytes raise instead of giving code 2; in the next line the month field
  // does the same instead of giving 3.
  EXPECT_THROW(CheckIdentityNumber("110105AB491231002X", today), EConvertError);
  EXPECT_THROW(CheckIdentityNumber("1101051949A231002X", today), EConvertError);
  // The date tests pass; the check character reads every byte.
  EXPECT_THROW(CheckIdentityNumber("A1010519491231002X", today), EConvertError);
}

TEST(CheckIdentityNumberTest, TodayComesFromTheClock) {
  ScopedTestClock clock(LocalTime{2024, 3, 7, 23, 59, 0, 0});
  const std::string id = Id("20060307");
  EXPECT_EQ(CheckIdentityNumber(id), 8);
  // One minute takes the clock from 23:59 on the birthday to midnight of the day after, which
  // turns 8 into 0.
  clock->Advance(60 * 1000);
  EXPECT_EQ(CheckIdentityNumber(id), 0);
}

}  // namespace
