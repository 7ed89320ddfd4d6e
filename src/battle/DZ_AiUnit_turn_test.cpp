// The turn of computer-controlled fighters: who acts, whom they pick, and
// what they do with the target (attack, turn, move), leaving.
#include <gtest/gtest.h>

#include "battle/DZ_AiUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "platform/random.h"
#include "role/wb_role.h"
#include "shell/tables/npc_table.h"
#include "testkit/npc_battle.h"

namespace {

using B = TNpcBehaviour;

int32_t Pick(NpcBattle& B_, int32_t Fighter) {
  B_.Merge();
  int32_t d = 0;
  return PickNpcTarget(Fighter, d);
}

// The fields of a request 215 after its code: acting id, action, phase,
// art code, range kind, target cell, aim cell.
struct TAction {
  int32_t Id, Art;
  int Action, Phase, TargetX, TargetY, AimX, AimY;
};
int32_t ReadInt4(const std::string& R, size_t At) {
  return int32_t(uint32_t(uint8_t(R[At])) | uint32_t(uint8_t(R[At + 1])) << 8 | uint32_t(uint8_t(R[At + 2])) << 16 |
                 uint32_t(uint8_t(R[At + 3])) << 24);
}
TAction ReadAction(const std::string& R) {
  return {ReadInt4(R, 1), ReadInt4(R, 7), uint8_t(R[5]), uint8_t(R[6]), uint8_t(R[12]), uint8_t(R[13]),
          uint8_t(R[14]), uint8_t(R[15])};
}

}  // namespace

TEST(NpcTurn, OnlyTheHostOrTheOwnProxyActs) {
  NpcBattle b;
  Human& c = b.Creature(0, 7, 7, 5, 2);
  b.F.FHostFlag = 0;
  b.Merge();
  for (int i = 0; i < 50; ++i) RunNpcTurn(0);
  EXPECT_TRUE(b.Sent().empty());
  EXPECT_EQ(c.FTargetIndex, -1);
  // A proxy of another player does not act on the host either.
  b.F.FHostFlag = 1;
  Human& proxy = b.Creature(1, 38179, 9, 9, 2);
  proxy.FLinkId = 555;
  for (int i = 0; i < 50; ++i) RunNpcTurn(1);
  EXPECT_EQ(proxy.FTargetIndex, -1);
  // Readiness 42 never acts.
  c.FReadiness = 42;
  for (int i = 0; i < 50; ++i) RunNpcTurn(0);
  EXPECT_TRUE(b.Sent().empty());
  c.FReadiness = 43;
  for (int i = 0; i < 50 && b.Sent().empty(); ++i) RunNpcTurn(0);
  EXPECT_FALSE(b.Sent().empty());
}

TEST(NpcTurn, TheDiceFollowKindAndCount) {
  {
    NpcBattle b(29);
    b.Creature(0, 60991, 9, 9);
    b.Creature(1, 60990, 9, 11);
    for (int i = 0; i < 20; ++i) {
      EXPECT_TRUE(NpcWillAct(0));
      EXPECT_FALSE(NpcWillAct(1));
    }
  }
  {
    // 30 fighters: 2 in 8 (30 div 10 + 5).
    NpcBattle b;
    for (int i = 0; i < 30; ++i) b.Creature(i, 7, uint8_t(i % 20), uint8_t(10 + i / 20));
    int acts = 0;
    for (int i = 0; i < 8000; ++i) acts += NpcWillAct(0);
    EXPECT_NEAR(acts, 2000, 200);
  }
}

TEST(NpcTurn, TiesGoToTheLaterCandidateAndToTheLowerIndexForGateGuards) {
  NpcBattle b;
  b.Creature(0, 44001, 14, 14);
  b.Creature(1, 7, 18, 14).FCamp = 3;  // both 4 from (14, 14)
  b.Creature(2, 7, 14, 18).FCamp = 3;
  b.Creature(3, 7, 14, 14);
  EXPECT_EQ(Pick(b, 3), 3);
  EXPECT_EQ(b.F.FFighters2[3].FTargetMode, 2);
  EXPECT_EQ(Pick(b, 0), 2);
}

TEST(NpcTurn, LargeFightersCountNearerAndWeakestFirstSkipsTheStrong) {
  NpcBattle b;
  b.Player(1, 2002, 10, 10);  // 4 away
  b.Creature(0, 7, 8, 8);
  Human& large = b.Creature(1, 50001, 15, 8);  // 7 away: counts -1
  large.FCamp = 3;
  EXPECT_EQ(Pick(b, 0), 3);  // the merged index of camp-2 record 1
  EXPECT_EQ(b.F.FFighters2[0].FTargetMode, 2);
  // Mode 1: a nearer player with more life than the weakest seen is not taken.
  large.FPresent = 0;
  b.F.FFighters1[1].FLife = 90;
  b.Player(2, 2003, 8, 5).FLife = 95;  // 3 away
  b.F.FFighters2[0].FBehaviourMode = 1;
  EXPECT_EQ(Pick(b, 0), 1);
  b.F.FFighters1[2].FLife = 30;
  EXPECT_EQ(Pick(b, 0), 2);
}

