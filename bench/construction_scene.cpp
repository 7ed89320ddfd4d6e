// The ship construction scene at its fullest, per frame: Scene/Draw puts the
// opaque 800 x 600 background and 40 part pictures (four builders with
// their figures, twelve hull positions, both rows, seven stock slots) into
// the back buffer; Scene/DrawAndPanel adds the parts panel with its four
// progress bars, its buttons and a stock hint under the mouse. Items are
// frames. Target: both well under 2 % of the 20 ms tick (400 us a frame).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "role/wb_role.h"
#include "testkit/ship_files.h"
#include "testkit/toolkit_harness.h"
#include "travel/shipyard.h"
#include "ui/wb_menu_type.h"

namespace {

struct Construction {
  ToolkitHarness H;
  Construction() {
    std::vector<uint16_t> codes;
    for (uint16_t c = 10; c <= 60; ++c) codes.push_back(c);
    codes.push_back(150);
    WriteConstructionArchive(codes);
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = 77;
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
    BuildShip = std::make_unique<TDorv_BuildShip>();
    BuildShip->OwnerId = 77;
    std::vector<std::array<uint8_t, 3>> hull;
    for (uint8_t p = 1; p <= 42; ++p)
      if (p != 13) hull.push_back({p, uint8_t(p == 2 ? 150 : 10 + p), 80});
    BuildShip->HandleMessage(ConstructionEnterBody(5, 6, "Bench", hull));
    std::vector<std::pair<uint8_t, uint8_t>> stock;
    for (uint8_t g = 1; g <= 7; ++g) stock.push_back({uint8_t(10 * g), 50});
    BuildShip->HandleMessage(ConstructionStockBody(stock));
    for (uint8_t a = 1; a <= 4; ++a) BuildShip->HandleMessage(ConstructionBuilderBody(77, a, uint8_t(20 + a)));
    H.Advance(30000);
    BuildShip->Tick();
    BuildShip->SelectedSlot = 2;
  }
  ~Construction() {
    if (BuildStock && MenuHandler) MenuHandler->RemoveForm(BuildStock.get());
    BuildStock.reset();
    BuildShip.reset();
    BackBuffer.reset();
    OwnRole.reset();
  }
};

Construction& C() {
  static Construction c;
  return c;
}

void BM_SceneDraw(benchmark::State& State) {
  Construction& c = C();
  for (auto _ : State) {
    BuildShip->Draw();
    benchmark::DoNotOptimize(BackBuffer->Bits);
  }
  State.SetItemsProcessed(State.iterations());
  (void)c;
}

void BM_SceneDrawAndPanel(benchmark::State& State) {
  Construction& c = C();
  c.H.Move(190, 560);  // over stock slot 2: its hint
  for (auto _ : State) {
    BuildShip->Draw();
    BuildStock->PaintAndHitTest(*MenuHandler);
    benchmark::DoNotOptimize(BackBuffer->Bits);
  }
  State.SetItemsProcessed(State.iterations());
}

}  // namespace

BENCHMARK(BM_SceneDraw)->Name("Scene/Draw")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneDrawAndPanel)->Name("Scene/DrawAndPanel")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
