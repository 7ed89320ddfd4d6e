#pragma once
// A ground of free 16-pixel cells for tests that ask which cells a
// placement looks at: installed as MirtDraw, every cell of the map free but
// the ones listed; cells off the map stay blocked, as on any ground.
#include <cstdint>
#include <vector>

#include "platform/rect.h"

// TileColumns x TileRows tiles of 48 pixels (3 x 3 cells each); Blocked
// holds (column, row) cell numbers.
void InstallBlockedCellGround(int32_t TileColumns, int32_t TileRows, const std::vector<TPoint>& Blocked);

// A headquarters hall for tests of the movers on its building grid: the
// scene handle holds a scene of SceneWidth x SceneHeight pixels, the hall
// 9701 is loaded through it (made as HqLayout when there is none) and every
// cell of its grid is then freed; cells off the grid stay blocked.
void LoadOpenHeadquartersGrid(int32_t SceneWidth, int32_t SceneHeight);
// The centre pixel of building cell (CellX, CellY) of the loaded hall.
TPoint HeadquartersCellCentre(int32_t CellX, int32_t CellY);
