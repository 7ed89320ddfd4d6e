// Move range and paths on the battle grid: the distance fields, the crowd of
// a cell, the waypoint follower and the small cell operations.
#include <algorithm>
#include <cstdlib>

#include "battle/DZ_Fight_Unit.h"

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
  for (int32_t d = 2; d <= R; ++d)
    for (int32_t k = x0; k <= x1; ++k)
      for (int32_t l = y0; l <= y1; ++l) {
        if (std::abs(k - X) + std::abs(l - Y) != d || !Fight.IsCellOnMap(k, l))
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
  uint32_t sum = 0;
  for (int32_t c = 0; c <= last; ++c)
    sum += cell.FOccupancy[c];
  cell.FCrowd = CapField(sum);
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
