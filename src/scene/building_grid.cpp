/*
 * Finds the building grid that serves a scene mode through one installed function pointer, and
 * derives the pixel test and the snap from the cell conversions each grid supplies. Until
 * InstallBuildingLayouts has stored a source, every lookup here answers null.
 */
#include "scene/building_grid.h"

#include "scene/wb_scene.h"

namespace {

TBuildingLayoutSource LayoutSource = nullptr;

}  // namespace

bool TLayoutEditor::IsPixelBlocked(int32_t X, int32_t Y) const {
  int32_t cellX, cellY;
  PixelToCell(X, Y, cellX, cellY);
  return IsCellBlocked(cellX, cellY);
}

void TLayoutEditor::SnapToCell(int32_t& X, int32_t& Y) const {
  int32_t cellX, cellY;
  PixelToCell(X, Y, cellX, cellY);
  CellToPixel(cellX, cellY, X, Y);
}

void InstallBuildingLayouts(TBuildingLayoutSource Source) { LayoutSource = Source; }

TLayoutEditor* LayoutEditor(bool Home) { return LayoutSource ? LayoutSource(Home) : nullptr; }

// HomeLayoutEditing gets the headquarters' grid here, because only HomeGrounds asks for the
// home's; ModeLayoutEditor maps both home modes to the home's.
const TLayoutEditor* BuildingLayout(TSceneMode Mode) { return LayoutEditor(Mode == TSceneMode::HomeGrounds); }

TLayoutEditor* ModeLayoutEditor(TSceneMode Mode) {
  switch (Mode) {
    case TSceneMode::HomeGrounds:
    case TSceneMode::HomeLayoutEditing:
      return LayoutEditor(true);
    case TSceneMode::HqMap:
    case TSceneMode::HqLayoutEditing:
      return LayoutEditor(false);
    default:
      return nullptr;
  }
}

TLayoutEditor* ArrangingEditor(TSceneMode Mode) {
  if (Mode != TSceneMode::HqLayoutEditing && Mode != TSceneMode::HomeLayoutEditing) return nullptr;
  return ModeLayoutEditor(Mode);
}
