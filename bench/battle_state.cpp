// The battle state: creating and freeing it (about 39 MB, one zeroed
// allocation; median and 99th percentile of the processor time) beside the
// plain way of making a zeroed block (allocate, then clear every byte), and
// one pass of the target flags with 250 camp-2 fighters, nine of them
// 21 x 21, beside the same pass over plain cells.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "frame_samples.h"
#include "testkit/battle_bodies.h"
#include "testkit/battle_fixture.h"

namespace {

void BM_CreateAndFreeState(benchmark::State& State) {
  DZ = std::make_unique<TDZ>();
  FrameSamples samples(500);
  samples.Run(State, [&] {
    samples.Time([] {
      DZ->StartBattle();
      benchmark::DoNotOptimize(DZ_Fight.get());
      DZ->EndBattle();
    });
  });
  DZ.reset();
  State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(sizeof(TDZ_Fight)));
}
BENCHMARK(BM_CreateAndFreeState)->Unit(benchmark::kMillisecond);

// Reference: the block made the plain way, every byte cleared. The block is
// shown to the optimiser between the allocation and the clear, and the
// clear's bytes after it, so that the pair is not folded into a calloc of
// untouched zero pages (which clears nothing and would time nothing).
void BM_CreateAndFreeReference(benchmark::State& State) {
  for (auto _ : State) {
    auto* block = static_cast<unsigned char*>(std::malloc(sizeof(TDZ_Fight)));
    benchmark::DoNotOptimize(block);
    std::memset(block, 0, sizeof(TDZ_Fight));
    benchmark::DoNotOptimize(block);
    benchmark::ClobberMemory();
    std::free(block);
  }
  State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(sizeof(TDZ_Fight)));
}
BENCHMARK(BM_CreateAndFreeReference)->Unit(benchmark::kMillisecond);

// 250 camp-2 fighters, nine of them 21 x 21, and a few in the area.
void FillBattle(BattleFixture& Battle) {
  TDZ_Fight& fight = Battle.Fight();
  Battle.CampOne(0, 1001, 10, 10);
  for (int i = 0; i < 250; ++i) {
    Human& f = Battle.CampTwo(i, CampTwoId(i, 1), uint8_t(30 + (i % 25) * 8), uint8_t(30 + (i / 25) * 20));
    if (i % 28 == 0) f.FFootWidth = f.FFootHeight = 20;
  }
  for (int x = 100; x < 110; ++x)
    for (int y = 100; y < 110; ++y) fight.Cell(x, y).InEffectArea = 1;
  fight.FCmd.FCommand = 2;
}

void BM_UpdateTargetFlags(benchmark::State& State) {
  BattleFixture battle;
  FillBattle(battle);
  for (auto _ : State) {
    battle.Fight().UpdateTargetFlags();
    benchmark::ClobberMemory();
  }
  State.SetItemsProcessed(int64_t(State.iterations()) * 250);
}
BENCHMARK(BM_UpdateTargetFlags)->Unit(benchmark::kMicrosecond);

// Reference: the footprint cells of every camp-2 fighter read in a plain
// loop, without the flags' rules.
void BM_UpdateTargetFlagsReference(benchmark::State& State) {
  BattleFixture battle;
  FillBattle(battle);
  TDZ_Fight& fight = battle.Fight();
  for (auto _ : State) {
    int hits = 0;
    for (int i = 0; i < 250; ++i) {
      const Human& f = fight.FFighters2[i];
      for (int di = 0; di <= f.FFootWidth; ++di)
        for (int dj = 0; dj <= f.FFootHeight; ++dj)
          hits += fight.Cell(f.FCellX - di, f.FCellY - dj).InEffectArea;
    }
    benchmark::DoNotOptimize(hits);
  }
  State.SetItemsProcessed(int64_t(State.iterations()) * 250);
}
BENCHMARK(BM_UpdateTargetFlagsReference)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
