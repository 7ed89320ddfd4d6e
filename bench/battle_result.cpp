// The life message and the result check over a full battle of 250 players
// and 250 creatures. The life message (216) with 500 entries has 0.25 % of
// the 20 ms tick (50 us); beside it the plain loop that writes the same
// lives into records it already knows. The result check runs every step
// while a result waits to be reported and has 0.1 % of the tick (20 us);
// beside it the plain loop that counts the living fighters by camp.
#include <benchmark/benchmark.h>

#include <string>

#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "platform/clock.h"
#include "testkit/battle_bodies.h"
#include "testkit/battle_fixture.h"

namespace {

constexpr int32_t kPlayers = 250, kCreatures = 250;

void FillBattle(BattleFixture& Battle) {
  for (int32_t i = 0; i < kPlayers; ++i) {
    Human& h = Battle.CampOne(i, 1000 + i, uint8_t(i % 200), uint8_t(i / 200));
    h.FLife = h.FMaxLife = 1000;
  }
  for (int32_t i = 0; i < kCreatures; ++i) {
    Human& h = Battle.CampTwo(i, CampTwoId(i, 46004), uint8_t(i % 200), uint8_t(10 + i / 200));
    h.FCharId = 46004;
    h.FLife = h.FMaxLife = 1000;
  }
  TDZ_Fight& f = Battle.Fight();
  f.FSlotCount = 250;
  f.MergeActorLists();
}

// Players first, then creatures; every life above 0, so nobody dies.
std::string LivesBody(int32_t Life) {
  std::vector<std::pair<int32_t, int32_t>> entries;
  for (int32_t i = 0; i < kPlayers; ++i) entries.push_back({1000 + i, Life});
  for (int32_t i = 0; i < kCreatures; ++i) entries.push_back({CampTwoId(i, 46004), Life});
  return FighterValuesBody(entries);
}

void BM_LifeMessage500(benchmark::State& State) {
  BattleFixture battle;
  FillBattle(battle);
  const std::string bodies[2] = {LivesBody(900), LivesBody(950)};
  int32_t n = 0;
  for (auto _ : State) {
    DZReceiveMessage(216, bodies[n++ & 1]);
    benchmark::ClobberMemory();
  }
  State.SetItemsProcessed(int64_t(State.iterations()) * (kPlayers + kCreatures));
}
BENCHMARK(BM_LifeMessage500)->Unit(benchmark::kMicrosecond);

void BM_LifeMessage500Plain(benchmark::State& State) {
  BattleFixture battle;
  FillBattle(battle);
  TDZ_Fight& f = battle.Fight();
  const std::string bodies[2] = {LivesBody(900), LivesBody(950)};
  int32_t n = 0;
  for (auto _ : State) {
    const std::string& body = bodies[n++ & 1];
    for (int32_t e = 0; e < kPlayers + kCreatures; ++e) {
      const int32_t life = DZReadInt32(DZField(body, 5 + 8 * size_t(e), 4));
      Human& h = e < kPlayers ? f.FFighters1[e] : f.FFighters2[e - kPlayers];
      h.FLifeDelta = h.FLife - life;
      h.FLife = life;
    }
    benchmark::ClobberMemory();
  }
  State.SetItemsProcessed(int64_t(State.iterations()) * (kPlayers + kCreatures));
}
BENCHMARK(BM_LifeMessage500Plain)->Unit(benchmark::kMicrosecond);

void BM_WaitingResultCheck500(benchmark::State& State) {
  ScopedTestClock clock;
  BattleFixture battle;
  FillBattle(battle);
  TDZ_Fight& f = battle.Fight();
  f.FEndRules[1][0] = 1;
  f.FEndRules[0][1] = 1;
  clock->Advance(6000);
  DZSetResultCode(f, 22);
  f.FLastResultCode = 22;
  for (auto _ : State) {
    f.CheckBattleResult();
    benchmark::ClobberMemory();
  }
  State.SetItemsProcessed(int64_t(State.iterations()) * (kPlayers + kCreatures));
}
BENCHMARK(BM_WaitingResultCheck500)->Unit(benchmark::kMicrosecond);

void BM_LivingCountPlain(benchmark::State& State) {
  BattleFixture battle;
  FillBattle(battle);
  const TDZ_Fight& f = battle.Fight();
  for (auto _ : State) {
    int32_t counts[3] = {};
    for (int32_t i = 0; i < kPlayers + kCreatures; ++i) {
      const Human& h = f.FAllFighters[i];
      if (h.FPresent && !h.FDead) ++counts[h.FCamp < 3 ? h.FCamp : 2];
    }
    benchmark::DoNotOptimize(counts);
  }
  State.SetItemsProcessed(int64_t(State.iterations()) * (kPlayers + kCreatures));
}
BENCHMARK(BM_LivingCountPlain)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
