// The battle scene step's animation clocks.
#include <gtest/gtest.h>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/MyImage.h"
#include "testkit/battle_fixture.h"
#include "testkit/battle_pictures.h"

namespace {

}  // namespace

// Kind 19 is used because FKind19FrameC then counts on the 200 ms clock, which gives that clock a
// counter the test can read.
TEST(BattleStep, EachClockFiresOnceStrictlyAboveItsPeriod) {
  BattleFixture battle(19);
  // With one common stamp, Now - 1000 is the age of a clock that has not fired yet. A clock that
  // fires takes Now as its new stamp, so later cases are measured from there.
  DZ->FAnimTime80 = DZ->FAnimTime200 = DZ->FAnimTime300 = 1000;
  struct Case {
    uint32_t Now;
    // Totals after the step, not increments: the counters run on from case to case and stay below
    // 6, the lowest wrap point among them.
    int32_t Frame80, Frame200, Frame300;
  } cases[] = {
      {1080, 0, 0, 0},  // exactly 80: not yet
      {1081, 1, 0, 0},
      {1231, 2, 1, 0},  // 150 ms late: one step, no catch-up; 231 past the 200 ms clock
      {1300, 2, 1, 0},  // 69 since the last: nothing; exactly 300: not yet
      {1312, 3, 1, 1},  // 81 past the 80 ms clock, 312 past the 300 ms one
  };
  for (const Case& c : cases) {
    DZ->StepAnimationClocks(c.Now);
    EXPECT_EQ(DZ->FFrame80A, c.Frame80) << c.Now;
    EXPECT_EQ(DZ->FKind19FrameA, c.Frame80) << c.Now;
    EXPECT_EQ(DZ->FKind19FrameC, c.Frame200) << c.Now;
    EXPECT_EQ(DZ->FFrame300, c.Frame300) << c.Now;
  }
  // The clocks compare unsigned differences: a wrapped tick clock still fires.
  DZ->FAnimTime80 = 0xFFFFFFF0u;
  // 0x50 - 0xFFFFFFF0 is 0x60 in 32 bits, that is 96 ms, so the clock fires and the counter goes
  // from 3 to 4. Testing Now > stamp instead would stall here.
  DZ->StepAnimationClocks(0x50);
  EXPECT_EQ(DZ->FFrame80A, 4);
}

TEST(BattleStep, CountersWrapHoldOrStopByTheirRules) {
  BattleFixture battle(21);
  DZ->FPicSet[9] = BlankBattlePicture();
  DZ->FPicSet[10] = BlankBattlePicture();
  DZ->FPicStatus9 = BlankBattlePicture();
  Human& own = battle.Fight().FFighters1[0];
  // Both flags let a picture run from 0 to 5 and hold there, since Advance(frame, 6, 5) turns 6
  // back into 5. The step clears FPlayOnceB at 5 but leaves FPlayOnceA set.
  own.FPlayOnceA = 1;
  own.FPlayOnceB = 1;
  // It must start above 0: the step advances FKind21Anim only while it is positive, so 0 means not
  // running.
  DZ->FKind21Anim = 1;
  uint32_t now = 0;
  for (int step = 1; step <= 12; ++step) {
    // 81 is the smallest advance that passes the strict 80 ms test, so each pass is exactly one
    // step of the counters.
    now += 81;
    DZ->StepAnimationClocks(now);
  }
  EXPECT_EQ(DZ->FPicSet[9]->FFrameCounter, 5) << "holds on 5 while the flag stays";
  EXPECT_EQ(own.FPlayOnceA, 1);
  EXPECT_EQ(DZ->FPicSet[10]->FFrameCounter, 5);
  EXPECT_EQ(own.FPlayOnceB, 0) << "cleared in the step that reached 5";
  EXPECT_EQ(DZ->FPicStatus9->FFrameCounter, 0) << "12 steps: round to 0";
  // This counter wraps at 11: the eleventh step gives 0 and the twelfth 1.
  EXPECT_EQ(DZ->FFrame80A, 1);
  EXPECT_EQ(DZ->FKind21Anim, 13);
  // From 13, 27 more steps reach 40, which Advance turns into 0.
  for (int step = 0; step < 27; ++step) DZ->StepAnimationClocks(now += 81);
  EXPECT_EQ(DZ->FKind21Anim, 0) << "the one-shot ends at 40";
  DZ->StepAnimationClocks(now += 81);
  EXPECT_EQ(DZ->FKind21Anim, 0) << "and stays ended";
  // Absent pictures (after a deactivation) are skipped.
  DZ->FPicSet[9].reset();
  DZ->FPicStatus9.reset();
  // The step just has to return. FPlayOnceA is still 1, so the empty FPicSet[9] does reach the
  // null check in AdvancePicture.
  DZ->StepAnimationClocks(now += 81);
}

