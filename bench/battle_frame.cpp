// One battle frame of DrawBattleScene on a 251 x 251 grid with about 600
// cells in view and 250 fighters, in battle kinds 1 and 19 (its budget:
// 8 ms), beside the plain loop that only places every cell. The fighters
// are players in the sample figures (body, shadow and clothes drawn), over
// a battle ground of a 1600 x 1200 picture, with the text renderer loaded
// so that their labels are drawn, and the sprite caches given the budgets
// of the smallest machine, as the client gives them; without the build's
// sample sprites the frame benchmarks are skipped. A warm frame reports the
// allocations it made (its goal: none). And the depth
// sort of a full list of 2751 entries with many equal depths (its budget:
// 50 us) beside the written passes of adjacent swaps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <random>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/MyImage.h"
#include "engine/groleuse.h"
#include "engine/mmxutil.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/files.h"
#include "scene/TVW_Scene.h"
#include "shell/wb_game.h"
#include "testkit/battle_fixture.h"
#include "testkit/data_folder.h"
#include "testkit/font_fixtures.h"
#include "testkit/ground_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_writer.h"
#include "testkit/scene_writer.h"
#include "testkit/test_paths.h"
#include "world/wb_man.h"

// Every allocation of the program counted, so a frame can report how many
// it made once warm (its goal: none).
std::atomic<int64_t> Allocations{0};

[[gnu::noinline]] void* operator new(size_t Size) {
  Allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(Size ? Size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* P) noexcept { std::free(P); }
[[gnu::noinline]] void operator delete(void* P, size_t) noexcept { std::free(P); }

namespace {

// A grid of 251 x 251 cells 96 x 32 apart whose view shows about 600.
void Prepare(TDZ_Fight& Fight, uint8_t Kind) {
  Fight.FBattleKind = Kind;
  Fight.FGridMax = 250;
  for (int32_t r = 0; r <= 250; ++r)
    for (int32_t c = 0; c <= 250; ++c) {
      Fight.FTerrain[r][c][0] = 1;
      TCellRd& cell = Fight.Cell(r, c);
      cell.FCursorX = 48 * (c - r) + 12000;
      cell.FCursorY = 16 * (c + r);
      cell.InAttackRange = (r + c) % 5 == 0;
    }
  Fight.FViewX = -12000 + 400;
  Fight.FViewY = -16 * 250 + 300;
  Fight.FSlotCount = 250;
  Fight.FSlotCount1 = 125;
  Fight.FSlotCount2 = 125;
  for (int32_t i = 0; i < 250; ++i) {
    Human& f = i < 125 ? Fight.FFighters1[i] : Fight.FFighters2[i - 125];
    f.FPresent = 1;
    f.FId = 1000 + i;  // players: drawn in the figure of their map character
    f.FCharId = f.FId;
    f.FCamp = i < 125 ? 1 : 2;
    f.FHomeX = 12000 + 37 * (i % 25) * 4 - 400;
    f.FHomeY = 16 * 250 - 300 + 23 * (i / 25) * 3;
    f.FLife = f.FMaxLife = 1000;
    f.FReadiness = uint8_t(i % 43);
    f.FLook = f.FFigure = uint16_t(1 + i % 7);  // the seven sample figures
    f.FFacing = uint8_t(i % 8);
  }
  // The battle ground's picture lies under the view.
  Fight.FSceneOffsetX = -Fight.FViewX - 400;
  Fight.FSceneOffsetY = -Fight.FViewY - 300;
  Fight.MergeActorLists();
  Fight.FCtrlHeld = 1;
}

// The sample sprites copied into the data folder; false when the build's
// sample data is missing.
bool CopySampleSprites() {
  const std::string folder = TestSampleData() + "role";
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return false;
  Files::ForceDirectories(DataFolder + "role");
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    // A client run by another test beside this one may be writing into the
    // sample folder: its half-written files ("~") come and go.
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file(error) || name.ends_with("~")) continue;
    Files::WriteAllAtomic(DataFolder + "role\\" + entry.path().filename().string(),
                          Files::ReadAll(Files::FromNativePath(entry.path().string())));
  }
  return true;
}

// The battle ground: the scene "5000" on a 1600 x 1200 picture.
void LoadBattleGround() {
  MrgWriter grounds, records;
  grounds.Add("bfield", BuildJpegEntry(1600, 1200, 3, 85));
  grounds.Write(DataFolder + "Pic\\SceneBG.mrg");
  records.Add("5000", BuildSceneRecord(FreeScene("bfield", 60, 80)));
  records.Write(DataFolder + "dat\\WSG.dat");
  SceneHandle = std::make_unique<TVW_SceneHandle>();
  SceneHandle->LoadScene("5000");
}

// The cell marks: ten 96 x 90 frames, each the outline of a cell's diamond
// (96 x 32 at the top) over the key 0, so that the ground shows through.
std::vector<uint16_t> CellOutlines() {
  std::vector<uint16_t> pixels(960 * 90, 0);
  for (int32_t y = 0; y < 32; ++y)
    for (int32_t x = 0; x < 960; ++x) {
      const int32_t dx = std::abs(x % 96 - 48), dy = std::abs(y - 16);
      if (std::abs(dx * 16 + dy * 48 - 48 * 16) < 32) pixels[size_t(y) * 960 + size_t(x)] = 0x4208;
    }
  return pixels;
}

