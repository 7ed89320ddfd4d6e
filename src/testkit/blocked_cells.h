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
