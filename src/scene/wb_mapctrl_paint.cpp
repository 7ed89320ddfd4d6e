// The map control's frame: the ground of the scene mode, every object in
// view collected into the draw list and drawn in its order, the layers over
// them; then the overlay passes over the same list.
#include <vector>

#include "scene/map_object_kinds.h"
#include "frame/wb_controlform.h"
#include "scene/building_grid.h"
#include "world/pets.h"
#include "platform/convert.h"
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "scene/Mirt_Draw.h"
#include "scene/TVW_Scene.h"
#include "scene/WishLight.h"
#include "scene/game_input.h"
#include "scene/ground_items.h"
#include "scene/gush_items.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "social/family/children.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/AirLight.h"
#include "world/vehicle_state.h"
#include "world/wb_man.h"
#include "world/wb_hunter.h"
#include "world/ItemNpc.h"
#include "world/wb_npc.h"
#include "world/wb_party.h"

namespace {

constexpr int32_t MaxGroundPiece = 3600;
constexpr int32_t MaxLayoutPiece = 2500;

unsigned ModeSetOf(TSceneMode Mode) {
  switch (Mode) {
    case TSceneMode::OpenMap:
      return OnGround;
    case TSceneMode::Town:
      return OnScene;
    case TSceneMode::HqMap:
    case TSceneMode::HomeGrounds:
      return OnLayout;
    default:
      return 0;
  }
}

bool CtrlHeld() { return ControlForm && ControlForm->FShowGaugeNumbers != 0; }
bool RelicsOnTop() { return GameSet && GameSet->RelicsOnTop() != 0; }
bool ShowWishLights() { return GameSet && GameSet->ShowWishLights() != 0; }
bool ShowAllNames() { return GameSet && GameSet->ShowAllNames() != 0; }

template <class T>
bool Is(TMapObject* Object) {
  return dynamic_cast<T*>(Object) != nullptr;
}

// The managers' collects of the map ground and of the building grids.
void CollectMen(int32_t Left, int32_t Top) {
  if (wb_Mans) wb_Mans->RegisterMen(Left, Top);
  if (ChildManager) ChildManager->AddToDrawList(Left, Top);
}

void CollectCharacters(int32_t Left, int32_t Top) {
  CollectMen(Left, Top);
  if (NPCManager) NPCManager->CollectInView(Left, Top);
  if (HunterManager) HunterManager->CollectInView(Left, Top);
}

// The interior of the vehicle the own rider looks inside, with the view
// (Left, Top): the loaded interior scene's ground, its riders and their
// children in depth order, and, while the interior's elements are drawn,
// the scene's elements and top layer.
void PaintCartScene(Twb_MapCtrl& Map, int32_t Left, int32_t Top) {
  TPTarray objects;
  int32_t count = 0;
  if (SceneHandle) SceneHandle->DrawGround(Left, Top, count, objects);
  if (wb_Mans) wb_Mans->RegisterCartRiders(Left, Top);
  for (int32_t k = 0; k < count && size_t(k) < objects.size(); ++k)
    Map.AddToDrawList(nullptr, objects[size_t(k)].Index, 65535, objects[size_t(k)].SortKey);
  const bool elements = VehicleState().CartInteriorDrawn();
  for (int32_t n = 0; n < Map.FDrawCount; ++n) {
    const TDrawEntry& entry = Map.FDrawList[size_t(n)];
    if (!entry.Obj) {
      if (elements && SceneHandle) SceneHandle->DrawObject(Left, Top, entry.Piece, 0, 0);
    } else if (Is<Twb_Man>(entry.Obj) || Is<TDorv_ChildMan>(entry.Obj)) {
      entry.Obj->PaintOnMap(Left, Top);
    }
  }
  if (elements && SceneHandle) SceneHandle->DrawOverlay(Left, Top);
}

// A piece of a ship's deck scene by its picture number (the name mod
// 1000) on a ship of kind Kind: whether it shows, and with which cut. One
// deck scene serves several kinds; each kind's own pieces show on its ship
// only.
bool DeckPieceCut(int32_t Number, int32_t Kind, uint8_t& Cut) {
  Cut = 0;
  if (Number == 25) return Kind != 3 && Kind != 4;
  if (Number == 107) {
    Cut = 6;
    return true;
  }
  if (Number >= 100 && Number <= 199) {
    Cut = 1;
    return true;
  }
  if (Number >= 300) return false;
  switch (Number) {
    case 6: return Kind == 3;
    case 7: return Kind == 4;
    case 18: return Kind == 5;
    case 19: return Kind == 6;
    case 1:
    case 2: return Kind == 2;
    default: return true;
  }
}

// Ground items, the gush in the air, relics.
void CollectGroundThings(int32_t Left, int32_t Top) {
  if (GdItemManager) GdItemManager->CollectInView(Left, Top);
  if (GushItemMrg) GushItemMrg->CollectDrawList(Left, Top);
  if (BodyManager) BodyManager->CollectInView(Left, Top);
}

}  // namespace

