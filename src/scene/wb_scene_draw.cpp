// The scene's part of a frame of the game world: the world of the scene mode
// drawn into the colour buffer over the light map's fill, then, after the
// stage composed both onto the frame surface, the overlay of the map modes.
#include "battle/DZ_Fight_Unit.h"
#include "engine/light_level.h"
#include "engine/mmxutil.h"
#include "engine/wb_graph.h"
#include "role/effect_manager.h"
#include "role/wb_role.h"
#include "scene/B_JPG_Animation.h"
#include "scene/B_Weather.h"
#include "scene/Mirt_Draw.h"
#include "scene/MovingPic.h"
#include "scene/WishLight.h"
#include "scene/game_input.h"
#include "scene/ground_items.h"
#include "scene/gush_items.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_particles.h"
#include "battle/DZ_Unit.h"
#include "scene/wb_scene.h"
#include "skills/created/BuildLight.h"
#include "skills/created/KFDemo.h"
#include "skills/kungfu/ZOV_PureShow.h"
#include "social/family/children.h"
#include "scene/map_object_kinds.h"
#include "ui/wb_menu_type.h"
#include "world/vehicle_state.h"
#include "world/wb_man.h"
#include "world/wb_hunter.h"
#include "world/ItemNpc.h"
#include "world/wb_npc.h"
#include "world/wb_party.h"
#include "world/pets.h"
#include "scene/building_grid.h"
#include "scene/housing_maps.h"

namespace {

constexpr int32_t FrameRows = 600;

// Battles of these kinds, and of kind 12 on the battle maps 9601 to 9603,
// are fought in full light.
bool IsFullLightBattle() {
  if (!DZ_Fight) return false;
  const int32_t kind = DZ_Fight->FBattleKind;
  if (kind == 11 || kind == 13 || kind == 15 || kind == 19) return true;
  return kind == 12 && DZ_Fight->FMapId >= 9601 && DZ_Fight->FMapId <= 9603;
}

// The label of the hovered scene object, by its class; the classes are
// tested in this order.
void PaintHoveredLabel(TMapObject* Object) {
  if (!Object) return;
  if (auto* man = dynamic_cast<Twb_Man*>(Object)) {
    const int32_t viewX = MapCtrl ? MapCtrl->FViewLeft : 0, viewY = MapCtrl ? MapCtrl->FViewTop : 0;
    if (VehicleState().CartSceneShown())
      man->DrawNamePlateSimple(viewX, viewY);
    else
      man->DrawNamePlate(viewX, viewY);
    return;
  }
  if (dynamic_cast<Twb_NPC*>(Object)) return Object->PaintLabel();
  if (auto* child = dynamic_cast<TDorv_ChildMan*>(Object)) {
    if (VehicleState().CartSceneShown() && child->Mode == 0)
      child->DrawNameOnScreen();
    else
      child->DrawName();
    return;
  }
  // The remaining classes draw their own label.
  if (dynamic_cast<Twb_Hunter*>(Object) || dynamic_cast<Twb_GroundItem*>(Object) ||
      dynamic_cast<Twb_Body*>(Object) || dynamic_cast<Twb_Car*>(Object) ||
      dynamic_cast<Ttul_Pet*>(Object) || Object->LabelsItself() || dynamic_cast<Tpelk_WishLight*>(Object) ||
      dynamic_cast<Twb_Horse*>(Object) ||
      dynamic_cast<TDorv_ItemNpc*>(Object)) {
    Object->PaintLabel();
    return;
  }
  // The kinds the folders add label themselves when they say so.
  const std::optional<TMapDrawRule> rule = MapObjectKinds().Rule(Object);
  if (rule && rule->Labelled) Object->PaintLabel();
}

// The labels of the owned plots of a village or town map, then the owner of
// the house door under the pointer.
void PaintPlotLabels() {
  const TSceneMode mode = SceneMode();
  if (!(mode == TSceneMode::OpenMap || mode == TSceneMode::Town || mode == TSceneMode::HqMap ||
        mode == TSceneMode::HomeGrounds))
    return;
  HousingMaps().PaintPlotLabels();
}

}  // namespace

