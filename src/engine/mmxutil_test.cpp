#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/light_level.h"
#include "engine/mmxutil.h"
#include "engine/mmxutil_kernels.h"
#include "platform/surface.h"
#include "testkit/pixel_values.h"

namespace {

// Every kernel set this processor can run, the reference first.
std::vector<const TRowKernels*> AllSets() {
  std::vector<const TRowKernels*> sets{&ReferenceRowKernels(), &Sse2RowKernels()};
  if (const TRowKernels* avx2 = Avx2RowKernels()) sets.push_back(avx2);
  return sets;
}

// Runs Body with Kernels active, restoring the active set afterwards.
void With(const TRowKernels* Kernels, const std::function<void()>& Body) {
  const TRowKernels& before = UseRowKernels(Kernels);
  Body();
  UseRowKernels(&before);
}

// A picture of W x H words with Pad extra words at the end of every row.
struct Pic {
  int32_t W, H, Pitch;
  std::vector<uint16_t> Px;
  Pic(int32_t Width, int32_t Height, int32_t Pad = 0)
      : W(Width), H(Height), Pitch((Width + Pad) * 2), Px(size_t(Width + Pad) * Height) {}
  uint16_t& At(int32_t X, int32_t Y) { return Px[size_t(Y) * (Pitch / 2) + X]; }
  void* Bits() { return Px.data(); }
};

// Pixels that stress the channel arithmetic: each channel at 0, 1 or its
// maximum, the key, the lowest green bit, bit 15 alone, or random.
uint16_t Interesting(std::mt19937& Rng, uint16_t Key) {
  static const uint16_t extremes[] = {0x0000, 0xFFFF, 0xF800, 0x07E0, 0x001F, 0x0020,
                                      0x0821, 0x8000, 0x7FFF, 0xF81F, 0x07FF, 0xFFE0};
  switch (Rng() % 4) {
    case 0: return extremes[Rng() % std::size(extremes)];
    case 1: return Key;
    default: return uint16_t(Rng());
  }
}

// Draws one rectangle kernel call with every kernel set on the same random
// pictures and expects the words of the reference everywhere, so pixels
// outside the rectangle (guards on every side) must stay as they were.
using RectCall = std::function<void(const void* Src, void* Dst, const TRect& SrcRect,
                                    int32_t DestX, int32_t DestY, int32_t SrcPitch,
                                    int32_t DstPitch)>;

// Where the rectangle starts in the source and lands in the destination
// (columns), so rows start at every alignment.
struct Offsets {
  int32_t SrcX, DstX;
};

void Differential(const char* What, uint16_t Key, const RectCall& Call, std::mt19937& Rng,
                  const std::vector<int32_t>& Widths, Offsets At = {2, 3}) {
  const auto sets = AllSets();
  for (int32_t w : Widths) {
    const int32_t h = 3;
    Pic src(w + At.SrcX + 3, h + 2, 3);
    Pic dst(w + At.DstX + 4, h + 4, 5);
    for (auto& p : src.Px) p = Interesting(Rng, Key);
    for (auto& p : dst.Px) p = Interesting(Rng, Key);
    const TRect rect{At.SrcX, 1, At.SrcX + w, 1 + h};
    const int32_t dx = At.DstX, dy = 2;

    Pic want = dst;
    With(sets[0], [&] { Call(src.Bits(), want.Bits(), rect, dx, dy, src.Pitch, want.Pitch); });
    // Guards: the reference itself touches nothing outside the rectangle.
    for (int32_t y = 0; y < dst.H; ++y)
      for (int32_t x = 0; x < dst.W + 5; ++x) {
        const bool inside = x >= dx && x < dx + w && y >= dy && y < dy + h;
        if (!inside) {
          ASSERT_EQ(want.At(x, y), dst.At(x, y)) << What << " guard " << x << "," << y;
        }
      }
    for (size_t i = 1; i < sets.size(); ++i) {
      Pic got = dst;
      With(sets[i], [&] { Call(src.Bits(), got.Bits(), rect, dx, dy, src.Pitch, got.Pitch); });
      for (int32_t y = 0; y < dst.H; ++y)
        for (int32_t x = 0; x < dst.W + 5; ++x)
          ASSERT_EQ(got.At(x, y), want.At(x, y))
              << What << " " << sets[i]->Name << " width " << w << " at " << x << "," << y;
    }
  }
}

const std::vector<int32_t> SmallWidths{1, 2, 3, 4, 5, 6, 7, 8, 9};
const std::vector<int32_t> AllWidths{1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 17, 31, 32, 33, 47, 64, 79, 95};

}  // namespace

