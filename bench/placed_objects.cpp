// Placed objects: the cells a walk plan must avoid beside 2,500 work areas,
// marked once per plan over the 51 x 39 window, against the per-cell test
// of every object as reference (answers compared before timing); and the
// manager's tick and draw registration with 2,500 objects. Items are window
// cells, respectively objects visited.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/random.h"
#include "platform/tick_clock.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "world/ItemNpc.h"

namespace {

constexpr int32_t Columns = 51, Rows = 39, Left = 100, Top = 80;

// 2,500 work areas of all four kinds spread around the window's map part.
struct TAreas {
  TAreas() {
    RandSeed = 7;
    TickClock = 100000;
    ItemNpcManager = std::make_unique<TDorv_ItemNpcManager>();
    ItemNpcManager->LoadPictures(WorkAreaKind);
    for (int32_t i = 0; i < TDorv_ItemNpcManager::Capacity; ++i)
      ItemNpcManager->AddItem(i, WorkAreaKind, 1200 + Random(1600), 1000 + Random(1200), 1,
                              uint8_t(1 + i % 4));
  }
  ~TAreas() { ItemNpcManager.reset(); }
};

void ReferenceCells(const TDorv_ItemNpcManager& M, std::vector<uint8_t>& Taken) {
  for (int32_t r = 0; r < Rows; ++r)
    for (int32_t c = 0; c < Columns; ++c) Taken[size_t(r * Columns + c)] = M.IsCellTaken(Left + c, Top + r);
}

void WalkCellsPerCell(benchmark::State& State) {
  TAreas areas;
  std::vector<uint8_t> taken(Columns * Rows);
  for (auto _ : State) {
    ReferenceCells(*ItemNpcManager, taken);
    benchmark::DoNotOptimize(taken.data());
  }
  State.SetItemsProcessed(State.iterations() * Columns * Rows);
}

void WalkCellsMarked(benchmark::State& State) {
  TAreas areas;
  std::vector<uint8_t> taken(Columns * Rows), reference(Columns * Rows);
  ReferenceCells(*ItemNpcManager, reference);
  ItemNpcManager->MarkTakenCells(Left, Top, Columns, Rows, taken);
  if (taken != reference) {
    State.SkipWithError("marked cells differ from the per-cell answers");
    return;
  }
  for (auto _ : State) {
    std::fill(taken.begin(), taken.end(), 0);
    ItemNpcManager->MarkTakenCells(Left, Top, Columns, Rows, taken);
    benchmark::DoNotOptimize(taken.data());
  }
  State.SetItemsProcessed(State.iterations() * Columns * Rows);
}

void TickAndRegister(benchmark::State& State) {
  TAreas areas;
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  MapCtrl = std::make_unique<Twb_MapCtrl>();
  for (auto _ : State) {
    TickClock += 20;
    ItemNpcManager->Tick();
    MapCtrl->ForgetDrawList();
    ItemNpcManager->RegisterForDraw(1400, 1200);
    benchmark::DoNotOptimize(MapCtrl->FDrawCount);
  }
  State.SetItemsProcessed(State.iterations() * TDorv_ItemNpcManager::Capacity);
  MapCtrl.reset();
  SceneCtrl.reset();
}

}  // namespace

BENCHMARK(WalkCellsPerCell);
BENCHMARK(WalkCellsMarked);
BENCHMARK(TickAndRegister);
BENCHMARK_MAIN();
