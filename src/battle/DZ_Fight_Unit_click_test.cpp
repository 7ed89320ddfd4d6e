// The map click, the action commit and the action request 215.
#include <gtest/gtest.h>

#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/battle_test_support.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "testkit/battle_fixture.h"
#include "testkit/chat_window.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/wire_frames.h"
#include "world/wb_man.h"

namespace {

struct MapClick : ::testing::Test {
  ScopedTestClock Clock;
  ScopedRequestBuilder Requests;
  std::unique_ptr<BattleFixture> Battle;
  Human* Own = nullptr;
  void SetUp() override {
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = kOwnId;
    OwnRole->FNeili = 100;
    MakeChatWindow();
    DZActionStamped = false;
    DZActionTooSoon = false;
    Start(1);
  }
  void TearDown() override {
    Battle.reset();
    FreeChatWindow();
    OwnRole.reset();
    DZActionStamped = false;
  }
  void Start(uint8_t Kind, int32_t Map = 0) {
    Battle.reset();
    Battle = std::make_unique<BattleFixture>(Kind, Map, std::vector<std::string>(12, "............"));
    TDZ_Fight& f = Battle->Fight();
    f.FGridMax = 11;
    Own = &Battle->CampOne(0, kOwnId, 5, 5);
    Own->FReadiness = 43;
    Own->FFacing = 4;
    Battle->CampTwo(0, 100000201, 6, 5);
    f.MergeActorLists();
  }
  TDZ_Fight& F() { return Battle->Fight(); }
  // The pending command Command aimed at (X, Y): the cell in range, the
  // menu closed, then a left press.
  void Commit(uint8_t Command, int32_t X, int32_t Y) {
    F().FCmd.FCommand = Command;
    F().FCmd.FMenuOpen = 0;
    F().Cell(X, Y).InAttackRange = 1;
    F().FHoverCellX = uint8_t(X);
    F().FHoverCellY = uint8_t(Y);
    F().FPressButton = 0;
    F().ActOnCell();
  }
  std::vector<std::string> Sent() {
    std::vector<std::string> sent = Requests.Queued();
    Requests.Clear();
    return sent;
  }
  std::vector<std::string> Notices() const {
    std::vector<std::string> texts;
    for (const auto& n : QueuedNotices()) texts.push_back(n.Text);
    return texts;
  }
};

}  // namespace

TEST_F(MapClick, ThePlainArtCommitSendsEveryFieldAndKeepsTheRecordsAction) {
  DZ->FBattleId = 0x0102;
  const uint8_t s = DZSessionValue();
  Own->FArtCode = 100101;
  Own->FActionKind = 3;
  Own->FArtLevel = 0x0123;
  Commit(3, 6, 5);
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  const std::string& r = sent[0];
  ASSERT_EQ(r.size(), 1u + 28);
  EXPECT_EQ(uint8_t(r[0]), 215);
  EXPECT_EQ(r.substr(1, 4), Hex("E9 03 00 00"));
  EXPECT_EQ(uint8_t(r[5]), 3);  // the action
  EXPECT_EQ(uint8_t(r[6]), 1);  // phase 1
  EXPECT_EQ(r.substr(7, 4), Hex("05 87 01 00"));
  EXPECT_EQ(uint8_t(r[11]), 3);
  // Command 3 aims at the own cell; the masked copy follows.
  EXPECT_EQ(uint8_t(r[12]), 5);
  EXPECT_EQ(uint8_t(r[13]), 5);
  EXPECT_EQ(uint8_t(r[14]), 5 ^ s);
  EXPECT_EQ(uint8_t(r[15]), 5 ^ s);
  EXPECT_EQ(r.substr(17, 5), Hex("00 00 00 00 00"));  // no item
  EXPECT_EQ(r.substr(26, 2), Hex("23 01"));
  EXPECT_EQ(uint8_t(r[28]), s);
  EXPECT_EQ(Own->FAction, 3);  // the record's own action
  EXPECT_EQ(Own->FAimX, 6);
  EXPECT_EQ(F().FCmd.FCommand, 0);
  // The hidden weapon aims at the clicked cell.
  Start(1);
  DZActionStamped = false;
  Own->FArtCode = 801401;
  Commit(4, 6, 5);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Own->FTargetX, 6);
  EXPECT_EQ(Own->FActionArg, 1);
}

