// Move range and paths on the battle grid: the distance fields, the crowd of
// a cell, the path builder, the waypoint follower and the small cell
// operations.
#include <emmintrin.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/DZ_ZoneUnit.h"


namespace {

constexpr uint32_t kFieldCap = 65535;
constexpr uint16_t kUnreached = 99;

uint16_t CapField(uint32_t Value) {
  return static_cast<uint16_t>(std::min(Value, kFieldCap));
}

// Fills Field around (X, Y) ring by ring out to Manhattan distance R: every
// on-map cell of the square starts at 99 (the centre too, after it was set
// to 1), a ring-1 cell takes First(i, j), a later cell takes Later(B, k, l)
// from its neighbours one ring closer, the first of them in order of
// increasing coordinates or a cheaper later one. After(i, j) runs after
// every assignment.
template <typename FirstFn, typename LaterFn, typename AfterFn>
void FillRings(TDZ_Fight &Fight, uint16_t TCellRd::*Field, int32_t X, int32_t Y,
               int32_t R, FirstFn First, LaterFn Later, AfterFn After) {
  Fight.Cell(X, Y).*Field = 1;
  const int32_t x0 = std::max(0, X - R),
                x1 = std::min<int32_t>(Fight.FGridMax, X + R);
  const int32_t y0 = std::max(0, Y - R),
                y1 = std::min<int32_t>(Fight.FGridMax, Y + R);
  for (int32_t i = x0; i <= x1; ++i)
    for (int32_t j = y0; j <= y1; ++j) {
      if (!Fight.IsCellOnMap(i, j))
        continue;
      Fight.Cell(i, j).*Field = kUnreached;
      if (std::abs(i - X) + std::abs(j - Y) != 1)
        continue;
      Fight.Cell(i, j).*Field = First(i, j);
      After(i, j);
    }
  static const int32_t kNeighbours[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
  // Only the ring's cells are visited, in the square's order: by column,
  // then the lower before the upper cell of the column.
  for (int32_t d = 2; d <= R; ++d)
    for (int32_t k = std::max(x0, X - d); k <= std::min(x1, X + d); ++k) {
      const int32_t rest = d - std::abs(k - X);
      const int32_t rows[2] = {Y - rest, Y + rest};
      for (int32_t r = 0; r < (rest == 0 ? 1 : 2); ++r) {
        const int32_t l = rows[r];
        if (l < y0 || l > y1 || !Fight.IsCellOnMap(k, l))
          continue;
        uint32_t u = Fight.Cell(k, l).*Field;
        for (const auto &n : kNeighbours) {
          const int32_t m = k + n[0], w = l + n[1];
          if (m < x0 || m > x1 || w < y0 || w > y1 || !Fight.IsCellOnMap(m, w))
            continue;
          const uint32_t b = Fight.Cell(m, w).*Field;
          if (b < u || u == kUnreached) {
            Fight.Cell(k, l).*Field = Later(b, k, l);
            After(k, l);
            u = b;
          }
        }
      }
    }
}

bool ValidCamp(int32_t Camp) { return Camp >= 0 && Camp <= 254; }

} // namespace

bool TDZ_Fight::IsCellOnMap(int32_t X, int32_t Y) const {
  return X >= 0 && Y >= 0 && X <= FGridMax && Y <= FGridMax && X <= kGridMax &&
         Y <= kGridMax && FTerrain[X][Y][0] != 0;
}

void TDZ_Fight::UpdateCellCrowd(int32_t X, int32_t Y, int32_t Camp) {
  if (!ValidCamp(Camp) || X < 0 || Y < 0 || X > kGridMax || Y > kGridMax)
    return;
  TCellRd &cell = Cell(X, Y);
  // Layer 255 does not exist: a FMaxCamp of 255 sums the layers there are.
  const int32_t last = std::min<int32_t>(FMaxCamp, 254);
  cell.FCrowd = static_cast<uint16_t>(SumCounters(cell.FOccupancy, last + 1));
  cell.FEnemyCrowd = cell.FCrowd > cell.FOccupancy[Camp]
                         ? cell.FCrowd - cell.FOccupancy[Camp]
                         : 0;
  cell.FStepDist = CapField(uint32_t{cell.FStepDist} + cell.FEnemyCrowd);
}

void TDZ_Fight::CalcMoveRange(int32_t X, int32_t Y, int32_t Camp, bool Jump,
                              int32_t Radius) {
  if (!ValidCamp(Camp))
    return;
  int32_t r = 13;
  if (Jump)
    r = FFighters1[0].FJumpRange;
  else if (FBattleKind == 19)
    r = Radius;
  auto cost = [this](int32_t i, int32_t j) -> uint32_t {
    return FTerrain[i][j][3];
  };
  FillRings(
      *this, &TCellRd::FStepDist, X, Y, r,
      [&](int32_t i, int32_t j) {
        return Jump ? uint16_t{1} : CapField(cost(i, j));
      },
      [&](uint32_t B, int32_t k, int32_t l) {
        return Jump ? uint16_t{1} : CapField(B + cost(k, l));
      },
      [&](int32_t i, int32_t j) { UpdateCellCrowd(i, j, Camp); });
}

void TDZ_Fight::CalcPlainRange(int32_t X, int32_t Y, int32_t Radius) {
  FillRings(
      *this, &TCellRd::FRangeDist, X, Y, Radius,
      [](int32_t, int32_t) { return uint16_t{1}; },
      [](uint32_t B, int32_t, int32_t) { return CapField(B + 1); },
      [](int32_t, int32_t) {});
}

void TDZ_Fight::FollowPath(int32_t Camp, int32_t Index) {
  if (Index < 0 || Index >= kCampSlots || (Camp != 1 && Camp != 2))
    return;
  Human &f = Camp == 1 ? FFighters1[Index] : FFighters2[Index];
  int32_t i = f.FPathIndex;
  // An index past the eight waypoints counts as a waypoint off the map.
  auto waypointOnMap = [&](int32_t n) {
    if (n > 7)
      return false;
    const int32_t y = f.FPath[n][0], x = f.FPath[n][1];
    return (x != 0 || y != 0) && IsCellOnMap(x, y);
  };
  if (!waypointOnMap(i)) {
    i = 0;
    f.FPath[0][0] = f.FCellY;
    f.FPath[0][1] = f.FCellX;
  }
  // The fighter's cell and the move's end come from the server: a path
  // whose waypoint or the one before it lies off the grid is refused, and
  // the fighter stays where it stands.
  auto onGrid = [](int32_t n, const uint8_t (&Path)[8][3]) {
    return Path[n][0] <= kGridMax && Path[n][1] <= kGridMax;
  };
  if (!onGrid(i, f.FPath) || (i > 0 && !onGrid(i - 1, f.FPath))) {
    f.FPathCount = 0;
    f.FPathIndex = 0;
    f.FWaypointX = f.FHomeX;
    f.FWaypointY = f.FHomeY;
    return;
  }
  const TCellRd &target = Cell(f.FPath[i][1], f.FPath[i][0]);
  f.FWaypointX = target.FPixelX - 81 - FViewX;
  f.FWaypointY = target.FPixelY - 91 - FViewY;
  if (i == 0 || std::abs(f.FHomeX - f.FWaypointX) > 10 ||
      std::abs(f.FHomeY - f.FWaypointY) > 10)
    return;
  // The facing looks from the next waypoint back to the one reached.
  const TCellRd &next = Cell(f.FPath[i - 1][1], f.FPath[i - 1][0]);
  f.FFacing = BattleDirection8(next.FPixelX, next.FPixelY, f.FFacing,
                               target.FPixelY, target.FPixelX);
  f.FPathIndex = static_cast<uint8_t>(i - 1);
}

void TDZ_Fight::FindRoomNear(int32_t Index, int32_t &X, int32_t &Y) const {
  X = 0;
  Y = 0;
  if (Index < 0 || Index >= kCampSlots)
    return;
  const Human &f = FFighters2[Index];
  const int32_t r = f.FMoveRange;
  uint32_t best = kUnreached;
  auto roomy = [&](int32_t x, int32_t y) {
    for (int32_t dx = -1; dx <= 1; ++dx)
      for (int32_t dy = -1; dy <= 1; ++dy) {
        const int32_t nx = x + dx, ny = y + dy;
        // Neighbours beyond the grid, on either side, are not tested.
        if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx > FGridMax ||
            ny > FGridMax)
          continue;
        if (Cell(nx, ny).FStepDist >= kUnreached)
          return false;
      }
    return true;
  };
  const int32_t gridMax = std::min<int32_t>(FGridMax, kGridMax);
  for (int32_t x = std::max(0, f.FCellX - r);
       x <= std::min(gridMax, f.FCellX + r); ++x)
    for (int32_t y = std::max(0, f.FCellY - r);
         y <= std::min(gridMax, f.FCellY + r); ++y) {
      if (!IsCellOnMap(x, y) || Cell(x, y).FStepDist > best || !roomy(x, y))
        continue;
      best = Cell(x, y).FStepDist;
      X = x;
      Y = y;
    }
}

