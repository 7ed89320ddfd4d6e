// The world map: a place-name look-up and the world-map point of a place
// marker, a traced mark and the own marker, each over every map number from
// 0 to 24999 (items are look-ups; the target is 100 ns each), and one paint
// of the open window on a page with two map pictures, the 76 names, the four
// symbols and ten place markers (items are paints; the target is 1 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/wb_db.h"
#include "scene/wb_scene.h"
#include "scene/world_map.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/toolkit_harness.h"
#include "world/wb_man.h"

namespace {

constexpr uint32_t kMaps = 25000;

void PlaceName(benchmark::State& State) {
  std::string name;
  for (auto _ : State)
    for (uint32_t m = 0; m < kMaps; ++m) {
      Twb_SceneCtrl::GetPlaceName(m, name);
      benchmark::DoNotOptimize(name.data());
    }
  State.SetItemsProcessed(int64_t(State.iterations()) * kMaps);
}
BENCHMARK(PlaceName);

void PlaceMarker(benchmark::State& State) {
  for (auto _ : State)
    for (uint32_t m = 0; m < kMaps; ++m)
      benchmark::DoNotOptimize(PlaceMarkerPoint({uint16_t(m), 1200, 800}));
  State.SetItemsProcessed(int64_t(State.iterations()) * kMaps);
}
BENCHMARK(PlaceMarker);

void TracedMark(benchmark::State& State) {
  for (auto _ : State)
    for (uint32_t m = 0; m < kMaps; ++m) benchmark::DoNotOptimize(TracedMarkPoint(uint16_t(m), 1200, 800));
  State.SetItemsProcessed(int64_t(State.iterations()) * kMaps);
}
BENCHMARK(TracedMark);

void OwnMarkerOnSceneMaps(benchmark::State& State) {
  for (auto _ : State)
    for (uint32_t m = 0; m < kMaps; ++m) benchmark::DoNotOptimize(OwnWorldPoint(false, uint16_t(m), 0, 0));
  State.SetItemsProcessed(int64_t(State.iterations()) * kMaps);
}
BENCHMARK(OwnMarkerOnSceneMaps);

void OpenWindowPaint(benchmark::State& State) {
  ToolkitHarness harness;
  ArchiveEntries menu;
  for (const char* name : {"Map031", "Map027", "Map030", "Map024", "Map025", "Map028", "Map026",
                           "Map029", "Map032"})
    menu.emplace_back(name, BuildCachePicEntry(800, 600, std::vector<uint16_t>(800 * 600, 0x4208)));
  for (const char* name : {"inf005", "inf006"})
    menu.emplace_back(name, BuildCachePicEntry(24, 12, std::vector<uint16_t>(24 * 12, 0xF800)));
  menu.emplace_back("fpoint", BuildCachePicEntry(12, 12, std::vector<uint16_t>(12 * 12, 0xFFE0)));
  menu.emplace_back("Map018", BuildCachePicEntry(16, 16, std::vector<uint16_t>(16 * 16, 0x07E0)));
  WriteDataArchive("pic\\menu.mrg", menu);
  FreeCachePicDB();
  CreateCachePicDB(3, 2);
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  SceneCtrl->FSceneMode = TSceneMode::Town;
  wb_Mans = std::make_unique<Twb_ManManager>();
  wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(1));
  wb_Mans->MyRole->NowMap = 2100;  // page (1, 0): two map pictures
  CreateWorldMap();
  for (uint16_t i = 0; i < 10; ++i) MapForm->FMarkers[i] = {uint16_t(2100 + i * 100), 0, 0};
  MapForm->FMarkerCount = 10;
  MapForm->SetVisible(true);
  for (auto _ : State) {
    MapForm->FBlink = 0;  // every paint draws the markers
    MapForm->PaintAndHitTest(*MenuHandler);
    benchmark::ClobberMemory();
  }
  State.SetItemsProcessed(int64_t(State.iterations()));
  FreeWorldMap();
  wb_Mans.reset();
  SceneCtrl.reset();
}
BENCHMARK(OpenWindowPaint)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
