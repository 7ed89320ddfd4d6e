// The map control: draw-list insertions (2,000 in random order, descending
// (the front path every time), all equal, and 300 of a typical frame) beside
// a plain insertion that scans for its place; the free-cell search with
// 2,800 men on the map and the first free cell on ring 50, the grid build
// alone, the two-sided flood over a 28 x 28 window around a long wall; and
// one map frame of 300 men with the light fill and the composition.
// Items are insertions, searches or frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/mmxutil.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "housing/KDraw.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/random.h"
#include "scene/Mirt_Draw.h"
#include "scene/TVW_Scene.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "testkit/blocked_cells.h"
#include "testkit/data_folder.h"
#include "world/wb_man.h"

namespace {

struct TKeys {
  int32_t Depth, SubKey;
};

std::vector<TKeys> Keys(int32_t Count, int Kind) {
  std::vector<TKeys> keys;
  const uint32_t saved = RandSeed;
  RandSeed = 77;
  for (int32_t i = 0; i < Count; ++i) {
    if (Kind == 0) keys.push_back({Random(1200), Random(1600)});
    if (Kind == 1) keys.push_back({Count - i, 5});
    if (Kind == 2) keys.push_back({300, 400});
  }
  RandSeed = saved;
  return keys;
}

void Insertions(benchmark::State& State) {
  const auto keys = Keys(int32_t(State.range(0)), int(State.range(1)));
  auto map = std::make_unique<Twb_MapCtrl>();
  for (auto _ : State) {
    map->FDrawCount = 0;
    for (const TKeys& k : keys) map->AddToDrawList(nullptr, 0, k.SubKey, k.Depth);
    benchmark::DoNotOptimize(map->FDrawList.data());
  }
  State.SetItemsProcessed(int64_t(State.iterations()) * int64_t(keys.size()));
}

// The plain loop: walk from the end to the place, moving each entry up.
void InsertionsPlain(benchmark::State& State) {
  const auto keys = Keys(int32_t(State.range(0)), int(State.range(1)));
  std::vector<TDrawEntry> list(Twb_MapCtrl::DrawListCapacity);
  for (auto _ : State) {
    int32_t count = 0;
    for (const TKeys& k : keys) {
      int32_t i = count;
      while (i > 0 && (list[size_t(i - 1)].Depth > k.Depth ||
                       (list[size_t(i - 1)].Depth == k.Depth && list[size_t(i - 1)].SubKey > k.SubKey))) {
        list[size_t(i)] = list[size_t(i - 1)];
        --i;
      }
      list[size_t(i)] = TDrawEntry{k.SubKey, k.Depth, nullptr, 0};
      ++count;
    }
    benchmark::DoNotOptimize(list.data());
  }
  State.SetItemsProcessed(int64_t(State.iterations()) * int64_t(keys.size()));
}

// Args: count, kind (0 random, 1 descending, 2 all equal).
BENCHMARK(Insertions)->Args({2000, 0})->Args({2000, 1})->Args({2000, 2})->Args({300, 0});
BENCHMARK(InsertionsPlain)->Args({2000, 0})->Args({2000, 1})->Args({2000, 2})->Args({300, 0});

// A ground of 300 x 300 tiles with 2,800 men on it, everything within 49
// cells of the searched point blocked.
struct CrowdedGround {
  ScopedDataFolder Data;
  ScopedMessageRecorder Boxes;
  CrowdedGround() {
    for (const char* f : {"pic", "dat"}) Files::ForceDirectories(DataFolder + f);
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    SceneCtrl->FSceneMode = TSceneMode::OpenMap;
    MirtDraw = std::make_unique<TMirt_Draw>();
    MirtDraw->FWidth = MirtDraw->FHeight = 300;
    for (int32_t x = 450 - 49; x <= 450 + 49; ++x)
      for (int32_t y = 450 - 49; y <= 450 + 49; ++y) MirtDraw->SetCellBlocked(x * 16, y * 16, true);
    wb_Mans = std::make_unique<Twb_ManManager>();
    for (int32_t id = 1; id <= Twb_ManManager::kCapacity; ++id) {
      Twb_Man* man = wb_Mans->GetMan(wb_Mans->AddMan(id));
      man->NowMap = 1000;
      man->FPosX = 7200 - 800 + (id * 37) % 1600;
      man->FPosY = 7200 - 800 + (id * 53) % 1600;
    }
    wb_Mans->MyRole = wb_Mans->GetMan(0);
    LoadOpenHeadquartersGrid(2900, 2900);
    for (int32_t w = 0; w < 300; ++w)
      if (w != 60) HqLayout->SetCellBlocked(100, w, true);
  }
  ~CrowdedGround() {
    HqLayout.reset();
    SceneHandle.reset();
    wb_Mans.reset();
    MirtDraw.reset();
    SceneCtrl.reset();
  }
};

void FindFreeCellNearRing50(benchmark::State& State) {
  CrowdedGround world;
  auto map = std::make_unique<Twb_MapCtrl>();
  for (auto _ : State) {
    uint16_t x = 450 * 16 + 3, y = 450 * 16 + 3;
    benchmark::DoNotOptimize(map->FindFreeCellNear(x, y, 50));
  }
  State.SetItemsProcessed(int64_t(State.iterations()));
}
BENCHMARK(FindFreeCellNearRing50);

void GridBuild(benchmark::State& State) {
  CrowdedGround world;
  auto map = std::make_unique<Twb_MapCtrl>();
  for (auto _ : State) {
    map->BuildGridAt(400, 400);
    benchmark::DoNotOptimize(map->FCellGrid.data());
  }
  State.SetItemsProcessed(int64_t(State.iterations()));
}
BENCHMARK(GridBuild);

void CanReachGridAroundAWall(benchmark::State& State) {
  CrowdedGround world;
  SceneCtrl->FSceneMode = TSceneMode::HqMap;
  auto map = std::make_unique<Twb_MapCtrl>();
  for (auto _ : State) benchmark::DoNotOptimize(map->CanReachGrid(50, 90, 50, 110));
  State.SetItemsProcessed(int64_t(State.iterations()));
}
BENCHMARK(CanReachGridAroundAWall);

// One frame of a scene map with 300 men in view: the light fill, the map
// control's collect, sort and walk (the men drawn as markers), and the
// composition onto a frame picture.
void MapFrame(benchmark::State& State) {
  ScopedDataFolder data;
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  SceneCtrl->FSceneMode = TSceneMode::Town;
  SceneCtrl->FAmbientLight = 48;
  MapCtrl = std::make_unique<Twb_MapCtrl>();
  MapCtrl->SetMapSize(4000, 4000);
  MapCtrl->CenterOn(2000, 2000);
  wb_Mans = std::make_unique<Twb_ManManager>();
  for (int32_t id = 1; id <= 300; ++id) {
    Twb_Man* man = wb_Mans->GetMan(wb_Mans->AddMan(id));
    man->NowMap = 1201;
    man->FPosX = 1600 + (id * 37) % 800;
    man->FPosY = 1700 + (id * 53) % 600;
  }
  wb_Mans->MyRole = wb_Mans->GetMan(0);
  Twb_PlainPic frame;
  frame.SetSize(800, 600);
  for (auto _ : State) {
    FillRows800(BackBuffer->Bits, 0, 600);
    SceneCtrl->Draw();
    BlitLight565(BackBuffer->Bits, frame.Bits, LightMap->Bits, 0, 600, frame.Pitch);
    MapCtrl->ForgetDrawList();
    benchmark::DoNotOptimize(frame.Bits);
  }
  State.SetItemsProcessed(int64_t(State.iterations()));
  wb_Mans.reset();
  MapCtrl.reset();
  SceneCtrl.reset();
}
BENCHMARK(MapFrame);

}  // namespace

BENCHMARK_MAIN();