void TDZ_Fight::StepCell(int32_t Direction, int32_t &X, int32_t &Y) const {
  static const int32_t kSteps[8][2] = {{1, 1},   {0, 1},  {-1, 1}, {-1, 0},
                                       {-1, -1}, {0, -1}, {1, -1}, {1, 0}};
  if (Direction < 0 || Direction > 7) {
    X = 0;
    Y = 0;
    return;
  }
  auto step = [&](int32_t d, int32_t &x, int32_t &y) {
    x = std::max(0, X + kSteps[d][0]);
    y = std::max(0, Y + kSteps[d][1]);
  };
  int32_t x = 0, y = 0;
  step(Direction, x, y);
  // A cell above FGridMax is off the map as much as an unmarked one.
  if (!IsCellOnMap(x, y))
    step((Direction + 4) % 8, x, y);
  X = x;
  Y = y;
}

// Eight counters a step in 16-bit lanes that saturate: all counters are
// non-negative, so a lane that reaches 65535 means the sum does too. The
// last step reads the eight counters that end the run and leaves out the
// lanes already added.
uint32_t SumCountersSse2(const uint16_t *Counters, int32_t Count) {
  if (Count < 8) {
    uint32_t sum = 0;
    for (int32_t i = 0; i < Count; ++i)
      sum += Counters[i];
    return std::min<uint32_t>(sum, 65535);
  }
  __m128i acc = _mm_setzero_si128();
  int32_t i = 0;
  for (; i + 8 <= Count; i += 8)
    acc = _mm_adds_epu16(
        acc, _mm_loadu_si128(reinterpret_cast<const __m128i *>(Counters + i)));
  if (i < Count) {
    const __m128i lanes = _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7);
    const __m128i done =
        _mm_cmpgt_epi16(_mm_set1_epi16(static_cast<short>(i - (Count - 8))), lanes);
    const __m128i last = _mm_loadu_si128(
        reinterpret_cast<const __m128i *>(Counters + Count - 8));
    acc = _mm_adds_epu16(acc, _mm_andnot_si128(done, last));
  }
  acc = _mm_adds_epu16(acc, _mm_srli_si128(acc, 8));
  acc = _mm_adds_epu16(acc, _mm_srli_si128(acc, 4));
  acc = _mm_adds_epu16(acc, _mm_srli_si128(acc, 2));
  return static_cast<uint32_t>(_mm_extract_epi16(acc, 0));
}

