// The test card of the battle pictures: one back buffer holding a strip in
// every DrawFrame mode, blended at a range of alphas, added, clipped at the
// four edges and corners, and the battle gauges of each style. It is left in
// build/<preset>/battle_test_card.png for a person to look at and compared
// by the hash of its pixels, so any change in what the painters draw shows.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "battle/DZ_Unit.h"
#include "battle/MyImage.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/display.h"
#include "testkit/data_folder.h"
#include "testkit/ground_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/pixel_values.h"
#include "testkit/test_paths.h"

namespace {

// Four frames of 32 x 24 side by side, each a stepped gradient of its own hue with
// a key-coloured (0) border one pixel wide.
std::vector<uint16_t> GradientStrip() {
  std::vector<uint16_t> pixels(size_t(128) * 24, 0);
  for (int32_t k = 0; k < 4; ++k)
    for (int32_t y = 1; y < 23; ++y)
      for (int32_t x = 1; x < 31; ++x) {
        const int32_t a = x / 5 * 40, b = y / 4 * 48;  // within the 256 colours of a picture
        const uint16_t c = k == 0 ? Rgb888(a, b, 40) : k == 1 ? Rgb888(40, a, b) : k == 2 ? Rgb888(b, 40, a) : Rgb888(a, a, b);
        pixels[size_t(y) * 128 + size_t(k * 32 + x)] = c;
      }
  return pixels;
}

// The gauge picture: the bars of styles 0 (red) and 1 (blue) at (799, 11)
// and (799, 15), 35 pixels long.
std::vector<uint16_t> GaugeChip() {
  std::vector<uint16_t> pixels(size_t(840) * 20, 0);
  for (int32_t x = 799; x < 834; ++x) {
    for (int32_t y = 11; y < 14; ++y) pixels[size_t(y) * 840 + size_t(x)] = 0xF800;
    for (int32_t y = 15; y < 18; ++y) pixels[size_t(y) * 840 + size_t(x)] = 0x001F;
  }
  return pixels;
}

// The framed bar of the other styles: the bar (green) at (5, 0), 36 x 6, the
// frame (grey with a hollow middle) at (0, 9), 46 x 10.
std::vector<uint16_t> GaugeBar() {
  std::vector<uint16_t> pixels(size_t(46) * 19, 0);
  for (int32_t y = 0; y < 6; ++y)
    for (int32_t x = 5; x < 41; ++x) pixels[size_t(y) * 46 + size_t(x)] = 0x07E0;
  for (int32_t y = 9; y < 19; ++y)
    for (int32_t x = 0; x < 46; ++x)
      if (y == 9 || y == 18 || x == 0 || x == 45) pixels[size_t(y) * 46 + size_t(x)] = 0xC618;
  return pixels;
}

uint64_t PixelHash(const Twb_PlainPic& Picture) {
  uint64_t h = 1469598103934665603ull;
  for (int32_t y = 0; y < Picture.Height; ++y)
    for (int32_t x = 0; x < Picture.Width; ++x) {
      const uint16_t p = Picture.ScanLine(y)[x];
      h = (h ^ (p & 0xFF)) * 1099511628211ull;
      h = (h ^ (p >> 8)) * 1099511628211ull;
    }
  return h;
}

}  // namespace

