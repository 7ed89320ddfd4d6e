// The table games' frames. The Go table with the whole board taken (361
// stones), its panels, figures, turn label and a tooltip, drawn into the
// back buffer once per tick (target: at most 1 ms, 5 % of the 20 ms tick;
// the pictures are decoded once, when the table is made, never per frame).
// The four-seat tables: a chess-mahjong frame in play (the felt, the heads,
// four hands, the wall, a full discard pile, the large newest discard,
// buttons, arrows, countdown and emote panel) and a card frame in play (the
// own thirteen cards, three hands of backs, four plays and the large newest
// play): at most 1 ms each, with no allocation per frame (a counter).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>

#include "engine/wb_graph.h"
#include "games/tables/table_games.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "testkit/data_folder.h"
#include "testkit/font_fixtures.h"
#include "testkit/four_seat_pictures.h"
#include "testkit/go_table_pictures.h"
#include "ui/b_sgame.h"
#include "ui/wb_menu_type.h"

namespace {

int64_t Allocations = 0;

}  // namespace

void* operator new(size_t Size) {
  ++Allocations;
  if (void* p = std::malloc(Size ? Size : 1)) return p;
  throw std::bad_alloc();
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* P) noexcept { std::free(P); }
void operator delete(void* P, size_t) noexcept { std::free(P); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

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

struct TableWorld {
  TableWorld() {
    WriteFourSeatPictures();
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = 1001;
    TickClock = 100000;
  }
  ~TableWorld() {
    ChessMJ.reset();
    Poker.reset();
    OwnRole.reset();
    MenuHandler.reset();
    BackBuffer.reset();
  }
  ScopedDataFolder Data;
  LoadedFonts Fonts;
};

void Seat(TFourSeatTable& Table) {
  for (int32_t seat = 1; seat <= 4; ++seat) {
    Table.SeatAt(seat).Id = 1000 * seat + 1;
    Table.SeatAt(seat).HeadPic = seat * 4;
  }
  Table.FTurnSeat = 2;
  Table.StartArrow(2);
}

void ChessMahjongFrame(benchmark::State& State) {
  TableWorld world;
  ChessMJ = std::make_unique<TGorp_ChessMJ>();
  TGorp_ChessMJ& table = *ChessMJ;
  Seat(table);
  table.FState = 3;
  table.FBanker = 1;
  for (int32_t seat = 1; seat <= 4; ++seat) {
    for (size_t j = 1; j <= 4; ++j) table.FSeats[size_t(seat)].Slots[j].Piece = uint8_t(seat + 2 * j);
    table.FSeats[size_t(seat)].Drawn = uint8_t(seat + 9);
  }
  table.FWallCount = 12;
  for (int32_t i = 1; i <= 16; ++i) table.FDiscards[size_t(i)] = i % 14 + 1;
  table.FDiscardCount = 16;
  table.FLastDiscard = 5;
  table.FDiscarder = 3;
  int64_t frames = 0, allocations = 0;
  for (auto _ : State) {
    TickClock += 20;
    table.FShowDiscard = 1;
    table.FStepTime = TickClock;
    table.FCountdown->Start(12);
    const int64_t before = Allocations;
    table.Paint(*MenuHandler);
    allocations += Allocations - before;
    ++frames;
  }
  State.SetItemsProcessed(frames);
  State.counters["allocs_per_frame"] = double(allocations) / double(frames ? frames : 1);
}

void CardTableFrame(benchmark::State& State) {
  TableWorld world;
  Poker = std::make_unique<TGorp_Poker>();
  TGorp_Poker& table = *Poker;
  Seat(table);
  table.FState = 3;
  for (size_t j = 1; j <= 13; ++j) {
    table.FSeats[1].Slots[j].Card = uint8_t(4 * j - 3);
    table.FSeats[1].Slots[j].Selected = j % 3 == 0;
  }
  for (int32_t seat = 1; seat <= 4; ++seat) {
    TGorp_PokerMan& s = table.FSeats[size_t(seat)];
    s.ShownCount = 5;
    for (size_t i = 1; i <= 5; ++i) s.Shown[i] = uint8_t(10 * seat + i);
  }
  table.FLastPlaySeat = 2;
  int64_t frames = 0, allocations = 0;
  for (auto _ : State) {
    TickClock += 20;
    table.FShowBigPlay = 1;
    table.FStepTime = TickClock;
    const int64_t before = Allocations;
    table.Paint(*MenuHandler);
    allocations += Allocations - before;
    ++frames;
  }
  State.SetItemsProcessed(frames);
  State.counters["allocs_per_frame"] = double(allocations) / double(frames ? frames : 1);
}

BENCHMARK(ChessMahjongFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(CardTableFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
