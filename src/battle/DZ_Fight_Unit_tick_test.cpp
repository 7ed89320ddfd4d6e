// The battle tick: the frame update, the display counters, the walk and the
// arrival, the player fighters' pass, the view, the action animation, the
// readiness gauges and the position refresh.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/battle_test_support.h"
#include "battle/war_tables.h"
#include "net/wb_commute.h"
#include "platform/clock.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "testkit/battle_fixture.h"
#include "testkit/chat_window.h"
#include "testkit/request_builder_fixture.h"

namespace {

// A connected battle of Kind on an open 20 x 20 map laid out 1200 x 330
// (FGridMax 20), on the test clock, with the own role, the chat window and
// the own fighter standing at (5, 5).
struct TickBattle {
  explicit TickBattle(uint8_t Kind = 1) : Battle(Kind, 0, kOpen), F(Battle.Fight()) {
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = 1001;
    MakeChatWindow();
    Commute->FConnected = true;
    F.FBattleKind = Kind;
    F.FMapWidth = 1200;
    F.FMapHeight = 330;
    F.LayoutCells();
    F.FMaxCamp = 3;
    Human& own = Battle.CampOne(0, 1001, 5, 5);
    own.FCharId = 1001;
    Place(own);
  }
  ~TickBattle() {
    FreeChatWindow();
    OwnRole.reset();
  }
  // Puts a fighter's drawing positions on its cell.
  void Place(Human& H) {
    const TCellRd& cell = F.Cell(H.FCellX, H.FCellY);
    H.FHomeX = H.FScreenX = H.FMoveFromX = cell.FPixelX - 81 - F.FViewX;
    H.FHomeY = H.FScreenY = H.FMoveFromY = cell.FPixelY - 91 - F.FViewY;
  }
  std::vector<std::string> Notices() const {
    std::vector<std::string> out;
    for (const auto& n : QueuedNotices()) out.push_back(n.Text);
    return out;
  }
  std::vector<std::string> Sent() {
    std::vector<std::string> sent = Requests.Queued();
    Requests.Clear();
    return sent;
  }

  ScopedTestClock Clock;
  ScopedRequestBuilder Requests;
  BattleFixture Battle;
  TDZ_Fight& F;
};

int Code(const std::string& Request) { return Request.empty() ? -1 : uint8_t(Request[0]); }

}  // namespace

// --- The frame update and the counters ----------------------------------------

TEST(BattleTick, PausedFrameChangesNothing) {
  TickBattle b;
  b.F.FPaused = 2;
  b.F.FScrollLeft = 1;
  b.F.FViewX = -300;
  b.F.FFighters1[0].FMissShown = 5;
  b.F.FViewStage = 0;
  b.Clock->Advance(500);
  EXPECT_EQ(b.F.FrameUpdate(), 2);
  EXPECT_EQ(b.F.FViewX, -300);
  EXPECT_EQ(b.F.FFighters1[0].FMissShown, 5);
  EXPECT_EQ(b.F.FViewStage, 0);
  b.F.FPaused = 0;
  EXPECT_EQ(b.F.FrameUpdate(), 0);
  EXPECT_EQ(b.F.FViewStage, 1);  // the step runs in every frame
}

