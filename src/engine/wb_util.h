#pragma once
// Path finding on square and diamond grids (wb_util_path.cpp). The smaller
// engine utilities have their own headers: wb_util_bytes.h (byte strings),
// wb_util_grid.h (grid and line helpers), wb_util_zorder.h (z-order list).
#include <cstdint>
#include <vector>

#include "platform/rect.h"  // TPoint

// ---------------------------------------------------------------------------
// Grid path finding and diamond grid path finding (wb_util_path.cpp)
// ---------------------------------------------------------------------------

// Finds walking paths on a small rectangular grid of free (0) and blocked (-1)
// cells: a straight line up to the first obstacle, a breadth-first wave search
// around obstacles (8 directions, all steps of equal cost), and the reduction
// of a path to the indexes where its direction changes. The caller fills every
// cell before each search, because the wave search writes its wave numbers
// into the grid. Size it once with SetMapSize and SetMaxPathLength; nothing is
// allocated per search. Cells outside the grid raise ERangeError.
class Twb_FindPath {
public:
  // Cells[Row * Cols + Col]: 0 free, -1 blocked; any other non-zero value
  // blocks the wave as well. After FindPath the cells hold wave numbers.
  std::vector<int16_t> Cells;
  // The current and the next wave front; a front never holds more cells than
  // the grid has.
  std::vector<TPoint> WaveA, WaveB;
  int32_t Cols = 0, Rows = 0;
  // Capacity of Points and Turns and the highest wave number tried.
  int32_t MaxPathLength = 0;
  // Points of the last BuildLinePath or FindPath: Points[0 .. Count-1].
  int32_t Count = 0;
  std::vector<TPoint> Points;
  // Turns[k] is the index in Points where the k-th straight run begins.
  int32_t TurnCount = 0;
  std::vector<int32_t> Turns;

  // Raises ERangeError for a negative size.
  void SetMapSize(int32_t Cols, int32_t Rows);
  // Wave numbers are stored in the 16-bit cells, so N is 0 .. 32767;
  // anything else raises ERangeError.
  void SetMaxPathLength(int32_t N);
  int16_t GetCell(int32_t Col, int32_t Row) const;
  void SetCell(int32_t Col, int32_t Row, int16_t Value);

  // The straight line from (X1, Y1) towards (X2, Y2) up to the first cell
  // holding -1; the minor coordinate moves late (error sum starting at 0).
  // A line leaving the grid, or longer than MaxPathLength, raises ERangeError
  // when it gets there.
  void BuildLinePath(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
  // A shortest path from the start (Points[0]) to the target (Points[Count-1])
  // of at most MaxPathLength points; among equally short paths each step
  // prefers the first direction of up, left, down, right, up-left, down-left,
  // down-right, up-right. False with Count = 0 when there is none. The start
  // is reached even when it holds -1; a target holding -1 fails at once; a
  // target outside the grid raises ERangeError.
  bool FindPath(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
  // Fills Turns and TurnCount from Points[0 .. Count-1].
  void MarkTurns();

private:
  bool Inside(int32_t Col, int32_t Row) const;
  void ReadBack(int32_t X1, int32_t Y1, int32_t Waves);
};

// A node of the diamond grid finder.
struct TDiamondNode {
  uint8_t Value = 0;       // 0 passable, anything else blocks
  int32_t G = 0;           // cost from the start
  int32_t F = 0;           // G plus the estimate to the goal
  int8_t ParentX = -1, ParentY = -1;  // -1: unvisited, or the start
  uint8_t Open = 1;        // 1 not expanded yet, 0 closed
  int8_t NextX = -1, NextY = -1;      // next node of the open list; -1 ends it
};

// Best-first (A*) search on a grid of at most 128 x 128 nodes with eight
// neighbours: a step costs 10, one more when it changes direction; the
// estimate is 10 times the larger coordinate distance. The result is a turn
// list: Turns[0] is the goal, the following entries are the ends of the
// earlier straight runs in reverse walking order; the start is never listed.
// Per search: ClearSearch, SetCell for the nodes, FindPath.
class Twb_FindDiamondPath {
public:
  std::vector<TDiamondNode> Nodes;  // node (X, Y) is Nodes[X * YCount + Y]
  int32_t YCount = 0, XCount = 0;
  int32_t StartX = 0, StartY = 0;
  int32_t GoalX = 0, GoalY = 0;
  int32_t TailX = 0, TailY = 0;     // the node last appended to the open list
  int32_t MaxPathLength = 0;        // capacity of Turns and Waypoints
  int32_t TurnCount = 0;
  std::vector<TPoint> Turns;
  // Filled and read by the callers; the finder only sizes the list.
  int32_t WaypointCount = 0;
  std::vector<TPoint> Waypoints;

  // Note the order of the arguments. Each axis is 0 .. 128 (coordinates are
  // kept in signed bytes); anything else raises ERangeError.
  void SetMapSize(int32_t YCount, int32_t XCount);
  // Raises ERangeError for a negative N.
  void SetMaxPathLength(int32_t N);
  // Raises ERangeError for a node outside the grid.
  void SetCell(int32_t X, int32_t Y, uint8_t Value);
  // Forgets the last search; Value, G and F stay.
  void ClearSearch();
  // True with the turn list filled when the goal is reached; start equal to
  // goal gives True with an empty turn list. False when the goal cannot be
  // reached (blocked, outside the grid, cut off) or its turns do not fit in
  // MaxPathLength entries; the turn list is then not to be used. A start
  // outside the grid raises ERangeError.
  bool FindPath(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
  // The same search picking the best open node by walking the open list from
  // its head, as the search was first written; kept to check FindPath against.
  bool FindPathByListWalk(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);

private:
  // Open-list heap of (F << 32 | order of appending) and the node appended
  // at each order, both sized with the grid so a search allocates nothing.
  std::vector<uint64_t> FHeap;
  std::vector<int32_t> FAppended;  // node index by order of appending
  std::vector<int32_t> FOrder;     // order of appending by node index
  int32_t FAppendCount = 0;

  bool Search(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, bool ListWalk);
  void Expand(int32_t X, int32_t Y, bool ListWalk);
  int32_t PickBest(bool ListWalk);
  bool BuildTurnList();
  bool Inside(int32_t X, int32_t Y) const { return X >= 0 && X < XCount && Y >= 0 && Y < YCount; }
  TDiamondNode& Node(int32_t X, int32_t Y) { return Nodes[static_cast<size_t>(X * YCount + Y)]; }
};
