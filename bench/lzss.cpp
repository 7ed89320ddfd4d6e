// LZSS unpacking of a 4 MB picture-like stream: the client's decoder against
// the plain byte-by-byte ring decoder. Both report bytes of output per second.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "engine/decode.h"
#include "testkit/lzss_writer.h"

namespace {

constexpr size_t OutputSize = 4 << 20;

// 16-bit pixels in rows of 800: flat areas (runs of one pixel), rows that
// repeat the row above with a few changed pixels, and noisy stretches.
const std::vector<uint8_t>& Picture() {
  static const std::vector<uint8_t> picture = [] {
    std::mt19937 rng(2024);
    const size_t rowBytes = 1600;
    std::vector<uint8_t> out;
    out.reserve(OutputSize);
    while (out.size() < OutputSize) {
      const unsigned kind = rng() % 10;
      const size_t pixels = 8 + rng() % 120;
      const uint16_t flat = static_cast<uint16_t>(rng());
      for (size_t k = 0; k < pixels && out.size() + 2 <= OutputSize; ++k) {
        uint16_t px;
        if (kind < 3) px = flat;
        else if (kind < 8 && out.size() >= rowBytes)
          px = static_cast<uint16_t>(out[out.size() - rowBytes] | out[out.size() - rowBytes + 1] << 8) ^
               (rng() % 32 == 0 ? 0x0841 : 0);
        else px = static_cast<uint16_t>(rng());
        out.push_back(static_cast<uint8_t>(px));
        out.push_back(static_cast<uint8_t>(px >> 8));
      }
    }
    return out;
  }();
  return picture;
}

const std::vector<uint8_t>& Packed() {
  static const std::vector<uint8_t> packed =
      LzssWithHeader(LzssPackGreedy(Picture()), static_cast<int32_t>(Picture().size()));
  return packed;
}

void Check(bool ok, benchmark::State& state) {
  if (!ok) state.SkipWithError("decoded bytes differ from the picture");
}

void BM_LzssDecode(benchmark::State& state) {
  const std::vector<uint8_t>& packed = Packed();
  std::vector<uint8_t> out(Picture().size());
  for (auto _ : state) {
    const size_t n = LzssDecode(packed.size(), packed.data(), out.data(), out.size());
    benchmark::DoNotOptimize(n);
    benchmark::ClobberMemory();
  }
  Check(out == Picture(), state);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size()));
  state.counters["packed_ratio"] = static_cast<double>(packed.size()) / static_cast<double>(out.size());
}
BENCHMARK(BM_LzssDecode)->Unit(benchmark::kMicrosecond);

void BM_LzssDecodePlainReference(benchmark::State& state) {
  const std::vector<uint8_t>& packed = Packed();
  std::vector<uint8_t> out(Picture().size());
  uint8_t ring[4096];
  for (auto _ : state) {
    const size_t n = LzssDecodePlain(packed.size(), packed.data(), out.data(), out.size(), ring);
    benchmark::DoNotOptimize(n);
    benchmark::ClobberMemory();
  }
  Check(out == Picture(), state);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size()));
}
BENCHMARK(BM_LzssDecodePlainReference)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
