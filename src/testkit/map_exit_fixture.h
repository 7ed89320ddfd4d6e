#pragma once
// `MapExit`: the scene-change effect run on the effect fixture, an exit
// stepped onto or run at once, the map the own man stands on.
#include <gtest/gtest.h>

#include <cstdint>

#include "battle/DZ_Unit.h"
#include "engine/wb_util.h"
#include "scene/B_Weather.h"
#include "scene/Mirt_Effect.h"
#include "scene/wb_scene.h"
#include "skills/advanced/HighLevelSkill.h"
#include "testkit/effect_fixture.h"
#include "testkit/layout_drawers_fixture.h"
#include "testkit/own_man.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

class MapExit : public EffectFixture {
protected:
  ~MapExit() override {
    FreePlotsHandler();
    DZ.reset();
    HighLevelSkill.reset();
    WeatherManager.reset();
    ManPathFinderSmall.reset();
  }
  // The exit of Event: a scene-change row to cell (X, Y) of Map, fired as
  // stepping onto it does, and run by the next tick.
  void StepOntoExit(int32_t Event, int32_t Map, int32_t X, int32_t Y) {
    TMirt_Effect row = Row(3);
    row.S1 = Map;
    row.S2 = X;
    row.S3 = Y;
    row.S4 = 2;
    AddRow(Event, row);
    ASSERT_TRUE(Fire(Event));
    Tick();
    EXPECT_EQ(SceneCtrl->FEffectCount, 0);
  }
  // Runs a scene-change effect to cell (X, Y) of Map; it always ends at once.
  void Exit(int32_t Map, int32_t X = 3, int32_t Y = 4, uint8_t Direction = 2) {
    TMirt_Effect* effect = SceneCtrl->AddEffect({});
    effect->FType = 3;
    effect->S1 = Map;
    effect->S2 = X;
    effect->S3 = Y;
    effect->S4 = Direction;
    SceneCtrl->RunEffect();
    EXPECT_EQ(SceneCtrl->FEffectCount, 0);
    EXPECT_EQ(SceneCtrl->FEffectBusy, 0);
  }
  void StandOn(uint16_t Map) {
    SceneCtrl->FMapNo = Map;
    wb_Mans->MyRole->NowMap = Map;
  }
  bool Pending() const { return SceneCtrl->FSceneChangePending != 0; }
  void OwnOrganisation(uint16_t Org) {
    PlayerRecord(1001).FOrgId = Org;
  }
};
