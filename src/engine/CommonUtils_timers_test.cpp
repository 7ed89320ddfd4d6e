/*
 * Tests the local clock count, the TvwTime gate, the TvwTime_New stopwatch and the duration texts.
 * A ScopedTestClock stands in for the real clock, so time moves only when a test calls Advance or
 * SetLocalTime. The gate tests show that SetLocalTime does not reach the monotonic count, while
 * the stopwatch test shows that it does move the local one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/CommonUtils.h"
#include "platform/clock.h"
#include "platform/gb_text.h"

TEST(LocalClock, CountsMillisecondsSince1899) {
  ScopedTestClock clock(LocalTime{2024, 3, 7, 9, 5, 3, 42});
  // 2024-03-07 is day 45358 counted from 1899-12-30: 45358 * 86400000 plus 32703042 ms for
  // 09:05:03.042 gives this value.
  EXPECT_EQ(LocalClockMs(), 3918963903042LL);
  EXPECT_EQ(MsSince(3918963903000LL), 42);
  clock->SetLocalTime(LocalTime{2024, 3, 7, 9, 5, 3, 0});  // wall clock set back
  EXPECT_EQ(MsSince(3918963903042LL), -42);
}

TEST(RepeatGate, OpensEveryNMillisecondsFromItsStart) {
  ScopedTestClock clock;
  TvwTime gate;
  // Never started: counts from construction.
  clock->Advance(99);
  EXPECT_EQ(gate.Elapsed(), 99u);
  EXPECT_FALSE(gate.HasElapsed(100));
  clock->Advance(1);
  EXPECT_TRUE(gate.HasElapsed(100));
  EXPECT_TRUE(gate.HasElapsed(100));  // stays open until the next Start

  gate.Start();  // begins at 100
  clock->Advance(60);
  gate.Start();  // not ready: keeps the start at 100
  // The clock now stands at 199, which is 99 ms after the start at 100; had the Start at 160
  // counted, the gate would still be closed at 200.
  clock->Advance(39);
  EXPECT_FALSE(gate.HasElapsed(100));
  clock->Advance(1);
  EXPECT_TRUE(gate.HasElapsed(100));
  gate.Start();  // ready again: begins at 200
  EXPECT_FALSE(gate.HasElapsed(1));
  EXPECT_TRUE(gate.HasElapsed(0));
}

TEST(RepeatGate, IgnoresChangesOfTheWallClock) {
  ScopedTestClock clock(LocalTime{2024, 3, 7, 9, 0, 0, 0});
  TvwTime gate;
  gate.Start();
  clock->SetLocalTime(LocalTime{2024, 3, 6, 9, 0, 0, 0});  // a day back
  clock->Advance(500);
  EXPECT_TRUE(gate.HasElapsed(500));
  gate.Start();
  clock->SetLocalTime(LocalTime{2024, 4, 7, 9, 0, 0, 0});  // a month ahead
  // Only the wall clock moved since the second Start, so the gate has counted 0 ms.
  EXPECT_FALSE(gate.HasElapsed(500));
}

TEST(RepeatGate, KeepsWorkingPastTheThirtyTwoBitCount) {
  ScopedTestClock clock;
  TvwTime gate;
  // This is 2^32 - 1, the last value before a 32-bit count wraps. Ten more milliseconds make
  // 4294967305, whose low 32 bits are 9, while HasElapsed still sees exactly 10 ms since Start.
  clock->Advance(4294967295LL);  // about 49.7 days
  gate.Start();
  clock->Advance(10);  // the 32-bit elapsed count wraps here
  EXPECT_EQ(gate.Elapsed(), 9u);
  EXPECT_FALSE(gate.HasElapsed(11));
  EXPECT_TRUE(gate.HasElapsed(10));
}

TEST(Stopwatch, StartsOpenAndCountsFromRestart) {
  ScopedTestClock clock;
  TvwTime_New watch;
  // With a start of 0 the elapsed time is the whole local clock count, trillions of milliseconds,
  // well above UINT32_MAX.
  EXPECT_TRUE(watch.HasElapsed(UINT32_MAX));  // fresh: start 0
  watch.Restart();
  EXPECT_TRUE(watch.HasElapsed(0));
  EXPECT_FALSE(watch.HasElapsed(1));
  clock->Advance(250);
  EXPECT_EQ(watch.Elapsed(), 250);
  EXPECT_TRUE(watch.HasElapsed(250));
  EXPECT_FALSE(watch.HasElapsed(251));
  EXPECT_EQ(watch.Elapsed(), 250);  // asking changes nothing

  // The wall clock set back before the start: negative, closed until it passes.
  clock->SetLocalTime(LocalTime{2024, 3, 7, 9, 0, 0, 0});
  EXPECT_LT(watch.Elapsed(), 0);
  // The comparison is signed, so a negative elapsed time is below even 0; as an unsigned number it
  // would look huge and open the watch.
  EXPECT_FALSE(watch.HasElapsed(0));
  watch.Reset();
  EXPECT_TRUE(watch.HasElapsed(UINT32_MAX));
}

TEST(DurationText, FormatsTheNonZeroParts) {
  struct Case {
    int64_t ms;
    const char* full;
    const char* shortText;
  } cases[] = {
      {0, "", ""},
      {999, "", ""},
      {-5000, "", ""},
      {-90061000, "", ""},
      {5000, "5秒", "5秒"},
      {60000, "1分", "1分"},
      {61000, "1分1秒", "1分1秒"},
      {3600000, "1时", "1时"},
      {3601000, "1时1秒", "1时"},
      {3661000, "1时1分1秒", "1时"},
      {86400000, "1天", "1天"},
      {86460000, "1天1分", "1天"},
      {90061999, "1天1时1分1秒", "1天1时"},
      {INT64_C(8640000000000), "100000天", "100000天"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ms);
    // The expected literals go through GB as well, because the formatters return their units in
    // that encoding. Milliseconds are cut and not rounded: 999 gives an empty text.
    EXPECT_EQ(TvwTime_New::FormatDuration(false, c.ms), GB(c.full));
    EXPECT_EQ(TvwTime_New::FormatDurationShort(false, c.ms), GB(c.shortText));
  }
}

TEST(DurationText, MillisecondsOnRequest) {
  EXPECT_EQ(TvwTime_New::FormatDuration(true, 61005), GB("1分1秒5毫秒"));
  EXPECT_EQ(TvwTime_New::FormatDuration(true, 7), GB("7毫秒"));
  EXPECT_EQ(TvwTime_New::FormatDuration(true, 3000), GB("3秒"));
  // The hour hides the 5 ms even though milliseconds were asked for; the next case has no day or
  // hour, so they appear.
  EXPECT_EQ(TvwTime_New::FormatDurationShort(true, 3600005), GB("1时"));
  EXPECT_EQ(TvwTime_New::FormatDurationShort(true, 1005), GB("1秒5毫秒"));
}