void Twb_MapCtrl::Paint() {
  FDrawCount = 0;
  FCarriedGroundItem = nullptr;
  // A gush that ended in the last frame goes before anything is collected.
  TGorp_GushItemMrg::FreeEndedShow();
  switch (SceneMode()) {
    case TSceneMode::OpenMap:
      PaintMapGround();
      break;
    case TSceneMode::Town:
      PaintSceneMap();
      break;
    case TSceneMode::HqMap:
      PaintLayoutMap(false);
      break;
    case TSceneMode::HomeGrounds:
      PaintLayoutMap(true);
      break;
    case TSceneMode::SeaZoneEditor:
      PaintSeaZoneEditor();
      break;
    default:
      break;
  }
  if (FCarriedGroundItem && MenuHandler)
    FCarriedGroundItem->PaintCarried(MenuHandler->FMouseX, MenuHandler->FMouseY);
}

void Twb_MapCtrl::PaintMapGround() {
  // The rider looking inside his carriage sees its interior alone (a
  // ferry's deck scrolls with the view); aboard his ship at sea, on its
  // deck, the player sees the deck alone. A gush on the map outside flies
  // on meanwhile and lands on time.
  if (VehicleState().CartSceneShown() && OwnRole && OwnRoleCartId() != 0) {
    const int32_t route = OwnRoleCartId() / 100;
    const bool ferry = route == 5 || route == 6;
    PaintCartScene(*this, ferry ? FViewLeft : 0, ferry ? FViewTop : 0);
    if (GushItemMrg) GushItemMrg->StepAll();
    return;
  }
  if (OwnRole && OwnRoleBoatId() != 0 && VehicleState().HasOwnShip() && VehicleState().AtSea() &&
      VehicleState().OnDeck()) {
    PaintVoyageScene();
    if (GushItemMrg) GushItemMrg->StepAll();
    return;
  }
  TMirt_ComArray standing;
  if (MirtDraw) MirtDraw->DrawGround(FViewLeft, FViewTop, standing);
  CollectCharacters(FViewLeft, FViewTop);
  CollectGroundThings(FViewLeft, FViewTop);
  MapObjectKinds().CollectGround(*this);
  if (ItemNpcManager) ItemNpcManager->RegisterForDraw(FViewLeft, FViewTop);
  if (MirtDraw) {
    const auto& pieces = MirtDraw->List(1);
    for (int32_t i : standing) {
      if (i < 0 || i >= MaxGroundPiece || size_t(i) >= pieces.size()) continue;
      const TGroundPlacement& p = pieces[size_t(i)];
      // A standing object sorts by the lower edge of its tile row.
      AddToDrawList(nullptr, i, TileSize * p.Col, TileSize * p.Row + TileSize);
    }
  }
  if (ShowWishLights() && AirLightManager) AirLightManager->DrawEffects(FViewLeft, FViewTop);
  WalkDrawList(int32_t(TSceneMode::OpenMap));
  if (GushItemMrg) GushItemMrg->StepAll();
  PaintOnTopPasses(true);
  // The sea's effects, then its shells in flight above the map; the
  // projectile manager's bursts go over the composed frame (the overlay).
  MapObjectKinds().GroundEffects(*this);
  if (MirtDraw) {
    MirtDraw->DrawUpperObjects();
    MirtDraw->DrawTopObjects();
  }
  if (AirLightManager) AirLightManager->Tick(FViewLeft, FViewTop);
}

