// Battle picture frames drawn into the back buffer through TMyImage: keyed
// copies, tinted copies, alpha blends and additive frames, each with the
// plain reference loops (set 0) beside the processor's best build (set 1)
// and the SSE2 build (set 2). A 200 x 150 frame of a 4-frame strip is drawn
// 16 times to cover the 800 x 600 back buffer; FrameCopy is a memcpy of the
// same 16 frames' rows. Items are pixels. Targets: the keyed copies within
// 1.5 times the time of FrameCopy (a copy runs at memory speed, so a ratio
// to the vectorised plain loop is out of reach); the tinted, blended and
// additive frames at least 3 times the reference of the same instruction
// set; the additive frames at least 1 G pixels a second.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "battle/MyImage.h"
#include "engine/mmxutil_kernels.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "testkit/data_folder.h"
#include "testkit/ground_writer.h"
#include "testkit/mrg_writer.h"

namespace {

constexpr int32_t kCellW = 200, kCellH = 150, kFrames = 4;

struct Scene {
  ScopedDataFolder Data;
  std::unique_ptr<Twb_MrgFile> Archive;
  std::unique_ptr<TMyImage> Strip;
  Scene() {
    // A sprite-like strip: runs of the key 0 between runs of 200 colours.
    std::mt19937 rng(7);
    std::vector<uint16_t> palette(200);
    for (auto& c : palette) c = uint16_t(rng() | 1);
    std::vector<uint16_t> pixels(size_t(kCellW) * kFrames * kCellH);
    for (size_t k = 0; k < pixels.size();) {
      const bool key = rng() % 4 == 0;
      const size_t run = 4 + rng() % 60;
      for (size_t n = 0; n < run && k < pixels.size(); ++n, ++k) pixels[k] = key ? 0 : palette[rng() % 200];
    }
    MrgWriter writer;
    writer.Add("Strip", BuildPic8FromPixels(kCellW * kFrames, kCellH, pixels));
    writer.Write(Data.Path() + "FightPic.mrg");
    Archive = std::make_unique<Twb_MrgFile>("FightPic.mrg");
    TPictureSearch search;
    search.Order[0] = Archive.get();
    Strip = std::make_unique<TMyImage>("Strip", 1, search);
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) BackBuffer->ScanLine(y)[x] = uint16_t(rng());
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

template <class Draw>
void Run(benchmark::State& State, Draw draw) {
  const TRowKernels* sets[] = {&ReferenceRowKernels(), nullptr, &Sse2RowKernels()};
  const TRowKernels& before = UseRowKernels(sets[State.range(0)]);
  State.SetLabel(ActiveRowKernels().Name);
  TMyImage& strip = *TheScene().Strip;
  for (auto _ : State) {
    for (int32_t k = 0; k < 16; ++k) draw(strip, k % kFrames, (k % 4) * kCellW, (k / 4) * kCellH);
    benchmark::DoNotOptimize(BackBuffer->Bits);
    benchmark::ClobberMemory();
  }
  State.SetItemsProcessed(State.iterations() * int64_t(800) * 600);
  UseRowKernels(&before);
}

void Keyed(benchmark::State& s) {
  Run(s, [](TMyImage& p, int32_t f, int32_t x, int32_t y) { p.DrawFrame(0, f, 0, 0, kCellW, kCellH, x, y, true, 0); });
}
void Tinted(benchmark::State& s) {
  Run(s, [](TMyImage& p, int32_t f, int32_t x, int32_t y) { p.DrawFrame(0, f, 0, 0, kCellW, kCellH, x, y, true, 4); });
}
void Blended(benchmark::State& s) {
  Run(s, [](TMyImage& p, int32_t f, int32_t x, int32_t y) { p.DrawFrameBlended(0, f, 0, 0, kCellW, kCellH, x, y, 100); });
}
void Added(benchmark::State& s) {
  Run(s, [](TMyImage& p, int32_t f, int32_t x, int32_t y) { p.DrawFrameAdditive(0, f, 0, 0, kCellW, kCellH, x, y, 0); });
}

// The measure of the keyed copies: the same frames' rows copied whole by
// memcpy (a keyed copy that skips its key may come in under it).
void FrameCopy(benchmark::State& State) {
  TheScene();  // the back buffer
  std::vector<uint16_t> frame(size_t(kCellW) * kCellH, 0x1234);
  for (auto _ : State) {
    for (int32_t k = 0; k < 16; ++k) {
      const int32_t x = (k % 4) * kCellW, y = (k / 4) * kCellH;
      for (int32_t r = 0; r < kCellH; ++r)
        std::memcpy(BackBuffer->ScanLine(y + r) + x, frame.data() + size_t(r) * kCellW, size_t(kCellW) * 2);
    }
    benchmark::DoNotOptimize(BackBuffer->Bits);
    benchmark::ClobberMemory();
  }
  State.SetItemsProcessed(State.iterations() * int64_t(800) * 600);
}

}  // namespace

BENCHMARK(FrameCopy)->Unit(benchmark::kMicrosecond);
#define FRAMES(name) BENCHMARK(name)->ArgName("set")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond)
FRAMES(Keyed);
FRAMES(Tinted);
FRAMES(Blended);
FRAMES(Added);

BENCHMARK_MAIN();
