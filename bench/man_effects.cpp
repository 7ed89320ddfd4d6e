// A character's special effects in a frame: 20 characters in view, each
// with a flash effect of 320 x 320 frames (slot 7) and the first aura layer
// of 200 x 200 added onto the 800 x 600 frame through the characters' own
// draw routines. Set 0 runs the plain reference row kernels, 1 the build the
// processor chooses, 2 the SSE2 kernels. Target: at most 2 ms a frame with
// the SSE2 kernels; "median_us" and "p99_us" are the median and 99th
// percentile of one frame over 500 frames. Items are frames.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "engine/mmxutil.h"
#include "engine/mmxutil_kernels.h"
#include "engine/wb_graph.h"
#include "platform/tick_clock.h"
#include "world/wb_man.h"
#include "frame_samples.h"

namespace {

constexpr int Men = 20;

// W x H of soft glow colours, 0 (skipped) in a checker of 8 x 8 blocks.
std::unique_ptr<Twb_Mem8bit> Glow(int32_t W, int32_t H) {
  auto picture = std::make_unique<Twb_Mem8bit>();
  picture->AllocPixels(W, H);
  for (int32_t y = 0; y < H; ++y) {
    TColor565* row = picture->ScanLine(y);
    for (int32_t x = 0; x < W; ++x)
      row[x] = (x / 8 + y / 8) % 4 == 0 ? 0 : TColor565(((x & 31) << 11) | ((y & 63) << 5) | 8);
  }
  return picture;
}

struct Scene {
  Scene() {
    TickClock = 100000;
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
    wb_Mans = std::make_unique<Twb_ManManager>();
    Twb_ManManager::TFlashEffect& flash = wb_Mans->FlashTable[6];
    flash.Picture = Glow(320 * 2, 320);
    flash.FrameCount = 2;
    flash.PlayMode = 1;
    flash.Width = flash.Height = 320;
    flash.Interval = 100;
    for (int i = 0; i < Men; ++i) {
      Twb_Man& man = *wb_Mans->GetMan(wb_Mans->AddMan(5000 + i));
      man.FPosX = 60 + (i % 5) * 170;
      man.FPosY = 150 + (i / 5) * 130;
      man.FFlashEffects[7].Active = 1;
      man.FFlashEffects[7].Tick = TickClock;
      man.FAuraOn = 1;
      man.FAura[0].Picture = Glow(200, 200 * 2);
      man.FAura[2].Tick = TickClock;  // the clock stands: the aura stays on its first step
    }
  }
  ~Scene() {
    wb_Mans.reset();
    BackBuffer.reset();
  }
  void Frame() {
    FillRows800(BackBuffer->Bits, 0x2945, 600);
    for (int i = 0; i < Men; ++i) {
      Twb_Man& man = *wb_Mans->GetMan(wb_Mans->IndexOf(5000 + i));
      man.DrawFlashEffects(0, 0);
      man.DrawAuraEffect(0, 0);
    }
  }
};

void FlashAndAura(benchmark::State& State) {
  const TRowKernels* sets[] = {&ReferenceRowKernels(), nullptr, &Sse2RowKernels()};
  const TRowKernels& before = UseRowKernels(sets[State.range(0)]);
  State.SetLabel(ActiveRowKernels().Name);
  Scene scene;
  FrameSamples samples(500);
  samples.Run(State, [&] {
    samples.Time([&] { scene.Frame(); });
    benchmark::DoNotOptimize(BackBuffer->Bits);
    benchmark::ClobberMemory();
  });
  State.SetItemsProcessed(State.iterations());
  UseRowKernels(&before);
}

}  // namespace

BENCHMARK(FlashAndAura)->ArgName("set")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