void Twb_MapCtrl::PaintVoyageScene() {
  // No tile ground is drawn here, whose draw would clear the work spot
  // under the mouse: fishing from the deck clears it itself.
  if (MouseCursor && MouseCursor->FShape == 22 && OwnRole && OwnRole->FWorkState == 5 && MirtDraw)
    MirtDraw->FWorkSpotKind = -1;
  TPTarray objects;
  int32_t count = 0;
  if (SceneHandle) SceneHandle->DrawGround(FViewLeft, FViewTop, count, objects);
  if (wb_Mans) wb_Mans->RegisterShipCrew(FViewLeft, FViewTop);
  for (int32_t k = 0; k < count && size_t(k) < objects.size(); ++k)
    AddToDrawList(nullptr, objects[size_t(k)].Index, 65535, objects[size_t(k)].SortKey);
  const int32_t kind = VehicleState().PanelShipKind();
  for (int32_t n = 0; n < FDrawCount; ++n) {
    const TDrawEntry& entry = FDrawList[size_t(n)];
    if (entry.Obj) {
      if (Is<Twb_Man>(entry.Obj) || Is<TDorv_ChildMan>(entry.Obj)) entry.Obj->PaintOnMap(FViewLeft, FViewTop);
      continue;
    }
    if (!SceneHandle) continue;
    int32_t dx = 0, dy = 0, pieces = 0;
    std::string name;
    SceneHandle->GetObjectInfo(FViewLeft, FViewTop, entry.Piece, dx, dy, name, pieces);
    uint8_t cut = 0;
    if (DeckPieceCut(StrToIntDef(name, 0) % 1000, kind, cut))
      SceneHandle->DrawObject(FViewLeft, FViewTop, entry.Piece, cut, 0);
  }
  if (SceneHandle) SceneHandle->DrawOverlay(FViewLeft, FViewTop);
  MapObjectKinds().DeckEffects(*this);
}

void Twb_MapCtrl::PaintSceneMap() {
  // The scene's ground, object layer and overlay come from the scene loader.
  TPTarray objects;
  int32_t count = 0;
  if (SceneHandle) SceneHandle->DrawGround(FViewLeft, FViewTop, count, objects);
  CollectCharacters(FViewLeft, FViewTop);
  CollectGroundThings(FViewLeft, FViewTop);
  if (ItemNpcManager) ItemNpcManager->RegisterForDraw(FViewLeft, FViewTop);
  MapObjectKinds().CollectScene(*this);
  if (WishLightHandler) WishLightHandler->CollectDrawList(FViewLeft, FViewTop);
  for (int32_t k = 0; k < count && size_t(k) < objects.size(); ++k)
    AddToDrawList(nullptr, objects[size_t(k)].Index, 65535, objects[size_t(k)].SortKey);
  if (ShowWishLights() && AirLightManager) AirLightManager->DrawEffects(FViewLeft, FViewTop);
  WalkDrawList(int32_t(TSceneMode::Town));
  if (GushItemMrg) GushItemMrg->StepAll();
  PaintOnTopPasses(true);
  // The flames of a damaged own ship's deck; the shots of the scene (their
  // bursts go over the composed frame, in the overlay).
  MapObjectKinds().SceneEffects(*this);
  if (SceneHandle) SceneHandle->DrawOverlay(FViewLeft, FViewTop);
  if (AirLightManager) AirLightManager->Tick(FViewLeft, FViewTop);
}

void Twb_MapCtrl::PaintLayoutMap(bool Home) {
  TLayoutEditor* layout = LayoutEditor(Home);
  std::vector<int32_t> pieces;
  if (layout) layout->PaintMap(FViewLeft, FViewTop, pieces);
  CollectMen(FViewLeft, FViewTop);
  CollectGroundThings(FViewLeft, FViewTop);
  if (layout)
    for (int32_t b : pieces) {
      if (b < 0 || b >= MaxLayoutPiece) continue;
      int32_t x, y;
      layout->PieceBase(b, x, y);
      AddToDrawList(nullptr, b, x, y);
    }
  if (ShowWishLights() && AirLightManager) AirLightManager->DrawEffects(FViewLeft, FViewTop);
  WalkDrawList(int32_t(Home ? TSceneMode::HomeGrounds : TSceneMode::HqMap));
  if (GushItemMrg) GushItemMrg->StepAll();
  PaintOnTopPasses(false);
  if (AirLightManager) AirLightManager->Tick(FViewLeft, FViewTop);
}

