// Battle pictures: the archive search, the frame grid and the frame drawing
// modes into the back buffer.
#include <gtest/gtest.h>

#include <memory>

#include "battle/MyImage.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/errors.h"
#include "testkit/battle_fixture.h"
#include "testkit/battle_pictures.h"
#include "testkit/data_folder.h"
#include "testkit/ground_writer.h"
#include "testkit/mrg_writer.h"

namespace {

constexpr uint16_t kWhite = 0xFFFF, kDark = 0x0821, kDest = 0x4208;

// A strip of three 8 x 6 frames (white, dark, red) in "a.mrg", the same name
// with one green frame in "b.mrg", and "s.mrg" whose entry 0 is blue.
struct Pictures : ::testing::Test {
  // Declared before the archives because members are destroyed in reverse order: the files are
  // closed before the folder object goes.
  ScopedDataFolder Data;
  std::unique_ptr<Twb_MrgFile> A, B, Scene;
  std::unique_ptr<Twb_PlainPic> SavedBack;
  void SetUp() override {
    MrgWriter a, b, s;
    a.Add("Strip", BuildPic8FromPixels(24, 6, FrameStripPixels(3, 8, 6, {kWhite, kDark, 0xF800})));
    b.Add("Strip", BuildPic8FromPixels(8, 6, FrameStripPixels(1, 8, 6, {0x07E0})));
    b.Add("Other", BuildPic8FromPixels(8, 6, FrameStripPixels(1, 8, 6, {0x07E0})));
    s.Add("0Blue", BuildPic8FromPixels(4, 4, std::vector<uint16_t>(16, 0x001F)));
    a.Write(Data.Path() + "a.mrg");
    b.Write(Data.Path() + "b.mrg");
    s.Write(Data.Path() + "s.mrg");
    A = std::make_unique<Twb_MrgFile>("a.mrg");
    B = std::make_unique<Twb_MrgFile>("b.mrg");
    Scene = std::make_unique<Twb_MrgFile>("s.mrg");
    // The back buffer is a global, so the previous one is parked here and TearDown puts it back
    // for whatever runs next.
    SavedBack = std::move(BackBuffer);
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
    Clear(kDest);
  }
  void TearDown() override { BackBuffer = std::move(SavedBack); }
  void Clear(uint16_t Colour) {
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) BackBuffer->ScanLine(y)[x] = Colour;
  }
  uint16_t At(int32_t X, int32_t Y) const { return BackBuffer->ScanLine(Y)[X]; }
  TPictureSearch Search() const {
    TPictureSearch search;
    // "Strip" is in both archives, so the lower slot, 2, has to win over slot 7; the other slots
    // are left at their defaults.
    search.Order[2] = A.get();
    search.Order[7] = B.get();
    search.Fallback = Scene.get();
    return search;
  }
  // The number of back buffer pixels that are not the cleared colour.
  int32_t Changed() const {
    // Scans the whole 800 x 600 buffer, so a pixel written outside the expected frame shows up
    // too. A pixel drawn in kDest itself is not counted.
    int32_t n = 0;
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) n += At(x, y) != kDest;
    return n;
  }
};

// Adds two 5-6-5 colours channel by channel and clamps at 31, 63 and 31, so that no channel
// carries into its neighbour. For kDark 0x0821 and tint 0x5000 the red is 1 + 10 = 11 and green
// and blue stay 1, which gives 0x5821.
uint16_t SaturatedAdd(uint16_t A, uint16_t B) {
  const int r = std::min((A >> 11) + (B >> 11), 31), g = std::min(((A >> 5) & 63) + ((B >> 5) & 63), 63),
            b = std::min((A & 31) + (B & 31), 31);
  return uint16_t(r << 11 | g << 5 | b);
}

}  // namespace

