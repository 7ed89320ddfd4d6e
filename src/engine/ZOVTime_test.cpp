#include "engine/ZOVTime.h"

#include <gtest/gtest.h>

#include "platform/clock.h"

TEST(ZOVTime, FreshStopwatchIsDueAfterItsAgeWithoutMark) {
  ScopedTestClock clock;
  ZOVTime t;
  clock->Advance(2999);
  EXPECT_FALSE(t.IsDue(3000));
  clock->Advance(1);
  EXPECT_TRUE(t.IsDue(3000));
  // Without a new mark it stays due.
  EXPECT_TRUE(t.IsDue(3000));
}

TEST(ZOVTime, MarkStartDuringAWaitKeepsTheMark) {
  ScopedTestClock clock;
  ZOVTime t;
  clock->Advance(500);
  t.MarkStart();
  EXPECT_TRUE(t.IsDue(0));  // re-arms
  t.MarkStart();            // mark at 500
  clock->Advance(600);
  t.MarkStart();            // a wait is in progress: the mark stays at 500
  EXPECT_FALSE(t.IsDue(700));
  clock->Advance(100);
  EXPECT_TRUE(t.IsDue(700));
  t.MarkStart();            // fresh mark at 1200
  EXPECT_FALSE(t.IsDue(1));
}

TEST(ZOVTime, WallClockSetBackDoesNotStretchAWait) {
  ScopedTestClock clock;
  ZOVTime t;
  t.MarkStart();
  clock->SetLocalTime(LocalTime{2020, 1, 1, 0, 0, 0, 0});
  clock->Advance(1000);
  EXPECT_TRUE(t.IsDue(1000));
}

// The main form keeps one stopwatch for the whole run: a month-old one
// still measures its waits.
TEST(ZOVTime, AMonthOldStopwatchStillAnswers) {
  ScopedTestClock clock;
  ZOVTime t;
  clock->Advance(int64_t(30) * 24 * 3600 * 1000);
  EXPECT_EQ(t.Elapsed(), int64_t(30) * 24 * 3600 * 1000);
  t.MarkStart();
  EXPECT_TRUE(t.IsDue(0));
  t.MarkStart();
  clock->Advance(2999);
  EXPECT_FALSE(t.IsDue(3000));
  clock->Advance(1);
  EXPECT_TRUE(t.IsDue(3000));
}
