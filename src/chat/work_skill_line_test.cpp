#include "chat/work_skill_line.h"

#include <gtest/gtest.h>

#include "frame/wb_commandform.h"
#include "chat/wb_noteform.h"
#include "items/item_use.h"
#include "items/wb_itemform.h"
#include "platform/clock.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "skills/advanced/HighLevelSkill.h"
#include "testkit/chat_window.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/toolkit_harness.h"

namespace {

TEST(WorkSkillLine, WorkCodesChooseTheirLifeSkill) {
  const std::pair<uint16_t, uint8_t> cases[] = {
      {63182, 5}, {63191, 5}, {63192, 6}, {63251, 4}, {63252, 0}, {63261, 0},
      {63291, 10}, {63292, 5}, {63511, 10}, {63181, 0}, {63512, 0}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(WorkCodeToLifeSkill(c.first), c.second) << c.first;
}

TEST(WorkSkillLine, CellsAndPercentages) {
  EXPECT_EQ(SkillPercent(0, 80), 50);
  EXPECT_EQ(SkillPercent(6, 1000), 100);
  EXPECT_EQ(SkillPercent(0, 200), 125);
  EXPECT_EQ(SkillPercent(0, 2147483647), 1342177279);  // no overflow
  EXPECT_EQ((TWorkSkillStatus{5, 7, false}.LevelText()), "  5");
  EXPECT_EQ((TWorkSkillStatus{123, 7, false}.LevelText()), "123");
  EXPECT_EQ((TWorkSkillStatus{1234, 7, false}.LevelText()), "1234");
  EXPECT_EQ((TWorkSkillStatus{1, 50, true}.ValueText()), "50%");
  EXPECT_EQ((TWorkSkillStatus{1, 50, false}.ValueText()), "50");
}

class WorkSkillState : public ::testing::Test {
protected:
  WorkSkillState() {
    OwnRole = std::make_unique<Twb_Role>();
    HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>();
    CommandForm = std::make_unique<Twb_CommandForm>();
  }
  ~WorkSkillState() override {
    CommandForm.reset();
    HighLevelSkill.reset();
    OwnRole.reset();
  }
  ToolkitHarness H;
};

TEST_F(WorkSkillState, EachSourceThatAppliesDrawsItsLineInOrder) {
  EXPECT_TRUE(WorkSkillLines().empty());
  OwnRole->FLifeSkills[2] = {12, 340};
  OwnRole->FTierThreeSkills[4] = {3, 77};
  OwnRole->FHighSkills[5] = {1, 2, 6, 1000};
  OwnRole->FWorkSkillCode = 3;
  HighLevelSkill->FGainedSkill = 6;
  HighLevelSkill->FGainedStamp = TickClock;
  HighLevelSkill->FPracticeTime = 1;
  HighLevelSkill->FPracticeMode = 2;
  HighLevelSkill->FPracticeItem = 63251;  // third-tier skill 4
  auto lines = WorkSkillLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].Value, 340);
  EXPECT_TRUE(lines[1].Percent);
  EXPECT_EQ(lines[1].Value, 100);
  EXPECT_EQ(lines[2].Value, 77);
  // The raise shows to 9,999 ms and is gone at 10,000.
  H.Advance(9999);
  EXPECT_EQ(WorkSkillLines().size(), 3u);
  H.Advance(1);
  EXPECT_EQ(WorkSkillLines().size(), 2u);
  EXPECT_EQ(HighLevelSkill->FGainedSkill, 0);
  OwnRole->FWorkSkillCode = 105;  // advanced skill 5
  EXPECT_EQ(WorkSkillLines()[0].Value, 100);
}

TEST_F(WorkSkillState, RemindersComeOnceAMinuteWhileAnEffectLasts) {
  QueuedNotices().clear();
  RemindItemEffects();
  EXPECT_TRUE(QueuedNotices().empty());
  OwnRole->FLearnPoints = 5000;
  ASSERT_TRUE(StartConsumableModes(28165));  // the pill's quick reset
  HighLevelSkill->FProficiencyBonus = 2;
  QueuedNotices().clear();
  RemindItemEffects();  // starts the minute
  EXPECT_TRUE(QueuedNotices().empty());
  H.Advance(59999);
  RemindItemEffects();
  EXPECT_TRUE(QueuedNotices().empty());
  H.Advance(1);
  RemindItemEffects();
  ASSERT_EQ(QueuedNotices().size(), 2u);
  EXPECT_EQ(QueuedNotices()[0].Text, GB("你现在是快速消点状态下....."));
  EXPECT_EQ(QueuedNotices()[1].Text, GB("你现在是熟练度加倍加成状态下....."));
  H.Advance(30000);
  RemindItemEffects();
  EXPECT_EQ(QueuedNotices().size(), 2u);
}

