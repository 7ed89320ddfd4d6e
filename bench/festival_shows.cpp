// The festival shows' frame work: a full firework show of 100 slots of
// 40 shells ticked (target: at most 0.2 ms) and drawn (at most 1.5 ms); a
// 96-byte large-font text firework set up, its random orders drawn with a
// membership bitmap (at most 2 ms; the list-search reference beside it);
// ten text fireworks stepped and drawn in one frame (at most 1 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/mmxutil.h"
#include "engine/wb_db.h"
#include "events/map_shows.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "scene/fire_shells.h"
#include "scene/wb_mapctrl.h"
#include "testkit/data_folder.h"
#include "testkit/font_fixtures.h"
#include "testkit/picture_cache_fixtures.h"
#include "ui/wb_menu_type.h"

namespace {

constexpr int32_t Slots = 100, ShellsPerSlot = 40;

// The shells' and the text cells' pictures in a picture cache, and a frame.
struct World {
  World() {
    ArchiveEntries entries;
    const struct {
      const char* Name;
      int32_t W, H;
    } strips[] = {{"fre011", 42 * 16, 41}, {"fre012", 36 * 16, 35}, {"fre013", 20 * 16, 22},
                  {"fre014", 20 * 16, 30}, {"fre015", 20 * 16, 20}, {"cfr001", 28, 84}, {"cfr002", 36, 108}};
    for (const auto& s : strips)
      entries.emplace_back(s.Name, BuildCachePicEntry(s.W, s.H, PatternPixels(s.W, s.H, 7, true)));
    WriteDataArchive("pic\\menu9.mrg", entries);
    CreateCachePicDB(2, 2);
    InstallSurfaceKernels();  // as the client's start-up does
    BackSurface = &Frame;
    MapCtrl = std::make_unique<Twb_MapCtrl>();
    MapCtrl->FViewLeft = 1000;
    MapCtrl->FViewTop = 1000;
    TickClock = 100000;
  }
  ~World() {
    for (auto& slot : CharFireworks.FLaunchers) slot.reset();
    MapCtrl.reset();
    BackSurface = nullptr;
    CachePicDB.reset();
  }
  ScopedDataFolder Data;
  Surface Frame{800, 600};
};

std::vector<std::unique_ptr<TDorv_Fire>> Show() {
  std::vector<std::unique_ptr<TDorv_Fire>> shells;
  for (int32_t s = 0; s < Slots * ShellsPerSlot; ++s) {
    auto fire = std::make_unique<TDorv_Fire>(uint8_t(1 + s % 5), uint8_t(1 + (s / ShellsPerSlot) % 5),
                                             1100 + s % 600, 1200 + s % 300);
    fire->FStep += fire->FStepBonus;
    shells.push_back(std::move(fire));
  }
  return shells;
}

void ShellsTicked(benchmark::State& State) {
  World world;
  auto shells = Show();
  for (auto _ : State) {
    TickClock += 31;
    for (auto& shell : shells) shell->Tick(50);
  }
  State.SetItemsProcessed(int64_t(State.iterations()) * Slots * ShellsPerSlot);
}

void ShellsDrawn(benchmark::State& State) {
  World world;
  auto shells = Show();
  TickClock += 31;
  for (auto& shell : shells) shell->Tick(50);
  for (auto _ : State)
    for (const auto& shell : shells) shell->Draw(1000, 1000);
  State.SetItemsProcessed(int64_t(State.iterations()) * Slots * ShellsPerSlot);
}

std::string LargeText() {
  std::string text;
  while (text.size() < TDorv_LetCharFire::MaxTextBytes) text += GB("福");
  return text;
}

void LargeTextSet(benchmark::State& State) {
  World world;
  LoadedFonts fonts;
  const std::string text = LargeText();
  size_t shells = 0;
  for (auto _ : State) {
    TDorv_LetCharFire firework(1);
    CharFireworks.FTextLengths[1] = int32_t(text.size());
    firework.Setup(2, 2000, 2000);
    firework.SetText(5, 2, text);
    shells = firework.FShells.size();
    benchmark::DoNotOptimize(firework.FFreeOrder.data());
  }
  State.counters["shells"] = double(shells);
}

// The reference: each drawn value looked for in the list so far.
void RandomOrderListSearch(benchmark::State& State) {
  const int32_t n = int32_t(State.range(0));
  for (auto _ : State) {
    std::vector<int32_t> order;
    while (int32_t(order.size()) < n) {
      const int32_t v = Random(n);
      if (std::find(order.begin(), order.end(), v) == order.end()) order.push_back(v);
    }
    benchmark::DoNotOptimize(order.data());
  }
}

void TenTextFireworksAFrame(benchmark::State& State) {
  World world;
  LoadedFonts fonts;
  auto launch = [] {
    for (int32_t slot = 1; slot <= TDorv_CharFireSlots::Slots; ++slot)
      if (!CharFireworks.FLaunchers[slot]) StartCharFirework(1, 1000 + 60 * slot, 1400, 3, GB("新年快乐万事如意"));
  };
  launch();
  for (auto _ : State) {
    TickClock += 20;
    for (int32_t slot = 1; slot <= TDorv_CharFireSlots::Slots; ++slot)
      if (auto& firework = CharFireworks.FLaunchers[slot]) firework->TickAndDraw();
    State.PauseTiming();
    launch();  // a finished one makes way for a new one
    State.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(ShellsTicked)->Unit(benchmark::kMicrosecond);
BENCHMARK(ShellsDrawn)->Unit(benchmark::kMicrosecond);
BENCHMARK(LargeTextSet)->Unit(benchmark::kMicrosecond);
BENCHMARK(RandomOrderListSearch)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(TenTextFireworksAFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
