/*
 * Builds the text surfaces for video memory classes 0 to 2, compares slot counts and surface sizes
 * with a table, and tears everything down before the next class.
 */
#include "text/wb_tpu_chin.h"

#include <gtest/gtest.h>

#include "platform/surface.h"

TEST(TextSurfaces, ByVideoMemoryClass) {
  // Sizes follow from 20 cells a row, each the glyph plus 2 pixels: 360 small full-width slots
  // give 18 rows of 17, so 306 high.
  struct Row { uint8_t cls; int32_t largeHalf, smallFull, largeFull; int32_t sfW, sfH, lfW, lfH; } rows[] = {
      {0, 40, 360, 40, 360, 306, 520, 52},
      {1, 60, 500, 60, 360, 425, 520, 78},
      {2, 100, 800, 240, 360, 680, 520, 312},
  };
  for (const auto& r : rows) {
    InitializeTextSurfaces(r.cls);
    // Fatal on failure, because the checks below dereference the renderer.
    ASSERT_TRUE(ChineseRenderer);
    EXPECT_EQ(ChineseRenderer->ActiveSlots(gcSmallHalf), 400);
    EXPECT_EQ(ChineseRenderer->ActiveSlots(gcLargeHalf), r.largeHalf);
    EXPECT_EQ(ChineseRenderer->ActiveSlots(gcSmallFull), r.smallFull);
    EXPECT_EQ(ChineseRenderer->ActiveSlots(gcLargeFull), r.largeFull);
    EXPECT_GT(ChineseRenderer->ActiveSlots(gcMediumFull), 0);
    EXPECT_EQ(GlyphCacheSurfaces[gcSmallHalf]->Width(), 200);
    EXPECT_EQ(GlyphCacheSurfaces[gcSmallHalf]->Height(), 340);
    EXPECT_EQ(GlyphCacheSurfaces[gcSmallFull]->Width(), r.sfW);
    EXPECT_EQ(GlyphCacheSurfaces[gcSmallFull]->Height(), r.sfH);
    EXPECT_EQ(GlyphCacheSurfaces[gcLargeFull]->Width(), r.lfW);
    EXPECT_EQ(GlyphCacheSurfaces[gcLargeFull]->Height(), r.lfH);
    EXPECT_TRUE(GlyphCacheSurfaces[gcLargeFull]->HasColorKey());
    FinalizeTextSurfaces();
    EXPECT_FALSE(ChineseRenderer);
    EXPECT_FALSE(GlyphCacheSurfaces[gcSmallFull]);
  }
}
