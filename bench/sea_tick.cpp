// The sea's per-tick and per-frame work at its fullest: the ship manager's
// tick with 2400 moving player ships, 50 computer ships, 1000 shells in
// flight and 1000 effects (against the 20 ms tick); the hit lists of 100
// landings among 2450 ships; effects made with their frames decoded once
// per kind and shared, beside the plain way of decoding each effect's own;
// a sea frame with 60 large wakes and 200 effects blended.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "quick_run.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/files.h"
#include "platform/tick_clock.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "testkit/ground_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/ship_files.h"
#include "testkit/world_bodies.h"
#include "travel/ships.h"

namespace {

// An effect strip of Frames frames of Width x Height, ringed so that the
// run-length rows are not all one run.
std::string EffectEntry(int32_t Width, int32_t Height, int32_t Frames) {
  std::vector<uint16_t> pixels(size_t(Width) * size_t(Height * Frames));
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint16_t((i % 7) ? 0x0841 * (i % 5) : 0);
  return BuildPic8FromPixels(Width, Height * Frames, pixels);
}

struct SeaWorld {
  SeaWorld() {
    Files::ForceDirectories(DataFolder + "pic");
    MrgWriter wakes;
    for (const char* name : {"AFire1", "AFire2", "BFire1", "BFire2", "CFire1", "CFire2"})
      wakes.Add(name, PlainPictureEntry(270, 224, std::vector<uint16_t>(270 * 224, 0x0421)));
    wakes.Write(DataFolder + "pic\\BWFire.mrg");
    MrgWriter effects;
    effects.Add("Ammu02", EffectEntry(230, 210, 15));
    effects.Add("BigW", EffectEntry(78, 105, 6));
    effects.Write(DataFolder + "pic\\DorvShip.mrg");
    TickClock = 100000;
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    SceneCtrl->FMapNo = 9802;
    MapCtrl = std::make_unique<Twb_MapCtrl>();
    BoatManager = std::make_unique<TDorv_BoatManager>();
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
  }
  ~SeaWorld() {
    BoatManager.reset();
    MapCtrl.reset();
    SceneCtrl.reset();
    BackBuffer.reset();
  }
  static std::string Move(int32_t Id, int32_t X, int32_t Y) {
    return BodyBuilder().I32(Id).U16(30010).U16(30010).U16(0).U16(uint16_t(X)).U16(uint16_t(Y)).U16(12000)
        .U16(9000).U8(5).Text();
  }
  void FillShips() {
    TDorv_BoatManager& m = *BoatManager;
    for (int32_t i = 0; i < TDorv_BoatManager::MaxBoats; ++i) {
      const int32_t x = 100 + (i % 60) * 200, y = 100 + (i / 60) * 200;
      m.AddBoat(i + 1, uint8_t(1 + i % 6), "", x, y, 500, 500);
      m.ApplyShipMove(Move(i + 1, x, y));
    }
    for (int32_t i = 0; i < TDorv_BoatManager::MaxNpcBoats; ++i)
      m.AddNpcBoat(BodyBuilder().I32(100000001 + 10 * i).U16(500).U16(uint16_t(200 + 200 * i)).U16(3000).I32(0).Text());
  }
  void FillShells() {
    TDorv_BoatManager& m = *BoatManager;
    for (int32_t i = 0; i < TDorv_BoatManager::MaxProjectiles; ++i)
      m.AddProjectile(uint32_t(i), uint8_t(1 + i % 6), 30, 1000 + i, 2000, 3000 + i, 2600, 0, 0, 1);
    for (int32_t i = 0; i < TDorv_BoatManager::MaxFires; ++i) m.AddFire(uint32_t(i), 4, 100 + i, 100, 0);
  }
  // The shells start again, so that none lands while it is measured.
  void Relaunch() {
    for (auto& shell : BoatManager->Projectiles)
      if (shell) shell->LaunchTime = TickClock;
  }
};

void SeaTick(benchmark::State& State) {
  SeaWorld world;
  world.FillShips();
  world.FillShells();
  int32_t ticks = 0;
  for (auto _ : State) {
    TickClock += 100;
    BoatManager->Tick();
    if (++ticks % 8 == 0) {
      State.PauseTiming();
      world.Relaunch();
      State.ResumeTiming();
    }
  }
  State.counters["ships"] = double(BoatManager->BoatCount);
  State.counters["shells"] = double(BoatManager->ProjectileCount);
  State.SetItemsProcessed(int64_t(State.iterations()));
}
BENCHMARK(SeaTick)->Unit(benchmark::kMicrosecond);

void HitListsOfAHundredLandings(benchmark::State& State) {
  SeaWorld world;
  world.FillShips();
  size_t bytes = 0;
  for (auto _ : State)
    for (int32_t n = 0; n < 100; ++n) {
      const std::string ids = BoatManager->CollectHitShips(500 + 100 * n, 500 + 80 * n);
      bytes += ids.size();
      benchmark::DoNotOptimize(ids.data());
    }
  State.counters["ids"] = double(bytes / 4) / double(State.iterations());
  State.SetItemsProcessed(int64_t(State.iterations()) * 100);
}
BENCHMARK(HitListsOfAHundredLandings)->Unit(benchmark::kMicrosecond);

// 900 explosions: the manager decodes the kind's frames once and shares
// them.
void EffectsSharingTheirFrames(benchmark::State& State) {
  SeaWorld world;
  for (auto _ : State) {
    for (int32_t i = 0; i < 900; ++i) BoatManager->AddFire(uint32_t(i), 2, i, i, 0);
    State.PauseTiming();
    BoatManager = std::make_unique<TDorv_BoatManager>();
    State.ResumeTiming();
  }
  State.SetItemsProcessed(int64_t(State.iterations()) * 900);
}
BENCHMARK(EffectsSharingTheirFrames)->Unit(benchmark::kMillisecond);

// The plain way: every effect decodes its own frames from the archive (a
// few in the test run, where each decode costs tens of milliseconds).
void EffectsDecodingEach(benchmark::State& State) {
  SeaWorld world;
  std::unique_ptr<Twb_MrgFile> archive = Twb_MrgFile::OpenOptional("pic\\DorvShip.mrg");
  const int32_t effects = QuickRun() ? 9 : 900;
  for (auto _ : State)
    for (int32_t i = 0; i < effects; ++i) {
      std::unique_ptr<Twb_Mem8bit> own = LoadKeyedPicture(archive.get(), "Ammu02");
      if (!own) State.SkipWithError("the effect's frames did not decode");
      benchmark::DoNotOptimize(own.get());
    }
  State.SetItemsProcessed(int64_t(State.iterations()) * effects);
}
BENCHMARK(EffectsDecodingEach)->Unit(benchmark::kMillisecond);

// A sea frame: 60 large ships' wakes and 200 splashes over the view.
void SeaFrameWithWakesAndEffects(benchmark::State& State) {
  SeaWorld world;
  TDorv_BoatManager& m = *BoatManager;
  for (int32_t i = 0; i < 60; ++i) m.AddBoat(i + 1, 5, "", 150 + (i % 10) * 60, 150 + (i / 10) * 70, 500, 500);
  for (int32_t i = 0; i < 200; ++i) m.AddFire(uint32_t(i), 4, (i % 20) * 40, (i / 20) * 50, 0);
  for (auto _ : State) {
    for (int32_t i = 0; i < 60; ++i) m.GetBoat(i)->Paint(0, 0);
    for (auto& fire : m.Fires)
      if (fire) {
        fire->Frame = 0;
        fire->Finished = 0;
      }
    m.DrawFires(0, 0);
    benchmark::DoNotOptimize(BackBuffer->Bits);
  }
  State.SetItemsProcessed(int64_t(State.iterations()));
}
BENCHMARK(SeaFrameWithWakesAndEffects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
