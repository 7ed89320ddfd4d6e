// The learning conditions of a taught art: the presets and checks of its
// strength and of kill moves, the master's own values as limits, and what a
// Save stores and sends.
#include "social/family/learn_restriction.h"

#include <gtest/gtest.h>

#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "testkit/teaching_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/wb_menu.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"

// Raises the master's basic arts and battle experience so that the presets stay within his own
// values; otherwise CheckCondition could refuse a save before the rule under test shows.
class LearnConditionsTest : public TeachingFixture {
protected:
  void SetUp() override {
    TeachingFixture::SetUp();
    // A master strong enough for every preset.
    for (TBasicSkillSlot& b : OwnRole->FBasicSkills) b.Level = 100;
    OwnRole->FBattleExpLow = 9000000;
  }
  // Only for arts that open a window: for a basic art LearnRestriction stays null and must not be
  // dereferenced.
  Tpelk_LearnRestriction& Open(uint16_t Code) {
    OpenLearnConditions(Code, "art");
    return *LearnRestriction;
  }
  static void Set(Tpelk_LearnRestriction& W, int32_t Editor, const std::string& Text) {
    W.FEditors[Editor]->SetText(Text);
  }
  // Empty editors are left out of the payload, so a test can expect just the few bytes it sets.
  static void ClearAll(Tpelk_LearnRestriction& W) {
    for (Twb_Editor* e : W.FEditors) e->SetText("");
  }
};

TEST_F(LearnConditionsTest, AStrongArtOpensWithItsPresetsAndSaveHoldsThemAsMinimums) {
  Tpelk_LearnRestriction& w = Open(TeachArts::Strength33);
  EXPECT_EQ(w.FEditors[25]->FText, "8000000");
  EXPECT_EQ(w.FEditors[11]->FText, "80");  // 搏击格斗, its base basic art
  EXPECT_EQ(w.FEditors[0]->FText, "0");
  // One below the required 80 while battle experience keeps its preset, so the base art alone
  // causes the refusal.
  Set(w, 11, "79");
  w.SaveConditions();
  EXPECT_EQ(Notices(), std::vector<std::string>{
                           GB("依据此武功的强度系数 实战经验条件设定需大于8000000,相对应的基本武功条件设定需大于80级")});
  EXPECT_TRUE(Requests.Queued().empty());
}

TEST_F(LearnConditionsTest, TheBattleExperienceBandOfAMiddleArt) {
  Tpelk_LearnRestriction& w = Open(TeachArts::Strength26);
  EXPECT_EQ(w.FEditors[25]->FText, "4000000");
  ClearAll(w);
  // One below the bound is refused, and the bound itself is accepted further down.
  Set(w, 25, "3999999");
  w.SaveConditions();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("依据此武功的强度系数 实战经验条件设定需大于4000000")});
  Set(w, 25, "4000000");
  w.SaveConditions();
  // After the two leading bytes, 4D 04 00 00 is the code 1101, 19 is condition 25 and 00 09 3D 00
  // is 4000000, low byte first.
  EXPECT_EQ(Requests.Queued(), std::vector<std::string>{Hex("99 0E 4D 04 00 00 19 00 09 3D 00")});
  // Open claimed the first record, and the refused save before did not change which one is used.
  EXPECT_EQ(KFManager->FLearnConditions[0].Code, TeachArts::Strength26);
  EXPECT_EQ(KFManager->FLearnConditions[0].Values[25], 4000000);
}

TEST_F(LearnConditionsTest, AKillMoveNeedsItsBaseArtAndBattleExperienceWhateverItsStrength) {
  Tpelk_LearnRestriction& w = Open(TeachArts::KillMove);
  EXPECT_EQ(w.FEditors[25]->FText, "8000000");
  // The base basic art of this kill move is number 0, so editor 0 carries the level 80 preset.
  EXPECT_EQ(w.FEditors[0]->FText, "80");
  Set(w, 0, "70");
  w.SaveConditions();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("必杀技 相对应基本武功条件设定需大于80级")});
  // The level goes back to its bound first, because the base art is tested before battle
  // experience and would hide the second notice.
  Set(w, 0, "80");
  Set(w, 25, "7999999");
  w.SaveConditions();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("必杀技 实战经验条件设定需大于8000000")});
  EXPECT_TRUE(Requests.Queued().empty());
  // A weak art that is no kill move asks nothing.
  w.Close();
  Tpelk_LearnRestriction& weak = Open(TeachArts::Weak);
  EXPECT_EQ(weak.FEditors[25]->FText, "0");
  weak.SaveConditions();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("你要传授的武功学习条件已经设定成功")});
}

