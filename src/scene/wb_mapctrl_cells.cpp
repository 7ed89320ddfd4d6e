// The map control's cells: the local occupancy grid with its ring search and
// placements, the snap of a point to a free ground cell, and the two flood
// searches and the snap on the building grids of the headquarters and home.
#include <algorithm>
#include <cstdlib>

#include "scene/building_grid.h"
#include "scene/Mirt_Draw.h"
#include "scene/TVW_Scene.h"
#include "scene/game_input.h"
#include "scene/map_cells.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "world/wb_man.h"

namespace {

// In the flood searches and the building-grid snap X is the u step and Y the w step; in the ground
// snap they are the map's x and y.
struct TCellStep {
  int8_t X, Y;
};

// The eight directions of the flood searches.
constexpr TCellStep FloodSteps[8] = {{0, -1}, {1, -1}, {1, 0},  {1, 1},
                                     {0, 1},  {-1, 1}, {-1, 0}, {-1, -1}};
// The neighbours (du, dw) of the building-grid snap.
constexpr TCellStep GridSnapSteps[8] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1},
                                        {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
// The neighbours of the map-ground snap, nearest first.
constexpr TCellStep GroundSnapSteps[28] = {
    {1, 0},  {0, -1}, {-1, 0},  {0, 1},   {1, 1},  {1, -1}, {-1, 1}, {-1, -1}, {2, 0}, {0, -2},
    {-2, 0}, {0, 2},  {2, 1},   {2, -1},  {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}, {1, 2},
    {2, 2},  {2, -2}, {-2, 2},  {-2, -2}, {3, 0},  {0, -3}, {-3, 0}, {0, 3}};

// The largest ring that still touches the grid around its centre.
constexpr int32_t MaxUsefulRing = Twb_MapCtrl::GridCentre;

// Rounds toward minus infinity for a positive B, where plain division rounds toward zero: -1 / 16
// gives -1 here, not 0, so points left of or above the map do not share cell 0.
int32_t FloorDiv(int32_t A, int32_t B) { return A >= 0 ? A / B : -((-A + B - 1) / B); }
int32_t FloorMod(int32_t A, int32_t B) { return A - FloorDiv(A, B) * B; }

// Where a man is about to stand: his walk's target, or his place while he
// stands.
void ManDestination(const Twb_Man& Man, int32_t& X, int32_t& Y) {
  // Both coordinates must be set; one negative value makes the man count at his present place.
  if (Man.FDestX >= 0 && Man.FDestY >= 0) {
    X = Man.FDestX;
    Y = Man.FDestY;
  } else {
    X = Man.FPosX;
    Y = Man.FPosY;
  }
}

// Without its ground or scene object, every cell counts as blocked.
bool IsGroundOrSceneCellBlocked(int32_t Mode, int32_t CellX, int32_t CellY) {
  if (Mode == int32_t(TSceneMode::OpenMap))
    return !MirtDraw || MirtDraw->IsCellBlocked(CellX, CellY);
  // A scene is asked by row, then column.
  return !SceneHandle || SceneHandle->IsCellBlocked(CellY, CellX);
}

bool IsGridCellBlocked(const TLayoutEditor& Layout, int32_t U, int32_t W) {
  return Layout.IsCellBlocked(U, W);
}

}  // namespace

int32_t Twb_MapCtrl::CellSizeOfMode(int32_t Mode) {
  if (Mode == int32_t(TSceneMode::OpenMap)) return GroundCell;
  if (Mode == int32_t(TSceneMode::Town)) return SceneCell;
  return 0;
}

