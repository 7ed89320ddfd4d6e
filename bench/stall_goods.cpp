// The buying stall's goods list built from a full item table of 30,000
// rows (BuildGoods; target 3 ms, 15 % of the 20 ms tick), against the
// reference that tries every code against the ranges one by one; both
// lists are compared first. Items are item rows, "median_us" and "p99_us"
// the median and 99th percentile of one build.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "housing/home_handle.h"
#include "housing/house_windows.h"
#include "platform/gb_text.h"
#include "shell/tables/item_table.h"
#include "testkit/scoped_item_table.h"
#include "frame_samples.h"

namespace {

constexpr uint16_t Rows = 30000;

// Rows of codes spread over 10001..59999 with all trade classes and names
// with and without the cut marks.
void FillTable() {
  static const char* const kNames[] = {"青锋剑", "(旧)布衣", "a_b金创药", "短刀)", "一二三四五六七八"};
  for (uint16_t r = 1; r <= Rows; ++r) {
    TItemRecord& item = ItemTable[r];
    item = TItemRecord{};
    item.Code = uint16_t(10001 + (r * 7919u) % 50000);
    item.UseType = uint8_t(r % 4);
    item.Price = r;
    item.Name.Assign(GB(kNames[r % 5]));
  }
  ItemRowCount = Rows;
}

bool InRangesOneByOne(uint16_t Code) {
  for (const TItemCodeRange& range : FBuyableItemCodes)
    if (Code >= range.From && Code <= range.To) return true;
  return false;
}

// The reference: the codes the plain range test admits, in table order.
std::vector<uint16_t> ReferenceCodes() {
  std::vector<uint16_t> codes;
  for (uint16_t r = 1; r <= ItemRowCount && codes.size() < size_t(Tpelk_RegraterForm::MaxGoods); ++r) {
    const TItemRecord& item = ItemTable[r];
    if (InRangesOneByOne(item.Code) && (item.UseType == 1 || item.UseType == 2)) codes.push_back(item.Code);
  }
  return codes;
}

void BuildGoods(benchmark::State& State) {
  ScopedItemTable saved;
  FillTable();
  Tpelk_RegraterForm stall;
  stall.BuildGoods();
  std::vector<uint16_t> built;
  for (const Rpelk_RegraterGoods& g : stall.Goods) built.push_back(g.ItemCode);
  if (built != ReferenceCodes() || built.empty()) {
    State.SkipWithError("the goods list differs from the range-by-range reference");
    return;
  }
  FrameSamples samples(200);
  samples.Run(State, [&] { samples.Time([&] { stall.BuildGoods(); }); });
  State.SetItemsProcessed(State.iterations() * Rows);
}

void ReferenceBuild(benchmark::State& State) {
  ScopedItemTable saved;
  FillTable();
  FrameSamples samples(50);
  samples.Run(State, [&] {
    samples.Time([&] {
      std::vector<uint16_t> codes = ReferenceCodes();
      benchmark::DoNotOptimize(codes.data());
    });
  });
  State.SetItemsProcessed(State.iterations() * Rows);
}

}  // namespace

BENCHMARK(BuildGoods);
BENCHMARK(ReferenceBuild);

BENCHMARK_MAIN();
