// The battle result check and the death of fighters.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/battle_test_support.h"
#include "platform/clock.h"
#include "role/wb_role.h"
#include "testkit/battle_fixture.h"
#include "testkit/request_builder_fixture.h"

namespace {

// A battle of kind 1 on the test clock: the own fighter at (2, 2) in camp 1,
// a creature (camp-2 record 0) at (4, 3), the last-camp-standing rule on and
// the own character the only player.
struct BattleResult : ::testing::Test {
  // Members are built in this order and destroyed in reverse, so the test clock and the request
  // recorder exist before the battle and outlive it.
  ScopedTestClock Clock;
  ScopedRequestBuilder Requests;
  BattleFixture Battle{1, 0, std::vector<std::string>(8, "........")};
  Human* Own = nullptr;
  Human* Creature = nullptr;
  void SetUp() override {
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = kOwnId;
    Own = &Battle.CampOne(0, kOwnId, 2, 2);
    Creature = &Battle.CampTwo(0, 100000000 + 46004, 4, 3);
    Creature->FCharId = 46004;
    Creature->FLife = 50;
    Own->FLife = 100;
    // Row 1 of the end rules holds the winning conditions and row 0 the losing ones. Byte 0 of row
    // 1 is the last-camp-standing flag, byte 1 of row 0 makes the own death end the battle.
    F().FEndRules[1][0] = 1;
    F().FEndRules[0][1] = 1;
    F().FCamp1Players = 1;
    F().MergeActorLists();
  }
  // OwnRole is global, so it is released here to keep one test's role out of the next.
  void TearDown() override { OwnRole.reset(); }
  TDZ_Fight& F() { return Battle.Fight(); }
  // Gives the first byte of each queued request, or -1 for an empty one, and empties the queue, so
  // a second call sees just what was sent in between.
  std::vector<int> SentCodes() {
    std::vector<int> codes;
    for (const std::string& r : Requests.Queued()) codes.push_back(r.empty() ? -1 : uint8_t(r[0]));
    Requests.Clear();
    return codes;
  }
  void Kill(Human& H, int32_t Index, int32_t List) {
    // The life has to be 0 before the call, because CheckFighterDeath ignores a fighter with life
    // left.
    H.FLife = 0;
    F().CheckFighterDeath(Index, List);
    F().MergeActorLists();
  }
};

}  // namespace

TEST_F(BattleResult, NothingInTheFirstFiveSecondsUnlessForced) {
  Kill(*Creature, 0, 2);
  // The death has just set the flag; it is taken back so that the time limit alone decides.
  F().FCheckNow = 0;
  // The limit is inclusive: at exactly 5000 ms the check still returns early.
  Clock->Advance(5000);
  F().CheckBattleResult();
  EXPECT_EQ(F().FResultCode, 0);
  F().FCheckNow = 1;  // a death forces the check
  F().CheckBattleResult();
  EXPECT_EQ(F().FResultCode, 22);
  EXPECT_EQ(F().FEscapeCheck, DZEscapeCheck(22));
  EXPECT_EQ(F().FCheckNow, 0);
}

TEST_F(BattleResult, AWinWaitsFifteenSecondsOrOneAfterALeaveRequest) {
  // A lone player's result goes out as request 229, otherwise as 230. With a leave request the win
  // 22 turns into 222 and waits 1 s instead of 15.
  struct Case {
    bool Solo, Leave;
    uint32_t Wait;
    uint16_t Shown;
    int Request;
  } cases[] = {{true, false, 15000, 22, 229}, {false, false, 15000, 22, 230}, {true, true, 1000, 222, 229}};
  Creature->FDead = 1;
  F().MergeActorLists();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Request + 1000 * c.Leave);
    F().FCamp1Players = c.Solo ? 1 : 2;
    F().FLeaveRequested = c.Leave;
    // A code of 0 is needed before the next check, since FTimer2 starts when the code changes from
    // 0 to something else.
    DZSetResultCode(F(), 0);
    F().FCheckNow = 1;
    F().CheckBattleResult();  // found now: the wait starts
    F().CheckBattleResult();
    ASSERT_EQ(F().FResultCode, c.Shown);
    F().FCheckNow = 1;
    Clock->Advance(c.Wait);
    F().CheckBattleResult();
    EXPECT_EQ(F().FResultCode, c.Shown);
    EXPECT_TRUE(SentCodes().empty());
    // The wait must be exceeded, not just reached, so this one millisecond releases the report.
    Clock->Advance(1);
    F().CheckBattleResult();
    EXPECT_EQ(F().FResultCode, c.Shown + 1000);
    // Adding 1000 keeps the check word of the code.
    EXPECT_EQ(F().FEscapeCheck, DZEscapeCheck(c.Shown));
    EXPECT_EQ(SentCodes(), std::vector<int>{c.Request});
    // Only the end report takes the leave request back.
    EXPECT_EQ(F().FLeaveRequested, c.Solo && c.Leave);
    // Reported: later checks change nothing.
    Own->FDead = 1;
    // The own death would now produce a defeat, but a code of 1000 or more makes the check return
    // before any rule is applied.
    F().MergeActorLists();
    F().FCheckNow = 1;
    F().CheckBattleResult();
    EXPECT_EQ(F().FResultCode, c.Shown + 1000);
    Own->FDead = 0;
    F().MergeActorLists();
  }
}