// The argument list every rectangle call below receives.
#define RECT_ARGS                                                                       \
  const void *s, void *d, const TRect &r, int32_t x, int32_t y, int32_t sp, int32_t dp

TEST(PixelKernels, KeyedAndChannelKernelsMatchTheReference) {
  std::mt19937 rng(1234);
  for (uint16_t key : {uint16_t(0), uint16_t(0xF81F), uint16_t(0x0020), uint16_t(0xFFFF)}) {
    SCOPED_TRACE(key);
    Differential("keyed565", key, [&](RECT_ARGS) { BlitKeyed565(s, d, r, x, y, key, sp, dp); },
                 rng, AllWidths);
    Differential("keyed555", key, [&](RECT_ARGS) { BlitKeyed555(s, d, r, x, y, key, sp, dp); },
                 rng, AllWidths);
    Differential("additive", key,
                 [&](RECT_ARGS) { BlitAdditive565(s, d, r, x, y, key, sp, dp); }, rng, AllWidths);
    Differential("max", key, [&](RECT_ARGS) { BlitMax(s, d, r, x, y, sp, dp); }, rng, AllWidths);
    Differential("maxdoubled", key, [&](RECT_ARGS) { BlitMaxDoubled(s, d, r, x, y, sp, dp); },
                 rng, AllWidths);
    for (uint16_t color : {uint16_t(0), uint16_t(0xFFFF), uint16_t(0x0841), uint16_t(0x7BEF)}) {
      Differential("coloradd", key,
                   [&](RECT_ARGS) { BlitColorAdd565(s, d, r, x, y, key, color, sp, dp); }, rng,
                   AllWidths);
      for (int32_t parity : {0, 1})
        Differential("meshcoloradd", key,
                     [&](RECT_ARGS) {
                       BlitMeshColorAdd565(s, d, r, x, y, key, color, sp, dp, parity);
                     },
                     rng, AllWidths);
    }
    for (int32_t parity : {0, 1})
      Differential("mesh", key, [&](RECT_ARGS) { BlitMesh565(s, d, r, x, y, key, sp, dp, parity); },
                   rng, AllWidths);
  }
}

// The mesh kernels end every row that is not a whole number of groups with
// a group overlapping the one before, which may start at an odd place and so
// take the other half of the mesh: widths on both sides of one to four
// groups of both vector widths, rows starting at even and odd columns of
// both pictures, both phases.
TEST(PixelKernels, MeshKernelsMatchTheReferenceAtEveryOffset) {
  std::mt19937 rng(15);
  const std::vector<int32_t> widths{0,  1,  2,  7,  8,  9,  15, 16, 17, 18,  23,  24,
                                    25, 31, 33, 47, 48, 63, 64, 65, 66, 100, 127, 200};
  for (const Offsets at : {Offsets{0, 0}, Offsets{1, 0}, Offsets{0, 1}, Offsets{3, 2}, Offsets{5, 7}})
    for (uint16_t key : {uint16_t(0), uint16_t(0xF81F), uint16_t(0xFFFF)})
      for (int32_t parity : {0, 1}) {
        SCOPED_TRACE("source column " + std::to_string(at.SrcX) + " target column " +
                     std::to_string(at.DstX) + " key " + std::to_string(key) + " parity " +
                     std::to_string(parity));
        Differential("mesh", key,
                     [&](RECT_ARGS) { BlitMesh565(s, d, r, x, y, key, sp, dp, parity); }, rng,
                     widths, at);
        Differential("meshcoloradd", key,
                     [&](RECT_ARGS) {
                       BlitMeshColorAdd565(s, d, r, x, y, key, 0x0841, sp, dp, parity);
                     },
                     rng, widths, at);
      }
}

