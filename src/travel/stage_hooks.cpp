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
