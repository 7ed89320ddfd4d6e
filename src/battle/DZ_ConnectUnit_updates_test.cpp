// The action (215) and life (216) messages and the fighter updates 222-227,
// 231, 245 and 246.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/battle_test_support.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "testkit/battle_bodies.h"
#include "testkit/battle_fixture.h"
#include "testkit/chat_window.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/world_bodies.h"

namespace {

// The own fighter at (2, 2), another player at (3, 3) and a creature in
// camp-2 record 1 at (5, 5), each with life 100.
struct FighterUpdates : ::testing::Test {
  ScopedRequestBuilder Requests;
  BattleFixture Battle{1, 0, std::vector<std::string>(8, "........")};
  Human* Own = nullptr;
  Human* Other = nullptr;
  Human* Creature = nullptr;
  // The id packs the record index 1 together with the creature number, so look-ups can go straight
  // to the record. The number is also needed in FCharId, which handlers read separately.
  const int32_t CreatureId = CampTwoId(1, 46004);
  void SetUp() override {
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = kOwnId;
    MakeChatWindow();
    Own = &Battle.CampOne(0, kOwnId, 2, 2);
    Other = &Battle.CampOne(1, kOtherId, 3, 3);
    Creature = &Battle.CampTwo(1, CreatureId, 5, 5);
    Creature->FCharId = 46004;
    for (Human* h : {Own, Other, Creature}) h->FLife = h->FMaxLife = 100;
    F().FGridMax = 7;
    // Life messages look for players only in slots below this count; at 0 neither player would be
    // found.
    F().FSlotCount = 4;
    F().MergeActorLists();
  }
  void TearDown() override {
    FreeChatWindow();
    OwnRole.reset();
  }
  TDZ_Fight& F() { return Battle.Fight(); }
  // Notices pile up over the whole test, since reading them does not empty the queue, whereas
  // SentCodes clears the requests it returns.
  std::vector<std::string> Notices() const {
    std::vector<std::string> out;
    for (const auto& n : QueuedNotices()) out.push_back(n.Text);
    return out;
  }
  std::vector<int> SentCodes() {
    std::vector<int> codes;
    for (const std::string& r : Requests.Queued()) codes.push_back(r.empty() ? -1 : uint8_t(r[0]));
    Requests.Clear();
    return codes;
  }
  // Sixteen bytes in the order DZOnAction reads them: id, action, argument, art code, action kind,
  // target x and y, aim x and y, facing. The single-byte values after the action all differ, so
  // two swapped fields would show.
  static std::string Action(int32_t Id, uint8_t Act) {
    return BodyBuilder().I32(Id).U8(Act).U8(2).I32(100101).U8(5).U8(4).U8(3).U8(6).U8(7).U8(1).Text();
  }
};

}  // namespace

TEST_F(FighterUpdates, AnActionOfSixteenIsThreeForPlayersAndKeptForCampTwo) {
  // The 9 is a marker that tells a cleared FActionDone from an untouched one.
  Own->FActionDone = Other->FActionDone = Creature->FActionDone = 9;
  Creature->FReadiness = 40;
  // FActionSeen is set only for a fighter that is being watched.
  Own->FWatchAction = 1;
  DZReceiveMessage(215, Action(kOwnId, 16));
  DZReceiveMessage(215, Action(kOtherId, 16));
  DZReceiveMessage(215, Action(CreatureId, 16));
  EXPECT_EQ(Own->FAction, 3);
  EXPECT_EQ(Other->FAction, 3);
  EXPECT_EQ(Creature->FAction, 16);
  EXPECT_EQ(Own->FActionSeen, 1);
  EXPECT_EQ(Own->FActionDone, 9);  // the own fighter keeps its done action
  EXPECT_EQ(Other->FActionDone, 0);
  EXPECT_EQ(Creature->FActionDone, 0);
  EXPECT_EQ(Creature->FReadiness, 0);
  for (const Human* h : {Own, Creature}) {
    EXPECT_EQ(h->FActionArg, 2);
    EXPECT_EQ(h->FArtCode, 100101);
    EXPECT_EQ(h->FActionKind, 5);
    EXPECT_EQ(h->FTargetX, 4);
    EXPECT_EQ(h->FTargetY, 3);
    EXPECT_EQ(h->FAimX, 6);
    EXPECT_EQ(h->FAimY, 7);
    EXPECT_EQ(h->FFacing, 1);
  }
}