TEST(PixelKernels, ThroughMaskMatchesTheReference) {
  std::mt19937 rng(77);
  for (uint16_t key : {uint16_t(0xFFFF), uint16_t(0)})
    for (int32_t w : AllWidths) {
      // The mask is drawn from its key, 0 and other colours, the source
      // from 0 and others, so every branch is taken.
      Pic src(w, 3, 2), mask(w, 3, 1), dst(w, 3, 3);
      for (auto& p : src.Px) p = rng() % 3 == 0 ? 0 : uint16_t(rng());
      for (auto& p : mask.Px) p = rng() % 3 == 0 ? key : rng() % 2 ? 0 : uint16_t(rng());
      for (auto& p : dst.Px) p = uint16_t(rng());
      Pic want = dst;
      for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < w; ++x) {
          const uint16_t t = mask.At(x, y) == key ? src.At(x, y) : mask.At(x, y);
          if (t != 0) want.At(x, y) = t;
        }
      for (const TRowKernels* set : AllSets()) {
        Pic got = dst;
        With(set, [&] {
          BlitThroughMask565(src.Bits(), src.Pitch, mask.Bits(), mask.Pitch, got.Bits(),
                             got.Pitch, w, 3, key);
        });
        ASSERT_EQ(got.Px, want.Px) << set->Name << " width " << w << " key " << key;
      }
    }
}

TEST(PixelKernels, AlphaAndBrightMatchTheReferenceForEveryValue) {
  std::mt19937 rng(99);
  std::vector<uint16_t> values;
  for (uint16_t v = 0; v <= 256; ++v) values.push_back(v);
  values.push_back(300);
  values.push_back(65535);
  for (uint16_t v : values) {
    SCOPED_TRACE(v);
    const uint16_t key = (v % 3 == 0) ? 0 : uint16_t(rng());
    Differential("alpha", key, [&](RECT_ARGS) { BlitAlpha565(s, d, r, x, y, v, key, sp, dp); },
                 rng, SmallWidths);
    Differential("bright", key, [&](RECT_ARGS) { BlitBright565(s, d, r, x, y, v, key, sp, dp); },
                 rng, SmallWidths);
  }
}

// The light kernels over 800-pixel rows, for every factor 0..256, one out of
// range, and every tint extreme.
TEST(PixelKernels, LightMatchesTheReferenceForEveryFactor) {
  std::mt19937 rng(7);
  const int32_t rows = 3, pitch = 1700;
  std::vector<uint16_t> src(800 * rows), factors(800 * rows);
  for (auto& p : src) p = Interesting(rng, 0);
  for (size_t i = 0; i < factors.size(); ++i) factors[i] = uint16_t(i % 258);
  factors[5] = 1000;
  factors[6] = 65535;
  const auto sets = AllSets();
  for (uint16_t color : {uint16_t(0), uint16_t(0xFFFF), uint16_t(0x0821), uint16_t(0x39E7)})
    for (bool rgb555 : {false, true}) {
      std::vector<uint16_t> want(pitch / 2 * rows + 8, 0xABCD);
      auto run = [&](std::vector<uint16_t>& out) {
        if (rgb555) BlitLight555(src.data(), out.data(), factors.data(), color, rows, pitch);
        else BlitLight565(src.data(), out.data(), factors.data(), color, rows, pitch);
      };
      With(sets[0], [&] { run(want); });
      EXPECT_EQ(want[800], 0xABCD);  // the gap between rows of the larger pitch stays
      for (size_t i = 1; i < sets.size(); ++i) {
        std::vector<uint16_t> got(want.size(), 0xABCD);
        With(sets[i], [&] { run(got); });
        EXPECT_EQ(got, want) << sets[i]->Name << " color " << color << " 555 " << rgb555;
      }
    }
}

