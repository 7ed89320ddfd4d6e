// The ship messages of code 186 and the two ship tables fed arbitrary bytes.
// The first byte picks what: the table readers (dat\ShipItem.dat,
// dat\SerShip.Dat), one of the sub-codes that feed the ship manager (27,
// 51, 52, 100, 101, 102), one of those of the people aboard (the captain's
// panel, the invitation, going aboard, the ships of the sea map) or the
// panel's part list, the rest being the body. The own ship exists on
// the sea map; whatever arrives, the counters stay within their slots, a
// table never claims more records than its bytes hold, and a few ticks of
// the manager afterwards (ships moving, computer ships firing, shells
// landing) touch no freed object.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "travel/ship_windows.h"
#include "travel/ships.h"
#include "world/wb_man.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

constexpr int32_t OwnId = 1000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  static ReceiveTable* table = [] {
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    SceneCtrl->FMapNo = 9804;
    wb_Mans = std::make_unique<Twb_ManManager>();
    wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(OwnId));
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->SetId(OwnId);
    OwnRole->FBoatId = OwnId;
    static ReceiveTable t;
    RegisterAllHandlers(t);
    return &t;
  }();
  const std::string rest(reinterpret_cast<const char*>(Data + 1), Size - 1);
  static const uint8_t Picks[] = {27, 51, 52, 100, 101, 102};
  static const uint8_t Aboard[] = {16, 17, 18, 20, 23, 24, 25, 26, 30, 31, 32, 33, 41, 43, 50,
                                   60, 61, 70, 71, 72, 74, 76, 77, 80, 81, 82};
  const uint8_t pick = Data[0] % (sizeof Picks + 2 + sizeof Aboard + 1);
  if (pick >= sizeof Picks + 2) {
    BoatManager = std::make_unique<TDorv_BoatManager>();
    BoatManager->OwnShipId = OwnId;
    BoatManager->AddBoat(OwnId, 3, "", 5000, 5000, 500, 500);
    CtrlBoat = std::make_unique<TDorv_CtrlBoat>();
    CtrlBoat->FShipKind = 3;
    const size_t aboard = pick - sizeof Picks - 2;
    try {
      if (aboard == sizeof Aboard)
        CtrlBoat->SetShipParts(rest);
      else
        table->Dispatch(*StageCtrl, 186, std::string(1, char(Aboard[aboard])) + rest);
    } catch (const std::exception&) {
    }
    if (CtrlBoat) {
      const TDorv_CtrlBoat& p = *CtrlBoat;
      Check(p.FSailCount <= 3 && p.FShellKind >= 1 && p.FShellKind <= 6);
      for (int32_t i = 1; i <= TDorv_CtrlBoat::Crew; ++i)
        for (int32_t j = i + 1; j <= TDorv_CtrlBoat::Crew; ++j) Check(p.FCrew[i].Id == 0 || p.FCrew[i].Id != p.FCrew[j].Id);
      Check(p.FGunDeckParts.size() <= p.FStationParts.size() && p.FStationParts.size() <= rest.size() / 3);
    }
    InvitManGetOnShip.reset();
    AllotWork.reset();
    CtrlBoat.reset();
    BoatManager.reset();
    return 0;
  }
  if (pick == sizeof Picks) {
    const auto items = ReadShipItemTable(rest);
    Check(items.size() <= (rest.size() < 4 ? 0 : (rest.size() - 4) / 54));
    for (const auto& item : items) Check(item.Name.size() <= 20);
    return 0;
  }
  if (pick == sizeof Picks + 1) {
    const auto ships = ReadHarbourShipTable(rest);
    Check(ships.size() <= rest.size() / 31 && ships.size() <= 500);
    for (const auto& ship : ships) Check(ship.Name.size() <= 22);
    return 0;
  }
  BoatManager = std::make_unique<TDorv_BoatManager>();
  BoatManager->OwnShipId = OwnId;
  BoatManager->AddBoat(OwnId, 3, "", 5000, 5000, 500, 500);
  BoatManager->AtSea = 1;
  // A body too short for its fields is dropped as the drain drops it.
  try {
    table->Dispatch(*StageCtrl, 186, std::string(1, char(Picks[pick])) + rest);
  } catch (const std::exception&) {
  }
  for (int tick = 0; tick < 6; ++tick) {
    TickClock += 1500;
    BoatManager->Tick();
  }
  const TDorv_BoatManager& m = *BoatManager;
  Check(m.NpcBoatCount >= 0 && m.NpcBoatCount <= m.NpcBoatHigh && m.NpcBoatHigh <= TDorv_BoatManager::MaxNpcBoats);
  Check(m.BoatCount >= 1 && m.BoatHigh <= TDorv_BoatManager::MaxBoats);
  Check(m.ProjectileCount >= 0 && m.ProjectileHigh <= TDorv_BoatManager::MaxProjectiles);
  Check(m.FireCount >= 0 && m.FireHigh <= TDorv_BoatManager::MaxFires);
  BoatManager.reset();
  return 0;
}
