// Non-player characters and roaming creatures, once a tick: the NPC
// manager's tick and its collect into the draw list with 3,200 NPCs of
// which 800 walk, on a ground map (the target is 0.3 ms for both), and 50
// creatures chasing the own man recomputing their paths in one tick on a
// ground blocked at 30% (the target is 2 ms for all 50). Beside each, the
// plain loop over a vector of the same objects. Items are NPCs or creatures
// visited.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/random.h"
#include "platform/tick_clock.h"
#include "engine/wb_util.h"
#include "scene/Mirt_Draw.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "engine/wb_file.h"
#include "platform/files.h"
#include "testkit/data_folder.h"
#include "testkit/own_man.h"
#include "world/wb_hunter.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"

namespace {

constexpr int32_t ViewLeft = 1200, ViewTop = 900;

// A ground map of 4,800 x 3,600 pixels (100 x 75 tiles) with BlockedShare
// percent of its cells blocked, the scene in mode 0 and the own man at the
// view's centre.
struct TGround {
  ScopedDataFolder Data;
  explicit TGround(int32_t BlockedShare) {
    RandSeed = 7;
    TickClock = 500000;
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    SceneCtrl->FSceneMode = TSceneMode::OpenMap;
    MapCtrl = std::make_unique<Twb_MapCtrl>();
    Files::ForceDirectories(DataFolder + "pic");
    MirtDraw = std::make_unique<TMirt_Draw>();
    MirtDraw->FWidth = 100;
    MirtDraw->FHeight = 75;
    for (int32_t y = 0; y < 75 * 3; ++y)
      for (int32_t x = 0; x < 100 * 3; ++x)
        if (Random(100) < BlockedShare) MirtDraw->SetCellBlocked(x * 16, y * 16, true);
    PutOwnMan(1000, ViewLeft + 400, ViewTop + 300);
    HunterPathFinder = std::make_unique<Twb_FindPath>();
    HunterPathFinder->SetMapSize(51, 39);
    HunterPathFinder->SetMaxPathLength(360);
  }
  ~TGround() {
    HunterManager.reset();
    NPCManager.reset();
    HunterPathFinder.reset();
    wb_Mans.reset();
    MirtDraw.reset();
    MapCtrl.reset();
    SceneCtrl.reset();
    TickClock = 0;
  }
};

// 3,200 NPCs over the map, every fourth a wanderer, all shown; ten seconds
// of ticks later, so that the wanderers no longer start together.
void FillNpcs() {
  NPCManager = std::make_unique<Twb_NPCManager>();
  for (int32_t i = 0; i < Twb_NPCManager::Capacity; ++i) {
    Twb_NPC& npc = *NPCManager->GetNpc(NPCManager->AddNpc(uint16_t(i), 30001, "npc"));
    npc.FPosX = npc.FHomeX = npc.FStartX = 100 + Random(4600);
    npc.FPosY = npc.FHomeY = npc.FStartY = 100 + Random(3400);
    npc.FWalkKind = i % 4 == 0 ? 2 : 0;
    npc.FVisible = 1;
  }
  for (int32_t tick = 0; tick < 500; ++tick) {
    TickClock += 20;
    NPCManager->Tick();
  }
}

void NpcTickAndCollect(benchmark::State& State) {
  TGround ground(0);
  FillNpcs();
  for (auto _ : State) {
    TickClock += 20;
    NPCManager->Tick();
    MapCtrl->FDrawCount = 0;
    NPCManager->CollectInView(ViewLeft, ViewTop);
    benchmark::DoNotOptimize(MapCtrl->FDrawCount);
  }
  State.SetItemsProcessed(State.iterations() * Twb_NPCManager::Capacity);
}
BENCHMARK(NpcTickAndCollect);

// The plain loop: every NPC of a vector ticked and tested against the view.
void NpcTickAndCollectPlain(benchmark::State& State) {
  TGround ground(0);
  FillNpcs();
  std::vector<Twb_NPC*> npcs;
  for (int32_t i = 0; i < NPCManager->FUsedCount; ++i) npcs.push_back(NPCManager->GetNpc(i));
  for (auto _ : State) {
    TickClock += 20;
    for (Twb_NPC* npc : npcs) npc->Tick();
    MapCtrl->FDrawCount = 0;
    for (Twb_NPC* npc : npcs)
      if (npc->FPosX >= ViewLeft - 45 && npc->FPosX < ViewLeft + 845 && npc->FPosY >= ViewTop &&
          npc->FPosY < ViewTop + 630)
        MapCtrl->AddToDrawList(npc, 0, npc->FPosX, npc->FPosY);
    benchmark::DoNotOptimize(MapCtrl->FDrawCount);
  }
  State.SetItemsProcessed(State.iterations() * int64_t(npcs.size()));
}
BENCHMARK(NpcTickAndCollectPlain);

constexpr int32_t Chasers = 50;

// 50 creatures round the own man, 100 to 500 pixels away, all chasing him.
void FillChasers() {
  HunterManager = std::make_unique<Twb_HunterManager>();
  const Twb_Man& own = *wb_Mans->MyRole;
  for (int32_t i = 0; i < Chasers; ++i) {
    Twb_Hunter& h = *HunterManager->GetHunter(HunterManager->AddHunter(uint16_t(i), 0, 201));
    h.FPosX = h.FHomeX = own.FPosX - 500 + Random(1000);
    h.FPosY = h.FHomeY = own.FPosY - 300 + Random(600);
    h.FVisible = 1;
    h.ApplyOrder(1, own.FId);
  }
}

void ChaseTargets(benchmark::State& State) {
  TGround ground(30);
  FillChasers();
  for (auto _ : State)
    for (int32_t i = 0; i < Chasers; ++i) HunterManager->GetHunter(i)->UpdateChaseTarget();
  State.SetItemsProcessed(State.iterations() * Chasers);
}
BENCHMARK(ChaseTargets);

// The plain loop: the same grids filled cell by cell and searched.
void ChaseTargetsPlain(benchmark::State& State) {
  TGround ground(30);
  FillChasers();
  const Twb_Man& own = *wb_Mans->MyRole;
  Twb_FindPath& finder = *HunterPathFinder;
  for (auto _ : State)
    for (int32_t i = 0; i < Chasers; ++i) {
      const Twb_Hunter& h = *HunterManager->GetHunter(i);
      const int32_t c1 = h.FPosX / 16, r1 = h.FPosY / 16, c2 = own.FPosX / 16, r2 = own.FPosY / 16;
      const int32_t left = std::min(c1, c2) - (51 - std::abs(c1 - c2)) / 2;
      const int32_t top = std::min(r1, r2) - (39 - std::abs(r1 - r2)) / 2;
      for (int32_t r = 0; r < 39; ++r)
        for (int32_t c = 0; c < 51; ++c)
          finder.Cells[size_t(r * 51 + c)] = MirtDraw->IsCellBlocked(left + c, top + r) ? -1 : 0;
      benchmark::DoNotOptimize(finder.FindPath(c1 - left, r1 - top, c2 - left, r2 - top));
    }
  State.SetItemsProcessed(State.iterations() * Chasers);
}
BENCHMARK(ChaseTargetsPlain);

}  // namespace

BENCHMARK_MAIN();
