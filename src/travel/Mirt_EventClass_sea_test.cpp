// The sea encounters of the event pack: the captain's steered distance.
#include <gtest/gtest.h>

#include <cstdint>

#include "role/wb_role.h"
#include "scene/Mirt_EventClass.h"
#include "testkit/event_activation_fixture.h"
#include "travel/ship_windows.h"
#include "travel/ships.h"
#include "world/wb_man.h"

namespace {

// The captain's own steering at sea counts towards the sea encounter: 800
// steered, then the check sets it back; a ghost ship meets none.
TEST_F(EventActivation, EncountersAtSeaCountTheSteeredDistance) {
  AddRow(0, Row(14));
  Place(4, 1, {0}).Rate = 100;
  const Twb_Man& own = *OwnMan();
  for (const uint8_t kind : {uint8_t(1), uint8_t(7)}) {
    BoatManager = std::make_unique<TDorv_BoatManager>();
    BoatManager->OwnShipId = own.FId;
    BoatManager->AddBoat(own.FId, kind, "", 5000, 5000, 1, 1);
    BoatManager->AtSea = 1;
    CtrlBoat = std::make_unique<TDorv_CtrlBoat>();
    CtrlBoat->FAnchorX = CtrlBoat->FAnchorY = 5000;
    OwnRole->FAccumValue = 800;  // walking ashore does not count at sea
    BoatManager->SteerOwnShip(5300, 5400);  // 500
    EXPECT_FALSE(EventPack->Happen(4, {TEffectSource::EventObject, 4}));
    EXPECT_EQ(BoatManager->SailedDistance, 500);
    BoatManager->SteerOwnShip(5600, 5800);  // 500 more, counted up to 800
    EventPack->Happen(4, {TEffectSource::EventObject, 4});
    EXPECT_EQ(BoatManager->SailedDistance, kind == 7 ? 800 : 0) << int(kind);
  }
  CtrlBoat.reset();
  BoatManager.reset();
}

}  // namespace
