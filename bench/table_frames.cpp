// The table games' frames. The Go table with the whole board taken (361
// stones), its panels, figures, turn label and a tooltip, drawn into the
// back buffer once per tick (target: at most 1 ms, 5 % of the 20 ms tick;
// the pictures are decoded once, when the table is made, never per frame).
// The board-game hall's tick and drawing with its 32 figures, the
// information panel, the own table and six player rows (about 40 texts;
// without fonts, so no glyph blits): at most 0.3 ms, 1.5 % of the tick, the
// names and figures kept in the page view (no directory look-ups).
// The mahjong table and find-the-cake frames, and the mahjong win test.
//  - MahjongFrame: a frame of a hand in play (four seats' hidden or own
//    tiles, melds and flowers, 56 discards in the pool, the buttons and
//    counters: about 120 tile blits). Target: at most 1 ms, 5 % of the
//    20 ms tick.
//  - CakeFrame: a frame of the cake game (the 640 x 480 background and 24
//    cakes). Target: at most 1 ms.
//  - CakeOpened: the game's creation, which decodes the background JPEG
//    once. Target: at most 7 ms.
//  - WinTest/Table: the win test of a complete 14-tile hand with its
//    scoring, run after every draw and every other seat's discard, against
//    WinTest/PlainSplit, a plain split of the same hand on tile counts (no
//    scoring). Items are tests.
// The four-seat tables: a chess-mahjong frame in play (the felt, the heads,
// four hands, the wall, a full discard pile, the large newest discard,
// buttons, arrows, countdown and emote panel) and a card frame in play (the
// own thirteen cards, three hands of backs, four plays and the large newest
// play): at most 1 ms each, with no allocation per frame (a counter).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/wb_graph.h"
#include "frame/wb_commandform.h"
#include "games/tables/ZOV_Mj.h"
#include "games/tables/ZOV_WantCake.h"
#include "games/tables/table_games.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "testkit/chat_window.h"
#include "testkit/data_folder.h"
#include "testkit/font_fixtures.h"
#include "testkit/four_seat_pictures.h"
#include "testkit/go_table_pictures.h"
#include "testkit/mahjong_pictures.h"
#include "testkit/menu_pictures.h"
#include "ui/b_sgame.h"
#include "ui/wb_menu_type.h"
#include "world/wb_player.h"

namespace {

struct Table {
  Table() {
    WriteMahjongPictures();
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    SceneCtrl->FGameTable.FTablePlayerIds = {2001, 1001, 3001, 4001};
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = 1001;
    MakeChatWindow();
    TickClock = 100000;
  }
  ~Table() {
    FreeChatWindow();
    OwnRole.reset();
    SceneCtrl.reset();
    BackBuffer.reset();
  }
  ScopedDataFolder Data;
  ScopedTestClock Clock;
  LoadedFonts Fonts;
};

void MahjongFrame(benchmark::State& State) {
  Table table;
  TZOV_Mj mj;
  mj.FState = 0;
  mj.FTurnSeat = 2;
  mj.FRoundWind = 1;
  mj.FDealerSeat = 1;
  mj.FWallLeft = 40;
  mj.FSecondsLeft = 12;
  for (const int32_t t : {1, 2, 3, 5, 6, 7, 11, 12, 13, 22, 23, 24, 35}) mj.FHands[1].push_back(MjTile(t));
  mj.FDrawnTile = 35;
  for (int32_t v = 1; v <= 4; ++v)
    for (const int32_t t : {41 + v, 9, 9, 9}) mj.FExposed[size_t(v)].push_back(MjTile(t));
  constexpr int32_t tiles[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31, 32, 33, 34, 35, 36, 37};
  for (int32_t i = 0; i < 56; ++i) mj.AddDiscard(tiles[i % 34]);
  mj.FClaims[3] = 1;
  for (auto _ : State) {
    TickClock += 20;
    mj.Paint();
  }
  State.SetItemsProcessed(int64_t(State.iterations()));
}

void CakeFrame(benchmark::State& State) {
  Table table;
  TZOV_WantCake cake;
  cake.FIntro = 0;
  cake.FClicksOn = 1;
  for (auto _ : State) {
    table.Clock->Advance(20);
    cake.Paint();
  }
  State.SetItemsProcessed(int64_t(State.iterations()));
}

void CakeOpened(benchmark::State& State) {
  Table table;
  for (auto _ : State) {
    TZOV_WantCake cake;
    benchmark::DoNotOptimize(cake.FBackground.get());
  }
}

constexpr std::array<int32_t, 13> Hand = {1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9};

void WinTestTable(benchmark::State& State) {
  Table table;
  TZOV_Mj mj;
  for (const int32_t t : Hand) mj.FHands[1].push_back(MjTile(t));
  mj.FDrawnTile = 5;
  mj.FTurnSeat = 2;
  mj.FDrawCount = 1;
  for (auto _ : State) {
    mj.CheckWin();
    benchmark::DoNotOptimize(mj.FWinTai);
  }
  State.SetItemsProcessed(int64_t(State.iterations()));
}

// Whether the counts split into sets with Pairs pairs: the lowest tile left
// is in a pong, a run it starts or the pair.
bool PlainSplits(std::array<int32_t, 40>& Counts, int32_t Pairs) {
  int32_t t = 0;
  while (t < 40 && Counts[size_t(t)] == 0) ++t;
  if (t == 40) return Pairs == 0;
  bool ok = false;
  if (Counts[size_t(t)] >= 3) {
    Counts[size_t(t)] -= 3;
    ok = PlainSplits(Counts, Pairs);
    Counts[size_t(t)] += 3;
  }
  if (!ok && t < 28 && Counts[size_t(t + 1)] && Counts[size_t(t + 2)]) {
    for (int32_t k = 0; k < 3; ++k) --Counts[size_t(t + k)];
    ok = PlainSplits(Counts, Pairs);
    for (int32_t k = 0; k < 3; ++k) ++Counts[size_t(t + k)];
  }
  if (!ok && Pairs > 0 && Counts[size_t(t)] >= 2) {
    Counts[size_t(t)] -= 2;
    ok = PlainSplits(Counts, Pairs - 1);
    Counts[size_t(t)] += 2;
  }
  return ok;
}

void WinTestPlainSplit(benchmark::State& State) {
  for (auto _ : State) {
    std::array<int32_t, 40> counts{};
    for (const int32_t t : Hand) ++counts[size_t(t)];
    ++counts[5];
    benchmark::DoNotOptimize(PlainSplits(counts, 1));
  }
  State.SetItemsProcessed(int64_t(State.iterations()));
}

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

BENCHMARK(MahjongFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(CakeFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(CakeOpened)->Unit(benchmark::kMillisecond);
BENCHMARK(WinTestTable)->Name("WinTest/Table");
BENCHMARK(WinTestPlainSplit)->Name("WinTest/PlainSplit");
BENCHMARK_MAIN();
