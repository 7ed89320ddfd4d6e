// Roaming creatures: noticing, the server's orders, chasing, catching and
// releasing, on the effect fixture's scene (map 1201, own man 1001 at
// (100, 100)).
#include <gtest/gtest.h>

#include "scene/Mirt_EventClass.h"
#include "scene/Mirt_EventObj.h"
#include "net/wb_netcommon.h"
#include "platform/tick_clock.h"
#include "scene/Mirt_Draw.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "engine/wb_file.h"
#include "platform/files.h"
#include "testkit/data_folder.h"
#include "testkit/effect_fixture.h"
#include "testkit/own_man.h"
#include "testkit/wire_frames.h"
#include "testkit/hunter_fixture.h"
#include "world/wb_hunter.h"
#include "world/wb_man.h"

namespace {

// The constructor sets FQuietTick 3000 ms back, here to 47000, and the quiet time lasts 10000 ms.
// That leaves 7 s for a new creature: at 56999 only 9999 ms have passed, at 57000 the full 10000.
TEST_F(HunterTest, ANewCreatureIsQuietForSevenSeconds) {
  TickClock = 50000;
  Twb_Hunter& h = Hunter(150, 150);
  TickClock = 56999;
  // A refusal for the quiet time doesn't start the wait between checks; otherwise the call one
  // millisecond later would fail too.
  EXPECT_FALSE(h.CanNotice());
  TickClock = 57000;
  EXPECT_TRUE(h.CanNotice());
  h.Notice();
  EXPECT_EQ(h.FState, 3);
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Notice(0)});
  // The next check comes only after 2 s.
  TickClock = 59000;
  EXPECT_FALSE(h.CanNotice());
}

TEST_F(HunterTest, OnTheFastMapsCreaturesThinkSoonerAndAreQuietBriefly) {
  Own().NowMap = 10620;
  Twb_Hunter& h = Hunter(150, 150);
  // The fixed 1000 replaces the random think interval, so leaving state 0 after 401 ms can only
  // come from the map's shorter wait.
  h.FThinkInterval = 1000;
  h.FStateTick = TickClock;
  TickClock += 400;
  h.Tick();
  EXPECT_EQ(h.FState, 0);
  TickClock += 1;
  h.Tick();
  EXPECT_NE(h.FState, 0);  // it thinks for 400 ms
  h.FState = 0;
  // Clearing the check tick keeps the wait between checks from refusing, which leaves the quiet
  // time as the only thing tested.
  h.FNoticeCheckTick = 0;
  // Here the quiet time is 300 ms instead of 10000, and its bound is inclusive: 299 is refused,
  // 300 passes.
  h.FQuietTick = TickClock - 299;
  EXPECT_FALSE(h.CanNotice());
  h.FQuietTick = TickClock - 300;
  EXPECT_TRUE(h.CanNotice());
  // Elsewhere the encounter switch does the same.
  Own().NowMap = 1201;
  // The clock and FQuietTick stay as they were, so the same 300 ms that passed on map 10620 are
  // too short on 1201 until the switch is set.
  h.FNoticeCheckTick = 0;
  EXPECT_FALSE(h.CanNotice());
  HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>();
  HighLevelSkill->FEncounterSwitch = 1;
  EXPECT_TRUE(h.CanNotice());
}

TEST_F(HunterTest, AWindowFromFiveToFiveShowsTheCreatureAtFiveOnly) {
  Twb_Hunter& h = Hunter();
  h.FWindowStart[3] = h.FWindowEnd[3] = 5;
  std::string shown;
  // FDoubleHour runs from 0 to 11, and each hour adds one digit. Both ends of the window count, so
  // 5 to 5 gives a single 1 at index 5.
  for (int hour = 0; hour < 12; ++hour) {
    SceneCtrl->FDoubleHour = uint8_t(hour);
    h.ApplyTimeWindow();
    shown += char('0' + h.FVisible);
  }
  EXPECT_EQ(shown, "000001000000");
  // A start of 255 decides alone: the end is still 5 and the creature shows at hour 11.
  h.FWindowStart[3] = 255;  // no window
  h.ApplyTimeWindow();
  EXPECT_EQ(h.FVisible, 1);
}

