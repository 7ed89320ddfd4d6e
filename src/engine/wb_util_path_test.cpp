#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "engine/wb_util.h"
#include "platform/errors.h"
#include "testkit/path_reference.h"

namespace {

// A finder sized and filled from rows of text: '#' blocked (-1), '.' free.
void Fill(Twb_FindPath& f, const std::vector<std::string>& rows) {
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x)
      f.SetCell(static_cast<int32_t>(x), static_cast<int32_t>(y), rows[y][x] == '#' ? -1 : 0);
}

Twb_FindPath MakeFinder(const std::vector<std::string>& rows, int32_t maxLength = 360) {
  Twb_FindPath f;
  f.SetMapSize(static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size()));
  f.SetMaxPathLength(maxLength);
  Fill(f, rows);
  return f;
}

std::vector<TPoint> PathOf(const Twb_FindPath& f) {
  return std::vector<TPoint>(f.Points.begin(), f.Points.begin() + f.Count);
}

std::vector<int32_t> TurnsOf(const Twb_FindPath& f) {
  return std::vector<int32_t>(f.Turns.begin(), f.Turns.begin() + f.TurnCount);
}

std::vector<TPoint> TurnsOf(const Twb_FindDiamondPath& f) {
  return std::vector<TPoint>(f.Turns.begin(), f.Turns.begin() + f.TurnCount);
}

const std::vector<std::string> kOpen6 = {
    "......", "......", "......", "......", "......", "......"};

struct WaveCase {
  const char* name;
  std::vector<std::string> grid;
  TPoint start, target;
  std::vector<TPoint> path;  // empty: no path
  std::vector<int32_t> turns;
};

// Printed by name, so the listed test names stay the same from run to run.
void PrintTo(const WaveCase& c, std::ostream* os) { *os << c.name; }

class WaveSearch : public ::testing::TestWithParam<WaveCase> {};

