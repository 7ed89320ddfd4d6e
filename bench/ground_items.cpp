// Ground items and gushing items, once a frame: 1,999 items of a gush in the
// air stepped and collected into the draw list, and the ground-item collect
// over a table filled to 10,000 items spread over a large map. Beside each,
// the plain loop over a vector of the same objects. Items are objects
// visited.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/random.h"
#include "platform/tick_clock.h"
#include "scene/ground_items.h"
#include "scene/gush_items.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"

namespace {

constexpr int32_t ViewLeft = 1200, ViewTop = 900;

std::string Word(uint16_t V) { return {char(V & 0xFF), char(V >> 8)}; }

// The scene on a town map with its map control; the gush bursts out of the
// view's centre and every item lands at least 200 pixels away.
struct TWorld {
  TWorld() {
    RandSeed = 99;
    TickClock = 500000;
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    SceneCtrl->FSceneMode = TSceneMode::Town;
    MapCtrl = std::make_unique<Twb_MapCtrl>();
  }
  ~TWorld() {
    GushItemMrg.reset();
    GdItemManager.reset();
    MapCtrl.reset();
    SceneCtrl.reset();
  }
  static std::string Gush(int32_t Count) {
    std::string body = std::string(1, '\0') + Word(ViewLeft + 400) + Word(ViewTop + 300);
    for (int32_t i = 0; i < Count; ++i) {
      const int32_t angle = Random(360), reach = 200 + Random(500);
      const double a = angle * 3.14159265358979 / 180;
      body += Word(uint16_t(i)) + Word(1) + char(0) +
              Word(uint16_t(ViewLeft + 400 + int32_t(reach * std::cos(a)))) +
              Word(uint16_t(ViewTop + 300 + int32_t(reach * std::sin(a))));
    }
    return body;
  }
};

// The clock cycles over half a second of flight, so no item lands.
uint32_t FrameTime(int64_t Frame) { return 500000 + uint32_t(50 * (1 + Frame % 10)); }

void GushStepAndCollect(benchmark::State& State) {
  TWorld world;
  GushItemMrg = std::make_unique<TGorp_GushItemMrg>();
  GushItemMrg->AddFromMessage(TWorld::Gush(TGorp_GushItemMrg::MaxSlots));
  int64_t frame = 0;
  for (auto _ : State) {
    TickClock = FrameTime(frame++);
    MapCtrl->FDrawCount = 0;
    GushItemMrg->CollectDrawList(ViewLeft, ViewTop);
    GushItemMrg->StepAll();
    benchmark::DoNotOptimize(MapCtrl->FDrawCount);
  }
  State.SetItemsProcessed(State.iterations() * TGorp_GushItemMrg::MaxSlots);
}
BENCHMARK(GushStepAndCollect);

// The plain loop: every item of a vector stepped and tested against the view.
void GushStepAndCollectPlain(benchmark::State& State) {
  TWorld world;
  GushItemMrg = std::make_unique<TGorp_GushItemMrg>();
  GushItemMrg->AddFromMessage(TWorld::Gush(TGorp_GushItemMrg::MaxSlots));
  std::vector<TGorp_GushItem*> items;
  for (int32_t i = 0; i < GushItemMrg->FCount; ++i) items.push_back(GushItemMrg->FItems[size_t(i)].get());
  int64_t frame = 0;
  for (auto _ : State) {
    TickClock = FrameTime(frame++);
    MapCtrl->FDrawCount = 0;
    for (TGorp_GushItem* item : items)
      if (item->FX >= ViewLeft - 18 && item->FX < ViewLeft + 818 && item->FY >= ViewTop - 18 &&
          item->FY < ViewTop + 558)
        MapCtrl->AddToDrawList(item, 0, item->FX, item->FY);
    for (TGorp_GushItem* item : items) item->Step();
    benchmark::DoNotOptimize(MapCtrl->FDrawCount);
  }
  State.SetItemsProcessed(State.iterations() * int64_t(items.size()));
}
BENCHMARK(GushStepAndCollectPlain);

// 10,000 items over a map of 4,800 x 3,600: about one in twenty in view.
void FillGround() {
  GdItemManager = std::make_unique<Twb_GdItemManager>();
  for (int32_t i = 0; i < Twb_GdItemManager::Capacity; ++i)
    GdItemManager->AddItem(uint16_t(i), 1, uint16_t(Random(4800)), uint16_t(Random(3600)), 0);
}

void GroundCollect(benchmark::State& State) {
  TWorld world;
  FillGround();
  for (auto _ : State) {
    MapCtrl->FDrawCount = 0;
    GdItemManager->CollectInView(ViewLeft, ViewTop);
    benchmark::DoNotOptimize(MapCtrl->FDrawCount);
  }
  State.SetItemsProcessed(State.iterations() * Twb_GdItemManager::Capacity);
}
BENCHMARK(GroundCollect);

void GroundCollectPlain(benchmark::State& State) {
  TWorld world;
  FillGround();
  std::vector<Twb_GroundItem*> items;
  for (const auto& item : GdItemManager->FItems) items.push_back(item.get());
  for (auto _ : State) {
    MapCtrl->FDrawCount = 0;
    for (Twb_GroundItem* item : items)
      if (item->FState != Twb_GroundItem::PickRequested && item->FX >= ViewLeft - 18 &&
          item->FX < ViewLeft + 818 && item->FY >= ViewTop - 18 && item->FY < ViewTop + 558)
        MapCtrl->AddToDrawList(item, 0, item->FX, item->FY);
    benchmark::DoNotOptimize(MapCtrl->FDrawCount);
  }
  State.SetItemsProcessed(State.iterations() * int64_t(items.size()));
}
BENCHMARK(GroundCollectPlain);

}  // namespace

BENCHMARK_MAIN();
