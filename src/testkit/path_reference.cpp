/*
 * Finds a path of fewest steps by spreading waves from the target until one reaches the start,
 * then walking the numbers down from the start. The target gets 1 and each wave the next number,
 * so the start's number is also the count of points, both ends included. Free cells must hold 0
 * beforehand, since other values stop the wave.
 */
#include "testkit/path_reference.h"

#include <vector>

#include "engine/wb_util.h"

namespace {
// Up, left, down, right, up-left, down-left, down-right, up-right.
constexpr int kDX[8] = {0, -1, 0, 1, -1, -1, 1, 1};
constexpr int kDY[8] = {-1, 0, 1, 0, -1, 1, 1, -1};
}  // namespace

bool WavePathReference(Twb_FindPath& f, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  auto inside = [&](int32_t x, int32_t y) { return x >= 0 && x < f.Cols && y >= 0 && y < f.Rows; };
  auto cell = [&](int32_t x, int32_t y) -> int16_t& { return f.Cells[static_cast<size_t>(y * f.Cols + x)]; };
  f.Count = 0;
  if (f.GetCell(X2, Y2) == -1) return false;
  cell(X2, Y2) = 1;
  std::vector<TPoint> front = {{X2, Y2}}, next;
  int32_t reached = (X1 == X2 && Y1 == Y2) ? 1 : 0;
  for (int32_t w = 2; reached == 0 && w <= f.MaxPathLength; ++w) {
    next.clear();
    // The wave is finished even after the start is met, so the grid holds all of its numbers.
    for (const TPoint& p : front)
      for (int d = 0; d < 8; ++d) {
        const int32_t x = p.X + kDX[d], y = p.Y + kDY[d];
        if (!inside(x, y)) continue;
        const bool isStart = x == X1 && y == Y1;
        // The start is entered whatever its cell holds.
        if (cell(x, y) == 0 || isStart) {
          cell(x, y) = static_cast<int16_t>(w);
          next.push_back({x, y});
          if (isStart) reached = w;
        }
      }
    if (next.empty()) break;
    front.swap(next);
  }
  if (reached == 0 || reached > f.MaxPathLength) return false;
  TPoint p{X1, Y1};
  f.Points[0] = p;
  // With the start numbered 4, cells numbered 3, 2 and 1 fill Points[1] to Points[3]. Among equal
  // neighbours the first direction in the tables wins.
  for (int32_t n = reached - 1; n >= 1; --n) {
    int d = 0;
    while (d < 8 && !(inside(p.X + kDX[d], p.Y + kDY[d]) && cell(p.X + kDX[d], p.Y + kDY[d]) == n)) ++d;
    if (d == 8) return false;
    p = {p.X + kDX[d], p.Y + kDY[d]};
    f.Points[static_cast<size_t>(reached - n)] = p;
  }
  f.Count = reached;
  return true;
}
