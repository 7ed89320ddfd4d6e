// The reward windows' per-press and per-frame work.
//  - Exchange/RebuildList: the exchange window's list rebuilt with the
//    filter on over 2,000 recipes of one tab, each asking four of 40
//    ingredient codes, with bag 3's 300 slots full of them: the pieces held
//    are counted once per item code for the rebuild (target at most
//    0.5 ms).
//  - Exchange/PerIngredientScan: the same list as the plain loop makes it,
//    scanning the bags for every ingredient of every recipe (the rebuild is
//    to be at least 20 times faster).
//  - CardWindow/Frame: one frame of the card window on its set page with
//    400 sets and 50 bonus records, the set list's lines and ticks from the
//    card flags and the carried cards refilled (target at most 0.3 ms).
// Items are rebuilds or frames; "median_us" and "p99_us" the median and 99th
// percentile over 2,000 samples.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/wb_db.h"
#include "events/card_system.h"
#include "events/item_exchange.h"
#include "platform/surface.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "testkit/data_folder.h"
#include "testkit/font_fixtures.h"
#include "testkit/scoped_item_table.h"
#include "ui/wb_menu_type.h"
#include "frame_samples.h"

namespace {

constexpr size_t Samples = 2000;
constexpr int32_t RecipeCount = 2000, IngredientCodes = 40;
constexpr uint16_t FirstIngredient = 30100;

// Item rows for the ingredients (bag 3) and the cards.
void ItemRows() {
  uint16_t row = 100;
  const auto add = [&](uint16_t Code, uint8_t Kind) {
    ItemTable[row] = TItemRecord{};
    ItemTable[row].Code = Code;
    ItemTable[row].Kind = Kind;
    ItemTable[row].Weight = 1;
    ItemCodeMap[Code] = row++;
  };
  for (uint16_t k = 0; k < IngredientCodes; ++k) add(uint16_t(FirstIngredient + k), 20);
  for (uint16_t c = 16101; c < 16160; ++c) add(c, 44);
}

void FillBag(uint16_t First, int32_t Codes) {
  for (int32_t place = 0; place < 300; ++place) {
    TBagSlot& slot = OwnRole->FBag3[place];
    slot.ItemId = int16_t(First + place % Codes);
    slot.Present = 1;
  }
  OwnRole->FBagTop[2] = 300;
}

std::vector<TExchangeRecipe> Recipes() {
  std::vector<TExchangeRecipe> recipes(RecipeCount);
  for (int32_t i = 0; i < RecipeCount; ++i) {
    TExchangeRecipe& r = recipes[size_t(i)];
    r.Id = uint16_t(i);
    r.Category = 1;
    r.ResultCode = FirstIngredient;
    r.ResultCount = 1;
    for (int32_t k = 0; k < 4; ++k)
      r.Ingredients[k] = {uint16_t(FirstIngredient + (i * 7 + k * 11) % IngredientCodes), uint8_t(1 + (i + k) % 12)};
  }
  return recipes;
}

// The list as the plain loop makes it: every ingredient scans the bags.
std::vector<uint16_t> PlainList(const std::vector<TExchangeRecipe>& All) {
  std::vector<uint16_t> ids;
  for (const TExchangeRecipe& r : All) {
    bool ok = r.Category == 1 && OwnRole->FMoney >= r.Money;
    for (const TExchangeCondition& c : r.Conditions) ok = ok && TItem_Exchange::ConditionMet(c);
    for (const TExchangeIngredient& in : r.Ingredients)
      ok = ok && (in.Code == 0 || !OwnRole->CompareItemCount(in.Code, 1, in.Count));
    if (ok) ids.push_back(r.Id);
  }
  return ids;
}

struct ExchangeSetUp {
  ScopedItemTable Table;
  std::unique_ptr<TItem_Exchange> Window;
  ExchangeSetUp() {
    ItemRows();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FMoney = 1000000;
    FillBag(FirstIngredient, IngredientCodes);
    Window = std::make_unique<TItem_Exchange>(Recipes());
    Window->FFilter = true;
    Window->FShown.clear();
    Window->RebuildList();
    std::vector<uint16_t> shown;
    for (const TExchangeRecipe* r : Window->FShown) shown.push_back(r->Id);
    // Both ways give the same list, and a list neither empty nor whole.
    if (shown != PlainList(Window->FRecipes) || shown.empty() || shown.size() == size_t(RecipeCount)) std::abort();
  }
  ~ExchangeSetUp() {
    Window.reset();
    OwnRole.reset();
  }
};

void ExchangeRebuildList(benchmark::State& State) {
  ExchangeSetUp s;
  FrameSamples samples(Samples);
  samples.Run(State, [&] {
    samples.Time([&] {
      s.Window->FShown.clear();
      s.Window->RebuildList();
    });
  });
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(ExchangeRebuildList)->Name("Exchange/RebuildList")->Unit(benchmark::kMicrosecond);

void ExchangePerIngredientScan(benchmark::State& State) {
  ExchangeSetUp s;
  FrameSamples samples(Samples);
  samples.Run(State, [&] {
    samples.Time([&] { benchmark::DoNotOptimize(PlainList(s.Window->FRecipes)); });
  });
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(ExchangePerIngredientScan)->Name("Exchange/PerIngredientScan")->Unit(benchmark::kMicrosecond);

void CardWindowFrame(benchmark::State& State) {
  ScopedDataFolder data;
  ScopedItemTable table;
  LoadedFonts fonts;
  ItemRows();
  Surface frame(800, 600);
  BackSurface = &frame;
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  StageCtrl = std::make_unique<Twb_StageCtrl>();
  OwnRole = std::make_unique<Twb_Role>();
  FillBag(16101, 59);
  std::vector<TCardSetEntry> sets(400);
  for (size_t i = 0; i < sets.size(); ++i) {
    sets[i].SetId = uint16_t(i + 1);
    sets[i].Name = "set" + std::to_string(i);
    for (size_t s = 0; s < 14; ++s) sets[i].Cards[s] = uint16_t(16101 + (i + s) % 59);
    for (int32_t s = 1; s <= 14; s += 1 + int32_t(i % 3)) StageCtrl->SetFlagB(int32_t(i) * 16 + s, true);
  }
  std::vector<TCardBonusRecord> bonuses(50);
  for (size_t i = 0; i < bonuses.size(); ++i) {
    bonuses[i].Sets = uint16_t(i * 8);
    bonuses[i].Attribute1 = uint8_t(1 + i % 23);
    bonuses[i].Value1 = 5;
  }
  CardSystem = std::make_unique<TCard_System>(std::move(sets), std::move(bonuses));
  MenuHandler->AddForm(CardSystem.get());
  CardSystem->SetVisible(true);
  MenuHandler->FMouseX = 400;
  MenuHandler->FMouseY = 300;
  FrameSamples samples(Samples);
  samples.Run(State, [&] {
    samples.Time([&] {
      MenuHandler->BeginFrame();
      MenuHandler->Paint();
    });
  });
  State.SetItemsProcessed(State.iterations());
  MenuHandler->RemoveForm(CardSystem.get());
  CardSystem.reset();
  OwnRole.reset();
  StageCtrl.reset();
  MenuHandler.reset();
  BackSurface = nullptr;
}
BENCHMARK(CardWindowFrame)->Name("CardWindow/Frame")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
