// The luck windows' frame work. A treasure-box frame: 18 cells of 120 x 120
// copied from the pictures the window decoded when its list came, the lamp,
// the buttons and the item under the lamp on the 720 x 600 play area
// (target: at most 1 ms, 5 % of the 20 ms tick), beside the plain reference
// that decodes every cell's picture again each frame. The reel slot
// machine's nine symbol pictures: decoded once per reel set (at most 2 ms),
// and a shuffle of the same set, which decodes nothing.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "engine/wb_db.h"
#include "engine/wb_graph.h"
#include "games/luck/slot_machine.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "ui/wb_menu_type.h"

namespace {

struct World {
  World() {
    BackSurface = &Frame;
    ItemPicDB = std::make_unique<Twb_DXSurItemDB>(false);
    ItemPicDB->BackSurface = &Frame;
    OwnRole = std::make_unique<Twb_Role>();
    for (int32_t i = 0; i < 18; ++i) OwnRole->FGameTable2[i] = {uint16_t(31001 + i), 1, 1};
    TickClock = 100000;
  }
  ~World() {
    WJD_Laba.reset();
    Dorv_Laba.reset();
    OwnRole.reset();
    ItemPicDB.reset();
    BackSurface = nullptr;
  }
  Surface Frame{800, 600};
};

// The cells' pictures filled with a pattern, so that every copy moves
// pixels as a decoded picture's would.
void FillCells(TWJD_Laba& Box) {
  Box.LoadCellPictures();
  for (auto& picture : Box.FCellPics)
    for (int32_t y = 0; y < picture->Height; ++y) std::memset(picture->ScanLine(y), 0x5A, size_t(picture->Width) * 2);
}

void TreasureBoxFrame(benchmark::State& State) {
  World world;
  TWJD_Laba box;
  FillCells(box);
  box.FLamp = 5;
  box.FState = 2;
  box.FTarget = 5;
  for (auto _ : State) {
    TickClock += 20;
    box.Paint();
  }
  State.SetItemsProcessed(int64_t(State.iterations()));
}

// Reference: every cell's picture decoded again for each frame.
void TreasureBoxFrameDecodingCells(benchmark::State& State) {
  World world;
  TWJD_Laba box;
  FillCells(box);
  for (auto _ : State) {
    for (uint8_t& loaded : box.FCellLoaded) loaded = 0;
    TickClock += 20;
    box.Paint();
  }
  State.SetItemsProcessed(int64_t(State.iterations()));
}

void ReelSetDecoded(benchmark::State& State) {
  World world;
  for (auto _ : State) {
    TDorv_Laba machine;
    machine.Open(1);
    benchmark::DoNotOptimize(machine.FReelDecodes);
  }
}

void ReelSetShuffled(benchmark::State& State) {
  World world;
  TDorv_Laba machine;
  machine.Open(1);
  for (auto _ : State) {
    machine.ShuffleReels();
    benchmark::DoNotOptimize(machine.FStrips[0][0]);
  }
  if (machine.FReelDecodes != 9) State.SkipWithError("a shuffle of the same set decoded again");
}

}  // namespace

BENCHMARK(TreasureBoxFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(TreasureBoxFrameDecodingCells)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReelSetDecoded)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReelSetShuffled)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