uint32_t SumCounters(const uint16_t *Counters, int32_t Count) {
  static const bool avx2 = __builtin_cpu_supports("avx2");
  return avx2 ? SumCountersAvx2(Counters, Count)
              : SumCountersSse2(Counters, Count);
}

void TDZ_Fight::CalcCostRange(int32_t X, int32_t Y, int32_t Camp, int32_t Mode,
                              int32_t Radius) {
  if (X < 0 || Y < 0 || X > kGridMax || Y > kGridMax)
    return;
  const int32_t r = Mode == 3 ? 2 * Radius : Radius;
  const bool walls = FBattleKind == 5 || FBattleKind == 11 ||
                     FBattleKind == 13 || FBattleKind == 15;
  auto cost = [this](int32_t i, int32_t j) -> uint32_t {
    return FTerrain[i][j][3];
  };
  Cell(X, Y).FRangeDist = 1;
  const int32_t gridMax = std::min<int32_t>(FGridMax, kGridMax);
  const int32_t x0 = std::max(0, X - r), x1 = std::min(gridMax, X + r);
  const int32_t y0 = std::max(0, Y - r), y1 = std::min(gridMax, Y + r);
  auto inSquare = [&](int32_t m, int32_t n) {
    return m >= x0 && m <= x1 && n >= y0 && n <= y1 && IsCellOnMap(m, n);
  };
  for (int32_t i = x0; i <= x1; ++i)
    for (int32_t j = y0; j <= y1; ++j) {
      if (!IsCellOnMap(i, j))
        continue;
      uint16_t &v = Cell(i, j).FRangeDist;
      v = kUnreached;
      if (std::abs(i - X) + std::abs(j - Y) == 1)
        v = walls && HasOwnBuildingAt(i, j, Camp) ? 100 : CapField(cost(i, j));
    }
  // Of the square's cells only six can change a ring cell: its four edge
  // neighbours and the two diagonals along x = y, visited in the square's
  // order (increasing m, then n).
  static const int32_t kTaken[6][2] = {{-1, -1}, {-1, 0}, {0, -1},
                                       {0, 1},   {1, 0},  {1, 1}};
  for (int32_t d = 2; d <= r; ++d)
    for (int32_t k = std::max(x0, X - d); k <= std::min(x1, X + d); ++k) {
      const int32_t rest = d - std::abs(k - X);
      for (int32_t l : {Y - rest, Y + rest}) {
        if (l < y0 || l > y1 || !IsCellOnMap(k, l))
          continue;
        uint16_t &v = Cell(k, l).FRangeDist;
        uint32_t w = v;
        for (const auto &t : kTaken) {
          const int32_t m = k + t[0], n = l + t[1];
          if (!inSquare(m, n))
            continue;
          const uint32_t c = Cell(m, n).FRangeDist;
          if (t[0] == t[1]) {
            if (std::abs(m - X) + std::abs(n - Y) < d && m != X && n != Y) {
              v = CapField(c + cost(k, l));
              w = c;
            }
          } else if ((c < w || w == kUnreached) &&
                     (v < 100 || k - X != l - Y)) {
            v = CapField(c + cost(k, l));
            w = c;
          }
        }
        if (rest == 0)
          break;
      }
    }
}

