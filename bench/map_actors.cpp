// The map's actors at their most: 2,800 men, each with a pet, four walking
// followers and a free horse (16,800 actor ticks), ticked once, against the
// 1 ms that is 5 % of the 20 ms main tick. The followers and the horse walk
// their formation places on the open map without a ground (no free-cell
// search).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "world/pets.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "world/wb_man.h"

namespace {

constexpr int Men = 2800;

struct World {
  World() {
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    wb_Mans = std::make_unique<Twb_ManManager>();
    for (int i = 0; i < Men; ++i) {
      Twb_Man* man = wb_Mans->GetMan(wb_Mans->AddMan(5000 + i));
      man->FPosX = 100 + i % 700;
      man->FPosY = 100 + i / 7;
      AttachManPet(*man, 52001 + i % 19, "Q");
      man->SetFollower(47037 + i % 24);
      man->SetMercenary(43001 + i % 10, "M");
      man->SetFollower3(38041);
      man->SetFollower4(59000);
      man->SetHorse(i % 6);
      List.push_back(man);
    }
  }
  ~World() {
    wb_Mans.reset();
    SceneCtrl.reset();
  }
  // Every man's companions set off toward a point 300 pixels away.
  void Walk() {
    for (Twb_Man* man : List) {
      const int32_t x = man->FPosX + 300, y = man->FPosY + 200;
      for (Twb_Car* f : {man->FFollower.get(), man->FMercenary.get(), man->FFollower3.get(), man->FFollower4.get()})
        f->FollowTo(x, y);
      man->FPet->FollowTo(x, y);
      man->FHorse->FollowTo(x, y);
    }
  }
  std::vector<Twb_Man*> List;
};

void TickMapActors(benchmark::State& State) {
  World world;
  TickClock = 1000;
  world.Walk();
  for (auto _ : State) {
    TickClock += 20;
    for (Twb_Man* man : world.List) {
      for (Twb_Car* f : {man->FFollower.get(), man->FMercenary.get(), man->FFollower3.get(), man->FFollower4.get()})
        f->Tick();
      man->FPet->Tick();
      man->FHorse->Tick();
    }
    State.PauseTiming();
    if (TickClock % 2000 == 0) world.Walk();
    State.ResumeTiming();
  }
  State.SetItemsProcessed(State.iterations() * Men * 6);
}
BENCHMARK(TickMapActors)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