struct Frame {
  ScopedDataFolder Data;
  LoadedFonts Fonts;
  std::unique_ptr<Twb_MrgFile> Archive;
  BattleFixture Battle;
  bool Sprites = false;
  explicit Frame(uint8_t Kind) {
    InstallSurfaceKernels();  // as the client's start-up does
    Sprites = CopySampleSprites();
    // The item looks are not needed: the fighters wear nothing.
    Files::WriteAllAtomic(DataFolder + "dat\\item3.dat", "");
    if (Sprites) {
      MainRole = std::make_unique<Tmainrole>();
      // The budgets the client gives the sprite caches on the smallest
      // machine: a composer left without them keeps no set past its load.
      ApplyCacheLimits(0);
    }
    // The fighters' map characters, whose figures the battle draws.
    wb_Mans = std::make_unique<Twb_ManManager>();
    for (int32_t i = 0; i < 250; ++i)
      wb_Mans->GetMan(wb_Mans->AddMan(1000 + i))->SetFigure(uint8_t(1 + i % 7));
    LoadBattleGround();
    MrgWriter w;
    w.Add("Chip2", BuildPic8FromPixels(960, 90, CellOutlines()));
    w.Write(Data.Path() + "f.mrg");
    Archive = std::make_unique<Twb_MrgFile>("f.mrg");
    TPictureSearch search;
    search.Order[0] = Archive.get();
    DZ->FPicChip2 = std::make_unique<TMyImage>("Chip2", 1, search);
    if (!BackBuffer) {
      BackBuffer = std::make_unique<Twb_PlainPic>();
      BackBuffer->SetSize(800, 600);
    }
    Prepare(Battle.Fight(), Kind);
  }
  ~Frame() {
    SceneHandle.reset();
    wb_Mans.reset();
    MainRole.reset();
  }
};

void BM_BattleFrame(benchmark::State& State) {
  Frame frame(uint8_t(State.range(0)));
  if (!frame.Sprites) {
    State.SkipWithError("no sample sprites (build the sample_sprites target)");
    return;
  }
  DrawBattleScene();  // warm
  const int64_t before = Allocations.load();
  for (auto _ : State) {
    DrawBattleScene();
    benchmark::ClobberMemory();
  }
  State.counters["allocs_per_frame"] =
      double(Allocations.load() - before) / double(std::max<benchmark::IterationCount>(State.iterations(), 1));
}
BENCHMARK(BM_BattleFrame)->Arg(1)->Arg(19)->Unit(benchmark::kMillisecond);

// The plain loop: every cell placed by the view and tested, nothing drawn.
void BM_BattleFramePlainPlacing(benchmark::State& State) {
  Frame frame(1);
  TDZ_Fight& fight = frame.Battle.Fight();
  for (auto _ : State) {
    int32_t inView = 0;
    for (int32_t r = 0; r <= fight.FGridMax; ++r)
      for (int32_t c = 0; c <= fight.FGridMax; ++c) {
        TCellRd& cell = fight.Cell(r, c);
        cell.FPixelX = cell.FCursorX + fight.FViewX;
        cell.FPixelY = cell.FCursorY + fight.FViewY;
        inView += fight.TestCellOnScreen(r, c);
      }
    benchmark::DoNotOptimize(inView);
  }
}
BENCHMARK(BM_BattleFramePlainPlacing)->Unit(benchmark::kMillisecond);

void FillDepths(TDZ_Fight& Fight) {
  std::mt19937 random(11);
  for (int32_t i = 0; i < TDZ_Fight::kDrawEntries; ++i)
    Fight.FDrawList[i] = TBattleDrawEntry{0, int32_t(random() % 600), i};
}

void BM_DepthSort(benchmark::State& State) {
  BattleFixture battle;
  FillDepths(battle.Fight());
  for (auto _ : State) {
    benchmark::DoNotOptimize(DZ->SortDrawList(TDZ_Fight::kDrawEntries));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DepthSort)->Unit(benchmark::kMicrosecond);

// The written order: as many passes as entries, each swapping neighbours
// whose later one lies less deep.
void BM_DepthSortAdjacentSwaps(benchmark::State& State) {
  BattleFixture battle;
  TDZ_Fight& fight = battle.Fight();
  FillDepths(fight);
  std::vector<int16_t> order(TDZ_Fight::kDrawEntries);
  for (auto _ : State) {
    for (int32_t i = 0; i < TDZ_Fight::kDrawEntries; ++i) order[size_t(i)] = int16_t(i);
    for (int32_t pass = 0; pass < TDZ_Fight::kDrawEntries; ++pass)
      for (size_t i = 0; i + 1 < order.size(); ++i)
        if (fight.FDrawList[order[i + 1]].FDepth < fight.FDrawList[order[i]].FDepth) std::swap(order[i], order[i + 1]);
    benchmark::DoNotOptimize(order.data());
  }
}
BENCHMARK(BM_DepthSortAdjacentSwaps)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