namespace {

// The path builder's directions: 1 +y, 2 -y, 3 +x, 4 -x (0 none).
constexpr int32_t kDirSteps[5][2] = {{0, 0}, {0, 1}, {0, -1}, {1, 0}, {-1, 0}};
// The order in which the end cell and the free neighbours are tried after a
// step in each direction.
constexpr int32_t kDirOrder[5][4] = {
    {1, 2, 3, 4}, {1, 2, 3, 4}, {2, 1, 3, 4}, {3, 1, 2, 4}, {4, 1, 2, 3}};

void AppendWaypoint(Human &F, int32_t X, int32_t Y) {
  if (F.FPathCount >= 8)
    return;
  F.FPath[F.FPathCount][0] = static_cast<uint8_t>(Y);
  F.FPath[F.FPathCount][1] = static_cast<uint8_t>(X);
  F.FPath[F.FPathCount][2] = 0;
  ++F.FPathCount;
}

} // namespace

bool IsStraightPathClear(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2,
                         int32_t &X, int32_t &Y) {
  X = 0;
  Y = 0;
  if (!DZ_Fight)
    return true;
  TDZ_Fight &fight = *DZ_Fight;
  auto onGrid = [](int32_t x, int32_t y) {
    return x >= 0 && y >= 0 && x <= TDZ_Fight::kGridMax &&
           y <= TDZ_Fight::kGridMax;
  };
  if (!onGrid(X1, Y1) || !onGrid(X2, Y2))
    return true;
  int32_t px = fight.Cell(X1, Y1).FPixelX, py = fight.Cell(X1, Y1).FPixelY;
  const int32_t tx = fight.Cell(X2, Y2).FPixelX,
                ty = fight.Cell(X2, Y2).FPixelY;
  int32_t prevX = 0, prevY = 0;
  for (int32_t n = 0; n < 800; ++n) {
    const int32_t dx = std::abs(tx - px), dy = std::abs(ty - py);
    const int32_t kx = dx < dy ? dy / (dx + 1) : 0;
    const int32_t ky = dy < dx ? dx / (dy + 1) : 0;
    const int32_t sx = 8 / (kx + 1), sy = 8 / (ky + 1);
    if (px < tx)
      px += sx + 1;
    if (px > tx)
      px -= sx + 1;
    if (py < ty)
      py += sy + 1;
    if (py > ty)
      py -= sy + 1;
    for (int32_t k = -1; k <= 1; ++k) {
      X = prevX;
      Y = prevY;
      int32_t cx = 0, cy = 0;
      TDZ::PixelToCell(cx, cy, px + 48 + 8 * k, py + 16 + 8 * k, fight.FViewX,
                       fight.FViewY, fight.FMapWidth, fight.FMapHeight);
      cx = std::min<int32_t>(cx, TDZ_Fight::kGridMax);
      cy = std::min<int32_t>(cy, TDZ_Fight::kGridMax);
      const bool ends = (cx == X1 && cy == Y1) || (cx == X2 && cy == Y2);
      if (!ends && fight.Cell(cx, cy).FStepDist > 10)
        return false;
      prevX = cx;
      prevY = cy;
    }
    if (std::abs(px - tx) < 11 && std::abs(py - ty) < 11)
      break;
  }
  return true;
}