// The width tells which archive answered: the strip in "a.mrg" is 24 wide, the pictures in "b.mrg"
// are 8.
TEST_F(Pictures, TheFirstArchiveInSearchOrderHoldsTheName) {
  TMyImage strip("Strip", 1, Search());
  ASSERT_TRUE(strip.HasPixels());
  EXPECT_EQ(strip.FPic8->Width, 24);
  TMyImage other("Other", 1, Search());
  EXPECT_EQ(other.FPic8->Width, 8);
  // No archive holds the name: the scene archive's entry 0 stands in.
  TMyImage missing("Missing", 1, Search());
  ASSERT_TRUE(missing.HasPixels());
  EXPECT_EQ(missing.FPic8->ScanLine(0)[0], 0x001F);
  // With the fallback removed as well, a name that is not found leaves no picture and the number
  // -1.
  TPictureSearch bare = Search();
  bare.Fallback = nullptr;
  TMyImage none("Missing", 1, bare);
  EXPECT_EQ(none.FPic8, nullptr);
  EXPECT_EQ(none.FPicNo, -1);
}

// Draws a white and a dark frame in each mode and compares one inner pixel of both with the colour
// computed from the table.
TEST_F(Pictures, FrameModesCopyTintAddOrDrawNothing) {
  TMyImage strip("Strip", 1, Search());
  struct Case {
    uint8_t Mode;
    uint16_t Tint;  // 0: the plain copy, 1: additive, 2: nothing
  } cases[] = {{0, 0}, {1, 0x5000}, {8, 0x5000}, {2, 0x0640}, {3, 0x0014}, {4, 0x5640}, {5, 0x5014},
               {6, 0x194A}, {7, 0x5294}, {9, 0x0C80}, {11, 1}, {10, 2}, {12, 2}, {255, 2}};
  for (const Case& c : cases) {
    Clear(kDest);
    // Frame 0 (white) at (100, 100), frame 1 (dark) at (200, 100).
    strip.DrawFrame(0, 0, 0, 0, 8, 6, 100, 100, true, c.Mode);
    strip.DrawFrame(0, 1, 0, 0, 8, 6, 200, 100, true, c.Mode);
    // The rectangle belongs to the last call: column 1 of 8-wide frames spans x 8 to 16.
    EXPECT_EQ(strip.FSrcRect, (TRect{8, 0, 16, 6})) << int(c.Mode);
    EXPECT_EQ(At(100, 100), kDest) << "the key-coloured border stays, mode " << int(c.Mode);
    if (c.Tint == 2) {
      EXPECT_EQ(Changed(), 0) << int(c.Mode);
      continue;
    }
    // White is already at the limit of each channel, so adding a tint or the background leaves it
    // white. Only the dark frame tells the tints apart.
    const uint16_t white = c.Tint == 0 ? kWhite : c.Tint == 1 ? SaturatedAdd(kWhite, kDest) : kWhite;
    const uint16_t dark =
        c.Tint == 0 ? kDark : c.Tint == 1 ? SaturatedAdd(kDark, kDest) : SaturatedAdd(kDark, c.Tint);
    EXPECT_EQ(At(101, 101), white) << int(c.Mode);
    EXPECT_EQ(At(201, 101), dark) << int(c.Mode);
    // Each 8 x 6 frame has a one-pixel key-coloured border, which leaves 6 x 4 pixels, 48 for the
    // two frames.
    EXPECT_EQ(Changed(), 2 * 6 * 4) << int(c.Mode);
  }
}

// The border is colour 0. Without transparency it is copied like the other pixels, and the picture
// is not left marked as colour keyed.
TEST_F(Pictures, PlainCopyWithoutTransparencyKeepsTheKeyColour) {
  TMyImage strip("Strip", 1, Search());
  strip.DrawFrame(0, 2, 0, 0, 8, 6, 10, 10, false, 0);
  EXPECT_EQ(At(10, 10), 0);
  EXPECT_EQ(At(11, 11), 0xF800);
  EXPECT_FALSE(strip.FPic8->ColorKeyed);
}

// Alpha 0 leaves the background, 256 is fully opaque and larger values act like 256. For 128 the
// test asks only for a colour that differs from both ends.
TEST_F(Pictures, BlendedFramesByAlpha) {
  TMyImage strip("Strip", 1, Search());
  struct Case {
    uint16_t Alpha, Expected;
  } cases[] = {{0, kDest}, {256, kWhite}, {300, kWhite}, {65535, kWhite}};
  for (const Case& c : cases) {
    Clear(kDest);
    strip.DrawFrameBlended(0, 0, 0, 0, 8, 6, 50, 50, c.Alpha);
    EXPECT_EQ(At(51, 51), c.Expected) << c.Alpha;
    EXPECT_EQ(At(50, 50), kDest) << c.Alpha;
  }
  Clear(kDest);
  strip.DrawFrameBlended(0, 0, 0, 0, 8, 6, 50, 50, 128);
  const uint16_t half = At(51, 51);
  EXPECT_NE(half, kDest);
  EXPECT_NE(half, kWhite);
}

