// The item-use preconditions and the answers of the item questions.
#include "items/item_preconditions.h"

#include <gtest/gtest.h>

#include "frame/wb_commandform.h"
#include "items/item_answers.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/wb_dialogs.h"

namespace {

class ItemRules : public ItemWindowsFixture {
protected:
  // Appends at FArtCount, the bound the level lookups scan to, so a later art joins the earlier
  // ones instead of replacing them.
  void Learn(uint16_t Art, uint16_t Level) {
    OwnRole->FArts[OwnRole->FArtCount++] = TWugonSlot{0, Level, 0, Art};
  }
};

TEST_F(ItemRules, SatietyArtAndSkillRequirements) {
  TItemRecord& food = Item(31001, 20);
  // Kinds 40 and 52 together select the satiety rule; with only one of them set the value would be
  // ignored.
  food.Attr1Kind = 40;
  food.Attr2Kind = 52;
  food.Attr2Value = 30;
  OwnRole->FSatiety = 70;
  EXPECT_TRUE(MeetsItemRequirements(31001));
  OwnRole->FSatiety = 71;
  EXPECT_FALSE(MeetsItemRequirements(31001));
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("饱食度太高，无法食用")});

  TItemRecord& book = Item(31002, 20);
  book.ReqArt = 3607;
  book.ReqArtLevel = 60;
  EXPECT_TRUE(MeetsItemRequirements(31002));  // not learned: no refusal
  // Learned at 30, below the required 60, so the entry that was missing a moment ago now refuses.
  Learn(3607, 30);
  EXPECT_FALSE(MeetsItemRequirements(31002));
  Learn(3616, 65);
  EXPECT_TRUE(MeetsItemRequirements(31002));  // 3616 at 60 stands in

  TItemRecord& skill = Item(31003, 20);
  skill.ReqBasicSkillMin = 50;
  // Exp lies just under the required 50 and Level exactly on it, so the two key digits give
  // different results for the same skill.
  OwnRole->FBasicSkills[3].Exp = 49;
  OwnRole->FBasicSkills[3].Level = 50;
  struct Case {
    int32_t Key;
    bool Met;
  } cases[] = {{32, false}, {31, true}, {33, true}, {151, false}, {-5, false}, {0, true}};
  // Keys 32 and 31 read Exp 49 and Level 50 of skill 3, 33 names no compared field, 151 decodes to
  // index 15 just past the last skill, -5 is negative and 0 means no requirement.
  for (const Case& c : cases) {
    skill.ReqBasicSkill = c.Key;
    EXPECT_EQ(MeetsItemRequirements(31003), c.Met) << c.Key;
  }
  // Art and skill refusals leave the notice to the caller.
  EXPECT_TRUE(Notices().empty());
}

TEST_F(ItemRules, PacksAreCappedByBattleExperienceAndRoom) {
  Item(28315, 30);
  Item(28316, 30);
  for (uint16_t code : {58182, 40270, 28201, 58595, 63555, 28199}) Item(code, 20);
  // Keeps the load from refusing, so the slot count alone decides the last part of this test.
  OwnRole->FLoadBonus = 60000;  // room enough to carry
  // 10 + 3 + 5 + 1 is 19, less the opened pack itself.
  EXPECT_EQ(SumPackContents({{58182, 10}, {40270, 3}, {28201, 5}, {58595, 1}, {28315, -1}}).Pieces,
            18);
  OwnRole->FBattleExpLow = 20000000;
  EXPECT_TRUE(CheckItemCodeRule(28315, 0, 0));
  OwnRole->FBattleExpLow = 20000001;
  EXPECT_FALSE(CheckItemCodeRule(28315, 0, 0));
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("已超过使用之实战上限")});
  // One below the lower limit, which applies to 28316 and not to 28315; that is why 28315 passes
  // below with experience 0.
  OwnRole->FBattleExpLow = 4999999;
  EXPECT_FALSE(CheckItemCodeRule(28316, 0, 0));
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("未达使用之实战上限")});
  // 282 used slots and 18 more pieces fit; 283 do not.
  OwnRole->FBattleExpLow = 0;
  for (int i = 0; i < 282; ++i) Put(3, i, 58182);
  EXPECT_TRUE(CheckItemCodeRule(28315, 0, 0));
  Put(3, 282, 58182);
  EXPECT_FALSE(CheckItemCodeRule(28315, 0, 0));
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("空间或负重不足")});
}

