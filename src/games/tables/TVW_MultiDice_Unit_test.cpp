// The team dice table: its seats, the stake and its confirmation, the
// throws and the countdown, the events of message 171, and leaving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/wb_graph.h"
#include "frame/wb_commandform.h"
#include "games/tables/TVW_MultiDice_Unit.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "testkit/dice_fixture.h"
#include "testkit/house_bodies.h"
#include "testkit/dice_pictures.h"
#include "testkit/menu_pictures.h"
#include "testkit/wire_frames.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_party.h"

namespace {

using Strings = std::vector<std::string>;

constexpr int32_t Own = 1001;

class TeamDice : public DiceFixture {
protected:
  // A team led by Leader with Members (the own man among them or leading),
  // then the table opened by message 154.
  void Open(int32_t Leader, std::vector<int32_t> Members) {
    Twb_Group& team = *GroupManager->GetGroup(GroupManager->CreateGroup(Leader, "t"));
    for (const int32_t id : Members) team.AddMember(*wb_Mans->GetMan(wb_Mans->AddMan(id)));
    OwnRole->FMoney = 1000;
    Receive(154, Hex("03"));
    ASSERT_TRUE(MultiDiceHandle);
  }
  void Event(const std::string& Body) { Receive(171, Body); }
  TVW_MultiDiceHandle& Table() { return *MultiDiceHandle; }
  void PressStake() { PressAt(150, 410); }
  void PressThrow() { PressAt(350, 410); }
  void PressLeave() { PressAt(550, 410); }
  // Frames until the roll animation has shown its last frame once.
  void Roll() {
    for (int frame = 0; frame < 13; ++frame) Later(50);
  }
};

TEST_F(TeamDice, TheLeaderAndTheMembersStart) {
  Open(Own, {2001, 2002});
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::DiceTable);
  EXPECT_EQ(SceneCtrl->FDiceKind, 1);
  EXPECT_EQ(Table().FState, TVW_MultiDiceHandle::LeaderNoStake);
  EXPECT_EQ(Table().FSeats[0], Own);
  EXPECT_EQ(Table().FSeats[1], 2001);
  EXPECT_EQ(Table().FSeats[2], 2002);
  EXPECT_EQ(Table().FSeats[3], 0);
  MultiDiceHandle.reset();
  GroupManager->Clear();
  Open(2001, {Own});
  EXPECT_EQ(Table().FState, TVW_MultiDiceHandle::WaitingForStake);
}

// The leader may leave before the game starts and after it is over; a
// member at any time, leaving the team too.
TEST_F(TeamDice, WhoMayLeave) {
  for (uint8_t state = 0; state <= 8; ++state) {
    SCOPED_TRACE(int(state));
    for (const bool leader : {true, false}) {
      GroupManager->Clear();
      MultiDiceHandle.reset();
      SceneCtrl->FSceneMode = TSceneMode::Town;
      if (leader)
        Open(Own, {2001});
      else
        Open(2001, {Own});
      TakeRequests();
      ClearNotices();
      Table().FState = state;
      PressLeave();
      const bool stays = leader && state != 0 && state != 3 && state != 8;
      EXPECT_EQ(MultiDiceHandle != nullptr, stays);
      if (stays) {
        EXPECT_TRUE(Noticed("队长于赌局开始后不得离开赌局"));
        EXPECT_TRUE(TakeRequests().empty());
      } else {
        EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::Town);
        EXPECT_EQ(TakeRequests(), (leader ? Strings{Hex("7D 00")} : Strings{Hex("7D 00"), Hex("29")}));
      }
    }
  }
}

// While the table runs the command menu's team commands wait: a member's
// leave from the menu sends nothing until the table is gone.
TEST_F(TeamDice, TheMenusTeamCommandsWaitForTheTable) {
  Open(2001, {Own});
  TakeRequests();
  Twb_CommandForm menu;
  SceneCtrl->FSceneMode = TSceneMode::Town;  // the refusal is the table's, not the mode's
  TickClock += 2000;
  menu.RunCommand(2011);
  EXPECT_TRUE(TakeRequests().empty());
  MultiDiceHandle.reset();
  TickClock += 2000;
  menu.RunCommand(2011);
  EXPECT_EQ(TakeRequests(), Strings{Hex("29")});
}

