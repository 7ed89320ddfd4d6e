/*
 * Sets up the global MirtDraw, SceneHandle and HqLayout that placement and mover code reads.
 * HeadquartersCellCentre needs LoadOpenHeadquartersGrid to have run first, as it uses HqLayout
 * without a check.
 */
#include "testkit/blocked_cells.h"

#include <memory>

#include "housing/KDraw.h"
#include "scene/Mirt_Draw.h"
#include "scene/TVW_Scene.h"

void InstallBlockedCellGround(int32_t TileColumns, int32_t TileRows, const std::vector<TPoint>& Blocked) {
  MirtDraw = std::make_unique<TMirt_Draw>();
  MirtDraw->FWidth = TileColumns;
  MirtDraw->FHeight = TileRows;
  constexpr int32_t Cell = 16;
  // Cells are marked through a pixel: cell (2, 3) goes in as (32, 48).
  for (const TPoint& cell : Blocked) MirtDraw->SetCellBlocked(cell.X * Cell, cell.Y * Cell, true);
}

void LoadOpenHeadquartersGrid(int32_t SceneWidth, int32_t SceneHeight) {
  if (!SceneHandle) SceneHandle = std::make_unique<TVW_SceneHandle>();
  SceneHandle->FSceneWidth = SceneWidth;
  SceneHandle->FSceneHeight = SceneHeight;
  if (!HqLayout) HqLayout = std::make_unique<TMirt_KDraw>();
  HqLayout->LoadHeadquartersScene(9701);
  // Has to follow the load, which brings in the hall's own grid.
  HqLayout->FillGrid(false);
}

TPoint HeadquartersCellCentre(int32_t CellX, int32_t CellY) {
  TPoint p;
  HqLayout->CellToPixel(CellX, CellY, p.X, p.Y);
  return p;
}
