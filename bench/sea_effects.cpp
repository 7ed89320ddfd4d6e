// The sea's weather and flames at their fullest: 15 rain tiles and the 28
// deck flames with their glows in one frame (against 2 ms, a tenth of the
// 20 ms tick), with the plain reference kernels beside the fast ones (the
// same pixels, checked before timing); and the facilities of a list of 1000
// batteries built (against 5 ms), their numbers sharing one digit strip.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/mmxutil_kernels.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "frame/wb_commandform.h"
#include "platform/files.h"
#include "platform/tick_clock.h"
#include "testkit/ground_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/seazone_bodies.h"
#include "travel/seazone.h"
#include "travel/ships.h"

namespace {

// Frames of Width x Height one under the other, rings of colour with keyed
// gaps so that the rows are not all one run.
std::string Strip(int32_t Width, int32_t Height, int32_t Frames) {
  std::vector<uint16_t> pixels(size_t(Width) * size_t(Height * Frames));
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint16_t((i % 7) ? 0x0841 * (i % 5 + 1) : 0);
  return BuildPic8FromPixels(Width, Height * Frames, pixels);
}

struct SeaWeather {
  SeaWeather() {
    Files::ForceDirectories(DataFolder + "pic");
    MrgWriter effects;
    effects.Add("Ammu02", Strip(230, 210, 12));
    effects.Add("Ammu03", Strip(250, 210, 16));
    for (int k = 1; k <= 5; ++k) effects.Add("rain0" + std::to_string(k), Strip(300, 100, 1));
    effects.Write(DataFolder + "pic\\DorvShip.mrg");
    MrgWriter digits;
    digits.Add("613", Strip(15, 180, 1));
    digits.Write(DataFolder + "pic\\FlashPic02.mrg");
    TickClock = 100000;
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
    LightMap = std::make_unique<Twb_PlainPic>();
    LightMap->SetSize(800, 600);
    CommandForm = std::make_unique<Twb_CommandForm>();
    BoatManager = std::make_unique<TDorv_BoatManager>();
    TDorv_BoatManager& m = *BoatManager;
    m.StartSeaRain();
    for (int32_t i = 0; i < TDorv_BoatManager::MaxDeckFires; ++i)
      m.AddDeckFire(918, uint8_t(1 + i % 2), (i % 7) * 110 - 60, (i / 7) * 130 - 40);
    m.OwnShipDamaged = 1;
  }
  ~SeaWeather() {
    BoatManager.reset();
    CommandForm.reset();
    LightMap.reset();
    BackBuffer.reset();
  }
  // One frame of rain and flames on a cleared picture and light map.
  static void Frame() {
    std::memset(BackBuffer->Bits, 0, size_t(BackBuffer->Pitch) * 600);
    std::memset(LightMap->Bits, 0, size_t(LightMap->Pitch) * 600);
    BoatManager->DrawEffects(0, 0);
    BoatManager->DrawDeckFires(0, 0);
  }
  static std::vector<uint16_t> Pixels() {
    std::vector<uint16_t> out;
    for (const Twb_PlainPic* p : {BackBuffer.get(), LightMap.get()})
      for (int32_t y = 0; y < 600; ++y) out.insert(out.end(), p->ScanLine(y), p->ScanLine(y) + 800);
    return out;
  }
};

// Arg 0: the plain reference kernels; 1: the processor's best.
void RainAndFlamesFrame(benchmark::State& State) {
  SeaWeather weather;
  const TRowKernels& before = UseRowKernels(&ReferenceRowKernels());
  SeaWeather::Frame();
  const std::vector<uint16_t> reference = SeaWeather::Pixels();
  UseRowKernels(State.range(0) == 0 ? &ReferenceRowKernels() : nullptr);
  SeaWeather::Frame();
  if (SeaWeather::Pixels() != reference) State.SkipWithError("the kernels' pixels differ from the reference's");
  State.SetLabel(ActiveRowKernels().Name);
  for (auto _ : State) {
    SeaWeather::Frame();
    benchmark::DoNotOptimize(BackBuffer->Bits);
    benchmark::ClobberMemory();
  }
  UseRowKernels(&before);
  State.SetItemsProcessed(int64_t(State.iterations()));
}
BENCHMARK(RainAndFlamesFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A list of 1000 batteries, read into facilities with their numbers.
void LoadThousandBatteries(benchmark::State& State) {
  SeaWeather weather;
  std::vector<SeaZoneBodies::Facility> list;
  for (int32_t i = 0; i < 1000; ++i)
    list.push_back({40, uint16_t(4000 + (i % 50) * 100), uint16_t(3000 + (i / 50) * 100), 2000});
  const std::string bytes = SeaZoneBodies::FacilityList(list);
  for (auto _ : State) {
    LoadSeaZoneFacilities(bytes);
    benchmark::DoNotOptimize(BoatManager->Facilities[999].get());
  }
  State.counters["facilities"] = double(BoatManager->FacilityCount);
  State.SetItemsProcessed(int64_t(State.iterations()) * 1000);
}
BENCHMARK(LoadThousandBatteries)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