TEST(NpcTurn, TargetsBeyondTheChaseRangeOrOfFightersThatPickNoneAreDropped) {
  NpcBattle b;
  b.Own().FOffGrid = 1;
  b.Player(1, 2002, 18, 18);  // 20 away from (8, 8): within sight 20
  Human& c = b.Creature(0, 7, 8, 8);
  c.FBehaviour[B::ChaseRange] = 19;
  EXPECT_EQ(Pick(b, 0), -1);
  c.FBehaviour[B::ChaseRange] = 20;
  EXPECT_EQ(Pick(b, 0), 1);
  // A kept target that died is cleared.
  c.FTargetIndex = 1;
  c.FTargetMode = 1;
  b.F.FFighters1[1].FDead = 1;
  EXPECT_EQ(Pick(b, 0), -1);
  EXPECT_EQ(c.FTargetIndex, -1);
  b.F.FFighters1[1].FDead = 0;
  c.FBehaviour[B::PicksTargets] = 0;
  EXPECT_EQ(Pick(b, 0), -1);
}

TEST(NpcTurn, ReachDecidesBetweenWalkingAndAttacking) {
  NpcBattle b;
  Human& c = b.Creature(0, 7, 5, 8, 2);  // 3 away from the own fighter
  c.FTargetMode = 1;
  b.Merge();
  NpcDecide(0, 0, 3);
  EXPECT_EQ(b.SentCodes(), std::vector<int>{212});
  EXPECT_EQ(c.FAction, 1);  // walking
  // At distance 2 it attacks: no art in its row and equal skills give the
  // weapon attack.
  b.ClearSent();
  c.FAction = 0;
  c.FCellX = 5;
  c.FCellY = 7;
  c.FArrived = 1;
  NpcDecide(0, 0, 2);
  ASSERT_EQ(b.SentCodes(), std::vector<int>{215});
  const TAction a = ReadAction(b.Sent()[0]);
  EXPECT_EQ(a.Id, c.FId);
  EXPECT_EQ(a.Action, 2);
  EXPECT_EQ(a.Phase, 1);
  EXPECT_EQ(a.Art, 801201);
  EXPECT_EQ(a.AimX, 5);
  EXPECT_EQ(a.AimY, 5);
  EXPECT_EQ(a.TargetX, 5);
  EXPECT_EQ(c.FReadiness, 0);
  // While the action lasts it only turns and repeats the request.
  b.ClearSent();
  NpcDecide(0, 0, 2);
  EXPECT_EQ(b.SentCodes(), std::vector<int>{215});
}

TEST(NpcTurn, CommandsFollowReachRowAndSkills) {
  struct Case {
    int32_t Kind;
    int Reach, Distance;
    uint16_t Art, S8, S13, S14;
    uint8_t Opening;
    int Action;
    int32_t ArtCode;
  } cases[] = {
      {7, 5, 4, 3010, 0, 0, 0, 2, 3, 301001},      // far reach: an art whatever the opening
      {7, 5, 2, 3010, 5, 0, 0, 2, 5, 800901},      // near: the opening 2, then the skills
      {7, 2, 1, 0, 0, 0, 0, 0, 2, 801201},         // no art in the row: the weapon
      {56001, 2, 1, 0, 5, 5, 5, 3, 4, 801401},     // equal skills above 56000
      {7, 2, 1, 0, 1, 9, 1, 2, 2, 801201},         // skill 13 highest
      {56001, 2, 1, 0, 1, 9, 1, 2, 2, 801201},     // ... above 56000 the opening stays
  };
  for (const Case& k : cases) {
    NpcBattle b;
    TNpcRecord& row = NpcTableA[NpcBattle::NpcRow];
    row.Longs123[0] = k.Art | 1u << 16;  // level 1: form 1
    row.Words93[8] = k.S8;
    row.Words93[13] = k.S13;
    row.Words93[14] = k.S14;
    Human& c = b.Creature(0, k.Kind, 5, uint8_t(5 + k.Distance), k.Reach);
    c.FBehaviour[B::OpeningCommand] = k.Opening;
    c.FTargetMode = 1;
    b.Merge();
    NpcDecide(0, 0, k.Distance);
    EXPECT_EQ(c.FAction, k.Action) << k.Kind << " reach " << k.Reach;
    EXPECT_EQ(c.FArtCode, k.ArtCode) << k.Kind << " reach " << k.Reach;
    // Art attacks aim from the own cell, the others at the target.
    EXPECT_EQ(c.FTargetY, k.Action == 3 ? c.FCellY : 5);
  }
}