TEST(BattleStep, KindNineteenLoopEndsAfterItsTimeLimit) {
  BattleFixture battle(19);
  DZ->FKind19LoopAnim = 19;
  DZ->FKind19LoopTimed = 1;
  DZ->FKind19LoopStart = 100;
  DZ->FAnimTime80 = 0;
  // 19 + 1 is 20, which becomes 1 and not 0: a counter at 0 would no longer be advanced and the
  // loop would stop.
  DZ->StepAnimationClocks(181);
  EXPECT_EQ(DZ->FKind19LoopAnim, 1) << "loops 1-19";
  DZ->StepAnimationClocks(20100);
  EXPECT_EQ(DZ->FKind19LoopTimed, 1) << "20,000 exactly is not above the limit";
  // The time limit is tested inside the 80 ms block, after the animation has advanced. 20200 is
  // 100 past the last step, so the block runs, sees 20100 > 20000 and clears both fields.
  DZ->StepAnimationClocks(20200);
  EXPECT_EQ(DZ->FKind19LoopTimed, 0);
  EXPECT_EQ(DZ->FKind19LoopAnim, 0);
}

// --- The launches of the pending art effects ----------------------------------

#include <tuple>
#include <vector>

#include "battle/battle_test_support.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "testkit/kf_effect_fixture.h"
#include "testkit/request_builder_fixture.h"

namespace {

constexpr int32_t kOwn = 1001;
constexpr int32_t kArt = 100101;  // a straight flight of three frames

using Report = std::tuple<int, int, int32_t>;

// A controller that keeps the launch reports instead of sending them.
class WatchedDZ : public TDZ {
public:
  void SendLaunchReport(uint8_t Code, uint8_t Sub, int32_t Index) override {
    Reports.emplace_back(Code, Sub, Index);
    // The qualified call reaches the base version, which builds the request; an unqualified one
    // would call this override again.
    if (Sends) TDZ::SendLaunchReport(Code, Sub, Index);
  }
  std::vector<Report> Reports;
  bool Sends = false;  // the reports also go out as requests
};

// Runs launches on made-up effect data with a controller that records the reports. A test calls
// Begin for a battle, Acting to make a fighter wait for his launch, then StepScene or
// StepUntilLaunched, and reads the result with Taken.
class Launches : public KFEffectFixture {
protected:
  void SetUp() override {
    AddEffect(1, std::to_string(kArt), KFTestEffect(1, 0, 3));
    // The effect LaunchArtEffect loads for launch kind 7, which StepScene picks for objects of
    // kind 45026.
    AddEffect(1, "407301", KFTestEffect(1, 0, 3));
    AddPicture(1, "501");
    Start();
    OwnRole->FId = kOwn;
    // DZ owns this object from the next line on; Watched only borrows it and is valid until
    // TearDown resets DZ.
    Watched = new WatchedDZ;
    DZ.reset(Watched);
  }
  void TearDown() override {
    // Leaving a BattleFixture ends its battle, so it goes while the controller still exists.
    Battle.reset();
    DZ.reset();
  }
  void Begin(uint8_t Kind, int32_t Map = 0) {
    // Without this reset the new fixture would be built before the old one is destroyed, and the
    // old one's end would hit the new battle's global state.
    Battle.reset();
    Battle = std::make_unique<BattleFixture>(Kind, Map);
    // Cells spread out on the screen, so that every flight is long.
    for (int32_t x = 0; x < 12; ++x)
      for (int32_t y = 0; y < 12; ++y) {
        // Cell (9, 9) gets x 720 and y 300, so CellEffectPoint aims at (765, 250).
        F().Cell(x, y).FPixelX = 40 * x + 40 * y;
        F().Cell(x, y).FPixelY = 300;
      }
  }
  TDZ_Fight& F() { return Battle->Fight(); }
  // A fighter whose effect waits for its launch, aimed at the cell (9, 9).
  Human& Acting(Human& R) {
    R.FArtCode = kArt;
    // 2 is the state StepScene looks for, and a launch raises it to 3. The frame 17 shows whether
    // the step reset it to 0, and action 3 is none of those for which LaunchEffectOf swaps in a
    // fixed effect.
    R.FActionArg = 2;
    R.FActionFrame = 17;
    R.FAction = 3;
    R.FTargetX = R.FTargetY = 9;
    return R;
  }
  // Steps until the fighter's launch is done (or a hang guard of steps);
  // the number of steps it took.
  int StepUntilLaunched(const Human& R) {
    int steps = 0;
    while (R.FActionArg == 2 && steps < 200) {
      DZ->StepScene();
      ++steps;
      // A running flight needs the time to move on; the slot stays busy otherwise.
      Clock->Advance(30);
    }
    return steps;
  }
  std::vector<Report> Taken() {
    std::vector<Report> r = Watched->Reports;
    // Emptied on each call, so a check sees just the reports since the previous one.
    Watched->Reports.clear();
    return r;
  }
  WatchedDZ* Watched = nullptr;
  std::unique_ptr<BattleFixture> Battle;
};

}  // namespace