TEST_F(BattleResult, DefeatsAreShownButNotReportedWithoutALeaveRequest) {
  // A second player is needed here, because a lone player's defeat 11 would be reported with 229.
  F().FCamp1Players = 2;
  Kill(*Own, 0, 1);
  F().CheckBattleResult();
  EXPECT_EQ(F().FResultCode, 11);  // the own death, then the own camp empty
  Clock->Advance(20000);
  F().CheckBattleResult();
  EXPECT_EQ(F().FResultCode, 11);
  EXPECT_TRUE(SentCodes().empty());
  // In kind 29 a defeat becomes 33 and goes out in the same check.
  DZSetResultCode(F(), 0);
  // The own death gives 1 and the lost-camp rule leaves out kind 29, so 1 becomes 33, a code that
  // skips the wait.
  F().FBattleKind = 29;
  F().FCheckNow = 1;
  F().CheckBattleResult();
  EXPECT_EQ(F().FResultCode, 1033);
  EXPECT_EQ(SentCodes(), std::vector<int>{230});
}

TEST_F(BattleResult, OnTheTwoArenaMapsOnlyTheOwnDeathLoses) {
  // With the own death rule off, an 11 can come just from the rule for a camp with nobody
  // standing.
  F().FEndRules[0][1] = 0;
  Own->FOffGrid = 1;  // the own camp has nobody counted
  F().MergeActorLists();
  // On 16013 and 16014 a living own fighter raises the empty camp's count from 0 to 1, which
  // prevents the defeat seen on map 1.
  for (int32_t map : {1, 16013, 16014}) {
    SCOPED_TRACE(map);
    F().FMapId = map;
    DZSetResultCode(F(), 0);
    F().FCheckNow = 1;
    F().CheckBattleResult();
    EXPECT_EQ(F().FResultCode, map == 1 ? 11 : 0);
  }
  // The map is still 16014 here; a dead own fighter no longer props up the count, so the camp is
  // lost.
  Own->FDead = 1;
  F().MergeActorLists();
  F().FCheckNow = 1;
  F().CheckBattleResult();
  EXPECT_EQ(F().FResultCode, 11);
}

TEST_F(BattleResult, HeadquartersAndTournamentKindsAreNotLostForWantOfCounts) {
  for (uint8_t kind : {11, 13, 15}) {
    SCOPED_TRACE(int(kind));
    F().FBattleKind = kind;
    DZSetResultCode(F(), 0);
    // Six seconds pass the start limit without FCheckNow, so the rules really run and the 0 is
    // their answer.
    Clock->Advance(6000);
    F().CheckBattleResult();
    EXPECT_EQ(F().FResultCode, 0);
  }
}

TEST_F(BattleResult, ACancelForTheOwnCampKeepsTheResultAnotherClearsIt) {
  DZSetResultCode(F(), 22);
  F().FLastResultCode = 22;
  // Gives the result timer some elapsed time, so that the final 0 shows it was restarted.
  Clock->Advance(14000);
  // Camp 1 is the own camp, for which the reset returns without touching the result.
  F().ResetCampTimer(1);
  EXPECT_EQ(F().FResultCode, 22);
  F().ResetCampTimer(2);
  EXPECT_EQ(F().FResultCode, 0);
  EXPECT_EQ(F().FLastResultCode, 0);
  EXPECT_EQ(F().FEscapeCheck, DZEscapeCheck(0));
  EXPECT_EQ(F().FTimer2->ElapsedMs(), 0u);
}

