/*
 * Checks how palette frames become 16-bit pixels, at full and three-quarter size, and how those
 * pixels reach a picture or a bitmap. A test sizes a buffer, converts a frame into it and then
 * reads the pixels back or passes them on, so the conversion must come first: it also sets the
 * width and height that the later steps use. Expected pixels are either written out by hand or
 * built by a plain conversion that takes tint and mesh already decoded. The tint tables and the
 * hit position are globals shared by the tests.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/groleuse.h"
#include "engine/wb_graph.h"
#include "platform/surface.h"
#include "testkit/hit_recorder.h"
#include "testkit/pixel_values.h"
#include "testkit/sprite_writer.h"

namespace {

struct Frame {
  int32_t W, H;
  std::vector<uint8_t> Data;
  // Needs all 256 entries, because a conversion reads the whole palette before it looks at a
  // pixel.
  std::vector<TColor565> Palette;
};

// A frame of random indexes through a palette of random colours; index 0
// stays transparent.
Frame RandomFrame(int32_t W, int32_t H, unsigned Seed) {
  std::mt19937 rng(Seed);
  Frame f{W, H, std::vector<uint8_t>(size_t(W) * H), std::vector<TColor565>(256)};
  for (auto& b : f.Data) b = uint8_t(rng());
  // Setting the low bit keeps these colours from being 0, so an untinted 0 in the result comes
  // from index 0 or a mesh gap.
  for (size_t i = 1; i < 256; ++i) f.Palette[i] = TColor565(rng() | 1);
  return f;
}

// Rows lie packed at the current Width, and the copy outlives the next conversion, which
// overwrites the buffer.
std::vector<TColor565> Held(const Tsarnmem8bit& B) {
  return std::vector<TColor565>(B.Buffer, B.Buffer + size_t(B.Width) * B.Height);
}

struct SizedBuffer {
  Tsarnmem8bit B;
  SizedBuffer() {
    // Tinted conversions look colours up in these tables; unfilled, they would turn every pixel to
    // 0.
    FillTintTables();
    B.SetSize(FrameBufferSide, FrameBufferSide);
  }
};

}  // namespace

TEST(TintTables, WhiteAndAHandComputedGrey) {
  FillTintTables();
  EXPECT_EQ(TintTables[7][0xFFFF], 0xFFFF);
  EXPECT_EQ(TintTables[1][0xFFFF], 0xF800);
  // White has grey 31, and two thirds of it rounds to 21: 21 << 11 is 0xA800.
  EXPECT_EQ(TintTables[26][0xFFFF], 0xA800);
  // r 10, g 20, b 5: Y = 25, t = round(25 x 63 / 93) = 17, C = round(25 / 3) = 8.
  const TColor565 c = Rgb(10, 20, 5);
  EXPECT_EQ(TintTables[7][c], Rgb(8, 17, 8));
  EXPECT_EQ(TintTables[3][c], Rgb(0, 11, 8));           // green R(2t/3) = 11
  EXPECT_EQ(TintTables[21][c], Rgb(10, 7, 6));          // 9C div 7, 3t div 7, 6C div 7
  EXPECT_EQ(TintTables[9][c], Rgb(8, 11, 0));           // (2t) div 3
  EXPECT_EQ(TintTables[28][c], TintTables[6][c]);
  EXPECT_EQ(TintTables[10][c], 0);  // never filled: draws nothing
  EXPECT_EQ(TintTables[7][0], 0);
}

// Mode decoding at full size: the fast conversion against the plain one.
TEST(FrameBuffer, ExpandDecodesTheModeLikeThePlainConversion) {
  SizedBuffer s;
  // The odd width leaves a last pixel outside the pairs that the mesh loop handles.
  const Frame f = RandomFrame(37, 23, 1);
  struct Case {
    // From 10 to 20 and from 31 up, the mode's last digit picks the tint and the mesh is on: 15
    // gives tint 5, 35 gives 25. Mode 30 lies between these ranges and stays a plain tint.
    int32_t Mode, Tint;
    bool Mesh;
  } cases[] = {{0, 0, false},  {7, 7, false},  {15, 5, true},  {10, 0, true},  {20, 0, true},
               {21, 21, false}, {30, 30, false}, {35, 25, true}, {40, 20, true}, {99, 29, true}};
  for (const Case& c : cases)
    for (int32_t x : {100, 101}) {
      // With y 7, the two x values give sums 107 and 108, so both phases of the mesh are compared.
      s.B.Expand(x, 7, 0, f.W, f.H, f.Data.data(), f.Palette.data(), c.Mode);
      ASSERT_EQ(s.B.Width, f.W);
      EXPECT_EQ(Held(s.B), ExpandFramePlain(x, 7, c.Mesh, f.W, f.H, f.Data.data(),
                                            f.Palette.data(), c.Tint, TintTables))
          << "mode " << c.Mode << " at x " << x;
    }
}

TEST(FrameBuffer, MeshIsFixedToTheScreen) {
  SizedBuffer s;
  const std::vector<uint8_t> data(4, 1);
  const TColor565 palette[256] = {0, 0x1234};
  s.B.Expand(2, 2, 1, 2, 2, data.data(), palette, 0);  // x + y even: top-left left out
  EXPECT_EQ(Held(s.B), (std::vector<TColor565>{0, 0x1234, 0x1234, 0}));
  s.B.Expand(2, 3, 1, 2, 2, data.data(), palette, 0);
  EXPECT_EQ(Held(s.B), (std::vector<TColor565>{0x1234, 0, 0, 0x1234}));
}

TEST(FrameBuffer, ThreeQuarterSizeLeavesOutEveryFourthRowAndColumn) {
  SizedBuffer s;
  std::vector<uint8_t> data(64);
  TColor565 palette[256] = {};
  // Each colour names its source pixel: row 5, column 1 is i = 41, colour 1041.
  for (int i = 0; i < 64; ++i) data[i] = uint8_t(i + 1), palette[i + 1] = TColor565(1000 + i);
  s.B.ExpandSmall(0, 1, 0, 8, 8, data.data(), palette, 0);
  ASSERT_EQ(s.B.Width, 6);
  ASSERT_EQ(s.B.Height, 6);
  const int kept[6] = {1, 2, 3, 5, 6, 7};
  for (int R = 0; R < 6; ++R)
    for (int C = 0; C < 6; ++C) EXPECT_EQ(s.B.Buffer[R * 6 + C], 1000 + kept[R] * 8 + kept[C]);

  struct Size {
    int32_t In, Out;
  } sizes[] = {{100, 75}, {101, 75}, {102, 76}, {4, 3}};
  // The width lost is (In + 3) / 4, rounded down: 100 loses 25, while 101 loses 26 because its
  // last column, 100, is also a multiple of four.
  for (const Size& z : sizes) {
    std::vector<uint8_t> row(size_t(z.In) * 2, 1);
    s.B.ExpandSmall(0, 0, 0, z.In, 2, row.data(), palette, 0);
    EXPECT_EQ(s.B.Width, z.Out) << z.In;
    EXPECT_EQ(s.B.Height, 1);
  }
  // The width alone would come out as 6, but an empty side sets both to 0.
  s.B.ExpandSmall(0, 0, 0, 8, 1, data.data(), palette, 0);  // no row left
  EXPECT_EQ(s.B.Width, 0);
  EXPECT_EQ(s.B.Height, 0);
}

TEST(FrameBuffer, ThreeQuarterModes) {
  SizedBuffer s;
  const Frame f = RandomFrame(16, 12, 2);
  struct Case {
    int32_t Mode, Mesh;
    bool ExpectMesh;
    int32_t Tint;
  } cases[] = {{0, 0, false, 0},  {7, 0, false, 7},  {15, 0, false, 15}, {10, 0, true, 0},
               {7, 1, true, 0},   {41, 0, false, 0}, {-3, 0, false, 0},  {40, 0, false, 40}};
  // Here only mode 10 or the Mesh argument turns the mesh on, and the mesh drops the tint. Mode 15
  // is therefore table 15 without mesh, and modes outside the tables, such as 41 and -3, leave the
  // colours alone.
  for (const Case& c : cases) {
    s.B.ExpandSmall(3, 4, c.Mesh, f.W, f.H, f.Data.data(), f.Palette.data(), c.Mode);
    // The plain full-size conversion of the kept pixels, checkered by the
    // output's own rows and columns.
    const std::vector<uint16_t> plain =
        ExpandFramePlain(0, 0, false, f.W, f.H, f.Data.data(), f.Palette.data(), c.Tint, TintTables);
    int32_t R = 0;
    for (int32_t r = 1; r < f.H; ++r) {
      if (r % 4 == 0) continue;
      int32_t C = 0;
      for (int32_t col = 1; col < f.W; ++col) {
        if (col % 4 == 0) continue;
        // In the first output row the sum is 7 + C, so column 1 is the first gap.
        const bool gap = c.ExpectMesh && (3 + 4 + R + C) % 2 == 0;
        EXPECT_EQ(s.B.Buffer[R * s.B.Width + C], gap ? 0 : plain[size_t(r) * f.W + col])
            << "mode " << c.Mode << " at " << R << "," << C;
        ++C;
      }
      ++R;
    }
  }
}

TEST(FrameBuffer, AFrameLargerThanTheBufferConvertsToNothing) {
  Tsarnmem8bit b;
  b.SetSize(10, 10);
  std::vector<uint8_t> data(101, 1);
  const TColor565 palette[256] = {0, 5};
  // The limit is on the pixel count, not on each side: 101 x 1 exceeds the 100 pixels held.
  b.Expand(0, 0, 0, 101, 1, data.data(), palette, 0);
  EXPECT_EQ(b.Width * b.Height, 0);
  // The source size counts even at three-quarter size: 110 pixels are refused although the 8 x 7
  // result would fit.
  b.ExpandSmall(0, 0, 0, 11, 10, data.data(), palette, 0);
  EXPECT_EQ(b.Width * b.Height, 0);
  b.Expand(0, 0, 0, 10, 10, data.data(), palette, 0);
  EXPECT_EQ(b.Width, 10);
}

TEST(FrameBuffer, SetSizeKeepsABufferOfTheSameSize) {
  Tsarnmem8bit b;
  b.SetSize(700, 700);
  // Two bytes a pixel and 8 more: 700 x 700 x 2 + 8.
  EXPECT_EQ(b.BufferSize, 980008);
  TColor565* first = b.Buffer;
  b.SetSize(700, 700);
  EXPECT_EQ(b.Buffer, first);
  // A different byte count, even a smaller one, allocates anew, so a pointer taken from Buffer
  // earlier must not be used after this.
  b.SetSize(10, 20);
  EXPECT_EQ(b.BufferSize, 408);
  EXPECT_EQ(b.MaxHeight, 20);
}

TEST(FrameBuffer, BlitDrawsClippedAndHitTestsOnlyDrawnPixels) {
  HitRecorder hits;
  SizedBuffer s;
  Twb_PlainPic target;
  target.SetSize(20, 20);
  for (int32_t y = 0; y < 20; ++y)
    for (int32_t x = 0; x < 20; ++x) target.ScanLine(y)[x] = 7;
  const std::vector<uint8_t> data(16, 1);
  const TColor565 palette[256] = {0, 0x1234};
  TestHitTarget hit;
  // A 4 x 4 frame at (-2, 10) with the mesh: x + y even is left out.
  s.B.Expand(-2, 10, 1, 4, 4, data.data(), palette, 0);
  SpriteHitX = 0, SpriteHitY = 10;  // a gap: not a hit
  // The position must match the one given to Expand, since the mesh gaps are already fixed in the
  // pixels.
  s.B.Blit(-2, 10, &hit, 1, target);
  EXPECT_EQ(hits.Last(), nullptr);
  EXPECT_EQ(target.ScanLine(10)[0], 7);
  EXPECT_EQ(target.ScanLine(10)[1], 0x1234);
  EXPECT_EQ(target.ScanLine(10)[2], 7);  // past the frame
  SpriteHitX = 1;
  s.B.Blit(-2, 10, &hit, 1, target);
  EXPECT_EQ(hits.Last(), &hit);
  // Globals, so they are put back for the tests that run after this one.
  SpriteHitX = SpriteHitY = 0;
}

TEST(FrameBuffer, CopyToBitmapKeepsTheBackgroundUnderTransparentPixels) {
  SizedBuffer s;
  const std::vector<uint8_t> data = {0, 1, 1, 0};
  const TColor565 palette[256] = {0, 0x4321};
  s.B.Expand(0, 0, 0, 2, 2, data.data(), palette, 0);
  Surface bitmap(3, 1);
  bitmap.Fill(9);
  s.B.CopyToBitmap(bitmap, true);  // rows past the bitmap are left out
  EXPECT_EQ(bitmap.Pixel(0, 0), 9);
  EXPECT_EQ(bitmap.Pixel(1, 0), 0x4321);
  EXPECT_EQ(bitmap.Pixel(2, 0), 9);
  // Without transparency the zeros are copied too and replace the background.
  s.B.CopyToBitmap(bitmap, false);
  EXPECT_EQ(bitmap.Pixel(0, 0), 0);
}