// For the own ready fighter LaunchArtEffect counts a refused start as a launch, so one step is
// enough. The order of the reports matters: kinds 5 and 8 send their second one after 216. Kind 12
// replaces 216 by 242 on map 9602 but not on 9604.
TEST_F(Launches, TheOwnReadyFighterLaunchesAtOnceAndReportsByKind) {
  struct Case {
    uint8_t Kind;
    int32_t Map;
    std::vector<Report> Reports;
  } cases[] = {
      {1, 0, {{216, 0, 0}}},
      {5, 0, {{216, 0, 0}, {242, 0, 0}}},
      {8, 0, {{216, 0, 0}, {246, 0, 0}}},
      {12, 9602, {{242, 0, 0}}},
      {12, 9604, {{216, 0, 0}}},
      {15, 0, {{242, 0, 0}}},
  };
  for (const Case& c : cases) {
    Begin(c.Kind, c.Map);
    Human& own = Acting(Battle->CampOne(0, kOwn, 1, 1));
    own.FReady = 1;
    DZ->StepScene();
    EXPECT_EQ(own.FActionArg, 3) << int(c.Kind);
    EXPECT_EQ(own.FActionFrame, 0) << int(c.Kind);
    EXPECT_EQ(F().FLastLaunchArt, kArt);
    EXPECT_GT(F().FLastLaunchTime, 0.0);
    EXPECT_EQ(Taken(), c.Reports) << int(c.Kind);
    // Kind 12 on map 9602 sends 242 as well but leaves this flag alone.
    EXPECT_EQ(F().FLaunchReported, c.Kind == 15) << int(c.Kind);
  }
}

TEST_F(Launches, ABusyEffectSlotKeepsTheActionUntilItsFlightEnds) {
  // Kind 11 is no battle of the role's own: the ready flag does not hurry.
  Begin(11);
  Human& own = Acting(Battle->CampOne(0, kOwn, 1, 1));
  own.FReady = 1;
  // StartKFEffect refuses in this first step, so LaunchArtEffect returns before it changes the
  // action or reports.
  DZ->StepScene();
  EXPECT_EQ(own.FActionArg, 2);
  EXPECT_EQ(own.FActionFrame, 17);
  EXPECT_TRUE(Taken().empty());
  EXPECT_GT(StepUntilLaunched(own), 1);
  EXPECT_EQ(own.FActionArg, 3);
  EXPECT_EQ(Taken(), (std::vector<Report>{{242, 0, 0}}));
  EXPECT_EQ(F().FLaunchReported, 1);
  // Another camp-1 fighter launches as well but reports nothing.
  Human& mate = Acting(Battle->CampOne(1, 2002, 2, 1));
  // The own fighter is at 3 by now and is passed over. In camp 1 only slot 0 gets as far as the
  // reports.
  StepUntilLaunched(mate);
  EXPECT_EQ(mate.FActionArg, 3);
  EXPECT_TRUE(Taken().empty());
}