TEST_F(HunterTest, AfterAReleaseItNoticesAgainOnlyAfterItsQuietTime) {
  Twb_Hunter& h = Hunter(150, 150);
  const uint32_t ordered = TickClock;
  // The order to chase the own man restarts the quiet time at once. The later release doesn't
  // restart it, so the 10000 ms below count from here, not from the release 3000 ms later.
  HunterManager->ApplyOrder(0, 1, 1001);
  ASSERT_EQ(h.FState, 4);
  EXPECT_EQ(h.FQuietTick, ordered);
  Own().PlaceAt(1100, 150, 0);  // 950 pixels away
  TickClock += 3000;
  h.Tick();
  EXPECT_EQ(h.FState, 1);
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Release(0)});
  // The man is back in reach, so only the quiet time can still refuse.
  Own().PlaceAt(160, 160, 0);
  TickClock = ordered + 9999;
  EXPECT_FALSE(h.CanNotice());
  TickClock = ordered + 10000;
  EXPECT_TRUE(h.CanNotice());
  // Released, it repeats its release every 4 s until an order comes.
  TickClock += 4001;
  // By now 11001 ms have passed since the release, yet one tick sends one repeat, not one for each
  // 4 s gone by.
  h.Tick();
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Release(0)});
}

TEST_F(HunterTest, ACatchSendsTheOtherChaserHomeWithItsOwnRelease) {
  Twb_Hunter& a = Hunter(120, 120);
  Twb_Hunter& b = Hunter(600, 400);
  HunterManager->ApplyOrder(0, 1, 1001);
  HunterManager->ApplyOrder(1, 1, 1001);
  // Creature b is moved off its home (600, 400), so that its return shows in its position.
  b.FPosX = 400;
  b.FPosY = 300;
  TakeRequests();
  a.Tick();  // 28 pixels from the own man
  EXPECT_EQ(a.FState, 5);
  EXPECT_EQ(HunterManager->FCaughtId, 0);
  ASSERT_EQ(SceneCtrl->FEffects.size(), 1u);
  EXPECT_EQ(SceneCtrl->FEffectSources[0].Id, 40);
  // All this happens within a's tick: b is put home without a tick of its own. The catch adds no
  // request for a, so b's release is the only one.
  EXPECT_EQ(b.FState, 1);
  EXPECT_EQ(b.FPosX, 600);
  EXPECT_EQ(b.FPosY, 400);
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Release(1)});
}

TEST_F(HunterTest, AChaseIgnoresBlockedCells) {
  SceneCtrl->FSceneMode = TSceneMode::OpenMap;
  ScopedDataFolder data;
  Files::ForceDirectories(DataFolder + "pic");
  MirtDraw = std::make_unique<TMirt_Draw>();  // no ground: every cell is blocked
  Twb_Hunter& h = Hunter(400, 100);
  Own().PlaceAt(100, 100, 0);
  HunterManager->ApplyOrder(0, 1, 1001);
  ASSERT_EQ(h.FState, 4);
  // The target is set by hand, so the step doesn't depend on a path search over blocked ground.
  h.FTargetX = 200;  // straight toward him
  h.FTargetY = 100;
  h.FWalkStart = TickClock;
  TickClock += 200;  // 33 pixels at 330
  h.Tick();
  EXPECT_EQ(h.FPosX, 368);
  EXPECT_EQ(h.FPosY, 100);
  // A wandering creature stops at the same cells.
  h.FState = 2;
  // The new walk starts where the chase step ended. At 200 pixels per 2000 ms it would cover 20
  // pixels and reach 348; the blocked cell keeps it at 368 and ends the walk.
  h.FStartX = h.FPosX;
  h.FWalkStart = TickClock;
  TickClock += 200;
  h.Tick();
  EXPECT_EQ(h.FPosX, 368);
  EXPECT_EQ(h.FState, 0);
}

TEST_F(HunterTest, ANoticedCreatureWithoutAnswerIsIdleAfterFourSeconds) {
  Twb_Hunter& h = Hunter();
  h.Notice();
  // The bound is exclusive: at exactly 4000 ms it still waits in state 3.
  TickClock += 4000;
  h.Tick();
  EXPECT_EQ(h.FState, 3);
  TickClock += 1;
  h.Tick();
  EXPECT_EQ(h.FState, 0);
}

TEST_F(HunterTest, AChasedManWhoLeavesTheMapEndsTheChase) {
  Twb_Hunter& h = Hunter();
  wb_Mans->AddMan(2002);
  wb_Mans->GetMan(wb_Mans->IndexOf(2002))->PlaceAt(500, 300, 0);
  HunterManager->ApplyOrder(0, 1, 2002);
  ASSERT_EQ(h.FState, 4);
  EXPECT_EQ(h.FTargetManId, 2002);
  // RemoveMan destroys the man object. The next tick looks up 2002, finds nobody and clears both
  // the state and the id.
  wb_Mans->RemoveMan(2002);
  TickClock += 100;
  h.Tick();
  EXPECT_EQ(h.FState, 0);
  EXPECT_EQ(h.FTargetManId, 0);
  HunterManager->ApplyOrder(0, 1, 3003);  // nobody on the map: nothing
  EXPECT_EQ(h.FState, 0);
}

