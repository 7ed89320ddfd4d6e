// The item information panel built for one item after another, as list
// hovers rebuild it every frame: a mix of a weapon with an art and a skill
// requirement, medicines with attribute lines, a goods item with its sale
// price, a poison, an item with a price given by a shop and the personal
// weapons of both groups (target at most 20 us a build). Items are builds,
// "median_us" and "p99_us" the median and 99th percentile of one build over
// 4,000 builds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/wb_db.h"
#include "items/wb_iteminfo.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "testkit/data_folder.h"
#include "frame_samples.h"

namespace {

constexpr size_t Samples = 4000;

struct THover {
  uint16_t Code, Durability;
  uint8_t Charges;
  int32_t Price;
};

TItemRecord& Row(uint16_t Row, uint16_t Code, uint8_t Kind, const char* Name) {
  TItemRecord& r = ItemTable[Row];
  r = TItemRecord{};
  r.Code = Code;
  r.Kind = Kind;
  r.Name.Assign(GB(Name));
  r.Description.Assign(GB("一段说明文字，说明这件物品的来历和用途"));
  r.Weight = 12;
  ItemCodeMap[Code] = Row;
  return r;
}

void ShowItemInfoMix(benchmark::State& State) {
  ScopedDataFolder data;
  OwnRole = std::make_unique<Twb_Role>();
  TItemRecord& sword = Row(1, 11001, 1, "青锋剑");
  sword.Attr1Kind = 44, sword.Attr1Value = 30;
  sword.Attr2Kind = 30, sword.Attr2Value = -3;
  sword.ReqArt = 1001, sword.ReqArtLevel = 20;
  sword.ReqBasicSkill = 51, sword.ReqBasicSkillMin = 40;
  TItemRecord& pill = Row(2, 31001, 20, "金创药");
  pill.Attr1Kind = 22, pill.Attr1Value = 100;
  pill.Attr2Kind = 6205, pill.Attr2Value = 2;
  TItemRecord& goods = Row(3, 47001, 51, "丝绸");
  goods.Price = 100, goods.FullCharges = 10;
  Row(4, 36001, 32, "蛇毒");
  TItemRecord& book = Row(5, 57001, 30, "武功秘籍");
  book.ReqBasicSkill = 170, book.ReqBasicSkillMin = 5;
  Row(6, 11180, 1, "家传宝刀");
  Row(7, 15901, 5, "随身刀");
  ItemRowCount = 7;
  const THover hovers[] = {{11001, 300, 0, -1}, {31001, 0, 1, -1}, {47001, 0, 5, -1}, {36001, 0, 0, -1},
                           {57001, 0, 0, 500},  {11180, 7, 0, -1}, {15901, 0, 0, -1}};
  auto panel = std::make_unique<Twb_ItemInfoForm>();

  FrameSamples samples(Samples);
  size_t next = 0;
  const auto build = [&] {
    const THover& h = hovers[next++ % std::size(hovers)];
    samples.Time([&] { panel->ShowItemInfo(h.Code, h.Durability, h.Charges, 300, 200, h.Price); });
    benchmark::DoNotOptimize(panel->FText.data());
  };
  samples.Run(State, build);
  State.SetItemsProcessed(State.iterations());

  panel.reset();
  OwnRole.reset();
  std::fill(std::begin(ItemTable), std::begin(ItemTable) + 8, TItemRecord{});
  std::fill(std::begin(ItemCodeMap), std::end(ItemCodeMap), uint16_t{0});
  ItemRowCount = 0;
}

}  // namespace

BENCHMARK(ShowItemInfoMix)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