// A practice item taken from the inventory shows the skill it trains on the
// status line while the practice runs, and nothing once it has stopped.
class PracticeFromTheBag : public ItemWindowsFixture {
protected:
  // A right press on the inventory's first cell as the window manager gets it.
  void RightPressFirstCell() {
    const TRect r = ItemForm->FCells[0]->ScreenRect();
    const int32_t x = r.Left + 5, y = r.Top + 5;
    MenuHandler->MouseMove(0, x, y);
    Frame(x, y);
    MenuHandler->MouseDown(1, 0, x, y);
    MenuHandler->MouseUp(1, 0, x, y);
  }
  // The chat window on show, whose frame reminds of the effects, and pill
  // 28201 in the bag's first cell with the learning points for its run.
  void ShowChatWindowWithAPillInTheBag() {
    MakeChatWindow();
    MenuHandler->AddForm(NoteForm.get());
    NoteForm->SetVisible(true);
    Item(28201, 20);
    Put(3, 0, 28201);
    OwnRole->FLearnPoints = 5000;
    ItemForm->FTag = 3;
    ItemForm->RefreshScrollRanges();
  }
  void HideChatWindow() {
    MenuHandler->RemoveForm(NoteForm.get());
    FreeChatWindow();
  }
  // From the frame that starts the minute, the reminder comes at 60,000 ms
  // and not a millisecond before.
  void ExpectTheReminderAMinuteOn(ScopedTestClock& Clock) {
    Frame(0, 0);
    Clock->Advance(59999);
    Frame(0, 0);
    EXPECT_TRUE(Notices().empty());
    Clock->Advance(1);
    Frame(0, 0);
    EXPECT_EQ(Notices(), std::vector<std::string>{GB("你现在是快速消点状态下.....")});
  }
};

// A pill used from the bag puts the quick reset on; the chat window's frame
// reminds of it a minute later.
TEST_F(PracticeFromTheBag, APillFromTheBagIsRemindedOfByTheChatWindow) {
  ScopedTestClock clock;
  ShowChatWindowWithAPillInTheBag();
  RightPressFirstCell();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("你现在是快速消点状态 快去消点吧!")});
  ExpectTheReminderAMinuteOn(clock);
  HideChatWindow();
}

// A second pill after the first one's run ended in the middle of a minute
// is reminded of a full minute after its own use, not at once.
TEST_F(PracticeFromTheBag, ASecondPillIsRemindedOfAMinuteAfterItsOwnUse) {
  ScopedTestClock clock;
  ShowChatWindowWithAPillInTheBag();
  RightPressFirstCell();
  Notices();
  Frame(0, 0);
  clock->Advance(60000);
  Frame(0, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("你现在是快速消点状态下.....")});
  Frame(0, 0);  // the next minute starts
  clock->Advance(30000);
  Frame(0, 0);
  // The learning points are spent: the run ends half way through a minute.
  CommandForm->FQuickResetOn = 0;
  clock->Advance(120000);
  Frame(0, 0);
  RightPressFirstCell();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("你现在是快速消点状态 快去消点吧!")});
  ExpectTheReminderAMinuteOn(clock);
  HideChatWindow();
}

TEST_F(PracticeFromTheBag, TheStatusLineShowsThePractisedSkill) {
  Item(63182, 20);  // mining, tier 1
  Put(3, 0, 63182);
  OwnRole->FJing = 100;
  OwnRole->FTierThreeSkills[0] = {5, 0};
  OwnRole->FTierThreeSkills[5] = {7, 321};
  EXPECT_TRUE(WorkSkillLines().empty());
  TickClock += 1000;
  ItemForm->FTag = 3;
  ItemForm->RefreshScrollRanges();
  RightPressFirstCell();
  ASSERT_NE(HighLevelSkill->FPracticeTime, 0u) << "the practice runs";
  const auto lines = WorkSkillLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].Level, 7);
  EXPECT_EQ(lines[0].Value, 321);
  OwnRole->FJing = 10;  // the next repeat's check stops it
  TickClock += 20001;
  HighLevelSkill->Tick();
  EXPECT_TRUE(WorkSkillLines().empty());
}

}  // namespace