// A frame lit from its plain level gives the pixels of the same frame lit
// through a map filled with that level, in every kernel set; the level is
// known only while no light was drawn after the plain fill.
TEST(PixelKernels, LightFromThePlainLevelMatchesTheFilledMap) {
  std::mt19937 rng(11);
  const int32_t rows = 5, pitch = 1664;
  std::vector<uint16_t> src(800 * rows), map(800 * rows);
  for (auto& p : src) p = Interesting(rng, 0);
  for (uint16_t level : {uint16_t(0), uint16_t(1), uint16_t(40), uint16_t(64), uint16_t(257), uint16_t(65535)})
    for (uint16_t color : {uint16_t(0), uint16_t(0x0821), uint16_t(0xFFFF)})
      for (bool rgb555 : {false, true})
        for (const TRowKernels* set : AllSets()) {
          std::vector<uint16_t> want(pitch / 2 * rows, 0xABCD), got(want.size(), 0xABCD);
          With(set, [&] {
            FillLightRows(map.data(), level, rows);
            uint16_t known = 0;
            ASSERT_TRUE(PlainLightLevel(known));
            EXPECT_EQ(known, level);
            if (rgb555) {
              BlitLight555(src.data(), want.data(), map.data(), color, rows, pitch);
              BlitLightLevel555(src.data(), got.data(), level, color, rows, pitch);
            } else {
              BlitLight565(src.data(), want.data(), map.data(), color, rows, pitch);
              BlitLightLevel565(src.data(), got.data(), level, color, rows, pitch);
            }
          });
          EXPECT_EQ(got, want) << set->Name << " level " << level << " color " << color << " 555 " << rgb555;
        }
  // A light drawn into any picture, or a dithered fill, makes the level unknown.
  const std::vector<uint16_t> glow(4, 100);
  const TRect one{0, 0, 2, 2};
  uint16_t level = 0;
  FillLightRows(map.data(), 40, rows);
  BlitMax(glow.data(), map.data(), one, 3, 3, 4, 1600);
  EXPECT_FALSE(PlainLightLevel(level));
  FillLightRows(map.data(), 40, rows);
  BlitMaxDoubled(glow.data(), map.data(), one, 3, 3, 4, 1600);
  EXPECT_FALSE(PlainLightLevel(level));
  FillLightRows(map.data(), 40, rows);
  FillDither800(map.data(), 40, rows);
  EXPECT_FALSE(PlainLightLevel(level));
  FillLightRows(map.data(), 40, rows);
  ForgetLightLevel();
  EXPECT_FALSE(PlainLightLevel(level));
}

TEST(PixelKernels, FillsMatchTheReference) {
  const auto sets = AllSets();
  for (int32_t value : {0, 7, 64, 255, -7, 65535}) {
    std::vector<uint16_t> want(800 * 5 + 8, 0x5555);
    With(sets[0], [&] { FillDither800(want.data(), value, 5); });
    for (size_t i = 1; i < sets.size(); ++i) {
      std::vector<uint16_t> got(want.size(), 0x5555);
      With(sets[i], [&] { FillDither800(got.data(), value, 5); });
      EXPECT_EQ(got, want) << sets[i]->Name << " " << value;
      std::vector<uint16_t> flat(800 * 2 + 4, 1), flatWant(800 * 2 + 4, 1);
      With(sets[0], [&] { FillRows800(flatWant.data(), uint16_t(value), 2); });
      With(sets[i], [&] { FillRows800(flat.data(), uint16_t(value), 2); });
      EXPECT_EQ(flat, flatWant);
      EXPECT_EQ(flat[1600], 1);
    }
  }
}

TEST(PixelKernels, Conversion24MatchesTheReference) {
  std::mt19937 rng(8);
  const auto sets = AllSets();
  for (int32_t n = 0; n <= 70; ++n) {
    // Exactly 3 x n bytes, so a read past them is caught by the sanitizer.
    std::vector<uint8_t> src(size_t(n) * 3);
    for (auto& b : src) b = uint8_t(rng());
    std::vector<uint16_t> want(size_t(n) + 2, 0x5555);
    With(sets[0], [&] { Convert24To565(src.data(), want.data(), n); });
    EXPECT_EQ(want[n], 0x5555);
    for (size_t i = 1; i < sets.size(); ++i) {
      std::vector<uint16_t> got(want.size(), 0x5555);
      With(sets[i], [&] { Convert24To565(src.data(), got.data(), n); });
      EXPECT_EQ(got, want) << sets[i]->Name << " " << n;
    }
  }
}

