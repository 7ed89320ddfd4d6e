// The word filter on a 200-byte GB text against 5,000 listed words: the
// multi-pattern search beside the plain walk over the list.
#include <benchmark/benchmark.h>

#include <random>

#include "text/_DGL_DirtyWord.h"

namespace {

// Each character is two bytes, a lead of 0xB0 to 0xD7 and a trail of 0xA1 to 0xFE, so the result
// has 2 * chars bytes and no ASCII.
std::string RandomGB(std::mt19937& rng, size_t chars) {
  std::string s;
  for (size_t i = 0; i < chars; ++i) {
    s.push_back(char(0xB0 + rng() % 40));
    s.push_back(char(0xA1 + rng() % 94));
  }
  return s;
}

struct Fixture {
  DGL_DirtyWord List;
  std::string Clean;   // no listed word occurs: the whole list is searched
  std::string Dirty;   // the last listed word occurs near the end
  Fixture() {
    // The fixed seed gives the same list and texts on each run, so timings can be compared.
    std::mt19937 rng(1);
    std::string last;
    for (int i = 0; i < 5000; ++i) {
      // Words have 2 to 4 characters, 4 to 8 bytes; last keeps the final one for Dirty.
      last = RandomGB(rng, 2 + rng() % 3);
      List.Add(last);
    }
    // Redrawn until the plain walk finds nothing, so the choice does not depend on the search
    // being measured.
    do Clean = RandomGB(rng, 100); while (List.ContainsPlain(Clean));
    // Word lengths are even, so the cut splits no character: a 6-byte word follows 194 bytes, and
    // the total stays 200.
    Dirty = Clean.substr(0, 200 - last.size()) + last;
  }
};

Fixture& Data() {
  static Fixture f;
  return f;
}

void BM_FilterClean(benchmark::State& state) {
  auto& f = Data();
  for (auto _ : state) benchmark::DoNotOptimize(f.List.Filter(f.Clean));
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * int64_t(f.Clean.size()));
}
BENCHMARK(BM_FilterClean);

void BM_FilterCleanPlain(benchmark::State& state) {
  auto& f = Data();
  for (auto _ : state) benchmark::DoNotOptimize(f.List.FilterPlain(f.Clean));
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * int64_t(f.Clean.size()));
}
BENCHMARK(BM_FilterCleanPlain);

void BM_FilterDirty(benchmark::State& state) {
  auto& f = Data();
  for (auto _ : state) benchmark::DoNotOptimize(f.List.Filter(f.Dirty));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FilterDirty);

void BM_FilterDirtyPlain(benchmark::State& state) {
  auto& f = Data();
  for (auto _ : state) benchmark::DoNotOptimize(f.List.FilterPlain(f.Dirty));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FilterDirtyPlain);

// Clean holds no listed word, so the search cannot stop early at a hit.
void BM_Contains(benchmark::State& state) {
  auto& f = Data();
  for (auto _ : state) benchmark::DoNotOptimize(f.List.Contains(f.Clean));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Contains);

}  // namespace

BENCHMARK_MAIN();
