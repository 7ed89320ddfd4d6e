// The battle tick's hot paths, each beside its plain reference: the crowd of
// a cell (the sum of up to 255 occupancy counters) in the SSE2 and AVX2 forms
// beside the plain loop, and the cost range at radius 34 beside the literal
// rule that looks at the whole square for every ring cell.
#include <benchmark/benchmark.h>

#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "platform/random.h"
#include "testkit/battle_fixture.h"
#include "testkit/battle_reference.h"

namespace {

// A 101 x 101 map with random costs, walls and holes.
void FillCostMap(TDZ_Fight& Fight) {
  RandSeed = 7;
  Fight.FGridMax = 100;
  for (int x = 0; x <= 100; ++x)
    for (int y = 0; y <= 100; ++y) {
      Fight.FTerrain[x][y][0] = Random(12) != 0;
      Fight.FTerrain[x][y][3] = Random(8) == 0 ? 99 : uint8_t(1 + Random(4));
    }
}

void BM_CostRange(benchmark::State& State) {
  BattleFixture battle;
  FillCostMap(battle.Fight());
  for (auto _ : State) {
    battle.Fight().CalcCostRange(50, 50, 1, 0, 34);
    benchmark::ClobberMemory();
  }
  State.SetItemsProcessed(int64_t(State.iterations()));
}
BENCHMARK(BM_CostRange)->Unit(benchmark::kMicrosecond);

void BM_CostRangeReference(benchmark::State& State) {
  BattleFixture battle;
  FillCostMap(battle.Fight());
  for (auto _ : State) {
    CalcCostRangeReference(battle.Fight(), 50, 50, 1, 0, 34);
    benchmark::ClobberMemory();
  }
  State.SetItemsProcessed(int64_t(State.iterations()));
}
BENCHMARK(BM_CostRangeReference)->Unit(benchmark::kMillisecond);

// The counters of camps 0..254 of 256 cells (as many as a move range
// touches), summed cell by cell over layers 0..FMaxCamp.
constexpr size_t kCrowdCells = 256;

std::vector<uint16_t> CrowdCounters() {
  RandSeed = 11;
  std::vector<uint16_t> counters(kCrowdCells * 255);
  for (uint16_t& c : counters) c = uint16_t(Random(3) == 0 ? 99 : 0);
  return counters;
}

template <uint32_t (*Sum)(const uint16_t*, int32_t)>
void BM_CrowdSum(benchmark::State& State) {
  const std::vector<uint16_t> counters = CrowdCounters();
  const int32_t layers = int32_t(State.range(0));
  for (auto _ : State) {
    uint32_t total = 0;
    for (size_t cell = 0; cell < kCrowdCells; ++cell) total += Sum(counters.data() + cell * 255, layers);
    benchmark::DoNotOptimize(total);
  }
  State.SetItemsProcessed(int64_t(State.iterations()) * int64_t(kCrowdCells));
}
BENCHMARK_TEMPLATE(BM_CrowdSum, SumCountersReference)->Arg(4)->Arg(255);
BENCHMARK_TEMPLATE(BM_CrowdSum, SumCountersSse2)->Arg(4)->Arg(255);
BENCHMARK_TEMPLATE(BM_CrowdSum, SumCounters)->Arg(4)->Arg(255);

}  // namespace
BENCHMARK_MAIN();