TEST(BattleTick, CountersEndAtTheirLimitsAndClearTheirTexts) {
  struct Case {
    const char* Name;
    int Limit;
    bool SecondList;
    std::function<uint8_t&(Human&)> Counter;
    std::function<int(Human&)> Text;  // the length of what it clears
  } cases[] = {
      {"life", 30, true, [](Human& H) -> uint8_t& { return H.FLifeChanged; },
       [](Human& H) { return int(H.FHitMark); }},
      {"effect B", 30, false, [](Human& H) -> uint8_t& { return H.FEffectB; }, nullptr},
      {"effect H", 30, false, [](Human& H) -> uint8_t& { return H.FEffectH; }, nullptr},
      {"number 2", 30, false, [](Human& H) -> uint8_t& { return H.FNumber2Step; },
       [](Human& H) { return int(H.FNumber2); }},
      {"art name", 30, true, [](Human& H) -> uint8_t& { return H.FArtNameStep; },
       [](Human& H) { return int(H.FArtNameText.Len); }},
      {"miss", 36, true, [](Human& H) -> uint8_t& { return H.FMissShown; },
       [](Human& H) { return int(H.FMissText.Len); }},
      {"art label", 55, false, [](Human& H) -> uint8_t& { return H.FArtLabelShown; },
       [](Human& H) { return int(H.FArtLabel.Len); }},
      {"two hands", 36, false, [](Human& H) -> uint8_t& { return H.FTwoHandShown; },
       [](Human& H) { return int(H.FTwoHandText.Len); }},
      {"art text", 36, false, [](Human& H) -> uint8_t& { return H.FSpecialArtShown; },
       [](Human& H) { return int(H.FSpecialArtText.Len); }},
      {"label 2", 36, false, [](Human& H) -> uint8_t& { return H.FArtLabel2Shown; },
       [](Human& H) { return int(H.FArtLabel2.Len); }},
  };
  for (const Case& c : cases) {
    TickBattle b;
    Human& h = b.Battle.CampOne(1, 7, 8, 8);
    Human& two = b.Battle.CampTwo(0, 100000001, 9, 9);
    Human& absent = b.Battle.CampOne(2, 8, 9, 8);
    absent.FPresent = 0;
    for (Human* f : {&h, &two, &absent}) {
      c.Counter(*f) = 1;
      f->FHitMark = 1;
      f->FNumber2 = 5;
      for (auto* text : {&f->FArtNameText, &f->FArtLabel, &f->FArtLabel2, &f->FSpecialArtText})
        text->Set("text");
      f->FMissText.Set("miss");
      f->FTwoHandText.Set("two");
    }
    for (int s = 0; s < c.Limit - 2; ++s) b.F.Step();
    EXPECT_EQ(c.Counter(h), c.Limit - 1) << c.Name;
    b.F.Step();
    EXPECT_EQ(c.Counter(h), 0) << c.Name;
    if (c.Text) { EXPECT_EQ(c.Text(h), 0) << c.Name; }
    EXPECT_EQ(c.Counter(two), c.SecondList ? 0 : 1) << c.Name;
    EXPECT_EQ(c.Counter(absent), 1) << c.Name;  // never stepped
  }
}

TEST(BattleTick, RisingNumberRunsOnlyWithKindAndBase) {
  TickBattle b;
  Human& h = b.F.FFighters1[0];
  h.FNumberStep = 5;
  h.FNumber = 77;
  for (auto [kind, base] : {std::pair{0, 10}, std::pair{3, 0}, std::pair{3, -4}}) {
    h.FNumberKind = uint16_t(kind);
    h.FNumberBase = base;
    b.F.Step();
    EXPECT_EQ(h.FNumberStep, 5) << kind << " " << base;
  }
  h.FNumberKind = 3;
  h.FNumberBase = 10;
  h.FNumberStep = 0;
  for (int s = 0; s < 29; ++s) b.F.Step();
  EXPECT_EQ(h.FNumberStep, 29);
  EXPECT_EQ(h.FNumber, 77);
  b.F.Step();
  EXPECT_EQ(h.FNumberStep, 0);
  EXPECT_EQ(h.FNumber, 0);
}

TEST(BattleTick, LifeTrailShiftsAndADyingFighterPushesZero) {
  TickBattle b;
  Human& h = b.F.FFighters1[0];
  h.FLifeChanged = 1;
  h.FLifeTrail[0] = 11;
  h.FLifeTrail[29] = 29;
  h.FLifeTrail[30] = 30;
  h.FLifeDelta = -40;
  b.F.Step();
  EXPECT_EQ(h.FLifeTrail[0], -40);
  EXPECT_EQ(h.FLifeTrail[1], 11);
  EXPECT_EQ(h.FLifeTrail[30], 29);
  EXPECT_EQ(h.FLifeDelta, 0);
  h.FLifeDelta = -25;
  h.FDead = 1;
  b.F.StepLifeTrails();
  EXPECT_EQ(h.FLifeTrail[0], 0);
  EXPECT_EQ(h.FLifeTrail[1], -40);
}

TEST(BattleTick, LoopFrameStandsInKindSixAndTextsBounce) {
  TickBattle b;
  Human& h = b.F.FFighters1[0];
  h.FLoopFrame = 4;
  h.FLoopKind = 6;
  b.F.Step();
  EXPECT_EQ(h.FLoopFrame, 4);
  h.FLoopKind = 1;
  h.FLoopFrame = 2000;  // any value of 30 or more ends it
  b.F.Step();
  EXPECT_EQ(h.FLoopFrame, 0);
  // The miss text rises 22, falls 21, rises 9 and falls 5 over its 35 steps.
  h.FMissShown = 1;
  h.FMissY = 100;
  b.F.Step();
  EXPECT_EQ(h.FMissY, 96);
  for (int s = 0; s < 34; ++s) b.F.Step();
  EXPECT_EQ(h.FMissShown, 0);
  EXPECT_EQ(h.FMissY, 95);
}

// --- Walking -----------------------------------------------------------------------

