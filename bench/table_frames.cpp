// The table games' frames. The Go table with the whole board taken (361
// stones), its panels, figures, turn label and a tooltip, drawn into the
// back buffer once per tick (target: at most 1 ms, 5 % of the 20 ms tick;
// the pictures are decoded once, when the table is made, never per frame).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/wb_graph.h"
#include "games/tables/table_games.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "testkit/data_folder.h"
#include "testkit/go_table_pictures.h"
#include "ui/b_sgame.h"
#include "ui/wb_menu_type.h"

namespace {

void GoFrame(benchmark::State& State) {
  ScopedDataFolder data;
  WriteGoTablePictures();
  BackBuffer = std::make_unique<Twb_PlainPic>();
  BackBuffer->SetSize(800, 600);
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  OwnRole = std::make_unique<Twb_Role>();
  OwnRole->FId = 1001;
  SceneCtrl->FGameTable.FTablePlayerIds = {1001, 2001};
  SceneCtrl->FGameTable.FTableMoveTime = 10;
  TickClock = 100000;
  GoGame = std::make_unique<TB_GoGame>();
  GoGame->StartGame(1, 50, 60);
  SGameMsgForm->FShown = false;
  for (TGoPoint& p : GoGame->FPoints) p.Stone = uint8_t(1 + (&p - GoGame->FPoints.data()) % 2);
  // The mouse rests on the opponent's score: its tooltip is drawn.
  MenuHandler->FMouseX = 720;
  MenuHandler->FMouseY = 20;
  MenuHandler->FLastMoveTime = 0;
  GoGame->Paint(*MenuHandler);
  for (auto _ : State) {
    TickClock += 20;
    GoGame->Paint(*MenuHandler);
    benchmark::DoNotOptimize(BackBuffer->Bits);
  }
  State.SetItemsProcessed(State.iterations());
  GoGame.reset();
  SGameMsgForm.reset();
  OwnRole.reset();
  SceneCtrl.reset();
  MenuHandler.reset();
  BackBuffer.reset();
}
BENCHMARK(GoFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
