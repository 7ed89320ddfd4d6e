// Entering a sea map aboard a ship: the ship comes to the own man when
// sailing, the view follows the captain's ship, and back from a battle the
// view is on the man while the ship stays.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "platform/files.h"
#include "role/wb_role.h"
#include "scene/Mirt_Draw.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "testkit/data_folder.h"
#include "testkit/ground_writer.h"
#include "testkit/map_entry_fixture.h"
#include "testkit/mrg_writer.h"
#include "testkit/own_man.h"
#include "travel/ships.h"
#include "world/wb_man.h"

namespace {

TEST_F(MapEntry, OnASailingShipTheShipComesToTheOwnManAndTheViewFollowsAnotherCaptainsShip) {
  ScopedDataFolder data;
  MrgWriter archive;
  archive.Add("9804", PackGroundEntry(BuildGroundFile(GroundFileFields(60, 40))));
  Files::WriteAllAtomic(DataFolder + "pic\\MapMrg5.mrg", archive.Build());
  MirtDraw = std::make_unique<TMirt_Draw>();
  MapCtrl = std::make_unique<Twb_MapCtrl>();
  OwnRole = std::make_unique<Twb_Role>();
  OwnRole->FId = 1001;
  OwnRole->FBoatId = 2002;
  Twb_Man& own = PutOwnMan(9804, 1000, 800);
  BoatManager = std::make_unique<TDorv_BoatManager>();
  BoatManager->OwnShipId = 2002;
  BoatManager->AddBoat(2002, 3, "", 2000, 1500, 1, 1);
  const TDorv_Boat& ship = *BoatManager->GetBoat(0);

  // In harbour: the view is on the captain's ship.
  Scene.LoadScene(9804);
  EXPECT_EQ(MapCtrl->FViewLeft, 2000 - 400);
  EXPECT_EQ(ship.X, 2000);
  EXPECT_EQ(ship.State, 0);

  // Sailing: the ship is where the own man is, and moving.
  BoatManager->AtSea = 1;
  own.FBoatId = 0;
  Scene.LoadScene(9804);
  EXPECT_EQ(std::vector<int32_t>({ship.X, ship.Y, ship.State}), std::vector<int32_t>({1000, 800, 1}));
  EXPECT_EQ(own.FBoatId, 2002);
  EXPECT_EQ(MapCtrl->FViewLeft, 1000 - 400);
  BoatManager.reset();
  OwnRole.reset();
}

TEST_F(MapEntry, BackFromABattleTheOwnManStopsAndTheViewIsOnHimNotOnTheShip) {
  ScopedDataFolder data;
  MrgWriter archive;
  archive.Add("9804", PackGroundEntry(BuildGroundFile(GroundFileFields(60, 40))));
  Files::WriteAllAtomic(DataFolder + "pic\\MapMrg5.mrg", archive.Build());
  MirtDraw = std::make_unique<TMirt_Draw>();
  MapCtrl = std::make_unique<Twb_MapCtrl>();
  OwnRole = std::make_unique<Twb_Role>();
  OwnRole->FId = 1001;
  OwnRole->FBoatId = 2002;  // aboard another captain's ship at sea
  PutOwnMan(9804, 1000, 800);
  BoatManager = std::make_unique<TDorv_BoatManager>();
  BoatManager->OwnShipId = 2002;
  BoatManager->AtSea = 1;
  BoatManager->AddBoat(2002, 3, "", 2000, 1500, 1, 1);
  const TDorv_Boat& ship = *BoatManager->GetBoat(0);
  wb_Mans->PathState = 2;  // a route of several legs was under way
  // The battle state reads as over: the next tick goes back to the map.
  DZ = std::make_unique<TDZ>();
  DZ_Fight = std::make_unique<TDZ_Fight>();
  DZ_Fight->FPaused = 1;
  Scene.FSceneMode = TSceneMode::Battle;
  Scene.Tick();
  EXPECT_EQ(Scene.FSceneMode, TSceneMode::OpenMap);
  EXPECT_FALSE(DZ_Fight);
  EXPECT_EQ(wb_Mans->PathState, -1);
  EXPECT_EQ(MapCtrl->FViewLeft, 1000 - 400);
  EXPECT_EQ(std::vector<int32_t>({ship.X, ship.Y}), std::vector<int32_t>({2000, 1500})) << "the ship stays";
  DZ.reset();
  BoatManager.reset();
  OwnRole.reset();
}

}  // namespace