TEST(BattleWalk, StepsTowardTheWaypoint) {
  struct Case {
    int Dx, Dy, WantX, WantY;
  } cases[] = {
      {5, 0, 0, 0},      // 9 px added and taken back
      {0, 50, 0, 9},     // the other axis stands
      {30, 30, 9, 9},    // equal distances: 9 px on both
      {-40, 10, -9, 3},  // ratio 3: 8 div 4 + 1 on the short axis
      {3, -3, 0, -9},    // a step down is not taken back: within 10 all the same
  };
  for (const Case& c : cases) {
    TickBattle b;
    Human& h = b.F.FFighters2[4];
    h.FHomeX = 500;
    h.FHomeY = 200;
    h.FWaypointX = 500 + c.Dx;
    h.FWaypointY = 200 + c.Dy;
    b.F.WalkStep(2, 4);
    EXPECT_EQ(h.FHomeX - 500, c.WantX) << c.Dx << "," << c.Dy;
    EXPECT_EQ(h.FHomeY - 200, c.WantY) << c.Dx << "," << c.Dy;
    b.F.WalkStep(3, 4);  // no such list
    b.F.WalkStep(2, 250);
    EXPECT_EQ(h.FHomeX - 500, c.WantX);
  }
}

TEST(BattleWalk, JumpArcHeights) {
  struct Case {
    int Style, Distance, Left, Want;
  } cases[] = {
      {1, 0, 0, 130}, {2, 0, 0, 150},
      {1, 100, 50, 194},  // 85 high at the middle, less 0.007 x 85^1.8
      {3, 100, 50, 85},   // another style keeps the arc
      {1, 100, 400, 130}, // off the arc: 0
  };
  for (const Case& c : cases) {
    TickBattle b;
    Human& h = b.F.FFighters1[0];
    h.FMoveStyle = uint8_t(c.Style);
    h.FMoveDistance = c.Distance;
    h.FScreenX = h.FHomeX + c.Left;
    h.FScreenY = h.FHomeY;
    b.F.JumpStep(1, 0);
    EXPECT_EQ(h.FMoveLeft, c.Left);
    EXPECT_EQ(h.FJumpHeight, c.Want) << c.Style << " " << c.Distance << " " << c.Left;
  }
}

TEST(BattleWalk, OwnFighterArrivesWithinTenPixels) {
  TickBattle b;
  Human& own = b.F.FFighters1[0];
  b.F.FViewStage = 2;
  b.F.StartOwnMove(6, 5);
  ASSERT_EQ(own.FArrived, 0);
  EXPECT_EQ(own.FPrevCellX, 5);
  EXPECT_EQ(own.FCellX, 6);
  EXPECT_EQ(b.F.Cell(6, 5).FOccupancy[1], 99);
  b.F.StartOwnMove(9, 9);  // still walking: nothing
  EXPECT_EQ(own.FCellX, 6);
  own.FAction = 1;
  own.FHomeX = own.FScreenX + 20;  // 11 px off after the first step
  own.FHomeY = own.FScreenY;
  own.FWaypointX = own.FHomeX;
  own.FWaypointY = own.FHomeY;
  own.FPathIndex = 0;
  own.FPath[0][0] = 5;  // y
  own.FPath[0][1] = 6;  // x
  b.F.FCamp1Moved = 0;
  b.F.PlayerFightersStep();
  EXPECT_EQ(own.FArrived, 0);  // 11 px off on one axis keeps walking
  EXPECT_EQ(own.FHomeX, own.FScreenX + 11);
  b.F.PlayerFightersStep();
  EXPECT_EQ(own.FArrived, 1);
  EXPECT_EQ(own.FAction, 0);
  EXPECT_EQ(own.FHomeX, own.FScreenX);
  EXPECT_EQ(b.F.FCamp1Moved, 1);
  EXPECT_EQ(b.F.FDecisionDue, 1);
  EXPECT_TRUE(b.Sent().empty());  // an empty cell: nothing sent
}

TEST(BattleWalk, ViewStageCentresThenFillsTheRange) {
  TickBattle b;
  Human& own = b.F.FFighters1[0];
  own.FMoveRange = 3;
  b.F.FMouseX = 5;
  b.F.PlayerFightersStep();
  EXPECT_EQ(b.F.FViewStage, 1);
  EXPECT_EQ(b.F.FMouseX, 400);
  EXPECT_EQ(b.F.FCentreDX, own.FHomeX + 81 - 400 + b.F.FViewX);
  EXPECT_EQ(b.F.Cell(6, 5).FStepDist, 0);
  b.F.PlayerFightersStep();
  EXPECT_EQ(b.F.FViewStage, 2);
  EXPECT_EQ(b.F.Cell(6, 5).FStepDist, 1);
}

