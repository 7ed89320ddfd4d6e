// The battle entry: the whole set-up of a battle of kind 1 with 250 + 250
// fighters on a map whose every cell is a start cell, beside the literal
// placement scan (every cell against every record); and message 220 with 500
// entries, beside a plain pass over the same entries' fields.
#include <benchmark/benchmark.h>

#include <vector>

#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "engine/wb_file.h"
#include "testkit/battle_bodies.h"
#include "testkit/battle_fixture.h"
#include "testkit/temp_folder.h"

namespace {

constexpr int kSide = 251;

// Every cell on the map; the upper half zone 1, the lower zone 2.
void LayField(TDZ_Fight& Fight) {
  Fight.FMapWidth = 8000;
  Fight.FMapHeight = 250 * 16;
  for (int x = 0; x < kSide; ++x)
    for (int y = 0; y < kSide; ++y) {
      Fight.FTerrain[x][y][0] = 1;
      Fight.FTerrain[x][y][1] = y < 125 ? 1 : 2;
      Fight.FTerrain[x][y][3] = 1;
    }
}

void Enlist(BattleFixture& Battle) {
  TDZ_Fight& fight = Battle.Fight();
  for (int i = 0; i < 250; ++i) {
    Human& one = Battle.CampOne(i, 1001 + i, 0, 0);
    one.FJoinOrder = uint8_t(i);
    one.FPlaced = 0;
    Human& two = Battle.CampTwo(i, CampTwoId(i, 7), 0, 0);
    two.FLife = 10;
    two.FPlaced = 0;
    two.FCharId = 7;
  }
  fight.FCmd.FCommand = 0;
}

void BM_PrepareEntry(benchmark::State& State) {
  TempFolder data;
  const std::string saved = DataFolder;
  DataFolder = data.Path();
  BattleFixture battle(1);
  LayField(battle.Fight());
  // One entry beforehand: the first touch of the fresh state's pages belongs
  // to its creation (bench_battle_state), not to the entry.
  Enlist(battle);
  battle.Fight().PrepareEntry();
  for (auto _ : State) {
    State.PauseTiming();
    Enlist(battle);
    State.ResumeTiming();
    battle.Fight().PrepareEntry();
    benchmark::ClobberMemory();
  }
  DataFolder = saved;
}
BENCHMARK(BM_PrepareEntry)->Unit(benchmark::kMillisecond);

// Reference: the literal placement scan, every cell against all 500 records.
void BM_PrepareEntryReference(benchmark::State& State) {
  BattleFixture battle(1);
  TDZ_Fight& fight = battle.Fight();
  LayField(fight);
  Enlist(battle);
  for (auto _ : State) {
    int fits = 0;
    for (int x = 0; x < kSide; ++x)
      for (int y = 0; y < kSide; ++y) {
        const uint8_t zone = fight.FTerrain[x][y][1];
        for (int k = 0; k < 250; ++k) {
          const Human& f = fight.FFighters1[k];
          fits += f.FPresent && !f.FPlaced && f.FCamp == zone && f.FJoinOrder % 3 == 0;
        }
        for (int k = 0; k < 250; ++k) {
          const Human& f = fight.FFighters2[k];
          fits += f.FPresent && !f.FPlaced && f.FCamp == zone && fight.Cell(x, y).FOccupancy[2] < 99;
        }
      }
    benchmark::DoNotOptimize(fits);
  }
}
BENCHMARK(BM_PrepareEntryReference)->Unit(benchmark::kMillisecond);

std::vector<TListFighter> ListEntries() {
  std::vector<TListFighter> entries;
  for (int i = 0; i < 250; ++i) {
    TListFighter player;
    player.Id = 5000 + i;
    player.X = uint8_t(i % 200);
    player.Y = uint8_t(i / 200);
    entries.push_back(player);
    TListFighter creature;
    creature.Id = CampTwoId(i, 7);
    creature.Camp = 2;
    creature.X = uint8_t(i % 200);
    creature.Y = uint8_t(10 + i / 200);
    entries.push_back(creature);
  }
  return entries;
}

void BM_FighterList(benchmark::State& State) {
  BattleFixture battle(1);
  TDZ_Fight& fight = battle.Fight();
  const std::string body = FighterListBody(ListEntries());
  for (auto _ : State) {
    State.PauseTiming();
    for (Human& f : fight.FFighters1) f.FPresent = 0;
    for (Human& f : fight.FFighters2) f.FPresent = 0;
    State.ResumeTiming();
    DZReceiveMessage(220, body);
    benchmark::ClobberMemory();
  }
  State.SetItemsProcessed(int64_t(State.iterations()) * 500);
}
BENCHMARK(BM_FighterList)->Unit(benchmark::kMicrosecond);

// Reference: the entries' fields read in a plain loop into the records.
void BM_FighterListReference(benchmark::State& State) {
  BattleFixture battle(1);
  TDZ_Fight& fight = battle.Fight();
  const std::string body = FighterListBody(ListEntries());
  const auto* bytes = reinterpret_cast<const uint8_t*>(body.data());
  for (auto _ : State) {
    for (int e = 0; e < 500; ++e) {
      const uint8_t* p = bytes + 2 + 26 * e;
      Human& f = e % 2 ? fight.FFighters2[e / 2] : fight.FFighters1[e / 2];
      f.FId = int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
      f.FCamp = p[4];
      f.FCellX = p[5];
      f.FCellY = p[6];
      f.FFacing = p[7];
      f.FLife = int32_t(uint32_t(p[8]) | uint32_t(p[9]) << 8 | uint32_t(p[10]) << 16 | uint32_t(p[11]) << 24);
      f.FPresent = 1;
    }
    benchmark::ClobberMemory();
  }
  State.SetItemsProcessed(int64_t(State.iterations()) * 500);
}
BENCHMARK(BM_FighterListReference)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
