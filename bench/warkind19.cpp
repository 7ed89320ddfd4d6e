// The war mode of battle kind 19: a life message (252/8) of 264 entries
// against a full battle (its budget: 20 µs, 0.1 % of the 20 ms tick) beside
// a plain reference that searches camp 1 for every entry; the display's
// clearing of the cell marks of the whole 251 x 251 grid (the marked cells
// it noted) beside a per-cell reference through the cell accessor, column by
// column; both check that no mark is left.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "battle/DZ_Fight_Unit.h"
#include "contests/WCGForm.h"
#include "contests/warkind19.h"
#include "shell/wb_stage.h"
#include "testkit/battle_fixture.h"
#include "testkit/own_man.h"
#include "testkit/warkind19_bodies.h"

namespace {

constexpr int32_t CampTwoBase = 100000000;

// 250 camp-2 fighters and 14 heroes, all alive; the message names each once.
std::string FillBattle(BattleFixture& Battle) {
  TDZ_Fight& fight = Battle.Fight();
  fight.FGridMax = 250;
  std::string body(1, char(8));
  for (int32_t i = 0; i < TDZ_Fight::kCampSlots; ++i) {
    const int32_t id = CampTwoBase + i * 100000 + 40000;
    Human& f = Battle.CampTwo(i, id, uint8_t(i % 200), uint8_t(i / 200));
    f.FLife = f.FMaxLife = 1000000;
    body += War19Le32(id) + War19Le32(999999);
  }
  for (int32_t i = 0; i < 14; ++i) {
    Human& f = Battle.CampOne(i, 1001 + i, uint8_t(i), 100);
    f.FLife = f.FMaxLife = 1000000;
    body += War19Le32(1001 + i) + War19Le32(999999);
  }
  return body;
}

void BM_LifeMessage(benchmark::State& State) {
  PutOwnMan(17001, 0, 0, 1001);
  BattleFixture battle(19, 1700100);
  const std::string body = FillBattle(battle);
  Twb_StageCtrl stage;
  for (auto _ : State) {
    HandleWarkind19Message(stage, 252, body);
    benchmark::ClobberMemory();
  }
  State.SetItemsProcessed(int64_t(State.iterations()) * 264);
}
BENCHMARK(BM_LifeMessage)->Unit(benchmark::kMicrosecond);

// The reference: every entry looked up among all 250 camp-1 records, then
// among the camp-2 records, one by one.
void BM_LifeMessageSearchingCampOne(benchmark::State& State) {
  PutOwnMan(17001, 0, 0, 1001);
  BattleFixture battle(19, 1700100);
  const std::string body = FillBattle(battle);
  TDZ_Fight& fight = battle.Fight();
  for (auto _ : State) {
    for (size_t at = 1; at + 8 <= body.size(); at += 8) {
      int32_t id = 0, life = 0;
      for (int k = 0; k < 4; ++k) {
        id |= int32_t(uint8_t(body[at + size_t(k)])) << (8 * k);
        life |= int32_t(uint8_t(body[at + 4 + size_t(k)])) << (8 * k);
      }
      Human* hit = nullptr;
      for (Human& f : fight.FFighters1)
        if (f.FPresent && f.FId == id && !hit) hit = &f;
      if (!hit)
        for (Human& f : fight.FFighters2)
          if (f.FPresent && f.FId == id && !hit) hit = &f;
      if (hit && hit->FLife >= 1) hit->FLife = life;
    }
    benchmark::ClobberMemory();
  }
  State.SetItemsProcessed(int64_t(State.iterations()) * 264);
}
BENCHMARK(BM_LifeMessageSearchingCampOne)->Unit(benchmark::kMicrosecond);

// A move range of 15 x 15 cells marked, as an armed command leaves it (each
// marked cell noted, as the engine's markers note it); both clearings below
// mark it again before each pass.
void MarkRange(TDZ_Fight& Fight) {
  for (int32_t x = 100; x < 115; ++x)
    for (int32_t y = 100; y < 115; ++y) {
      Fight.Cell(x, y).InMoveRange = Fight.Cell(x, y).InEffectArea = 1;
      Fight.NoteMarkedCell(x, y);
    }
}

// Any mark left on the grid: the clear must leave what the walk leaves.
bool AnyMarkLeft(const TDZ_Fight& Fight) {
  for (int32_t x = 0; x <= 250; ++x)
    for (int32_t y = 0; y <= 250; ++y) {
      const TCellRd& c = Fight.Cell(x, y);
      if (c.InMoveRange || c.InAttackRange || c.InEffectArea) return true;
    }
  return false;
}

void BM_ClearCellMarks(benchmark::State& State) {
  BattleFixture battle(19, 1700100);
  battle.Fight().FGridMax = 250;
  Warkind19Form = std::make_unique<Tzov_Warkind_19_Form>();
  for (auto _ : State) {
    MarkRange(battle.Fight());
    Warkind19Form->ClearCellMarks();
    benchmark::ClobberMemory();
  }
  if (AnyMarkLeft(battle.Fight())) State.SkipWithError("marks left that the per-cell walk clears");
  Warkind19Form.reset();
  State.SetItemsProcessed(int64_t(State.iterations()) * 251 * 251);
}
BENCHMARK(BM_ClearCellMarks)->Unit(benchmark::kMicrosecond);

void BM_ClearCellMarksPerCell(benchmark::State& State) {
  BattleFixture battle(19, 1700100);
  TDZ_Fight& fight = battle.Fight();
  for (auto _ : State) {
    MarkRange(fight);
    for (int32_t y = 0; y <= 250; ++y)
      for (int32_t x = 0; x <= 250; ++x) {
        fight.Cell(x, y).InMoveRange = 0;
        fight.Cell(x, y).InAttackRange = 0;
        fight.Cell(x, y).InEffectArea = 0;
      }
    benchmark::ClobberMemory();
  }
  if (AnyMarkLeft(fight)) State.SkipWithError("marks left");
  State.SetItemsProcessed(int64_t(State.iterations()) * 251 * 251);
}
BENCHMARK(BM_ClearCellMarksPerCell)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
