/*
 * The two range routines fill a square around (X, Y) on the battle grid: they reset its on-map
 * cells to 99, give the four direct neighbours their entry cost, then work outward by Manhattan
 * distance. Each ring builds on values the nearer rings have left, so the rings must run in rising
 * order. The results stay in the cells, FRangeDist for the cost range and FStepDist for the move
 * range. The counter sum stands apart and touches no battle state.
 */
#include "testkit/battle_reference.h"

#include <algorithm>
#include <cstdlib>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_ZoneUnit.h"

namespace {

// Values are held at 65535 instead of wrapping round to small, cheap-looking ones.
uint16_t Cap(uint32_t Value) { return uint16_t(std::min<uint32_t>(Value, 65535)); }

}  // namespace

void CalcCostRangeReference(TDZ_Fight& Fight, int32_t X, int32_t Y, int32_t Camp, int32_t Mode,
                            int32_t Radius) {
  // Mode 3 doubles the reach: radius 4 covers a square from X - 8 to X + 8, cut at the grid's
  // edges.
  const int32_t r = Mode == 3 ? 2 * Radius : Radius;
  const uint8_t kind = Fight.FBattleKind;
  const bool walls = kind == 5 || kind == 11 || kind == 13 || kind == 15;
  const int32_t gridMax = std::min<int32_t>(Fight.FGridMax, TDZ_Fight::kGridMax);
  const int32_t x0 = std::max(0, X - r), x1 = std::min(gridMax, X + r);
  const int32_t y0 = std::max(0, Y - r), y1 = std::min(gridMax, Y + r);
  Fight.Cell(X, Y).FRangeDist = 1;
  for (int32_t i = x0; i <= x1; ++i)
    for (int32_t j = y0; j <= y1; ++j) {
      if (!Fight.IsCellOnMap(i, j)) continue;
      Fight.Cell(i, j).FRangeDist = 99;
      if (std::abs(i - X) + std::abs(j - Y) != 1) continue;
      // In the four wall kinds a neighbour with an own building costs 100 whatever its terrain.
      Fight.Cell(i, j).FRangeDist =
          walls && HasOwnBuildingAt(i, j, Camp) ? 100 : Cap(Fight.FTerrain[i][j][3]);
    }
  for (int32_t d = 2; d <= r; ++d)
    for (int32_t k = x0; k <= x1; ++k)
      for (int32_t l = y0; l <= y1; ++l) {
        if (std::abs(k - X) + std::abs(l - Y) != d || !Fight.IsCellOnMap(k, l)) continue;
        uint16_t& v = Fight.Cell(k, l).FRangeDist;
        const uint32_t cost = Fight.FTerrain[k][l][3];
        // w holds the value of the source last taken, not the sum stored in v, so sources are
        // compared before the cell's own cost is added.
        uint32_t w = v;
        for (int32_t m = x0; m <= x1; ++m)
          for (int32_t n = y0; n <= y1; ++n) {
            if (!Fight.IsCellOnMap(m, n)) continue;
            const uint32_t c = Fight.Cell(m, n).FRangeDist;
            const bool edge = std::abs(m - k) + std::abs(n - l) == 1;
            // Only the two diagonals along which x and y rise or fall together count.
            const bool diagonal = (m == k + 1 && n == l + 1) || (m == k - 1 && n == l - 1);
            // v is read live, so the scan order affects the result. On open ground of cost 1,
            // (X+1, Y+1) meets an inner neighbour first and gets 2. (X-1, Y-1) meets an outer one
            // still at 99, becomes 100, and being on the main diagonal then refuses further edge
            // sources.
            if (edge && (c < w || w == 99) && (v < 100 || k - X != l - Y)) {
              v = Cap(c + cost);
              w = c;
            }
            // A diagonal source must be nearer the centre and off its row and column; it replaces
            // the value even when it is dearer.
            if (diagonal && std::abs(m - X) + std::abs(n - Y) < d && m != X && n != Y) {
              v = Cap(c + cost);
              w = c;
            }
          }
      }
}

uint32_t SumCountersReference(const uint16_t* Counters, int32_t Count) {
  uint32_t sum = 0;
  // The cap comes after the loop, so the 32-bit total must not overflow; 65537 full counters still
  // fit.
  for (int32_t i = 0; i < Count; ++i) sum += Counters[i];
  return std::min<uint32_t>(sum, 65535);
}

void CalcMoveRangeReference(TDZ_Fight& Fight, int32_t X, int32_t Y, int32_t Camp, int32_t Radius) {
  const int32_t r = Fight.FBattleKind == 19 ? Radius : 13;
  const int32_t x0 = std::max(0, X - r), x1 = std::min<int32_t>(Fight.FGridMax, X + r);
  const int32_t y0 = std::max(0, Y - r), y1 = std::min<int32_t>(Fight.FGridMax, Y + r);
  Fight.Cell(X, Y).FStepDist = 1;
  for (int32_t i = x0; i <= x1; ++i)
    for (int32_t j = y0; j <= y1; ++j) {
      if (!Fight.IsCellOnMap(i, j)) continue;
      Fight.Cell(i, j).FStepDist = 99;
      if (std::abs(i - X) + std::abs(j - Y) != 1) continue;
      Fight.Cell(i, j).FStepDist = Cap(Fight.FTerrain[i][j][3]);
      // The crowd update follows each write of FStepDist, here and in the rings below.
      Fight.UpdateCellCrowd(i, j, Camp);
    }
  // This is the order a scan by column, then row would meet them. It decides ties, as an equal
  // later source is not taken.
  static const int32_t kNeighbours[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
  for (int32_t d = 2; d <= r; ++d)
    for (int32_t k = x0; k <= x1; ++k)
      for (int32_t l = y0; l <= y1; ++l) {
        if (std::abs(k - X) + std::abs(l - Y) != d || !Fight.IsCellOnMap(k, l)) continue;
        uint32_t u = Fight.Cell(k, l).FStepDist;
        for (const auto& n : kNeighbours) {
          const int32_t m = k + n[0], w = l + n[1];
          if (m < x0 || m > x1 || w < y0 || w > y1 || !Fight.IsCellOnMap(m, w)) continue;
          const uint32_t b = Fight.Cell(m, w).FStepDist;
          // While u is 99 any neighbour is accepted, even another 99. At cost 1, (X-2, Y) first
          // becomes 100 from its outer side, then 2 once (X-1, Y) offers 1.
          if (b < u || u == 99) {
            Fight.Cell(k, l).FStepDist = Cap(b + Fight.FTerrain[k][l][3]);
            Fight.UpdateCellCrowd(k, l, Camp);
            u = b;
          }
        }
      }
}
