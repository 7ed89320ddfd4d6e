// The carriages' route files and message 185's vehicle rows fed arbitrary
// bytes. The first byte picks what: one of the three file readers
// (dat\CartSta.dat, dat\CartRoot.dat, dat\CartPath.dat) or a message body
// (sub-codes 0-11) for a registry holding a docked route 1 vehicle of the
// sample route tables. Whatever arrives, the tables stay within their
// capacities, the registry within its 100 slots, every seat within 1-20,
// a few ticks and draw-list passes afterwards touch no freed vehicle, and
// the ferry passenger's panel stands only while the own character rides.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "travel/carts.h"
#include "travel/ship_windows.h"
#include "world/wb_man.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

constexpr int32_t OwnId = 1001;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  static const bool made = [] {
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    SceneCtrl->FMapNo = 1000;
    MapCtrl = std::make_unique<Twb_MapCtrl>();
    wb_Mans = std::make_unique<Twb_ManManager>();
    wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(OwnId));
    wb_Mans->AddMan(7);
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->SetId(OwnId);
    return true;
  }();
  (void)made;
  const std::string rest(reinterpret_cast<const char*>(Data + 1), Size - 1);
  switch (Data[0] % 4) {
    case 0:
      Check(ReadCartStations(rest).size() <= CartStationCapacity);
      return 0;
    case 1:
      for (const TCartRouteRecord& route : ReadCartRoutes(rest))
        Check(route.Stops.size() <= 30 && route.MapPoints.size() <= 30);
      return 0;
    case 2:
      for (const TCartPaths& paths : ReadCartPaths(rest))
        for (const auto& [key, list] : paths) Check(key > 0 && list.size() <= 49);
      return 0;
    default:
      break;
  }
  CartManager = std::make_unique<TDorv_CartManager>();
  // Stations 1 and 10 of route 1 on map 1000 with the waypoints of its
  // first segment; a vehicle docked at station 1, the own character aboard.
  TCartStationRecord station;
  station.Code = 1, station.DockX[0] = 1000, station.DockY[0] = 800, station.AlightX[0] = 980;
  CartManager->FStations.push_back(station);
  station.Code = 10, station.DockX[0] = 2400;
  CartManager->FStations.push_back(station);
  TCartRouteRecord route;
  const uint16_t stops[] = {1, 10, 2, 3, 18, 4, 19, 5, 17, 1};
  for (int32_t k = 0; k < 10; ++k) route.Stops.push_back({stops[k], 60 * k, 60 * k + 10});
  route.MapPoints = {{8000, 30, 500, 500}, {1000, 100, 3000, 900}};
  CartManager->FRoutes = {route};
  CartManager->FPaths[1][102] = {1700 + 800 * 65536u, 1700 + 800 * 65536u, 2400 + 800 * 65536u};
  CartManager->HandleMessage(std::string("\x01\x67\x00\x01\x01\xE9\x03\x00\x00\x01", 10));
  OwnRole->FCartId = 103;
  try {
    if (!rest.empty()) CartManager->HandleMessage(std::string(1, char(uint8_t(rest[0]) % 12)) + rest.substr(1));
  } catch (const std::exception&) {
    // A body too short for its fields is dropped as the drain drops it.
  }
  for (int tick = 0; tick < 5; ++tick) {
    TickClock += 700;
    CartManager->Tick();
    MapCtrl->ForgetDrawList();
    CartManager->AddToDrawList(MapCtrl->FViewLeft, MapCtrl->FViewTop);
  }
  const TDorv_CartManager& m = *CartManager;
  Check(m.FUsed >= 0 && m.FUsed <= TDorv_CartManager::MaxCarts && m.FCount >= 0 && m.FCount <= m.FUsed);
  for (int32_t i = 0; i < m.FUsed; ++i)
    if (const TDorv_Cart* cart = m.GetCart(i)) Check(cart->FRoute >= 1 && cart->FRoute <= 6);
  std::string ids = m.BuildPassengerIds();
  Check(!ids.empty() && ids.size() == 1 + 4 * size_t(uint8_t(ids[0])) && uint8_t(ids[0]) <= 20);
  // The ferry passenger's panel stands only while the own character rides.
  Check(!BoatMenuTemp || OwnRole->FCartId != 0);
  ClosePassengerPanel();
  CartManager.reset();
  OwnRole->FCartId = 0;
  return 0;
}