TEST_F(Launches, ASkippedOwnLaunchOnlyAdvancesTheAction) {
  Begin(1);
  Human& own = Acting(Battle->CampOne(0, kOwn, 1, 1));
  own.FReady = 1;
  // The flag is used up by one launch and is tested before StartKFEffect, so the last-launch
  // fields stay untouched.
  F().FSkipOwnLaunch = 1;
  DZ->StepScene();
  EXPECT_EQ(own.FActionArg, 3);
  EXPECT_EQ(own.FAction, 0);
  EXPECT_EQ(F().FSkipOwnLaunch, 0);
  EXPECT_EQ(F().FLastLaunchArt, 0) << "no launch took place";
  EXPECT_TRUE(Taken().empty());
}

TEST_F(Launches, CampTwoReportsOnlyFromTheReporterOrTheOwnSummon) {
  struct Case {
    uint8_t Kind;
    // 44005 and 41391 lie in the linked ranges, while 44008 falls in the gap between 44007 and
    // 44009. Being linked suppresses 216 and 242 but not 246.
    int32_t Template;
    uint8_t Reporter;
    int32_t Owner;
    std::vector<Report> Reports;
  } cases[] = {
      {1, 60001, 1, 0, {{216, 1, 3}}},
      {1, 60001, 0, 0, {}},
      {1, 38179, 0, kOwn, {{216, 1, 3}}},  // a summon of the own fighter
      {1, 38179, 0, 5555, {}},
      {5, 44005, 1, 0, {}},  // a linked building reports through the building
      {5, 44008, 1, 0, {{216, 1, 3}, {242, 1, 3}}},
      {5, 41391, 1, 0, {}},
      {8, 60001, 1, 0, {{216, 1, 3}, {246, 1, 3}}},
      {8, 44005, 1, 0, {{246, 1, 3}}},
  };
  for (const Case& c : cases) {
    Begin(c.Kind);
    // A summon counts as the own one when its FLinkId equals the id in camp 1's slot 0, so that
    // slot must be filled.
    Battle->CampOne(0, kOwn, 1, 1);
    F().FHostFlag = c.Reporter;
    Human& r = Acting(Battle->CampTwo(3, 100000007, 3, 3));
    r.FCharId = c.Template;
    r.FLinkId = c.Owner;
    EXPECT_LT(StepUntilLaunched(r), 200);
    EXPECT_EQ(r.FActionArg, 3);
    EXPECT_EQ(r.FActionFrame, 0);
    // The owner key is slot 3 plus 1000.
    EXPECT_GE(KFManager->FindKFEffect(kArt, 0, 1003), 0) << "camp 2's effects are kept apart";
    EXPECT_EQ(Taken(), c.Reports) << int(c.Kind) << " " << c.Template;
  }
}

TEST_F(Launches, TheHostsCreatureReportsTheBattleObjectOnItsTargetCell) {
  ScopedRequestBuilder requests;
  Watched->Sends = true;
  Begin(8);
  Battle->CampOne(0, kOwn, 1, 1);
  F().FHostFlag = 1;
  Human& r = Acting(Battle->CampTwo(3, 100300007, 3, 3));
  r.FCharId = 60001;
  // A gate standing on the aimed cell (9, 9), its picture's foot point far
  // from any cell, and a post far away.
  F().FObjectCount = 2;
  ObjectRd& gate = F().FObjects[0];
  gate.ObjPresent = 1;
  gate.ObjId = 200000001;
  gate.ObjMark = 1;
  gate.ObjX = gate.ObjY = 9;
  gate.ObjSizeX = gate.ObjSizeY = 2;
  gate.ObjFootX = 54;
  gate.ObjFootY = 105;
  ObjectRd& post = F().FObjects[1];
  // The copy differs from the gate only in id and cell, so the position must decide which object
  // is reported.
  post = gate;
  post.ObjId = 200100002;
  post.ObjX = 1;
  post.ObjY = 10;
  StepUntilLaunched(r);
  std::vector<std::string> objectReports;
  for (const std::string& q : requests.Queued())
    if (!q.empty() && uint8_t(q[0]) == 246) objectReports.push_back(q);
  ASSERT_EQ(objectReports.size(), 1u);
  // Byte 0 is the code, the acting fighter's id takes the next four bytes and the object's id runs
  // from byte 10 to the end.
  EXPECT_EQ(objectReports[0].substr(1, 4), Le4(100300007));
  EXPECT_EQ(objectReports[0].substr(10), Le4(200000001));
}

