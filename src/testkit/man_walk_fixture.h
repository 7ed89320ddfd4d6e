#pragma once
// `ManWalk`: the men's walks on the test clock, with the character and
// player directories.
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "frame/wb_commandform.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_mapctrl.h"
#include "shell/wb_stage.h"
#include "social/family/children.h"
#include "testkit/own_man.h"
#include "travel/vehicle_answers.h"
#include "testkit/wire_frames.h"
#include "world/pets.h"
#include "world/wb_man.h"
#include "world/wb_party.h"
#include "world/wb_player.h"

class ManWalk : public ::testing::Test {
protected:
  ManWalk() {
    Travel::InstallVehicleState();  // as travel's handlers install it
    TickClock = 100000;
    wb_Mans = std::make_unique<Twb_ManManager>();
    OwnRole = std::make_unique<Twb_Role>();
  }
  ~ManWalk() override {
    wb_Mans.reset();
    OwnRole.reset();
    GroupManager.reset();
    MapCtrl.reset();
    PlayerManager.reset();
    MsgSender.reset();
    StageCtrl.reset();
    Commute.reset();
    TickClock = 0;
  }
  Twb_Man& Man(int32_t Id) { return *wb_Mans->GetMan(wb_Mans->AddMan(Id)); }
  Twb_Man& Own() {
    Twb_Man& own = Man(1001);
    wb_Mans->MyRole = &own;
    return own;
  }
  // Advances the tick clock by Ms and runs the manager's tick.
  void After(uint32_t Ms) {
    TickClock += Ms;
    wb_Mans->Tick();
  }
  void Connect() {
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    MsgSender = std::make_unique<Twb_MsgSender>(*Commute);
  }
  std::vector<std::string> Queued() const {
    return {Commute->FThrottledQueue.begin(), Commute->FThrottledQueue.end()};
  }
};