TEST_F(BattleResult, DeathHappensOnceAndOnlyAtNoLife) {
  // Alive, an empty record, already dead: unchanged.
  F().CheckFighterDeath(0, 2);
  EXPECT_EQ(Creature->FDead, 0);
  F().CheckFighterDeath(7, 2);
  EXPECT_EQ(F().FFighters2[7].FDead, 0);
  EXPECT_EQ(F().FCheckNow, 0);
  Creature->FAction = 3;
  Creature->FStatus[4] = 1;
  // Marks the creature's cell (4, 3) as held by camp 2, so that its release at death can be seen.
  F().OccupyCells(1, 4, 0, 2, 3);
  ASSERT_GT(F().Cell(4, 3).FOccupancy[2], 0);
  Kill(*Creature, 0, 2);
  EXPECT_EQ(Creature->FDead, 1);
  EXPECT_EQ(Creature->FAction, 0);
  EXPECT_EQ(Creature->FStatus[4], 0);
  EXPECT_EQ(Creature->FTargetIndex, -1);
  EXPECT_EQ(F().Cell(4, 3).FOccupancy[2], 0);
  EXPECT_EQ(F().FCheckNow, 1);
  EXPECT_EQ(F().FCamp2Moved, 1);
  F().FCheckNow = 0;
  // A second call stops at FDead, so it does not ask for another check.
  F().CheckFighterDeath(0, 2);
  EXPECT_EQ(F().FCheckNow, 0);
}

TEST_F(BattleResult, TheOwnDeathClearsTheCommandAndTheProxyFallsWithIt) {
  Human& other = Battle.CampOne(1, 1002, 5, 5);
  F().FCmd.FCommand = 3;
  F().FCmd.FHoverButton = 3;
  // Falling at index 1 leaves the command alone; it is cleared for index 0, the own fighter.
  Kill(other, 1, 1);
  EXPECT_EQ(other.FDead, 1);
  EXPECT_EQ(F().FCmd.FCommand, 3);
  Human& proxy = Battle.CampTwo(2, 100000000 + 200000 + 38179, 6, 6);
  proxy.FCharId = 38179;
  proxy.FLife = 80;
  // The index points into the camp-2 list, where the proxy was placed at 2.
  Own->FCompanionIndex = 2;
  Own->FNumber = 12;
  Kill(*Own, 0, 1);
  EXPECT_EQ(F().FCmd.FCommand, 0);
  EXPECT_EQ(F().FCmd.FHoverButton, 0);
  EXPECT_EQ(Own->FNumber, 0);
  EXPECT_EQ(proxy.FLife, 0);
  // The owner's death just takes the proxy's life. FDead follows when CheckFighterDeath is called
  // for the proxy itself.
  EXPECT_EQ(proxy.FDead, 0);
}

TEST_F(BattleResult, OnlyExperiencedFightersRecordTheEnemyWithoutOwner) {
  struct Case {
    uint32_t Exp;
    int32_t Link;
    int32_t Recorded;
  } cases[] = {{500, 0, 0}, {501, 0, 46004}, {501, 1002, 0}};
  for (const Case& c : cases) {
    Human& h = Battle.CampTwo(3, 100300000 + 46004, 1, 1);
    h.FCharId = 46004;
    h.FLife = 0;
    // The record is reused, and a fighter still marked dead from the case before would be skipped.
    h.FDead = 0;
    h.FLinkId = c.Link;
    OwnRole->FBattleExpLow = c.Exp;
    F().FAddNpc.FKind = 0;
    F().CheckFighterDeath(3, 2);
    EXPECT_EQ(F().FAddNpc.FKind, c.Recorded) << c.Exp << " " << c.Link;
  }
}

TEST_F(BattleResult, AProtectedFighterLostLosesTheBattleOutsideTheCountlessKinds) {
  for (uint8_t kind : {1, 11}) {
    F().FBattleKind = kind;
    DZSetResultCode(F(), 0);
    Human& h = Battle.CampTwo(4, 100400000 + 39036, 1, 2, 1);
    h.FCharId = 39036;
    h.FLinkId = kOwnId;
    h.FLife = 0;
    h.FDead = 0;
    // The defeat is set inside the death handling itself, so no CheckBattleResult is needed. Kind
    // 11 is countless and keeps 0.
    F().CheckFighterDeath(4, 2);
    EXPECT_EQ(F().FResultCode, kind == 1 ? 11 : 0) << int(kind);
  }
}

