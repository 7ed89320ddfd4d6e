// The table games' frames. The Go table with the whole board taken (361
// stones), its panels, figures, turn label and a tooltip, drawn into the
// back buffer once per tick (target: at most 1 ms, 5 % of the 20 ms tick;
// the pictures are decoded once, when the table is made, never per frame).
// The board-game hall's tick and drawing with its 32 figures, the
// information panel, the own table and six player rows (about 40 texts;
// without fonts, so no glyph blits): at most 0.3 ms, 1.5 % of the tick, the
// names and figures kept in the page view (no directory look-ups).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/wb_graph.h"
#include "games/tables/table_games.h"
#include "frame/wb_commandform.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "testkit/data_folder.h"
#include "testkit/go_table_pictures.h"
#include "testkit/menu_pictures.h"
#include "ui/b_sgame.h"
#include "ui/wb_menu_type.h"
#include "world/wb_player.h"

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

void HallFrame(benchmark::State& State) {
  std::vector<std::string> names = {"add013", "cwugon8", "cwugon9", "cwugon21", "cwugon22", "cwugon23", "cwugon24",
                                    "cls002"};
  for (int32_t i = 1; i <= 23; ++i) names.push_back((i < 10 ? "amuse0" : "amuse") + std::to_string(i));
  ScopedMenuPictures pictures(names);
  Surface frame(800, 600);
  BackSurface = &frame;
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  CommandForm = std::make_unique<Twb_CommandForm>();
  OwnRole = std::make_unique<Twb_Role>();
  OwnRole->FId = 1001;
  PlayerManager = std::make_unique<Twb_PlayerManager>();
  std::string list, players(1, '\x05');
  const auto le = [](uint32_t V) { return std::string{char(V), char(V >> 8), char(V >> 16), char(V >> 24)}; };
  for (uint32_t t = 1; t <= 8; ++t) {
    list += std::string{char(t), '\x02', '\x0A', '\x01', '\x02', '\x05'} + "hello";
    for (uint32_t j = 0; j < 4; ++j) {
      const uint32_t id = t == 1 && j == 0 ? 1001 : 2000 + t * 4 + j;
      Twb_Player& p = *PlayerManager->GetPlayer(PlayerManager->Add(int32_t(id)));
      p.SetName("P" + std::to_string(id));
      p.FFigure = uint8_t(j % 2 ? 1 + t % 4 : 128 + t % 5);
      list += le(id);
      if (j == 1) players += le(id);
    }
  }
  CommandForm->FPendingChoice = 5;
  Dorv_Casino = std::make_unique<TDorv_Casino>();
  MenuHandler->AddForm(Dorv_Casino.get());
  Dorv_Casino->Open();
  Dorv_Casino->ApplyTableList(list);
  Dorv_Casino->AddHallPlayers(players);
  Dorv_Casino->FMyTable = 1;
  Dorv_Casino->FGuestNames = {"P2005", "P2006", "P2007"};
  // The mouse rests on table 6: its information panel is drawn.
  MenuHandler->FMouseX = Dorv_Casino->FLeft + 44 + 117 + 10;
  MenuHandler->FMouseY = Dorv_Casino->FTop + 189 + 10;
  TickClock = 100000;
  for (auto _ : State) {
    TickClock += 20;
    Dorv_Casino->PaintAndHitTest(*MenuHandler);
    benchmark::DoNotOptimize(frame.Bounds());
  }
  State.SetItemsProcessed(State.iterations());
  Dorv_Casino.reset();
  PlayerManager.reset();
  OwnRole.reset();
  CommandForm.reset();
  MenuHandler.reset();
  BackSurface = nullptr;
}
BENCHMARK(HallFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
