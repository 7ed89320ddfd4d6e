// The battle scene step's animation clocks.
#include <gtest/gtest.h>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/MyImage.h"
#include "testkit/battle_fixture.h"

namespace {

std::unique_ptr<TMyImage> Blank() { return std::make_unique<TMyImage>("x", 1, TPictureSearch{}); }

}  // namespace

TEST(BattleStep, EachClockFiresOnceStrictlyAboveItsPeriod) {
  BattleFixture battle(19);
  DZ->FAnimTime80 = DZ->FAnimTime200 = DZ->FAnimTime300 = 1000;
  struct Case {
    uint32_t Now;
    int32_t Frame80, Frame200, Frame300;
  } cases[] = {
      {1080, 0, 0, 0},  // exactly 80: not yet
      {1081, 1, 0, 0},
      {1231, 2, 1, 0},  // 150 ms late: one step, no catch-up; 231 past the 200 ms clock
      {1300, 2, 1, 0},  // 69 since the last: nothing; exactly 300: not yet
      {1312, 3, 1, 1},  // 81 past the 80 ms clock, 312 past the 300 ms one
  };
  for (const Case& c : cases) {
    DZ->StepAnimationClocks(c.Now);
    EXPECT_EQ(DZ->FFrame80A, c.Frame80) << c.Now;
    EXPECT_EQ(DZ->FKind19FrameA, c.Frame80) << c.Now;
    EXPECT_EQ(DZ->FKind19FrameC, c.Frame200) << c.Now;
    EXPECT_EQ(DZ->FFrame300, c.Frame300) << c.Now;
  }
  // The clocks compare unsigned differences: a wrapped tick clock still fires.
  DZ->FAnimTime80 = 0xFFFFFFF0u;
  DZ->StepAnimationClocks(0x50);
  EXPECT_EQ(DZ->FFrame80A, 4);
}

TEST(BattleStep, CountersWrapHoldOrStopByTheirRules) {
  BattleFixture battle(21);
  DZ->FPicSet[9] = Blank();
  DZ->FPicSet[10] = Blank();
  DZ->FPicStatus9 = Blank();
  Human& own = battle.Fight().FFighters1[0];
  own.FPlayOnceA = 1;
  own.FPlayOnceB = 1;
  DZ->FKind21Anim = 1;
  uint32_t now = 0;
  for (int step = 1; step <= 12; ++step) {
    now += 81;
    DZ->StepAnimationClocks(now);
  }
  EXPECT_EQ(DZ->FPicSet[9]->FFrameCounter, 5) << "holds on 5 while the flag stays";
  EXPECT_EQ(own.FPlayOnceA, 1);
  EXPECT_EQ(DZ->FPicSet[10]->FFrameCounter, 5);
  EXPECT_EQ(own.FPlayOnceB, 0) << "cleared in the step that reached 5";
  EXPECT_EQ(DZ->FPicStatus9->FFrameCounter, 0) << "12 steps: round to 0";
  EXPECT_EQ(DZ->FFrame80A, 1);
  EXPECT_EQ(DZ->FKind21Anim, 13);
  for (int step = 0; step < 27; ++step) DZ->StepAnimationClocks(now += 81);
  EXPECT_EQ(DZ->FKind21Anim, 0) << "the one-shot ends at 40";
  DZ->StepAnimationClocks(now += 81);
  EXPECT_EQ(DZ->FKind21Anim, 0) << "and stays ended";
  // Absent pictures (after a deactivation) are skipped.
  DZ->FPicSet[9].reset();
  DZ->FPicStatus9.reset();
  DZ->StepAnimationClocks(now += 81);
}

TEST(BattleStep, KindNineteenLoopEndsAfterItsTimeLimit) {
  BattleFixture battle(19);
  DZ->FKind19LoopAnim = 19;
  DZ->FKind19LoopTimed = 1;
  DZ->FKind19LoopStart = 100;
  DZ->FAnimTime80 = 0;
  DZ->StepAnimationClocks(181);
  EXPECT_EQ(DZ->FKind19LoopAnim, 1) << "loops 1-19";
  DZ->StepAnimationClocks(20100);
  EXPECT_EQ(DZ->FKind19LoopTimed, 1) << "20,000 exactly is not above the limit";
  DZ->StepAnimationClocks(20200);
  EXPECT_EQ(DZ->FKind19LoopTimed, 0);
  EXPECT_EQ(DZ->FKind19LoopAnim, 0);
}
