// The composition recipe table and its category lists.
//  - RecipeTable/Load: "dat\cmpnent.dat" of 17,000 records (935,000 bytes)
//    read from the file and indexed, as every opening of the composition
//    window and every Compose does. Items are records; bytes are the file's.
//  - RecipeTable/PlainLoop: the plain loop over the same bytes already in
//    memory (the fields of each record by direct loads, the index by
//    product), as the compiler makes it without the file and the checked
//    reader.
//  - Categories/Setup: SetupCategory of every category (equipment classes,
//    stations, tools, items, practice ranges and special lists) over that
//    table with a 30,000-row item table. Items are categories.
//  - Zone/OnePass and Zone/Rounds: the zone lists of categories 93-97 and
//    160-162 in one pass over the recipes, and as written, rescanning the
//    recipes for every round j. Items are lists.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "frame/wb_controlform.h"
#include "items/ComChoose.h"
#include "items/ComPos.h"
#include "platform/files.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "social/org/territory_menu.h"
#include "testkit/data_folder.h"
#include "testkit/recipe_writer.h"
#include "testkit/table_writers.h"

namespace {

struct Recipes {
  ScopedDataFolder Data;
  std::string Bytes;
  std::vector<int16_t> Categories;
  Recipes() {
    // Products over the thousands the categories read; skills of every tier;
    // restrictions of the special and zone lists on a tenth of them.
    const uint16_t thousands[] = {11, 12, 13, 14, 15, 18, 20, 22, 23, 24, 25, 26, 27, 28, 29,
                                  31, 32, 34, 41, 42, 43, 45, 46, 49, 58, 59, 61, 63};
    const int32_t skills[] = {1201, 190015, 190065, 200005, 210005, 220035, 230045, 240005, 250095};
    std::vector<TComPosRecipe> recipes;
    for (int32_t i = 0; i < RecipeCapacity; ++i) {
      const uint16_t t = thousands[size_t(i) % (sizeof thousands / sizeof thousands[0])];
      TComPosRecipe r = MakeRecipe(uint16_t(t * 1000 + (i * 37) % 1000), {{44151, 1 + i % 3}},
                                   {{skills[size_t(i) % 9], uint16_t(1 + i % 50)}});
      if (i % 10 == 3) r.Restriction = 25001 + (i / 10) % 5;
      if (i % 10 == 7) r.Restriction = 25000 + 100 * (1 + (i / 10) % 4) + 20 + (i / 10) % 5 + 1;
      if (i % 17 == 0) r.Materials[0] = {};
      recipes.push_back(r);
    }
    Bytes = RecipeFileBytes(recipes);
    WriteFixtureFile(DataFolder + "dat\\cmpnent.dat", Bytes);
    // 30,000 item rows, one per code, each with a name.
    for (int32_t row = 1; row < ItemTableRows - 1; ++row) {
      const uint16_t code = uint16_t(10000 + row);
      ItemCodeMap[code] = uint16_t(row);
      ItemTable[row].Code = code;
      ItemTable[row].Name.Assign("item" + std::to_string(code));
      ItemTable[row].UseCategory = row % 50 == 0 ? 2 : 0;
      ItemTable[row].UseSubType = 1;
    }
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FHighSkills[0] = {1, 1, 60, 0};
    OwnRole->FHighSkills[1] = {2, 4, 60, 0};
    HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>();
    ControlForm = std::make_unique<Twb_ControlForm>();
    ControlForm->FSetNumber = 3;
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    SceneCtrl->FMapNo = 9608;
    // Freed in the reverse order of their making before the program's
    // static objects go: the scene controller's destructor lets go of
    // objects other globals hold.
    std::atexit([] {
      SceneCtrl.reset();
      ControlForm.reset();
      HighLevelSkill.reset();
      OwnRole.reset();
      StageCtrl.reset();
    });
    HolyBeastZones[2].Branch = 2;  // zone 3's level values
    HolyBeastZones[2].Level = 3;
    for (int16_t c : {11, 12, 13, 14, 15, 18, 20, 22, 23, 24, 25, 26, 27, 93, 94, 95, 96, 97, 99})
      Categories.push_back(c);
    for (int16_t c = 101; c <= 113; ++c) Categories.push_back(c);
    for (int32_t c : {160, 161, 162, 201, 40145, 41001, 41003, 41010, 41011, 41037, 41262, 41267,
                      42001, 42002, 42003, 42115, 42116, 45011, 45017, 45031, 45205, 45215,
                      45242, 45244, 45402, 45404, 45411, 45419, 58098, 61262, 61382, 61694})
      Categories.push_back(int16_t(c));
  }
};

Recipes& R() {
  static Recipes recipes;
  return recipes;
}

void Load(benchmark::State& State) {
  R();
  for (auto _ : State) {
    ComPos.reset();
    EnsureComPos();
    benchmark::DoNotOptimize(ComPos->IndexOf(28063));
  }
  State.SetItemsProcessed(int64_t(State.iterations()) * RecipeCapacity);
  State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(R().Bytes.size()));
}

