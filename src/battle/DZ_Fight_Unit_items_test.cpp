// Battle item use and the small battle helpers.
#include <gtest/gtest.h>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/battle_test_support.h"
#include "frame/wb_commandform.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "skills/rules/battle_skill_rules.h"
#include "testkit/battle_fixture.h"
#include "testkit/chat_window.h"
#include "testkit/request_builder_fixture.h"

namespace {

// Runs the item code on an open 12 x 12 field, with the own fighter in slot 0 of camp 1, the slot
// UseItemInBattle writes to. Readiness 43 lets the item through; the first test lowers it to 42 to
// get a refusal.
struct BattleItems : ::testing::Test {
  ScopedRequestBuilder Requests;
  BattleFixture Battle{1, 0, std::vector<std::string>(12, "............")};
  Human* Own = nullptr;
  void SetUp() override {
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = kOwnId;
    OwnRole->FNeili = 100;
    MakeChatWindow();
    F().FGridMax = 11;
    Own = &Battle.CampOne(0, kOwnId, 5, 5);
    Own->FReadiness = 43;
    for (int c = 1; c <= 34; ++c) F().FButtons[c].FChoiceCount = 1;
  }
  // The item table, the code map and the own role are globals that outlive the fixture. A test
  // that registers another row or code must add it here, or later tests will see it.
  void TearDown() override {
    for (uint16_t row : {1, 2, 3}) ItemTable[row] = TItemRecord();
    for (uint16_t code : {16001, 28252, 30004}) ItemCodeMap[code] = 0;
    FreeChatWindow();
    OwnRole.reset();
  }
  TDZ_Fight& F() { return Battle.Fight(); }
  // Both entries are needed: the map leads from the item code to its row, and the row holds the
  // kind that chooses the command.
  void Item(uint16_t Row, uint16_t Code, uint8_t Kind) {
    ItemTable[Row].Code = Code;
    ItemTable[Row].Kind = Kind;
    ItemCodeMap[Code] = Row;
  }
};

}  // namespace

TEST_F(BattleItems, AimedItemsTakeTheirCommandArtAndAtLeastTheirRange) {
  struct Case {
    uint16_t Code;
    uint8_t Kind;
    uint8_t Command;
    int32_t Art;
    uint8_t LeastRange;
  } cases[] = {{16001, 6, 4, 801401, 3}, {28252, 18, 6, 801001, 2}};
  uint16_t row = 1;
  for (const Case& c : cases) {
    Item(row++, c.Code, c.Kind);
    // Opened first, so that the 0 expected below proves that using the item closed the menu.
    F().FCmd.FMenuOpen = 1;
    F().UseItemInBattle(c.Code, 5, 1);
    EXPECT_EQ(F().FCmd.FCommand, c.Command) << c.Code;
    EXPECT_EQ(Own->FArtCode, c.Art);
    // The range is only raised to a floor, so equality also shows that the shape chosen before it
    // gave no larger range.
    EXPECT_EQ(Own->FRangeLevel, c.LeastRange);
    EXPECT_EQ(Own->FActionItem, c.Code);
    EXPECT_EQ(Own->FActionItemValue, 5);  // durability
    EXPECT_EQ(Own->FActionItemFlag, 1);   // value
    EXPECT_EQ(F().FCmd.FMenuOpen, 0);
    EXPECT_EQ(F().FItemUse, 1);
  }
  // The special items 58027-58031 and 58179 wait as the pending item.
  F().UseItemInBattle(58179, 1, 0);
  // The test registers no row for 58179, so command 5 comes from the id itself; the case before
  // left command 6.
  EXPECT_EQ(F().FPendingItemId, 58179);
  EXPECT_EQ(F().FCmd.FCommand, 5);
  EXPECT_EQ(Own->FArtCode, 800901);
  // Not ready: nothing changes.
  Own->FReadiness = 42;
  // The readiness check returns before any item field is written, so 58179 stays the action item.
  F().UseItemInBattle(16001, 5, 1);
  EXPECT_EQ(Own->FActionItem, 58179);
}