// The behaviour itself, checked on every set.
namespace {

// One pixel S drawn over one pixel D with a kernel of this processor's sets.
uint16_t OnePixel(const std::function<void(const void*, void*, const TRect&)>& Kernel, uint16_t S,
             uint16_t D) {
  uint16_t s[1] = {S}, d[1] = {D};
  Kernel(s, d, TRect{0, 0, 1, 1});
  return d[0];
}

}  // namespace

TEST(PixelKernels, FormulaExamples) {
  for (const TRowKernels* set : AllSets()) {
    SCOPED_TRACE(set->Name);
    With(set, [&] {
      auto additive = [](const void* s, void* d, const TRect& r) { BlitAdditive565(s, d, r, 0, 0, 0x1234, 2, 2); };
      EXPECT_EQ(OnePixel(additive, 0xF800, 0xF800), 0xF800);
      EXPECT_EQ(OnePixel(additive, 0x0001, 0x001F), 0x001F);
      EXPECT_EQ(OnePixel(additive, Rgb(10, 40, 3), Rgb(30, 30, 30)), Rgb(31, 63, 31));

      auto alpha = [](uint16_t a) {
        return [a](const void* s, void* d, const TRect& r) { BlitAlpha565(s, d, r, 0, 0, a, 0x1234, 2, 2); };
      };
      EXPECT_EQ(OnePixel(alpha(0), 0xFFFF, 0x4321), 0x4321);
      EXPECT_EQ(OnePixel(alpha(256), 0xABCD, 0x4321), 0xABCD);
      EXPECT_EQ(OnePixel(alpha(300), 0xABCD, 0x4321), 0xABCD);
      EXPECT_EQ(OnePixel(alpha(128), Rgb(31, 0, 0), 0), Rgb(15, 0, 0));

      auto bright = [](uint16_t f) {
        return [f](const void* s, void* d, const TRect& r) { BlitBright565(s, d, r, 0, 0, f, 0x1234, 2, 2); };
      };
      EXPECT_EQ(OnePixel(bright(64), 0xABCD, 0), 0xABCD);
      EXPECT_EQ(OnePixel(bright(0), 0xABCD, 0x4321), 0);
      EXPECT_EQ(OnePixel(bright(128), Rgb(16, 32, 16), 0), Rgb(31, 63, 31));
      EXPECT_EQ(OnePixel(bright(32), Rgb(16, 32, 16), 0), Rgb(8, 16, 8));

      auto colorAdd = [](const void* s, void* d, const TRect& r) { BlitColorAdd565(s, d, r, 0, 0, 0, Rgb(0, 0, 20), 2, 2); };
      EXPECT_EQ(OnePixel(colorAdd, Rgb(0, 0, 31), 0x1111), Rgb(0, 0, 31));

      auto keyed555 = [](const void* s, void* d, const TRect& r) { BlitKeyed555(s, d, r, 0, 0, 0, 2, 2); };
      EXPECT_EQ(OnePixel(keyed555, 0xFFFF, 0x1111), 0x7FFF);
      EXPECT_EQ(OnePixel(keyed555, 0x0000, 0x1111), 0x1111);
      EXPECT_EQ(OnePixel(keyed555, 0x0020, 0x1111), 0x1111);  // only the lowest green bit: key
      EXPECT_EQ(OnePixel(keyed555, Rgb(1, 2, 3), 0x1111), (1 << 10) | (1 << 5) | 3);

      auto max = [](const void* s, void* d, const TRect& r) { BlitMax(s, d, r, 0, 0, 2, 2); };
      EXPECT_EQ(OnePixel(max, 0x8000, 5), 5);  // signed: bit 15 is negative
      EXPECT_EQ(OnePixel(max, 9, 5), 9);
      auto maxDoubled = [](const void* s, void* d, const TRect& r) { BlitMaxDoubled(s, d, r, 0, 0, 2, 2); };
      EXPECT_EQ(OnePixel(maxDoubled, 40, 64), 80);
      EXPECT_EQ(OnePixel(maxDoubled, 0x4001, 5), 5);  // doubled to 0x8002, negative

      std::vector<uint16_t> dither(800 * 4);
      FillDither800(dither.data(), 7, 4);
      const uint16_t rows[4][8] = {{7, 3, 3, 0, 7, 3, 3, 0}, {0, 7, 3, 3, 0, 7, 3, 3},
                                   {3, 0, 7, 3, 3, 0, 7, 3}, {3, 3, 0, 7, 3, 3, 0, 7}};
      for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 8; ++k) EXPECT_EQ(dither[r * 800 + 792 + k], rows[r][k]) << r << "," << k;

      std::vector<uint16_t> src(800, Rgb(31, 63, 17)), factors(800, 64), out(800);
      BlitLight565(src.data(), out.data(), factors.data(), 0, 1, 1600);
      EXPECT_EQ(out[799], Rgb(31, 63, 17));
      factors.assign(800, 32);
      BlitLight565(src.data(), out.data(), factors.data(), 0, 1, 1600);
      EXPECT_EQ(out[0], Rgb(15, 31, 8));
      BlitLight555(src.data(), out.data(), factors.data(), Rgb(1, 2, 1), 1, 1600);
      EXPECT_EQ(out[0], (16 << 10) | (16 << 5) | 9);
    });
  }
}

