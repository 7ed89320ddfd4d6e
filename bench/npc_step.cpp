// The host's pass over the computer-controlled fighters: 250 standing,
// ready camp-2 fighters on a 251 x 251 map against 50 players; the gate lets
// about 40 a step through, and all of them decide (battle kind 29, whose
// fighters of kind 60991 never skip a turn): target, attack or move range
// and path. Its budget is a tenth of the 20 ms tick. Beside it the target choice of 40 fighters,
// and its plain reference: the nearest opponent over the merged list as the
// bare loop.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "battle/DZ_AiUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "net/wb_commute.h"
#include "platform/random.h"
#include "testkit/battle_fixture.h"
#include "testkit/request_builder_fixture.h"

namespace {

struct HostBattle {
  HostBattle() : Battle(29) {
    RandSeed = 5;
    Commute->FConnected = true;
    TDZ_Fight& f = Battle.Fight();
    f.FMapWidth = 12000;
    f.FMapHeight = 4016;
    f.LayoutCells();
    for (int x = 0; x <= 250; ++x)
      for (int y = 0; y <= 250; ++y) {
        f.FTerrain[x][y][0] = 1;
        f.FTerrain[x][y][3] = 1;
      }
    f.FHostFlag = 1;
    f.FMaxCamp = 2;
    for (int i = 0; i < 50; ++i) {
      Human& p = Battle.CampOne(i, 1000 + i, uint8_t(20 + Random(200)), uint8_t(20 + Random(200)));
      p.FCharId = 1000 + i;
      p.FLife = p.FMaxLife = 100;
      f.OccupyCells(1, p.FCellX, 0, 1, p.FCellY);
    }
    for (int i = 0; i < 250; ++i) {
      Human& c = Battle.CampTwo(i, 100000000 + 100000 * i + 60991, uint8_t(20 + Random(200)),
                                uint8_t(20 + Random(200)));
      c.FCharId = 60991;
      c.FLife = c.FMaxLife = 100;
      c.FMoveRange = 4;
      c.FTargetIndex = -1;
      c.FOwnerIndex = -1;
      InitNpcAI(i);
      for (int k = 0; k < 32; ++k) c.FBehaviour[k] = f.FBehaviourBlocks[i][k];
      f.OccupyCells(1, c.FCellX, 0, 2, c.FCellY);
    }
    f.FSlotCount = 250;
    f.MergeActorLists();
  }
  // Every camp-2 fighter standing and ready again, as many steps later.
  void Ready() {
    TDZ_Fight& f = Battle.Fight();
    for (int i = 0; i < 250; ++i) {
      Human& c = f.FFighters2[i];
      c.FArrived = 1;
      c.FReadiness = 43;
      c.FAction = 0;
      c.FHomeX = c.FScreenX;
      c.FHomeY = c.FScreenY;
    }
  }
  ScopedRequestBuilder Requests;
  BattleFixture Battle;
};

void BM_HostStep(benchmark::State& State) {
  HostBattle host;
  TDZ_Fight& f = host.Battle.Fight();
  int64_t n = 0;
  for (auto _ : State) {
    host.Ready();
    f.ComputerFightersStep();
    f.MergeActorLists();
    if ((++n & 63) == 0) host.Requests.Clear();  // the requests would have gone out
  }
  State.SetItemsProcessed(int64_t(State.iterations()));
}
BENCHMARK(BM_HostStep)->Unit(benchmark::kMicrosecond);

void BM_PickTargets(benchmark::State& State) {
  HostBattle host;
  TDZ_Fight& f = host.Battle.Fight();
  for (auto _ : State) {
    int32_t sum = 0;
    for (int i = 0; i < 250; i += 6) {
      f.FFighters2[i].FTargetIndex = -1;
      int32_t d = 0;
      sum += PickNpcTarget(i, d);
    }
    benchmark::DoNotOptimize(sum);
  }
  State.SetItemsProcessed(int64_t(State.iterations()) * 42);
}
BENCHMARK(BM_PickTargets)->Unit(benchmark::kMicrosecond);

// Reference: the nearest fighter of another camp within the sight, by the
// plain loop over the merged list.
void BM_PickTargetsReference(benchmark::State& State) {
  HostBattle host;
  const TDZ_Fight& f = host.Battle.Fight();
  for (auto _ : State) {
    int32_t sum = 0;
    for (int i = 0; i < 250; i += 6) {
      const Human& me = f.FFighters2[i];
      int32_t best = 20, choice = -1;
      for (int k = 0; k < 300; ++k) {
        const Human& c = f.FAllFighters[k];
        if (!c.FPresent || c.FDead || c.FCamp == me.FCamp) continue;
        const int32_t d = std::abs(c.FCellX - me.FCellX) + std::abs(c.FCellY - me.FCellY);
        if (d <= best) {
          best = d;
          choice = k;
        }
      }
      sum += choice;
    }
    benchmark::DoNotOptimize(sum);
  }
  State.SetItemsProcessed(int64_t(State.iterations()) * 42);
}
BENCHMARK(BM_PickTargetsReference)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
