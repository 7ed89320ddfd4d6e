#pragma once
// What the scene asks of the objects of the house plots, the houses and the
// headquarters maps beyond their building grids (scene/building_grid.h):
// the plots of the village and town maps, the house a floor belongs to, the
// headquarters battlefield and the pictures last drawn. The folder owning
// those objects installs its answers at the composition point; until then
// each answers as when its object is absent.
#include <cstdint>

class TLayoutEditor;

class THousingMaps {
public:
  virtual ~THousingMaps() = default;

  // --- The plots of the village and town maps --------------------------------
  // A press at map point (MapX, MapY) of a plot map: true when it hit a plot,
  // which then takes the press.
  virtual bool PressPlot(int32_t, int32_t) { return false; }
  // The sold lands and sign boards of a town map, the label of the house
  // door under the pointer.
  virtual void PaintPlotLabels() {}
  // The door label is hidden again (the own man moves).
  virtual void HideDoorLabel() {}

  // --- The houses ---------------------------------------------------------------
  // Map is a floor of a house the own man may enter.
  virtual bool HasHouseMap(int32_t) const { return false; }
  // The style of the house the scene shows, read when its home grounds are
  // entered (0 without one).
  virtual uint8_t LoadHouseStyle() { return 0; }
  // The home grounds' drawer after floor Map was entered (its stored
  // furniture, room, scene and grid again), the room kind set first when
  // SetRoom; null without the drawer.
  virtual TLayoutEditor* EnterHomeFloor(int32_t, bool, uint8_t) { return nullptr; }
  // A board game of the house is being played; it ends with the scene's
  // service.
  virtual bool BoardGamePlaying() const { return false; }
  virtual void EndBoardGame() {}
  // The home grounds' drawer outlives the world: it goes with the scene
  // controller.
  virtual void FreeHomeDrawer() {}

  // --- The headquarters -----------------------------------------------------------
  // The headquarters drawer after map Map's scene was loaded; null without
  // the drawer.
  virtual TLayoutEditor* EnterHeadquarters(int32_t) { return nullptr; }
  // The battlefield of headquarters map Map: the drawer and the buildings'
  // registry made when missing, the scene loaded; the drawer.
  virtual TLayoutEditor* LoadBattlefield(int32_t) { return nullptr; }
  // The zone's buildings go; a grid file's building is placed; the fixed
  // buildings join them and the block grid is built again.
  virtual void ClearZoneBuildings() {}
  virtual void PlaceBuilding(uint8_t, uint8_t, uint8_t) {}
  virtual void PlaceFixedBuildings() {}
  // A guardian sprite of the headquarters was drawn (its cell is kept).
  virtual bool GuardianSpriteDrawn() const { return false; }
};

// Installs Maps (kept by reference: it lives to the program's end).
void InstallHousingMaps(THousingMaps& Maps);
// The installed answers; the "absent" ones until an install.
THousingMaps& HousingMaps();
