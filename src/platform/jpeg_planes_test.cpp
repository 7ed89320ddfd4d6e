#include "platform/jpeg_planes.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// One row's planes, each in its own exactly sized block so that a read or
// write past a row's end shows under the address sanitiser.
struct PlaneRowData {
  std::vector<uint8_t> Luma, BlueNear, BlueFar, RedNear, RedFar;
  TPlaneRow Row() const {
    TPlaneRow r;
    r.Luma = Luma.data();
    r.BlueNear = BlueNear.data();
    r.BlueFar = BlueFar.data();
    r.RedNear = RedNear.data();
    r.RedFar = RedFar.data();
    r.ChromaWidth = int32_t(BlueNear.size());
    return r;
  }
};

// Random bytes over the whole range (the colours reach past 0 and 255 and
// are clamped), or with Extremes only 0 and 255, the clamps' worst cases.
PlaneRowData MakeRow(int32_t ChromaWidth, uint32_t Seed, bool Extremes) {
  std::mt19937 rng(Seed);
  auto fill = [&](size_t N) {
    std::vector<uint8_t> v(N);
    for (uint8_t& b : v) b = Extremes ? ((rng() & 1) ? 255 : 0) : uint8_t(rng());
    return v;
  };
  const size_t cw = size_t(ChromaWidth);
  return {fill(2 * cw), fill(cw), fill(cw), fill(cw), fill(cw)};
}

struct Kind {
  const char* Name;
  TPlaneRowFn Fn;
};

std::vector<Kind> VectorKinds() {
  std::vector<Kind> kinds{{"sse2", &ConvertPlaneRowSse2}};
  if (TPlaneRowFn avx2 = PlaneRowAvx2()) kinds.push_back({"avx2", avx2});
  return kinds;
}

// Every span of a row against the plain loop: chroma widths from below one
// step to several steps with odd ends, starts and ends at the picture's
// edges, near them, odd and even, and spans of 0, 1 and 15 to 17 pixels.
TEST(JpegPlanes, VectorLoopsGiveThePlainLoopsBytes) {
  for (const Kind& kind : VectorKinds()) {
    for (const int32_t cw : {1, 2, 3, 8, 9, 10, 11, 17, 18, 25, 32, 33, 40, 57, 100}) {
      for (const bool extremes : {false, true}) {
        const PlaneRowData data = MakeRow(cw, uint32_t(cw * 7 + extremes), extremes);
        const TPlaneRow row = data.Row();
        const int32_t width = 2 * cw;
        for (int32_t left = 0; left <= width; ++left) {
          for (int32_t right = left; right <= width; ++right) {
            std::vector<uint8_t> want(3 * size_t(right - left) + 1), got(want.size());
            ConvertPlaneRowRef(row, left, right, want.data());
            kind.Fn(row, left, right, got.data());
            ASSERT_EQ(want, got) << kind.Name << " chroma width " << cw << " pixels " << left << ".."
                                 << right << (extremes ? " extremes" : "");
          }
        }
      }
    }
  }
}

// Every pair of chroma values through the vector loops' colour arithmetic:
// chroma constant over the row reaches every pixel unchanged by the filter,
// and the luma runs over its whole range.
TEST(JpegPlanes, VectorColoursMatchForEveryChromaPair) {
  constexpr int32_t cw = 40, width = 2 * cw;
  PlaneRowData data = MakeRow(cw, 5, false);
  for (int32_t x = 0; x < width; ++x) data.Luma[size_t(x)] = uint8_t(x * 255 / (width - 1));
  std::vector<uint8_t> want(3 * size_t(width)), got(want.size());
  for (const Kind& kind : VectorKinds()) {
    for (int cb = 0; cb < 256; ++cb) {
      for (int cr = 0; cr < 256; ++cr) {
        for (auto* plane : {&data.BlueNear, &data.BlueFar}) plane->assign(cw, uint8_t(cb));
        for (auto* plane : {&data.RedNear, &data.RedFar}) plane->assign(cw, uint8_t(cr));
        ConvertPlaneRowRef(data.Row(), 0, width, want.data());
        kind.Fn(data.Row(), 0, width, got.data());
        ASSERT_EQ(want, got) << kind.Name << " cb " << cb << " cr " << cr;
      }
    }
  }
}

// The plain loop is libjpeg's filter: a constant chroma gives back that
// chroma's colour everywhere, and a step from 0 to 255 between two chroma
// columns is smoothed 3 : 1 across the pixels beside it.
TEST(JpegPlanes, PlainLoopWeighsNeighboursThreeToOne) {
  PlaneRowData data{std::vector<uint8_t>(8, 128), {128, 128, 128, 128}, {128, 128, 128, 128},
                    {0, 0, 255, 255}, {0, 0, 255, 255}};
  std::vector<uint8_t> out(3 * 8);
  ConvertPlaneRowRef(data.Row(), 0, 8, out.data());
  // Red chroma per pixel: 0, 0, 0, 64 (3 x 0 + 1 x 255 over 4, rounded down
  // for odd pixels), 191, 255, 255, 255. Red is 128 + 1.402 x (cr - 128).
  const int wantRed[8] = {0, 0, 0, 38, 216, 255, 255, 255};
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(out[3 * x], 128) << x;
    EXPECT_EQ(out[3 * x + 2], wantRed[x]) << x;
  }
}

}  // namespace
