// Fighters leaving (230), the escape answer (249), the end countdown (244),
// the event message (239) and the joint light (229).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/battle_test_support.h"
#include "platform/clock.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "skills/kungfu/ZOV_PureShow.h"
#include "testkit/battle_bodies.h"
#include "testkit/battle_fixture.h"
#include "testkit/chat_window.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/world_bodies.h"

namespace {

// The own fighter at (2, 2) standing on its cell, another player at (3, 3)
// and a creature in camp-2 record 1 at (5, 5), on the test clock.
struct LeavingBattle : ::testing::Test {
  ScopedTestClock Clock;
  ScopedRequestBuilder Requests;
  std::unique_ptr<BattleFixture> Battle;
  Human* Own = nullptr;
  Human* Other = nullptr;
  Human* Creature = nullptr;
  // Modulo kFirstCampTwoId this id leaves 146004: divided by 100000 that is record 1, and the
  // remainder 46004 is the kind.
  const int32_t CreatureId = CampTwoId(1, 46004);
  void SetUp() override {
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = kOwnId;
    MakeChatWindow();
    Start(1);
  }
  // Builds a battle of the given kind and points Own, Other and Creature at its records. Pointers
  // taken before the call belong to the destroyed battle.
  void Start(uint8_t Kind) {
    // The old battle has to go first: assigning the result of make_unique alone would build the
    // new one while the old one still stood.
    Battle.reset();
    // The e at index 3 of all eight rows is what makes column 3 the escape column; the own fighter
    // starts beside it in column 2.
    Battle = std::make_unique<BattleFixture>(Kind, 0, std::vector<std::string>(8, "...e...."));
    Own = &Battle->CampOne(0, kOwnId, 2, 2);
    Other = &Battle->CampOne(1, kOtherId, 3, 3);
    Creature = &Battle->CampTwo(1, CreatureId, 5, 5);
    Creature->FCharId = 46004;
    for (Human* h : {Own, Other, Creature}) h->FLife = 100;
    // Column 2, footprint 0, camp 1, row 2: the mark that the leaving tests expect to find gone.
    F().OccupyCells(1, 2, 0, 1, 2);
    F().MergeActorLists();
  }
  void TearDown() override {
    Battle.reset();
    FreeChatWindow();
    OwnRole.reset();
    CooperateLight.reset();
  }
  TDZ_Fight& F() { return Battle->Fight(); }
  std::vector<std::string> Notices() const {
    std::vector<std::string> out;
    for (const auto& n : QueuedNotices()) out.push_back(n.Text);
    return out;
  }
  // Takes the first byte of every queued request as its code, -1 for an empty one, then clears the
  // queue, so the next call reports just what was sent in between. The cast keeps 222 from
  // becoming -34 where char is signed.
  std::vector<int> SentCodes() {
    std::vector<int> codes;
    for (const std::string& r : Requests.Queued()) codes.push_back(r.empty() ? -1 : uint8_t(r[0]));
    Requests.Clear();
    return codes;
  }
};

}  // namespace

// The body holds the four id bytes and no more, so CampOneLeaves runs with Watch false: the record
// is given up and, being record 0, pauses the battle.
TEST_F(LeavingBattle, TheOwnFighterLeavesAndTheControllerKeepsItsRecord) {
  Own->FLife = 77;
  DZReceiveMessage(230, BodyBuilder().I32(kOwnId).Text());
  EXPECT_EQ(Own->FPresent, 0);
  EXPECT_EQ(F().FPaused, 1);
  ASSERT_TRUE(DZ->FHuman);
  EXPECT_EQ(DZ->FHuman->FLife, 77);
  // CampOneLeaves copies the fighter before it zeroes the position, so the copy still says column
  // 2 while the record says 0.
  EXPECT_EQ(DZ->FHuman->FCellX, 2);
  EXPECT_EQ(Own->FCellX, 0);
  EXPECT_EQ(F().Cell(2, 2).FOccupancy[1], 0);
  EXPECT_EQ(F().FCheckNow, 1);
  EXPECT_EQ(F().FCampsDirty, 1);
  // An id nobody holds still recounts and marks the camps.
  F().FSlotCount1 = 9;
  DZReceiveMessage(230, BodyBuilder().I32(4444).Text());
  // The count is the last present record plus one, not the number of fighters: record 0 is empty
  // by now, but the other player in record 1 still makes it 2.
  EXPECT_EQ(F().FSlotCount1, 2);
  EXPECT_EQ(F().FDecisionDue, 1);
}

