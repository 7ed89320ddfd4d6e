/*
 * Builds and takes down the global objects the child managers work with, and gives tests ways to
 * move the scene, add men, pass time and read queued requests. The constructor writes the route
 * files and makes the scene, players and own man before the managers; the destructor goes the
 * opposite way. The objects are globals, so two worlds must not live at once.
 */
#include "testkit/child_world.h"

#include "engine/wb_file.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "social/family/children.h"
#include "testkit/child_route_writer.h"
#include "testkit/own_man.h"
#include "testkit/table_writers.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

ChildWorld::ChildWorld(uint16_t Map, uint16_t NextOfLine) {
  WriteFixtureFile(DataFolder + "dat\\ChildLine.dat",
                   ChildLineFileBytes({StraightRouteLine(1, 1000, 0, 50, 50, 10, 10),
                                       StraightRouteLine(2, 1000, NextOfLine, 100, 400, 130, 0)}));
  std::vector<TCityPointFields> city0;
  // Six points at x 200, 330, 460, 590, 720 and 850, all at y 300; the file writer pads the rest
  // of the city.
  for (uint16_t i = 0; i < 6; ++i) city0.push_back({10701, uint16_t(200 + 130 * i), 300});
  WriteFixtureFile(DataFolder + "dat\\CityChild.dat", CityChildFileBytes({city0}));
  TickClock = 1000000;
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  PlayerManager = std::make_unique<Twb_PlayerManager>();
  OwnRole = std::make_unique<Twb_Role>();
  OwnRole->SetId(OwnId);
  PutOwnMan(Map, 400, 300, OwnId);
  PlayerRecord(OwnId);
  ChildRoute = std::make_unique<TChild_Route>();
  KidManager = std::make_unique<TDorv_KidManager>();
  ChildManager = std::make_unique<TDorv_ChildManager>();
  MoveTo(Map);
}

// Frees in the reverse order of creation, so the managers go before the men, role and scene. The
// members Requests and Folder are destroyed after this body.
ChildWorld::~ChildWorld() {
  ChildManager.reset();
  KidManager.reset();
  ChildRoute.reset();
  wb_Mans.reset();
  OwnRole.reset();
  PlayerManager.reset();
  SceneCtrl.reset();
}

void ChildWorld::MoveTo(uint16_t Map) {
  SceneCtrl->FMapNo = Map;
  SceneCtrl->FRouteMap = 0;
  // Men added by PutMan keep their old map; only the own man moves with the scene.
  if (wb_Mans && wb_Mans->MyRole) wb_Mans->MyRole->NowMap = Map;
}

void ChildWorld::PutMan(int32_t Id, int32_t X, int32_t Y) {
  Twb_Man& man = *wb_Mans->GetMan(wb_Mans->AddMan(Id));
  man.NowMap = SceneCtrl->FMapNo;
  man.PlaceAt(X, Y, 4);
  PlayerRecord(Id);
}

std::vector<std::string> ChildWorld::ChildRequests() const {
  std::vector<std::string> out;
  for (const std::string& r : Requests.Queued())
    if (!r.empty() && uint8_t(r[0]) == 0xA4) out.push_back(r);
  return out;
}

void ChildWorld::Run(uint32_t Ms, uint32_t Step) {
  // Time passes in whole steps, so 50 ms in steps of 20 gives three ticks and moves the clock by
  // 60. Step must be above 0 for the loop to end.
  for (uint32_t t = 0; t < Ms; t += Step) {
    TickClock += Step;
    if (ChildManager) ChildManager->Tick();
  }
}