TEST_F(LearnConditionsTest, AValueAboveTheMastersOwnIsRefusedAndNothingIsSent) {
  OwnRole->FStrength = 20;
  Tpelk_LearnRestriction& w = Open(TeachArts::Weak);
  ClearAll(w);
  // Condition 16 is the second one after the 15 basic arts, 臂力; 21 is one more than the master's
  // 20.
  Set(w, 16, "21");
  w.SaveConditions();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("你设定臂力的级数不能大于自己的级数")});
  EXPECT_EQ(Tpelk_LearnRestriction::CheckCondition(25, 9000001), GB("你设定实战经验不能大于自己的实战经验"));
  // Above condition 22 a negative value brings no refusal text; SaveConditions stops it by its own
  // test.
  EXPECT_EQ(Tpelk_LearnRestriction::CheckCondition(23, -5), "");
  EXPECT_TRUE(Requests.Queued().empty());
}

TEST_F(LearnConditionsTest, EmptyEditorsAreSkippedAndAFullTableSendsWithoutStoring) {
  // Every record gets a nonzero code other than the weak art's, so Open finds neither a free
  // record nor a match.
  for (int32_t r = 0; r < TTeachBlock::ConditionRecords; ++r) KFManager->FLearnConditions[r].Code = uint16_t(2000 + r);
  Tpelk_LearnRestriction& w = Open(TeachArts::Weak);
  EXPECT_EQ(w.FRecord, -1);
  ClearAll(w);
  w.SaveConditions();
  // Only the code is sent, 17 05 00 00 for 1303, as every editor is empty.
  EXPECT_EQ(Requests.Queued(), std::vector<std::string>{Hex("99 0E 17 05 00 00")});
  for (const TLearnCondition& r : KFManager->FLearnConditions) EXPECT_NE(r.Code, TeachArts::Weak);
}

TEST_F(LearnConditionsTest, ABasicArtOpensNothing) {
  // Called directly and not through the fixture's Open, which would dereference the null
  // LearnRestriction.
  OpenLearnConditions(8003, "basic");
  EXPECT_FALSE(LearnRestriction);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("基本武功学习条件比照系统设定")});
}

// With the pointer resting over an editor, Tab still walks on from editor to
// editor; moving onto another editor makes it the current one.
TEST_F(LearnConditionsTest, TabWalksTheEditorsUnderARestingPointer) {
  Tpelk_LearnRestriction& w = Open(TeachArts::Weak);
  auto frameWithPointerOn = [&](int32_t Editor) {
    const Twb_Editor& e = *w.FEditors[Editor];
    const TPoint o = w.GetClientOrigin();
    // The offset of 20 and 10 lands inside an editor, which is 130 wide and 26 high.
    MenuHandler->RememberMouse(o.X + e.FLeft + 20, o.Y + e.FTop + 10);
    // A frame notes the hover change the last one found, then paints.
    MenuHandler->BeginFrame();
    MenuHandler->Paint();
  };
  auto tab = [&] {
    uint16_t key = 9;  // Tab
    ASSERT_TRUE(MenuHandler->FFocused);
    MenuHandler->FFocused->KeyDown(key, 0);
  };
  // The first frame finds the editor under the pointer and the second one notes the change, so it
  // takes two before FCurrent moves.
  frameWithPointerOn(3);
  frameWithPointerOn(3);
  EXPECT_EQ(w.FCurrent, 3);
  // The pointer stays on editor 3 throughout; if resting there counted as entering, FCurrent would
  // fall back to 3 after each Tab.
  for (int32_t next : {4, 5, 6}) {
    tab();
    frameWithPointerOn(3);
    EXPECT_EQ(w.FCurrent, next);
    EXPECT_EQ(MenuHandler->FFocused, w.FEditors[next]);
  }
  frameWithPointerOn(24);
  frameWithPointerOn(24);
  EXPECT_EQ(w.FCurrent, 24);
  // From 24 the first Tab goes to 25, the last editor, and the second wraps to 0.
  tab();
  tab();
  EXPECT_EQ(MenuHandler->FFocused, w.FEditors[0]);
}