// A member: the stake arrives, he confirms it, his throw comes due and the
// countdown throws for him after 15 seconds.
TEST_F(TeamDice, TheMemberConfirmsAndTheCountdownThrows) {
  Open(2001, {Own, 2002});
  PressStake();
  EXPECT_TRUE(Noticed("等待队长输入赌注"));
  Event(Hex("04") + Le32(300));
  EXPECT_EQ(Table().FState, TVW_MultiDiceHandle::MustConfirm);
  EXPECT_EQ(Table().FPot, 300);
  PressStake();
  EXPECT_EQ(TakeRequests(), Strings{Hex("87 02")});
  Event(Hex("01") + Le32(Own));
  EXPECT_EQ(Table().FState, TVW_MultiDiceHandle::WaitingForStart);
  EXPECT_EQ(Table().FConfirmed[1], 1);
  EXPECT_EQ(Table().FPot, 600);
  Event(Hex("06"));
  const uint32_t start = TickClock;
  std::vector<int32_t> shown;
  while (Table().FState == TVW_MultiDiceHandle::OwnThrowDue) {
    Later(20);
    const int32_t left = 15 - Table().FCountdown;
    if (shown.empty() || shown.back() != left) shown.push_back(left);
  }
  EXPECT_EQ(uint32_t(TickClock) - start, 15000u);
  EXPECT_EQ(shown.front(), 14);
  EXPECT_EQ(shown.back(), 0);
  EXPECT_EQ(shown.size(), 15u);
  EXPECT_EQ(Table().FState, TVW_MultiDiceHandle::OwnRolling);
  EXPECT_EQ(TakeRequests(), Strings{Hex("87 03")});
}

// The countdown throws for the player without a press: the throw button
// keeps its plain look through the roll.
TEST_F(TeamDice, TheCountdownsThrowLeavesTheThrowButtonUnpressed) {
  UseDicePictures();
  Open(2001, {Own, 2002});
  Event(Hex("04") + Le32(300));
  PressStake();
  Event(Hex("01") + Le32(Own));
  Event(Hex("06"));
  Later(15000);
  ASSERT_EQ(Table().FState, TVW_MultiDiceHandle::OwnRolling);
  Frame();
  EXPECT_EQ(BackPixel(345, 405), DicePictureColour(DiceVariant("Throw1")));
  EXPECT_NE(DicePictureColour(DiceVariant("Throw1")), DicePictureColour(DiceVariant("Throw2")));
}

TEST_F(TeamDice, TheOwnRollIsReportedOncePerRound) {
  Open(2001, {Own});
  Event(Hex("06"));
  PressThrow();
  EXPECT_EQ(TakeRequests(), Strings{Hex("87 03")});
  Roll();  // no points yet: the animation goes on
  EXPECT_EQ(Table().FState, TVW_MultiDiceHandle::OwnRolling);
  Event(Hex("03") + Le32(Own) + Hex("02 05"));
  EXPECT_EQ(Table().FPoints[1], 7);
  Roll();
  EXPECT_EQ(Table().FState, TVW_MultiDiceHandle::WaitingForOthers);
  EXPECT_EQ(TakeRequests(), Strings{Hex("87 04")});
  Event(Hex("03") + Le32(Own) + Hex("01 01"));
  Roll();
  EXPECT_EQ(Table().FState, TVW_MultiDiceHandle::WaitingForOthers);
  EXPECT_TRUE(TakeRequests().empty());
  // Another player's roll shows the animation, then waits again.
  Event(Hex("03") + Le32(2001) + Hex("06 06"));
  EXPECT_EQ(Table().FState, TVW_MultiDiceHandle::OtherRolling);
  Roll();
  EXPECT_EQ(Table().FState, TVW_MultiDiceHandle::WaitingForOthers);
  // The round ends; 5 seconds later a new one starts for the member.
  Event(Hex("09"));
  Frame();
  Later(4980);
  EXPECT_EQ(Table().FState, TVW_MultiDiceHandle::RoundOver);
  Later(20);
  EXPECT_EQ(Table().FState, TVW_MultiDiceHandle::WaitingForStake);
  EXPECT_EQ(Table().FRollReported, 0);
}

TEST_F(TeamDice, AMemberWhoLeftMovesTheLaterSeatsDown) {
  Open(Own, {2001, 2002, 2003});
  Event(Hex("03") + Le32(2002) + Hex("01 02"));
  Event(Hex("03") + Le32(2003) + Hex("03 04"));
  Event(Hex("01") + Le32(2003));
  Event(Hex("02") + Le32(2001));
  EXPECT_EQ((std::vector<int32_t>(Table().FSeats.begin(), Table().FSeats.begin() + 4)),
            (std::vector<int32_t>{Own, 2002, 2003, 0}));
  EXPECT_EQ(Table().FPoints[1], 3);
  EXPECT_EQ(Table().FPoints[2], 7);
  EXPECT_EQ(Table().FConfirmed[2], 1);
  EXPECT_EQ(Table().FPoints[3], 0);
  // An id in no seat changes no seat.
  Event(Hex("02") + Le32(4444));
  EXPECT_EQ(Table().FSeats[1], 2002);
}

