#pragma once
// Engine utilities shared by every subsystem: byte strings, path finding on
// square and diamond grids, the z-order list and grid and line helpers.
// Each group is implemented in its own wb_util_<topic>.cpp.
#include <cstdint>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// Byte-string readers and packers (wb_util_bytes.cpp)
// ---------------------------------------------------------------------------

// Byte strings are std::string holding bytes, any value included. Positions
// at this interface are 1-based, as the message handlers count them; integers
// in byte strings are little-endian. Readers raise ERangeError instead of
// reading outside the text.

uint16_t ReadWord16(const std::string& Text);
uint16_t ReadWord16At(const std::string& Text, int32_t Pos);
int32_t ReadInt32(const std::string& Text);
int32_t ReadInt32At(const std::string& Text, int32_t Pos);
int16_t Str2ToInt16(const std::string& Text);
double Str8ToDouble(const std::string& Text);
int64_t Str8ToInt64(const std::string& Text);
// Byte 1 is a sign flag: 0 reads bytes 2..5 as a signed 32-bit value, any
// other value as an unsigned one.
int64_t Str5ToInt64(const std::string& Text);
bool IsByteOne(uint8_t B);
bool FirstCharIsOne(const std::string& Text);

std::string DoubleToStr8(double Value);
std::string Int64ToStr8(int64_t Value);
// 01 and the low 32 bits for 0..4294967295, 00 and the 32-bit two's
// complement for -2147483648..-1; any other value raises ERangeError.
std::string Int64ToStr5(int64_t Value);
// The first Count bytes of Buffer; empty for Count <= 0.
std::string BytesToStr(const void* Buffer, int32_t Count);
// Moves the first Count bytes of Text into Buffer. A Text shorter than Count
// raises Exception "command string size too small: <Count> <length>" and
// changes nothing.
void TakeBytes(std::string& Text, void* Buffer, int32_t Count);
// Stores Value under Mask, both shifted left by BitPos mod 8, into the 16-bit
// little-endian word at byte BitPos div 8 of Buffer; both bytes of that word
// must lie inside Buffer.
void PutBits(uint8_t* Buffer, uint16_t Mask, uint32_t BitPos, uint8_t Value);
// (High div 2) * 65536 + Low.
uint32_t MakeIdFromParts(uint16_t Low, uint8_t High);
// Sets the three flag bytes of a tile-cache record (one per animation frame).
void FillThreeFlags(uint8_t (&Flags)[3], uint8_t Value);



// ---------------------------------------------------------------------------
// Grid path finding and diamond grid path finding (wb_util_path.cpp)
// ---------------------------------------------------------------------------

#include "platform/rect.h"  // TPoint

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

// ---------------------------------------------------------------------------
// Z-order list (wb_util_zorder.cpp)
// ---------------------------------------------------------------------------

class Twb_GrBasic;

// Controls in stacking order, bottom first: index 0 is drawn first and lies
// lowest, the last index lies on top. The list does not own the controls.
// A control added twice appears twice; searches act on its first occurrence.
class Twb_ZOrderList {
public:
  std::vector<Twb_GrBasic*> FList;

  int32_t Count() const { return static_cast<int32_t>(FList.size()); }
  // nullptr for an Index outside 0 .. Count - 1.
  Twb_GrBasic* Items(int32_t Index) const;
  // Appends Control on top and returns its index.
  int32_t Add(Twb_GrBasic* Control);
  // Removes the first occurrence; its former index, or -1 (nothing changes).
  int32_t Remove(Twb_GrBasic* Control);
  // Raises EStringListError for an Index outside 0 .. Count - 1.
  void Delete(int32_t Index);
  // Moves the entry to the top keeping the order of the others; an Index
  // outside the list is ignored.
  void BringToFront(int32_t Index);
  int32_t IndexOf(const Twb_GrBasic* Control) const;
};

// ---------------------------------------------------------------------------
// Grid and line helpers (wb_util_grid.cpp)
// ---------------------------------------------------------------------------

// Integer arithmetic here is checked in 32 bits: an overflow or a division by
// zero raises EIntOverflow, a result that does not fit the point ERangeError.

// The point reached from (X1, Y1) after Steps steps along the line to
// (X2, Y2); a step advances StepX along X or StepY along Y, whichever is
// larger in size (X when equal), and the other coordinate follows the line
// with the division truncated toward zero.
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
