// The headquarters drawing's hot paths. ShowStored of a zone of 1,500
// buildings (about 2,500 picture parts, many on equal depth keys): the
// lists are filled and sorted once at the end; the plain reference enters
// every part sorted as it comes, as placing one building does. Both orders
// are compared once before measuring. Then 4,000 pixel questions of the
// walkers on the block grid, and the arranging view's blocked-cell marks.
// Items are buildings, questions and frames.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "housing/KDraw.h"
#include "housing/home_furniture.h"
#include "platform/files.h"
#include "scene/wb_scene.h"
#include "testkit/data_folder.h"
#include "testkit/hq_layout_writer.h"
#include "testkit/own_man.h"

namespace {

struct HqWorld {
  ScopedDataFolder Data;
  HqWorld() {
    // Kinds 1..20: every odd kind of two parts, so 1,500 buildings make
    // about 2,250 entries; the parts of a kind share their cell's keys.
    std::vector<THqKindLayout> kinds(21);
    for (int32_t k = 3; k <= 20; ++k) {
      kinds[size_t(k)].Parts = {{uint16_t(200 + k), 0, 0}};
      if (k % 2 == 1) kinds[size_t(k)].Parts.push_back({uint16_t(300 + k), 0, 0});
    }
    Files::WriteAllAtomic(Data.Path() + "pic\\mirt_Kcbs.pkb", HqLayoutFileBytes(kinds));
    Files::WriteAllAtomic(Data.Path() + "pic\\mirt_Kbjs.pkb", HqPictureTableBytes({203}));
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    PutOwnMan(9701);
    HqLayout = std::make_unique<TMirt_KDraw>();
    HqLayout->LoadHeadquartersScene(9701);
    auto& zone = HqBuildings->Zone();
    for (int32_t i = 0; i < TMirt_KBuildingNPC::ListSize; ++i) {
      BuildingRecord& r = zone[size_t(i)];
      r.Kind = uint16_t(3 + i % 18);
      r.CellX = uint16_t(40 + i % 40);
      r.CellY = uint16_t(40 + (i / 40) % 40);
      r.Layer = 1;
      r.Width = r.Depth = 1;
    }
  }
  ~HqWorld() {
    HqLayout.reset();
    SceneCtrl.reset();
  }
};

HqWorld& World() {
  static HqWorld world;
  return world;
}

// The reference: every part entered sorted as it comes.
void ShowStoredReference() {
  TMirt_KDraw& d = *HqLayout;
  d.ClearDrawLists();
  const auto& zone = HqBuildings->Zone();
  for (int32_t i = 0; i < TMirt_KBuildingNPC::ListSize; ++i) {
    const BuildingRecord& r = zone[size_t(i)];
    if (r.Kind == 0) continue;
    d.SelectBuildingKind(r.Kind);
    for (uint8_t p = 0; p < d.PartCount; ++p)
      d.AddDrawEntry(d.Parts[p].Picture, r.CellX + d.Parts[p].Dx, true, i, TMirt_KDraw::LayerOfClass(d.Class),
                     r.CellY + d.Parts[p].Dy);
  }
}

std::vector<std::pair<int32_t, uint16_t>> Order() {
  std::vector<std::pair<int32_t, uint16_t>> order;
  for (const DrawEntry& e : HqLayout->DrawLists[1]) order.emplace_back(e.Owner, e.Picture);
  return order;
}

void CheckSameOrder() {
  static bool checked = false;
  if (checked) return;
  ShowStoredReference();
  const auto reference = Order();
  HqBuildings->ShowStored();
  if (Order() != reference || reference.size() < 2000) throw std::runtime_error("ShowStored's order differs");
  checked = true;
}

void BM_ShowStored(benchmark::State& State) {
  World();
  CheckSameOrder();
  for (auto _ : State) HqBuildings->ShowStored();
  State.SetItemsProcessed(State.iterations() * TMirt_KBuildingNPC::ListSize);
}
BENCHMARK(BM_ShowStored)->Unit(benchmark::kMillisecond);

void BM_ShowStoredReference(benchmark::State& State) {
  World();
  for (auto _ : State) ShowStoredReference();
  State.SetItemsProcessed(State.iterations() * TMirt_KBuildingNPC::ListSize);
}
BENCHMARK(BM_ShowStoredReference)->Unit(benchmark::kMillisecond);

void BM_PixelQueries(benchmark::State& State) {
  World();
  HqBuildings->ShowStored();
  int32_t blocked = 0;
  for (auto _ : State)
    for (int32_t i = 0; i < 4000; ++i) blocked += HqLayout->IsPixelBlocked(300 + (i * 37) % 1600, 300 + (i * 53) % 900);
  benchmark::DoNotOptimize(blocked);
  State.SetItemsProcessed(State.iterations() * 4000);
}
BENCHMARK(BM_PixelQueries)->Unit(benchmark::kMicrosecond);

void BM_PaintBlockedCells(benchmark::State& State) {
  World();
  HqBuildings->ShowStored();
  BackBuffer = std::make_unique<Twb_PlainPic>();
  BackBuffer->SetSize(800, 600);
  HqLayout->ViewX = 600;
  HqLayout->ViewY = 500;
  HqLayout->UpdateViewCell();
  for (auto _ : State) HqLayout->PaintBlockedCells();
  State.SetItemsProcessed(State.iterations());
  BackBuffer.reset();
}
BENCHMARK(BM_PaintBlockedCells)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
