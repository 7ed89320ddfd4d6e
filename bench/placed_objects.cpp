// Placed objects: the cells a walk plan must avoid beside 2,500 work areas,
// marked once per plan over the 51 x 39 window, against the per-cell test
// of every object as reference (answers compared before timing); and the
// manager's tick and draw registration with 2,500 objects; and a frame of
// 200 wish lanterns in view, each drawing its sprite, its glow into the light
// map (BlitMax), its ground effect, its wish and its sender's name (target at
// most 1 ms a frame). Items are window cells, objects visited, respectively
// frames, with "median_us" and "p99_us" the median and 99th percentile of one
// frame over 1,000 frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/groleuse.h"
#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "testkit/font_fixtures.h"
#include "testkit/sprite_writer.h"
#include "text/wb_tpu_chin.h"
#include "ui/wb_menu_type.h"
#include "world/AirLight.h"
#include "world/ItemNpc.h"
#include "world/wb_man.h"
#include "frame_samples.h"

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

// A sprite of 7 frames per direction, W x H, drawn from its bottom centre.
std::string LanternEntry(uint16_t W, uint16_t H, uint16_t Base) {
  return MarkerCpEntry(7, W, H, int16_t(-W / 2), int16_t(-H), Base);
}

void LanternsInView(benchmark::State& State) {
  SpriteDataFolder data;
  for (int32_t id : {42004, 42005, 42006})
    data.AddEntry("role\\NPC.mrg", "role\\" + std::to_string(id) + "w.cp", LanternEntry(30, 46, 0x2100));
  for (int32_t id : {66002, 66003, 66004})
    data.AddEntry("role\\NPC.mrg", "role\\" + std::to_string(id) + "w.cp", LanternEntry(40, 16, 0x4200));
  MainRole = data.MakeComposer();
  WriteFontFiles(DataFolder, false, TFontImage());
  FontVariant = 0;
  LoadFonts();
  InitializeTextSurfaces(2);
  Surface frame(800, 600);
  BackSurface = &frame;
  BackBuffer = std::make_unique<Twb_PlainPic>();
  BackBuffer->SetSize(800, 600);
  LightMap = std::make_unique<Twb_PlainPic>();
  LightMap->SetSize(800, 600);
  for (int32_t v = 0; v < 2; ++v) {
    auto glow = std::make_unique<Twb_PlainPic>();
    glow->SetSize(96, 96);
    for (int32_t y = 0; y < 96; ++y)
      for (int32_t x = 0; x < 96; ++x) glow->ScanLine(y)[x] = uint16_t((x + y + v) * 0x21 & 0xFFFF);
    MaskPictures.Pictures[0][v] = std::move(glow);
  }
  GameSet = std::make_unique<Twb_GameSet>();
  GameSet->FOptions[72] = 1;  // wish lights shown
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  wb_Mans = std::make_unique<Twb_ManManager>();
  Twb_Man& own = *wb_Mans->GetMan(wb_Mans->AddMan(1));
  own.NowMap = 1201;
  wb_Mans->MyRole = &own;
  // 200 lanterns of the three kinds spread over the view, in all states.
  RandSeed = 11;
  TickClock = 100000;
  AirLightManager = std::make_unique<Ttul_AirLightManager>();
  const std::string wish = GB("平安喜乐"), name = GB("张三");
  for (int32_t i = 0; i < 200; ++i)
    AirLightManager->AddLight(name, uint16_t(40497 + i % 3), wish, 1000 + 150 + Random(400),
                              1000 + 50 + Random(700), TickClock - uint32_t(Random(20000)), 1201);

  // The sprites must reach the frame, or the figures measure nothing.
  AirLightManager->Tick(1000, 1000);
  AirLightManager->DrawEffects(1000, 1000);
  int64_t drawn = 0;
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) drawn += BackBuffer->ScanLine(y)[x] != 0;
  if (drawn == 0) State.SkipWithError("no lantern reached the frame");

  FrameSamples samples(1000);
  const auto draw = [&] {
    TickClock += 20;
    samples.Time([&] {
      AirLightManager->Tick(1000, 1000);
      AirLightManager->DrawEffects(1000, 1000);
      AirLightManager->DrawTexts();
    });
    // The lanterns die after their life: new ones, anywhere in the view,
    // keep 200 alive (the manager's slot past the last lantern stays empty,
    // so filling every empty slot would add one lantern after another).
    int32_t live = 0;
    for (int32_t i = 0; i <= AirLightManager->FCount; ++i) live += AirLightManager->FLights[size_t(i)] != nullptr;
    for (; live < 200; ++live)
      AirLightManager->AddLight(name, uint16_t(40497 + live % 3), wish, 1000 + 150 + Random(400),
                                1000 + 50 + Random(700), TickClock, 1201);
  };
  samples.Run(State, draw);
  State.SetItemsProcessed(State.iterations());

  AirLightManager.reset();
  wb_Mans.reset();
  SceneCtrl.reset();
  GameSet.reset();
  FreeMaskPictures();
  LightMap.reset();
  BackBuffer.reset();
  BackSurface = nullptr;
  FinalizeTextSurfaces();
  FreeFonts();
  MainRole.reset();
}

}  // namespace

BENCHMARK(WalkCellsPerCell);
BENCHMARK(WalkCellsMarked);
BENCHMARK(TickAndRegister);
BENCHMARK(LanternsInView)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
