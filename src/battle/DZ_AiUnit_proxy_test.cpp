// The auto-battle proxy and the fleeing horses.
#include <gtest/gtest.h>

#include "battle/DZ_AiUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "platform/gb_text.h"
#include "testkit/chat_window.h"
#include "testkit/npc_battle.h"

// Runs both kinds of proxy side by side, so that each step can show it touches the right pair and
// leaves the other alone.
TEST(NpcProxy, LinksToItsOwnerAndOnlyTheOwnRecordLeavesTheGrid) {
  NpcBattle b;
  Human& other = b.Player(1, 2002, 9, 9);
  // Placed on (3, 3), away from its owner on (9, 9), so a cell of 9 can come from the link alone.
  Human& theirs = b.Creature(0, 38179, 3, 3);
  theirs.FLinkId = 2002;
  LinkCompanionToOwner(0);
  EXPECT_EQ(theirs.FOwnerIndex, 1);
  EXPECT_EQ(other.FCompanionIndex, 0);
  EXPECT_EQ(theirs.FCellX, 9);
  EXPECT_EQ(theirs.FOffGrid, 1);
  EXPECT_EQ(b.Own().FOffGrid, 0);
  Human& mine = b.Creature(1, 38179, 3, 3);
  mine.FLinkId = NpcBattle::OwnId;
  // A value set just before linking, to show that the state is taken from the own fighter.
  b.Own().FState = 17;
  LinkCompanionToOwner(1);
  EXPECT_EQ(mine.FOwnerIndex, 0);
  EXPECT_EQ(mine.FState, 17);
  EXPECT_EQ(mine.FOffGrid, 0);
  EXPECT_EQ(b.Own().FOffGrid, 1);
  // The owner moves: its proxy goes along.
  other.FCellX = 12;
  // The argument is the owner's index in camp 1, unlike the other calls here, which take the
  // proxy's index in camp 2.
  MoveAttachedCompanion(1);
  EXPECT_EQ(theirs.FCellX, 12);
  EXPECT_EQ(theirs.FArrived, 0);
  // Ending another player's proxy only unlinks it.
  const uint8_t ownX = b.Own().FCellX;
  SetOwnBattleActor(0);
  EXPECT_EQ(theirs.FOwnerIndex, -1);
  EXPECT_EQ(theirs.FLinkId, 0);
  EXPECT_EQ(other.FCompanionIndex, -1);
  // The own fighter stays off the grid because its own proxy, record 1, is still playing.
  EXPECT_EQ(b.Own().FOffGrid, 1);
  EXPECT_EQ(b.Own().FCellX, ownX);
  // Ending the own one hands the own fighter the proxy's place.
  mine.FCellX = 14;
  mine.FCellY = 2;
  SetOwnBattleActor(1);
  EXPECT_EQ(b.Own().FOffGrid, 0);
  EXPECT_EQ(b.Own().FCellX, 14);
  EXPECT_EQ(mine.FOffGrid, 1);
}

TEST(NpcProxy, CancellingIsIgnoredWhileConfused) {
  NpcBattle b;
  b.Creature(0, 38179, 3, 3);
  // Linked by hand: cancelling reads the companion index, the record's kind, the flag and the
  // status, and needs no full link.
  b.Own().FCompanionIndex = 0;
  b.F.FProxyActive = 1;
  b.Own().FStatus[10] = 1;
  CancelAutoBattle();
  EXPECT_EQ(b.F.FProxyActive, 1);
  EXPECT_TRUE(QueuedNotices().empty());
  // Nothing but the confusion changes between the two calls, so it alone held the first one back.
  b.Own().FStatus[10] = 0;
  CancelAutoBattle();
  EXPECT_EQ(b.F.FProxyActive, 0);
  ASSERT_EQ(QueuedNotices().size(), 1u);
  EXPECT_EQ(QueuedNotices()[0].Text, GB("自动功能取消"));
}

// Two horses of the same kind differ in FLinkId alone, which decides who may leave.
TEST(NpcHorses, AFleeingHorseRunsForItsExitAndOnlyAWildOneLeaves) {
  NpcBattle b;
  Human& wild = b.Creature(0, 40118, 6, 6);
  wild.FName.Set("Grey");
  Human& owned = b.Creature(1, 40118, 8, 6);
  owned.FLinkId = 2002;
  b.F.FTerrain[6][6][2] = 1;  // both stand on escape cells
  b.F.FTerrain[8][6][2] = 1;
  // Not fleeing: they stay, and no exit is handed out.
  CheckHorseEscaped(0);
  EXPECT_EQ(wild.FPresent, 1);
  // Preset, because HorseFleeTarget leaves Handled untouched when it refuses.
  uint8_t handled = 0;
  int32_t x = -1, y = -1;
  HorseFleeTarget(0, handled, x, y);
  EXPECT_EQ(handled, 0);
  wild.FFleeing = owned.FFleeing = 1;
  wild.FFleeX = 15;
  wild.FFleeY = 2;
  // A valid index beforehand, so that the -1 checked below must have been written by the call.
  wild.FTargetIndex = 0;
  HorseFleeTarget(0, handled, x, y);
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(x, 15);
  EXPECT_EQ(y, 2);
  EXPECT_EQ(wild.FDestX, 15);
  EXPECT_EQ(wild.FBehaviourMode, 7);
  EXPECT_EQ(wild.FTargetIndex, -1);
  // The owned horse goes first; the single notice counted later must then belong to the wild one.
  CheckHorseEscaped(1);
  EXPECT_EQ(owned.FPresent, 1);
  CheckHorseEscaped(0);
  EXPECT_EQ(wild.FPresent, 0);
  EXPECT_EQ(wild.FFled, 1);
  EXPECT_EQ(wild.FFleeing, 0);
  EXPECT_EQ(b.F.FCampsDirty, 1);
  ASSERT_EQ(QueuedNotices().size(), 1u);
  EXPECT_EQ(QueuedNotices()[0].Text, "Grey" + GB("逃跑"));
  // A fled horse is never sent anywhere again.
  handled = 0;
  HorseFleeTarget(0, handled, x, y);
  EXPECT_EQ(handled, 0);
}
