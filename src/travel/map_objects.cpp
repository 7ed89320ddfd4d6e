// The travel's kinds of map object: the carriages, the ships, the shells
// of the sea fights, the sea zone's facilities and the shipyard's builder.
#include <optional>
#include <string>

#include "net/wb_msgsender.h"
#include "frame/wb_commandform.h"
#include "scene/map_object_kinds.h"
#include "scene/map_object_owners.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "travel/carts.h"
#include "travel/seazone.h"
#include "travel/ships.h"
#include "travel/shipyard.h"

namespace {

constexpr int32_t SeaZoneMap = 9857;

template <class T>
bool IsKind(TMapObject* Object) {
  return dynamic_cast<T*>(Object) != nullptr;
}

TMapObjectKind Carts() {
  TMapObjectKind kind;
  kind.Name = "carts";
  kind.Owner = "travel";
  kind.Order = 10;
  kind.TickPlace = TMapTickPlace::AfterHunters;
  kind.Tick = [] {
    if (CartManager) CartManager->Tick();
  };
  kind.CollectGround = [](Twb_MapCtrl& Map) {
    if (CartManager) CartManager->AddToDrawList(Map.FViewLeft, Map.FViewTop);
  };
  kind.Rule = [](TMapObject* Object) -> std::optional<TMapDrawRule> {
    if (!IsKind<TDorv_Cart>(Object)) return std::nullopt;
    return TMapDrawRule{.Modes = GroundAndScene, .Labelled = true};
  };
  return kind;
}

// The player and sea creature ships, drawn last with Ctrl held so that
// their hit tests win.
TMapObjectKind Ships() {
  TMapObjectKind kind;
  kind.Name = "ships";
  kind.Owner = "travel";
  kind.Order = 20;
  kind.TickPlace = TMapTickPlace::AfterGoldStove;
  kind.Tick = [] {
    if (BoatManager) BoatManager->Tick();
  };
  kind.CollectGround = [](Twb_MapCtrl& Map) {
    if (BoatManager) BoatManager->AddToDrawList(Map.FViewLeft, Map.FViewTop);
  };
  kind.GroundEffects = [](Twb_MapCtrl& Map) {
    if (!BoatManager) return;
    BoatManager->DrawEffects(Map.FViewLeft, Map.FViewTop);
    BoatManager->DrawProjectiles();
  };
  // The flames of a damaged own ship's deck.
  kind.SceneEffects = kind.DeckEffects = [](Twb_MapCtrl& Map) {
    if (BoatManager) BoatManager->DrawDeckFires(Map.FViewLeft, Map.FViewTop);
  };
  kind.Rule = [](TMapObject* Object) -> std::optional<TMapDrawRule> {
    if (IsKind<TDorv_Boat>(Object))
      return TMapDrawRule{.Modes = OnGround, .DeferredWithCtrl = true, .Named = true, .Labelled = true};
    if (IsKind<TDorv_NpcBoat>(Object)) return TMapDrawRule{.Modes = OnGround, .Named = true, .Labelled = true};
    return std::nullopt;
  };
  return kind;
}

// The projectile manager's shells in flight and, over the frame, their
// bursts.
TMapObjectKind Ammunition() {
  TMapObjectKind kind;
  kind.Name = "ammunition";
  kind.Owner = "travel";
  kind.Order = 30;
  kind.TickPlace = TMapTickPlace::AfterHighLevelSkill;
  kind.Tick = [] {
    if (AmmuManager) AmmuManager->Tick();
  };
  kind.GroundEffects = kind.SceneEffects = [](Twb_MapCtrl&) {
    if (AmmuManager) AmmuManager->DrawShots();
  };
  kind.Overlay = [](int32_t ViewLeft, int32_t ViewTop) {
    if (AmmuManager) AmmuManager->DrawBursts(ViewLeft, ViewTop);
  };
  return kind;
}

// The facilities of the sea zone, shown on its map, and the zone's editor.
TMapObjectKind SeaZone() {
  TMapObjectKind kind;
  kind.Name = "sea zone";
  kind.Owner = "travel";
  kind.Order = 40;
  kind.Rule = [](TMapObject* Object) -> std::optional<TMapDrawRule> {
    if (!IsKind<Tpelk_SeaZoneEqu>(Object)) return std::nullopt;
    return TMapDrawRule{.Modes = OnGround, .Drawn = SceneCtrl && SceneCtrl->FMapNo == SeaZoneMap};
  };
  // The server's lock on editing (the command menu's switch, for 3 s after
  // it came), while the build window is open, ends the editor: the server is
  // told and nothing more of it is drawn.
  kind.EditorEnded = [] {
    if (!CommandForm || !SeaBuild || !CommandForm->SeaZoneSwitchOn()) return false;
    if (MsgSender) MsgSender->SendSeaZoneCommand(3, std::string());
    if (SeaZoneEdit) SeaZoneEdit->Close();
    if (SeaBuild) SeaBuild->Close();
    return true;
  };
  kind.DrawEditor = [] {
    if (!SeaZoneEdit) return;
    for (const TLMT_SZ_Element& element : SeaZoneEdit->FItems) DrawSeaZoneElement(element);
    SeaZoneEdit->DrawCursor();
  };
  return kind;
}

// The shipyard's builder, a scene mode of its own.
TMapObjectKind ShipBuilderKind() {
  TMapObjectKind kind;
  kind.Name = "ship builder";
  kind.Owner = "travel";
  kind.Order = 50;
  kind.OwnMode = TSceneMode::ShipBuilding;
  kind.ModeTick = [] {
    if (BuildShip) BuildShip->Tick();
  };
  kind.ModeDraw = [] {
    if (BuildShip) BuildShip->Draw();
  };
  return kind;
}

}  // namespace

void Travel::RegisterMapObjects(TMapObjectKinds& Kinds) {
  Kinds.Register(Carts());
  Kinds.Register(Ships());
  Kinds.Register(Ammunition());
  Kinds.Register(SeaZone());
  Kinds.Register(ShipBuilderKind());
}
