/*
 * Checks the generator by setting the shared RandSeed before drawing, so the expected values
 * follow from its recurrence alone.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include "platform/clock.h"

TEST(Random, RealIsTheNextSeedOverTwoToTheThirtyTwo) {
  RandSeed = 0;
  EXPECT_EQ(RandomReal(), 1.0 / 4294967296.0);  // seed 1
  RandSeed = 0xFFFFFFFFu;                        // the next seed is 0xFFFFFFFF * 134775813 + 1
  const uint32_t next = 0xFFFFFFFFu * 134775813u + 1u;
  EXPECT_EQ(RandomReal(), double(next) / 4294967296.0);
  // 4294967294 / 134775813 truncates to 31, so the first step gives 4178050204, a real of about
  // 0.973.
  RandSeed = uint32_t(-2) / 134775813u;  // any seed: the real stays below 1
  for (int i = 0; i < 1000; ++i) {
    const double r = RandomReal();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
  }
}

TEST(Random, IntegerAndRealDrawStepTheSameSequence) {
  RandSeed = 77;
  Random(10);
  const uint32_t afterInteger = RandSeed;
  RandSeed = 77;
  RandomReal();
  EXPECT_EQ(RandSeed, afterInteger);
}

TEST(Random, RandomizeSeedsFromThePlatformClocksTimeOfDay) {
  ScopedTestClock clock(LocalTime{2024, 3, 7, 9, 5, 3, 42});
  RandSeed = 0;
  Randomize();
  EXPECT_EQ(RandSeed, uint32_t(((9 * 60 + 5) * 60 + 3) * 1000 + 42));
  // 3.042 s plus 1.5 s is 4.542 s, so the milliseconds carry into the seconds.
  clock->Advance(1500);
  Randomize();
  EXPECT_EQ(RandSeed, uint32_t(((9 * 60 + 5) * 60 + 4) * 1000 + 542));
}
