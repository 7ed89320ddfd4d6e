#include <gtest/gtest.h>
#include <zlib.h>

#include "platform/display.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "testkit/temp_folder.h"

namespace {

// A source whose pixel (x, y) is 100 + y * 10 + x, with key pixels of 0 on
// the diagonal.
Surface Numbered(int32_t W, int32_t H) {
  Surface s(W, H, W * 2 + 6);
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x) s.SetPixel(x, y, x == y ? 0 : uint16_t(100 + y * 10 + x));
  return s;
}

}  // namespace

TEST(Surface, PitchAndLock) {
  Surface s(5, 3, 14);
  EXPECT_EQ(s.Pitch(), 14);
  Surface t(5, 3);
  EXPECT_EQ(t.Pitch(), 16);  // rounded up to 16 bytes
  SurfaceLock lock = s.Lock();
  ASSERT_NE(lock.Bits, nullptr);
  EXPECT_EQ(lock.Pitch, 14);
  reinterpret_cast<uint16_t*>(lock.Bits + 2 * 14)[4] = 0xBEEF;
  s.Unlock();
  EXPECT_EQ(s.Pixel(4, 2), 0xBEEF);
  EXPECT_EQ(s.Pixel(5, 2), 0);  // outside reads 0
  EXPECT_EQ(Surface().Lock().Bits, nullptr);
}

TEST(Surface, DrawClipsOnBothSides) {
  const Surface src = Numbered(6, 4);
  Surface dst(4, 4, 12);
  dst.Fill(7);
  // The source rectangle reaches past the source's right edge and the target
  // starts left of and above the destination.
  dst.Draw(-1, -1, TRect{2, 0, 9, 4}, src, false);
  // Source column 3 lands on x = 0, row 1 on y = 0; only columns 3..5 exist.
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 4; ++x) {
      const uint16_t want = (y < 3 && x < 3) ? src.Pixel(3 + x, 1 + y) : 7;
      EXPECT_EQ(dst.Pixel(x, y), want) << x << "," << y;
    }
}

TEST(Surface, KeyRules) {
  Surface src = Numbered(3, 3);
  Surface dst(3, 3);
  dst.Fill(9);
  dst.Draw(0, 0, src, true);  // no key set: everything copied
  EXPECT_EQ(dst.Pixel(1, 1), 0);
  src.SetColorKey(0);
  dst.Fill(9);
  dst.Draw(0, 0, src, true);
  EXPECT_EQ(dst.Pixel(1, 1), 9);
  EXPECT_EQ(dst.Pixel(2, 1), 112);
  dst.Draw(0, 0, src, false);  // not transparent: key pixels copied too
  EXPECT_EQ(dst.Pixel(1, 1), 0);
}

TEST(Surface, DrawWithinItselfOverlapping) {
  Surface s = Numbered(5, 5);
  s.SetColorKey(0xFFFF);
  const Surface before = Numbered(5, 5);
  s.Draw(1, 1, TRect{0, 0, 4, 4}, s, true);
  for (int32_t y = 1; y < 5; ++y)
    for (int32_t x = 1; x < 5; ++x) EXPECT_EQ(s.Pixel(x, y), before.Pixel(x - 1, y - 1));
}

TEST(Surface, StretchDrawPicksNearestPixel) {
  Surface src(2, 2);
  src.SetPixel(0, 0, 1);
  src.SetPixel(1, 0, 2);
  src.SetPixel(0, 1, 3);
  src.SetPixel(1, 1, 0);
  src.SetColorKey(0);
  Surface dst(5, 5);
  dst.Fill(9);
  dst.StretchDraw(TRect{-1, 0, 3, 4}, src, true);  // 4 x 4, one column clipped
  const uint16_t want[4][4] = {{1, 2, 2, 9}, {1, 2, 2, 9}, {3, 9, 9, 9}, {3, 9, 9, 9}};
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(dst.Pixel(x, y), want[y][x]) << x << "," << y;
  dst.StretchDraw(TRect{0, 0, 1, 1}, TRect{1, 0, 2, 1}, src, false);  // shrink a part
  EXPECT_EQ(dst.Pixel(0, 0), 2);
}

namespace {

// A keyed row that records its calls and keys as the plain loop does.
int32_t RecordedRows = 0;
int32_t RecordedPixels = 0;
void RecordingRow(const uint16_t* S, uint16_t* D, int32_t N, uint16_t Key) {
  ++RecordedRows;
  RecordedPixels += N;
  SurfaceKeyedRowPlain(S, D, N, Key);
}

}  // namespace

