/*
 * Checks the slot rules, the countdown, the online-time conditions and the flag mask. The slot and
 * countdown tests work on a local manager, while the last two also set up globals that the manager
 * reads, such as StageCtrl and OwnRole, and reset them at the end so that later tests do not find
 * them.
 */
#include "role/effect_manager.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/tables/effect_tables.h"
#include "shell/wb_stage.h"
#include "testkit/chat_window.h"

namespace {

TEST(EffectManager, AddingReplacesARunningEffectAndFillsGaps) {
  TEffectManager m;
  EXPECT_EQ(m.AddEffect(0, 0, 1000, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(m.AddEffect(11, 1, 5000, 0, 0, 0, 0, 0), 1);
  EXPECT_EQ(m.AddEffect(12, 1, 5000, 0, 0, 0, 0, 0), 2);
  EXPECT_EQ(m.AddEffect(13, 1, 5000, 0, 0, 0, 0, 0), 3);
  // A running id is replaced in place: slot 2 is given back and takes the new time, kind and
  // parameters.
  EXPECT_EQ(m.AddEffect(12, 2, 9000, 4, 5, 6, 7, 8), 2);
  TEffectOperator::TParams p;
  m.GetParams(*m.GetSlot(2), p);
  EXPECT_EQ(p.Remaining, 9000);
  EXPECT_EQ(p.Param1, 4);
  EXPECT_EQ(p.Param2, 5);
  EXPECT_EQ(p.Kind, 2);
  EXPECT_TRUE(m.RemoveEffect(12));
  EXPECT_FALSE(m.RemoveEffect(12));
  EXPECT_EQ(m.GetCount(), 3);
  // The new effect takes the gap at slot 2 and not slot 4, so the count stays at 3.
  EXPECT_EQ(m.AddEffect(14, 1, 5000, 0, 0, 0, 0, 0), 2);
  // 47 more effects fill slots 4 to 50, which leaves no room for id 500.
  for (int id = 100; id < 147; ++id) m.AddEffect(id, 0, 5000, 0, 0, 0, 0, 0);
  EXPECT_EQ(m.GetCount(), 50);
  EXPECT_EQ(m.AddEffect(500, 0, 5000, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(m.FindEffect(0), nullptr);
  EXPECT_EQ(m.GetSlot(51), nullptr);
}

TEST(EffectManager, RunningEffectsAreFoundByTheKindOfTheirRecord) {
  // The Kind argument is 0 in each call below while the records carry 13 or 14, which shows that
  // the search goes by the record.
  TEffectRecord strength, guard, other;
  strength.Kind = guard.Kind = 13;
  other.Kind = 14;
  TEffectManager m;
  m.AddEffect(21, 0, 5000, 0, 0, 0, 0, 0, &other);
  m.AddEffect(22, 0, 5000, 0, 0, 0, 0, 0, &strength);
  m.AddEffect(23, 0, 5000, 0, 0, 0, 0, 0, &guard);
  EXPECT_EQ(m.FindEffectOfKind(13)->GetEffectId(), 22);
  EXPECT_EQ(m.FindEffectOfKind(15), nullptr);
  // An ended effect is not found; the next of the kind is.
  m.RemoveEffect(22);
  EXPECT_EQ(m.FindEffectOfKind(13)->GetEffectId(), 23);
  // An effect without a table record has no kind.
  m.AddEffect(24, 0, 5000, 0, 0, 0, 0, 0);
  EXPECT_EQ(m.FindEffectOfKind(0), nullptr);
}

TEST(EffectManager, CountdownStopsAtAGapAndCountsOneSecondPerTick) {
  ScopedTestClock clock;
  TEffectManager m;
  m.AddEffect(1, 0, 2500, 0, 0, 0, 0, 0);
  m.AddEffect(2, 0, 5000, 0, 0, 0, 0, 0);
  m.AddEffect(3, 0, 1000, 0, 0, 0, 0, 0);
  // Opens a gap at slot 2, so effect 3 is never reached although it has just one second left.
  m.RemoveEffect(2);
  m.Tick();  // the first tick counts at once
  EXPECT_EQ(m.FindEffect(1)->FParams.Remaining, 1500);
  clock->Advance(1500);  // 1500 ms later still counts 1000
  m.Tick();
  ASSERT_NE(m.FindEffect(1), nullptr);
  EXPECT_EQ(m.FindEffect(1)->FParams.Remaining, 500);
  EXPECT_NE(m.FindEffect(3), nullptr);  // behind the gap at slot 2
  clock->Advance(999);
  m.Tick();
  EXPECT_NE(m.FindEffect(1), nullptr);  // less than a second: nothing
  clock->Advance(1);
  // The counted ticks take effect 1 from 2500 to 1500, to 500, and then out; the call after 999 ms
  // counted nothing.
  m.Tick();
  EXPECT_EQ(m.FindEffect(1), nullptr);  // ends on the third counted tick
  // The clock is 64 bits wide: far past where 32 bits wrap, it still counts.
  m.AddEffect(4, 0, 2000, 0, 0, 0, 0, 0);
  // 2 to the power of 33 is a multiple of the 32-bit range. A difference cut to 32 bits would be 0
  // and the tick would not count.
  clock->Advance(int64_t(1) << 33);
  m.Tick();
  EXPECT_EQ(m.FindEffect(4)->FParams.Remaining, 1000);
  clock->Advance(1000);
  m.Tick();
  EXPECT_EQ(m.FindEffect(4), nullptr);
}

TEST(EffectManager, OnlineTimeConditions) {
  StageCtrl = std::make_unique<Twb_StageCtrl>();
  MakeChatWindow();
  TEffectRecord record;
  record.PairCounts[1] = 1;
  // Pairs[1] is the list of conditions; this one asks for at least 2 hours, which is 96 units.
  record.Pairs[1][0] = TEffectPair{27, 2};
  TEffectManager m;
  StageCtrl->FOnlineTime = 96;
  EXPECT_TRUE(m.CheckConditions(&record));
  StageCtrl->FOnlineTime = 95;
  EXPECT_FALSE(m.CheckConditions(&record));
  // Exactly one notice, so the check that passed at 96 was silent.
  ASSERT_EQ(QueuedNotices().size(), 1u);
  EXPECT_EQ(QueuedNotices()[0].Text, GB("上线时间不足，需要2小时"));
  record.Pairs[1][0] = TEffectPair{28, 2};
  // One unit above the 2-hour maximum is enough to fail.
  StageCtrl->FOnlineTime = 97;
  EXPECT_FALSE(m.CheckConditions(&record));
  EXPECT_EQ(QueuedNotices().back().Text, GB("上线时间高于2小时,不可使用"));
  // Type 0 fails whatever the online time is, and a missing record passes.
  record.Pairs[1][0] = TEffectPair{0, 0};
  EXPECT_FALSE(m.CheckConditions(&record));
  EXPECT_TRUE(m.CheckConditions(nullptr));
  m.ShowConditionNotice(27, 0);
  EXPECT_EQ(QueuedNotices().back().Text, GB("上线时间不足"));
  FreeChatWindow();
  StageCtrl.reset();
}

TEST(EffectManager, FlagMaskLivesInTheRole) {
  OwnRole = std::make_unique<Twb_Role>();
  TEffectManager m;
  // Bit 0 of the first argument is clear, so the role's mask is left alone.
  m.SetFlagMask(0, 0x80);
  EXPECT_EQ(OwnRole->FEffectFlags, 0);
  m.SetFlagMask(1, 0x80);
  // 0x80 is bit 7 alone. Reading it also needs bit 0 of the first argument, as the next line
  // shows.
  EXPECT_TRUE(m.TestFlag(1, 7));
  EXPECT_FALSE(m.TestFlag(0, 7));
  EXPECT_FALSE(m.TestFlag(1, 6));
  OwnRole.reset();
}

}  // namespace
