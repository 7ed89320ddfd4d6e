// The interface picture cache under churn: 500 distinct pictures, of which a
// window of 120 moves on by 20 pictures every frame, drawn onto an 800 x 600
// frame with the once-a-frame ageing; the buffer holds about 40 % of them,
// so pictures age out, compaction runs and pictures are loaded again all the
// time. Items are draws. allocs_per_draw counts heap allocations in the timed
// frames, after a warm-up.
//  - surface: the largest video class (pictures drawn from their surfaces).
//  - direct: the lowest class (surface budget spent, software blits).
//  - reference: no cache, every draw reads its entry from the archive and
//    blits it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "platform/surface.h"
#include "testkit/data_folder.h"
#include "testkit/picture_cache_fixtures.h"

namespace {

int64_t Allocations = 0;

}  // namespace

void* operator new(size_t Size) {
  ++Allocations;
  if (void* p = std::malloc(Size ? Size : 1)) return p;
  throw std::bad_alloc();
}
// gcc takes the free in a replaced operator delete for a free of what the
// operator new gave, not seeing that ours comes from malloc.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* P) noexcept { std::free(P); }
void operator delete(void* P, size_t) noexcept { std::free(P); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace {

constexpr int32_t PictureCount = 500;
constexpr int32_t WindowSize = 120;
constexpr int32_t Step = 20;

struct Churn {
  ScopedDataFolder Data;
  Churn() {
    ArchiveEntries entries;
    for (int32_t i = 0; i < PictureCount; ++i) {
      const int32_t w = 24 + i * 7 % 41, h = 20 + i * 13 % 29;
      entries.emplace_back("p" + std::to_string(1000 + i),
                           BuildCachePicEntry(w, h, PatternPixels(w, h, uint16_t(i), true)));
    }
    WriteDataArchive("pic\\menu.mrg", entries);
  }
};

Churn& C() {
  static Churn churn;
  return churn;
}

void DrawFrame(Twb_CachePicDB& Db, const std::vector<int32_t>& Numbers, Surface& Frame,
               int64_t FrameNo) {
  const int32_t first = int32_t(FrameNo * Step % PictureCount);
  for (int32_t k = 0; k < WindowSize; ++k)
    Db.Draw(Numbers[(first + k) % PictureCount], Frame, k % 16 * 48, k / 16 * 60, true);
  Db.AgePictures();
}

void CacheChurn(benchmark::State& State, bool Direct) {
  C();  // the archive exists
  const int32_t saved = CachePicBudget;
  CachePicBudget = 300000;
  Twb_CachePicDB db(DataFolder + "pic\\menu.mrg");
  CachePicBudget = saved;
  db.FSurfaceBudget = Direct ? 430080 : 5242880;
  db.FDirectWhenFull = Direct;
  if (Direct) db.FSurfaceBytes = db.FSurfaceBudget;  // the budget is spent
  std::vector<int32_t> numbers;
  for (int32_t i = 0; i < PictureCount; ++i) numbers.push_back(db.GetPicture("p" + std::to_string(1000 + i)));
  Surface frame(800, 600);
  int64_t frameNo = 0;
  for (; frameNo < 10 * PictureCount / Step; ++frameNo) DrawFrame(db, numbers, frame, frameNo);
  const int64_t before = Allocations;
  for (auto _ : State) DrawFrame(db, numbers, frame, frameNo++);
  const int64_t draws = State.iterations() * WindowSize;
  State.SetItemsProcessed(draws);
  State.counters["allocs_per_draw"] = double(Allocations - before) / double(draws);
  benchmark::DoNotOptimize(frame.Pixel(10, 10));
}

void Reference(benchmark::State& State) {
  C();  // the archive exists
  Twb_MrgFile archive(DataFolder + "pic\\menu.mrg");
  std::vector<int32_t> index;
  for (int32_t i = 0; i < PictureCount; ++i) index.push_back(archive.IndexOf("p" + std::to_string(1000 + i)));
  Surface frame(800, 600);
  std::vector<uint8_t> scratch(64 * 64 * 2 + 12);
  int64_t frameNo = 0;
  for (auto _ : State) {
    const int32_t first = int32_t(frameNo++ * Step % PictureCount);
    const SurfaceLock lock = frame.Lock();
    for (int32_t k = 0; k < WindowSize; ++k) {
      const int32_t e = index[(first + k) % PictureCount];
      archive.ReadEntry(e, scratch.data());
      int32_t w = 0, h = 0;
      std::memcpy(&w, scratch.data(), 4);
      std::memcpy(&h, scratch.data() + 4, 4);
      BlitPictureRect(scratch.data() + 12, w, h, w * 2, TRect{0, 0, w, h}, lock.Bits, 800, 600,
                      lock.Pitch, k % 16 * 48, k / 16 * 60, true, false);
    }
    frame.Unlock();
  }
  State.SetItemsProcessed(State.iterations() * WindowSize);
  benchmark::DoNotOptimize(frame.Pixel(10, 10));
}

}  // namespace

BENCHMARK_CAPTURE(CacheChurn, surface, false);
BENCHMARK_CAPTURE(CacheChurn, direct, true);
BENCHMARK(Reference);

BENCHMARK_MAIN();
