// Pixel kernels over a whole 800 x 600 frame: each kernel with the plain
// reference loops (set 0: select loops the compiler vectorises with the
// project's flags) beside the vector build the processor chooses (set 1) and
// the SSE2 build (set 2); FrameCopy is a memcpy of the same frame. Items are
// pixels. Targets: the keyed copy within 1.5 times the time of FrameCopy;
// alpha, additive, bright and mesh at least 3 times the reference.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/mmxutil.h"
#include "engine/mmxutil_kernels.h"

namespace {

constexpr int32_t W = 800, H = 600, Pitch = W * 2;
const TRect Frame{0, 0, W, H};

struct Pictures {
  std::vector<uint16_t> Src, Dst, Factors;
  Pictures() : Src(W * H + 8), Dst(W * H + 8), Factors(W * H + 8) {
    std::mt19937 rng(5);
    // A sprite-like source: runs of the key 0 around the figures (about a
    // quarter of the pixels) between runs of opaque pixels.
    for (size_t k = 0; k < Src.size();) {
      const bool key = rng() % 4 == 0;
      const size_t run = 4 + rng() % 60;
      for (size_t n = 0; n < run && k < Src.size(); ++n, ++k)
        Src[k] = key ? 0 : uint16_t(rng() | 1);
    }
    for (auto& p : Dst) p = uint16_t(rng());
    for (auto& p : Factors) p = uint16_t(32 + rng() % 96);
  }
};

Pictures& Pics() {
  static Pictures pictures;
  return pictures;
}

template <class Kernel>
void Run(benchmark::State& State, Kernel kernel) {
  // 0: the reference, 1: the processor's best build, 2: SSE2.
  const TRowKernels* sets[] = {&ReferenceRowKernels(), nullptr, &Sse2RowKernels()};
  const TRowKernels& before = UseRowKernels(sets[State.range(0)]);
  State.SetLabel(ActiveRowKernels().Name);
  Pictures& p = Pics();
  for (auto _ : State) {
    kernel(p);
    benchmark::DoNotOptimize(p.Dst.data());
    benchmark::ClobberMemory();
  }
  State.SetItemsProcessed(State.iterations() * int64_t(W) * H);
  UseRowKernels(&before);
}

// The floor of a keyed copy: every byte of the frame copied.
void FrameCopy(benchmark::State& State) {
  Pictures& p = Pics();
  for (auto _ : State) {
    std::memcpy(p.Dst.data(), p.Src.data(), size_t(W) * H * 2);
    benchmark::DoNotOptimize(p.Dst.data());
    benchmark::ClobberMemory();
  }
  State.SetItemsProcessed(State.iterations() * int64_t(W) * H);
}

void Keyed565(benchmark::State& s) {
  Run(s, [](Pictures& p) { BlitKeyed565(p.Src.data(), p.Dst.data(), Frame, 0, 0, 0, Pitch, Pitch); });
}
// Narrow sprites: columns 30 pixels wide (a partial group ends every row)
// side by side over the frame, 25 columns of the 800.
void KeyedNarrow(benchmark::State& s) {
  Run(s, [](Pictures& p) {
    for (int32_t x = 0; x + 30 <= W; x += 32)
      BlitKeyed565(p.Src.data(), p.Dst.data(), TRect{x, 0, x + 30, H}, x, 0, 0, Pitch, Pitch);
  });
}
void Keyed555(benchmark::State& s) {
  Run(s, [](Pictures& p) { BlitKeyed555(p.Src.data(), p.Dst.data(), Frame, 0, 0, 0, Pitch, Pitch); });
}
void Additive(benchmark::State& s) {
  Run(s, [](Pictures& p) { BlitAdditive565(p.Src.data(), p.Dst.data(), Frame, 0, 0, 0, Pitch, Pitch); });
}
void Alpha(benchmark::State& s) {
  Run(s, [](Pictures& p) { BlitAlpha565(p.Src.data(), p.Dst.data(), Frame, 0, 0, 100, 0, Pitch, Pitch); });
}
void Bright(benchmark::State& s) {
  Run(s, [](Pictures& p) { BlitBright565(p.Src.data(), p.Dst.data(), Frame, 0, 0, 90, 0, Pitch, Pitch); });
}
void ColorAdd(benchmark::State& s) {
  Run(s, [](Pictures& p) { BlitColorAdd565(p.Src.data(), p.Dst.data(), Frame, 0, 0, 0, 0x0841, Pitch, Pitch); });
}
void Mesh(benchmark::State& s) {
  Run(s, [](Pictures& p) { BlitMesh565(p.Src.data(), p.Dst.data(), Frame, 0, 0, 0, Pitch, Pitch, 0); });
}
void MeshColorAdd(benchmark::State& s) {
  Run(s, [](Pictures& p) {
    BlitMeshColorAdd565(p.Src.data(), p.Dst.data(), Frame, 0, 0, 0, 0x0841, Pitch, Pitch, 1);
  });
}
void Max(benchmark::State& s) {
  Run(s, [](Pictures& p) { BlitMax(p.Src.data(), p.Dst.data(), Frame, 0, 0, Pitch, Pitch); });
}
// The light pass: BackBuffer through LightMap onto a surface, one frame.
void Light565(benchmark::State& s) {
  Run(s, [](Pictures& p) { BlitLight565(p.Src.data(), p.Dst.data(), p.Factors.data(), 0x0821, H, Pitch); });
}
void Light555(benchmark::State& s) {
  Run(s, [](Pictures& p) { BlitLight555(p.Src.data(), p.Dst.data(), p.Factors.data(), 0x0821, H, Pitch); });
}
void Dither(benchmark::State& s) {
  Run(s, [](Pictures& p) { FillDither800(p.Dst.data(), 64, H); });
}

}  // namespace

BENCHMARK(FrameCopy)->Unit(benchmark::kMicrosecond);
#define KERNEL(name) BENCHMARK(name)->ArgName("set")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond)
KERNEL(Keyed565);
KERNEL(KeyedNarrow);
KERNEL(Keyed555);
KERNEL(Additive);
KERNEL(Alpha);
KERNEL(Bright);
KERNEL(ColorAdd);
KERNEL(Mesh);
KERNEL(MeshColorAdd);
KERNEL(Max);
KERNEL(Light565);
KERNEL(Light555);
KERNEL(Dither);

BENCHMARK_MAIN();