void Twb_MapCtrl::PaintSeaZoneEditor() {
  // The server's lock on editing (the command menu's switch, for 3 s after
  // it came), while the build window is open, ends the editor: the server is
  // told and nothing more of it is drawn.
  if (MapObjectKinds().EditorEnded()) return;
  TMirt_ComArray standing;
  if (!MirtDraw) return;
  MirtDraw->DrawGround(FViewLeft, FViewTop, standing);
  const auto& pieces = MirtDraw->List(1);
  for (int32_t i : standing) {
    if (i < 0 || i >= MaxGroundPiece || size_t(i) >= pieces.size()) continue;
    const TGroundPlacement& p = pieces[size_t(i)];
    AddToDrawList(nullptr, i, TileSize * p.Col, TileSize * p.Row + TileSize);
  }
  for (int32_t n = 0; n < FDrawCount; ++n)
    if (!FDrawList[size_t(n)].Obj)
      MirtDraw->DrawStandingObject(FViewLeft, FViewTop, n, FDrawList[size_t(n)].Piece);
  MapObjectKinds().DrawEditor();
}

void Twb_MapCtrl::WalkDrawList(int32_t Mode) {
  const TSceneMode mode = TSceneMode(Mode);
  const unsigned here = ModeSetOf(mode);
  TLayoutEditor* layout = LayoutEditor(mode == TSceneMode::HomeGrounds);
  const bool relicsOnTop = RelicsOnTop(), ctrl = CtrlHeld();
  std::vector<TMapObject*> deferredShips;
  for (int32_t n = 0; n < FDrawCount; ++n) {
    const TDrawEntry& entry = FDrawList[size_t(n)];
    TMapObject* o = entry.Obj;
    if (!o) {
      if (here & OnGround) {
        if (MirtDraw) MirtDraw->DrawStandingObject(FViewLeft, FViewTop, n, entry.Piece);
      } else if ((here & OnScene) && SceneHandle) {
        SceneHandle->DrawObject(FViewLeft, FViewTop, entry.Piece, 0, 0);
      } else if ((here & OnLayout) && layout) {
        layout->DrawBuilding(FViewLeft, FViewTop, entry.Piece);
      }
      continue;
    }
    // The first row whose class matches decides; the rows' mode sets and
    // conditions say whether it is drawn.
    unsigned modes = 0;
    bool draw = true;
    if (Is<Twb_Man>(o) || Is<TDorv_ChildMan>(o) || Is<Twb_Car>(o) || Is<Ttul_Pet>(o) ||
        Is<Twb_GroundItem>(o) || Is<TGorp_GushItem>(o))
      modes = AllMaps;
    else if (Is<Twb_NPC>(o) || Is<Twb_Hunter>(o) || Is<Twb_Horse>(o) || Is<TDorv_ItemNpc>(o))
      modes = GroundAndScene;
    else if (Is<Twb_Body>(o)) {
      modes = AllMaps;
      draw = !relicsOnTop;
    } else if (Is<Tpelk_WishLight>(o)) {
      modes = OnScene;
      draw = WishLightHandler != nullptr;
    } else if (const std::optional<TMapDrawRule> rule = MapObjectKinds().Rule(o)) {
      modes = rule->Modes;
      draw = rule->Drawn;
      if (rule->DeferredWithCtrl && ctrl && (here & modes)) {
        deferredShips.push_back(o);
        continue;
      }
    }
    if (!(here & modes) || !draw) continue;
    o->PaintOnMap(FViewLeft, FViewTop);
  }
  for (TMapObject* ship : deferredShips) ship->PaintOnMap(FViewLeft, FViewTop);
}

void Twb_MapCtrl::PaintOnTopPasses(bool GroundItemsAgain) {
  // Drawn again above everything, so their hit tests win.
  if (GroundItemsAgain && CtrlHeld())
    for (int32_t n = 0; n < FDrawCount; ++n)
      if (Is<Twb_GroundItem>(FDrawList[size_t(n)].Obj))
        FDrawList[size_t(n)].Obj->PaintOnMap(FViewLeft, FViewTop);
  if (RelicsOnTop())
    for (int32_t n = 0; n < FDrawCount; ++n)
      if (Is<Twb_Body>(FDrawList[size_t(n)].Obj))
        FDrawList[size_t(n)].Obj->PaintOnMap(FViewLeft, FViewTop);
}

