// The dice tables' frame work: a frame of the table against the house
// with the cup lifted (the opaque 800 x 600 background, the cup and its
// base, the three dice, a chip on every spot, the result line and the two
// amounts; target: at most 1 ms, 5 % of the 20 ms tick) and a frame of the
// team table waiting for the throws; the opening of the house table, whose
// background is decoded once then (at most 10 ms).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "games/tables/TVW_Dice_Unit.h"
#include "games/tables/TVW_MultiDice_Unit.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "testkit/data_folder.h"
#include "testkit/dice_pictures.h"
#include "testkit/font_fixtures.h"

namespace {

struct World {
  World() {
    WriteDiceArchives(DataFolder);
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FMoney = 100000;
    TickClock = 100000;
  }
  ~World() {
    OwnRole.reset();
    BackBuffer.reset();
  }
  ScopedDataFolder Data;
  LoadedFonts Fonts;
};

void HouseTableFrame(benchmark::State& State) {
  World world;
  TVW_DiceHandle table(TSceneMode::OpenMap);
  for (TDiceSpot& spot : table.FSpots) spot.Bet = 100;
  table.FTotal = 2600;
  table.FDice = {3, 4, 5};
  table.FWin = 1200;
  table.FAnimation = -81;
  table.FCupClosed = 0;
  table.FState = TVW_DiceHandle::Asking;
  for (auto _ : State) {
    TickClock += 20;
    table.Paint();
  }
  State.SetItemsProcessed(int64_t(State.iterations()));
}

void TeamTableFrame(benchmark::State& State) {
  World world;
  TVW_MultiDiceHandle table(TSceneMode::OpenMap);
  table.FState = TVW_MultiDiceHandle::WaitingForOthers;
  table.FDie1 = 2;
  table.FDie2 = 6;
  for (auto _ : State) {
    TickClock += 20;
    table.Paint();
  }
  State.SetItemsProcessed(int64_t(State.iterations()));
}

void HouseTableOpened(benchmark::State& State) {
  World world;
  for (auto _ : State) {
    TVW_DiceHandle table(TSceneMode::OpenMap);
    benchmark::DoNotOptimize(table.FBackground.get());
  }
}

}  // namespace

BENCHMARK(HouseTableFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(TeamTableFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(HouseTableOpened)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
