// Draws GB text with the sample fonts into build/text_sample.png, for a person
// to look at, and checks the two variants draw different shapes.
#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "text/wb_tpu_chin.h"
#include "testkit/data_folder.h"
#include "testkit/test_paths.h"

namespace {

// Ink pixels of one glyph cell drawn at (x, y) in white.
std::vector<bool> InkOf(const Surface& s, int x, int y) {
  std::vector<bool> ink;
  for (int r = 0; r < 15; ++r)
    for (int c = 0; c < 16; ++c) ink.push_back(s.Pixel(x + c, y + r) == 0xFFFF);
  return ink;
}

TEST(SampleFont, DrawsALineOfGBText) {
  const uint16_t savedVariant = FontVariant;
  ScopedSampleData data;
  Surface page(420, 170);
  page.Fill(0x2104);

  FontVariant = 0;
  LoadFonts();
  InitializeTextSurfaces(2);
  Twb_Chinese& r = *ChineseRenderer;
  const std::string line = GB("天下武功，唯快不破！国中 ABC 123");
  r.DrawText(8, 8, 0, 0xFFFF, 0x2104, 400, 20, line, page, false);
  r.DrawText(8, 30, 1, 0xFFE0, 0, 400, 20, line, page, true);
  r.DrawText(8, 52, 2, 0x07FF, 0, 400, 20, line, page, true);
  r.DrawTextLarge(8, 74, 1, 0xF800, 0, 400, 28, GB("江湖风云 Large"), page, true);
  const std::vector<bool> simplified = InkOf(page, 8 + 10 * 16, 8);  // 国
  // Characters of the client's own texts whose first traditional form BIG5
  // lacks draw as themselves, not as the white square.
  r.DrawText(250, 80, 0, 0xFFFF, 0x2104, 400, 20, GB("为众启□"), page, false);
  const std::vector<bool> whiteSquare = InkOf(page, 250 + 3 * 16, 80);
  for (int i = 0; i < 3; ++i) EXPECT_NE(InkOf(page, 250 + i * 16, 80), whiteSquare) << i;

  FinalizeTextSurfaces();
  FontVariant = 1;
  LoadFonts();
  InitializeTextSurfaces(2);
  ChineseRenderer->DrawText(8, 110, 0, 0xFFFF, 0x2104, 400, 20, line, page, false);
  ChineseRenderer->DrawTextLarge(8, 132, 0, 0xFFFF, 0, 400, 28, GB("江湖风云 Large"), page, true);
  const std::vector<bool> traditional = InkOf(page, 8 + 10 * 16, 110);  // 國

  WriteSurfacePng(page, false, TestBuildDir() + "text_sample.png");
  FinalizeTextSurfaces();
  FreeFonts();
  FontVariant = savedVariant;

  int inked = 0;
  for (bool b : simplified) inked += b;
  EXPECT_GT(inked, 20);
  EXPECT_NE(simplified, traditional);
}

}  // namespace