// Keyed draws run the installed row once a row of the clipped rectangle;
// opaque draws, unkeyed sources and a row drawn onto itself do not.
TEST(Surface, KeyedDrawsRunTheInstalledRowOncePerRow) {
  const SurfaceKeyedRow before = SetSurfaceKeyedRow(&RecordingRow);
  EXPECT_EQ(InstalledSurfaceKeyedRow(), &RecordingRow);
  Surface src = Numbered(6, 5);
  src.SetColorKey(0);
  Surface dst(8, 4);
  dst.Fill(9);
  RecordedRows = RecordedPixels = 0;
  dst.Draw(4, -1, src, true);  // 4 columns and 4 rows on the target
  EXPECT_EQ(RecordedRows, 4);
  EXPECT_EQ(RecordedPixels, 16);
  EXPECT_EQ(dst.Pixel(4, 0), 110);
  EXPECT_EQ(dst.Pixel(5, 0), 9);  // the key pixel (1, 1)
  dst.StretchDraw(TRect{0, 0, 3, 2}, src, true);
  EXPECT_EQ(RecordedRows, 6);
  dst.Draw(0, 0, src, false);
  dst.Draw(0, 0, Numbered(6, 5), true);  // an unkeyed source
  dst.SetColorKey(0);
  dst.Draw(2, 0, TRect{0, 0, 4, 4}, dst, true);
  EXPECT_EQ(RecordedRows, 6);
  dst.Draw(0, 1, TRect{0, 0, 4, 3}, dst, true);  // other rows: the installed row
  EXPECT_EQ(RecordedRows, 9);
  EXPECT_EQ(SetSurfaceKeyedRow(nullptr), &RecordingRow);
  EXPECT_EQ(InstalledSurfaceKeyedRow(), &SurfaceKeyedRowPlain);
  SetSurfaceKeyedRow(before);
}

TEST(Surface, FillRectIsClipped) {
  Surface s(4, 2);
  s.FillRect(TRect{-5, 1, 2, 10}, 5);
  EXPECT_EQ(s.Pixel(0, 1), 5);
  EXPECT_EQ(s.Pixel(1, 1), 5);
  EXPECT_EQ(s.Pixel(2, 1), 0);
  EXPECT_EQ(s.Pixel(0, 0), 0);
}

TEST(Surface, FillRectRgbTurnsCanvasColoursIntoThePixelFormat) {
  struct Case {
    uint32_t Color;
    bool Rgb555;
    uint16_t Pixel;
  };
  // 0x00BBGGRR: red is the low byte.
  const Case cases[] = {{0x0000FF, false, 0xF800}, {0x0000FF, true, 0x7C00}, {0xFFEEEE, false, 0xEF7F},
                        {0xFFEEEE, true, 0x77BF},  {0x00FF00, false, 0x07E0}, {0x00FF00, true, 0x03E0}};
  for (const Case& c : cases) {
    Surface s(4, 2);
    s.FillRectRgb(TRect{-3, 1, 2, 9}, c.Color, c.Rgb555);
    EXPECT_EQ(s.Pixel(1, 1), c.Pixel) << std::hex << c.Color << " " << c.Rgb555;
    EXPECT_EQ(s.Pixel(2, 1), 0);
    EXPECT_EQ(s.Pixel(0, 0), 0);
  }
}

TEST(HeadlessDisplay, KeepsTheLastFrameAndWritesIt) {
  TempFolder temp;
  HeadlessDisplay display(3, 2, true);
  EXPECT_TRUE(display.Rgb555());
  display.Frame().SetPixel(0, 0, 0x7C00);  // 5-5-5 red
  display.Frame().SetPixel(2, 1, 0x03E0);  // 5-5-5 green
  display.Present();
  display.Frame().Fill(0x1F);  // not presented
  EXPECT_EQ(display.PresentCount(), 1);
  EXPECT_EQ(display.LastFrame().Pixel(0, 0), 0x7C00);

  display.WriteBmp(temp.Native() + "/f.bmp");
  const std::string bmp = Files::ReadAll(temp.Native() + "/f.bmp");
  ASSERT_EQ(bmp.size(), 54u + 2 * 12);
  // Bottom row first, blue-green-red; rows padded to 4 bytes.
  EXPECT_EQ(bmp.substr(54 + 6, 3), std::string("\x00\xFF\x00", 3));
  EXPECT_EQ(bmp.substr(54 + 12, 3), std::string("\x00\x00\xFF", 3));

  display.WritePng(temp.Native() + "/f.png");
  const std::string png = Files::ReadAll(temp.Native() + "/f.png");
  ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  const size_t idat = png.find("IDAT");
  ASSERT_NE(idat, std::string::npos);
  const uint32_t len = (uint8_t(png[idat - 4]) << 24) | (uint8_t(png[idat - 3]) << 16) |
                       (uint8_t(png[idat - 2]) << 8) | uint8_t(png[idat - 1]);
  unsigned char raw[2 * 10];
  uLongf rawSize = sizeof raw;
  ASSERT_EQ(uncompress(raw, &rawSize, reinterpret_cast<const Bytef*>(png.data() + idat + 4), len),
            Z_OK);
  ASSERT_EQ(rawSize, 20u);
  EXPECT_EQ(raw[0], 0);  // filter byte
  EXPECT_EQ(raw[1], 255);
  EXPECT_EQ(raw[2], 0);
  EXPECT_EQ(raw[10 + 1 + 6 + 1], 255);  // green of the last pixel of row 1
}