TEST(NpcTurn, APassiveFighterOnlyTurnsToItsTarget) {
  NpcBattle b;
  Human& c = b.Creature(0, 7, 7, 5, 2);
  c.FBehaviour[B::Passive] = 1;
  c.FTargetMode = 1;
  const Human& own = b.Own();
  const uint8_t toward = BattleDirection8(c.FHomeX, c.FHomeY, 0, own.FHomeY, own.FHomeX);
  c.FFacing = uint8_t((toward + 1) % 8);
  b.Merge();
  NpcDecide(0, 0, 2);
  EXPECT_TRUE(b.Sent().empty());
  EXPECT_EQ(c.FAction, 0);
  EXPECT_EQ(c.FFacing, toward);
}

TEST(NpcTurn, AScriptedTargetThatIsMissingLeavesNoTarget) {
  // Map 1713400 without a fighter of kinds 60725-60734: nothing to go for.
  NpcBattle b(14, 1713400);
  Human& c = b.Creature(0, 60736, 5, 7);
  c.FTargetMode = 1;
  b.Merge();
  NpcDecide(0, 0, 2);
  EXPECT_TRUE(b.Sent().empty());
  EXPECT_EQ(c.FTargetIndex, -1);
}

TEST(NpcTurn, WanderingStaysInItsRules) {
  NpcBattle b;
  // Kind 50001 never moves across in x; 60725-60734 always step back.
  Human& large = b.Creature(0, 50001, 10, 10);
  Human& back = b.Creature(1, 60726, 10, 14);
  for (int i = 0; i < 30; ++i) {
    large.FArrived = back.FArrived = 1;
    large.FCellX = back.FCellX = 10;
    large.FCellY = 10;
    back.FCellY = 14;
    NpcWander(0);
    NpcWander(1);
    EXPECT_EQ(large.FDestX, 10);
    EXPECT_LE(back.FDestX, 10);
  }
  // Holding fighters and those that do not roam stay put.
  large.FBehaviour[B::Roams] = 0;
  b.ClearSent();
  NpcWander(0);
  EXPECT_TRUE(b.Sent().empty());
}

TEST(NpcTurn, LeavingDividesByLifeNoLowerThanZero) {
  NpcBattle b;
  Human& c = b.Creature(0, 7, 9, 9);
  c.FBehaviourMode = 3;  // no one-in-six roll
  c.FLife = -1;
  EXPECT_TRUE(NpcWantsToLeave(0));
  c.FLife = 100;
  EXPECT_FALSE(NpcWantsToLeave(0));
  c.FStatus[8] = 1;
  c.FLife = 0;
  EXPECT_FALSE(NpcWantsToLeave(0));
  // A proxy whose owner index lies outside camp 1 never leaves for its
  // owner's weakness.
  Human& proxy = b.Creature(1, 38179, 9, 12);
  proxy.FLinkId = 2002;
  proxy.FOwnerIndex = 300;
  b.Own().FStatus[10] = 1;
  OwnRole->FJing = OwnRole->FMaxJing = OwnRole->FShen = OwnRole->FMaxShen = 100;
  for (int i = 0; i < 200; ++i) EXPECT_FALSE(ProxyWantsToLeave(1));
  // The own proxy leaves at once when the automatic mode is over.
  proxy.FLinkId = NpcBattle::OwnId;
  proxy.FOwnerIndex = 0;
  b.Own().FStatus[10] = 0;
  EXPECT_TRUE(ProxyWantsToLeave(1));
  NpcLeaveBattle(0);
  EXPECT_EQ(b.SentCodes(), std::vector<int>{222});
  EXPECT_EQ(c.FReadiness, 0);
}

TEST(NpcTurn, AnOwnCompanionWithoutArtsUsesTheWeapon) {
  // Kind 38520 of the own character, far reach, an art in its row, but the
  // own side's art list is empty: nothing to draw from.
  NpcBattle b;
  TNpcRecord& row = NpcTableA[NpcBattle::NpcRow];
  row.Longs123[0] = 3010 | 1u << 16;
  Human& c = b.Creature(0, 38520, 5, 9, 5);
  c.FLinkId = NpcBattle::OwnId;
  c.FTargetMode = 1;
  b.F.FButtons[3].FChoiceCount = 0;
  b.F.FButtons[3].FChoices[1].FArtId = 3010;  // a row left from an earlier list
  b.Merge();
  NpcDecide(0, 0, 4);
  EXPECT_EQ(c.FAction, 2);
  EXPECT_EQ(c.FArtCode, 801201);
}
