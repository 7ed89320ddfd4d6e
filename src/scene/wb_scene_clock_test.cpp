// The game clock, the day light, the lightning, the music kind and the world
// origin of the scene controller.
#include <gtest/gtest.h>

#include "engine/SarnSound.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "testkit/effect_fixture.h"
#include "testkit/own_man.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"

namespace {

class SceneClock : public ::testing::Test {
protected:
  SceneClock() { TickClock = 10000000; }
  ~SceneClock() override {
    TickClock = 0;
    GameKe = 0;
    NPCManager.reset();
    wb_Mans.reset();
  }
  // The scene at game time Ke (received now) on Map in Mode.
  void At(uint32_t Ke, uint16_t Map = 1300, TSceneMode Mode = TSceneMode::Town) {
    Scene.FMapNo = Map;
    Scene.FSceneMode = Mode;
    Scene.SetGameClockExact(int32_t(Ke));
    Scene.UpdateClock();
    Scene.UpdateDayLight();
  }
  Twb_SceneCtrl Scene;
};

TEST_F(SceneClock, TheClockSplitsIntoCalendarAndRunsOnAtMostThreeKe) {
  Scene.SetGameClock(101);
  EXPECT_EQ(GameKe, 100u);
  EXPECT_EQ(Scene.FClockBase, TickClock - 75000);
  EXPECT_EQ(Scene.FDay, 1);
  EXPECT_EQ(Scene.FDoubleHour, 0);
  EXPECT_EQ(Scene.FKe, 5);

  Scene.SetGameClockExact(34560 + 2880 * 2 + 96 * 3 + 8 * 5 + 6);
  Scene.UpdateClock();
  EXPECT_EQ(Scene.FYear, 1);
  EXPECT_EQ(Scene.FMonth, 2);
  EXPECT_EQ(Scene.FDay, 3);
  EXPECT_EQ(Scene.FDoubleHour, 5);
  EXPECT_EQ(Scene.FKe, 6);

  struct Case {
    uint32_t Elapsed;
    uint8_t Ke;
  } cases[] = {{74999, 0}, {75000, 1}, {149999, 1}, {224999, 2}, {225000, 3}, {10000000, 3}};
  for (const Case& c : cases) {
    Scene.SetGameClockExact(0);
    TickClock += c.Elapsed;
    Scene.UpdateClock();
    EXPECT_EQ(Scene.FKe, c.Ke) << c.Elapsed;
  }
}

TEST_F(SceneClock, ANegativeExactClockIsIgnored) {
  Scene.SetGameClockExact(500);
  const uint32_t base = Scene.FClockBase;
  TickClock += 1000;
  Scene.SetGameClockExact(-1);
  EXPECT_EQ(GameKe, 500u);
  EXPECT_EQ(Scene.FClockBase, base);
}

TEST_F(SceneClock, TheDayMinuteCountsOnPastMidnightUntilTheClockIsStoredAgain) {
  Scene.SetGameClockExact(95);  // the last ke of the day: minute 1425
  EXPECT_EQ(Scene.GetDayMinute(), 1425);
  TickClock += 225000;  // 45 game minutes later
  EXPECT_EQ(Scene.GetDayMinute(), 1470);
  Scene.SetGameClockExact(96 + 2);
  EXPECT_EQ(Scene.GetDayMinute(), 30);
}

TEST_F(SceneClock, TheDoubleHourAndKeTellTheCharacters) {
  NPCManager = std::make_unique<Twb_NPCManager>();
  PutOwnMan(3313);
  // NPC 13009 shows at the start of its window (double-hour 8); NPC 38536
  // of map 3313 is shown only in ke 1-3 of double-hour 0.
  Twb_NPC& windowed = *NPCManager->GetNpc(NPCManager->AddNpc(1, 13009, ""));
  windowed.FWindowStart[3] = 8;
  windowed.FWindowEnd[3] = 9;
  Twb_NPC& keNpc = *NPCManager->GetNpc(NPCManager->AddNpc(2, 38536, ""));
  At(8 * 7 + 7, 3313);  // double-hour 7
  keNpc.FVisible = 1;
  EXPECT_EQ(windowed.FVisible, 0);
  TickClock += 75000;  // the next ke, double-hour 8
  Scene.UpdateClock();
  EXPECT_EQ(windowed.FVisible, 1);
  EXPECT_EQ(keNpc.FVisible, 0);
  keNpc.FVisible = 1;
  Scene.FMapNo = 1300;  // on other maps the ke is not told
  TickClock += 75000;
  Scene.UpdateClock();
  EXPECT_EQ(keNpc.FVisible, 1);
}

TEST_F(SceneClock, DayLightByHourAndBlendAtTheEnds) {
  At(8 * 6 + 3);
  EXPECT_EQ(Scene.FAmbientLight, 72);
  EXPECT_EQ(Scene.FTint, 0);
  // At the start of double-hour 0 the light is halfway from double-hour
  // 11: (22 + 26) / 2, and so is each tint part.
  At(96);
  EXPECT_EQ(Scene.FAmbientLight, 24);
  EXPECT_EQ(Scene.FTint, 2 * 32 + 5);  // green (3 + 2) / 2, blue 5
  // At the end of ke 0 it is this double-hour's own.
  TickClock += 74999;
  Scene.UpdateDayLight();
  EXPECT_EQ(Scene.FAmbientLight, 22);
  // Ke 7 of double-hour 8 ends halfway to double-hour 9.
  At(8 * 8 + 7);
  EXPECT_EQ(Scene.FAmbientLight, 64);
  TickClock += 75000;
  Scene.UpdateDayLight();
  EXPECT_EQ(Scene.FAmbientLight, (64 + 58) / 2);
  EXPECT_EQ(Scene.FTint, ((2 + 1) / 2) * 2048);
}

TEST_F(SceneClock, WhichMapsFollowTheDayLight) {
  struct Case {
    uint16_t Map;
    TSceneMode Mode;
    int32_t Light;
  } cases[] = {
      {1300, TSceneMode::Town, 72},     // a day-light map
      {1234, TSceneMode::Town, 64},     // a scene map
      {9605, TSceneMode::HqMap, 64},    // headquarters maps 9601-9613 are lit
      {1000, TSceneMode::OpenMap, 72},  // every ground map follows the day
      {21500, TSceneMode::Town, 72},    // home maps
      {1300, TSceneMode::DiceTable, 64},
  };
  for (const Case& c : cases) {
    At(8 * 6 + 3, c.Map, c.Mode);
    EXPECT_EQ(Scene.FAmbientLight, c.Light) << c.Map;
  }
  EXPECT_TRUE(Twb_SceneCtrl::IsDayLightMap(2864));
  EXPECT_FALSE(Twb_SceneCtrl::IsDayLightMap(2865));
  EXPECT_FALSE(Twb_SceneCtrl::IsDayLightMap(3));
}

TEST_F(SceneClock, LightningFlashesOnSingleTicksThenPausesWithThunder) {
  At(8 * 6 + 3);
  Scene.FThunder = 1;
  Scene.FThunderTime = TickClock;
  RandSeed = 12345;
  int flashes = 0;
  for (int tick = 0; tick < 400 && Scene.FThunderCount < 30; ++tick) {
    TickClock += 20;
    Scene.UpdateDayLight();
    if (Scene.FAmbientLight == 78) {
      ++flashes;
      EXPECT_EQ(Scene.FTint, 0);  // the tint is kept
    }
  }
  EXPECT_GT(flashes, 0);
  ASSERT_EQ(Scene.FThunderCount, 30);
  // Counted out: day light until 38 s passed, then the thunder.
  LastEffectName.clear();
  const uint32_t burstEnd = Scene.FThunderTime;
  TickClock = burstEnd + 38000;
  Scene.UpdateDayLight();
  EXPECT_EQ(Scene.FAmbientLight, 72);
  EXPECT_EQ(Scene.FThunderCount, 30);
  TickClock = burstEnd + 38001;
  Scene.UpdateDayLight();
  EXPECT_EQ(Scene.FThunderCount, 0);
  EXPECT_EQ(Scene.FThunderTime, TickClock);
}

TEST_F(SceneClock, MusicKindFollowsTheOwnMansMap) {
  struct Case {
    uint16_t Map;
    uint32_t Tick;
    int32_t Kind;
  } cases[] = {{2805, 2, 2}, {22, 3, 2}, {8150, 2, 2}, {9850, 3, 3}, {1201, 3, 1}, {1201, 4, 4}};
  for (const Case& c : cases) {
    PutOwnMan(c.Map);
    Scene.FMapNo = 9850;  // the scene's own map is not what counts
    TickClock = c.Tick;
    EXPECT_EQ(Scene.GetMusicKind(), c.Kind) << c.Map;
  }
}

TEST_F(SceneClock, WorldOriginOfTheMap) {
  Scene.FMapNo = 4661;
  Scene.LookupWorldOrigin();
  EXPECT_EQ(Scene.FWorldX, 5760);
  EXPECT_EQ(Scene.FWorldY, 0);
  Scene.FMapNo = 5000;
  Scene.LookupWorldOrigin();
  EXPECT_EQ(Scene.FWorldX, 25600);
  Scene.FMapNo = 1201;  // no row: the origin is 0
  Scene.LookupWorldOrigin();
  EXPECT_EQ(Scene.FWorldX, 0);
  EXPECT_EQ(Scene.FWorldY, 0);
}

class ClockMessage : public EffectFixture {
protected:
  ClockMessage() { TickClock = 7000000; }
  ~ClockMessage() override {
    TickClock = 0;
    GameKe = 0;
  }
};

// Message 51 sets the game clock to the ke (not rounded down to four like
// the world entry's) and counts on from its arrival.
TEST_F(ClockMessage, TheSceneValueOfMessage51SetsTheExactClock) {
  std::string body(8, '\0');
  const int32_t ke = 96 * 4 + 8 * 6 + 3;  // day 4, double-hour 6, ke 3
  for (int k = 0; k < 4; ++k) body[size_t(k)] = char(uint32_t(ke) >> (8 * k));
  StageCtrl->Dispatch(51, body);
  EXPECT_EQ(GameKe, uint32_t(ke));
  EXPECT_EQ(SceneCtrl->FClockBase, TickClock);
  Tick();
  EXPECT_EQ(SceneCtrl->FDay, 4);
  EXPECT_EQ(SceneCtrl->FDoubleHour, 6);
  EXPECT_EQ(SceneCtrl->FKe, 3);
  TickClock += 75000;
  Tick();
  EXPECT_EQ(SceneCtrl->FKe, 4);
  // A negative value leaves the clock as it was.
  body.replace(0, 4, std::string(4, '\xFF'));
  StageCtrl->Dispatch(51, body);
  EXPECT_EQ(GameKe, uint32_t(ke));
}

}  // namespace
