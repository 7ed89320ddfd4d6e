// A hover change while a martial-art attack (command 3) is being aimed: the
// move, attack and area marks of the square of half-size 13 around the own
// fighter with both shape tests per cell (its budget: 0.1 % of the 20 ms
// tick), beside the plain loop that runs the same rules over every cell of
// the grid.
#include <benchmark/benchmark.h>

#include "battle/DZ_Fight_Unit.h"
#include "testkit/battle_fixture.h"

namespace {

void Prepare(TDZ_Fight& Fight) {
  Fight.FGridMax = 250;
  for (int x = 0; x <= 250; ++x)
    for (int y = 0; y <= 250; ++y) {
      Fight.FTerrain[x][y][0] = 1;
      Fight.FTerrain[x][y][3] = 1;
      Fight.Cell(x, y).FStepDist = uint16_t(std::abs(x - 120) + std::abs(y - 120));
    }
  Human& own = Fight.FFighters1[0];
  own.FPresent = own.FArrived = 1;
  own.FCellX = own.FCellY = 120;
  own.FMoveRange = 13;
  own.FRangeLevel = 8;
  own.FAreaLevel = 4;
  own.FActionKind = 9;
  Fight.FCmd.FCommand = 3;
  Fight.FHoverCellX = 124;
  Fight.FHoverCellY = 122;
}

void BM_HoverMarks(benchmark::State& State) {
  BattleFixture battle;
  Prepare(battle.Fight());
  for (auto _ : State) {
    MarkRangeCells(3, 0);
    benchmark::ClobberMemory();
  }
  State.SetItemsProcessed(int64_t(State.iterations()) * 27 * 27);
}
BENCHMARK(BM_HoverMarks)->Unit(benchmark::kMicrosecond);

void BM_HoverMarksWholeGrid(benchmark::State& State) {
  BattleFixture battle;
  Prepare(battle.Fight());
  for (auto _ : State) {
    for (int x = 0; x <= 250; ++x)
      for (int y = 0; y <= 250; ++y) {
        MarkMoveCell(x, y);
        MarkAttackCell(x, y);
        MarkEffectCell(x, y);
      }
    benchmark::ClobberMemory();
  }
  State.SetItemsProcessed(int64_t(State.iterations()) * 251 * 251);
}
BENCHMARK(BM_HoverMarksWholeGrid)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
