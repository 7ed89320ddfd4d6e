// The match server's stores: a table list of 500 entries (message 50/57)
// into an empty table store, a ranking of 1000 rows (50/59) into the
// ranking and its window, and the game list's rows rebuilt from a full
// table of 500 games, as each creation and count message rebuilds them
// (target: at most 100 µs each). The store's search
// for a free record keeps a cursor; the linear search beside it is the
// reference, filling the same store.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "contests/WCGForm.h"
#include "events/msg50_events.h"
#include "shell/wb_stage.h"
#include "testkit/match_bodies.h"
#include "testkit/msg50_bodies.h"
#include "ui/wb_menu_type.h"

namespace {

void TableList500(benchmark::State& State) {
  std::string entries;
  for (int32_t i = 1; i <= 500; ++i) entries += TableListEntry(7000 + i, "Server", "Table", 3, 16);
  const std::string body = Msg50Body(57).Word(500).Bytes(entries);
  Twb_StageCtrl stage;
  for (auto _ : State) {
    stage.FTables.Clear();
    HandleMsg50Events(stage, body);
  }
  State.SetItemsProcessed(int64_t(State.iterations() * 500));
}

// The reference: each free record found by a walk from the first.
void TableFillLinear(benchmark::State& State) {
  TMatchTableStore store;
  for (auto _ : State) {
    store.Clear();
    for (int32_t i = 1; i <= TMatchTableStore::Count; ++i) {
      const int32_t index = LinearFirstFree(store);
      store.At(index).Creator = i;
    }
  }
  State.SetItemsProcessed(int64_t(State.iterations() * TMatchTableStore::Count));
}

void TableFillCursor(benchmark::State& State) {
  TMatchTableStore store;
  for (auto _ : State) {
    store.Clear();
    for (int32_t i = 1; i <= TMatchTableStore::Count; ++i) store.At(store.FirstFree()).Creator = i;
  }
  State.SetItemsProcessed(int64_t(State.iterations() * TMatchTableStore::Count));
}

void Ranking1000(benchmark::State& State) {
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  std::string rows;
  for (int32_t i = 1; i <= 1000; ++i) rows += RankingRowBytes(i, "Server", i, "Fighter", 10, 2);
  const std::string body = Msg50Body(59).Word(1000).Bytes(rows);
  Twb_StageCtrl stage;
  for (auto _ : State) HandleMsg50Events(stage, body);
  State.SetItemsProcessed(int64_t(State.iterations() * 1000));
  WCGHistoryForm.reset();
  MenuHandler.reset();
}

void GameListRefresh500(benchmark::State& State) {
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  StageCtrl = std::make_unique<Twb_StageCtrl>();
  for (int32_t i = 1; i <= TMatchTableStore::Count; ++i) {
    TMatchTable& game = StageCtrl->FTables.At(i);
    game.Creator = 7000 + i;
    game.Display = "Server(" + std::to_string(i) + ")";
    game.Name = "Game";
    game.Players = 3;
    game.Limit = 16;
  }
  TZov_WCGForm list;
  for (auto _ : State) {
    list.Refresh();
    benchmark::DoNotOptimize(list.RowCount);
  }
  State.SetItemsProcessed(int64_t(State.iterations() * TMatchTableStore::Count));
  StageCtrl.reset();
  MenuHandler.reset();
}

}  // namespace

BENCHMARK(TableList500)->Unit(benchmark::kMicrosecond);
BENCHMARK(TableFillLinear)->Unit(benchmark::kMicrosecond);
BENCHMARK(TableFillCursor)->Unit(benchmark::kMicrosecond);
BENCHMARK(Ranking1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(GameListRefresh500)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
