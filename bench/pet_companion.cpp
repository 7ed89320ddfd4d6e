// The companions at their most: 2,800 pets walking beside their men ticked
// once (against the 0.3 ms that are 1.5 % of the 20 ms main tick), and one
// wandering step of a pet that is away, on the 51 x 39 ground grid with 30 %
// of its cells blocked (against 30 us).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "world/pets.h"
#include "platform/random.h"
#include "platform/rect.h"
#include "platform/tick_clock.h"
#include "scene/Mirt_Draw.h"
#include "scene/wb_scene.h"
#include "testkit/blocked_cells.h"
#include "world/wb_man.h"

namespace {

constexpr int Pets = 2800;

struct World {
  World() {
    wb_Mans = std::make_unique<Twb_ManManager>();
    for (int i = 0; i < Pets; ++i) {
      Twb_Man* man = wb_Mans->GetMan(wb_Mans->AddMan(5000 + i));
      man->FPosX = 100 + i % 700;
      man->FPosY = 100 + i / 7;
      AttachManPet(*man, 52001 + i % 19, "Q");
      Men.push_back(man);
    }
  }
  ~World() { wb_Mans.reset(); }
  // Every pet sets off toward a point 300 pixels away.
  void Walk() {
    for (Twb_Man* man : Men) man->FPet->FollowTo(man->FPosX + 300, man->FPosY + 200);
  }
  std::vector<Twb_Man*> Men;
};

void TickWalkingPets(benchmark::State& State) {
  World world;
  TickClock = 1000;
  world.Walk();
  for (auto _ : State) {
    TickClock += 20;
    for (Twb_Man* man : world.Men) man->FPet->Tick();
    State.PauseTiming();
    if (TickClock % 2000 == 0) world.Walk();
    State.ResumeTiming();
  }
  State.SetItemsProcessed(State.iterations() * Pets);
}
BENCHMARK(TickWalkingPets)->Unit(benchmark::kMicrosecond);

void WanderStep(benchmark::State& State) {
  // 51 x 39 cells of view on an 18 x 14 tile ground, 30 % of them blocked.
  std::vector<TPoint> blocked;
  RandSeed = 7;
  for (int32_t c = 0; c < 54; ++c)
    for (int32_t r = 0; r < 42; ++r)
      if (Random(10) < 3) blocked.push_back({c, r});
  InstallBlockedCellGround(18, 14, blocked);
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  wb_Mans = std::make_unique<Twb_ManManager>();
  Twb_Man* man = wb_Mans->GetMan(wb_Mans->AddMan(1));
  AttachManPet(*man, 52001, "Q");
  Ttul_Pet& pet = *man->FPet;
  for (auto _ : State) {
    // Cell (12, 12) of the view, heading left onto the next cells.
    pet.FPosX = 200;
    pet.FPosY = 200;
    pet.FLost = 0;
    pet.FDirection = 2;
    pet.WanderStep(0, 0);
    benchmark::DoNotOptimize(pet.FDestX);
  }
  wb_Mans.reset();
  SceneCtrl.reset();
  MirtDraw.reset();
}
BENCHMARK(WanderStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
