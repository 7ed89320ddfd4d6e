// The scene tick: what a pending map change holds back, regeneration and
// the timed cursor actions, the camera and event objects of the map modes.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/F_IniUnit.h"
#include "net/wb_netcommon.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/tick_clock.h"
#include "role/effect_manager.h"
#include "role/notice_answers.h"
#include "role/wb_role.h"
#include "scene/wb_particles.h"
#include "skills/advanced/HighLevelSkill.h"
#include "skills/windows/DrillWugon.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"
#include "testkit/chat_window.h"
#include "testkit/effect_fixture.h"
#include "testkit/own_man.h"
#include "testkit/own_ship_fixture.h"
#include "testkit/scene_tick_fixture.h"
#include "testkit/ship_panel_fixture.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"
#include "world/wb_party.h"

namespace {

TEST_F(SceneTick, APendingChangeHoldsTheClockManagersAndEffectsBack) {
  Scene.SetGameClockExact(8 * 3);
  Scene.FSceneChangePending = 1;
  Scene.FPendingTime = TickClock;
  Scene.FEffectCount = 1;
  ASSERT_TRUE(ParticleSystem);
  ParticleSystem->Clear();
  ParticleSystem->AddParticle(1, 1, -250, ParticleTime(), {0, 0, 0});  // due at once
  Twb_NPC& npc = *NPCManager->GetNpc(NPCManager->AddNpc(1, 1, ""));
  npc.FVisible = 1;  // a standing NPC steps its frame when ticked
  // This is also past the 20000 ms time-out, so the tick calls RechangeScene first; the checks
  // below need the change to be still held after that call.
  TickClock += 150000;  // two ke
  Scene.Tick();
  EXPECT_EQ(npc.FFrame, 0);
  EXPECT_EQ(wb_Mans->FTicks, 0);
  EXPECT_EQ(MapCtrl->FCenterX, 0);  // the view did not follow
  EXPECT_EQ(Scene.FKe, 0);  // the clock was not updated
  // Tick updates the particles before it returns for the pending change, which is why they move
  // while the managers stand still.
  EXPECT_EQ(ParticleSystem->List().at(0).State, 5);  // the particles still run: the shell rises
  ParticleSystem->Clear();
  // Once the map is entered and arrived at, all of it runs.
  Scene.FSceneChangePending = 0;
  // TickClock has not moved since the held tick: the clock catches up both ke at once, while the
  // NPC steps a single frame.
  Scene.Tick();
  EXPECT_EQ(npc.FFrame, 1);
  EXPECT_EQ(wb_Mans->FTicks, 1);
  EXPECT_EQ(Scene.FKe, 2);
}

TEST_F(SceneTick, TimedEffectsCountDownOnceASecondEvenWhileAMapChangeIsPending) {
  // The effects run on this clock and not on TickClock, which stays where it is throughout the
  // test.
  ScopedTestClock clock;
  MakeChatWindow();
  EffectManager = std::make_unique<TEffectManager>();
  // The effect list (93 2/2, kind 1): effect 31, shown, 2500 ms, three values.
  TNetCommon_Write w;
  w.WriteByte(1);
  w.WriteByte(1);
  w.WriteLongWord(31);
  w.WriteByte(0);
  // The length is given because the zero bytes would otherwise end the string. Lowest byte first,
  // C4 09 is 0x09C4 = 2500.
  w.FData += std::string("\xC4\x09\0\0\0\0\0\0", 8);  // 2500, 64-bit
  for (int i = 0; i < 3; ++i) w.WriteLongWord(0);
  RecvEffectList(w.FData);
  ASSERT_NE(EffectManager->FindEffect(31), nullptr);
  Scene.FSceneChangePending = 1;
  Scene.FPendingTime = TickClock;
  Scene.Tick();
  // The first tick already takes off a whole second, 2500 - 1000; the next is due 1000 ms later,
  // so 999 ms change nothing.
  EXPECT_EQ(EffectManager->FindEffect(31)->FParams.Remaining, 1500);
  clock->Advance(999);
  Scene.Tick();
  EXPECT_EQ(EffectManager->FindEffect(31)->FParams.Remaining, 1500);
  clock->Advance(1);
  Scene.FSceneChangePending = 0;
  Scene.Tick();
  EXPECT_EQ(EffectManager->FindEffect(31)->FParams.Remaining, 500);
  clock->Advance(1000);
  Scene.Tick();
  // With 500 ms left, the next whole second uses the effect up, and it is removed from the manager
  // instead of staying at zero.
  EXPECT_EQ(EffectManager->FindEffect(31), nullptr);
  EffectManager.reset();
  FreeChatWindow();
}

// The practice window, recording the presses the tick gives it.
class PressedDrill : public TDorv_DrillWugon {
public:
  // The base method is not called, so a press leaves FIdle as the case set it.
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override {
    Presses.push_back({Shift, X, Y});
  }
  std::vector<std::array<int32_t, 3>> Presses;
};

TEST_F(SceneTick, APracticeLeftForTheGameTableMenuIsClickedAgainOnceItCameBack) {
  auto drill = std::make_unique<PressedDrill>();
  // The global takes ownership in the next line; this reference stays good until DrillWugon is
  // reset at the end.
  PressedDrill& d = *drill;
  DrillWugon = std::move(drill);
  d.FClickX = 120;
  d.FClickY = 96;
  // A press needs FActionMode 1 and FIdle 0 together; the other rows each break one of the two
  // conditions.
  struct Case {
    uint8_t Mode, Idle;
    size_t Presses;
  } cases[] = {{1, 0, 1}, {1, 1, 0}, {0, 0, 0}, {2, 0, 0}};
  for (const Case& c : cases) {
    d.Presses.clear();
    MouseCursor->FActionMode = c.Mode;
    d.FIdle = c.Idle;
    Scene.Tick();
    // The bytes are cast to int, as a uint8_t would be printed as a character.
    ASSERT_EQ(d.Presses.size(), c.Presses) << int(c.Mode) << " " << int(c.Idle);
    if (c.Presses) {
      EXPECT_EQ(d.Presses[0], (std::array<int32_t, 3>{0, 120, 96}));
    }
  }
  DrillWugon.reset();
}

TEST_F(SceneTick, TheArrivalTimeoutRunsTheClientsOwnArrival) {
  StageCtrl = std::make_unique<Twb_StageCtrl>();
  SceneCtrl.reset(new Twb_SceneCtrl);  // the arrival handler works on the one controller
  SceneCtrl->FAwaitArrival = 1;
  SceneCtrl->FEnterTime = TickClock;
  SceneCtrl->FSceneMode = TSceneMode::Town;
  // Exactly 20000 ms is not yet late; the time-out takes the 20001st.
  TickClock += 20000;
  SceneCtrl->Tick();
  EXPECT_EQ(SceneCtrl->FAwaitArrival, 1);
  TickClock += 1;
  SceneCtrl->Tick();
  EXPECT_EQ(SceneCtrl->FAwaitArrival, 0);
  // The first tick returned early and counted nothing. In the second the arrival clears the flag
  // before Tick tests it, so the managers run at once.
  EXPECT_EQ(wb_Mans->FTicks, 1);  // the same tick goes on with the managers
  SceneCtrl.reset();
  StageCtrl.reset();
}

// The growth is Elapsed x Max / 15000, rounded down: 1500 x 995 gives 99, 20 x 749 gives 0 and 20
// x 750 gives 1. At exactly 15000 the action is neither over nor still regenerating, so the value
// stays 0.
TEST_F(SceneTick, ShapeSixtyRegeneratesATenthPerFifteenHundredMs) {
  Scene.FTimedAction = 1;
  MouseCursor->FShape = 60;
  struct Case {
    uint32_t Elapsed;
    int32_t Max, Value;
  } cases[] = {{1500, 1000, 100}, {1500, 995, 99}, {20, 749, 0}, {20, 750, 1}, {14999, 400, 399}, {15000, 400, 0}};
  for (const Case& c : cases) {
    // Back to 0 for each case, because a tick adds its growth to the value already there.
    SetFour(0, c.Max);
    Scene.FTimedActionTime = TickClock - c.Elapsed;
    Scene.Tick();
    EXPECT_EQ(OwnRole->FJing, c.Value) << c.Elapsed << " " << c.Max;
    EXPECT_EQ(OwnRole->FNeili, c.Value) << c.Elapsed << " " << c.Max;
  }
  // Locked by hand so that the unlocking by the time-up can be seen.
  MouseCursor->SetLocked(true);
  // Past the limit the cursor's time-up runs instead and ends the action.
  SetFour(0, 1000);
  Scene.FTimedActionTime = TickClock - 15001;
  Scene.Tick();
  EXPECT_FALSE(MouseCursor->FLocked);
  EXPECT_EQ(OwnRole->FJing, 0);
  EXPECT_EQ(Scene.FTimedAction, 0);
}

TEST_F(SceneTick, ARunningPracticeStepsItsNotesEveryFiveSeconds) {
  Scene.FTimedAction = 1;
  MouseCursor->FShape = 47;
  // Shape 47 lasts 360000 ms here, with no quick work and no special window open, so the tick goes
  // to PracticeTick and not to the time-up.
  Scene.FTimedActionTime = TickClock - 6000;  // well within the practice's time
  // For this shape the field counts the notes, while TimedActionLimit reads the same field as a
  // length in ms for shape 53.
  MouseCursor->FTimedDuration = 3;
  MouseCursor->FPracticeNoteTime = TickClock - 5000;
  Scene.Tick();
  EXPECT_EQ(MouseCursor->FTimedDuration, 3);  // 5000 ms are not yet more than 5000
  TickClock += 1;
  Scene.Tick();
  EXPECT_EQ(MouseCursor->FTimedDuration, 4);
  EXPECT_EQ(MouseCursor->FPracticeNoteTime, TickClock);
  EXPECT_EQ(Scene.FTimedAction, 1);
}

TEST_F(SceneTick, InnRestGrowsAllFourWithoutOverflow) {
  InnRestStarted = InnRestRunning = 1;
  SetFour(0, 2000000000);
  // SetFour has cut 2000000000 to 16 bits, so these two get a maximum that fits. Half of the 15000
  // ms then gives 7500 x 60000 / 15000 = 30000.
  OwnRole->FMaxJing = OwnRole->FMaxShen = 60000;
  Scene.FRegenTime = TickClock - 7500;
  Scene.Tick();
  EXPECT_EQ(OwnRole->FJing, 30000);
  EXPECT_EQ(OwnRole->FShen, 30000);
  EXPECT_EQ(InnRestRunning, 1);
  // FQi stands at 1000000000 after the first tick and would grow past 3000000000, more than 32
  // signed bits hold; the sum is made in 64 bits and capped at the maximum. The growth comes
  // before the end check, so this last tick still fills the values.
  Scene.FRegenTime = TickClock - 15001;
  Scene.Tick();
  EXPECT_EQ(OwnRole->FQi, 2000000000);
  EXPECT_EQ(InnRestRunning, 0);
}

TEST_F(SceneTick, TimedActionLimits) {
  struct Case {
    int32_t Shape;
    bool Quick, SpecialArts;
    uint32_t Limit;
  } cases[] = {{47, false, false, 360000}, {47, true, false, 180000}, {47, true, true, 4321},
               {65, false, false, 1200000}, {65, true, false, 600000}, {65, false, true, 4321},
               {67, true, false, 450000},  {48, true, false, 2500},   {102, false, false, 10000},
               {1, false, false, 5000}};
  HeadlessApp app;
  // The quick-work flag is read from Form1 and counts as off when there is no form.
  Form1 = std::make_unique<TForm1>(app, std::vector<std::string>{});
  for (const Case& c : cases) {
    SpWugonOpen = c.SpecialArts;
    SpWugonProcessTime = 4321;
    Form1->FQuickWork = c.Quick;
    EXPECT_EQ(Twb_SceneCtrl::TimedActionLimit(c.Shape), c.Limit) << c.Shape << " " << c.Quick;
  }
  // The fixture does not put these two back, and left set they would change the limits in later
  // tests.
  SpWugonOpen = false;
  SpWugonProcessTime = 0;
  Form1.reset();
}

TEST_F(SceneTick, ReadingWithTheOilChosenThroughTheDialogEndsAfterTwoMinutes) {
  OKCancelForm = std::make_unique<Twb_OKCancelForm>();
  for (const uint8_t oil : {0, 1}) {
    OKCancelForm->FLearnPointWaiver = oil;
    Scene.FTimedAction = 1;
    MouseCursor->FShape = 65;
    // One ms over the 120000 of the oil but far below the 1200000 without it, so the flag alone
    // decides whether the action ends.
    Scene.FTimedActionTime = TickClock - 120001;
    Scene.Tick();
    EXPECT_EQ(Scene.FTimedAction, oil ? 0 : 1) << int(oil);
  }
  OKCancelForm.reset();
}

// The own man gathering with the axe over a tree, on a map of the map modes
// with the request builder on a connection.
class GatheringTick : public EffectFixture {
protected:
  GatheringTick() {
    MouseCursor = std::make_unique<Twb_Cursor>();
    MirtWork = std::make_unique<TMirt_Work>();
    OwnRole->FJing = 100;
    OwnRole->FWorkTool = 45010;
    OwnRole->FWorkState = 5;
    MirtWork->FWorkKind = 1;
    MouseCursor->SetShape(22);
  }
  ~GatheringTick() override {
    MirtWork.reset();
    MouseCursor.reset();
  }
  // The gathering requests (code 90) sent in the next 8 s of ticks.
  size_t WorkRequestsIn8Seconds() {
    TakeRequests();
    Tick();
    TickClock += 8001;
    Tick();
    size_t n = 0;
    for (const std::string& r : TakeRequests()) n += !r.empty() && uint8_t(r[0]) == 90;
    return n;
  }
};

TEST_F(GatheringTick, AMemberWhoIsNotTheLeaderGathersNothingUntilHeLeadsOrLeaves) {
  Twb_Group& team = PutTeam(99, {1001});
  // The tick returns at the leader check and never reaches WorkTick, so nothing is sent and the
  // work state is not touched.
  EXPECT_EQ(WorkRequestsIn8Seconds(), 0u);
  EXPECT_EQ(MouseCursor->FShape, 22) << "his work stands, it is not ended";
  // The group is changed in place through the reference, so the next tick already sees the own man
  // as leader.
  team.FLeaderId = 1001;
  EXPECT_EQ(WorkRequestsIn8Seconds(), 1u);
  GroupManager->Clear();
  EXPECT_EQ(WorkRequestsIn8Seconds(), 1u);
}

TEST_F(SceneTick, UnderWayTheViewFollowsTheShipOrTheOwnManOnTheDeck) {
  Scene.FMapNo = 9804;
  Scene.FSceneMode = TSceneMode::OpenMap;
  Twb_Man& own = PutOwnMan(9804, 480, 320, 7);
  own.FLastDestX = 900;
  own.FLastDestY = 700;
  OwnRole->FBoatId = 2002;  // aboard another captain's ship
  SetVoyage(2002, true, false);
  PutOwnShip(2002, 3, 2000, 1500);
  ScopedShipPanel panel(0);
  struct Case {
    uint8_t Steered, OnDeck;
    int32_t CenterX;
  } cases[] = {{0, 0, 480}, {1, 0, 2000}, {1, 1, 900}};
  for (const Case& c : cases) {
    panel.SetAnchored(c.Steered);
    SetVoyage(2002, true, c.OnDeck);
    Scene.Tick();
    EXPECT_EQ(MapCtrl->FCenterX, c.CenterX) << int(c.Steered) << int(c.OnDeck);
  }
  // The captain in harbour is followed himself.
  SetVoyage(7, false, false);
  Scene.Tick();
  EXPECT_EQ(MapCtrl->FCenterX, 480);
  // A walk on the deck: the view goes along with the man, not with the ship.
  SetVoyage(2002, true, true);
  own.SeaWalkTo(1300, 700);
  for (int i = 0; i < 3; ++i) {
    TickClock += 500;
    const int32_t before = own.FLastDestX;
    Scene.Tick();
    EXPECT_GT(own.FLastDestX, before) << i;
    EXPECT_LT(own.FLastDestX, 1300) << i;
    EXPECT_EQ(MapCtrl->FCenterX, own.FLastDestX) << i;
    EXPECT_EQ(MapCtrl->FCenterY, own.FLastDestY) << i;
  }
  FreeShipPanel();
  FreeBoatManager();
}

TEST_F(SceneTick, NoOwnManBetweenMapsAndTheSeaZoneEditorTickNothingOfTheMap) {
  // The man list itself stays, so it and the NPCs still tick; the map part then returns before the
  // view is moved.
  wb_Mans->MyRole = nullptr;
  Twb_NPC& npc = *NPCManager->GetNpc(NPCManager->AddNpc(1, 1, ""));
  npc.FVisible = 1;
  TickClock += 1000;
  Scene.Tick();
  EXPECT_EQ(wb_Mans->FTicks, 1);
  EXPECT_EQ(npc.FFrame, 1);
  EXPECT_EQ(MapCtrl->FCenterX, 0);  // the view did not follow
  // This mode is not a map mode and has no branch of its own in Tick, so both counters keep the 1
  // from the tick before.
  Scene.FSceneMode = TSceneMode::SeaZoneEditor;
  TickClock += 1000;
  Scene.Tick();
  EXPECT_EQ(wb_Mans->FTicks, 1);
  EXPECT_EQ(npc.FFrame, 1);
}

}  // namespace