TEST_F(ItemRules, CodeRulesWithState) {
  Item(37299, 30, "锤");
  EXPECT_TRUE(CheckItemCodeRule(37299, 0, 0));
  // The first call set the flag, so the same call now refuses.
  EXPECT_FALSE(CheckItemCodeRule(37299, 0, 0));
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("锤效果仍在")});
  // The boost groups: online time first (silent), then the group's limit.
  StageCtrl->FOnlineTime = 479999;
  // Code 48050 belongs to group 1. Too little online time is refused before the use count is
  // looked at, and without a notice.
  EXPECT_FALSE(CheckItemCodeRule(48050, 0, 0));
  EXPECT_TRUE(Notices().empty());
  StageCtrl->FOnlineTime = 480000;
  OwnRole->FBoostUseCounts[1] = 799;
  EXPECT_TRUE(CheckItemCodeRule(48050, 0, 0));
  OwnRole->FBoostUseCounts[1] = 800;
  EXPECT_FALSE(CheckItemCodeRule(48050, 0, 0));
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("该效果已达上限")});
  // Timed-effect slot 13: filled once, then refused while it runs.
  TickClock = 9000;
  EXPECT_TRUE(CheckItemCodeRule(37339, 4, 2));
  // The check itself filled the slot. The clock was set to a nonzero tick because a StartTick of 0
  // would read as a free slot.
  EXPECT_EQ(HighLevelSkill->FEffectItemSlots[13].StartTick, 9000u);
  EXPECT_FALSE(CheckItemCodeRule(37339, 4, 2));
  EXPECT_EQ(Notices().size(), 1u);
  // Listed, unlisted and silent codes.
  EXPECT_TRUE(CheckItemCodeRule(33600, 0, 0));
  // One past the range 33558-33607, so no row matches; 48090 below does have a row, of the kind
  // that refuses.
  EXPECT_FALSE(CheckItemCodeRule(33608, 0, 0));
  EXPECT_FALSE(CheckItemCodeRule(48090, 0, 0));
  EXPECT_TRUE(Notices().empty());
  // The piece that runs a menu command is not used itself.
  EXPECT_FALSE(CheckItemCodeRule(37466, 0, 0));
}

TEST_F(ItemRules, WhatMayGoOnTheShortcutBar) {
  Item(31001, 20);
  Item(31002, 44);
  // Class 1 is refused only together with parameter 3 or 4, so both fields have to be set.
  Item(31003, 20).UseCategory = 1;
  ItemTable[ItemCodeMap[31003]].UseSubType = 4;
  EXPECT_TRUE(MayPutOnShortcutBar(31001));
  EXPECT_FALSE(MayPutOnShortcutBar(31002));
  EXPECT_FALSE(MayPutOnShortcutBar(31003));
  EXPECT_FALSE(MayPutOnShortcutBar(28290));
  // One notice each for the kind 44 item, the class 1 item and 28290, which lies inside a refused
  // range.
  EXPECT_EQ(Notices().size(), 3u);
  // 23045 is refused silently, so the notice list stays empty.
  EXPECT_FALSE(MayPutOnShortcutBar(23045));
  EXPECT_TRUE(Notices().empty());
}

// --- Answers -------------------------------------------------------------

TEST_F(ItemRules, LearningPointAnswersUseTheSlotFirst) {
  Item(58181, 20);
  Put(3, 6, 58181, 1, 2);
  // Pairs sit on both sides of each limit. Taking 25000 from 40535 gives 65535, the largest 16-bit
  // value; from 40536 it would overflow, so the points stay unchanged.
  struct Case {
    void (*Answer)(bool, int32_t);
    uint16_t Before, After;
  } cases[] = {{OnConfirmSwapLearnPoints, 12345, 12345}, {OnConfirmSwapLearnPoints, 0, 65200},
               {OnConfirmSwapLearnPoints, 65300, 0},     {OnConfirmStore10000Points, 9999, 9999},
               {OnConfirmStore10000Points, 10000, 0},    {OnConfirmTake25000Points, 40535, 65535},
               {OnConfirmTake25000Points, 40536, 40536}};
  for (const Case& c : cases) {
    OwnRole->FLearnPoints = c.Before;
    c.Answer(true, 6);
    EXPECT_EQ(OwnRole->FLearnPoints, c.After) << c.Before;
    // A yes sends the use request even where the points stay as they were, as with 9999. Bytes 45
    // E3 are code 58181, low byte first.
    EXPECT_EQ(Requests(), std::vector<std::string>{Hex("0B 45 E3 01 00 02 01 00 00 00 00")});
    c.Answer(false, 6);
    EXPECT_TRUE(Requests().empty());
  }
  OwnRole->FEvilAura = 600000;
  OnConfirmStoreEvilAura(true, 6);
  // The answer took 500000 off and left the rest.
  EXPECT_EQ(OwnRole->FEvilAura, 100000);
}

TEST_F(ItemRules, RenameAndBoxChoice) {
  Item(37750, 30);
  EXPECT_FALSE(CheckItemCodeRule(37750, 0, 0));
  EXPECT_EQ(TextInputForm->FPrompt, GB("确定选择「更改名称」"));
  // The tag carries the item code through the input to the answer, which puts it in the request.
  EXPECT_EQ(TextInputForm->FInputTag, 37750);
  TextInputForm->FEditor->FText = "ab";
  TextInputForm->OKClick();
  // 76 93 is code 37750, low byte first, followed by the typed letters.
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("31 3B 76 93 61 62")});
  // An empty name and one with a space are both refused before a request is built.
  for (const std::string& name : {std::string(), std::string("a b")}) {
    OnRenameAnswer(true, name, 37750);
    EXPECT_EQ(Notices(), std::vector<std::string>{GB("不正确的新名称")});
  }
  OnRenameAnswer(true, GB("新名"), 37750);
  EXPECT_EQ(Requests().size(), 1u);
  OnBoxChoice(50000, 2);
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("A2 33 50 C3 02")});
}

}  // namespace