// Clears the grid, marks where other men stand or are heading, then marks blocked cells. Origins
// are in cells; Left to Bottom are map pixels, with the right and bottom edges outside. Earlier
// reservations are lost with each build.
void Twb_MapCtrl::BuildGrid(int32_t OriginX, int32_t OriginY, int32_t Left, int32_t Top,
                            int32_t Right, int32_t Bottom, const void* Skip) {
  for (auto& column : FCellGrid) column.fill(0);
  FGridOriginX = OriginX;
  FGridOriginY = OriginY;
  const int32_t mode = int32_t(SceneMode());
  const int32_t s = CellSizeOfMode(mode);
  // The grid stays all free, with the new origin already stored.
  if (s == 0) return;
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  // Without the own man there is no map to compare the others with, so no destinations are marked.
  if (wb_Mans && own) {
    const int count = Twb_ManManager::kCapacity;
    for (int i = 0; i < count; ++i) {
      const Twb_Man* man = wb_Mans->GetMan(i);
      if (!man || man == Skip || man->NowMap != own->NowMap) continue;
      int32_t x, y;
      ManDestination(*man, x, y);
      if (x < Left || y < Top || x >= Right || y >= Bottom) continue;
      const int32_t gx = FloorDiv(x, s) - OriginX, gy = FloorDiv(y, s) - OriginY;
      // The pixel bounds come from the caller, so the index is checked again before the write.
      if (gx >= 0 && gy >= 0 && gx < GridSize && gy < GridSize)
        FCellGrid[size_t(gx)][size_t(gy)] = CellDestination;
    }
  }
  // Runs after the men, so a blocked cell replaces a destination mark. Both are negative, and the
  // ring search treats them alike.
  for (int32_t i = 0; i < GridSize; ++i)
    for (int32_t j = 0; j < GridSize; ++j)
      if (IsGroundOrSceneCellBlocked(mode, OriginX + i, OriginY + j))
        FCellGrid[size_t(i)][size_t(j)] = CellBlocked;
}

// The pixel bounds cover exactly the 101 x 101 cells: with 16-pixel cells and origin 10 they run
// from 160 up to 1776. No man is skipped, so the own man's destination is marked too.
void Twb_MapCtrl::BuildGridAt(int32_t OriginX, int32_t OriginY) {
  const int32_t s = CellSizeOfMode(int32_t(SceneMode()));
  BuildGrid(OriginX, OriginY, OriginX * s, OriginY * s, (OriginX + GridSize) * s,
            (OriginY + GridSize) * s, nullptr);
}

void Twb_MapCtrl::BuildGridAroundRole() {
  const int32_t s = CellSizeOfMode(int32_t(SceneMode()));
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  // The empty bounds let no man in. In a mode with cells, the blocked ones are still marked from
  // origin 0.
  if (s == 0 || !own) {
    BuildGrid(0, 0, 0, 0, 0, 0, own);
    return;
  }
  // Aligned down to the cell edge, so the divisions below are exact even for negative values. At
  // pixel 1000 with 16-pixel cells, x is 992, the man's cell 62 and the origin 12, which puts him
  // at grid index 50.
  const int32_t x = own->FPosX - FloorMod(own->FPosX, s);
  const int32_t y = own->FPosY - FloorMod(own->FPosY, s);
  BuildGrid(x / s - GridCentre, y / s - GridCentre, x - GridCentre * s, y - GridCentre * s,
            x + (GridCentre + 1) * s, y + (GridCentre + 1) * s, own);
}

// Walks the edge of a square around the cell and stops at the first free one, so there is at most
// one result, in grid indices. The order decides ties: top edge rightward, left edge downward,
// bottom edge leftward, right edge upward. Each side leaves out one corner that another side
// visits.
void Twb_MapCtrl::RingSearch(int32_t CellX, int32_t CellY, int32_t Radius) {
  FRingResultCount = 0;
  if (Radius < 1) return;
  const int32_t x0 = CellX - Radius, x1 = CellX + Radius;
  const int32_t y0 = CellY - Radius, y1 = CellY + Radius;
  auto tryCell = [this](int32_t X, int32_t Y) {
    const int32_t gx = X - FGridOriginX, gy = Y - FGridOriginY;
    if (gx < 0 || gy < 0 || gx >= GridSize || gy >= GridSize) return false;
    // Every mark for a taken cell is negative: blocked, destination and reserved.
    if (FCellGrid[size_t(gx)][size_t(gy)] < 0) return false;
    FRingResults[0] = {gx, gy};
    FRingResultCount = 1;
    return true;
  };
  for (int32_t x = x0; x <= x1 - 1; ++x)
    if (tryCell(x, y0)) return;
  for (int32_t y = y0 + 1; y <= y1; ++y)
    if (tryCell(x0, y)) return;
  for (int32_t x = x1; x >= x0 + 1; --x)
    if (tryCell(x, y1)) return;
  for (int32_t y = y1 - 1; y >= y0; --y)
    if (tryCell(x1, y)) return;
}

