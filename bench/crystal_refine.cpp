// A crystal refining frame: the fire frame (120 x 92) and the smoke frame
// (320 x 240) of their stacked pictures onto an 800 x 600 surface with the
// key 0 skipped, through the refining window's clipped keyed blit, against
// the plain loop in select form (every destination pixel written with the
// source or itself, which the compiler vectorises; results compared before
// timing) and against a memcpy of the same rows, the speed of memory. Items
// are pixels of the two frames. Target: the blit within 1.5 times the time
// of the memcpy (a keyed copy runs at memory speed, where a ratio to the
// vectorised plain loop cannot be reached).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "engine/wb_graph.h"
#include "platform/surface.h"
#include "skills/advanced/StoneMaker.h"

namespace {

// A picture of Frames frames of W x H stacked downwards: flames and smoke
// over the key 0, about a third of the pixels keyed.
struct Sheet : Twb_MemSur {
  std::vector<uint16_t> Pixels;
  Sheet(int32_t W, int32_t H, int32_t Frames, unsigned Seed) : Pixels(size_t(W) * H * Frames) {
    std::mt19937 rng(Seed);
    for (size_t k = 0; k < Pixels.size();) {
      const bool key = rng() % 3 == 0;
      const size_t run = 3 + rng() % 40;
      for (size_t n = 0; n < run && k < Pixels.size(); ++n, ++k) Pixels[k] = key ? 0 : uint16_t(rng() | 1);
    }
    Width = W;
    Height = H * Frames;
    Pitch = W * 2;
    Bits = Pixels.data();
  }
  ~Sheet() override { Bits = nullptr; }
};

struct Scene {
  Sheet Fire{Tpelk_StoneMaker::FireW, Tpelk_StoneMaker::FireH, Tpelk_StoneMaker::FireFrames, 3};
  Sheet Smoke{Tpelk_StoneMaker::SmokeW, Tpelk_StoneMaker::SmokeH, Tpelk_StoneMaker::SmokeFrames, 4};
  Surface Target{800, 600};
  const TRect FireFrame{0, 92 * 4, 120, 92 * 5}, SmokeFrame{0, 240 * 7, 320, 240 * 8};
};

Scene& Frames() {
  static Scene scene;
  return scene;
}

void Blit(Scene& S) {
  DrawRefineFrame(S.Fire, S.FireFrame, S.Target, Tpelk_StoneMaker::FireX, Tpelk_StoneMaker::FireY);
  DrawRefineFrame(S.Smoke, S.SmokeFrame, S.Target, Tpelk_StoneMaker::SmokeX, Tpelk_StoneMaker::SmokeY);
}

// The plain loop in select form: every pixel of the frame written, the
// source where it is not 0, else the destination again.
void PlainFrame(const Sheet& Picture, const TRect& Frame, Surface& Target, int32_t X, int32_t Y) {
  const SurfaceLock lock = Target.Lock();
  for (int32_t y = Frame.Top; y < Frame.Bottom; ++y) {
    const uint16_t* s = Picture.ScanLine(y) + Frame.Left;
    auto* d = reinterpret_cast<uint16_t*>(lock.Bits + intptr_t(Y + y - Frame.Top) * lock.Pitch) + X;
    for (int32_t x = 0; x < Frame.Right - Frame.Left; ++x) d[x] = s[x] != 0 ? s[x] : d[x];
  }
  Target.Unlock();
}

// The same rows copied whole by memcpy, no key.
void CopyFrame(const Sheet& Picture, const TRect& Frame, Surface& Target, int32_t X, int32_t Y) {
  const SurfaceLock lock = Target.Lock();
  for (int32_t y = Frame.Top; y < Frame.Bottom; ++y) {
    const uint16_t* s = Picture.ScanLine(y) + Frame.Left;
    auto* d = reinterpret_cast<uint16_t*>(lock.Bits + intptr_t(Y + y - Frame.Top) * lock.Pitch) + X;
    std::memcpy(d, s, size_t(Frame.Right - Frame.Left) * 2);
  }
  Target.Unlock();
}

void Copy(Scene& S) {
  CopyFrame(S.Fire, S.FireFrame, S.Target, Tpelk_StoneMaker::FireX, Tpelk_StoneMaker::FireY);
  CopyFrame(S.Smoke, S.SmokeFrame, S.Target, Tpelk_StoneMaker::SmokeX, Tpelk_StoneMaker::SmokeY);
}

void Plain(Scene& S) {
  PlainFrame(S.Fire, S.FireFrame, S.Target, Tpelk_StoneMaker::FireX, Tpelk_StoneMaker::FireY);
  PlainFrame(S.Smoke, S.SmokeFrame, S.Target, Tpelk_StoneMaker::SmokeX, Tpelk_StoneMaker::SmokeY);
}

std::vector<uint16_t> Pixels(Surface& Target) {
  const SurfaceLock lock = Target.Lock();
  std::vector<uint16_t> all;
  for (int32_t y = 0; y < Target.Height(); ++y) {
    const auto* row = reinterpret_cast<const uint16_t*>(lock.Bits + intptr_t(y) * lock.Pitch);
    all.insert(all.end(), row, row + Target.Width());
  }
  Target.Unlock();
  return all;
}

template <void (*Draw)(Scene&)>
void Run(benchmark::State& State) {
  Scene& s = Frames();
  static const bool same = [] {
    Scene& c = Frames();
    c.Target.Fill(0x1234);
    Blit(c);
    const std::vector<uint16_t> fast = Pixels(c.Target);
    c.Target.Fill(0x1234);
    Plain(c);
    return fast == Pixels(c.Target);
  }();
  if (!same) {
    State.SkipWithError("the blit and the plain loop differ");
    return;
  }
  for (auto _ : State) {
    Draw(s);
    benchmark::ClobberMemory();
  }
  State.SetItemsProcessed(State.iterations() * (120 * 92 + 320 * 240));
}

void RefineFrameBlit(benchmark::State& State) { Run<Blit>(State); }
void RefineFramePlain(benchmark::State& State) { Run<Plain>(State); }
void RefineFrameMemcpy(benchmark::State& State) { Run<Copy>(State); }

}  // namespace

BENCHMARK(RefineFrameBlit)->Unit(benchmark::kMicrosecond);
BENCHMARK(RefineFramePlain)->Unit(benchmark::kMicrosecond);
BENCHMARK(RefineFrameMemcpy)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