void Twb_MapCtrl::PaintOverlays() {
  const int32_t count = FDrawCount;
  auto each = [this, count](auto&& Pass) {
    for (int32_t n = 0; n < count; ++n)
      if (TMapObject* o = FDrawList[size_t(n)].Obj) Pass(o);
  };
  // 1. Effects under the figures.
  each([this](TMapObject* o) {
    if (auto* man = dynamic_cast<Twb_Man*>(o))
      man->DrawKindMarker(FViewLeft, FViewTop);
    else if (auto* child = dynamic_cast<TDorv_ChildMan*>(o))
      child->DrawModeIcon(FViewLeft, FViewTop);
    else if (auto* hunter = dynamic_cast<Twb_Hunter*>(o))
      hunter->PaintUnderEffects(FViewLeft, FViewTop);
  });
  // 2. Speech and states.
  each([this](TMapObject* o) {
    if (auto* man = dynamic_cast<Twb_Man*>(o)) {
      man->DrawSpeech(FViewLeft, FViewTop);
      // The board over a stall keeper, with the speech above the figures.
      man->DrawStallSign(FViewLeft, FViewTop);
    } else if (auto* npc = dynamic_cast<Twb_NPC*>(o)) {
      npc->PaintOverlayA();
      npc->PaintOverlayB();
    } else if (auto* pet = dynamic_cast<Ttul_Pet*>(o)) {
      // Its name shows only hovered, in the label pass.
      pet->DrawOverlays();
    } else if (auto* car = dynamic_cast<Twb_Car*>(o)) {
      car->DrawSpeech();
    } else if (auto* placed = dynamic_cast<TDorv_ItemNpc*>(o)) {
      placed->DrawOverlay(FViewLeft, FViewTop);
    }
  });
  // 3. The men's timed effects and emote faces.
  each([this](TMapObject* o) {
    if (auto* man = dynamic_cast<Twb_Man*>(o)) man->DrawEffects(FViewLeft, FViewTop);
  });
  // 4. Everyone's name.
  if (ShowAllNames()) {
    const bool cartScene = VehicleState().CartSceneShown();
    each([this, cartScene](TMapObject* o) {
      if (auto* man = dynamic_cast<Twb_Man*>(o)) {
        if (cartScene)
          man->DrawNamePlateSimple(FViewLeft, FViewTop);
        else if (man->FCartId == 0 && man->FBoatId == 0 && man->FKindFlags != 14)
          man->DrawNamePlate(FViewLeft, FViewTop);
      } else if (auto* child = dynamic_cast<TDorv_ChildMan*>(o)) {
        if (cartScene && child->Mode == 0)
          child->DrawNameOnScreen();
        else
          child->DrawName();
      } else if (Is<Twb_NPC>(o) || Is<Twb_Hunter>(o) || Is<Twb_Horse>(o)) {
        o->PaintLabel();
      } else if (const std::optional<TMapDrawRule> rule = MapObjectKinds().Rule(o); rule && rule->Named) {
        o->PaintLabel();
      }
    });
  }
  // 5. With Ctrl held: the characters' labels and the ground items again.
  if (CtrlHeld())
    each([this](TMapObject* o) {
      if (Is<Twb_NPC>(o))
        o->PaintLabel();
      else if (Is<Twb_GroundItem>(o))
        o->PaintOnMap(FViewLeft, FViewTop);
    });
  // 6. The firework show.
  PaintFireworkShow();
  // 7. The wish lights' texts, then the kinds' shows (the scattered coins).
  if (ShowWishLights() && AirLightManager) AirLightManager->DrawTexts();
  MapObjectKinds().MapOverlay(*this);
  // 9. The celebration show, which waits at its start while off.
  if (FCelebrationOn) {
    CelebrationFrame();
  } else {
    FCelebrationPhase1 = FCelebrationPhase2 = 0;
    ResetCelebration();
  }
}

void Twb_MapCtrl::PaintManEffects() {
  for (int32_t n = 0; n < FDrawCount; ++n)
    if (auto* man = dynamic_cast<Twb_Man*>(FDrawList[size_t(n)].Obj)) man->DrawDuelMarker(FViewLeft, FViewTop);
}
