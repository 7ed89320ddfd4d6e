// The magic-ball duel's frame work. A duel frame: the background, 240 board
// cells (half of them joined and alternating their looks), the falling and
// preview balls and 40 additive explosions into the 800 x 600 back buffer
// (target: at most 1 ms, 5 % of the 20 ms tick; the texts are drawn when the
// fonts are loaded, which this program does not do). The settling scan of a
// full board in which no group clears, a search from every cell (target: at
// most 300 us), beside a board of single stones the scan skips.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/wb_graph.h"
#include "engine/wb_file.h"
#include "games/action/tul_MagicBall.h"
#include "platform/files.h"
#include "platform/tick_clock.h"
#include "testkit/mini_game_pictures.h"
#include "testkit/temp_folder.h"

namespace {

struct DuelWorld {
  DuelWorld() {
    FSaved = DataFolder;
    DataFolder = FData.Path();
    Files::ForceDirectories(DataFolder + "pic");
    WriteMiniGamePictures(DataFolder);
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
    TickClock = 100000;
    Duel = std::make_unique<Ttul_MagicBall>(0);
  }
  ~DuelWorld() {
    Duel.reset();
    BackBuffer.reset();
    DataFolder = FSaved;
  }
  // Every cell filled; no two touching cells of one colour but for the
  // joined pairs of each row.
  void FillBoards(bool Stones) {
    for (int32_t side = 0; side < 2; ++side)
      for (int32_t r = 0; r < Ttul_MagicBall::Rows; ++r)
        for (int32_t c = 0; c < Ttul_MagicBall::Columns; ++c) {
          Ttul_Ball& cell = Duel->Cell(side, r, c);
          cell.SetColour(Stones ? 10 : uint8_t(1 + (r * 3 + c) % 7));
          cell.Filled = cell.Shown = 1;
          cell.State = uint8_t((r + c) % 2 ? 3 : 1);
        }
  }
  TempFolder FData;
  std::string FSaved;
  std::unique_ptr<Ttul_MagicBall> Duel;
};

void DuelFrame(benchmark::State& State) {
  DuelWorld world;
  world.FillBoards(false);
  for (auto& side : world.Duel->Booms)
    for (Ttul_BallBoom& boom : side) {
      boom.Used = boom.Shown = 1;
      boom.SetPosition(200, 200);
    }
  world.Duel->BoomCount = {19, 19};
  for (auto _ : State) {
    TickClock += 20;
    for (auto& side : world.Duel->Booms)
      for (Ttul_BallBoom& boom : side) boom.Shown = 1;
    world.Duel->Paint();
    benchmark::ClobberMemory();
  }
  State.SetItemsProcessed(int64_t(State.iterations()));
}

void RescanFullBoard(benchmark::State& State) {
  DuelWorld world;
  world.FillBoards(false);
  for (auto _ : State) {
    world.Duel->RescanBoard(0);
    benchmark::DoNotOptimize(world.Duel->SideState[0]);
  }
  if (world.Duel->SideState[0] != 3) State.SkipWithError("a group cleared on the bench board");
  State.SetItemsProcessed(int64_t(State.iterations()) * Ttul_MagicBall::Cells);
}

// Reference: a board of stones, which starts no search at all.
void RescanStoneBoard(benchmark::State& State) {
  DuelWorld world;
  world.FillBoards(true);
  for (auto _ : State) {
    world.Duel->RescanBoard(0);
    benchmark::DoNotOptimize(world.Duel->SideState[0]);
  }
  State.SetItemsProcessed(int64_t(State.iterations()) * Ttul_MagicBall::Cells);
}

}  // namespace

BENCHMARK(DuelFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(RescanFullBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK(RescanStoneBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
