// The buildings of a large headquarters battle: 1500 buildings, 100 of them
// towers, and 500 fighters. A battle step's tower shots (budget: 1 % of the
// 20 ms tick) beside the plain loop in which every tower measures every
// fighter, and the see-through pass over 1500 tall buildings of depth 19
// (budget: 0.5 %) beside the plain loop that visits every diagonal cell.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_ZoneUnit.h"
#include "platform/random.h"
#include "testkit/battle_fixture.h"

namespace {

void Prepare(TDZ_Fight& F) {
  F.FMapId = 500;
  F.FGridMax = 250;
  F.FHostFlag = 1;
  // Every cell touched once, as the battle's cell layout does.
  for (int x = 0; x <= 250; ++x)
    for (int y = 0; y <= 250; ++y) {
      F.FTerrain[x][y][0] = 1;
      F.Cell(x, y).FStepDist = 1;
    }
  F.FBuildingCount = 1500;
  for (int32_t i = 0; i < 1500; ++i) {
    BuildingRd& b = F.FBuildings[i];
    b.Present = 1;
    b.Serial = uint16_t(1 + i % 160);
    b.Kind = i % 15 == 0 ? 45023 : 45025;  // 100 towers; every kind tall
    b.X = uint16_t(20 + (i * 7) % 200);
    b.Y = uint16_t(20 + (i * 13) % 200);
    b.Width = b.Height = 2;
    b.SightDepth = 19;
    b.Camp = 1;
  }
  F.FTowerCount = 100;
  F.FSlotCount1 = 250;
  F.FSlotCount2 = 250;
  for (int32_t i = 0; i < 250; ++i) {
    for (Human* h : {&F.FFighters1[i], &F.FFighters2[i]}) {
      h->FPresent = 1;
      h->FCamp = h == &F.FFighters1[i] ? 1 : 2;
      h->FCellX = uint8_t(10 + (i * 17) % 70);
      h->FCellY = uint8_t(10 + (i * 29) % 230);
    }
  }
  // 500 fighters in the camps; the list of all fighters is walked up to the
  // slot count, a byte.
  F.FSlotCount = 255;
  F.MergeActorLists();
  F.FFighters1[0].FCellX = F.FFighters1[0].FCellY = 5;
}

void BM_TowersShoot(benchmark::State& State) {
  BattleFixture battle(15, 500);
  TDZ_Fight& f = battle.Fight();
  Prepare(f);
  RandSeed = 12345;
  // Without a connection no request goes out: the shots are marked, then
  // freed for the next step.
  for (auto _ : State) {
    TowersShoot();
    for (int32_t i = 0; i < 1500; i += 15) f.FBuildings[i].ShotState = 0;
    benchmark::ClobberMemory();
  }
  State.SetItemsProcessed(int64_t(State.iterations()) * 1500);
}
BENCHMARK(BM_TowersShoot)->Unit(benchmark::kMicrosecond);

void BM_TowersPlainScan(benchmark::State& State) {
  BattleFixture battle(15, 500);
  TDZ_Fight& f = battle.Fight();
  Prepare(f);
  for (auto _ : State) {
    int32_t found = 0;
    for (int32_t i = 0; i < 1500; ++i) {
      const BuildingRd& b = f.FBuildings[i];
      if (!IsTowerKind(b.Kind)) continue;
      for (int32_t k = 0; k < f.FSlotCount; ++k) {
        const Human& c = f.FAllFighters[k];
        const int32_t d = std::abs(b.X - 1 - c.FCellX) + std::abs(b.Y - 1 - c.FCellY);
        found += c.FPresent && !c.FDead && !InBufferArea(c.FCellX) && c.FCamp != b.Camp && d <= 6;
      }
    }
    benchmark::DoNotOptimize(found);
  }
  State.SetItemsProcessed(int64_t(State.iterations()) * 1500);
}
BENCHMARK(BM_TowersPlainScan)->Unit(benchmark::kMicrosecond);

void BM_UpdateBuildingSeeThrough(benchmark::State& State) {
  BattleFixture battle(15, 500);
  Prepare(battle.Fight());
  for (auto _ : State) {
    UpdateBuildingSeeThrough();
    benchmark::ClobberMemory();
  }
  State.SetItemsProcessed(int64_t(State.iterations()) * 1500);
}
BENCHMARK(BM_UpdateBuildingSeeThrough)->Unit(benchmark::kMicrosecond);

void BM_SeeThroughPlainScan(benchmark::State& State) {
  BattleFixture battle(15, 500);
  TDZ_Fight& f = battle.Fight();
  Prepare(f);
  for (auto _ : State) {
    for (int32_t i = 0; i < 1500; ++i) {
      BuildingRd& b = f.FBuildings[i];
      uint8_t seen = 0;
      for (int32_t k = 0; k <= b.SightDepth; ++k) {
        const int32_t cx = b.X - k, cy = b.Y - k;
        if (cx < 0 || cy < 0) continue;
        const TCellRd& cell = f.Cell(cx, cy);
        seen |= cell.InMoveRange | uint8_t(cell.ObjectKind != 0);
      }
      b.SeeThrough = seen;
    }
    benchmark::ClobberMemory();
  }
  State.SetItemsProcessed(int64_t(State.iterations()) * 1500);
}
BENCHMARK(BM_SeeThroughPlainScan)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
