// The creatures do not notice a man aboard a ghost ship.
#include <gtest/gtest.h>


#include "engine/wb_file.h"
#include "net/wb_netcommon.h"
#include "platform/files.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/Mirt_Draw.h"
#include "scene/Mirt_EventClass.h"
#include "scene/Mirt_EventObj.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "testkit/data_folder.h"
#include "testkit/effect_fixture.h"
#include "testkit/hunter_fixture.h"
#include "testkit/own_man.h"
#include "testkit/wire_frames.h"
#include "travel/ships.h"
#include "world/wb_hunter.h"
#include "world/wb_man.h"

// Aboard a ghost ship the creatures never notice the own character; aboard
// any other ship they do.
TEST_F(HunterTest, AGhostShipGoesUnnoticed) {
  TickClock = 50000;
  Twb_Hunter& h = Hunter(150, 150);
  TickClock = 57000;
  for (const uint8_t kind : {uint8_t(7), uint8_t(1)}) {
    BoatManager = std::make_unique<TDorv_BoatManager>();
    BoatManager->OwnShipId = 9;
    BoatManager->AddBoat(9, kind, "", 150, 150, 1, 1);
    OwnRole->FBoatId = 9;
    EXPECT_EQ(h.CanNotice(), kind != 7) << int(kind);
  }
  OwnRole->FBoatId = 0;
  BoatManager.reset();
}