TEST(BattleTestCard, EveryFrameModeBlendAdditionClipAndGauge) {
  ScopedDataFolder data;
  MrgWriter card;
  card.Add("Strip", BuildPic8FromPixels(128, 24, GradientStrip()));
  card.Add("Chip2", BuildPic8FromPixels(840, 20, GaugeChip()));
  card.Add("Bar1", BuildPic8FromPixels(46, 19, GaugeBar()));
  card.Write(data.Path() + "card.mrg");
  Twb_MrgFile archive("card.mrg");
  TPictureSearch search;
  search.Order[0] = &archive;

  std::unique_ptr<Twb_PlainPic> savedBack = std::move(BackBuffer);
  BackBuffer = std::make_unique<Twb_PlainPic>();
  BackBuffer->SetSize(800, 600);
  // A checkerboard of two greys, so that tints, blends and additions show.
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) BackBuffer->ScanLine(y)[x] = (x / 16 + y / 16) % 2 ? 0x4208 : 0x8410;

  TMyImage strip("Strip", 1, search);
  ASSERT_TRUE(strip.HasPixels());
  // Row 1: modes 0 to 12 and one beyond, each with the frame of its mode
  // mod 4; then the plain copy that keeps the key colour.
  for (int32_t mode = 0; mode <= 13; ++mode)
    strip.DrawFrame(0, mode % 4, 0, 0, 32, 24, 16 + mode * 40, 16, true, uint8_t(mode == 13 ? 255 : mode));
  strip.DrawFrame(0, 0, 0, 0, 32, 24, 16 + 14 * 40, 16, false, 0);
  // Row 2: blended at alpha 0 to 320 in steps of 32.
  for (int32_t k = 0; k <= 10; ++k)
    strip.DrawFrameBlended(0, k % 4, 0, 0, 32, 24, 16 + k * 40, 64, uint16_t(k * 32));
  // Row 3: every frame added, and added twice.
  for (int32_t k = 0; k < 8; ++k) {
    strip.DrawFrameAdditive(0, k % 4, 0, 0, 32, 24, 16 + k * 40, 112, 0);
    if (k >= 4) strip.DrawFrameAdditive(0, k % 4, 0, 0, 32, 24, 16 + k * 40, 112, 0);
  }
  // Half off each of the four edges, plain, blended and added side by side
  // along it; a quarter in at each corner.
  for (int32_t k = 0; k < 3; ++k) {
    const int32_t along = k * 40;
    const auto draw = [&](int32_t X, int32_t Y) {
      if (k == 0) strip.DrawFrame(0, 1, 0, 0, 32, 24, X, Y, true, 0);
      if (k == 1) strip.DrawFrameBlended(0, 2, 0, 0, 32, 24, X, Y, 128);
      if (k == 2) strip.DrawFrameAdditive(0, 3, 0, 0, 32, 24, X, Y, 0);
    };
    draw(-16, 400 + along);
    draw(784, 400 + along);
    draw(680 + along, -12);
    draw(680 + along, 588);
  }
  for (const auto& [x, y] : {std::pair{-16, -12}, {784, -12}, {-16, 588}, {784, 588}})
    strip.DrawFrame(0, 0, 0, 0, 32, 24, x, y, true, 0);
  // The gauges: styles 0, 1 and the framed bar, of maximum 70, at values
  // below 0, 0, a quarter, a half, full and beyond.
  std::unique_ptr<TDZ> savedDz = std::move(DZ);
  DZ = std::make_unique<TDZ>();
  DZ->FPicChip2 = std::make_unique<TMyImage>("Chip2", 1, search);
  DZ->FPicBar1 = std::make_unique<TMyImage>("Bar1", 1, search);
  const int32_t values[] = {-10, 0, 17, 35, 70, 200};
  for (int32_t style = 0; style < 3; ++style)
    for (int32_t k = 0; k < 6; ++k) DZ->DrawBattleGauge(70, uint8_t(style), 100 + k * 70, 300 + style * 40, values[k]);
  DZ = std::move(savedDz);

  HeadlessDisplay display;
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) display.Frame().SetPixel(x, y, BackBuffer->ScanLine(y)[x]);
  display.Present();
  display.WritePng(TestBuildDir() + "battle_test_card.png");
  const uint64_t hash = PixelHash(*BackBuffer);
  BackBuffer = std::move(savedBack);
  EXPECT_EQ(hash, 14599673269114886718ull) << "the card changed: look at battle_test_card.png (hash " << hash << ")";
}