TEST_F(BattleResult, TheEndRulesByKindTimeGoalAndHurt) {
  // Rule 0 (lost, 11) and rule 1 (won, 22) in turn; the creature stays
  // alive, so the camps decide nothing.
  auto word = [](uint8_t* Rule, int At, uint16_t V) {
    // Low byte first, the order in which the rule record is read back.
    Rule[At] = uint8_t(V);
    Rule[At + 1] = uint8_t(V >> 8);
  };
  // Set writes the rule under test and Meet makes its condition true, so the same check must give
  // 0 before Meet and the result after it.
  struct Case {
    const char* Name;
    int Rule;
    std::function<void(uint8_t*)> Set;
    std::function<void()> Meet;
  } cases[] = {
      {"dead kind", 0, [&](uint8_t* R) { word(R, 2, 46005); },
       [&] {
         Human& h = Battle.CampTwo(1, 100100000 + 46005, 1, 1);
         h.FCharId = 46005;
         h.FDead = 1;
       }},
      {"time", 1, [&](uint8_t* R) { word(R, 5, 20); }, [&] { Clock->Advance(9000); }},  // 12 s, then 21 s
      {"goal cell", 1, [](uint8_t* R) { R[7] = 2, R[8] = 2; }, [&] { Own->FArrived = 1; }},
      {"hurt kind", 0,
       [&](uint8_t* R) {
         word(R, 10, 46004);
         R[12] = 30;
       },
       [&] {
         Creature->FHurt = 1;
         Creature->FLife = 30;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    F().FEndRules[0][1] = 0;
    F().FEndRules[1][0] = 0;
    // Bytes 2 to 15 hold the kind, time, goal and hurt fields. Clearing them keeps the rule of one
    // case out of the next.
    for (auto& rule : F().FEndRules) std::fill(std::begin(rule) + 2, std::begin(rule) + 16, 0);
    // The first pass brings the battle past its 5 s limit. The clock is not reset between cases,
    // so the time case starts at 12 s, below its limit of 20.
    Clock->Advance(6000);
    // The own fighter already stands on the goal cell (2, 2), so the missing arrival is what holds
    // that rule back.
    Own->FArrived = 0;
    c.Set(F().FEndRules[c.Rule]);
    DZSetResultCode(F(), 0);
    F().CheckBattleResult();
    EXPECT_EQ(F().FResultCode, 0);
    c.Meet();
    F().CheckBattleResult();
    EXPECT_EQ(F().FResultCode, c.Rule == 0 ? 11 : 22);
    Creature->FHurt = 0;
    Creature->FLife = 50;
    // Takes the dead 46005 from the first case off the field.
    F().FFighters2[1].FPresent = 0;
  }
}

TEST_F(BattleResult, KindElevenGoalCellsAndEndModeOne) {
  F().FBattleKind = 11;
  F().FGoalHolder1 = kOwnId;
  // This cell is the goal of camp 1 and counts when the own fighter is FGoalHolder1. It lies
  // outside the 8 by 8 map, but the rule just compares coordinates.
  Own->FCellX = 26;
  Own->FCellY = 66;
  Clock->Advance(6000);
  F().CheckBattleResult();
  EXPECT_EQ(F().FResultCode, 11);
  // The one request so far is the tournament command; the result 11 itself is still waiting out
  // its 15 s.
  EXPECT_EQ(SentCodes(), std::vector<int>{0x9B});
  // End mode 1: a life of 1 loses, without the own death rule.
  F().FBattleKind = 1;
  F().FEndRules[0][16] = 1;
  F().FEndRules[0][1] = 0;
  Own->FCellX = Own->FCellY = 2;
  // Clears the 11 of the first part, so that the 11 below has to come from end mode 1.
  DZSetResultCode(F(), 0);
  Own->FLife = 1;
  Creature->FLife = 50;
  F().MergeActorLists();
  F().CheckBattleResult();
  EXPECT_EQ(F().FResultCode, 11);  // 1, then the own camp counts none standing
}