TEST(BattleWalk, OwnTurnWaitsForReadinessAndAProxyHoldsIt) {
  TickBattle b;
  Human& own = b.F.FFighters1[0];
  b.F.FViewStage = 2;
  own.FReadiness = 42;
  b.F.PlayerFightersStep();
  EXPECT_EQ(b.F.FOwnTurn, 0);
  own.FReadiness = 43;
  b.F.PlayerFightersStep();
  EXPECT_EQ(b.F.FOwnTurn, 1);
  // A proxy companion acts instead, and asks for its step while idle.
  b.F.FOwnTurn = 0;
  Human& proxy = b.Battle.CampTwo(3, 100300000 + 38179, 7, 7);
  proxy.FCharId = 38179;
  own.FCompanionIndex = 3;
  for (int s = 0; s < 2; ++s) {
    b.F.PlayerFightersStep();
    EXPECT_EQ(b.F.FOwnTurn, 0);
    const auto sent = b.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Code(sent[0]), 226);
  }
  proxy.FAction = 2;
  b.F.PlayerFightersStep();
  EXPECT_TRUE(b.Sent().empty());
}

TEST(BattleWalk, TallyInKindFiveNeedsBagRoom) {
  for (int used : {300, 299}) {
    TickBattle b(5);
    Human& own = b.F.FFighters1[0];
    b.F.FViewStage = 2;
    b.F.Cell(6, 5).ObjectKind = 40422;
    for (int i = 0; i < used; ++i) {
      OwnRole->GetBag(1 + i / 250)[i % 250].ItemId = 1;
      OwnRole->FBagTop[i / 250] = i % 250 + 1;
    }
    b.F.StartOwnMove(6, 5);
    own.FHomeX = own.FScreenX;
    own.FHomeY = own.FScreenY;
    b.Sent();
    b.F.PlayerFightersStep();
    ASSERT_EQ(own.FArrived, 1);
    const auto sent = b.Sent();
    if (used == 300) {
      EXPECT_EQ(b.Notices(), std::vector<std::string>{GB("空间不足")});
      EXPECT_TRUE(sent.empty());
    } else {
      EXPECT_TRUE(b.Notices().empty());
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(Code(sent[0]), 228);
    }
  }
}

TEST(BattleWalk, ItemEffectEndsWithOneNotice) {
  TickBattle b(13);
  b.F.FViewStage = 2;
  b.F.FExtraTimers[1] = new TGTime;
  b.F.FExtraTimers[1]->FText = GB("张三");
  b.Clock->Advance(59999);
  b.F.PlayerFightersStep();
  EXPECT_TRUE(b.Notices().empty());
  b.Clock->Advance(1);
  b.F.PlayerFightersStep();
  b.F.PlayerFightersStep();
  EXPECT_EQ(b.Notices(), std::vector<std::string>{GB("张三使用铁甲丸结束")});
  EXPECT_EQ(b.F.FExtraTimers[1], nullptr);
}

TEST(BattleWalk, NeiliFallsAtOnceAndARiseWaitsForTheFlash) {
  TickBattle b;
  Human& own = b.F.FFighters1[0];
  own.FNeili = 500;
  OwnRole->FQi = 321;
  OwnRole->FNeili = 400;
  b.F.SyncOwnLife();
  EXPECT_EQ(own.FLife, 321);
  EXPECT_EQ(own.FNeili, 400);
  EXPECT_EQ(own.FHealed, 0);
  own.FHealed = 3;
  OwnRole->FNeili = 450;
  b.F.SyncOwnLife();
  EXPECT_EQ(own.FNeili, 400);
  own.FHealed = 0;
  b.F.SyncOwnLife();
  EXPECT_EQ(own.FNeili, 450);
  EXPECT_EQ(own.FHealed, 1);
}

// --- The view ------------------------------------------------------------------------

TEST(BattleView, ScrollKeysMarginAndClamp) {
  struct Case {
    uint8_t Kind;
    int Width, ViewX;
    bool Left, Right;
    int WantX;
  } cases[] = {
      {1, 1200, -100, true, true, -100},  // +60 then -60
      {1, 1200, 0, true, false, 0},       // the margin 0 holds
      {4, 1200, 150, true, false, 200},   // margin 200 in kind 4
      {9, 1200, -400, false, true, -400}, // -460 passes the right edge
      {1, 600, -50, true, false, 200},    // narrow: 800 - width
  };
  for (const Case& c : cases) {
    TickBattle b(c.Kind);
    b.F.FMapWidth = c.Width;
    b.F.FMapHeight = 1000;
    b.F.FViewX = c.ViewX;
    b.F.FViewY = -100;
    b.F.FScrollLeft = c.Left;
    b.F.FScrollRight = c.Right;
    b.F.UpdateView();
    EXPECT_EQ(b.F.FViewX, c.WantX) << int(c.Kind) << " " << c.ViewX;
    EXPECT_EQ(b.F.FViewY, -100);
  }
}

