// The magic-ball duel's frame work. A duel frame: the background, 240 board
// cells (half of them joined and alternating their looks), the falling and
// preview balls and 40 additive explosions into the 800 x 600 back buffer
// (target: at most 1 ms, 5 % of the 20 ms tick; the texts are drawn when the
// fonts are loaded, which this program does not do). The settling scan of a
// full board in which no group clears, a search from every cell (target: at
// most 300 us), beside a board of single stones the scan skips. The mud
// dolls' time-up frame of the last stage.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/wb_db.h"
#include "engine/wb_graph.h"
#include "engine/wb_file.h"
#include "games/action/pelk_Game.h"
#include "games/action/tul_MagicBall.h"
#include "platform/files.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "testkit/mini_game_pictures.h"
#include "testkit/temp_folder.h"
#include "world/wb_man.h"

namespace {

// The mini-games' pictures, written once for the whole program: the library
// calls a benchmark again for each iteration count it tries, and making the
// pictures takes far longer than the work measured.
std::string PicturesFolder() {
  static TempFolder folder;
  static const bool written = [] {
    Files::ForceDirectories(folder.Path() + "pic");
    WriteMiniGamePictures(folder.Path());
    return true;
  }();
  (void)written;
  return folder.Path();
}

struct DuelWorld {
  DuelWorld() {
    FSaved = DataFolder;
    DataFolder = PicturesFolder();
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

// The settling scan of a full board; with Stones the reference board of
// stones, which starts no search at all.
void RescanBoard(benchmark::State& State, bool Stones) {
  DuelWorld world;
  world.FillBoards(Stones);
  for (auto _ : State) {
    world.Duel->RescanBoard(0);
    benchmark::DoNotOptimize(world.Duel->SideState[0]);
  }
  if (world.Duel->SideState[0] != 3) State.SkipWithError("a group cleared on the bench board");
  State.SetItemsProcessed(int64_t(State.iterations()) * Ttul_MagicBall::Cells);
}

// The mud dolls' time-up in the last stage: the background, 18 dimmed dolls
// over their pictures and 18 light spots into the light map, the own man on
// the scene's map (target: at most 1 ms, 5 % of the 20 ms tick).
void DollsTimeUpFrame(benchmark::State& State) {
  const std::string saved = DataFolder;
  DataFolder = PicturesFolder();
  BackBuffer = std::make_unique<Twb_PlainPic>();
  BackBuffer->SetSize(800, 600);
  LightMap = std::make_unique<Twb_PlainPic>();
  LightMap->SetSize(800, 600);
  for (int32_t y = 0; y < 600; ++y) std::fill_n(LightMap->ScanLine(y), 800, TColor565{64});
  auto spot = std::make_unique<Twb_PlainPic>();
  spot->SetSize(96, 96);
  for (int32_t y = 0; y < 96; ++y)
    for (int32_t x = 0; x < 96; ++x) spot->ScanLine(y)[x] = uint16_t(std::max(0, 60 - std::abs(x - 48) - std::abs(y - 48)));
  MaskPictures.Pictures[0][0] = std::move(spot);
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  SceneCtrl->FMapNo = 1201;
  wb_Mans = std::make_unique<Twb_ManManager>();
  Twb_Man& own = *wb_Mans->GetMan(wb_Mans->AddMan(1));
  own.NowMap = 1201;
  wb_Mans->MyRole = &own;
  TickClock = 100000;
  {
    Tpelk_FindDirtDollGame game;
    for (int32_t stage = 1; stage < Tpelk_FindDirtDollGame::Stages; ++stage) {
      game.FFoundInStage = uint8_t(Tpelk_FindDirtDollGame::DollsOf(stage));
      game.NextStage(stage);
    }
    // A second into the time-up: the dolls dimmed.
    TickClock += Tpelk_FindDirtDollGame::LimitOf(Tpelk_FindDirtDollGame::Stages) + 1000;
    for (auto _ : State) {
      game.Paint();
      benchmark::ClobberMemory();
    }
    if (game.FPlaying || game.ActiveStage() != Tpelk_FindDirtDollGame::Stages)
      State.SkipWithError("the last stage is not timed out");
  }
  wb_Mans->MyRole = nullptr;
  wb_Mans.reset();
  SceneCtrl.reset();
  MaskPictures.Pictures[0][0].reset();
  LightMap.reset();
  BackBuffer.reset();
  DataFolder = saved;
  State.SetItemsProcessed(int64_t(State.iterations()));
}

}  // namespace

BENCHMARK(DollsTimeUpFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(DuelFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RescanBoard, FullBoard, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RescanBoard, StoneBoard, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
