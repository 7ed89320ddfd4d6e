// The sea-zone editor's hot paths: the placement check of a turret fortress
// that the cursor runs every frame, inserting a facility into 1000 ordered
// ones, loading a list of 1000, and the feeding form's grid refilled from a
// full bag 4 every frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "role/wb_role.h"
#include "scene/Mirt_Draw.h"
#include "scene/wb_mapctrl.h"
#include "testkit/seazone_bodies.h"
#include "travel/seazone.h"
#include "travel/seazone_beast.h"

namespace {

using namespace SeaZoneBodies;

struct TSea {
  TSea() {
    MapCtrl = std::make_unique<Twb_MapCtrl>();
    MapCtrl->FViewLeft = 6900;
    MapCtrl->FViewTop = 3700;
    MirtDraw = std::make_unique<TMirt_Draw>();
    MakeSeaPatch(*MirtDraw);
  }
  ~TSea() {
    MirtDraw.reset();
    MapCtrl.reset();
  }
};

// 1000 small mines on the water below the island, 20 pixels apart.
std::vector<Facility> Mines() {
  std::vector<Facility> list;
  for (int32_t i = 0; i < 1000; ++i) list.push_back({60, uint16_t(400 + 48 * (i % 200)), uint16_t(6000 + 48 * (i / 200)), 100});
  return list;
}

void CursorCheckOfAFortress(benchmark::State& State) {
  TSea sea;
  TLMT_SeaZoneEdit editor;
  editor.FTool = 4;
  editor.FPlacing = true;
  for (auto _ : State) benchmark::DoNotOptimize(editor.CanPlace(400, 400));
}
BENCHMARK(CursorCheckOfAFortress);

void InsertIntoAThousand(benchmark::State& State) {
  TSea sea;
  TLMT_SeaZoneEdit editor;
  editor.LoadElements(FacilityList(Mines()));
  editor.FItems.pop_back();
  for (auto _ : State) {
    editor.FTool = 3;
    editor.CanPlace(100, 2400);
    editor.AddElement();
    State.PauseTiming();
    editor.FItems.erase(editor.FItems.begin() + 500);
    State.ResumeTiming();
  }
}
BENCHMARK(InsertIntoAThousand);

void LoadAThousand(benchmark::State& State) {
  TSea sea;
  const std::string list = FacilityList(Mines());
  for (auto _ : State) {
    TLMT_SeaZoneEdit editor;
    editor.LoadElements(list);
    benchmark::DoNotOptimize(editor.FItems.data());
  }
}
BENCHMARK(LoadAThousand);

void FeedingGridFromAFullBag(benchmark::State& State) {
  OwnRole = std::make_unique<Twb_Role>();
  for (int32_t i = 0; i < Twb_Role::BagPlaces; ++i) OwnRole->FBag4[i] = TBagSlot{int16_t(59001 + i % 96), 1, 0, 1, 0, 0};
  OwnRole->FBagTop[3] = Twb_Role::BagPlaces;
  {
    TLMT_FeedStBeastForm form;
    for (auto _ : State) form.RefillGrid();
  }
  OwnRole.reset();
}
BENCHMARK(FeedingGridFromAFullBag);

}  // namespace

BENCHMARK_MAIN();