TEST(PixelKernels, MeshFollowsParity) {
  for (const TRowKernels* set : AllSets())
    With(set, [&] {
      Pic src(5, 3), dst(5, 3);
      for (auto& p : src.Px) p = 9;
      src.At(2, 1) = 0;  // key
      BlitMesh565(src.Bits(), dst.Bits(), TRect{0, 0, 5, 3}, 0, 0, 0, src.Pitch, dst.Pitch, 1);
      for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 5; ++x)
          EXPECT_EQ(dst.At(x, y), ((x + y + 1) % 2 == 0 && !(x == 2 && y == 1)) ? 9 : 0)
              << set->Name << " " << x << "," << y;
    });
}

TEST(PixelKernels, EmptyRectangleTouchesNothing) {
  uint16_t s[4] = {1, 2, 3, 4}, d[4] = {0, 0, 0, 0};
  BlitKeyed565(s, d, TRect{2, 0, 2, 1}, 0, 0, 0, 8, 8);
  BlitAlpha565(s, d, TRect{0, 1, 4, 1}, 0, 0, 128, 0, 8, 8);
  BlitMax(s, d, TRect{3, 0, 1, 1}, 0, 0, 8, 8);
  EXPECT_EQ(d[0] | d[1] | d[2] | d[3], 0);
  EXPECT_TRUE(HasMmx());
}

namespace {

// A surface with rows padded past their pixels, filled with Interesting words.
Surface RandomSurface(int32_t W, int32_t H, std::mt19937& Rng, uint16_t Key) {
  Surface s(W, H, W * 2 + 6);
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x) s.SetPixel(x, y, Interesting(Rng, Key));
  return s;
}

bool SameWords(const Surface& A, const Surface& B) {
  return A.Pitch() == B.Pitch() && A.Height() == B.Height() &&
         std::memcmp(A.Bits(), B.Bits(), size_t(A.Pitch()) * size_t(A.Height())) == 0;
}

}  // namespace