TEST_F(FighterUpdates, LivesHurtHealAndKill) {
  // The delta is old life minus new: 100 - 60 = 40 for the player. The creature rises from 100 to
  // 130 and counts as healed.
  DZReceiveMessage(216, FighterValuesBody({{kOtherId, 60}, {CreatureId, 130}}));
  EXPECT_EQ(Other->FLife, 60);
  EXPECT_EQ(Other->FHurt, 1);
  EXPECT_EQ(Other->FLifeDelta, 40);
  EXPECT_EQ(Other->FLifeChanged, 1);
  EXPECT_EQ(Creature->FHealed, 1);
  EXPECT_EQ(Creature->FMaxLife, 100);  // camp 2 never raises its maximum
  EXPECT_EQ(F().FLifeUpdated, 1);
  EXPECT_EQ(F().FDecisionDue, 1);
  // The creature is put on its cell first, so that the emptied cell after its death proves that
  // the cell was released.
  F().OccupyCells(1, 5, 0, 2, 5);
  // The own fighter is record 0, so its life is copied to the role's FQi as well, and a life above
  // the maximum raises the maximum to 130.
  DZReceiveMessage(216, FighterValuesBody({{CreatureId, 0}, {kOwnId, 130}}));
  EXPECT_EQ(Creature->FDead, 1);
  EXPECT_EQ(F().Cell(5, 5).FOccupancy[2], 0);
  EXPECT_EQ(F().FCheckNow, 1);
  EXPECT_EQ(Own->FMaxLife, 130);
  EXPECT_EQ(OwnRole->FQi, 130);
  // A dead fighter's life stays; the own role's life is written all the same.
  DZReceiveMessage(216, FighterValuesBody({{CreatureId, 50}}));
  EXPECT_EQ(Creature->FLife, 0);
  // At life 0 the record is skipped, but the copy to the role comes after that test and still
  // happens.
  Own->FLife = 0;
  Own->FDead = 1;
  DZReceiveMessage(216, FighterValuesBody({{kOwnId, 70}}));
  EXPECT_EQ(Own->FLife, 0);
  EXPECT_EQ(OwnRole->FQi, 70);
}

TEST_F(FighterUpdates, TwoAbsorbSlotsTakeTheirShareOnce) {
  Other->FAbsorbOn[0] = Other->FAbsorbOn[2] = 1;
  Other->FAbsorbAmount[0] = 5;
  Other->FAbsorbAmount[2] = 7;
  Other->FAbsorbAmount[1] = 100;  // off: not taken
  // The loss of 40 is lowered by 5 and 7 to 28, and both amounts drop to 0. The next loss of 10 is
  // therefore shown in full, though the two slots are still on.
  DZReceiveMessage(216, FighterValuesBody({{kOtherId, 60}}));
  EXPECT_EQ(Other->FLifeDelta, 40 - 12);
  DZReceiveMessage(216, FighterValuesBody({{kOtherId, 50}}));
  EXPECT_EQ(Other->FLifeDelta, 10);
  EXPECT_EQ(Other->FAbsorbAmount[1], 100);
}

TEST_F(FighterUpdates, ALifeOfZeroInKindThirtyOneEndsTheMessage) {
  F().FBattleKind = 31;
  // A rise of 20 is waiting, so a notice would appear if the handler reached its end.
  Own->FMoneySeen = 10;
  OwnRole->FMoney = 30;
  // The zero comes first and makes the handler return at once: the creature's entry, the money
  // notice and the decision flag are all skipped.
  DZReceiveMessage(216, FighterValuesBody({{kOtherId, 0}, {CreatureId, 20}}));
  EXPECT_EQ(Other->FLife, 100);
  EXPECT_EQ(Creature->FLife, 100);
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(F().FDecisionDue, 0);
}

TEST_F(FighterUpdates, TheMoneyNoticeShowsEachRiseOnce) {
  Own->FMoneySeen = 10;
  OwnRole->FMoney = 30;
  DZReceiveMessage(216, std::string());  // empty: nothing at all
  EXPECT_TRUE(Notices().empty());
  // The first message reports 30 - 10 = 20 and stores 30 as seen, so the second finds no rise.
  // After the change to 35 the third reports 5.
  DZReceiveMessage(216, FighterValuesBody({{kOtherId, 90}}));
  DZReceiveMessage(216, FighterValuesBody({{kOtherId, 80}}));
  OwnRole->FMoney = 35;
  DZReceiveMessage(216, FighterValuesBody({{kOtherId, 70}}));
  EXPECT_EQ(Notices(), (std::vector<std::string>{GB("得到金钱20两"), GB("得到金钱5两")}));
  EXPECT_EQ(Own->FMoneySeen, 35);
}