TEST(BattleView, CentringAndFollowMoveTheViewOnce) {
  TickBattle b;
  b.F.FMapWidth = 2000;
  b.F.FMapHeight = 1000;
  b.F.FViewX = -500;
  b.F.FViewY = -200;
  b.F.FMouseX = 400;
  b.F.FMouseY = 300;
  b.F.CenterCamera(1000 - 81, 700 - 91);  // the cell anchor (1000, 700)
  b.F.UpdateView();
  EXPECT_EQ(b.F.FViewX, -600);
  EXPECT_EQ(b.F.FViewY, -400);
  b.F.UpdateView();  // the shift was used up
  EXPECT_EQ(b.F.FViewX, -600);
  b.F.FFollowDX = -30;
  b.F.UpdateView();
  EXPECT_EQ(b.F.FViewX, -630);
  // A centring toward the left while the view is already at the margin is
  // refused.
  b.F.FViewX = 0;
  b.F.CenterCamera(-81 - 500, 300 - 91);
  b.F.UpdateView();
  EXPECT_EQ(b.F.FViewX, 0);
}

TEST(BattleView, OwnProxyWinsOverTheWatchedFighter) {
  TickBattle b;
  b.F.FSubKind = 6;
  Human& watched = b.Battle.CampOne(1, 77, 10, 10);
  b.Place(watched);
  b.F.FWatchedId = 77;
  b.F.CenterCamera(0, 0);
  const TCellRd& cell = b.F.Cell(10, 10);
  EXPECT_EQ(b.F.FCentreDX, cell.FPixelX - 400);
  EXPECT_EQ(b.F.FMouseX, watched.FHomeX);
  Human& proxy = b.Battle.CampTwo(2, 100200000 + 38179, 3, 3);
  proxy.FCharId = 38179;
  proxy.FLinkId = 1001;
  proxy.FHomeX = 250;
  b.F.CenterCamera(0, 0);
  EXPECT_EQ(b.F.FCentreDX, 250 + 81 - 400);
}

// --- Animation, readiness and the refresh -----------------------------------------------

TEST(BattleReadiness, AnimationAdvancesByElapsedTicksAndNamesTheArtOnce) {
  TickBattle b(15);
  Human& own = b.F.FFighters1[0];
  own.FActionFrame = 3;
  own.FHurt = 12;
  b.Clock->Advance(160);
  b.F.StepActionAnimation(0);
  EXPECT_EQ(own.FActionFrame, 5);
  EXPECT_EQ(own.FDrawFrame, 5);
  EXPECT_EQ(own.FHurt, 0);
  b.Clock->Advance(70);
  b.F.StepActionAnimation(0);  // 75 ms or less: nothing
  EXPECT_EQ(own.FActionFrame, 5);
  // An action with the art name: shown at the wrap, once.
  own.FActionArg = 1;
  own.FAction = 3;
  own.FArtCode = 123;
  own.FActionFrame = 7;
  b.Clock->Advance(75);
  b.F.StepActionAnimation(1);  // 75 ms, forced: one frame
  EXPECT_EQ(own.FActionFrame, 0);
  EXPECT_EQ(own.FArtNameStep, 1);
  EXPECT_EQ(own.FArtNameText.Str(), GB("丢置炸弹"));
  EXPECT_EQ(own.FArtNameX, own.FHomeX - 7 * 8 + 152);
  EXPECT_EQ(own.FActionArg, 2);
  own.FArtNameStep = 0;
  own.FArtNameText.Len = 0;
  own.FActionArg = 3;  // 3 advances to 4, which ends the action at once
  own.FActionFrame = 8;
  b.F.StepActionAnimation(1);
  EXPECT_EQ(own.FArtNameText.Len, 0);
  EXPECT_EQ(own.FAction, 0);
  EXPECT_EQ(own.FActionArg, 0);
  EXPECT_EQ(own.FArtCode, 0);
}