TEST_F(MapClick, TheActionAsSentDiffersFromTheRecordsAndArtOneGoesNowhere) {
  struct Case {
    uint8_t Kept;
    int32_t Art;
    uint8_t Sent;
  } cases[] = {{3, 111301, 16}, {27, 100101, 3}};
  for (const Case& c : cases) {
    DZActionStamped = false;
    Own->FAction = c.Kept;
    Own->FArtCode = c.Art;
    DZSendRequest(215, 0, 0);
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 1u) << c.Art;
    EXPECT_EQ(uint8_t(sent[0][5]), c.Sent) << c.Art;
    EXPECT_EQ(Own->FAction, c.Kept);
  }
  // Kind 5's special roles send the plain art as action 2, the instant
  // healing items action 6.
  Start(5);
  DZActionStamped = false;
  Own->FSpecialRole = 1;
  Own->FAction = 3;
  Own->FArtCode = 100101;
  DZSendRequest(215, 0, 0);
  std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(uint8_t(sent[0][5]), 2);
  EXPECT_EQ(sent[0].substr(7, 4), Hex("B1 39 0C 00"));  // 801201
  EXPECT_EQ(Own->FAction, 3);
  // Art code 1 turns into 390201 and nothing goes out; the action stays.
  DZActionStamped = false;
  Own->FAction = 27;
  Own->FArtCode = 1;
  DZSendRequest(215, 0, 0);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Own->FArtCode, 390201);
  EXPECT_EQ(Own->FAction, 3);
  EXPECT_FALSE(DZActionStamped);
}

TEST_F(MapClick, TheFirstActionIsNeverTooSoonAndARepeatWithinTheArtsTimeWaits) {
  Own->FArtCode = 100101;
  F().FLastEffectArt = 100101;  // the art's effect ran: its time counts
  ASSERT_GT(F().ArtActionTime(), 0);
  DZSendRequest(215, 0, 0);
  EXPECT_EQ(Sent().size(), 1u);
  EXPECT_FALSE(DZActionTooSoon);
  DZSendRequest(215, 0, 0);
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(DZActionTooSoon);
  // 223 waits while the mark is set.
  Own->FAction = 3;
  DZSendRequest(223, 0, 0);
  EXPECT_TRUE(Sent().empty());
  Clock->Advance(F().ArtActionTime());
  DZSendRequest(215, 0, 0);
  EXPECT_EQ(Sent().size(), 1u);
  EXPECT_FALSE(DZActionTooSoon);
}

TEST_F(MapClick, AGunWithoutAmmunitionStillSendsAfterItsNotice) {
  OwnRole->FEquipment[6].ItemId = 14902;
  OwnRole->FEquipment[6].Durability = 0x03;
  OwnRole->FEquipment[6].Charges = 5;
  KTime timer;
  timer.MarkStart();  // armed
  Own->FGunTimer = &timer;
  Own->FArtCode = 398001;
  DZSendRequest(215, 0, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("已无弹药,请装填..")});
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(uint8_t(sent[0][11]), 4);   // the gun's action kind
  EXPECT_EQ(sent[0].substr(26, 2), Hex("01 00"));
  EXPECT_EQ(timer.FIdle, 1);  // disarmed
  Own->FGunTimer = nullptr;
}

