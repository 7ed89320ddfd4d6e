// Receive handlers of travel by cart, ferry and ship. The sea-building
// family has its named placeholder.
#include <string>

#include "engine/SarnSound.h"
#include "platform/record_bytes.h"
#include "role/wb_role.h"
#include "scene/Mirt_Draw.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "travel/carts.h"
#include "travel/ships.h"

namespace {

// The ship messages' sub-codes that feed the ship manager; the body keeps
// its sub-code byte. A record cut short ends the list (the reader raises).
void RegisterShipMessages(SubcodeTable& Ships) {
  Ships.Register(27, 27, "ApplyShipMove", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (BoatManager) BoatManager->ApplyShipMove(Body.substr(1));
  });
  // A ship fires: ship id, gun, shell tag, target, angle, shell kind, gun
  // class. The own ship's shots are reported by this client.
  Ships.Register(51, 51, "FireFromShip", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (!BoatManager) return;
    RecordReader r(Body, 1);
    const int32_t ship = r.I32();
    r.Skip(1);
    const uint16_t tag = r.U16();
    const int32_t x = r.U16(), y = r.U16();
    const uint8_t angle = r.U8(), kind = r.U8(), shooterClass = r.U8();
    BoatManager->FireFromShip(ship, x, y, tag, kind, angle, ship == BoatManager->OwnShipId ? 1 : 0, shooterClass);
    if (BoatManager->IsNearView(x, y)) PlaySoundEffect("Ammu09", true);
  });
  // A shell lands: on a ship its hit, else a splash or a blast on land.
  Ships.Register(52, 52, "ShowHitEffects", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (!BoatManager) return;
    RecordReader r(Body, 1);
    const uint16_t tag = r.U16();
    const int32_t x = int32_t(r.U16()) - 30000, y = int32_t(r.U16()) - 30000;
    const int32_t hit = r.I32();
    r.Skip(1);
    const uint8_t hitKind = r.U8();
    TDorv_BoatManager& m = *BoatManager;
    if (m.IsNearView(x, y)) {
      const TSeaShip* ship = hit == 0 ? nullptr
                             : hit > 100000000 ? static_cast<const TSeaShip*>(m.GetNpcBoat(m.IndexOfNpcBoat(hit)))
                                               : static_cast<const TSeaShip*>(m.GetBoat(m.IndexOfBoat(hit)));
      if (ship) {
        m.ShowHitEffects(tag, ship->Kind, x, y, hit, hitKind);
      } else if (hit == 0 && MirtDraw && MirtDraw->IsLandTile(x, y)) {
        m.AddFire(tag, 2, x - 105, y - 185, 0);
        PlaySoundEffect("Ammu01", true);
      } else if (hit == 0) {
        m.AddFire(tag, 4, x - 25, y - 80, 0);
        PlaySoundEffect("Ammu02", true);
      }
    }
    // The own ship hit while the crew is on deck shakes the view.
    if (hit != 0 && hit == m.OwnShipId && m.OnDeck) {
      m.Shaking = 1;
      PlaySoundEffect("Ammu01", true);
    }
  });
  Ships.Register(53, 53, "SetHull", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (!BoatManager) return;
    RecordReader r(Body, 1);
    const int32_t ship = r.I32();
    BoatManager->SetHull(ship, r.U16());
  });
  // Another's ship leaves the map; the own ship leaves only by the panel.
  Ships.Register(62, 62, "RemoveShip", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (!BoatManager) return;
    RecordReader r(Body, 1);
    const int32_t ship = r.I32();
    if (ship != BoatManager->OwnShipId) BoatManager->RemoveShip(ship);
  });
  Ships.Register(75, 75, "SetShipMoving", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (!BoatManager) return;
    RecordReader r(Body, 1);
    const int32_t ship = r.I32();
    const uint8_t moving = r.U8();
    if (ship != BoatManager->OwnShipId) BoatManager->SetShipMoving(ship, moving);
  });
  // Sinkings: id, a byte, the name, the point, a byte each.
  Ships.Register(77, 77, "SinkShip", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (!BoatManager) return;
    RecordReader r(Body, 1);
    while (r.Remaining() > 0) {
      const int32_t ship = r.I32();
      r.Skip(1);
      r.Skip(r.U8());
      const int32_t x = r.U16(), y = r.U16();
      r.Skip(1);
      BoatManager->SinkShip(ship, x, y);
      if (OwnRole && ship == BoatManager->OwnShipId) OwnRole->FBoatId = 0;
    }
  });
  Ships.Register(100, 100, "AddNpcBoat", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (!BoatManager) BoatManager = std::make_unique<TDorv_BoatManager>();
    for (size_t at = 1; at + 14 <= Body.size(); at += 14) BoatManager->AddNpcBoat(Body.substr(at, 14));
  });
  Ships.Register(101, 101, "AddNpcBoatAtHome", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (!BoatManager) return;
    for (size_t at = 1; at + 4 <= Body.size(); at += 4) BoatManager->AddNpcBoatAtHome(Body.substr(at, 4));
  });
  Ships.Register(102, 102, "SetNpcTarget", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (!BoatManager) return;
    RecordReader r(Body, 1);
    const int32_t npc = r.I32();
    BoatManager->SetNpcTarget(npc, r.I32());
  });
}

}  // namespace

void Travel::RegisterHandlers(ReceiveTable& Table) {
  // Message 185 sub-codes 0-11, the carriages' and ferries' messages, with
  // the sub-code byte.
  Table.Subcodes(185).Register(0, 11, "HandleMessage", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (CartManager) CartManager->HandleMessage(Body);
  });
  RegisterShipMessages(Table.Split(186, "HandleShipMessage"));
  Table.Placeholder(194, "OnCode194");
}