// The plain loop: fields by direct little-endian loads (x86), the index by
// product, no file and no bounds checks.
void PlainLoop(benchmark::State& State) {
  const std::string& bytes = R().Bytes;
  std::vector<TComPosRecipe> records(RecipeCapacity);
  std::vector<uint16_t> index(65536);
  for (auto _ : State) {
    std::fill(index.begin(), index.end(), uint16_t(0));
    const char* at = bytes.data();
    for (int32_t n = 1; n <= RecipeCapacity; ++n, at += RecipeRecordSize) {
      TComPosRecipe& r = records[size_t(n - 1)];
      std::memcpy(&r.ProductCode, at, 2);
      for (int m = 0; m < RecipeMaterials; ++m) {
        std::memcpy(&r.Materials[m].ItemCode, at + 2 + 6 * m, 2);
        std::memcpy(&r.Materials[m].Count, at + 4 + 6 * m, 4);
      }
      r.Level = uint8_t(at[32]);
      for (int s = 0; s < RecipeSkills; ++s) {
        std::memcpy(&r.Skills[s].SkillId, at + 34 + 6 * s, 4);
        std::memcpy(&r.Skills[s].SkillLevel, at + 38 + 6 * s, 2);
      }
      std::memcpy(&r.Restriction, at + 46, 4);
      std::memcpy(&r.OrgRank, at + 50, 2);
      r.NoCharm = uint8_t(at[52]);
      if (r.ProductCode != 0) index[r.ProductCode] = uint16_t(n);
    }
    benchmark::DoNotOptimize(index.data());
    benchmark::DoNotOptimize(records.data());
  }
  State.SetItemsProcessed(int64_t(State.iterations()) * RecipeCapacity);
  State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(bytes.size()));
}

void Setup(benchmark::State& State) {
  Recipes& r = R();
  ComPos.reset();
  EnsureComPos();
  TMirt_ComChooseForm2 window;
  for (auto _ : State)
    for (const int16_t c : r.Categories) {
      window.SetupCategory(c);
      benchmark::DoNotOptimize(window.FProducts[0]);
    }
  State.SetItemsProcessed(int64_t(State.iterations()) * int64_t(r.Categories.size()));
}

void Zone(benchmark::State& State, bool OnePass) {
  R();
  if (!ComPos) EnsureComPos();
  const int32_t categories[] = {93, 94, 95, 96, 97, 160, 161, 162};
  for (auto _ : State)
    for (const int32_t c : categories) {
      std::vector<uint16_t> list = OnePass ? ZoneProducts(c) : ZoneProductsByRounds(c);
      benchmark::DoNotOptimize(list.data());
    }
  State.SetItemsProcessed(int64_t(State.iterations()) * 8);
}

BENCHMARK(Load)->Name("RecipeTable/Load")->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainLoop)->Name("RecipeTable/PlainLoop")->Unit(benchmark::kMicrosecond);
BENCHMARK(Setup)->Name("Categories/Setup")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Zone, OnePass, true)->Name("Zone/OnePass")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Zone, Rounds, false)->Name("Zone/Rounds")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