void MoveFighterOnGrid(int32_t Mode, int32_t X1, int32_t Y1, int32_t Index,
                       int32_t Camp, int32_t Y2, int32_t X2) {
  if (!DZ_Fight || Index < 0 || Index >= TDZ_Fight::kCampSlots ||
      (Camp != 1 && Camp != 2) || Mode < 0 || Mode > 4)
    return;
  TDZ_Fight &fight = *DZ_Fight;
  Human &f = Camp == 1 ? fight.FFighters1[Index] : fight.FFighters2[Index];
  int32_t endX = X2, endY = Y2;
  if (Mode == 0) {
    f.FPathCount = 0;
    AppendWaypoint(f, X1, Y1);
    std::memset(f.FPath[1], 0, sizeof f.FPath[1] * 6);
    int32_t fx = 0, fy = 0;
    if (IsStraightPathClear(X1, Y1, X2, Y2, fx, fy)) {
      // A clear line reaches the end from the start cell at once, with no
      // previous direction: the start cell is recorded a second time.
      AppendWaypoint(f, X1, Y1);
      AppendWaypoint(f, X2, Y2);
      f.FPathIndex = static_cast<uint8_t>(f.FPathCount - 1);
      return;
    }
    if (fx != 0 && fy != 0) {
      fight.CalcMoveRange(fx, fy, f.FCamp, false, f.FMoveRange);
      bool reachable = false;
      for (int32_t d = 1; d <= 4; ++d) {
        const int32_t nx = X1 + kDirSteps[d][0], ny = Y1 + kDirSteps[d][1];
        if (fight.IsCellOnMap(nx, ny) && fight.Cell(nx, ny).FStepDist < 99)
          reachable = true;
      }
      if (reachable) {
        endX = fx;
        endY = fy;
      } else {
        fight.CalcMoveRange(X2, Y2, f.FCamp, false, f.FMoveRange);
      }
    }
  }
  int32_t x = X1, y = Y1, dir = Mode;
  bool stepped = Mode != 0;
  for (;;) {
    const int32_t *order = kDirOrder[dir];
    int32_t endDir = 0;
    for (int32_t o = 0; o < 4 && !endDir; ++o)
      if (x + kDirSteps[order[o]][0] == endX &&
          y + kDirSteps[order[o]][1] == endY)
        endDir = order[o];
    if (endDir) {
      if (dir == 0 || endDir != dir)
        AppendWaypoint(f, x, y);
      AppendWaypoint(f, endX, endY);
      f.FPathIndex = static_cast<uint8_t>(f.FPathCount - 1);
      return;
    }
    const uint32_t here = fight.IsCellOnMap(x, y) ? fight.Cell(x, y).FStepDist
                                                  : kUnreached;
    int32_t next = 0;
    for (int32_t o = 0; o < 4 && !next; ++o) {
      const int32_t nx = x + kDirSteps[order[o]][0],
                    ny = y + kDirSteps[order[o]][1];
      if (!fight.IsCellOnMap(nx, ny))
        continue;
      const uint32_t v = fight.Cell(nx, ny).FStepDist;
      if (v < here && v < kUnreached)
        next = order[o];
    }
    if (!next) {
      if (stepped)
        AppendWaypoint(f, x, y);
      return;
    }
    if (next != dir)
      AppendWaypoint(f, x, y);
    x += kDirSteps[next][0];
    y += kDirSteps[next][1];
    dir = next;
    stepped = true;
    if (f.FPathCount >= 7)
      return;
  }
}