TEST(BattleReadiness, OwnGaugeCarriesTheRemainderOfItsState) {
  TickBattle b;
  Human& own = b.F.FFighters1[0];
  own.FState = 500;
  own.FTimer->Start();
  b.Clock->Advance(510);
  b.F.StepReadiness();
  EXPECT_EQ(own.FReadiness, 0);
  b.Clock->Advance(790);  // 1300 ms gathered
  b.F.StepReadiness();
  EXPECT_EQ(own.FReadiness, 2);
  EXPECT_EQ(own.FStateTicks, 300);
  b.Clock->Advance(211);  // 300 carried + 211 > 510
  b.F.StepReadiness();
  EXPECT_EQ(own.FReadiness, 3);
  EXPECT_EQ(own.FStateTicks, 11);
  // Acting, the gauge stops below ready.
  own.FAction = 1;
  b.Clock->Advance(60000);
  b.F.StepReadiness();
  EXPECT_EQ(own.FReadiness, 42);
  // State 0 never gains; a lost connection or a talk line stops the gauge.
  Human& two = b.Battle.CampTwo(0, 100000001, 9, 9);
  two.FTimer->Start();
  b.Clock->Advance(5000);
  b.F.StepReadiness();
  EXPECT_EQ(two.FReadiness, 0);
  two.FState = 100;
  Commute->FConnected = false;
  b.Clock->Advance(1000);
  b.F.StepReadiness();
  EXPECT_EQ(two.FReadiness, 0);
  Commute->FConnected = true;
  b.F.StepReadiness();
  EXPECT_EQ(two.FReadiness, 10);  // 1000 ms at 100 a point, no carry
  EXPECT_EQ(two.FStateTicks, 0);
}

TEST(BattleReadiness, StatusesSlowTheOwnGauge) {
  struct Case {
    int Status, Value, Delay;
  } cases[] = {{6, 1, 1400}, {9, 1, 800}, {21, 120, 300}, {3, 1, 200}, {5, -2000, 200},
               {5, 300, 130}, {21, 30, 150}, {21, 10, 90}, {12, 1, 90}, {0, 0, 10}};
  for (const Case& c : cases) {
    TickBattle b;
    Human& own = b.F.FFighters1[0];
    own.FStatus[c.Status] = int16_t(c.Value);
    own.FState = 100;
    own.FTimer->Start();
    b.Clock->Advance(100 + c.Delay);
    b.F.StepReadiness();
    EXPECT_EQ(own.FReadiness, 0) << c.Status << " " << c.Value;
    b.Clock->Advance(1);
    b.F.StepReadiness();
    EXPECT_EQ(own.FReadiness, 1) << c.Status << " " << c.Value;
  }
}