// A fifth byte makes the body longer than four, which is all that Watch tests; its value 0 plays
// no part. In battle kind 1 the watcher stays in the battle, as the return to the map needs kind
// 6, 10, 18 or 32.
TEST_F(LeavingBattle, WithMoreBytesTheOwnFighterStaysAsAWatcher) {
  // A code other than 0 beforehand shows that the change to a watcher resets it.
  DZSetResultCode(F(), 22);
  DZReceiveMessage(230, BodyBuilder().I32(kOwnId).U8(0).Text());
  EXPECT_EQ(Own->FPresent, 1);
  // Record 0 first pauses the battle like any leaving own fighter; the watcher branch then lifts
  // the pause.
  EXPECT_EQ(F().FPaused, 0);
  EXPECT_EQ(Own->FCamp, 0);
  EXPECT_EQ(Own->FOffGrid, 1);
  EXPECT_EQ(F().FSubKind, 6);
  EXPECT_EQ(F().FResultCode, 0);
  EXPECT_EQ(F().FEscapeCheck, DZEscapeCheck(0));
  // The cell is freed for camp 1, where the fighter stood.
  EXPECT_EQ(F().Cell(2, 2).FOccupancy[1], 0);
  EXPECT_EQ(Own->FCellX, 0);
}

// Battle kind 6 together with sub-kind 6, which the watcher branch sets, makes CampOneLeaves
// return true. ReturnToMap then runs as the handler's last step, after the recounts that still
// need the battle.
TEST_F(LeavingBattle, AWatcherOfTheSectContestGoesBackToTheMap) {
  Start(6);
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  DZReceiveMessage(230, BodyBuilder().I32(kOwnId).U8(0).Text());
  // From here on F(), Own, Other and Creature refer to a battle that is gone, so the test may look
  // at nothing but the global pointer.
  EXPECT_FALSE(DZ_Fight);  // the return frees the battle state
  SceneCtrl.reset();
}

// A leaving fighter of the proxy kind makes CampTwoLeaves call SetOwnBattleActor before it zeroes
// the proxy's position. In the other order the own fighter would take over cell (0, 0) instead of
// (6, 4).
TEST_F(LeavingBattle, TheProxyLeavingHandsTheOwnFighterItsPlaceBack) {
  Human& proxy = Battle->CampTwo(3, CampTwoId(3, 38179), 6, 4);
  proxy.FCharId = 38179;
  proxy.FLinkId = kOwnId;
  proxy.FOwnerIndex = 0;
  proxy.FReadiness = 30;
  proxy.FFacing = 5;
  // The link runs both ways, this index to record 3 and the proxy's FOwnerIndex and FLinkId back;
  // the checks at the end expect it undone on both sides.
  Own->FCompanionIndex = 3;
  Own->FOffGrid = 1;
  DZReceiveMessage(230, BodyBuilder().I32(proxy.FId).Text());
  EXPECT_EQ(proxy.FPresent, 0);
  EXPECT_EQ(Own->FOffGrid, 0);
  EXPECT_EQ(Own->FCellX, 6);
  EXPECT_EQ(Own->FCellY, 4);
  EXPECT_EQ(Own->FFacing, 5);
  EXPECT_EQ(Own->FReadiness, 30);
  EXPECT_GT(F().Cell(6, 4).FOccupancy[1], 0);
  EXPECT_EQ(Own->FCompanionIndex, -1);
  EXPECT_EQ(proxy.FLinkId, 0);
  EXPECT_EQ(proxy.FCellX, 0);
}

TEST_F(LeavingBattle, EscapeAnswers) {
  // Result 0 off an escape cell, with and without a light-body art.
  Own->FActionDone = 7;
  DZReceiveMessage(249, BodyBuilder().U8(0).Text());
  // 20 is the lowest value that selects the second text.
  OwnRole->FReadiedArts[7] = 20;
  DZReceiveMessage(249, BodyBuilder().U8(0).Text());
  // The row stays 2. The escape cell is tested before the art, so its text wins although the art
  // value is still 20.
  Own->FCellX = 3;  // column 3 is the escape column
  DZReceiveMessage(249, BodyBuilder().U8(0).Text());
  EXPECT_EQ(Notices(), (std::vector<std::string>{GB("此处非逃离点"), GB("使用轻功逃离失败"), GB("逃离失败")}));
  EXPECT_EQ(SentCodes(), (std::vector<int>{222, 222, 222}));
  EXPECT_EQ(F().FResultCode, 0);
  // Result 1: code 6, checked and reported in the same call.
  DZReceiveMessage(249, BodyBuilder().U8(1).Text());
  // The handler sets 6 and calls CheckBattleResult at once, which reports with 230 and leaves 6 +
  // 1000. The early return skips the notice and request 222.
  EXPECT_EQ(F().FResultCode, 1006);
  EXPECT_EQ(SentCodes(), std::vector<int>{230});
  // Result 2 after a success is a success again.
  DZSetResultCode(F(), 0);
  // 2 changes nothing in FEscaped, which is still 1 from the answer before, so the success branch
  // runs again.
  DZReceiveMessage(249, BodyBuilder().U8(2).Text());
  EXPECT_EQ(F().FResultCode, 1006);
  // An empty body changes nothing.
  DZSetResultCode(F(), 0);
  DZReceiveMessage(249, std::string());
  EXPECT_EQ(F().FResultCode, 0);
}