// Kind 18 first selects command 6, then the instant branch runs button 3 and returns. That return
// skips the aiming step with its range floor of 2.
TEST_F(BattleItems, Item30004RunsCommandThreeAtOnce) {
  Item(3, 30004, 18);
  F().UseItemInBattle(30004, 1, 1);
  EXPECT_EQ(F().FCmd.FCommand, 3);
  EXPECT_EQ(Own->FArtCode, 801001);
  EXPECT_EQ(Own->FActionKind, 5);  // the item's own shape
  EXPECT_EQ(Own->FRangeLevel, 8);
}

TEST_F(BattleItems, TheBodyguardComesOnceAndTheLeaveItemEndsAfterItsAnimation) {
  F().NoteItemUsed(48005);
  EXPECT_TRUE(QueuedNotices().empty());
  // The first use only set the summoned flag; this one finds it set and queues the notice.
  F().NoteItemUsed(48005);
  ASSERT_EQ(QueuedNotices().size(), 1u);
  EXPECT_EQ(QueuedNotices()[0].Text, GB("贴身护卫己经被召唤"));
  F().NoteItemUsed(48007);
  EXPECT_EQ(F().FLeaveAnim, 1);
  // The counter must pass 7: at 7 the check returns without a result, at 8 it ends the battle and
  // goes back to 0.
  F().FLeaveAnim = 7;
  F().CheckLeaveAnim();
  EXPECT_EQ(F().FResultCode, 0);
  F().FLeaveAnim = 8;
  F().MergeActorLists();  // the own camp stands
  F().CheckLeaveAnim();
  EXPECT_EQ(F().FResultCode, 1006);  // checked and reported at once
  EXPECT_EQ(F().FCheckNow, 0);
  EXPECT_EQ(F().FLeaveAnim, 0);
}

TEST_F(BattleItems, FighterLookUpsAndThePeaceCaption) {
  Battle.CampOne(2, 2002, 1, 1);
  F().FFighters1[1].FId = 2002;  // not present
  // Slot 1 holds the same id but is not present, so the search goes on to slot 2.
  EXPECT_EQ(F().FindCamp1Fighter(2002), 2);
  EXPECT_EQ(F().FindCamp1Fighter(7), -1);
  // IsFighterShown reads the merged list, which must be built before its entries are changed.
  F().MergeActorLists();
  F().FAllFighters[2].FWatchAction = 1;
  EXPECT_FALSE(F().IsFighterShown(2));
  F().FAllFighters[2].FOffGrid = 1;
  EXPECT_TRUE(F().IsFighterShown(2));
  F().FAllFighters[0].FWatchAction = 1;
  EXPECT_TRUE(F().IsFighterShown(0));  // the own character always
  // Death is tested before the own id, so it hides even the own character.
  F().FAllFighters[0].FDead = 1;
  EXPECT_FALSE(F().IsFighterShown(0));
  CommandForm = std::make_unique<Twb_CommandForm>();
  CommandForm->FBattleSwitch = 1;
  F().SetPeaceModeCaption();
  EXPECT_EQ(F().FButtons[34].FCaption.Str(), GB("服务(L)"));
  // Only modes 0 to 2 have a caption; with 3 the button keeps the text it had.
  CommandForm->FBattleSwitch = 3;
  F().SetPeaceModeCaption();
  EXPECT_EQ(F().FButtons[34].FCaption.Str(), GB("服务(L)"));
  CommandForm.reset();
}

TEST_F(BattleItems, TheArtsActionTimeCountsOnlyForTheArtWhoseEffectRan) {
  Own->FArtCode = 100101;
  Own->FArtLevel = 300;
  EXPECT_EQ(F().ArtActionTime(), 0);
  F().FLastEffectArt = 100101;
  // Without art 3004 the art is slow (class 10): t + 500.
  EXPECT_EQ(F().ArtActionTime(), GetArtAnimationTime(100101, 10) + 500);
  // Knowing 3004, level 300 is class 0: t + 500 div 11; level 20 class 9.
  OwnRole->SetArt(3004, 1, 0);
  // The division is whole: 500 / 11 adds 45, while slowness 9 below adds 500 / 2 = 250.
  EXPECT_EQ(F().ArtActionTime(), GetArtAnimationTime(100101, 0) + 500 / 11);
  Own->FArtLevel = 20;
  EXPECT_EQ(F().ArtActionTime(), GetArtAnimationTime(100101, 9) + 500 / 2);
}
