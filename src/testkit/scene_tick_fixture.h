#pragma once
// `SceneTick`: a scene controller of the test's own ticked on the test
// clock on town map 1300, with the own man 7 at (480, 320), his role, the
// NPC manager, the map control, the plots' handler, the teams and the
// cursor; `SetFour` sets his four values and their maximum.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage_type.h"
#include "testkit/layout_drawers_fixture.h"
#include "testkit/own_man.h"
#include "ui/wb_cursor.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"
#include "world/wb_party.h"

class SceneTick : public ::testing::Test {
protected:
  SceneTick() {
    TickClock = 5000000;
    PutOwnMan(1300, 480, 320, 7);
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->SetId(7);
    NPCManager = std::make_unique<Twb_NPCManager>();
    MapCtrl = std::make_unique<Twb_MapCtrl>();
    MakePlotsHandler();
    GroupManager = std::make_unique<Twb_GroupManager>();
    MouseCursor = std::make_unique<Twb_Cursor>();
    Scene.FMapNo = 1300;
    Scene.FSceneMode = TSceneMode::Town;
  }
  ~SceneTick() override {
    TickClock = 0;
    GameKe = 0;
    InnRestStarted = InnRestRunning = 0;
    NPCManager.reset();
    wb_Mans.reset();
    OwnRole.reset();
    MapCtrl.reset();
    FreePlotsHandler();
    GroupManager.reset();
    MouseCursor.reset();
  }
  void SetFour(int32_t Value, int32_t Max) {
    Twb_Role& r = *OwnRole;
    r.FQi = r.FNeili = Value;
    r.FMaxQi = r.FMaxNeili = Max;
    r.FJing = r.FShen = uint16_t(Value);
    r.FMaxJing = r.FMaxShen = uint16_t(Max);
  }
  Twb_SceneCtrl Scene;
};
