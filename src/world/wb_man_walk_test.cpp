// A character's movement and per-tick update: facing, speed, the walk's
// interpolation and its limits, the leap, the frame step, speech and the
// own man's glow ring; the manager's counters and the registration of the
// men in view, the riders of the own cart and the crew of the own ship.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "world/pets.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_mapctrl.h"
#include "shell/wb_stage.h"
#include "frame/wb_commandform.h"
#include "social/family/children.h"
#include "testkit/man_walk_fixture.h"
#include "world/wb_man.h"
#include "world/wb_party.h"
#include "world/wb_player.h"
#include "testkit/wire_frames.h"
#include "testkit/own_man.h"

namespace {

// The sectors run counterclockwise from 0, straight up, with y growing downward; equal points fall
// to 4. The last two cases bracket the edge between facing right and down-right at 22.5 degrees,
// whose tangent is about 0.414: 41 down on 100 across is still 6, 42 down is already 5.
TEST(ManFacing, EightSectorsAndNoMovementFacesDown) {
  struct Case {
    int32_t ToX, ToY;
    uint8_t Facing;
  } cases[] = {{100, 50, 0},  {50, 50, 1},   {50, 100, 2},  {50, 150, 3},  {100, 150, 4},
               {150, 150, 5}, {150, 100, 6}, {150, 50, 7},  {100, 100, 4}, {200, 141, 6},
               {200, 142, 5}};
  for (const Case& c : cases)
    EXPECT_EQ(Twb_Man::DirectionTo(100, 100, c.ToX, c.ToY), c.Facing) << c.ToX << "," << c.ToY;
}

// The walk's offset in double agrees with the 80-bit division everywhere,
// exact quotients (3-4-5 and 300-400-500 legs) and long elapsed times
// among them.
TEST(ManWalkOffset, TheDoubleQuotientTruncatesAsTheReference) {
  // Legs of 2999 and -3000 are the longest that WalkStep walks, so the list reaches the ends of
  // the range that WalkOffset meets in play.
  std::vector<std::pair<int32_t, int32_t>> legs = {{3, 4}, {300, 400}, {-300, 400}, {2999, -3000},
                                                   {1, 0}, {0, -7}, {-5, -12}};
  for (int32_t dx = -2999; dx < 3000; dx += 211)
    for (int32_t dy = -3000; dy < 3000; dy += 307) legs.push_back({dx, dy});
  for (const auto& [dx, dy] : legs) {
    if (dx == 0 && dy == 0) continue;
    const float length = float(std::sqrt((long double)dx * dx + (long double)dy * dy));
    // 20 is the floor of SetSpeedLevel, and 260 and 400 are what levels 20 and 30 give.
    for (const int64_t speed : {20, 260, 400, 1000})
      for (int64_t elapsed = 0; elapsed < 40000; elapsed += 37) {
        for (const int64_t n : {int64_t(dx) * speed * elapsed, int64_t(dy) * speed * elapsed}) {
          // Whole quotients are the delicate case, since one rounding could push them just under
          // the integer. The leg 3, 4 at speed 20 after 18500 ms gives 1110000 / 10000 = 111
          // exactly; its rest of 0 is within the margin, so WalkOffset hands it to the reference
          // division instead of trusting the double.
          ASSERT_EQ(WalkOffset(n, length), WalkOffsetReference(n, length))
              << dx << "," << dy << " speed " << speed << " elapsed " << elapsed;
        }
      }
    // With dx = 2999 the product is about 1.2e16, over the limit of 2 to the 53rd (about 9.0e15),
    // so WalkOffset skips the double path. Legs with dx between -2251 and 2251 stay under the
    // limit and still try it.
    const int64_t far = int64_t(dx) * 1000 * 4000000000LL;  // past double's exact integers
    ASSERT_EQ(WalkOffset(far, length), WalkOffsetReference(far, length));
  }
}

// From level 3 the speed is Level * 14 - 20, so 3 gives 22 and 30 gives 400; below that it is held
// at 20, which also keeps the division for the frame interval away from 0. The interval is 26000 /
// speed capped at 100: 26000 / 400 = 65, while speed 22 would give 1181 and gets 100.
TEST(ManSpeed, LevelsGiveSpeedAndFrameInterval) {
  Twb_Man man(1);
  struct Case {
    uint8_t Level;
    int32_t Speed;
    uint32_t Frame;
  } cases[] = {{0, 20, 100}, {2, 20, 100}, {3, 22, 100}, {20, 260, 100}, {30, 400, 65}};
  for (const Case& c : cases) {
    man.SetSpeedLevel(c.Level);
    EXPECT_EQ(man.GetSpeed(), c.Speed) << int(c.Level);
    EXPECT_EQ(man.FFrameTime, c.Frame) << int(c.Level);
  }
}

// Speed is in half points per second: 260 covers 130 points in 1000 ms. After 1530 ms the offset
// is 198.9, cut to 198, so he stands at 798. One ms later it is 199.03, cut to 199; 799 + 400 is
// odd, so x is raised to 800, which is the destination and ends the walk.
TEST_F(ManWalk, AWalkAtTheDefaultSpeedArrivesOnTime) {
  Twb_Man& man = Man(7);
  man.PlaceAt(600, 400, 4);
  man.WalkTo(800, 400);
  EXPECT_EQ(man.FActionState, Twb_Man::Walking);
  EXPECT_EQ(man.FDirection, 6);
  After(1530);
  EXPECT_EQ(man.GetX(), 798);
  EXPECT_EQ(man.GetY(), 400);
  EXPECT_EQ(man.FActionState, Twb_Man::Walking);
  After(1);
  EXPECT_EQ(man.GetX(), 800);
  EXPECT_EQ(man.FActionState, Twb_Man::Idle);
}

// The offsets 1 and 2 both show x = 102, because 101 + 100 is odd and is raised by one. At offset
// 3 the odd sum 203 would raise x to 104, past the end, and ClampToDestination brings it back to
// 103.
TEST_F(ManWalk, PositionsKeepAnEvenSumYetTheOddDestinationIsReached) {
  Twb_Man& man = Man(7);
  man.PlaceAt(100, 100, 4);
  man.WalkTo(103, 100);
  std::vector<int32_t> xs;
  for (int i = 0; i < 40 && man.FActionState == Twb_Man::Walking; ++i) {
    After(2);
    xs.push_back(man.GetX());
    // The even sum is checked only while he walks, because the destination 103, 100 has an odd sum
    // itself and must be reached as given.
    if (man.FActionState == Twb_Man::Walking) { EXPECT_EQ((man.GetX() + man.GetY()) % 2, 0) << man.GetX(); }
  }
  EXPECT_EQ(man.GetX(), 103);
  EXPECT_EQ(man.GetY(), 100);
  for (size_t i = 1; i < xs.size(); ++i) EXPECT_GE(xs[i], xs[i - 1]);  // never backwards
}

// The limit is lopsided: WalkStep refuses a delta below -3000 or from 3000 up, and one axis out of
// range is enough. A refused leg puts the man at its end on the next update and leaves him idle.
TEST_F(ManWalk, ALegOf3000IsNotWalkedButMinus3000Is) {
  Twb_Man& own = Own();
  struct Case {
    int32_t Dx, Dy;
    bool Jumps;
  } cases[] = {{3000, 0, true}, {0, 3000, true}, {-3001, 0, true}, {-3000, -3000, false}, {2999, 0, false}};
  for (const Case& c : cases) {
    own.PlaceAt(5000, 5000, 4);
    // WalkStep adds to the accumulator, so it must start from 0 for each case or the 1000 of an
    // earlier jump would spoil the next check.
    OwnRole->FAccumValue = 0;
    own.WalkTo(5000 + c.Dx, 5000 + c.Dy);
    After(20);
    EXPECT_EQ(own.GetX() == 5000 + c.Dx && own.GetY() == 5000 + c.Dy, c.Jumps) << c.Dx << "," << c.Dy;
    EXPECT_EQ(own.FActionState == Twb_Man::Idle, c.Jumps);
    // The own man's accumulator counts 1000 for a jump, else the step.
    if (c.Jumps) {
      EXPECT_FLOAT_EQ(OwnRole->FAccumValue, 1000);
    }
    else
      EXPECT_LT(OwnRole->FAccumValue, 10);
  }
}

// The position is computed from the leg's start and the time since, so a new speed alone would
// also be applied to the time already walked: 1000 ms at 400 would show 200 instead of 130.
TEST_F(ManWalk, ASpeedChangeGoesOnFromThePresentPosition) {
  Twb_Man& man = Man(7);
  man.PlaceAt(0, 0, 4);
  man.WalkTo(2000, 0);
  After(1000);
  const int32_t before = man.GetX();
  EXPECT_EQ(before, 130);
  // This must come before the speed change, because it turns the 130 points walked back into time
  // with the current speed: 130 * 2000 / 260 = 1000 ms, all of it used up. With 400 already set it
  // would count 650 ms, and the 350 ms left over would throw him 70 points ahead.
  man.UpdateMoveClock();
  man.SetSpeedLevel(30);
  After(0);
  EXPECT_EQ(man.GetX(), before);
  After(1000);
  EXPECT_EQ(man.GetX(), before + 200);
}

TEST_F(ManWalk, AReportedWalkCatchesUpHalfWay) {
  Twb_Man& a = Man(7);
  Twb_Man& b = Man(8);
  a.PlaceAt(100, 100, 4);
  b.PlaceAt(100, 100, 4);
  // The reported start equals the shown position, so the average changes nothing and the walk must
  // match a plain WalkTo.
  a.MoveFromTo(100, 100, 300, 200);
  b.WalkTo(300, 200);
  After(500);
  EXPECT_EQ(a.GetX(), b.GetX());
  EXPECT_EQ(a.GetY(), b.GetY());
  a.PlaceAt(100, 100, 4);
  // Here the two differ: (100 + 200) / 2 = 150 and (100 + 300) / 2 = 200. The leg's clock start
  // must take the same averaged point, or the next step would be measured from another place.
  a.MoveFromTo(200, 300, 400, 300);
  EXPECT_EQ(a.GetX(), 150);
  EXPECT_EQ(a.GetY(), 200);
  EXPECT_EQ(a.FClockX, 150);
}

TEST_F(ManWalk, ATeamWalksAtItsSlowestMembersPace) {
  GroupManager = std::make_unique<Twb_GroupManager>();
  PutTeam(7, {8, 9});
  Twb_Man& leader = Man(7);
  Twb_Man& member = Man(8);
  member.SetSpeedLevel(10);  // 120
  // A member who left the map no longer slows the team.
  Man(9).SetSpeedLevel(5);
  // Level 5 gives speed 50, less than the 120 of man 8, so a removed man who still counted would
  // show up as 50 in the next check.
  wb_Mans->RemoveMan(9);
  EXPECT_EQ(leader.GetTeamSpeed(), 120);
  leader.PlaceAt(0, 0, 4);
  leader.WalkTo(1000, 0);
  After(1000);
  EXPECT_EQ(leader.GetX(), 60);
  // A team that cannot be read leaves the man his own speed.
  GroupManager->RemoveGroup(7);
  EXPECT_EQ(leader.GetTeamSpeed(), 260);
}

TEST_F(ManWalk, LeapsLandOnTheirEnd) {
  Twb_Man& man = Man(7);
  man.PlaceAt(100, 100, 2);
  // JumpTo compares the end with the present position before it touches anything, so the different
  // start point 0, 0 is ignored and the facing 2 survives.
  man.JumpTo(0, 0, 100, 100);  // to where he stands: nothing at all
  EXPECT_EQ(man.FActionState, Twb_Man::Idle);
  EXPECT_EQ(man.FDirection, 2);
  EXPECT_EQ(man.GetX(), 100);
  // From its own end, not from where he stands: he lands at once.
  man.JumpTo(300, 300, 300, 300);
  EXPECT_EQ(man.GetX(), 300);
  EXPECT_EQ(man.FActionState, Twb_Man::Idle);
  man.JumpTo(300, 300, 500, 300);
  EXPECT_EQ(man.FActionState, Twb_Man::Leaping);
  EXPECT_EQ(man.FDirection, 6);
  bool rose = false;
  // The count of 200 ticks ends the loop even if the leap never lands; the checks on the end
  // position then fail instead of the test hanging.
  for (int i = 0; i < 200 && man.FActionState == Twb_Man::Leaping; ++i) {
    After(20);
    if (man.FActionState != Twb_Man::Leaping) break;
    EXPECT_EQ((man.GetX() + man.GetY()) % 2, 0);
    // Start and end share y = 300, so a smaller y can come only from the height of the leap.
    if (man.GetY() < 300) rose = true;
  }
  EXPECT_TRUE(rose);
  EXPECT_EQ(man.GetX(), 500);
  EXPECT_EQ(man.GetY(), 300);
}

TEST_F(ManWalk, FramesStepByTheIntervalOfTheState) {
  Twb_Man& man = Man(7);
  man.FFrameClock = TickClock;
  After(150);
  EXPECT_EQ(man.FActionSubState, 0);  // idle: 100 + 50, more than
  After(1);
  EXPECT_EQ(man.FActionSubState, 1);
  // With the step before, these make eight, and the frame number wraps from 7 to 0.
  for (int i = 0; i < 7; ++i) After(151);
  EXPECT_EQ(man.FActionSubState, 0);  // eight frames
  man.FActionParam2 = 0;
  After(1000);
  EXPECT_EQ(man.FActionSubState, 0);
  // A walking man stops stepping too.
  man.PlaceAt(0, 0, 4);
  man.WalkTo(2000, 0);
  // The 0 has to be set again after WalkTo: the change to Walking makes SetAction write an
  // interval of 100.
  man.FActionParam2 = 0;
  After(1000);
  EXPECT_EQ(man.FActionSubState, 0);
}

TEST_F(ManWalk, SpeechGoesAfterTwoSecondsButWaitsOnALegNotWalked) {
  Twb_Man& man = Man(7);
  man.Say("hi", false);
  After(2000);
  EXPECT_EQ(man.FSayOn, 1);
  After(1);
  EXPECT_EQ(man.FSayOn, 0);
  EXPECT_TRUE(man.FSayText.empty());
  man.Say("hi", false);
  man.PlaceAt(0, 0, 4);
  // WalkStep finds no distance, sets the man idle and returns false, and Tick returns before it
  // looks at the speech. The text therefore outlives its 2000 ms by one update and goes on the
  // next, when he is idle.
  man.WalkTo(0, 0);  // a leg of length 0
  After(2001);
  EXPECT_EQ(man.FSayOn, 1);
  After(1);
  EXPECT_EQ(man.FSayOn, 0);
}

TEST_F(ManWalk, TheOwnGlowIsKeptByItem40333ElseReportedOnce) {
  Connect();
  Twb_Man& own = Own();
  Twb_Man& other = Man(7);
  own.SetGlowByItem(37006);  // 300000 ms
  other.SetGlowByItem(37006);
  // 40333 does not fit a signed 16-bit field, so the item is stored as -25203, with the same bits.
  OwnRole->FBag3[0].ItemId = int16_t(uint16_t(40333));
  OwnRole->FBag3[0].State = 21;
  OwnRole->FBagTop[2] = 1;
  After(300001);
  EXPECT_EQ(own.FGlowLevel, 1);
  EXPECT_EQ(own.FGlowTime, TickClock);
  OwnRole->FBag3[0].State = 4;  // its use requested: not usable
  After(300001);
  // A further update after the glow has ended shows that the report is not sent again, since the
  // level is 0 by then.
  After(1);
  EXPECT_EQ(own.FGlowLevel, 0);
  EXPECT_EQ(Queued(), std::vector<std::string>{"p\x01"});
  EXPECT_EQ(other.FGlowLevel, 1);  // others' glows end by message only
}

TEST_F(ManWalk, TheOwnManStoppingDropsHisRouteAndReportsWhereHeStands) {
  Connect();
  Twb_Man& own = Own();
  own.PlaceAt(100, 100, 4);
  own.WalkTo(300, 100);
  wb_Mans->PathState = 2;
  After(500);
  own.StopMove();
  EXPECT_EQ(wb_Mans->PathState, -1);
  EXPECT_EQ(own.FDestX, own.GetX());
  EXPECT_EQ(own.FActionState, Twb_Man::Idle);
  ASSERT_EQ(Queued().size(), 1u);
  // The bytes after these two are left unchecked here.
  EXPECT_EQ(Queued()[0].substr(0, 2), "\x07\x01");
}

TEST_F(ManWalk, SharedCountersStepAfterMoreThanTheirInterval) {
  PlayerManager = std::make_unique<Twb_PlayerManager>();
  PlayerManager->FAuraIds[1] = 5;
  std::vector<int32_t> frames, auras;
  for (int i = 0; i < 7; ++i) {
    After(201);
    frames.push_back(wb_Mans->FrameCounter);
  }
  // The counter runs modulo 6, and 201 ms is the shortest tick that steps it, since Due wants more
  // than 200.
  EXPECT_EQ(frames, (std::vector<int32_t>{1, 2, 3, 4, 5, 0, 1}));
  for (int i = 0; i < 6; ++i) After(201);
  EXPECT_EQ(wb_Mans->TitleAuraFrame[1], 5);  // 13 steps: 1..12, then 5
  EXPECT_EQ(wb_Mans->TitleAuraFrame[0], 0);  // no holder
  // The first 200 ms are not more than the interval, and the stamp stays; after the second the
  // difference is 400 and the counter steps once, from 1 (13 steps modulo 6) to 2.
  After(200);
  After(200);
  EXPECT_EQ(wb_Mans->FrameCounter, 2);  // 200 ms steps: every second tick
}

TEST_F(ManWalk, MenInViewAreRegisteredWithTheirCompanionsInDepthOrder) {
  MapCtrl = std::make_unique<Twb_MapCtrl>();
  Twb_Man& own = Own();
  own.NowMap = 1;
  own.PlaceAt(400, 300, 4);
  // With the view at 1000, 1000 on the open map, x runs from 955 to 1844 and y from 1000 to 1629.
  // The first four men stand on or just beside an edge; the last two are well inside but on
  // another map or hidden.
  struct Case {
    int32_t Id, X, Y;
    uint16_t Map;
    uint8_t Shown;
    bool Registered;
  } cases[] = {{11, 1000 - 45, 1100, 1, 1, true}, {12, 1000 + 845, 1100, 1, 1, false},
               {13, 1100, 1000 + 629, 1, 1, true}, {14, 1100, 999, 1, 1, false},
               {15, 1100, 1200, 2, 1, false},     {16, 1100, 1200, 1, 0, false}};
  for (const Case& c : cases) {
    Twb_Man& man = Man(c.Id);
    man.NowMap = c.Map;
    man.PlaceAt(c.X, c.Y, 4);
    man.FDisplayFlag = c.Shown;
    // Followers are registered only after their man has passed the checks, so a rejected man's
    // follower must be missing from the list too.
    man.SetFollower(43001);
  }
  Twb_Man& rider = Man(20);
  rider.NowMap = 1;
  rider.PlaceAt(1300, 1300, 4);
  rider.SetHorse(1);
  rider.Mount();
  MapCtrl->ForgetDrawList();
  wb_Mans->RegisterMen(1000, 1000);
  std::vector<TMapObject*> drawn;
  for (int32_t i = 0; i < MapCtrl->FDrawCount; ++i) drawn.push_back(MapCtrl->FDrawList[size_t(i)].Obj);
  auto listed = [&](const TMapObject* Object) {
    for (size_t i = 0; i < drawn.size(); ++i)
      if (drawn[i] == Object) return int(i);
    return -1;
  };
  for (const Case& c : cases) {
    const Twb_Man& man = *wb_Mans->FindMan(c.Id);
    EXPECT_EQ(listed(&man) >= 0, c.Registered) << c.Id;
    EXPECT_EQ(listed(man.FFollower.get()) >= 0, c.Registered) << c.Id;
  }
  EXPECT_EQ(listed(&own), -1);  // out of this view
  ASSERT_GE(listed(&rider), 0);
  // RegisterMen enters a ridden horse at its rider's x less 1, here 1299 against 1300, with the
  // same y.
  EXPECT_EQ(listed(rider.FHorse.get()), listed(&rider) - 1);  // just before him
}

TEST_F(ManWalk, TheMasterInTheGreetingBoxIsGreetedOnce) {
  Connect();
  MapCtrl = std::make_unique<Twb_MapCtrl>();
  CommandForm = std::make_unique<Twb_CommandForm>();
  Twb_Man& own = Own();
  own.NowMap = 1;
  own.PlaceAt(400, 300, 4);
  OwnRole->FHasPlayerMaster = 77;
  Twb_Man& master = Man(77);
  master.NowMap = 1;
  master.PlaceAt(400 + 130, 300, 4);  // the box's right edge: outside
  wb_Mans->RegisterMen(0, 0);
  EXPECT_TRUE(Queued().empty());
  EXPECT_FALSE(CommandForm->MasterGreeted);
  // Around 400, 300 the box spans x 270 to 529 and y 185 to 414, so this is the last point inside
  // at the lower left corner.
  master.PlaceAt(400 - 130, 300 + 114, 4);
  MapCtrl->ForgetDrawList();
  wb_Mans->RegisterMen(0, 0);
  ASSERT_EQ(Queued().size(), 1u);
  // 0x11, the master, emote 27, then the men of the last frame's list.
  EXPECT_EQ(Queued()[0].substr(0, 6), std::string("\x11\x4d\0\0\0\x1b", 6));
  EXPECT_EQ(own.FEmoteOn, 1);  // the greeting's face over the own man
  EXPECT_TRUE(CommandForm->MasterGreeted);
  MapCtrl->ForgetDrawList();
  wb_Mans->RegisterMen(0, 0);
  EXPECT_EQ(Queued().size(), 1u);  // once
  // The form is a global that RegisterMen reads through MeetsMaster, so it is dropped before the
  // test ends.
  CommandForm.reset();
}

TEST_F(ManWalk, TargetingIdsByKindTeamStateAndTheOwnSide) {
  GroupManager = std::make_unique<Twb_GroupManager>();
  PlayerManager = std::make_unique<Twb_PlayerManager>();
  Twb_Man& own = Own();
  Twb_Man& loner = Man(5000);
  Twb_Man& staff = Man(150);
  Twb_Man& member = Man(5002);
  Twb_Man& special = Man(5003);
  special.FKindFlags = 0x80 | 2;  // a status mark bit and kind 2
  PutTeam(5001, {5002});
  Twb_Man& ownMate = Man(5004);
  PutTeam(1001, {5004});
  // In the table -1 stands for no target. The team member's fight target is 5001, the id his team
  // was made with, not his own 5002.
  struct Case {
    const Twb_Man* Man;
    int32_t Pick, Solo, Fight, Special;
  } cases[] = {{&loner, 5000, 5000, 5000, -1}, {&staff, 150, 150, -1, -1},
               {&member, 5002, -1, 5001, -1},  {&special, -1, -1, -1, 5003},
               {&own, 1001, -1, -1, -1},       {&ownMate, 5004, -1, -1, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.Man->GetPickId(), c.Pick) << c.Man->FId;
    EXPECT_EQ(c.Man->GetSoloTargetId(), c.Solo) << c.Man->FId;
    // The two solo functions share one expected column, so they must agree for these men.
    EXPECT_EQ(c.Man->GetSoloTargetId2(), c.Solo) << c.Man->FId;
    EXPECT_EQ(c.Man->GetFightTargetId(), c.Fight) << c.Man->FId;
    EXPECT_EQ(c.Man->GetSpecialFightTargetId(), c.Special) << c.Man->FId;
  }
  // Busy men are no targets; a team member in state 2 does not give the key.
  member.FActionState = 2;
  loner.FActionState = 3;
  EXPECT_EQ(member.GetFightTargetId(), -1);
  EXPECT_EQ(loner.GetSoloTargetId(), -1);
  EXPECT_EQ(loner.GetSoloTargetId2(), -1);
  EXPECT_EQ(loner.GetFightTargetId(), -1);
  // A man without an id is no one-to-one target for either caller.
  Twb_Man& nobody = Man(0);
  EXPECT_EQ(nobody.GetSoloTargetId(), -1);
  EXPECT_EQ(nobody.GetSoloTargetId2(), -1);
  // The qi maximum: the own character's for the own man, else the record's.
  OwnRole->FMaxQi = 777;
  ASSERT_NE(loner.FPlayer, nullptr);
  loner.FPlayer->FMaxQi = 55;
  EXPECT_EQ(own.GetMaxQi(), 777);
  EXPECT_EQ(loner.GetMaxQi(), 55);
}

TEST_F(ManWalk, AMapChangeKeepsTheOwnMansSpeedGlowCompanionsAndEquipment) {
  OwnRole->FId = 1001;
  OwnRole->FEquipment[1] = TEquipSlot{11001, 50, 0, 0};
  OwnRole->FEquipment[2] = TEquipSlot{12001, 50, 0, 0};  // not a shown slot
  Twb_Man& own = Own();
  own.SetSpeedLevel(30);
  own.SetGlow(3);
  const uint32_t glowStart = own.FGlowTime;
  own.SetFollower(43001);
  AttachManPet(own, 52001, "Cat");
  OwnRole->FCurMercenary = 2;
  OwnRole->FMercenaries[2].Kind = 47101;
  OwnRole->FMercenaries[2].Name = "Blade";
  own.SetMercenary(47101, "Blade");
  ChildManager = std::make_unique<TDorv_ChildManager>();
  // AddChild's result serves as the index for GetChild; the checks further down rely on the own
  // child being at 0 and the other man's at 1.
  for (uint8_t state : {0, 7}) {  // his own child, idle; another man's, busy
    TDorv_ChildMan* child = ChildManager->GetChild(
        ChildManager->AddChild(TDorv_ChildMan::ChildIdOf(state == 0 ? 1001 : 1002)));
    child->Mode = state;
    child->Speed = 100;
  }
  Man(7);
  wb_Mans->PathState = 3;
  own.SetHorse(2);
  own.FHorse->SetName("Swift");
  own.FHorse->FLifeLeft = 70000;
  own.FHorse->FStamina = 900;
  own.FRiding = 1;
  OwnRole->FMount = 1;
  wb_Mans->SaveOwnHorse();
  // The mount is cleared after the save, so the 1 found after entering must have come back with
  // the saved horse.
  OwnRole->FMount = 0;
  wb_Mans->LeaveMap();
  EXPECT_EQ(wb_Mans->MyRole, nullptr);
  EXPECT_EQ(wb_Mans->ManCount, 0);
  EXPECT_EQ(wb_Mans->UsedCount, 0);
  EXPECT_EQ(wb_Mans->FindMan(7), nullptr);
  // Time passes between the maps so that a glow started afresh on entering would show a later
  // start time than the one kept.
  TickClock += 5000;
  wb_Mans->EnterMap(300, 200);
  Twb_Man* entered = wb_Mans->MyRole;
  ASSERT_TRUE(entered);
  EXPECT_EQ(entered->FId, 1001);
  EXPECT_EQ(entered->GetX(), 300);
  EXPECT_EQ(entered->GetY(), 200);
  EXPECT_EQ(entered->GetSpeed(), 400);
  EXPECT_EQ(entered->FGlowLevel, 4);
  EXPECT_EQ(entered->FGlowTime, glowStart);
  ASSERT_TRUE(entered->FFollower);
  EXPECT_EQ(entered->FFollower->FKind, 43001);
  ASSERT_TRUE(entered->FPet);
  EXPECT_EQ(entered->FPet->FKind, 52001);
  ASSERT_TRUE(entered->FMercenary);
  EXPECT_EQ(entered->FMercenary->FKind, 47101);
  EXPECT_EQ(entered->FMercenary->FName, "Blade");
  EXPECT_EQ(ChildManager->GetChild(0)->Speed, 400);  // the own child keeps pace
  EXPECT_EQ(ChildManager->GetChild(1)->Speed, 100);
  ChildManager.reset();
  EXPECT_EQ(entered->FEquip[0].ItemId, 11001);
  EXPECT_EQ(entered->FEquip[1].ItemId, 0);
  EXPECT_EQ(wb_Mans->PathState, -1);
  EXPECT_EQ(wb_Mans->FindMan(7), nullptr);
  // The horse kept over map 8119, ridden, with its name and values.
  ASSERT_TRUE(entered->FHorse);
  EXPECT_EQ(entered->FHorse->FKind, 2);
  EXPECT_EQ(entered->FHorse->FName, "Swift");
  EXPECT_EQ(entered->FHorse->FLifeLeft, 70000);
  EXPECT_EQ(entered->FHorse->FStamina, 900);
  EXPECT_EQ(entered->FRiding, 1);
  EXPECT_EQ(entered->FHorse->FState, Twb_Horse::RiddenState);
  EXPECT_EQ(OwnRole->FMount, 1);
  // Entering uses up the saved horse. The second map change is made without another SaveOwnHorse,
  // and so he arrives without one.
  EXPECT_EQ(wb_Mans->HorseSaved, 0);
  // The next change without a kept horse leaves him without one.
  wb_Mans->LeaveMap();
  wb_Mans->EnterMap(300, 200);
  EXPECT_FALSE(wb_Mans->MyRole->FHorse);
}

TEST_F(ManWalk, TheWarGodAppearsWithHisFlash) {
  PlayerManager = std::make_unique<Twb_PlayerManager>();
  // The id has to be set before the man is created, because the flash is expected on him from the
  // start.
  PlayerManager->FWarGodId = 5;
  EXPECT_EQ(Man(5).FFlashEffects[7].Active, 1);
  EXPECT_EQ(Man(6).FFlashEffects[7].Active, 0);
}

TEST_F(ManWalk, AGameMasterSeesTheStaffWalkFast) {
  struct Case {
    uint8_t GameMaster;
    int32_t Id;
    int32_t Speed;
  } cases[] = {{1, 5, 1000}, {1, 500, 260}, {0, 5, 260}};
  for (const Case& c : cases) {
    OwnRole->FGameMaster = c.GameMaster;
    EXPECT_EQ(Man(c.Id).GetSpeed(), c.Speed) << int(c.GameMaster) << " " << c.Id;
    // Id 5 comes up twice, so the man is removed to be created anew under the next game master
    // setting; one left over would keep the speed of 1000.
    wb_Mans->RemoveMan(c.Id);
  }
}

}  // namespace
