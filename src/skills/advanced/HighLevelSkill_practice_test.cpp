/*
 * Exercises the practice part of Tpelk_HighLevelSkill: start requests, timed repeats, server
 * results and the restore list. The tests set role levels, jing and TickClock by hand, call the
 * controller, then read the sent packets, the last notice and the controller's fields.
 * FPracticeTime ties the steps together: nonzero means a practice runs, a refused start clears it,
 * and Tick measures the repeat period from it. Tests therefore set it before a start, so that a
 * refusal shows as a change to 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/dorv_form.h"
#include "frame/wb_commandform.h"
#include "items/ComPos.h"
#include "testkit/recipe_writer.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "items/ComChoose.h"
#include "skills/advanced/HighLevelSkill.h"
#include "testkit/own_role_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"

namespace {

class Practice : public OwnRoleFixture {
protected:
  void SetUp() override {
    OwnRoleFixture::SetUp();
    HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>();
    MouseCursor = std::make_unique<Twb_Cursor>();
  }
  // ComPos is built only by the restore list test; for the others this reset acts on an empty
  // pointer and does nothing.
  void TearDown() override {
    MouseCursor.reset();
    HighLevelSkill.reset();
    ComPos.reset();
    OwnRoleFixture::TearDown();
  }
  Tpelk_HighLevelSkill& H() { return *HighLevelSkill; }
};

}  // namespace

// A book of level n fits skill levels 10n - 9 to 10n: level 1 takes 1 to 10, level 10 takes 91 to
// 100. The rows sit on both sides of these borders.
TEST_F(Practice, BookLevelSpans) {
  // 58801: fishing book of level 1; 58810: level 10; 58685: smithing sun, level 10.
  const struct {
    uint16_t Book;
    uint8_t Grade, Skill;
    uint16_t Level;
    bool Fits;
  } cases[] = {{58801, 0, 10, 0, false},  {58801, 0, 10, 1, true},   {58801, 0, 10, 10, true},
               {58801, 0, 10, 11, false}, {58810, 0, 10, 90, false}, {58810, 0, 10, 91, true},
               {58810, 0, 10, 100, true}, {58685, 1, 7, 95, true},   {58811, 1, 6, 5, true}};
  // 40 is the least jing that starts a book, so only the level decides the rows here.
  R().FJing = 40;
  for (const auto& c : cases) {
    // Array index 4 is reported as FWorkSkillSlot 5, because the slot number counts from 1. It is
    // set on refused rows too.
    R().FHighSkills[4] = {c.Grade, c.Skill, c.Level, 0};
    ClearSent();
    H().FPracticeTime = 1;
    H().StartBookPractice(c.Book);
    EXPECT_EQ(H().FPracticeTime != 0, c.Fits) << c.Book << " " << c.Level;
    EXPECT_EQ(H().FWorkSkillSlot, 5);
    if (c.Fits) {
      EXPECT_EQ(Sent().back(), Hex("A0 06") + char(c.Grade) + char(c.Skill));
      EXPECT_EQ(MouseCursor->FShape, 88);
    } else {
      EXPECT_EQ(LastNotice(), GB("修练书的等级不符"));
    }
  }
  // With the record emptied nothing matches grade 0, skill 10. That gives a different notice from
  // a record whose level is merely outside the span.
  R().FHighSkills[4] = {};
  H().StartBookPractice(58801);
  EXPECT_EQ(LastNotice(), GB("你尚无此进阶技能"));
}

// Both limits are inclusive: a book starts at 40 jing and a practice item at 25, while one less is
// refused with the notice.
TEST_F(Practice, JingLimits) {
  R().FHighSkills[0] = {1, 7, 35, 0};  // smithing sun 35: book 58679 (level 4)
  R().FTierThreeSkills[5].Level = 5;   // mining mastery 5: tier 1 items
  const struct {
    bool Book;
    uint16_t Jing;
    bool Starts;
  } cases[] = {{true, 40, true}, {true, 39, false}, {false, 25, true}, {false, 24, false}};
  for (const auto& c : cases) {
    R().FJing = c.Jing;
    H().FPracticeTime = 1;
    if (c.Book)
      H().StartBookPractice(58679);
    else
      H().StartSkillPractice(63182);
    EXPECT_EQ(H().FPracticeTime != 0, c.Starts) << c.Jing;
    if (!c.Starts) { EXPECT_EQ(LastNotice(), GB("精不足 无法修炼")); }
  }
  // The last row was refused and sent nothing, so the newest packet is still that of the row with
  // 25 jing. The code goes low byte first: 63182 is F6CE in hex.
  EXPECT_EQ(Sent().back(), Hex("9E 59 CE F6"));  // 63182
}

// Tier n takes mastery 10n - 10 to 10n - 1, one lower than the spans of books: tier 1 fits 0 to 9
// and tier 10 fits 90 to 99.
TEST_F(Practice, PracticeItemTiersFitTheMastery) {
  // 63191 and 63181 + 110 + 10: tier 10 (code - 1 ends in 0); 63182: tier 1.
  const struct {
    uint16_t Item;
    uint8_t Mastery;
    bool Fits;
  } cases[] = {{63191, 89, false}, {63191, 90, true}, {63191, 99, true}, {63191, 100, false},
               {63182, 0, true},   {63182, 9, true},  {63182, 10, false}};
  R().FJing = 100;
  for (const auto& c : cases) {
    R().FTierThreeSkills[5].Level = c.Mastery;  // both items are mining
    H().FPracticeTime = 1;
    H().StartSkillPractice(c.Item);
    EXPECT_EQ(H().FPracticeTime != 0, c.Fits) << c.Item << " " << int(c.Mastery);
  }
  int trade = 0, tier = 0;
  // The tier comes back as a bare last digit: 63511 - 1 ends in 0, so the result is 0 and not 10.
  ASSERT_TRUE(Tpelk_HighLevelSkill::PracticeItemTrade(63511, trade, tier));
  EXPECT_EQ(trade, 10);  // cooking
  EXPECT_EQ(tier, 0);
}

TEST_F(Practice, SkillPracticeRanges) {
  R().FJing = 40;
  R().FLifeSkills[2].Level = 30;
  H().FPracticeTime = 1;
  H().StartSkillPractice(58903);
  EXPECT_EQ(Sent().back(), Hex("9E 31 02 00"));
  EXPECT_EQ(H().FPracticeMode, 2);
  // A life-skill total of 400 refuses even an item whose range fits.
  for (int i = 3; i < 11; ++i) R().FLifeSkills[i].Level = 46;  // 30 + 8 x 46 = 398
  // 398 + 2 reaches the refused total of 400 exactly; the assertion below guards this sum.
  R().FLifeSkills[0].Level = 2;
  ASSERT_EQ(R().GetLifeSkillTotal(), 400);
  H().StartSkillPractice(58903);
  EXPECT_EQ(LastNotice(), GB("已超过技能修练等级"));
  EXPECT_EQ(H().FPracticeTime, 0u);
  // The total falls to 399, which lifts the first refusal. No life skill is above 46, so the next
  // one must come from the range 71-100.
  R().FLifeSkills[0].Level = 1;
  H().FPracticeTime = 1;
  H().StartSkillPractice(58914);  // weaving needs 71-100 for the advanced item
  EXPECT_EQ(LastNotice(), GB("修练技能等级不符"));
  EXPECT_EQ(H().FPracticeTime, 0u);
}

// A repeat needs more than the period: with 20000 the tick at 20000 stays silent and the one at
// 20001 sends. The three codes lie 110 apart and each has its own period.
TEST_F(Practice, RepeatPeriodsAreStrict) {
  R().FJing = 100;
  R().FTierThreeSkills[5].Level = 0;
  const struct {
    uint16_t Item;
    uint32_t Period;
  } cases[] = {{63182, 20000}, {63292, 15000}, {63402, 5000}};
  for (const auto& c : cases) {
    H().FPracticeMode = 2;
    H().FPracticeItem = c.Item;
    H().FPracticeTime = TickClock;
    ClearSent();
    TickClock += c.Period;
    H().Tick();
    EXPECT_TRUE(Sent().empty()) << c.Item;
    TickClock += 1;
    H().Tick();
    EXPECT_EQ(Sent(), std::vector<std::string>{Hex("9E 58") + char(c.Item & 0xFF)}) << c.Item;
    // The next period counts from the tick that sent, not from the moment the last one ran out.
    EXPECT_EQ(H().FPracticeTime, TickClock);
  }
  // Without a practice the cursor of shape 88 goes.
  H().FPracticeTime = 0;
  MouseCursor->SetShape(88);
  R().FBusyMode = 2;
  H().Tick();
  EXPECT_EQ(MouseCursor->FShape, 0);
  EXPECT_EQ(R().FBusyMode, 0);
}

// The item leaves FPracticeMode at 2. Starting a book afterwards must switch what Tick repeats, or
// the old item request would go out again.
TEST_F(Practice, ABookAfterAPracticeItemRepeatsTheBook) {
  R().FJing = 100;
  R().FTierThreeSkills[5].Level = 0;
  R().FHighSkills[0] = {1, 7, 35, 0};  // smithing sun 35: book 58679 (level 4)
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  CommandForm = std::make_unique<Twb_CommandForm>();
  // A practice item runs, then stops when jing runs out.
  H().FPracticeTime = TickClock;
  H().StartSkillPractice(63182);
  ASSERT_EQ(H().FPracticeMode, 2);
  // 20 is below the 25 an item needs, so the repeat due after 20001 ms ends the practice instead
  // of sending.
  R().FJing = 20;
  TickClock += 20001;
  H().Tick();
  ASSERT_EQ(H().FPracticeTime, 0u);
  // Using the book as item use does: the command window holds its code.
  R().FJing = 100;
  // 58679 does not fit a signed 16-bit field and is held as -6857; it has to be read back as
  // unsigned to match the book code.
  CommandForm->FUseItemCode = int16_t(58679);
  H().FPracticeTime = TickClock;
  H().StartBookPractice(58679);
  ClearSent();
  // One past 8000, the period of a book.
  TickClock += 8001;
  H().Tick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("A0 06 01 07")});
  EXPECT_EQ(H().FPracticeTime, TickClock);
  CommandForm.reset();
  MenuHandler.reset();
}

// The body starts with the item code, low byte first (E1 AB is 44001), and its fifth byte is the
// count. A skill record may follow. The literals pass their length because a zero byte would
// otherwise end the string early.
TEST_F(Practice, PracticeResults) {
  Item(44001, 20).Name.Assign(GB("松木"));
  R().FHighSkills[1] = {1, 2, 20, 100};
  // Five bytes: only the item.
  H().HandlePracticeResult(std::string("\xE1\xAB\x05\x00\x01", 5));
  EXPECT_EQ(LastNotice(), GB("得到 松木"));
  EXPECT_EQ(R().CountItem(44001), 1);
  EXPECT_EQ(R().FHighSkills[1].Level, 20);
  // Shorter: dropped.
  H().HandlePracticeResult(std::string("\xE1\xAB\x05\x00", 4));
  EXPECT_EQ(R().CountItem(44001), 1);
  const std::string record = Hex("01 02 16 C8 00 00 00");  // grade 1, skill 2, level 22, 200
  // Count 0 without a pending composition practice.
  H().HandlePracticeResult(Hex("00 00 00 00 00") + record);
  EXPECT_EQ(LastNotice(), GB("合成失败"));
  // The bytes carried level 22, yet a failed result without a pending practice leaves the record
  // at 20.
  EXPECT_EQ(R().FHighSkills[1].Level, 20);
  // A pending composition practice (the composition window's flag, played
  // through its button in the composition tests) at level 100.
  ComposePractising = true;
  H().HandlePracticeResult(Hex("00 00 00 00 00 01 02 64 00 00 00 00"));
  EXPECT_EQ(LastNotice(), GB("技能等级已是最高级，无需再练习"));
  EXPECT_FALSE(ComposePractising);
}

TEST_F(Practice, RestoreListHoldsAtMost501Rows) {
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  Dorv_Form = std::make_unique<TDorv_Form>();
  MenuHandler->AddForm(Dorv_Form.get());
  // A recipe for 11501 needing smithing level 3 (high half of its level field).
  TComPosRecipe recipe;
  recipe.ProductCode = 11501;
  recipe.Skills[0].SkillId = 3 << 16;
  std::string bytes;
  WriteComPosRecipe(recipe, bytes);
  ComPos = std::make_unique<TMirt_ComPos>();
  ComPos->LoadFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  Item(11501, 1).Name.Assign("sword");
  // The durability equals the bag place, so a row later shows which piece it came from. 515 pieces
  // exceed the 501 rows allowed.
  for (int i = 0; i < 515; ++i) Put(1, i, 11501, uint16_t(i), 2);
  R().FHighSkills[0] = {1, 7, 2, 0};
  H().ShowRestoreList(45227, 9, 3);
  EXPECT_EQ(LastNotice(), GB("根据你的等级目前无适合物品可还原"));
  R().FHighSkills[0].Level = 3;
  H().ShowRestoreList(45227, 9, 3);
  ASSERT_EQ(H().FRestoreList.size(), 501u);
  EXPECT_EQ(Dorv_Form->Rows.size(), 501u);
  EXPECT_EQ(H().FRestoreList[500].Durability, 500);
  // A grade-2 tool's span is 601-630.
  Dorv_Form->Close();
  Dorv_Form->ClearRows();
  H().ShowRestoreList(45228, 9, 3);
  EXPECT_TRUE(H().FRestoreList.empty());
  // The chosen row is sent with its recipe.
  H().ShowRestoreList(45227, 9, 3);
  ClearSent();
  // The choice counts from 1: row 2 is the piece with durability 1. After the code ED 2C (11501)
  // come durability 01 00, charges 02 and recipe 01 00.
  Dorv_Form->RestoreItemChoice(2);
  EXPECT_EQ(Sent().back(), Hex("A0 08 ED 2C 01 00 02 01 00"));
  // The handler was given a plain pointer, so the form is taken out before it is destroyed.
  MenuHandler->RemoveForm(Dorv_Form.get());
  Dorv_Form.reset();
  MenuHandler.reset();
}
