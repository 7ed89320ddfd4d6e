// The housing's answers to the scene: the plots, the houses and the
// headquarters maps through their drawers and handlers, and the world
// objects they are made in.
#include "housing/KDraw.h"
#include "housing/home_handle.h"
#include "scene/housing_maps.h"
#include "shell/game_seams.h"
#include "shell/world_stage_hooks.h"

namespace {

// Forwards the scene's calls to the shared housing objects and keeps no state of its own. The home
// and plot calls test their object first and answer false, 0 or null without it. The zone building
// calls make no such test, so HqBuildings and HqLayout must exist before them, as they do after
// LoadBattlefield.
class THousingSceneMaps final : public THousingMaps {
public:
  bool PressPlot(int32_t MapX, int32_t MapY) override {
    if (!HomeHandle) return false;
    HomeHandle->HitTestPlot(MapX, MapY);
    if (!HomeHandle->FPlotHit) return false;
    // The hit is handed over once: left set, it could be reported again for a later press.
    HomeHandle->FPlotHit = 0;
    return true;
  }
  void PaintPlotLabels() override {
    if (!HomeHandle) return;
    if (HomeHandle->FOnTownMap) {
      HomeHandle->DrawSoldLands();
      HomeHandle->DrawSignboards();
    }
    // Outside the town map test, so the label can show on any map, and last, so it lies over the
    // signboards.
    if (HomeHandle->FHoverShown) HomeHandle->DrawHoverLabel();
  }
  void HideDoorLabel() override {
    if (HomeHandle) HomeHandle->FHoverShown = 0;
  }
  bool HasHouseMap(int32_t Map) const override { return HomeHandle && HomeHandle->HasHouseMap(Map); }
  uint8_t LoadHouseStyle() override {
    if (!HomeHandle) return 0;
    HomeHandle->LoadHouseForScene();
    return HomeHandle->FStyle;
  }
  TLayoutEditor* EnterHomeFloor(int32_t Map, bool SetRoom, uint8_t RoomKind) override {
    if (!HomeLayout) return nullptr;
    if (SetRoom) HomeLayout->RoomKind = RoomKind;
    // The cast keeps the low 16 bits: map 70000 would enter as 4464.
    if (HomeBuildings) HomeBuildings->EnterFloor(uint16_t(Map));
    return HomeLayout.get();
  }
  bool BoardGamePlaying() const override { return HomeHandle && HomeHandle->FBoardGame; }
  void EndBoardGame() override {
    if (HomeHandle) HomeHandle->FBoardGame = 0;
  }
  void FreeHomeDrawer() override { HomeLayout.reset(); }
  TLayoutEditor* EnterHeadquarters(int32_t Map) override {
    if (!HqLayout) return nullptr;
    HqLayout->LoadHeadquartersScene(Map);
    return HqLayout.get();
  }
  TLayoutEditor* LoadBattlefield(int32_t Map) override {
    // Unlike EnterHeadquarters, which answers null without a drawer, a battlefield makes what is
    // absent and reuses what is there.
    if (!HqLayout) HqLayout = std::make_unique<TMirt_KDraw>();
    if (!HqBuildings) HqBuildings = std::make_unique<TMirt_KBuildingNPC>();
    HqLayout->LoadHeadquartersScene(Map);
    return HqLayout.get();
  }
  void ClearZoneBuildings() override { HqBuildings->ClearZoneBuildings(); }
  void PlaceBuilding(uint8_t Kind, uint8_t CellX, uint8_t CellY) override {
    HqBuildings->PlaceBuilding(Kind, CellX, CellY);
  }
  void PlaceFixedBuildings() override {
    HqBuildings->PlaceFixedBuildings();
    // PlaceBuilding does not rebuild the grid, so a battle's own buildings belong before this
    // call.
    HqLayout->RebuildBlockGrid();
  }
  bool GuardianSpriteDrawn() const override {
    // Only (0, 0) counts as not drawn; a sprite at (0, 5) counts as drawn.
    return HouseCachePic && (HouseCachePic->LastSpriteX != 0 || HouseCachePic->LastSpriteY != 0);
  }
};

THousingSceneMaps SceneMaps;

}  // namespace

void InstallHousingSceneMaps() { InstallHousingMaps(SceneMaps); }

// The home's drawer lasts to the program's end (the scene controller frees
// it); the headquarters drawer and the plots' handler go with the world.
void Housing::RegisterWorldStageHooks(TWorldStageHooks& Hooks) {
  TWorldObjects& objects = Hooks.SceneObjects;
  // These slots fill and empty the same pointers the methods above test for null.
  objects.Add({"TZOV_KDraw", 120, 310, MakeSlot(HomeLayout), FreeSlot(HomeLayout), true});
  objects.Add({"TMirt_KDraw", 130, 110, MakeSlot(HqLayout), FreeSlot(HqLayout)});
  objects.Add({"Tpelk_homeHandle", 310, 250, MakeSlot(HomeHandle), FreeSlot(HomeHandle)});
}
