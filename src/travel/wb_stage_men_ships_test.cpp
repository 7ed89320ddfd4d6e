// The men's placement messages in the sea battle: a placed captain places
// his ship.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "testkit/wire_frames.h"
#include "testkit/world_bodies.h"
#include "testkit/world_messages_fixture.h"
#include "travel/ships.h"

TEST_F(WorldMessages, APlacedCaptainPlacesHisShipInTheSeaBattle) {
  BoatManager = std::make_unique<TDorv_BoatManager>();
  BoatManager->AddBoat(7, 1, "", 0, 0, 0, 0);
  Stage->Dispatch(2, ManRecord(7, 9857, AppearanceRecord(40, 50, "Cap")));
  SceneCtrl->FMapNo = 9857;
  Stage->Dispatch(7, BodyBuilder().I32(7).U16(300).U16(400).U8(2).Text());
  const TDorv_Boat& boat = *BoatManager->GetBoat(0);
  EXPECT_EQ(std::vector<int32_t>({boat.X, boat.Y, boat.DestX, boat.DestY}),
            std::vector<int32_t>({300, 400, 300, 400}));
  // A placed man does not steer the ship.
  EXPECT_EQ(boat.State, 0);
  BoatManager.reset();
}