TEST_F(MapClick, CampTwoFightersNeverSendInKind15AndCompanionsReportAsTheirOwner) {
  Start(15);
  Human& creature = F().FFighters2[0];
  creature.FArtCode = 100101;
  creature.FAction = 3;
  DZSendRequest(215, 1, 0);
  EXPECT_TRUE(Sent().empty());
  // The own siege bomb goes out in its own form, once per ready.
  Own->FArtCode = 800901;
  Own->FReady = 1;
  Own->FTargetX = 32;
  Own->FTargetY = 64;
  DZSendRequest(215, 0, 0);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("9B 26 20 40")});
  EXPECT_EQ(Own->FReady, 0);
  Start(1);
  Human& companion = F().FFighters2[0];
  companion.FCharId = 38179;
  companion.FOwnerIndex = 0;
  companion.FArtCode = 100100;
  companion.FAimX = 7;
  DZSendRequest(215, 1, 0);
  EXPECT_TRUE(Sent().empty());  // only in a group battle with the own fighter ready
  OwnRole->FBattleKind = 1;
  Start(5);
  Human& c2 = F().FFighters2[0];
  c2.FCharId = 38179;
  c2.FOwnerIndex = 0;
  c2.FArtCode = 100100;
  c2.FAimX = 7;
  Own->FCharId = kOwnId;
  Own->FReady = 1;
  DZSendRequest(215, 1, 0);
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(1, 4), Hex("E9 03 00 00"));  // the owner's id
  EXPECT_EQ(sent[0].substr(7, 4), Hex("05 87 01 00"));  // form 0 became 1
  EXPECT_EQ(uint8_t(sent[0][14]), 7 ^ DZSessionValue());
  EXPECT_EQ(Own->FReady, 0);
  OwnRole->FBattleKind = 0;
}

TEST_F(MapClick, PressRules) {
  // A press beside an open list's rows does nothing.
  F().FCmd.FMenuOpen = 1;
  F().FCmd.FMenuLevel = 2;
  F().FCmd.FCommand = 3;
  F().FMouseX = F().FMouseY = 1;
  F().ClickMap(1, 1, 0);
  EXPECT_EQ(F().FCmd.FMenuLevel, 2);
  EXPECT_EQ(F().FCmd.FCommand, 3);
  EXPECT_TRUE(Sent().empty());
  // Kind 26 on map 17336: the gate line sends only "1" 152.
  Start(26);
  wb_Mans = std::make_unique<Twb_ManManager>();
  wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(kOwnId));
  wb_Mans->MyRole->NowMap = 17336;
  F().FGridMax = 80;
  F().FHoverCellX = 20;
  F().FHoverCellY = 40;
  F().Cell(20, 40).InAttackRange = 1;
  F().FCmd.FCommand = 3;
  F().FPressButton = 0;
  F().ActOnCell();
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("31 98")});
  EXPECT_EQ(Own->FAction, 0);
  wb_Mans.reset();
  // Watching, a press on the top bar leaves with 33.
  Start(1);
  F().FSubKind = 6;
  F().FMouseX = 316;
  F().FMouseY = 21;
  F().LeaveClick(316, 21);
  // 33 is reported in the check it is found in.
  EXPECT_EQ(F().FResultCode, 1033);
  EXPECT_EQ(F().FCheckNow, 0);
  // The result set, the same press on the bar asks to leave as well.
  EXPECT_EQ(F().FLeaveRequested, 1);
}

TEST_F(MapClick, ControlStartsTheContinuousActionOnceAndARightPressEndsIt) {
  Own->FArtCode = 100101;
  F().FRepeatArmed = 1;
  Commit(3, 6, 5);
  EXPECT_EQ(F().FRepeating, 1);
  EXPECT_EQ(F().FRepeatArmed, 0);
  EXPECT_EQ(F().FRepeatCellX, 6);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("连续动作开启")});
  QueuedNotices().clear();
  // The repetition re-commits without a new notice.
  Own->FAction = 0;
  F().FPressButton = 1;
  DZActionStamped = false;
  Commit(3, 6, 5);
  EXPECT_TRUE(Notices().empty());
  F().ClickMap(400, 300, 1);
  EXPECT_EQ(F().FRepeating, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("取消连续动作")});
}

TEST_F(MapClick, AMoveInKind15AvoidsTheCellsTheContestMarks) {
  Start(15);
  F().FCmd.FCommand = 0;
  F().FCmd.FMenuOpen = 0;
  F().FPressButton = 0;
  F().Cell(7, 5).InMoveRange = 1;
  F().FHoverCellX = 7;
  F().FHoverCellY = 5;
  OwnRole->FContestGrid[7][5][0] = 3;
  F().ActOnCell();
  EXPECT_EQ(F().FMoveSent, 0);
  EXPECT_TRUE(Sent().empty());
  // The item byte alone marks nothing.
  OwnRole->FContestGrid[7][5][0] = 0;
  OwnRole->FContestGrid[7][5][1] = 4;
  F().ActOnCell();
  EXPECT_EQ(F().FMoveSent, 1);
  ASSERT_FALSE(Sent().empty());
}
