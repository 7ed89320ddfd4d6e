#include "testkit/blocked_cells.h"

#include <memory>

#include "scene/Mirt_Draw.h"

void InstallBlockedCellGround(int32_t TileColumns, int32_t TileRows, const std::vector<TPoint>& Blocked) {
  MirtDraw = std::make_unique<TMirt_Draw>();
  MirtDraw->FWidth = TileColumns;
  MirtDraw->FHeight = TileRows;
  constexpr int32_t Cell = 16;
  for (const TPoint& cell : Blocked) MirtDraw->SetCellBlocked(cell.X * Cell, cell.Y * Cell, true);
}