int32_t Twb_SceneCtrl::LightFillLevel(bool& Plain) const {
  Plain = true;
  switch (FSceneMode) {
    case TSceneMode::MiniGame:
    case TSceneMode::ArtPreview:
    case TSceneMode::LightBuilder:
      return FullLight;
    case TSceneMode::Battle:
      if (IsFullLightBattle()) return FullLight;
      break;
    default:
      break;
  }
  Plain = false;
  return FAmbientLight;
}

TRect Twb_SceneCtrl::GroundCover() const {
  // Draw paints the map control in the map modes, and the map control the
  // tile ground first on the open map.
  if (FSceneMode != TSceneMode::OpenMap || SceneMode() != TSceneMode::OpenMap || !MapCtrl || !MirtDraw)
    return TRect{0, 0, 0, 0};
  return TMirt_Draw::GroundCover(MapCtrl->FViewLeft, MapCtrl->FViewTop);
}

void Twb_SceneCtrl::Draw() {
  bool plain = false;
  const int32_t level = LightFillLevel(plain);
  if (LightMap) {
    if (!plain && OwnRole && OwnRole->FDrunkenness != 0)
      FillDither800(LightMap->Bits, level, FrameRows);
    else
      FillLightRows(LightMap->Bits, uint16_t(level), FrameRows);
  }
  if (EffectManager) EffectManager->Paint();
  if (IsMapMode(FSceneMode) || FSceneMode == TSceneMode::SeaZoneEditor) {
    if (MapCtrl) MapCtrl->Paint();
    if (WeatherManager) WeatherManager->Paint();
    if (ZodiacWeatherManager) ZodiacWeatherManager->Paint();
    if (JPGAnim && MenuHandler) JPGAnim->PaintAndHitTest(*MenuHandler);
    PaintMovingPictures();
  }
  if (FSceneMode == TSceneMode::Battle) {
    DrawBattleScene();
    // The joint martial-art light goes over the whole battle scene.
    DrawCooperateLight();
    // A forced weather or the war mode's weather goes on over the battle.
    if ((FWeatherRestore != 0 || FBattleWeatherOn) && WeatherManager) WeatherManager->Paint();
  }
  if (FSceneMode == TSceneMode::MiniGame) MiniGameDraw();
  if (FSceneMode == TSceneMode::DiceTable) DiceDraw();
  // The light tools of a self-created art: the builder draws, the preview
  // draws and then steps.
  if (FSceneMode == TSceneMode::LightBuilder && BuildLight) BuildLight->Draw();
  if (FSceneMode == TSceneMode::ShipBuilding) MapObjectKinds().DrawMode(FSceneMode);
  if (TLayoutEditor* editor = ArrangingEditor(FSceneMode)) editor->PaintEdit();
  if (FSceneMode == TSceneMode::ArtPreview && EditLight) {
    EditLight->Draw();
    if (EditLight) EditLight->Tick();
  }
  // The layout editors and the light-effect tools draw
  // themselves with their own work; the map control's draw list is kept
  // for the overlay.
}

void Twb_SceneCtrl::DrawOverlay(Surface& Target) {
  (void)Target;  // labels and marks go to the frame surface through the toolkit's drawing
  if (IsMapMode(FSceneMode) && MapCtrl) {
    MapCtrl->PaintOverlays();
    MapCtrl->PaintManEffects();
    PaintPlotLabels();
    if (MenuHandler) PaintHoveredLabel(MenuHandler->FHovered.MapObject());
    // The kinds' marks over the frame (the shells' bursts), unshaded by the
    // light map.
    MapObjectKinds().Overlay(MapCtrl->FViewLeft, MapCtrl->FViewTop);
    if (ParticleSystem) ParticleSystem->Paint(MapCtrl->FViewLeft, MapCtrl->FViewTop);
  }
  if (FSceneMode == TSceneMode::LightBuilder && BuildLight) BuildLight->DrawTexts();
  // The draw list holds this frame's references only.
  if (MapCtrl) MapCtrl->ForgetDrawList();
}
