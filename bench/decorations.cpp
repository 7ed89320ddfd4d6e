// The scene's decorations once a frame: 5,000 firework particles stepped and
// drawn on the frame surface, and 700 weather elements (the thickest rain)
// moved and drawn into the colour buffer. Beside each, the plain loop over
// a vector of the same records doing the same arithmetic and the same
// blits. Items are particles or elements. The 20 ms tick holds update and
// drawing of both many times over.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/random.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "scene/B_Weather.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_particles.h"
#include "scene/wb_scene.h"
#include "testkit/data_folder.h"
#include "testkit/ground_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_cache_fixtures.h"
#include "ui/wb_menu_type.h"

namespace {

constexpr int32_t ViewLeft = 1000, ViewTop = 400;
constexpr uint32_t ShowStart = 1000000;

// A spark sheet (20 frames of 12 pixels, 13 rows of 14) or the flash strip
// (8 frames of 36) with a pattern and holes.
std::string Sheet(int32_t W, int32_t H, uint16_t Seed) { return BuildCachePicEntry(W, H, PatternPixels(W, H, Seed, true)); }

// The data folder with the spark sheets, the flash strip and the rain, the
// picture cache, the scene and its two pictures.
struct TStage {
  TStage() {
    ArchiveEntries menu;
    for (const char* name : {"cfb001", "cfb003", "cfb004", "cfb005", "cfb006"})
      menu.emplace_back(name, Sheet(240, 182, uint16_t(name[5])));
    menu.emplace_back("cfb002", Sheet(288, 36, 2));
    WriteDataArchive("pic\\menu.mrg", menu);
    MrgWriter rain;
    for (int32_t i = 1; i <= 5; ++i)
      rain.Add("rain" + std::to_string(i), BuildPic8FromPixels(2, 6 + 2 * i, std::vector<uint16_t>(size_t(2 * (6 + 2 * i)), 0x7BEF)));
    for (int32_t j = 11; j <= 13; ++j)
      rain.Add("rain" + std::to_string(j), BuildPic8FromPixels(6, 3, std::vector<uint16_t>(18, 0xFFFF)));
    rain.Write(Data.Path() + "pic\\ItemNpc3.mrg");
    CachePicDB = std::make_unique<Twb_CachePicDB>(DataFolder + "pic\\menu.mrg");
    BackSurface = &Frame;
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    SceneCtrl->FMapNo = 2000;
    MapCtrl = std::make_unique<Twb_MapCtrl>();
    MapCtrl->FViewLeft = ViewLeft;
    MapCtrl->FViewTop = ViewTop;
  }
  ~TStage() {
    WeatherManager.reset();
    MapCtrl.reset();
    SceneCtrl.reset();
    BackBuffer.reset();
    BackSurface = nullptr;
    CachePicDB.reset();
  }
  ScopedDataFolder Data;
  Surface Frame{800, 600};
};

TStage& Stage() {
  static TStage stage;
  return stage;
}

// A show of 80 shells in the view, run until 5,000 particles fly; the clock
// then swings between two times 10 ms apart, which keeps the count there.
std::unique_ptr<TParticleSystem> FullShow() {
  Stage();
  RandSeed = 12345;
  TickClock = ShowStart;
  auto ps = std::make_unique<TParticleSystem>();
  for (int32_t k = 0; k < 10; ++k) ps->AddFireworkBurst(ViewLeft + 400, ViewTop + 500, 8, 1);
  while (ps->FCount < TParticleSystem::MaxParticles && TickClock < ShowStart + 60000) {
    TickClock += 20;
    ps->Update();
  }
  return ps;
}

void ParticleUpdate(benchmark::State& State) {
  auto ps = FullShow();
  const uint32_t t = TickClock;
  int64_t n = 0;
  for (auto _ : State) {
    TickClock = t + uint32_t(10 * (n++ & 1));
    ps->Update();
  }
  State.SetItemsProcessed(State.iterations() * ps->FCount);
  State.counters["particles"] = ps->FCount;
}
BENCHMARK(ParticleUpdate);

// The plain loop: every spark of a vector moved by the same formulas.
void ParticleUpdatePlain(benchmark::State& State) {
  auto ps = FullShow();
  std::vector<TParticle> list = ps->List();
  const double t0 = ParticleTime();
  int64_t n = 0;
  for (auto _ : State) {
    const double T = t0 + double(n++ & 1);
    int32_t alive = 0;
    for (TParticle& p : list) {
      if (p.State < 1 || p.State > 4) continue;
      const double dt = T - p.Time0;
      p.Age = 0.1 * dt;
      for (size_t a = 0; a < 3; ++a) p.Pos[a] = p.Pos0[a] + p.Vel[a] * dt;
      p.Pos[2] += 0.004 * dt * dt;
      alive += p.Pos[2] <= -100 && p.Age <= 20;
    }
    benchmark::DoNotOptimize(alive);
  }
  State.SetItemsProcessed(State.iterations() * int64_t(list.size()));
}
BENCHMARK(ParticleUpdatePlain);

void ParticlePaint(benchmark::State& State) {
  auto ps = FullShow();
  for (auto _ : State) ps->Paint(ViewLeft, ViewTop);
  State.SetItemsProcessed(State.iterations() * ps->FCount);
  benchmark::DoNotOptimize(Stage().Frame.Pixel(400, 300));
}
BENCHMARK(ParticlePaint);

// The plain loop: each particle's rectangle of its decoded sheet blitted onto
// the locked frame, the sheets held in vectors.
void ParticlePaintPlain(benchmark::State& State) {
  auto ps = FullShow();
  const std::vector<TParticle> list = ps->List();
  Twb_MrgFile archive(DataFolder + "pic\\menu.mrg");
  struct TSheet {
    int32_t W = 0, H = 0;
    std::vector<uint16_t> Pixels;
  } sheets[10];
  const char* names[10] = {"cfb001", "cfb003", "cfb004", "cfb005", "cfb006",
                           "cfb002", "cfb002", "cfb002", "cfb002", "cfb002"};
  for (int32_t k = 0; k < 10; ++k) {
    const int32_t e = archive.IndexOf(names[k]);
    std::vector<uint8_t> bytes(size_t(archive.GetSize(e)));
    archive.ReadEntry(e, bytes.data());
    std::memcpy(&sheets[k].W, bytes.data(), 4);
    std::memcpy(&sheets[k].H, bytes.data() + 4, 4);
    sheets[k].Pixels.resize(size_t(sheets[k].W * sheets[k].H));
    std::memcpy(sheets[k].Pixels.data(), bytes.data() + 12, sheets[k].Pixels.size() * 2);
  }
  Surface& frame = Stage().Frame;
  const double T = ParticleTime();
  for (auto _ : State) {
    const SurfaceLock lock = frame.Lock();
    for (const TParticle& p : list) {
      TParticleDraw d;
      if (p.State >= 1 && p.State <= 4) {
        const int32_t f = std::min(int32_t(p.Age), 19), size = p.SparkStyle == 3 || p.SparkStyle == 5 ? 14 : 12;
        d = {p.SparkStyle - 1, int32_t(std::nearbyint(p.Pos[0])) - ViewLeft - 6,
             int32_t(std::nearbyint(0.5 * p.Pos[1] + 0.866 * p.Pos[2])) - ViewTop - 6, 12 * f, p.Style * size, 12, size};
      } else if (p.State == 6) {
        d = {5 + p.Style - 1, int32_t(std::nearbyint(p.Pos[0])) - ViewLeft - 18,
             int32_t(std::nearbyint(0.5 * p.Pos[1] + 0.866 * p.Pos[2])) - ViewTop - 18,
             36 * (int32_t(std::nearbyint((T - p.Age) / 15)) % 8), 0, 36, 36};
      } else {
        continue;
      }
      const TSheet& s = sheets[d.Picture];
      BlitPictureRect(s.Pixels.data(), s.W, s.H, s.W * 2,
                      TRect{d.SrcLeft, d.SrcTop, d.SrcLeft + d.SrcWidth, d.SrcTop + d.SrcHeight}, lock.Bits, 800,
                      600, lock.Pitch, d.X, d.Y, true, false);
    }
    frame.Unlock();
  }
  State.SetItemsProcessed(State.iterations() * int64_t(list.size()));
  benchmark::DoNotOptimize(frame.Pixel(400, 300));
}
BENCHMARK(ParticlePaintPlain);

// The thickest rain: 700 elements, their clock cycling through their fall.
void Rain() {
  Stage();
  TickClock = ShowStart;
  WeatherManager = std::make_unique<TB_WeatherManager>();
  WeatherManager->SetWeather(3, 3);
}
uint32_t RainTime(int64_t Frame) { return ShowStart + uint32_t(20 * (Frame % 8)); }

void WeatherPaint(benchmark::State& State) {
  Rain();
  int64_t frame = 0;
  for (auto _ : State) {
    TickClock = RainTime(frame++);
    WeatherManager->Paint();
  }
  State.SetItemsProcessed(State.iterations() * int64_t(WeatherManager->FElements.size()));
  State.counters["elements"] = double(WeatherManager->FElements.size());
}
BENCHMARK(WeatherPaint);

// The plain loop: the same elements of a vector moved by their cycle and
// drawn with their pictures.
void WeatherPaintPlain(benchmark::State& State) {
  Rain();
  std::vector<TB_WeatherElement> elements = WeatherManager->FElements;
  const auto& pictures = WeatherManager->FPictures;
  int64_t frame = 0;
  for (auto _ : State) {
    const uint32_t now = RainTime(frame++);
    for (TB_WeatherElement& e : elements) {
      const double t = double(now - e.FStartTime) / e.FCycleTime;
      e.FX = e.FBaseX + int32_t(std::nearbyint(e.FSway));
      e.FY = e.FBaseY + int32_t(std::nearbyint(e.FFall * t));
      BackBuffer->Draw(e.FX - ViewLeft, e.FY - ViewTop, *pictures[e.FRow][e.FFrame], true);
    }
  }
  State.SetItemsProcessed(State.iterations() * int64_t(elements.size()));
}
BENCHMARK(WeatherPaintPlain);

}  // namespace

BENCHMARK_MAIN();