TEST_F(FighterUpdates, StatusesAndTheEndOfTheProxy) {
  Human& proxy = Battle.CampTwo(3, CampTwoId(3, 38179), 6, 6);
  proxy.FCharId = 38179;
  // The proxy is recognised through the own fighter's companion index: it must point at a camp-2
  // record whose FCharId is the proxy kind.
  Own->FCompanionIndex = 3;
  Own->FSavedCamp = 1;
  Own->FCamp = 2;
  F().FProxyActive = 1;
  // Status 10 going to 0 on any camp-1 fighter ends the proxy.
  DZReceiveMessage(225, BodyBuilder().I32(kOtherId).U8(10).U16(30000).I32(kOwnId).U8(4).U16(30003).Text());
  EXPECT_EQ(Own->FCamp, 1);
  EXPECT_EQ(F().FProxyActive, 0);
  EXPECT_EQ(SentCodes(), std::vector<int>{214});
  EXPECT_EQ(Own->FStatus[4], 3);
  EXPECT_EQ(OwnRole->FStates[4], 3);
  EXPECT_EQ(OwnRole->FStates[10], 0);
  // Kind 9 keeps the camp-2 statuses; a status beyond 27 ends the message.
  F().FBattleKind = 9;
  // 29999 stands for -1. Kind 9 skips the creature's entry and goes on, while status 28 raises, so
  // the entry before it stays applied and the one after it is never read.
  DZReceiveMessage(225, BodyBuilder()
                            .I32(CreatureId).U8(2).U16(29999)
                            .I32(kOtherId).U8(2).U16(29999)
                            .I32(kOtherId).U8(28).U16(30001)
                            .I32(kOtherId).U8(3).U16(30001)
                            .Text());
  EXPECT_EQ(Creature->FStatus[2], 0);
  EXPECT_EQ(Other->FStatus[2], -1);
  EXPECT_EQ(Other->FStatus[3], 0);
}

TEST_F(FighterUpdates, PutDownOnAnotherCell) {
  F().FCamp1Moved = 0;
  Other->FDead = 1;
  Other->FOffGrid = 1;
  // The body is id, x, y and facing. A camp-1 fighter is also brought back on the grid, dead or
  // not.
  DZReceiveMessage(227, BodyBuilder().I32(kOtherId).U8(6).U8(1).U8(5).Text());
  EXPECT_EQ(Other->FCellX, 6);
  EXPECT_EQ(Other->FCellY, 1);
  EXPECT_EQ(Other->FFacing, 5);
  EXPECT_EQ(Other->FOffGrid, 0);
  EXPECT_EQ(Other->FHomeX, F().Cell(6, 1).FPixelX - 81 - F().FViewX);
  EXPECT_EQ(F().Cell(6, 1).FOccupancy[1], 0);  // dead: moved, not standing
  // With footprint 0 only the target cell itself is involved. The creature is alive, so it takes
  // the new cell in its own camp's count.
  Creature->FFootprint = 0;
  DZReceiveMessage(227, BodyBuilder().I32(CreatureId).U8(7).U8(7).U8(0).Text());
  EXPECT_GT(F().Cell(7, 7).FOccupancy[2], 0);
  // A record not in use changes nothing but the flags; a cell past the grid
  // is refused.
  DZReceiveMessage(227, BodyBuilder().I32(CampTwoId(9, 46004)).U8(1).U8(1).U8(0).Text());
  EXPECT_EQ(F().FCamp1Moved, 1);
  EXPECT_EQ(F().FCampsDirty, 1);
  // 251 is beyond FGridMax, 7. The test comes before the old cell is released, so the fighter
  // keeps its place at x 6.
  DZReceiveMessage(227, BodyBuilder().I32(kOtherId).U8(251).U8(1).U8(0).Text());
  EXPECT_EQ(Other->FCellX, 6);
}

TEST_F(FighterUpdates, SmallValues) {
  DZReceiveMessage(222, BodyBuilder().I32(kOtherId).U8(7).Text());
  EXPECT_EQ(Other->FActionDone, 7);
  // The body is not read: the message itself sets the own readiness to 43.
  DZReceiveMessage(223, std::string());
  EXPECT_EQ(Own->FReadiness, 43);
  // Each entry is an id and a signed value, and one message may mix both camps.
  DZReceiveMessage(224, BodyBuilder().I32(CreatureId).I32(-5).I32(kOtherId).I32(9).Text());
  EXPECT_EQ(Creature->FExtraValue, -5);
  EXPECT_EQ(Other->FExtraValue, 9);
  DZReceiveMessage(231, BodyBuilder().I32(kOtherId).U8(3).I32(kOtherId).U8(6).Text());
  EXPECT_EQ(Other->FFacing, 6);  // the last entry wins
  DZReceiveMessage(245, BodyBuilder().I32(kOtherId).Text());
  EXPECT_EQ(Other->FTallyHolder, 1);
  // An empty body is enough to get the answer; that it is the only code sent shows that none of
  // the messages above caused a request.
  DZReceiveMessage(237, std::string());
  EXPECT_EQ(SentCodes(), std::vector<int>{237});
}

TEST_F(FighterUpdates, RefusalsForWantOfEnergies) {
  // Reason 0 has no text and 6 is past the table, so seven messages give five notices. Both still
  // clear FListsDirty.
  for (uint8_t reason = 0; reason <= 6; ++reason) {
    F().FListsDirty = 1;
    DZReceiveMessage(246, BodyBuilder().U8(reason).Text());
    EXPECT_EQ(F().FListsDirty, 0);
  }
  EXPECT_EQ(Notices(), (std::vector<std::string>{GB("精不足,无法使用"), GB("气不足,无法使用"),
                                                 GB("神不足,无法使用"), GB("内力不足,无法使用"),
                                                 GB("使用药品失败")}));
}
