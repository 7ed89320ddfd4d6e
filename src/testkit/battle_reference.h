#pragma once
// Battle grid routines written literally, to check the battle state's own
// forms against and to measure them beside: same results in the same fields.
#include <cstdint>

class TDZ_Fight;

// The cost range as the rule reads: every ring cell looks at every cell of
// the square, in order, for the neighbours and diagonals that may change it.
void CalcCostRangeReference(TDZ_Fight& Fight, int32_t X, int32_t Y, int32_t Camp, int32_t Mode,
                            int32_t Radius);
// The move range (radius 13, or Radius in battle kind 19; no jump) as the
// rule reads: every ring looks at every cell of the square.
void CalcMoveRangeReference(TDZ_Fight& Fight, int32_t X, int32_t Y, int32_t Camp, int32_t Radius);
// The occupancy sum as a plain loop, capped at 65535.
uint32_t SumCountersReference(const uint16_t* Counters, int32_t Count);
