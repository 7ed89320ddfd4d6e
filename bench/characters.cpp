// Characters on the map: the player directory's id look-up over 2800
// records, half the ids asked for absent, by its index beside the scan of
// every slot (both give the same slots); the tick of 2800 walking men, 400
// of them in teams of five, the registration of 2000 men in view, and the
// message that brings 2800 men onto an empty map (code 2).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/tick_clock.h"
#include "scene/wb_mapctrl.h"
#include "shell/wb_stage.h"
#include "world/wb_man.h"
#include "world/wb_party.h"
#include "world/wb_player.h"

namespace {

constexpr int Records = Twb_PlayerManager::kCapacity;

// Ids 2, 4, ... held; the asked ids run over 1 .. 2 * Records.
Twb_PlayerManager& Directory() {
  static Twb_PlayerManager* directory = [] {
    auto* d = new Twb_PlayerManager;
    for (int i = 0; i < Records; ++i) d->Add(2 * (i + 1));
    return d;
  }();
  return *directory;
}

template <int (Twb_PlayerManager::*Find)(int32_t) const>
void RunIndexOf(benchmark::State& State) {
  const Twb_PlayerManager& d = Directory();
  for (auto _ : State)
    for (int32_t id = 1; id <= 2 * Records; ++id) benchmark::DoNotOptimize((d.*Find)(id));
  State.SetItemsProcessed(State.iterations() * 2 * Records);
}

void BM_PlayerIndexOf(benchmark::State& State) {
  const Twb_PlayerManager& d = Directory();
  for (int32_t id = 1; id <= 2 * Records; ++id)
    if (d.IndexOf(id) != d.IndexOfScan(id)) {
      State.SkipWithError("the index and the scan differ");
      return;
    }
  RunIndexOf<&Twb_PlayerManager::IndexOf>(State);
}
BENCHMARK(BM_PlayerIndexOf);

void BM_PlayerIndexOfScan(benchmark::State& State) { RunIndexOf<&Twb_PlayerManager::IndexOfScan>(State); }
BENCHMARK(BM_PlayerIndexOfScan);

// Where man i starts: 2000 stand in the view at (0, 0), the others beyond
// its right edge.
void StartPoint(int i, int32_t& X, int32_t& Y) {
  X = i < 2000 ? i % 800 : 1000 + i % 800;
  Y = 2 * (i / 800) + 100;
}

// 2800 men walking long legs, 400 of them in 80 teams of five.
struct World {
  World() {
    TickClock = 1000;
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    GroupManager = std::make_unique<Twb_GroupManager>();
    MapCtrl = std::make_unique<Twb_MapCtrl>();
    wb_Mans = std::make_unique<Twb_ManManager>();
    for (int i = 0; i < Twb_ManManager::kCapacity; ++i) {
      const int32_t id = 10000 + i;
      Twb_Man& man = *wb_Mans->GetMan(wb_Mans->AddMan(id));
      man.NowMap = 1;
      int32_t x, y;
      StartPoint(i, x, y);
      man.PlaceAt(x, y, 4);
      man.WalkTo(man.GetX() + 2000, man.GetY() + 1000);
      if (i < 400) {
        const int32_t leader = 10000 + i / 5 * 5;
        if (id == leader)
          GroupManager->CreateGroup(leader, "t");
        else
          GroupManager->AddToGroup(leader, man);
      }
    }
    wb_Mans->MyRole = wb_Mans->GetMan(0);
  }
};

World& TheWorld() {
  static World* world = new World;
  return *world;
}

void BM_ManTick(benchmark::State& State) {
  TheWorld();
  for (auto _ : State) {
    // Long legs: the men walk through every run of the benchmark.
    TickClock += 1;
    wb_Mans->Tick();
  }
  State.SetItemsProcessed(State.iterations() * Twb_ManManager::kCapacity);
}
BENCHMARK(BM_ManTick)->Unit(benchmark::kMicrosecond);

void BM_RegisterMen(benchmark::State& State) {
  TheWorld();
  // The tick's walks carried the men away: back to where they started.
  for (int i = 0; i < Twb_ManManager::kCapacity; ++i) {
    int32_t x, y;
    StartPoint(i, x, y);
    wb_Mans->GetMan(i)->PlaceAt(x, y, 4);
  }
  for (auto _ : State) {
    MapCtrl->ForgetDrawList();
    wb_Mans->RegisterMen(0, 0);
    benchmark::DoNotOptimize(MapCtrl->FDrawCount);
  }
  State.SetItemsProcessed(State.iterations() * MapCtrl->FDrawCount);
}
BENCHMARK(BM_RegisterMen)->Unit(benchmark::kMicrosecond);

// Message 2 with 2800 records (id, map, the 90-byte appearance: position,
// facing, a name of six letters, figure 1), read into an empty map and an
// empty directory made afresh before every run.
std::string AppearMessage() {
  std::string body;
  for (int i = 0; i < Twb_ManManager::kCapacity; ++i) {
    std::string r(6 + Twb_Man::AppearanceBytes, '\0');
    const int32_t id = 50000 + i, x = 100 + i % 700, y = 100 + i / 7;
    for (int b = 0; b < 4; ++b) r[size_t(b)] = char(id >> (8 * b));
    r[4] = 1;  // map 1
    r[6] = char(x), r[7] = char(x >> 8), r[8] = char(y), r[9] = char(y >> 8);
    r[10] = 4;
    r[11] = 6;
    r.replace(12, 6, "Man" + std::to_string(100 + i % 900));
    r[6 + 45] = 1;
    body += r;
  }
  return body;
}

void BM_Message2IntoAnEmptyMap(benchmark::State& State) {
  const std::string body = AppearMessage();
  auto stage = std::make_unique<Twb_StageCtrl>();
  // The other benchmarks' world is kept aside meanwhile.
  auto keptMen = std::move(wb_Mans);
  auto keptDirectory = std::move(PlayerManager);
  for (auto _ : State) {
    State.PauseTiming();
    wb_Mans.reset();
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    wb_Mans = std::make_unique<Twb_ManManager>();
    State.ResumeTiming();
    stage->OnMenAppear(body);
    benchmark::DoNotOptimize(wb_Mans->ManCount);
  }
  if (wb_Mans->ManCount != Twb_ManManager::kCapacity) State.SkipWithError("not every man arrived");
  State.SetItemsProcessed(State.iterations() * Twb_ManManager::kCapacity);
  wb_Mans = std::move(keptMen);
  PlayerManager = std::move(keptDirectory);
}
BENCHMARK(BM_Message2IntoAnEmptyMap)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
