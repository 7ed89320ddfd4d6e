// LZSS unpacking of 4 MB of 16-bit pixels in rows of 800: the client's
// decoder against the plain byte-by-byte ring decoder, and zlib's inflate of
// the same pixels packed by zlib, all reporting bytes of output per second.
// Two pictures: "mixed" (flat stretches, rows repeating the row above with a
// few changes, noisy stretches) and "drawn", made like interface and scene
// pictures (gradients, ordered dither, flat runs and a little noise). The
// target is at least twice zlib's speed on the drawn picture.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "engine/decode.h"
#include "testkit/lzss_writer.h"

namespace {

constexpr size_t OutputSize = 4 << 20;
constexpr size_t RowPixels = 800;

void PutPixel(std::vector<uint8_t>& Out, uint16_t Pixel) {
  Out.push_back(static_cast<uint8_t>(Pixel));
  Out.push_back(static_cast<uint8_t>(Pixel >> 8));
}

uint16_t Rgb565(unsigned R, unsigned G, unsigned B) {
  return static_cast<uint16_t>((R & 31) << 11 | (G & 63) << 5 | (B & 31));
}

std::vector<uint8_t> MixedPicture() {
  std::mt19937 rng(2024);
  const size_t rowBytes = RowPixels * 2;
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
      PutPixel(out, px);
    }
  }
  return out;
}

// Rows cut into stretches of 40 to 300 pixels, each drawn one way: a
// gradient between two colours (a step every few pixels, moving down the
// rows), an ordered 2 x 2 dither of two colours, a flat run, or a little
// noisy detail around a colour.
std::vector<uint8_t> DrawnPicture() {
  std::mt19937 rng(77);
  std::vector<uint8_t> out;
  out.reserve(OutputSize);
  size_t row = 0;
  while (out.size() < OutputSize) {
    size_t x = 0;
    while (x < RowPixels && out.size() < OutputSize) {
      const size_t width = std::min<size_t>(RowPixels - x, 40 + rng() % 260);
      const unsigned r = rng() % 32, g = rng() % 64, b = rng() % 32;
      const unsigned kind = rng() % 8;
      for (size_t k = 0; k < width && out.size() < OutputSize; ++k) {
        uint16_t px;
        if (kind < 3) {  // gradient
          const unsigned step = static_cast<unsigned>((k + row / 4) / 6);
          px = Rgb565(r + step / 4, g + step / 2, b + step / 4);
        } else if (kind < 5) {  // dither
          px = ((k + row) & 1) ? Rgb565(r, g, b) : Rgb565(r + 2, g + 3, b + 1);
        } else if (kind < 7) {  // flat
          px = Rgb565(r / 4 * 4, g / 8 * 8, b / 4 * 4);
        } else {  // detail
          px = Rgb565(r + rng() % 4, g + rng() % 8, b + rng() % 4);
        }
        PutPixel(out, px);
      }
      x += width;
    }
    ++row;
  }
  return out;
}

struct Packed {
  std::vector<uint8_t> Picture, Lzss, Zlib;
};

const Packed& PackedPicture(int Which) {
  static const std::array<Packed, 2> pictures = [] {
    std::array<Packed, 2> p;
    p[0].Picture = MixedPicture();
    p[1].Picture = DrawnPicture();
    for (Packed& each : p) {
      each.Lzss = LzssWithHeader(LzssPackGreedy(each.Picture), static_cast<int32_t>(each.Picture.size()));
      uLongf size = compressBound(each.Picture.size());
      each.Zlib.resize(size);
      if (compress2(each.Zlib.data(), &size, each.Picture.data(), each.Picture.size(), 9) != Z_OK)
        std::abort();
      each.Zlib.resize(size);
    }
    return p;
  }();
  return pictures[Which];
}

void Label(benchmark::State& State, const Packed& P, const std::vector<uint8_t>& Stream,
           const std::vector<uint8_t>& Out) {
  if (Out != P.Picture) State.SkipWithError("decoded bytes differ from the picture");
  State.SetLabel(State.range(0) == 0 ? "mixed" : "drawn");
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * Out.size()));
  State.counters["packed_ratio"] = static_cast<double>(Stream.size()) / static_cast<double>(Out.size());
}

void BM_LzssDecode(benchmark::State& State) {
  const Packed& p = PackedPicture(static_cast<int>(State.range(0)));
  std::vector<uint8_t> out(p.Picture.size());
  for (auto _ : State) {
    const size_t n = LzssDecode(p.Lzss.size(), p.Lzss.data(), out.data(), out.size());
    benchmark::DoNotOptimize(n);
    benchmark::ClobberMemory();
  }
  Label(State, p, p.Lzss, out);
}

void BM_LzssDecodePlainReference(benchmark::State& State) {
  const Packed& p = PackedPicture(static_cast<int>(State.range(0)));
  std::vector<uint8_t> out(p.Picture.size());
  uint8_t ring[4096];
  for (auto _ : State) {
    const size_t n = LzssDecodePlain(p.Lzss.size(), p.Lzss.data(), out.data(), out.size(), ring);
    benchmark::DoNotOptimize(n);
    benchmark::ClobberMemory();
  }
  Label(State, p, p.Lzss, out);
}

void BM_ZlibInflate(benchmark::State& State) {
  const Packed& p = PackedPicture(static_cast<int>(State.range(0)));
  std::vector<uint8_t> out(p.Picture.size());
  for (auto _ : State) {
    uLongf size = out.size();
    const int rc = uncompress(out.data(), &size, p.Zlib.data(), p.Zlib.size());
    benchmark::DoNotOptimize(rc);
    benchmark::ClobberMemory();
  }
  Label(State, p, p.Zlib, out);
}

}  // namespace

BENCHMARK(BM_LzssDecode)->ArgName("picture")->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LzssDecodePlainReference)->ArgName("picture")->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZlibInflate)->ArgName("picture")->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