// The surfaces' keyed draws through the installed kernels, with every set,
// give the words of the plain loop: clipped on every side, sources offset to
// odd columns, widths around the vector widths, keys at the extremes, no key,
// opaque draws, draws within one surface, and stretched draws crossing runs.
TEST(PixelKernels, SurfaceDrawsThroughTheKernelsMatchThePlainLoop) {
  std::mt19937 rng(92);
  const SurfaceKeyedRow before = SetSurfaceKeyedRow(nullptr);
  // Each case draws on Target; Source may be Target itself.
  using DrawCase = std::function<void(Surface& Target, const Surface& Source)>;
  std::vector<std::pair<std::string, DrawCase>> cases;
  const int32_t dstW = 560, dstH = 9;
  for (const int32_t w : {0, 1, 2, 7, 8, 15, 16, 17, 31, 32, 33, 47, 63, 65, 523}) {
    const std::string n = "w" + std::to_string(w);
    const TRect rect{1, 1, 1 + w, 6};
    cases.emplace_back(n + " at the origin", [=](Surface& T, const Surface& S) {
      T.Draw(0, 0, TRect{0, 0, w, 7}, S, true);
    });
    cases.emplace_back(n + " odd columns", [=](Surface& T, const Surface& S) {
      T.Draw(3, 2, rect, S, true);
    });
    cases.emplace_back(n + " clipped left and top", [=](Surface& T, const Surface& S) {
      T.Draw(-3, -2, rect, S, true);
    });
    cases.emplace_back(n + " clipped right and bottom", [=](Surface& T, const Surface& S) {
      T.Draw(dstW - w / 2, dstH - 3, rect, S, true);
    });
    cases.emplace_back(n + " source rectangle past the source", [=](Surface& T, const Surface& S) {
      T.Draw(5, 1, TRect{S.Width() - w / 2, -1, S.Width() + w, 4}, S, true);
    });
    cases.emplace_back(n + " opaque", [=](Surface& T, const Surface& S) {
      T.Draw(2, 0, rect, S, false);
    });
    cases.emplace_back(n + " within the target, one row moving right",
                       [=](Surface& T, const Surface&) { T.Draw(5, 1, rect, T, true); });
    cases.emplace_back(n + " within the target, one row moving left",
                       [=](Surface& T, const Surface&) { T.Draw(0, 1, rect, T, true); });
    cases.emplace_back(n + " within the target, moving down",
                       [=](Surface& T, const Surface&) { T.Draw(2, 3, rect, T, true); });
    cases.emplace_back(n + " within the target, moving up",
                       [=](Surface& T, const Surface&) { T.Draw(0, 0, rect, T, true); });
    cases.emplace_back(n + " stretched wider", [=](Surface& T, const Surface& S) {
      T.StretchDraw(TRect{-7, -1, 2 * w + w / 2 - 7, 11}, rect, S, true);
    });
    cases.emplace_back(n + " stretched narrower", [=](Surface& T, const Surface& S) {
      T.StretchDraw(TRect{3, 2, 3 + w / 3, 5}, TRect{0, 0, w, 7}, S, true);
    });
    cases.emplace_back(n + " stretched past the source", [=](Surface& T, const Surface& S) {
      T.StretchDraw(TRect{dstW - 2 * w, 0, dstW + w, 9}, TRect{-w, -2, S.Width() + 3, 9}, S,
                    true);
    });
  }
  for (const uint16_t key : {uint16_t(0), uint16_t(0xF81F), uint16_t(0xFFFF)}) {
    for (const bool hasKey : {true, false}) {
      Surface source = RandomSurface(530, 7, rng, key);
      Surface target = RandomSurface(dstW, dstH, rng, key);
      if (hasKey) source.SetColorKey(key), target.SetColorKey(key);
      for (const auto& drawCase : cases) {
        const DrawCase& draw = drawCase.second;
        SCOPED_TRACE(drawCase.first + " key " + std::to_string(key) + (hasKey ? "" : " unset"));
        SetSurfaceKeyedRow(nullptr);
        Surface plain = target;
        Surface plainSource = source;
        draw(plain, plainSource);
        for (const TRowKernels* set : AllSets())
          With(set, [&] {
            InstallSurfaceKernels();
            EXPECT_EQ(InstalledSurfaceKeyedRow(), set->Keyed565);
            Surface fast = target;
            draw(fast, source);
            EXPECT_TRUE(SameWords(fast, plain)) << set->Name;
          });
      }
    }
  }
  SetSurfaceKeyedRow(before);
}