// Tries rings of growing size in the grid as it stands, so the caller must have built it. The
// search begins at ring 1, not at the point's own cell. On failure the point and the grid outputs
// are left unchanged.
bool Twb_MapCtrl::MoveToRing(uint16_t& X, uint16_t& Y, int32_t CellSize, int32_t MaxRings,
                             int32_t& GridX, int32_t& GridY) {
  const int32_t rings = std::min(MaxRings, MaxUsefulRing);
  for (int32_t r = 1; r <= rings; ++r) {
    RingSearch(X / CellSize, Y / CellSize, r);
    if (FRingResultCount == 0) continue;
    GridX = FRingResults[0].X;
    GridY = FRingResults[0].Y;
    // The offset inside the cell is kept: X 1000 with 16-pixel cells has offset 8, and grid index
    // 49 with origin 12 is cell 61, giving 8 + 976 = 984.
    X = uint16_t(X % CellSize + CellSize * (GridX + FGridOriginX));
    Y = uint16_t(Y % CellSize + CellSize * (GridY + FGridOriginY));
    return true;
  }
  return false;
}

// Rebuilds the grid around the point, which discards any reservations PlaceInGrid made. Returns
// false only when no ring within the limit has a free cell; a mode without cells accepts the point
// as it is.
bool Twb_MapCtrl::FindFreeCellNear(uint16_t& X, uint16_t& Y, int32_t MaxRings) {
  const int32_t s = CellSizeOfMode(int32_t(SceneMode()));
  if (s == 0) return true;
  BuildGridAt(X / s - GridCentre, Y / s - GridCentre);
  int32_t gx, gy;
  return MoveToRing(X, Y, s, MaxRings, gx, gy);
}

// Uses the grid built before and reserves the chosen cell, so characters placed one after another
// get different cells. Rebuilding the grid between such calls would lose that. The result is true
// in every case, even when no free cell was found and the point stayed.
bool Twb_MapCtrl::PlaceInGrid(uint16_t& X, uint16_t& Y, int32_t MaxRings) {
  const int32_t s = CellSizeOfMode(int32_t(SceneMode()));
  if (s == 0) return true;
  const int32_t gx = X / s - FGridOriginX, gy = Y / s - FGridOriginY;
  // A point outside the grid built around the own man stays where it is.
  if (gx < 0 || gy < 0 || gx >= GridSize || gy >= GridSize) return true;
  int16_t& cell = FCellGrid[size_t(gx)][size_t(gy)];
  if (cell >= 0) {
    cell = CellReserved;
    return true;
  }
  int32_t fx, fy;
  if (MoveToRing(X, Y, s, MaxRings, fx, fy)) FCellGrid[size_t(fx)][size_t(fy)] = CellReserved;
  return true;
}

// Leaves the point alone when its cell is free or when all 28 neighbours are blocked. Otherwise it
// moves to the middle of the first free neighbour: cell 63 gives 16 x 63 + 8 = 1016.
void Twb_MapCtrl::SnapToFreeGroundCell(int32_t& X, int32_t& Y) {
  if (!MirtDraw) return;
  const int32_t cx = FloorDiv(X, GroundCell), cy = FloorDiv(Y, GroundCell);
  if (!MirtDraw->IsCellBlocked(cx, cy)) return;
  for (const TCellStep& step : GroundSnapSteps) {
    const int32_t nx = cx + step.X, ny = cy + step.Y;
    if (MirtDraw->IsCellBlocked(nx, ny)) continue;
    X = GroundCell * nx + GroundCell / 2;
    Y = GroundCell * ny + GroundCell / 2;
    return;
  }
}

