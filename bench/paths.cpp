// Path finding: the wave search on the scene's 51 x 39 grids (open, a maze,
// a walled-in target), and the diamond search on 28 x 28 and 128 x 128 grids
// with its open list searched by the heap beside the plain walk of the list.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

#include "engine/wb_util.h"
#include "testkit/path_reference.h"

namespace {

// A maze of one-cell corridors on the odd cells (depth-first carving, fixed
// seed); diagonal steps between corridor corners make a few short cuts.
std::vector<int16_t> Maze(int32_t cols, int32_t rows) {
  std::vector<int16_t> cells(static_cast<size_t>(cols * rows), -1);
  std::mt19937 rng(3);
  auto at = [&](int32_t x, int32_t y) -> int16_t& { return cells[static_cast<size_t>(y * cols + x)]; };
  std::vector<std::pair<int32_t, int32_t>> stack = {{1, 1}};
  at(1, 1) = 0;
  const int dx[4] = {2, -2, 0, 0}, dy[4] = {0, 0, 2, -2};
  while (!stack.empty()) {
    const auto [x, y] = stack.back();
    int options[4], n = 0;
    for (int d = 0; d < 4; ++d) {
      const int32_t nx = x + dx[d], ny = y + dy[d];
      if (nx > 0 && ny > 0 && nx < cols - 1 && ny < rows - 1 && at(nx, ny) == -1) options[n++] = d;
    }
    if (n == 0) {
      stack.pop_back();
      continue;
    }
    const int d = options[rng() % static_cast<unsigned>(n)];
    at(x + dx[d] / 2, y + dy[d] / 2) = 0;
    at(x + dx[d], y + dy[d]) = 0;
    stack.push_back({x + dx[d], y + dy[d]});
  }
  return cells;
}

void WaveSearch(benchmark::State& state, const std::vector<int16_t>& grid, TPoint from, TPoint to,
                bool expectFound, bool plain = false) {
  Twb_FindPath finder;
  finder.SetMapSize(51, 39);
  finder.SetMaxPathLength(360);
  int32_t points = 0;
  for (auto _ : state) {
    // The caller refills the grid before every search.
    std::copy(grid.begin(), grid.end(), finder.Cells.begin());
    const bool found = plain ? WavePathReference(finder, from.X, from.Y, to.X, to.Y)
                             : finder.FindPath(from.X, from.Y, to.X, to.Y);
    if (found != expectFound) throw std::logic_error("unexpected search result");
    points = finder.Count;
    benchmark::DoNotOptimize(finder.Points.data());
  }
  state.counters["points"] = points;
  state.SetItemsProcessed(state.iterations());
}

void BM_WaveSearchOpen51x39(benchmark::State& state) {
  WaveSearch(state, std::vector<int16_t>(51 * 39, 0), {0, 0}, {50, 38}, true);
}
void BM_WaveSearchOpen51x39_Reference(benchmark::State& state) {
  WaveSearch(state, std::vector<int16_t>(51 * 39, 0), {0, 0}, {50, 38}, true, true);
}

void BM_WaveSearchMaze51x39(benchmark::State& state) {
  WaveSearch(state, Maze(51, 39), {1, 1}, {49, 37}, true);
}
void BM_WaveSearchMaze51x39_Reference(benchmark::State& state) {
  WaveSearch(state, Maze(51, 39), {1, 1}, {49, 37}, true, true);
}

// The start is walled in: the waves fill the whole rest of the grid first.
std::vector<int16_t> WalledIn() {
  std::vector<int16_t> grid(51 * 39, 0);
  for (int32_t x = 44; x < 51; ++x) grid[static_cast<size_t>(32 * 51 + x)] = -1;
  for (int32_t y = 32; y < 39; ++y) grid[static_cast<size_t>(y * 51 + 44)] = -1;
  return grid;
}
void BM_WaveSearchWalledIn51x39(benchmark::State& state) {
  WaveSearch(state, WalledIn(), {47, 35}, {0, 0}, false);
}
void BM_WaveSearchWalledIn51x39_Reference(benchmark::State& state) {
  WaveSearch(state, WalledIn(), {47, 35}, {0, 0}, false, true);
}

struct DiamondGrid {
  int32_t size;
  std::vector<uint8_t> cells;  // [x * size + y]
  TPoint from, to;
};

// A 28 x 28 room whose goal is walled in: every reachable node is expanded.
DiamondGrid Unreachable28() {
  DiamondGrid g{28, std::vector<uint8_t>(28 * 28, 0), {1, 1}, {25, 25}};
  for (int32_t i = 22; i < 28; ++i) {
    g.cells[static_cast<size_t>(22 * 28 + i)] = 1;
    g.cells[static_cast<size_t>(i * 28 + 22)] = 1;
  }
  return g;
}

// A 128 x 128 floor with a third of its nodes blocked at random.
DiamondGrid Scattered128() {
  DiamondGrid g{128, std::vector<uint8_t>(128 * 128, 0), {0, 0}, {127, 127}};
  std::mt19937 rng(5);
  for (auto& c : g.cells) c = rng() % 3 == 0 ? 1 : 0;
  g.cells.front() = g.cells.back() = 0;
  return g;
}

void DiamondSearch(benchmark::State& state, const DiamondGrid& g, bool listWalk) {
  Twb_FindDiamondPath finder;
  finder.SetMapSize(g.size, g.size);
  finder.SetMaxPathLength(4096);
  for (int32_t x = 0; x < g.size; ++x)
    for (int32_t y = 0; y < g.size; ++y) finder.SetCell(x, y, g.cells[static_cast<size_t>(x * g.size + y)]);
  int32_t turns = 0;
  for (auto _ : state) {
    finder.ClearSearch();
    const bool found = listWalk ? finder.FindPathByListWalk(g.from.X, g.from.Y, g.to.X, g.to.Y)
                                : finder.FindPath(g.from.X, g.from.Y, g.to.X, g.to.Y);
    turns = found ? finder.TurnCount : -1;
    benchmark::DoNotOptimize(finder.Turns.data());
  }
  state.counters["turns"] = turns;
  state.SetItemsProcessed(state.iterations());
}

void BM_DiamondUnreachable28(benchmark::State& state) { DiamondSearch(state, Unreachable28(), false); }
void BM_DiamondUnreachable28_Reference(benchmark::State& state) {
  DiamondSearch(state, Unreachable28(), true);
}
void BM_DiamondOpen128(benchmark::State& state) {
  DiamondSearch(state, DiamondGrid{128, std::vector<uint8_t>(128 * 128, 0), {0, 10}, {127, 100}}, false);
}
void BM_DiamondOpen128_Reference(benchmark::State& state) {
  DiamondSearch(state, DiamondGrid{128, std::vector<uint8_t>(128 * 128, 0), {0, 10}, {127, 100}}, true);
}
void BM_DiamondScattered128(benchmark::State& state) { DiamondSearch(state, Scattered128(), false); }
void BM_DiamondScattered128_Reference(benchmark::State& state) {
  DiamondSearch(state, Scattered128(), true);
}

}  // namespace

BENCHMARK(BM_WaveSearchOpen51x39);
BENCHMARK(BM_WaveSearchOpen51x39_Reference);
BENCHMARK(BM_WaveSearchMaze51x39);
BENCHMARK(BM_WaveSearchMaze51x39_Reference);
BENCHMARK(BM_WaveSearchWalledIn51x39);
BENCHMARK(BM_WaveSearchWalledIn51x39_Reference);
BENCHMARK(BM_DiamondUnreachable28);
BENCHMARK(BM_DiamondUnreachable28_Reference);
BENCHMARK(BM_DiamondOpen128);
BENCHMARK(BM_DiamondOpen128_Reference);
BENCHMARK(BM_DiamondScattered128);
BENCHMARK(BM_DiamondScattered128_Reference);

BENCHMARK_MAIN();