TEST_F(TeamDice, TheLeadersStake) {
  Open(Own, {2001});
  OwnRole->FMoney = 50;
  PressThrow();
  EXPECT_TRUE(Noticed("请先设定赌注"));
  PressStake();
  Answer("60");  // above the purse
  EXPECT_TRUE(Noticed("设定赌注失败"));
  PressStake();
  Answer("50");
  EXPECT_EQ(TakeRequests(), Strings{Hex("87 01") + Le32(50)});
  Event(Hex("04") + Le32(50));
  EXPECT_EQ(Table().FState, TVW_MultiDiceHandle::WaitingForStart);
  // Changed before anyone confirmed: up to purse and stake together.
  PressStake();
  Answer("101");
  EXPECT_TRUE(TakeRequests().empty());
  PressStake();
  Answer("100");
  EXPECT_EQ(TakeRequests(), Strings{Hex("87 05") + Le32(100)});
  // The server answers a change after a confirmation with a note only.
  ClearNotices();
  Event(Hex("0A 00") + Le32(80));
  EXPECT_TRUE(Noticed("已有人确认赌注不可变更赌注"));
  EXPECT_EQ(Table().FStake, 50);
  Event(Hex("0A 01") + Le32(80));
  EXPECT_EQ(Table().FStake, 80);
  EXPECT_EQ(Table().FPot, 80);
  // Throwing needs a confirmed member; after one the stake stays.
  PressThrow();
  EXPECT_TRUE(Noticed("需有队员确认赌注"));
  Event(Hex("01") + Le32(2001));
  PressStake();
  EXPECT_TRUE(Noticed("队员已确认赌注,不可变更赌注"));
  PressThrow();
  EXPECT_EQ(TakeRequests(), Strings{Hex("87 03")});
  EXPECT_EQ(Table().FState, TVW_MultiDiceHandle::OwnRolling);
}

// Each seat's confirmation puts the stake into the pot once, and the pot
// of stakes near 2^31 stays at the int32 range's end.
TEST_F(TeamDice, ASeatsStakeGoesIntoThePotOnceAndThePotStaysInRange) {
  Open(Own, {2001, 2002});
  Event(Hex("04") + Le32(300));
  Event(Hex("01") + Le32(2001));
  Event(Hex("01") + Le32(2001));  // the same member again
  EXPECT_EQ(Table().FPot, 600);
  Event(Hex("01") + Le32(2002));
  EXPECT_EQ(Table().FPot, 900);
  MultiDiceHandle.reset();
  GroupManager->Clear();
  Open(Own, {2001, 2002});
  Event(Hex("04") + Le32(1 << 30));
  Event(Hex("01") + Le32(2001));
  EXPECT_EQ(Table().FPot, 2147483647) << "2^31 is past the int32 range";
  Event(Hex("01") + Le32(2002));
  EXPECT_EQ(Table().FPot, 2147483647);
}

// The round-over line: the stake is the loss, whatever the purse lost.
TEST_F(TeamDice, TheRoundOverLine) {
  Open(2001, {Own});
  Event(Hex("04") + Le32(200));
  EXPECT_EQ(Table().RoundOverText(), GB("此赌局结束"));
  Event(Hex("01") + Le32(Own));
  const struct {
    int32_t Purse;
    const char* Line;
  } cases[] = {{1250, "你赢了250元"}, {700, "你输了200元"}, {1000, ""}};
  for (const auto& c : cases) {
    Event(Hex("05") + Le32(c.Purse));
    EXPECT_EQ(OwnRole->FMoney, uint32_t(c.Purse));
    EXPECT_EQ(Table().RoundOverText(), GB(c.Line)) << c.Purse;
  }
  Event(Hex("05") + Le32(uint32_t(-1)));  // a negative purse is no purse
  EXPECT_EQ(OwnRole->FMoney, 1000u);
}

TEST_F(TeamDice, TheLeaderEndingOrACalledOffRoundClosesWithoutARequest) {
  for (const std::string& event : {Hex("02") + Le32(2001), Hex("07")}) {
    GroupManager->Clear();
    Open(2001, {Own});
    TakeRequests();
    Event(event);
    EXPECT_FALSE(MultiDiceHandle);
    EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::Town);
    EXPECT_TRUE(TakeRequests().empty());
  }
  EXPECT_TRUE(Noticed("队长结束赌局"));
  EXPECT_TRUE(Noticed("赌局取消"));
  Event(Hex("07"));  // no table: ignored
}

// The background is the same entry whichever characters the player reads.
TEST_F(TeamDice, TheBackgroundIsOneEntryForBothCharacterSets) {
  UseDicePictures();
  for (const int32_t type : {0, 1}) {
    SCOPED_TRACE(type);
    const ScopedChineseChoice choice(type, 2052);
    GroupManager->Clear();
    MultiDiceHandle.reset();
    SceneCtrl->FSceneMode = TSceneMode::Town;
    Open(Own, {2001});
    Frame();
    EXPECT_NE(BackPixel(790, 590), 0);
    EXPECT_EQ(BackPixel(790, 590), Table().FBackground->ScanLine(590)[790]);
  }
}

// The faces are drawn while waiting; a value outside 1-6 has none.
TEST_F(TeamDice, DieValuesOutsideOneToSixDrawNoDie) {
  UseDicePictures();
  Open(Own, {2001});
  Event(Hex("03") + Le32(2001) + Hex("09 03"));
  Event(Hex("08"));
  Frame();
  EXPECT_EQ(BackPixel(334, 209), Table().FBackground->ScanLine(209)[334]);
  EXPECT_EQ(BackPixel(396, 223), DicePictureColour("3"));
}

}  // namespace