// Floods from the target back toward the point. If they meet, the point is unchanged; if not, it
// moves to the reached cell nearest to it, and the result is still true. False means no layout, a
// target too far away, or no reached cell.
bool Twb_MapCtrl::CanReachNearby(uint16_t& X, uint16_t& Y, int32_t TargetX, int32_t TargetY) {
  const TLayoutEditor* layout = BuildingLayout(SceneMode());
  if (!layout) return false;
  int32_t u1, w1, u2, w2;
  layout->PixelToCell(X, Y, u1, w1);
  layout->PixelToCell(TargetX, TargetY, u2, w2);
  if (u1 == u2 && w1 == w2) return true;
  // A difference of 5 is the largest that fits a box of 6 cells, with the two ends at indices 0
  // and 5.
  if (std::abs(u1 - u2) > 5 || std::abs(w1 - w2) > 5) return false;

  // A 6 x 6 box held as rows by w and columns by u.
  constexpr int32_t Box = 6;
  constexpr int8_t Free = 0, Blocked = -1, Start = -2;
  int8_t label[Box][Box] = {};
  const int32_t u0 = std::min(u1, u2), w0 = std::min(w1, w2);
  const int32_t su = u1 - u0, sw = w1 - w0, tu = u2 - u0, tw = w2 - w0;
  label[sw][su] = Start;
  label[tw][tu] = 1;
  // Blocked marks overwrite the two ends. A blocked start can then never be met, and a blocked
  // target still seeds the flood but cannot be chosen as the nearest cell below.
  for (int32_t w = 0; w < Box; ++w)
    for (int32_t u = 0; u < Box; ++u)
      if (IsGridCellBlocked(*layout, u0 + u, w0 + w)) label[w][u] = Blocked;

  // Each frontier holds at most the whole box.
  TGridCell frontier[Box * Box], next[Box * Box];
  int32_t count = 1, nextCount = 0;
  frontier[0] = {tu, tw};
  // Marks 2 to 7 make six rounds, so a way of more than six steps counts as none.
  for (int8_t mark = 2; mark <= 7 && count > 0; ++mark) {
    nextCount = 0;
    for (int32_t i = 0; i < count; ++i)
      for (const TCellStep& step : FloodSteps) {
        const int32_t u = frontier[i].X + step.X, w = frontier[i].Y + step.Y;
        if (u < 0 || w < 0 || u >= Box || w >= Box) continue;
        // Tested before the free check, which would skip the start because its label is not 0.
        if (label[w][u] == Start) return true;
        if (label[w][u] != Free) continue;
        // Marking at once keeps a cell from being queued twice, which is what bounds the frontier
        // arrays.
        label[w][u] = mark;
        next[nextCount++] = {u, w};
      }
    std::copy(next, next + nextCount, frontier);
    count = nextCount;
  }

  // No way: the point moves toward the reached cell nearest to it.
  int32_t best = -1, bestU = 0, bestW = 0;
  for (int32_t w = 0; w < Box; ++w)
    for (int32_t u = 0; u < Box; ++u) {
      // Labels of 1 and up are the target and the cells flooded from it.
      if (label[w][u] < 1) continue;
      const int32_t distance = std::abs(u - su) + std::abs(w - sw);
      // On equal distance the first cell scanned wins, the one with the lower w, then the lower u.
      if (best < 0 || distance < best) {
        best = distance;
        bestU = u;
        bestW = w;
      }
    }
  if (best < 0) return false;
  const int32_t du = bestU - su, dw = bestW - sw;
  // One u step is (+16, +16) pixels and one w step (+48, -48). With du 2 and dw -1 the point moves
  // by 32 - 48 = -16 across and 32 + 48 = 80 down.
  X = uint16_t(X + 16 * du + 48 * dw);
  Y = uint16_t(Y + 16 * du - 48 * dw);
  return true;
}

