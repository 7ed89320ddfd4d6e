#pragma once
// `MapEntry`: a scene controller of the test's own entering maps, with the
// stage controller and its connection, the requests queued on it; the world
// objects and the housing's drawers a case made are freed at the end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/tick_clock.h"
#include "scene/Mirt_Draw.h"
#include "scene/Mirt_EventObj.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "testkit/layout_drawers_fixture.h"
#include "world/wb_man.h"

class MapEntry : public ::testing::Test {
protected:
  MapEntry() {
    TickClock = 900000;
    StageCtrl = std::make_unique<Twb_StageCtrl>();  // with its connection
    MsgSender = std::make_unique<Twb_MsgSender>(*Commute);
    StageCtrl->FAccount = "hero";
  }
  ~MapEntry() override {
    StageCtrl.reset();
    MsgSender.reset();
    Commute.reset();
    wb_Mans.reset();
    MirtObjArray.reset();
    FreePlotsHandler();
    FreeHomeDrawer();
    MirtDraw.reset();
    MapCtrl.reset();
    TickClock = 0;
  }
  std::vector<std::string> Queued() const {
    return {Commute->FThrottledQueue.begin(), Commute->FThrottledQueue.end()};
  }
  Twb_SceneCtrl Scene;
};