// Visible counts inner pixels, columns 1-6 and rows 1-4 of the frame. At x = -4 columns 4-7
// remain, of which 4, 5 and 6 are inner: 3 x 4 = 12. At (-7, -5) only a border corner is on
// screen, so the count is 0.
TEST_F(Pictures, FramesAreClippedAtTheFourEdges) {
  TMyImage strip("Strip", 1, Search());
  const struct {
    int32_t X, Y, Visible;
  } cases[] = {{-4, 100, 3 * 4}, {796, 100, 3 * 4}, {100, -3, 6 * 2}, {100, 597, 6 * 2},
               {-8, 100, 0},     {800, 100, 0},     {100, 600, 0},    {-7, -5, 0}};
  for (const auto& c : cases) {
    // The three drawing calls share one cleared buffer, so the count covers their union, and a
    // pixel that one of them puts outside the visible part raises it.
    Clear(kDest);
    strip.DrawFrame(0, 0, 0, 0, 8, 6, c.X, c.Y, true, 0);
    strip.DrawFrameAdditive(0, 0, 0, 0, 8, 6, c.X, c.Y, 0);
    strip.DrawFrameBlended(0, 0, 0, 0, 8, 6, c.X, c.Y, 256);
    EXPECT_EQ(Changed(), c.Visible) << c.X << "," << c.Y;
  }
}

TEST_F(Pictures, KindTwentyEightSkipsColumnNine) {
  TMyImage wide("Strip", 1, Search());
  BattleFixture battle(28);
  // The offset cancels the column, 9 * 8 - 72 = 0, so the source would be the white frame 0. Only
  // the column number can stop the drawing, as column 8 with -64 shows below.
  wide.DrawFrame(0, 9, -72, 0, 8, 6, 10, 10, true, 0);
  EXPECT_EQ(Changed(), 0);
  EXPECT_EQ(wide.FCol, 0) << "the call returns before it stores the frame";
  wide.DrawFrame(0, 8, -64, 0, 8, 6, 10, 10, true, 0);
  EXPECT_EQ(At(11, 11), kWhite);
}

// Each call overflows a different 32-bit step: column times width (0x10000 * 0x10000), row times
// height plus offset (6 + 0x7FFFFFFF), and the right edge (0x7FFFFFF8 + 8). The exception must
// come before a pixel is written.
TEST_F(Pictures, FrameArithmeticOverflowRaises) {
  TMyImage strip("Strip", 1, Search());
  EXPECT_THROW(strip.DrawFrame(0, 0x10000, 0, 0, 0x10000, 6, 0, 0, true, 0), EIntOverflow);
  EXPECT_THROW(strip.DrawFrameBlended(1, 0, 0, 0x7FFFFFFF, 8, 6, 0, 0, 256), EIntOverflow);
  EXPECT_THROW(strip.DrawFrameAdditive(0, 0, 0x7FFFFFF8, 0, 8, 6, 0, 0, 0), EIntOverflow);
  EXPECT_EQ(Changed(), 0);
}

TEST_F(Pictures, AMissingPictureDrawsNothing) {
  TPictureSearch bare;
  TMyImage none("Missing", 1, bare);
  none.DrawFrame(0, 0, 0, 0, 8, 6, 10, 10, true, 0);
  none.DrawFrameBlended(0, 0, 0, 0, 8, 6, 10, 10, 256);
  none.DrawFrameAdditive(0, 0, 0, 0, 8, 6, 10, 10, 0);
  // The source rectangle is stored even when there is no picture to draw from.
  EXPECT_EQ(none.FSrcRect, (TRect{0, 0, 8, 6}));
  EXPECT_EQ(Changed(), 0);
}
