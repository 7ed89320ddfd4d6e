// The errand window's town shop, filled on every change to the buy mode.
//  - PetShop/Fill: the shop list from a 30,000-row item table, each row's
//    code tested against the whitelist through its bit set, as the window
//    does. Items are item rows scanned.
//  - PetShop/RangeScan: the plain form, each code tested against the
//    whitelist's ranges one by one; the same list. Items are item rows.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "pets/pet_bag_windows.h"
#include "shell/tables/item_table.h"

namespace {

// 30,000 rows of codes 1000 upward, classes 1, 2 and 3 in turn: the whitelist
// matches from code 11001 on, and the shop fills near the table's end.
struct ItemRowsFixture {
  ItemRowsFixture() {
    for (int32_t row = 1; row < ItemTableRows; ++row) {
      TItemRecord& r = ItemTable[row];
      r = TItemRecord{};
      r.Code = uint16_t(1000 + row);
      r.UseType = uint8_t(1 + row % 3);
      r.Price = row;
      r.FullCharges = 1;
    }
    ItemRowCount = uint16_t(ItemTableRows - 1);
    std::vector<TPetErrandEntry> fast, plain;
    FillPetShop(fast, Tzov_PetLifeSkillForm::ShopCapacity);
    FillPetShopByRanges(plain, Tzov_PetLifeSkillForm::ShopCapacity);
    bool same = fast.size() == plain.size();
    for (size_t i = 0; same && i < fast.size(); ++i) same = fast[i].Code == plain[i].Code && fast[i].Price == plain[i].Price;
    if (!same) {
      std::fprintf(stderr, "the fast shop differs from the range scan\n");
      std::abort();
    }
  }
};

const ItemRowsFixture& Rows() {
  static const ItemRowsFixture rows;
  return rows;
}

template <void (*Fill)(std::vector<TPetErrandEntry>&, size_t)>
void BM_PetShop(benchmark::State& State) {
  Rows();
  std::vector<TPetErrandEntry> shop;
  shop.reserve(Tzov_PetLifeSkillForm::ShopCapacity);
  for (auto _ : State) {
    Fill(shop, Tzov_PetLifeSkillForm::ShopCapacity);
    benchmark::DoNotOptimize(shop.data());
  }
  State.SetItemsProcessed(State.iterations() * int64_t(ItemRowCount));
}

}  // namespace

BENCHMARK(BM_PetShop<FillPetShop>)->Name("PetShop/Fill");
BENCHMARK(BM_PetShop<FillPetShopByRanges>)->Name("PetShop/RangeScan");

BENCHMARK_MAIN();
