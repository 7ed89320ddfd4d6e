#include <algorithm>
#include <cstdlib>

#include "engine/wb_util.h"
#include "platform/errors.h"

namespace {
// Direction code of a step: 0 up, 1 up-left, 2 left, 3 down-left, 4 down,
// 5 down-right, 6 right, 7 up-right; -1 for a step that is none of them.
int DirectionCode(int64_t dx, int64_t dy) {
  static constexpr int kCodes[3][3] = {{1, 0, 7}, {2, -1, 6}, {3, 4, 5}};
  if (dx < -1 || dx > 1 || dy < -1 || dy > 1) return -1;
  return kCodes[dy + 1][dx + 1];
}

// Neighbour order of the wave search and its read-back: up, left, down,
// right, up-left, down-left, down-right, up-right.
constexpr int kWaveDX[8] = {0, -1, 0, 1, -1, -1, 1, 1};
constexpr int kWaveDY[8] = {-1, 0, 1, 0, -1, 1, 1, -1};

// Neighbour order of the diamond search.
constexpr int kDiamondDX[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
constexpr int kDiamondDY[8] = {0, 1, 1, 1, 0, -1, -1, -1};

// Wave numbers live in the 16-bit cells.
constexpr int32_t kMaxWave = INT16_MAX;
// Coordinates of diamond nodes live in signed bytes.
constexpr int32_t kMaxDiamondAxis = 128;

int32_t Estimate(int32_t X, int32_t Y, int32_t GoalX, int32_t GoalY) {
  return 10 * std::max(std::abs(GoalX - X), std::abs(GoalY - Y));
}

// A 4-ary min-heap of keys in a vector whose capacity is reserved up front:
// half the depth of a binary heap, and a node's four children share a cache
// line.
void HeapPush(std::vector<uint64_t>& heap, uint64_t key) {
  size_t hole = heap.size();
  heap.push_back(key);
  uint64_t* h = heap.data();
  while (hole > 0) {
    const size_t parent = (hole - 1) / 4;
    if (h[parent] <= key) break;
    h[hole] = h[parent];
    hole = parent;
  }
  h[hole] = key;
}

// Takes the least key; the hole at the top moves down along the least
// children until the last key fits.
uint64_t HeapPop(std::vector<uint64_t>& heap) {
  uint64_t* h = heap.data();
  const uint64_t top = h[0];
  const uint64_t last = heap.back();
  heap.pop_back();
  const size_t n = heap.size();
  if (n == 0) return top;
  size_t hole = 0;
  for (;;) {
    const size_t first = hole * 4 + 1;
    if (first >= n) break;
    size_t best;
    uint64_t least;
    if (first + 4 <= n) {
      // The least of four children without branches, which the processor
      // could not predict: minimums of the keys and masks on the indexes.
      const uint64_t k0 = h[first], k1 = h[first + 1], k2 = h[first + 2], k3 = h[first + 3];
      const uint64_t ka = std::min(k0, k1), kb = std::min(k2, k3);
      const size_t a = first + static_cast<size_t>(k1 < k0);
      const size_t b = first + 2 + static_cast<size_t>(k3 < k2);
      best = a ^ ((a ^ b) & (size_t{0} - static_cast<size_t>(kb < ka)));
      least = std::min(ka, kb);
    } else {
      best = first;
      for (size_t c = first + 1; c < n; ++c)
        if (h[c] < h[best]) best = c;
      least = h[best];
    }
    if (least >= last) break;
    h[hole] = least;
    hole = best;
  }
  h[hole] = last;
  return top;
}
}  // namespace

// ---------------------------------------------------------------------------
// Twb_FindPath

void Twb_FindPath::SetMapSize(int32_t NewCols, int32_t NewRows) {
  if (NewCols < 0 || NewRows < 0) throw ERangeError("Grid size out of range");
  const size_t cells = static_cast<size_t>(NewCols) * static_cast<size_t>(NewRows);
  Cells.assign(cells, 0);
  // Every cell enters a wave front at most once, and the start, the only cell
  // taken again, at most once per neighbour already visited, so no front is
  // larger than the grid.
  WaveA.assign(cells, TPoint{});
  WaveB.assign(cells, TPoint{});
  Cols = NewCols;
  Rows = NewRows;
}

void Twb_FindPath::SetMaxPathLength(int32_t N) {
  if (N < 0 || N > kMaxWave) throw ERangeError("Path length out of range");
  MaxPathLength = N;
  Points.assign(static_cast<size_t>(N), TPoint{});
  Turns.assign(static_cast<size_t>(N), 0);
  Count = 0;
  TurnCount = 0;
}

bool Twb_FindPath::Inside(int32_t Col, int32_t Row) const {
  return Col >= 0 && Col < Cols && Row >= 0 && Row < Rows;
}

int16_t Twb_FindPath::GetCell(int32_t Col, int32_t Row) const {
  if (!Inside(Col, Row)) throw ERangeError("Grid cell out of range");
  return Cells[static_cast<size_t>(Row) * static_cast<size_t>(Cols) + static_cast<size_t>(Col)];
}

void Twb_FindPath::SetCell(int32_t Col, int32_t Row, int16_t Value) {
  if (!Inside(Col, Row)) throw ERangeError("Grid cell out of range");
  Cells[static_cast<size_t>(Row) * static_cast<size_t>(Cols) + static_cast<size_t>(Col)] = Value;
}

void Twb_FindPath::BuildLinePath(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  Count = 0;
  const int64_t dx = int64_t{X2} - X1, dy = int64_t{Y2} - Y1;
  const int64_t adx = std::llabs(dx), ady = std::llabs(dy);
  const int64_t sx = dx > 0 ? 1 : (dx < 0 ? -1 : 0), sy = dy > 0 ? 1 : (dy < 0 ? -1 : 0);
  const bool columnsLead = adx >= ady;
  const int64_t cellCount = (columnsLead ? adx : ady) + 1;
  int64_t x = X1, y = Y1, sum = 0;
  for (int64_t i = 0; i < cellCount; ++i) {
    if (x < 0 || x >= Cols || y < 0 || y >= Rows) throw ERangeError("Line leaves the grid");
    if (Cells[static_cast<size_t>(y * Cols + x)] == -1) return;
    if (Count >= static_cast<int32_t>(Points.size())) throw ERangeError("Line longer than the path list");
    Points[static_cast<size_t>(Count++)] = TPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)};
    if (columnsLead) {
      x += sx;
      sum += ady;
      if (sum >= adx) {
        sum -= adx;
        y += sy;
      }
    } else {
      y += sy;
      sum += adx;
      if (sum >= ady) {
        sum -= ady;
        x += sx;
      }
    }
  }
}