// Floods from both ends in turn inside a 28 x 28 window until they touch. Both ends must be free,
// and a way that leaves the window is not found. The arguments come as w, then u.
bool Twb_MapCtrl::CanReachGrid(int32_t W1, int32_t U1, int32_t W2, int32_t U2) {
  if (W1 == W2 && U1 == U2) return true;
  const TLayoutEditor* layout = BuildingLayout(SceneMode());
  if (!layout) return false;
  if (IsGridCellBlocked(*layout, U1, W1) || IsGridCellBlocked(*layout, U2, W2)) return false;
  constexpr int32_t Window = 28;
  const int32_t du = std::abs(U1 - U2), dw = std::abs(W1 - W2);
  if (dw >= Window || du >= Window) return false;

  // Centres the two ends in the window: with du 5 the margin is 23 / 2 = 11, so they lie at
  // indices 11 and 16.
  const int32_t u0 = std::min(U1, U2) - (Window - du) / 2;
  const int32_t w0 = std::min(W1, W2) - (Window - dw) / 2;
  int8_t mark[Window][Window];  // [w][u]: -1 blocked, 0 free, 1 or 2 the side that reached it
  for (int32_t w = 0; w < Window; ++w)
    for (int32_t u = 0; u < Window; ++u)
      mark[w][u] = IsGridCellBlocked(*layout, u0 + u, w0 + w) ? -1 : 0;

  // Each frontier holds at most the whole window.
  struct TSide {
    TGridCell Cells[Window * Window];
    int32_t Count = 0;
  };
  TSide sides[2];
  TGridCell next[Window * Window];
  sides[0].Cells[0] = {U1 - u0, W1 - w0};
  sides[1].Cells[0] = {U2 - u0, W2 - w0};
  sides[0].Count = sides[1].Count = 1;
  mark[W1 - w0][U1 - u0] = 1;
  mark[W2 - w0][U2 - u0] = 2;
  for (;;)
    for (int8_t side = 1; side <= 2; ++side) {
      TSide& own = sides[side - 1];
      const int8_t other = int8_t(3 - side);
      int32_t nextCount = 0;
      for (int32_t i = 0; i < own.Count; ++i)
        for (const TCellStep& step : FloodSteps) {
          const int32_t u = own.Cells[i].X + step.X, w = own.Cells[i].Y + step.Y;
          if (u < 0 || w < 0 || u >= Window || w >= Window) continue;
          // Must come before the next test, which skips every cell that is not free, including
          // those of the other side.
          if (mark[w][u] == other) return true;
          if (mark[w][u] != 0) continue;
          mark[w][u] = side;
          next[nextCount++] = {u, w};
        }
      // This side has filled all it can reach in the window without touching the other, so no way
      // exists there. Each round that goes on uses up free cells, so the loop ends.
      if (nextCount == 0) return false;
      // Both sides share the next array, so it is copied out before the other side's turn.
      std::copy(next, next + nextCount, own.Cells);
      own.Count = nextCount;
    }
}

// The point is rewritten only when its own cell is blocked and one of the eight neighbours is
// free; otherwise it stays. Cells sharing a side are tried before the diagonal ones.
void Twb_MapCtrl::SnapToFreeGridCell(int32_t& X, int32_t& Y) {
  const TLayoutEditor* layout = BuildingLayout(SceneMode());
  if (!layout) return;
  int32_t u, w;
  layout->PixelToCell(X, Y, u, w);
  if (!IsGridCellBlocked(*layout, u, w)) return;
  // The first free neighbour in table order.
  for (const TCellStep& step : GridSnapSteps) {
    if (IsGridCellBlocked(*layout, u + step.X, w + step.Y)) continue;
    layout->CellToPixel(u + step.X, w + step.Y, X, Y);
    return;
  }
}
