// The toolkit's keyed draws (Surface::Draw of a keyed picture) beside the
// engine's keyed kernel on the same pictures: the 523 x 458 window frame of
// the command menu and the inventory, and a page of 36 x 36 item icons. Arg
// "rows" 0 draws with the surfaces' plain loop (nothing installed), 1 with
// the kernels the engine installs at start-up. Items are pixels. Target: the
// installed surface draw within 1.5 times the time of the kernel's.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/mmxutil.h"
#include "platform/surface.h"

namespace {

// A window-like picture: runs of the key 0 (about a quarter of the pixels)
// between runs of opaque pixels.
Surface KeyedPicture(int32_t W, int32_t H, uint32_t Seed) {
  Surface s(W, H);
  std::mt19937 rng(Seed);
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W;) {
      const bool key = rng() % 4 == 0;
      const int32_t run = int32_t(4 + rng() % 60);
      for (int32_t n = 0; n < run && x < W; ++n, ++x) s.SetPixel(x, y, key ? 0 : uint16_t(rng() | 1));
    }
  s.SetColorKey(0);
  return s;
}

struct Scene {
  Surface Window = KeyedPicture(523, 458, 7);
  Surface Icon = KeyedPicture(36, 36, 8);
  Surface Target{800, 600};
};

Scene& Pictures() {
  static Scene scene;
  return scene;
}

// The icon places of a 5 x 4 page.
template <class DrawFn>
void ForEachIcon(DrawFn Draw) {
  for (int32_t k = 0; k < 20; ++k) Draw(180 + (k % 5) * 40, 150 + (k / 5) * 40);
}

template <class Body>
void Run(benchmark::State& State, int64_t Pixels, Body body) {
  const SurfaceKeyedRow before = SetSurfaceKeyedRow(nullptr);
  if (State.range(0) == 1) InstallSurfaceKernels();
  Scene& s = Pictures();
  for (auto _ : State) {
    body(s);
    benchmark::DoNotOptimize(s.Target.Bits());
    benchmark::ClobberMemory();
  }
  State.SetItemsProcessed(State.iterations() * Pixels);
  SetSurfaceKeyedRow(before);
}

void KernelWindow(benchmark::State& State) {
  Run(State, 523 * 458, [](Scene& s) {
    const SurfaceLock t = s.Target.Lock();
    BlitKeyed565(s.Window.Bits(), t.Bits, s.Window.Bounds(), 140, 70, 0, s.Window.Pitch(),
                 t.Pitch);
    s.Target.Unlock();
  });
}
void SurfaceWindow(benchmark::State& State) {
  Run(State, 523 * 458, [](Scene& s) { s.Target.Draw(140, 70, s.Window, true); });
}
void KernelIcons(benchmark::State& State) {
  Run(State, 20 * 36 * 36, [](Scene& s) {
    const SurfaceLock t = s.Target.Lock();
    ForEachIcon([&](int32_t X, int32_t Y) {
      BlitKeyed565(s.Icon.Bits(), t.Bits, s.Icon.Bounds(), X, Y, 0, s.Icon.Pitch(), t.Pitch);
    });
    s.Target.Unlock();
  });
}
void SurfaceIcons(benchmark::State& State) {
  Run(State, 20 * 36 * 36, [](Scene& s) {
    ForEachIcon([&](int32_t X, int32_t Y) { s.Target.Draw(X, Y, s.Icon, true); });
  });
}
// The window frame stretched to 1.5 times its size, keyed.
void SurfaceStretched(benchmark::State& State) {
  Run(State, 784 * 600, [](Scene& s) {
    s.Target.StretchDraw(TRect{8, -40, 8 + 784, -40 + 687}, s.Window, true);
  });
}

}  // namespace

BENCHMARK(KernelWindow)->Arg(1)->ArgName("rows")->Unit(benchmark::kMicrosecond);
BENCHMARK(SurfaceWindow)->ArgName("rows")->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(KernelIcons)->Arg(1)->ArgName("rows")->Unit(benchmark::kMicrosecond);
BENCHMARK(SurfaceIcons)->ArgName("rows")->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(SurfaceStretched)->ArgName("rows")->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