bool Twb_FindPath::FindPath(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  Count = 0;
  if (!Inside(X2, Y2)) throw ERangeError("Path target outside the grid");
  int16_t* const cells = Cells.data();
  const int32_t cols = Cols, rows = Rows;
  int16_t& target = cells[Y2 * cols + X2];
  if (target == -1) return false;
  target = 1;

  // The wave spreads from the target until it takes the start. A start off
  // the grid has no index and is never taken.
  const int32_t startIndex = Inside(X1, Y1) ? Y1 * cols + X1 : -1;
  int32_t offsets[8];
  for (int d = 0; d < 8; ++d) offsets[d] = kWaveDY[d] * cols + kWaveDX[d];
  TPoint* front = WaveA.data();
  TPoint* next = WaveB.data();
  int32_t frontCount = 1;
  front[0] = TPoint{X2, Y2};
  int32_t reached = (X1 == X2 && Y1 == Y2) ? 1 : 0;
  for (int32_t w = 2; reached == 0 && w <= MaxPathLength; ++w) {
    const int16_t wave = static_cast<int16_t>(w);
    int32_t nextCount = 0;
    auto take = [&](int32_t index, int32_t nx, int32_t ny) {
      int16_t& cell = cells[index];
      if (cell != 0 && index != startIndex) return;
      cell = wave;
      next[nextCount++] = TPoint{nx, ny};
      if (index == startIndex) reached = w;
    };
    for (int32_t i = 0; i < frontCount; ++i) {
      const TPoint p = front[i];
      const int32_t here = p.Y * cols + p.X;
      if (p.X > 0 && p.X < cols - 1 && p.Y > 0 && p.Y < rows - 1) {
        for (int d = 0; d < 8; ++d) take(here + offsets[d], p.X + kWaveDX[d], p.Y + kWaveDY[d]);
        continue;
      }
      for (int d = 0; d < 8; ++d) {
        const int32_t nx = p.X + kWaveDX[d], ny = p.Y + kWaveDY[d];
        if (static_cast<uint32_t>(nx) < static_cast<uint32_t>(cols) &&
            static_cast<uint32_t>(ny) < static_cast<uint32_t>(rows))
          take(here + offsets[d], nx, ny);
      }
    }
    if (nextCount == 0) break;
    std::swap(front, next);
    frontCount = nextCount;
  }
  if (reached == 0 || reached > MaxPathLength) return false;
  ReadBack(X1, Y1, reached);
  return Count > 0;
}