// FEndBanner is written on every message, but FTimer2 starts only while FEndCountdown is 0 and the
// result code is 0.
TEST_F(LeavingBattle, ASecondCountdownKeepsTheFirst) {
  DZReceiveMessage(244, BodyBuilder().U8(2).Text());
  EXPECT_EQ(F().FEndCountdown, 1);
  EXPECT_EQ(F().FEndBanner, 2);
  EXPECT_EQ(F().FListsDirty, 0);
  Clock->Advance(3000);
  DZReceiveMessage(244, BodyBuilder().U8(4).Text());
  EXPECT_EQ(F().FEndBanner, 4);
  // A restart by the second message would have put this back to 0.
  EXPECT_EQ(F().FTimer2->ElapsedMs(), 3000u);
}

// The body is a run of five-byte entries, a four-byte id and a kind. Kind 19 is sent to a fighter
// of both camps because the slot depends on the camp: FEffectA in camp 1, FEffectC in camp 2.
TEST_F(LeavingBattle, EventsShowTextsAndFillTheEffectSlots) {
  DZReceiveMessage(239, BodyBuilder()
                            .I32(kOwnId).U8(19)
                            .I32(CreatureId).U8(19)
                            .I32(kOtherId).U8(73)
                            .I32(kOtherId).U8(20)
                            .I32(4444).U8(1)
                            .Text());
  EXPECT_EQ(Own->FEffectA, 19);
  EXPECT_EQ(Own->FMissText.Str(), GB("未命中"));
  EXPECT_EQ(Own->FMissShown, 1);
  EXPECT_EQ(Own->FMissX, Own->FHomeX + 110);
  EXPECT_EQ(Own->FMissY, Own->FHomeY - 12);
  EXPECT_EQ(Creature->FEffectC, 19);
  EXPECT_EQ(Creature->FEffectA, 0);
  EXPECT_EQ(Creature->FMissText.Str(), GB("未命中"));
  EXPECT_EQ(Other->FEffectE, 73);
  EXPECT_EQ(Other->FArtLabelShown, 0);  // entry 73 is empty and never shown
  // Kind 20 goes to FHitMark and leaves the 73 of the entry before it in FEffectE.
  EXPECT_EQ(Other->FHitMark, 20);
  // Kinds 44-46 fill slot E and give their notice in colour 2.
  DZReceiveMessage(239, BodyBuilder().I32(kOtherId).U8(45).Text());
  EXPECT_EQ(Other->FEffectE, 45);
  // A size of 1 also proves that the five events above queued no notice.
  ASSERT_EQ(QueuedNotices().size(), 1u);
  EXPECT_EQ(QueuedNotices()[0].Colour, 2);
  // Labels of kinds 70 and 71 go to their own places.
  DZReceiveMessage(239, BodyBuilder().I32(kOtherId).U8(70).I32(kOwnId).U8(71).Text());
  EXPECT_EQ(Other->FArtLabelShown, 1);
  EXPECT_EQ(Other->FArtLabelX, Other->FHomeX + 110);
  EXPECT_EQ(Own->FArtLabel2Shown, 1);
  EXPECT_EQ(Own->FArtLabel2X, Own->FHomeX + 120);
}

// The direction comes from the drawing positions, so these are set by hand: both at height 100,
// the other player 200 to the right.
TEST_F(LeavingBattle, KindElevenTurnsTheOwnFighterAndReportsItsFacing) {
  Own->FHomeX = 100;
  Own->FHomeY = 100;
  Other->FHomeX = 300;
  Other->FHomeY = 100;
  Own->FFacing = 7;
  // Without a second id the own fighter still reports its facing.
  DZReceiveMessage(239, BodyBuilder().I32(kOwnId).U8(11).Text());
  EXPECT_EQ(Own->FFacing, 7);
  EXPECT_EQ(SentCodes(), std::vector<int>{231});
  DZReceiveMessage(239, BodyBuilder().I32(kOwnId).U8(11).I32(kOtherId).U8(0).Text());
  EXPECT_EQ(Own->FFacing, BattleDirection8(300, 100, 7, 100, 100));
  // The first SentCodes call emptied the queue, so this 231 belongs to the second message.
  EXPECT_EQ(SentCodes(), std::vector<int>{231});
}

// Neither an unknown id nor a camp-2 creature may create the light; a camp-1 player does.
TEST_F(LeavingBattle, TheJointLightOnlyOnAMatch) {
  DZReceiveMessage(229, BodyBuilder().I32(4444).U16(1001).U8(1).U8(2).Text());
  DZReceiveMessage(229, BodyBuilder().I32(CreatureId).U16(1001).U8(1).U8(2).Text());
  EXPECT_FALSE(CooperateLight);
  DZReceiveMessage(229, BodyBuilder().I32(kOtherId).U16(1001).U8(1).U8(2).Text());
  EXPECT_TRUE(CooperateLight);
  // 100101 is 1001 * 100 + 1, the word followed by the first byte.
  EXPECT_EQ(Other->FShownArt, 100101);
  EXPECT_EQ(Other->FShownArtA, 1);
  EXPECT_EQ(Other->FShownArtB, 2);
}
