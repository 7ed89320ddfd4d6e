/*
 * Turns pixel questions about the diamond grid into cell questions, leaving the grid's shape to
 * the concrete editors, and finds a mode's grid through one installed function pointer that is
 * null until set.
 */
#include "scene/building_grid.h"

namespace {

TBuildingLayoutSource LayoutSource = nullptr;

}  // namespace

bool TLayoutEditor::IsPixelBlocked(int32_t X, int32_t Y) const {
  int32_t cellX, cellY;
  PixelToCell(X, Y, cellX, cellY);
  return IsCellBlocked(cellX, cellY);
}

// X and Y are read before they are overwritten.
void TLayoutEditor::SnapToCell(int32_t& X, int32_t& Y) const {
  int32_t cellX, cellY;
  PixelToCell(X, Y, cellX, cellY);
  CellToPixel(cellX, cellY, X, Y);
}

void InstallBuildingLayouts(TBuildingLayoutSource Source) { LayoutSource = Source; }

const TLayoutEditor* BuildingLayout(TSceneMode Mode) { return LayoutSource ? LayoutSource(Mode) : nullptr; }