// Walks from the start down the wave numbers W-1 .. 1 to the target, taking
// at each step the first neighbour in the neighbour order.
void Twb_FindPath::ReadBack(int32_t X1, int32_t Y1, int32_t Waves) {
  TPoint p{X1, Y1};
  Points[0] = p;
  for (int32_t n = Waves - 1; n >= 1; --n) {
    bool found = false;
    for (int d = 0; d < 8 && !found; ++d) {
      const int32_t nx = p.X + kWaveDX[d], ny = p.Y + kWaveDY[d];
      if (Inside(nx, ny) && Cells[static_cast<size_t>(ny * Cols + nx)] == n) {
        p = TPoint{nx, ny};
        found = true;
      }
    }
    // Only a cell given a wave number by the caller can break the chain.
    if (!found) return;
    Points[static_cast<size_t>(Waves - n)] = p;
  }
  Count = Waves;
}

void Twb_FindPath::MarkTurns() {
  TurnCount = 0;
  if (Count > static_cast<int32_t>(Points.size())) throw ERangeError("Path count out of range");
  int previous = -1;
  int code = 0;
  for (int32_t i = 1; i < Count; ++i) {
    const TPoint& a = Points[static_cast<size_t>(i - 1)];
    const TPoint& b = Points[static_cast<size_t>(i)];
    const int c = DirectionCode(int64_t{b.X} - a.X, int64_t{b.Y} - a.Y);
    if (c >= 0) code = c;
    if (code != previous) Turns[static_cast<size_t>(TurnCount++)] = i - 1;
    previous = code;
  }
}

// ---------------------------------------------------------------------------
// Twb_FindDiamondPath

void Twb_FindDiamondPath::SetMapSize(int32_t NewYCount, int32_t NewXCount) {
  if (NewYCount < 0 || NewYCount > kMaxDiamondAxis || NewXCount < 0 || NewXCount > kMaxDiamondAxis)
    throw ERangeError("Diamond grid size out of range");
  const size_t count = static_cast<size_t>(NewXCount) * static_cast<size_t>(NewYCount);
  Nodes.assign(count, TDiamondNode{});
  FAppended.assign(count, 0);
  FOrder.assign(count, 0);
  // Each node enters the heap once when appended and once per neighbour that
  // lowers its cost.
  FHeap.clear();
  FHeap.reserve(count * 9);
  YCount = NewYCount;
  XCount = NewXCount;
}

void Twb_FindDiamondPath::SetMaxPathLength(int32_t N) {
  if (N < 0) throw ERangeError("Path length out of range");
  MaxPathLength = N;
  Turns.assign(static_cast<size_t>(N), TPoint{});
  Waypoints.assign(static_cast<size_t>(N), TPoint{});
  TurnCount = 0;
  WaypointCount = 0;
}

void Twb_FindDiamondPath::SetCell(int32_t X, int32_t Y, uint8_t Value) {
  if (!Inside(X, Y)) throw ERangeError("Diamond node out of range");
  Node(X, Y).Value = Value;
}

void Twb_FindDiamondPath::ClearSearch() {
  for (TDiamondNode& n : Nodes) {
    n.ParentX = n.ParentY = -1;
    n.NextX = n.NextY = -1;
    n.Open = 1;
  }
}

bool Twb_FindDiamondPath::FindPath(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  return Search(X1, Y1, X2, Y2, false);
}

bool Twb_FindDiamondPath::FindPathByListWalk(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  return Search(X1, Y1, X2, Y2, true);
}

bool Twb_FindDiamondPath::Search(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, bool ListWalk) {
  if (X1 == X2 && Y1 == Y2) {
    TurnCount = 0;
    return true;
  }
  if (!Inside(X1, Y1)) throw ERangeError("Path start outside the grid");
  GoalX = X2;
  GoalY = Y2;
  StartX = X1;
  StartY = Y1;
  // A goal off the grid is never reached.
  if (!Inside(X2, Y2)) return false;

  TDiamondNode& start = Node(X1, Y1);
  start.G = 0;
  start.F = Estimate(X1, Y1, X2, Y2);
  TailX = X1;
  TailY = Y1;
  FHeap.clear();
  FAppended[0] = X1 * YCount + Y1;
  FOrder[static_cast<size_t>(FAppended[0])] = 0;
  FAppendCount = 1;
  Expand(X1, Y1, ListWalk);
  start.Open = 0;
  for (;;) {
    const int32_t best = PickBest(ListWalk);
    if (best < 0) return false;
    const int32_t x = best / YCount, y = best % YCount;
    if (x == GoalX && y == GoalY) return BuildTurnList();
    Expand(x, y, ListWalk);
    Node(x, y).Open = 0;
  }
}