TEST(BattleReadiness, RelayoutRefreshesAtStepsThreeToSix) {
  TickBattle b;
  Human& own = b.F.FFighters1[0];
  b.F.FRelayoutStep = 1;
  std::vector<int> refreshed;
  for (int frame = 1; frame <= 7; ++frame) {
    own.FHomeX = -1;
    b.F.RefreshFighterPositions();
    if (own.FHomeX != -1) refreshed.push_back(frame);
  }
  EXPECT_EQ(refreshed, (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(b.F.FRelayoutStep, 0);
  EXPECT_EQ(b.F.FAllFighters[0].FHomeX, b.F.Cell(5, 5).FPixelX - 81 - b.F.FViewX);
}

TEST(BattleWalk, ArrivalReportsTheCellInKind19AndTakesItemsInKind23) {
  {
    TickBattle b(19);
    Human& own = b.F.FFighters1[0];
    b.F.FViewStage = 2;
    b.F.StartOwnMove(6, 5);
    own.FHomeX = own.FScreenX;
    own.FHomeY = own.FScreenY;
    b.Sent();
    b.F.PlayerFightersStep();
    // 0xD1 0x0C, then x and y as 16-bit words.
    EXPECT_EQ(b.Sent(), std::vector<std::string>{std::string("\xD1\x0C\x06\x00\x05\x00", 6)});
    EXPECT_EQ(b.F.FDecisionDue, 0);  // not in kind 19
  }
  TickBattle b(23);
  Human& own = b.F.FFighters1[0];
  b.F.FViewStage = 2;
  b.F.Cell(6, 5).ObjectKind = 58027;  // whatever it weighs
  b.F.StartOwnMove(6, 5);
  own.FHomeX = own.FScreenX;
  own.FHomeY = own.FScreenY;
  b.Sent();
  b.F.PlayerFightersStep();
  const auto sent = b.Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Code(sent[0]), 228);
}

TEST(BattleWalk, ConfusionHandsTheOwnFighterToTheProxyWhenReady) {
  TickBattle b;
  Human& own = b.F.FFighters1[0];
  b.F.FViewStage = 2;
  OwnRole->FStates[10] = 1;
  OwnRole->FStates[4] = 7;
  b.F.FLifeUpdated = 1;
  b.F.PlayerFightersStep();
  EXPECT_EQ(own.FStatus[4], 7);
  EXPECT_EQ(own.FCamp, 1);
  EXPECT_EQ(b.F.FLifeUpdated, 1);  // not ready: tried again next step
  EXPECT_TRUE(b.Sent().empty());
  own.FReadiness = 43;
  b.F.PlayerFightersStep();
  EXPECT_EQ(own.FCamp, 3);
  EXPECT_EQ(own.FSavedCamp, 1);
  EXPECT_EQ(own.FActionDone, 11);
  EXPECT_EQ(b.F.FProxyActive, 1);
  std::vector<int> codes;
  for (const std::string& r : b.Sent()) codes.push_back(Code(r));
  EXPECT_EQ(codes, (std::vector<int>{214, 222}));
}

namespace {

// Steps the own fighter onto (6, 5) of a battle of Kind holding item Item
// and returns what it sent.
std::vector<std::string> ArriveOnItem(TickBattle& B, uint16_t Item, uint8_t Charges = 0) {
  Human& own = B.F.FFighters1[0];
  B.F.FViewStage = 2;
  B.F.Cell(6, 5).ObjectKind = Item;
  B.F.Cell(6, 5).ObjectCharges = Charges;
  B.F.StartOwnMove(6, 5);
  own.FHomeX = own.FScreenX;
  own.FHomeY = own.FScreenY;
  B.Sent();
  B.F.PlayerFightersStep();
  EXPECT_EQ(own.FArrived, 1);
  return B.Sent();
}

}  // namespace

TEST(BattleWalk, Kind19PickUpGoesIntoAFreeHeroSlot) {
  ClearDotaHeroSlots();
  DotaHeroSlots[2].PlayerId = 2002;  // another hero
  DotaHeroSlots[4].PlayerId = 1001;  // the own hero: place 1 taken, place 2 free
  DotaHeroSlots[4].Items[0].ItemCode = 58000;
  {
    TickBattle b(19);
    const auto sent = ArriveOnItem(b, 30005, 7);
    // The cell report, then 0xD1 0x04, the item, x, y as 16-bit words and
    // the charges.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], std::string("\xD1\x04\x35\x75\x06\x00\x05\x00\x07", 9));
  }
  for (int s = 1; s < 6; ++s) DotaHeroSlots[4].Items[s].ItemCode = 58000;
  {
    TickBattle b(19);
    EXPECT_EQ(ArriveOnItem(b, 30005, 7).size(), 1u);  // no free slot: the report alone
  }
  ClearDotaHeroSlots();
}

TEST(BattleWalk, ItemsElsewhereArePickedUpWhileTheLoadAllows) {
  ItemCodeMap[30001] = 5;
  ItemTable[5].Weight = 20;
  struct Case {
    uint8_t Kind;
    int32_t Map;
    uint16_t Item;
    int32_t Bonus;
    bool Sends, Refused;
  } cases[] = {
      {1, 0, 30001, 20, true, false},   // 0 + 20 within 20
      {1, 0, 30001, 19, false, true},   // too heavy
      {1, 0, 58028, 50, false, false},  // never by stepping on it
      {12, 9602, 58028, 50, false, true},
      {12, 0, 30001, 19, false, true},
      {23, 0, 30001, 0, true, false},  // kind 23 takes whatever it weighs
      {13, 0, 30001, 50, false, false},
  };
  for (const Case& c : cases) {
    TickBattle b(c.Kind);
    b.F.FMapId = c.Map;
    OwnRole->FLoadBonus = c.Bonus;
    const auto sent = ArriveOnItem(b, c.Item);
    const bool took = !sent.empty() && Code(sent.back()) == 228;
    EXPECT_EQ(took, c.Sends) << int(c.Kind) << " " << c.Item << " " << c.Bonus;
    EXPECT_EQ(b.Notices(), c.Refused ? std::vector<std::string>{GB("负重不足,无法捡拾")}
                                     : std::vector<std::string>{})
        << int(c.Kind) << " " << c.Item << " " << c.Bonus;
  }
  ItemCodeMap[30001] = 0;
  ItemTable[5].Weight = 0;
}

TEST(BattleWalk, CampaignRoleSetsTheOwnRangeEveryStep) {
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  auto& entries = SceneCtrl->FBattleList2;
  entries[20] = 0xE9;  // id 1001 in entry 2, role 7 (range 4 in table B)
  entries[21] = 0x03;
  entries[24] = 7;
  for (uint8_t kind : {uint8_t(13), uint8_t(1)}) {
    TickBattle b(kind);
    Human& own = b.F.FFighters1[0];
    own.FMoveRange = 9;
    b.F.PlayerFightersStep();
    EXPECT_EQ(own.FMoveRange, kind == 13 ? 4 : 9);
    own.FMoveRange = 9;
    b.F.PlayerFightersStep();
    EXPECT_EQ(own.FMoveRange, kind == 13 ? 4 : 9);
  }
  SceneCtrl.reset();
}

TEST(BattleReadiness, SpecialRoleStateAndTheKindElevenSlowValue) {
  {
    TickBattle b;
    Human& own = b.F.FFighters1[0];
    own.FStatus[6] = 1;  // would be 1400
    OwnRole->FSpecialRoleState = 1;
    own.FState = 100;
    own.FTimer->Start();
    b.Clock->Advance(101);
    b.F.StepReadiness();
    EXPECT_EQ(own.FReadiness, 0);
    b.Clock->Advance(1);
    b.F.StepReadiness();
    EXPECT_EQ(own.FReadiness, 1);
  }
  TickBattle b(11);
  Human& own = b.F.FFighters1[0];
  own.FStatus[0] = 3;  // the value after the neili
  own.FState = 100;
  own.FTimer->Start();
  b.Clock->Advance(140);
  b.F.StepReadiness();
  EXPECT_EQ(own.FReadiness, 0);
  EXPECT_EQ(own.FStatus[5], 3);
  b.Clock->Advance(1);
  b.F.StepReadiness();
  EXPECT_EQ(own.FReadiness, 1);
}

TEST(BattleTick, UnreportedResultIsCheckedEveryStepAfterFifteenSeconds) {
  TickBattle b;
  b.F.FViewStage = 2;
  b.F.FResultCode = 3;
  b.F.FTimer2->Start();
  b.Clock->Advance(15000);
  b.F.Step();
  EXPECT_EQ(b.F.FResultCode, 3);
  b.Clock->Advance(1);
  b.F.Step();
  EXPECT_EQ(b.F.FResultCode, 1003);  // checked and reported
  // Without a result only a due decision runs the check.
  b.F.FResultCode = 0;
  b.F.FEndRules[0][1] = 1;  // the own death loses
  b.F.FFighters1[0].FDead = 1;
  b.F.Step();
  EXPECT_EQ(b.F.FResultCode, 0);
  b.F.FDecisionDue = 1;
  b.F.Step();
  EXPECT_EQ(b.F.FResultCode, 11);  // the own death, then the own camp empty
}

TEST(BattleWalk, TheMenuReopeningRepeatsTheRememberedCommandAndTheContinuousAction) {
  TickBattle b;
  Human& own = b.F.FFighters1[0];
  Human& foe = b.Battle.CampTwo(0, 100000201, 6, 5);
  b.Place(foe);
  b.F.MergeActorLists();
  b.F.FViewStage = 2;
  own.FReadiness = 43;
  // The remembered plain attack is chosen again: its range marked, nothing
  // sent until the player picks the cell; it is chosen once.
  b.F.FCmd.FRepeatDue = 1;
  b.F.FCmd.FRepeatSaved[0] = 1;
  b.F.FCmd.FRepeatSaved[1] = 2;
  b.F.PlayerFightersStep();
  EXPECT_EQ(b.F.FCmd.FCommand, 0);  // the menu is closed: not yet
  b.F.FCmd.FMenuOpen = 1;
  b.F.FCmd.FMenuLevel = 1;
  b.F.PlayerFightersStep();
  EXPECT_EQ(b.F.FCmd.FCommand, 2);
  EXPECT_EQ(b.F.FCmd.FMenuOpen, 0);
  EXPECT_EQ(b.F.FCmd.FRepeatDue, 0);
  EXPECT_EQ(b.F.Cell(6, 5).InAttackRange, 1);
  EXPECT_TRUE(b.Sent().empty());
  b.F.CancelCommand();
  // The continuous action commits on its saved cell at each reopening.
  b.F.FRepeating = 1;
  b.F.FRepeatLevel = 1;
  b.F.FRepeatChoices[0] = 2;
  b.F.FRepeatCellX = 6;
  b.F.FRepeatCellY = 5;
  b.F.FCmd.FMenuOpen = 1;
  b.F.FCmd.FMenuLevel = 1;
  b.F.PlayerFightersStep();
  std::vector<std::string> sent = b.Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Code(sent[0]), 215);
  EXPECT_EQ(own.FAction, 2);
  EXPECT_EQ(own.FAimX, 6);
  EXPECT_EQ(b.F.FRepeating, 1);
  EXPECT_EQ(own.FReadiness, 0);  // the next one waits for the gauge
  b.F.PlayerFightersStep();
  EXPECT_TRUE(b.Sent().empty());
  // A saved cell out of reach ends the repetition instead of leaving the
  // command chosen without marks.
  own.FAction = 0;
  own.FReadiness = 43;
  b.F.FRepeatCellX = 15;
  b.F.FCmd.FMenuOpen = 1;
  b.F.FCmd.FMenuLevel = 1;
  QueuedNotices().clear();
  b.F.PlayerFightersStep();
  EXPECT_TRUE(b.Sent().empty());
  EXPECT_EQ(b.F.FRepeating, 0);
  EXPECT_EQ(b.F.FCmd.FCommand, 0);
  EXPECT_EQ(b.Notices(), std::vector<std::string>{GB("取消连续动作")});
}