TEST_F(Launches, CallOutsStayUntilTheirEffectStartsExceptInKinds23And31) {
  for (uint8_t kind : {1, 23, 31}) {
    Begin(kind);
    Human& own = Battle->CampOne(0, kOwn, 1, 1);
    own.FCallOutArt = kArt;
    own.FCallOutText.Set("abc");
    own.FCallOutArg1 = 4;
    // ShowCallOut takes the text and the home position from the merged list but clears the
    // fighter's own record, so the merge must follow the settings above.
    F().MergeActorLists();
    DZ->StepScene();
    // The call-out plays in place: a flight of no length ends on its first
    // frames; until then the call-out stays.
    int steps = 1;
    while (kind == 1 && own.FCallOutArt != 0 && steps < 200) {
      Clock->Advance(30);
      DZ->StepScene();
      ++steps;
    }
    if (kind == 1) {
      EXPECT_EQ(own.FCallOutArt, 0);
      EXPECT_EQ(own.FCallOutText.Str(), "");
      EXPECT_EQ(own.FCallOutArg1, 0);
    } else {
      EXPECT_EQ(own.FCallOutArt, kArt) << int(kind);
      EXPECT_EQ(own.FCallOutArg1, 4);
      EXPECT_LT(KFManager->FindKFEffect(kArt, 0, 0), 0) << "no call-out effect in kind " << int(kind);
    }
  }
}

TEST_F(Launches, TowersLaunchOutsideTheHeadquartersGroupAndReportAsReporter) {
  for (uint8_t kind : {1, 11, 13, 15}) {
    Begin(kind);
    F().FHostFlag = 1;
    // Slots 0 to 2 are scanned; the tower stands in the last one.
    F().FBuildingCount = 3;
    BuildingRd& tower = F().FBuildings[2];
    tower.Present = 1;
    tower.Kind = 45026;
    tower.X = tower.Y = 2;
    // 17 levels above 2 lift the start by 544 pixels: 300 + 16 - 544 is -228.
    tower.SightDepth = 19;
    tower.ShotState = 1;
    tower.TargetX = tower.TargetY = 9;
    BuildingRd& destroyed = F().FBuildings[1];
    destroyed = tower;
    destroyed.State = 2;
    int steps = 0;
    while (tower.ShotState && steps++ < 50) {
      DZ->StepScene();
      Clock->Advance(30);
    }
    if (kind == 1) {
      EXPECT_EQ(tower.ShotState, 0);
      // The owner key is building slot 2 plus 2000.
      EXPECT_GE(KFManager->FindKFEffect(407301, 0, 2002), 0);
      EXPECT_EQ(Taken(), (std::vector<Report>{{241, 5, 2}}));
    } else {
      EXPECT_EQ(tower.ShotState, 1) << int(kind);
      EXPECT_TRUE(Taken().empty());
    }
    EXPECT_EQ(destroyed.ShotState, 1) << "a destroyed tower launches nothing";
  }
}

TEST(BattleStep, TheWarWeatherEndsThreeSecondsAfterTheMarkOnAnEightyMillisecondStep) {
  BattleFixture battle(19);
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  SceneCtrl->FBattleWeatherOn = 1;
  DZ->FSceneMarkTime = 1000;
  DZ->FAnimTime80 = 3950;
  DZ->StepAnimationClocks(4000);  // past 3000, but the 80 ms clock did not fire
  EXPECT_EQ(SceneCtrl->FBattleWeatherOn, 1);
  DZ->FAnimTime80 = 3900;
  DZ->StepAnimationClocks(4000);  // exactly 3000 after the mark
  EXPECT_EQ(SceneCtrl->FBattleWeatherOn, 1);
  DZ->StepAnimationClocks(4001);
  EXPECT_EQ(SceneCtrl->FBattleWeatherOn, 1) << "1 ms later the 80 ms clock is quiet";
  // 81 ms after the last firing the block runs again, and 3081 is above 3000.
  DZ->StepAnimationClocks(4081);
  EXPECT_EQ(SceneCtrl->FBattleWeatherOn, 0);
  SceneCtrl.reset();
}