void Twb_FindDiamondPath::Expand(int32_t X, int32_t Y, bool ListWalk) {
  TDiamondNode* const nodes = Nodes.data();
  const int32_t yCount = YCount;
  const int32_t here = X * yCount + Y;
  const TDiamondNode& current = nodes[here];
  const bool hasParent = current.ParentX != -1;
  const int32_t inX = X - current.ParentX, inY = Y - current.ParentY;
  const int32_t g = current.G;
  for (int d = 0; d < 8; ++d) {
    const int32_t nx = X + kDiamondDX[d], ny = Y + kDiamondDY[d];
    if (static_cast<uint32_t>(nx) >= static_cast<uint32_t>(XCount) ||
        static_cast<uint32_t>(ny) >= static_cast<uint32_t>(yCount))
      continue;
    const int32_t index = here + kDiamondDX[d] * yCount + kDiamondDY[d];
    TDiamondNode& n = nodes[index];
    if (n.Value != 0 || n.Open != 1) continue;
    // Going on in the direction that led here costs 10, turning 11.
    const bool straight = !hasParent || (kDiamondDX[d] == inX && kDiamondDY[d] == inY);
    const int32_t cost = g + (straight ? 10 : 11);
    if (n.ParentX == -1) {
      n.G = cost;
      n.F = cost + Estimate(nx, ny, GoalX, GoalY);
      n.ParentX = static_cast<int8_t>(X);
      n.ParentY = static_cast<int8_t>(Y);
      TDiamondNode& tail = nodes[TailX * yCount + TailY];
      tail.NextX = static_cast<int8_t>(nx);
      tail.NextY = static_cast<int8_t>(ny);
      TailX = nx;
      TailY = ny;
      FAppended[static_cast<size_t>(FAppendCount)] = index;
      FOrder[static_cast<size_t>(index)] = FAppendCount++;
    } else if (cost < n.G) {
      // The node keeps its place in the open list.
      n.G = cost;
      n.F = cost + Estimate(nx, ny, GoalX, GoalY);
      n.ParentX = static_cast<int8_t>(X);
      n.ParentY = static_cast<int8_t>(Y);
    } else {
      continue;
    }
    if (!ListWalk)
      HeapPush(FHeap, static_cast<uint64_t>(static_cast<uint32_t>(n.F)) << 32 |
                          static_cast<uint32_t>(FOrder[static_cast<size_t>(index)]));
  }
}

// The open node of least F, the one appended first among equals; -1 when no
// open node is left. The heap holds an entry for every F a node was given;
// entries of closed nodes and of costs since lowered are dropped on the way.
int32_t Twb_FindDiamondPath::PickBest(bool ListWalk) {
  if (ListWalk) {
    int32_t best = -1;
    int32_t bestF = INT32_MAX;
    const TDiamondNode& start = Node(StartX, StartY);
    int32_t x = start.NextX, y = start.NextY;
    while (x != -1) {
      const TDiamondNode& n = Node(x, y);
      if (n.Open == 1 && n.F < bestF) {
        bestF = n.F;
        best = x * YCount + y;
      }
      x = n.NextX;
      y = n.NextY;
    }
    return best;
  }
  while (!FHeap.empty()) {
    const uint64_t key = HeapPop(FHeap);
    const int32_t index = FAppended[static_cast<size_t>(key & 0xFFFFFFFFu)];
    const TDiamondNode& n = Nodes[static_cast<size_t>(index)];
    if (n.Open == 1 && static_cast<uint32_t>(n.F) == static_cast<uint32_t>(key >> 32)) return index;
  }
  return -1;
}

// Walks from the goal back to the start, listing the goal and every node
// where the direction changes. Fails when the turns do not fit.
bool Twb_FindDiamondPath::BuildTurnList() {
  TurnCount = 0;
  const int32_t capacity = std::min(MaxPathLength, static_cast<int32_t>(Turns.size()));
  int previous = -1;
  int code = 0;
  int32_t x = GoalX, y = GoalY;
  while (x != StartX || y != StartY) {
    const TDiamondNode& n = Node(x, y);
    if (n.ParentX < 0 || n.ParentY < 0) {
      TurnCount = 0;
      return false;
    }
    const int c = DirectionCode(x - n.ParentX, y - n.ParentY);
    if (c >= 0) code = c;
    if (code != previous) {
      if (TurnCount >= capacity) {
        TurnCount = 0;
        return false;
      }
      Turns[static_cast<size_t>(TurnCount++)] = TPoint{x, y};
    }
    previous = code;
    x = n.ParentX;
    y = n.ParentY;
  }
  return true;
}
