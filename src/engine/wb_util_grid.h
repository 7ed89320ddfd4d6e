#pragma once
// Grid and line helpers: stepping along a line, cells of a running number,
// the quadrant of a point. Implemented in wb_util_grid.cpp.
#include <cstdint>

#include "platform/rect.h"  // TPoint

// ---------------------------------------------------------------------------
// Grid and line helpers (wb_util_grid.cpp)
// ---------------------------------------------------------------------------

// Integer arithmetic here is checked in 32 bits: an overflow or a division by
// zero raises EIntOverflow, a result that does not fit the point ERangeError.

// The point reached from (X1, Y1) after Steps steps along the line to
// (X2, Y2); a step advances StepX along X or StepY along Y, whichever is
// larger in size (X when equal), and the other coordinate follows the line
// with the division truncated toward zero. The step must advance along the
// line's longer axis (either when both are equal): callers pass +-N on that
// axis and 0 on the other; any other step, and a line whose ends coincide,
// raises ERangeError.
void StepTowards(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t StepX,
                 int32_t StepY, int32_t Steps, TPoint& P);
// The cell of a 1-based running number, row by row: column (Index - 1) mod
// Columns, row (Index - 1) div Columns, both from 0.
void IndexToColRow(uint32_t Columns, uint32_t Index, TPoint& Cell);
// Where To lies as seen from From: 0 the same point, 1 up and to the right
// (straight right and straight up included), 2 down and to the right
// (straight down included), 3 down and to the left (straight left included),
// 4 up and to the left.
uint8_t QuadrantCode(const TPoint& From, const TPoint& To);