TEST_P(WaveSearch, FindsTheExpectedPathAndTurns) {
  const WaveCase& c = GetParam();
  Twb_FindPath f = MakeFinder(c.grid);
  const bool found = f.FindPath(c.start.X, c.start.Y, c.target.X, c.target.Y);
  EXPECT_EQ(found, !c.path.empty());
  EXPECT_EQ(PathOf(f), c.path);
  if (found) {
    f.MarkTurns();
    EXPECT_EQ(TurnsOf(f), c.turns);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Grids, WaveSearch,
    ::testing::Values(
        WaveCase{"StartIsTarget", kOpen6, {2, 3}, {2, 3}, {{2, 3}}, {}},
        WaveCase{"OpenDiagonal", kOpen6, {0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, {0}},
        // Straight up is first in the neighbour order, so the read-back never zigzags.
        WaveCase{"UpFirst", kOpen6, {5, 5}, {5, 0},
                 {{5, 5}, {5, 4}, {5, 3}, {5, 2}, {5, 1}, {5, 0}}, {0}},
        // Right comes before down-right among equally short first steps.
        WaveCase{"RightBeforeDiagonal", kOpen6, {0, 0}, {2, 1}, {{0, 0}, {1, 0}, {2, 1}}, {0, 1}},
        // Both straight cells beside the diagonal step are blocked: it is taken anyway.
        WaveCase{"NoCornerRule", {".#", "#."}, {0, 0}, {1, 1}, {{0, 0}, {1, 1}}, {0}},
        WaveCase{"StartOnBlockedCell", {"#..."}, {0, 0}, {3, 0},
                 {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {0}},
        WaveCase{"TargetBlocked", {"...#"}, {0, 0}, {3, 0}, {}, {}},
        WaveCase{"AroundAWall", {"..#..", "..#..", "....."}, {0, 0}, {4, 0},
                 {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {4, 0}}, {0, 2}},
        WaveCase{"WalledOff", {"..#..", "..#..", "..#.."}, {0, 1}, {4, 1}, {}, {}},
        WaveCase{"StartOffTheGrid", {"...", "..."}, {7, 0}, {0, 0}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WaveSearchTest, TargetBlockedFailsBeforeTouchingTheGrid) {
  Twb_FindPath f = MakeFinder({"....", "...#"});
  EXPECT_FALSE(f.FindPath(0, 0, 3, 1));
  EXPECT_EQ(f.Count, 0);
  for (int32_t x = 0; x < 3; ++x) EXPECT_EQ(f.GetCell(x, 0), 0);
}

TEST(WaveSearchTest, LeavesWaveNumbersInTheGrid) {
  Twb_FindPath f = MakeFinder({"....."});
  ASSERT_TRUE(f.FindPath(0, 0, 4, 0));
  for (int32_t x = 0; x < 5; ++x) EXPECT_EQ(f.GetCell(x, 0), 5 - x);
}

TEST(WaveSearchTest, PathLengthIsBoundedByMaxPathLength) {
  const std::vector<std::string> row = {"........"};
  Twb_FindPath f = MakeFinder(row, 5);
  EXPECT_TRUE(f.FindPath(0, 0, 4, 0));
  EXPECT_EQ(f.Count, 5);
  Fill(f, row);
  EXPECT_FALSE(f.FindPath(0, 0, 5, 0));
  EXPECT_EQ(f.Count, 0);

  Twb_FindPath none = MakeFinder(row, 0);
  EXPECT_FALSE(none.FindPath(2, 0, 2, 0));
}

TEST(WaveSearchTest, CellsOffTheGridRaise) {
  Twb_FindPath f = MakeFinder({"...", "..."});
  EXPECT_THROW(f.FindPath(0, 0, 3, 0), ERangeError);
  EXPECT_THROW(f.GetCell(-1, 0), ERangeError);
  EXPECT_THROW(f.SetCell(0, 2, 0), ERangeError);
  EXPECT_THROW(f.SetMapSize(-1, 3), ERangeError);
  EXPECT_THROW(f.SetMaxPathLength(40000), ERangeError);
}

// Against an independent breadth-first search: a path exists exactly when the
// target lies within MaxPathLength - 1 steps, it is that short, every step
// goes to a neighbour and every cell but the start is free.
TEST(WaveSearchTest, FindsShortestValidPathsOnRandomGrids) {
  std::mt19937 rng(7);
  for (int trial = 0; trial < 300; ++trial) {
    const int cols = 5 + static_cast<int>(rng() % 30), rows = 5 + static_cast<int>(rng() % 20);
    const int maxLength = 10 + static_cast<int>(rng() % 40);
    std::vector<std::string> grid(static_cast<size_t>(rows), std::string(static_cast<size_t>(cols), '.'));
    const unsigned density = rng() % 45;
    for (auto& r : grid)
      for (char& c : r) c = (rng() % 100 < density) ? '#' : '.';
    const TPoint s{static_cast<int32_t>(rng() % cols), static_cast<int32_t>(rng() % rows)};
    const TPoint t{static_cast<int32_t>(rng() % cols), static_cast<int32_t>(rng() % rows)};

    std::vector<int> dist(static_cast<size_t>(cols * rows), -1);
    std::deque<TPoint> queue;
    if (grid[t.Y][t.X] == '.') {
      dist[t.Y * cols + t.X] = 0;
      queue.push_back(t);
    }
    while (!queue.empty()) {
      const TPoint p = queue.front();
      queue.pop_front();
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int x = p.X + dx, y = p.Y + dy;
          if (x < 0 || y < 0 || x >= cols || y >= rows || dist[y * cols + x] >= 0) continue;
          if (grid[y][x] == '#' && !(x == s.X && y == s.Y)) continue;
          dist[y * cols + x] = dist[p.Y * cols + p.X] + 1;
          queue.push_back({x, y});
        }
    }
    const int d = dist[s.Y * cols + s.X];
    const bool expected = d >= 0 && d + 1 <= maxLength;

    Twb_FindPath f = MakeFinder(grid, maxLength);
    ASSERT_EQ(f.FindPath(s.X, s.Y, t.X, t.Y), expected) << "trial " << trial;
    if (!expected) continue;
    ASSERT_EQ(f.Count, d + 1);
    EXPECT_EQ(f.Points[0], s);
    EXPECT_EQ(f.Points[static_cast<size_t>(f.Count - 1)], t);
    for (int32_t i = 1; i < f.Count; ++i) {
      const TPoint a = f.Points[static_cast<size_t>(i - 1)], b = f.Points[static_cast<size_t>(i)];
      EXPECT_LE(std::abs(a.X - b.X), 1);
      EXPECT_LE(std::abs(a.Y - b.Y), 1);
      EXPECT_FALSE(a == b);
      EXPECT_EQ(grid[b.Y][b.X], '.');
    }
  }
}

// The finder's search against the plain one: the same answer, the same points
// and the same wave numbers left in the grid.
TEST(WaveSearchTest, AgreesWithThePlainSearchOnRandomGrids) {
  std::mt19937 rng(19);
  for (int trial = 0; trial < 300; ++trial) {
    const int32_t cols = 1 + static_cast<int32_t>(rng() % 51), rows = 1 + static_cast<int32_t>(rng() % 39);
    const unsigned density = rng() % 50;
    Twb_FindPath fast, plain;
    for (Twb_FindPath* f : {&fast, &plain}) {
      f->SetMapSize(cols, rows);
      f->SetMaxPathLength(static_cast<int32_t>(trial % 3 == 0 ? 12 : 360));
    }
    for (int16_t& c : fast.Cells) c = rng() % 100 < density ? -1 : 0;
    plain.Cells = fast.Cells;
    // The start now and then off the grid.
    const int32_t x1 = static_cast<int32_t>(rng() % (cols + 2)) - 1, y1 = static_cast<int32_t>(rng() % rows);
    const int32_t x2 = static_cast<int32_t>(rng() % cols), y2 = static_cast<int32_t>(rng() % rows);
    const bool found = fast.FindPath(x1, y1, x2, y2);
    ASSERT_EQ(found, WavePathReference(plain, x1, y1, x2, y2)) << "trial " << trial;
    ASSERT_EQ(PathOf(fast), PathOf(plain)) << "trial " << trial;
    ASSERT_EQ(fast.Cells, plain.Cells) << "trial " << trial;
  }
}

struct LineCase {
  const char* name;
  std::vector<std::string> grid;
  TPoint from, to;
  std::vector<TPoint> cells;
};

// Printed by name, so the listed test names stay the same from run to run.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class LinePath : public ::testing::TestWithParam<LineCase> {};

TEST_P(LinePath, WalksTheLineUpToTheFirstObstacle) {
  const LineCase& c = GetParam();
  Twb_FindPath f = MakeFinder(c.grid);
  f.BuildLinePath(c.from.X, c.from.Y, c.to.X, c.to.Y);
  EXPECT_EQ(PathOf(f), c.cells);
}

const std::vector<std::string> kOpen11x4 = {"...........", "...........", "...........", "..........."};

INSTANTIATE_TEST_SUITE_P(
    Lines, LinePath,
    ::testing::Values(
        // The row changes after the 4th, 7th and 10th cell: the minor axis moves late.
        LineCase{"ColumnsLead", kOpen11x4, {0, 0}, {10, 3},
                 {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 1},
                  {7, 2}, {8, 2}, {9, 2}, {10, 3}}},
        LineCase{"RowsLeadBackwards", kOpen11x4, {2, 3}, {0, 0}, {{2, 3}, {2, 2}, {1, 1}, {0, 0}}},
        LineCase{"Vertical", kOpen11x4, {4, 3}, {4, 1}, {{4, 3}, {4, 2}, {4, 1}}},
        LineCase{"HorizontalLeft", kOpen11x4, {3, 2}, {0, 2}, {{3, 2}, {2, 2}, {1, 2}, {0, 2}}},
        LineCase{"SingleCell", kOpen11x4, {5, 1}, {5, 1}, {{5, 1}}},
        LineCase{"StopsBeforeObstacle", {"...#.."}, {0, 0}, {5, 0}, {{0, 0}, {1, 0}, {2, 0}}},
        LineCase{"FirstCellBlocked", {"#....."}, {0, 0}, {5, 0}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LinePathTest, LeavingTheGridRaises) {
  Twb_FindPath f = MakeFinder({"....", "...."});
  EXPECT_THROW(f.BuildLinePath(0, 0, 6, 0), ERangeError);
  EXPECT_EQ(f.Count, 4);  // the cells inside were kept
  EXPECT_THROW(f.BuildLinePath(-1, 0, 2, 0), ERangeError);
  // A blocked cell before the edge ends the line first.
  f.SetCell(2, 0, -1);
  f.BuildLinePath(0, 0, 6, 0);
  EXPECT_EQ(f.Count, 2);
}

TEST(MarkTurnsTest, RecordsTurnIndexesBeyond255) {
  Twb_FindPath f;
  f.SetMapSize(300, 3);
  f.SetMaxPathLength(360);
  // 299 steps right, then down, then down-right.
  for (int32_t x = 0; x < 300; ++x) f.Points[static_cast<size_t>(x)] = {x, 0};
  f.Points[300] = {299, 1};
  f.Points[301] = {300, 2};
  f.Count = 302;
  f.MarkTurns();
  EXPECT_EQ(TurnsOf(f), (std::vector<int32_t>{0, 299, 300}));

  f.Count = 1;
  f.MarkTurns();
  EXPECT_EQ(f.TurnCount, 0);
}

// ---------------------------------------------------------------------------
// Diamond grid

// A finder whose nodes are all passable, or only those listed.
Twb_FindDiamondPath MakeDiamond(int32_t xCount, int32_t yCount,
                                const std::vector<TPoint>& passable = {}, int32_t maxLength = 224) {
  Twb_FindDiamondPath f;
  f.SetMapSize(yCount, xCount);
  f.SetMaxPathLength(maxLength);
  f.ClearSearch();
  for (int32_t x = 0; x < xCount; ++x)
    for (int32_t y = 0; y < yCount; ++y) f.SetCell(x, y, passable.empty() ? 0 : 1);
  for (const TPoint& p : passable) f.SetCell(p.X, p.Y, 0);
  return f;
}

// A finder from rows of text ('#' blocked); row Y of the text holds the
// nodes (X, Y).
Twb_FindDiamondPath MakeDiamond(const std::vector<std::string>& rows, int32_t maxLength = 224) {
  Twb_FindDiamondPath f;
  const auto xCount = static_cast<int32_t>(rows[0].size()), yCount = static_cast<int32_t>(rows.size());
  f.SetMapSize(yCount, xCount);
  f.SetMaxPathLength(maxLength);
  f.ClearSearch();
  for (int32_t y = 0; y < yCount; ++y)
    for (int32_t x = 0; x < xCount; ++x) f.SetCell(x, y, rows[y][x] == '#' ? 1 : 0);
  return f;
}

struct DiamondCase {
  const char* name;
  int32_t xCount, yCount;
  std::vector<TPoint> passable;  // empty: all passable
  TPoint start, goal;
  bool found;
  std::vector<TPoint> turns;
};

// Printed by name, so the listed test names stay the same from run to run.
void PrintTo(const DiamondCase& c, std::ostream* os) { *os << c.name; }

class DiamondSearch : public ::testing::TestWithParam<DiamondCase> {};

TEST_P(DiamondSearch, GivesTheExpectedTurnList) {
  const DiamondCase& c = GetParam();
  for (const bool listWalk : {false, true}) {
    Twb_FindDiamondPath f = MakeDiamond(c.xCount, c.yCount, c.passable);
    const bool found = listWalk ? f.FindPathByListWalk(c.start.X, c.start.Y, c.goal.X, c.goal.Y)
                                : f.FindPath(c.start.X, c.start.Y, c.goal.X, c.goal.Y);
    EXPECT_EQ(found, c.found) << (listWalk ? "list walk" : "heap");
    if (found) {
      EXPECT_EQ(TurnsOf(f), c.turns) << (listWalk ? "list walk" : "heap");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Grids, DiamondSearch,
    ::testing::Values(
        DiamondCase{"StraightRow", 28, 28, {}, {0, 5}, {6, 5}, true, {{6, 5}}},
        // The corner is cut diagonally from (5, 8) to (6, 7).
        DiamondCase{"CutsTheCorner", 28, 28, {{5, 10}, {5, 9}, {5, 8}, {5, 7}, {6, 7}, {7, 7}},
                    {5, 10}, {7, 7}, true, {{7, 7}, {6, 7}, {5, 8}}},
        DiamondCase{"TwoDiagonals", 28, 28, {}, {3, 3}, {10, 20}, true, {{10, 20}, {15, 15}}},
        DiamondCase{"DiagonalThenRight", 4, 4, {}, {0, 0}, {2, 1}, true, {{2, 1}, {1, 1}}},
        DiamondCase{"GoalBlocked", 6, 6, {{0, 0}, {1, 0}, {2, 0}}, {0, 0}, {4, 0}, false, {}},
        DiamondCase{"GoalOffTheGrid", 6, 6, {}, {0, 0}, {6, 0}, false, {}},
        DiamondCase{"StartBoxedIn", 5, 5, {{2, 2}, {4, 4}}, {2, 2}, {4, 4}, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DiamondSearchTest, StartEqualToGoalGivesAnEmptyTurnList) {
  Twb_FindDiamondPath f = MakeDiamond(8, 8);
  ASSERT_TRUE(f.FindPath(0, 0, 5, 0));
  ASSERT_GT(f.TurnCount, 0);
  EXPECT_TRUE(f.FindPath(3, 3, 3, 3));
  EXPECT_EQ(f.TurnCount, 0);
}

TEST(DiamondSearchTest, EqualCostsGoToTheNodeAppendedFirst) {
  // From (1, 1) to (3, 1) with (2, 1) blocked: over (2, 2) or (2, 0), both
  // with F 20 and both giving the goal the cost 21. (2, 2) is appended before
  // (2, 0), so it is expanded first and stays the goal's parent.
  Twb_FindDiamondPath f = MakeDiamond({".....", "..#..", "....."});
  ASSERT_TRUE(f.FindPath(1, 1, 3, 1));
  EXPECT_EQ(TurnsOf(f), (std::vector<TPoint>{{3, 1}, {2, 2}}));
  // A diagonal step costs 10 like a straight one; the turn costs 1.
  EXPECT_EQ(f.Nodes[3 * 3 + 1].G, 21);
  EXPECT_EQ(f.Nodes[2 * 3 + 2].G, 10);
}

TEST(DiamondSearchTest, TooManyTurnsFail) {
  // A zigzag corridor: every step changes direction.
  Twb_FindDiamondPath f = MakeDiamond({".#.#.", "#.#.#"}, 3);
  EXPECT_FALSE(f.FindPath(0, 0, 4, 0));
  EXPECT_EQ(f.TurnCount, 0);
  Twb_FindDiamondPath wide = MakeDiamond({".#.#.", "#.#.#"}, 4);
  ASSERT_TRUE(wide.FindPath(0, 0, 4, 0));
  EXPECT_EQ(TurnsOf(wide), (std::vector<TPoint>{{4, 0}, {3, 1}, {2, 0}, {1, 1}}));
}

TEST(DiamondSearchTest, SizesAndPositionsAreChecked) {
  Twb_FindDiamondPath f;
  EXPECT_THROW(f.SetMapSize(129, 10), ERangeError);
  EXPECT_THROW(f.SetMapSize(10, 129), ERangeError);
  EXPECT_THROW(f.SetMapSize(-1, 10), ERangeError);
  f.SetMapSize(128, 128);
  f.SetMaxPathLength(8);
  f.ClearSearch();
  EXPECT_THROW(f.SetCell(128, 0, 0), ERangeError);
  EXPECT_THROW(f.FindPath(-1, 0, 5, 5), ERangeError);
  EXPECT_TRUE(f.FindPath(127, 127, 0, 0));
  EXPECT_EQ(TurnsOf(f), (std::vector<TPoint>{{0, 0}}));
}

// The heap must pick the same node as the walk of the open list, so both
// give the same turn lists and the same search state.
TEST(DiamondSearchTest, HeapAgreesWithListWalkOnRandomGrids) {
  std::mt19937 rng(11);
  for (int trial = 0; trial < 400; ++trial) {
    const int32_t xCount = 2 + static_cast<int32_t>(rng() % 60), yCount = 2 + static_cast<int32_t>(rng() % 60);
    const unsigned density = rng() % 50;
    std::vector<uint8_t> cells(static_cast<size_t>(xCount * yCount));
    for (auto& c : cells) c = rng() % 100 < density ? 1 : 0;
    const int32_t x1 = static_cast<int32_t>(rng() % xCount), y1 = static_cast<int32_t>(rng() % yCount);
    const int32_t x2 = static_cast<int32_t>(rng() % xCount), y2 = static_cast<int32_t>(rng() % yCount);
    Twb_FindDiamondPath a, b;
    for (Twb_FindDiamondPath* f : {&a, &b}) {
      f->SetMapSize(yCount, xCount);
      f->SetMaxPathLength(224);
      f->ClearSearch();
      for (int32_t x = 0; x < xCount; ++x)
        for (int32_t y = 0; y < yCount; ++y) f->SetCell(x, y, cells[static_cast<size_t>(x * yCount + y)]);
    }
    const bool fa = a.FindPath(x1, y1, x2, y2);
    const bool fb = b.FindPathByListWalk(x1, y1, x2, y2);
    ASSERT_EQ(fa, fb) << "trial " << trial;
    if (!fa) continue;
    ASSERT_EQ(TurnsOf(a), TurnsOf(b)) << "trial " << trial;
    for (size_t i = 0; i < a.Nodes.size(); ++i) {
      ASSERT_EQ(a.Nodes[i].Open, b.Nodes[i].Open) << "trial " << trial;
      ASSERT_EQ(a.Nodes[i].G, b.Nodes[i].G) << "trial " << trial;
    }
  }
}

}  // namespace