TEST_F(HunterTest, OrdersAndTheReset) {
  Twb_Hunter& h = Hunter();
  // Without a window, the reset can show the creature again whatever the hour.
  h.FWindowStart[3] = 255;
  HunterManager->ApplyOrder(0, 2, 0);
  EXPECT_EQ(h.FState, 6);
  HunterManager->ResetAll();
  EXPECT_EQ(h.FState, 6);  // a reset keeps the busy creature
  HunterManager->ApplyOrder(0, 0, 0);
  EXPECT_EQ(h.FState, 7);
  EXPECT_EQ(h.FVisible, 0);
  h.FPosX = 900;
  HunterManager->ResetAll();
  EXPECT_EQ(h.FState, 0);
  EXPECT_EQ(h.FPosX, 300);  // back home
  EXPECT_EQ(h.FVisible, 1);
  h.FPosX = 700;
  HunterManager->ApplyOrder(0, 4, 0);
  EXPECT_EQ(h.FPosX, 300);
  HunterManager->ApplyOrder(0, 1, 1001);
  EXPECT_EQ(h.FFrameInterval, 90);
  // The clock hasn't moved since the chase order, so this is the tick that order set; order 3 must
  // set it anew.
  const uint32_t before = h.FQuietTick;
  TickClock += 50;
  HunterManager->ApplyOrder(0, 3, 0);
  EXPECT_EQ(h.FState, 0);
  EXPECT_EQ(h.FQuietTick, before + 50);  // it was chasing the own man
  EXPECT_EQ(h.FFrameInterval, 120);
  HunterManager->ApplyOrder(9, 2, 0);  // no such creature
  EXPECT_EQ(h.FState, 0);
}

TEST_F(HunterTest, ServerOrdersTakeTheWholeManIdAndSkipATrailingPart) {
  Twb_Hunter& a = Hunter();
  Twb_Hunter& b = Hunter();
  wb_Mans->AddMan(70000);
  // 70000 cut to 16 bits is 4464. With that man on the map too, a shortened id would find a real
  // man and show up as the wrong target.
  wb_Mans->AddMan(70000 & 0xFFFF);
  // Creature 0: chase 70000; creature 1: a record cut short.
  StageCtrl->OnBountyStates(Hex("00 00 01") + IntToLEBytes4(70000) + Hex("01 00 01 70"));
  // A whole record takes 7 bytes: creature, order and a four-byte man id. The second has only 4,
  // so creature 1 gets no order.
  EXPECT_EQ(a.FState, 4);
  EXPECT_EQ(a.FTargetManId, 70000);
  EXPECT_EQ(b.FState, 0);
  // The next message names only the creature; the man to chase comes from FOwnId.
  StageCtrl->FOwnId = 1001;
  StageCtrl->OnBountyTaken(Hex("01 00 05"));
  EXPECT_EQ(b.FState, 4);
  EXPECT_EQ(b.FTargetManId, 1001);
  StageCtrl->OnClockValues(std::string(8, '\0'));
  EXPECT_EQ(a.FState, 0);
  EXPECT_EQ(b.FState, 0);
}

TEST_F(HunterTest, PlacementsTakeCellsByMode) {
  THunterPlacement p;
  p.EventObject = 12;
  p.NpcId = 201;
  p.CellX = 3;
  p.CellY = 4;
  p.WindowStart[3] = 255;
  // Two equal placements show that the id is the index in the list, not part of the record.
  EventPack->FHunterPlacements = {p, p};
  for (auto [mode, cell] : {std::pair{TSceneMode::OpenMap, 48}, {TSceneMode::Town, 20},
                            {TSceneMode::Battle, 0}}) {
    SceneCtrl->FSceneMode = mode;
    HunterManager->Clear();
    HunterManager->LoadMapHunters();
    ASSERT_EQ(HunterManager->FUsedCount, 2);
    const Twb_Hunter& h = *HunterManager->GetHunter(1);
    EXPECT_EQ(h.FHunterId, 1);
    EXPECT_EQ(h.FEventObject, 12);
    // Cell 3 gives 144 on the open map, 60 in town and 0 in battle.
    EXPECT_EQ(h.FPosX, 3 * cell);
    EXPECT_EQ(h.FHomeY, 4 * cell);
    EXPECT_EQ(h.FVisible, 1);
  }
}

}  // namespace
