// The battle tick's hot paths, each beside its plain reference: the frame
// update with 250 + 250 walking fighters on a 251 x 251 map (its budget is
// the 20 ms tick), the merge of the two lists beside a plain copy of the same
// records, the crowd of a cell (the sum of up to 255 occupancy counters) in
// the SSE2 and AVX2 forms beside the plain loop, and the cost range at radius
// 34 beside the literal rule that looks at the whole square for every ring
// cell.
#include <benchmark/benchmark.h>

#include <cstring>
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

// A 251 x 251 map, 250 fighters in each list walking across it, never
// arriving; FMaxCamp as given.
void FillWalkingBattle(BattleFixture& Battle, int32_t MaxCamp) {
  TDZ_Fight& fight = Battle.Fight();
  fight.FMapWidth = 12000;
  fight.FMapHeight = 4010;
  fight.LayoutCells();
  for (int x = 0; x <= 250; ++x)
    for (int y = 0; y <= 250; ++y) {
      fight.FTerrain[x][y][0] = 1;
      fight.FTerrain[x][y][3] = 1;
    }
  fight.FMaxCamp = uint8_t(MaxCamp);
  fight.FViewStage = 2;
  for (int i = 0; i < 500; ++i) {
    Human& f = i < 250 ? Battle.CampOne(i, 1000 + i, uint8_t(i), 10)
                       : Battle.CampTwo(i - 250, 100000000 + 100000 * (i - 250) + 7,
                                        uint8_t(i - 250), 240);
    f.FArrived = 0;
    f.FAction = 1;
    f.FCamp = uint8_t(1 + i % MaxCamp);
    f.FPathCount = 1;
    f.FPathIndex = 0;
    f.FPath[0][0] = uint8_t(i < 250 ? 240 : 10);  // y: the far side
    f.FPath[0][1] = uint8_t(i % 250);
    f.FScreenX = f.FScreenY = -1000000;  // never within reach
    f.FMissShown = 1;
    f.FLifeChanged = 1;
  }
  fight.FListsDirty = 1;
}

void BM_FrameUpdate(benchmark::State& State) {
  BattleFixture battle;
  FillWalkingBattle(battle, int32_t(State.range(0)));
  for (auto _ : State) {
    battle.Fight().FCamp1Moved = 1;  // as a move message leaves it
    benchmark::DoNotOptimize(battle.Fight().FrameUpdate());
  }
  State.SetItemsProcessed(int64_t(State.iterations()));
}
BENCHMARK(BM_FrameUpdate)->Arg(3)->Arg(254)->Unit(benchmark::kMicrosecond);

void BM_MergeActorLists(benchmark::State& State) {
  BattleFixture battle;
  FillWalkingBattle(battle, 3);
  for (auto _ : State) {
    battle.Fight().MergeActorLists();
    benchmark::ClobberMemory();
  }
  State.SetBytesProcessed(int64_t(State.iterations()) * 500 * int64_t(sizeof(Human)));
}
BENCHMARK(BM_MergeActorLists)->Unit(benchmark::kMicrosecond);

// Reference: the same 500 records copied whole, nothing more.
void BM_MergeActorListsReference(benchmark::State& State) {
  BattleFixture battle;
  FillWalkingBattle(battle, 3);
  TDZ_Fight& fight = battle.Fight();
  for (auto _ : State) {
    std::memcpy(&fight.FAllFighters[0], &fight.FFighters1[0], 250 * sizeof(Human));
    std::memcpy(&fight.FAllFighters[250], &fight.FFighters2[0], 250 * sizeof(Human));
    benchmark::ClobberMemory();
  }
  State.SetBytesProcessed(int64_t(State.iterations()) * 500 * int64_t(sizeof(Human)));
}
BENCHMARK(BM_MergeActorListsReference)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
