// The travel managers the world entry makes and its exit frees.
#include "shell/world_stage_hooks.h"
#include "travel/carts.h"
#include "travel/ship_windows.h"
#include "travel/ships.h"

void Travel::RegisterWorldStageHooks(TWorldStageHooks& Hooks) {
  TWorldObjects& objects = Hooks.SceneObjects;
  // The carts come after the groups and before the map; the ships, their
  // shots and the ship panel are made on the way to sea and go after the
  // map objects.
  objects.Add({"TDorv_CartManager", 255, 225, MakeSlot(CartManager), FreeSlot(CartManager)});
  objects.Add({"TDorv_BoatManager", 0, 241, {}, FreeSlot(BoatManager)});
  objects.Add({"TDorv_AmmuManager", 0, 242, {}, FreeSlot(AmmuManager)});
  objects.Add({"TDorv_CtrlBoat", 0, 243, {}, FreeSlot(CtrlBoat)});
}

namespace {

bool IsSeaMap(int32_t Map) { return Map >= 9800 && Map <= 9899; }

}  // namespace

void Travel::RegisterStageEvents(TStageEvents& Events) {
  // The server announces the carriages of the new map again.
  Events.MapChange.Add("carts cleared", MapChangeMark::SceneLoaded + 10, [](int32_t, int32_t) {
    if (CartManager) CartManager->Clear();
  });
  Events.MapChange.Add("shots and ships left", MapChangeMark::SceneLoaded + 20, [](int32_t, int32_t Map) {
    // Shots and bursts in flight belong to the old map.
    TDorv_AmmuManager::Clear();
    // The other ships stay behind; off the sea the captain's panel closes and
    // the ship manager goes (the next ship message makes it again).
    if (BoatManager) BoatManager->ClearShips();
    if (!IsSeaMap(Map)) {
      if (CtrlBoat) CtrlBoat->ClosePanel();
      BoatManager.reset();
    }
  });
}
