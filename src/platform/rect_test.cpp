/*
 * Runs ClipBlit over a table of blits and checks what remains of the source rectangle and where
 * its corner lands on the target. A row gives the inputs, whether something stays visible and, if
 * so, the expected clip. Rows that show nothing cover empty, reversed and out-of-range rectangles,
 * and positions near the limits of int.
 */
#include "platform/rect.h"

#include <gtest/gtest.h>

#include <climits>

TEST(ClipBlit, ClipsTheSourceToItsPictureAndItsImageToTheTarget) {
  struct Case {
    const char* what;
    TRect src;
    int32_t srcW, srcH, x, y, dstW, dstH;
    bool seen;
    TRect visible;
    int32_t dx, dy;
  };
  // In the negative-origin row an 8 by 8 picture at (-3, -5) loses 3 columns and 5 rows, so the
  // source starts at (3, 5) and lands at (0, 0).
  const Case cases[] = {
      {"inside both", {2, 3, 6, 7}, 10, 10, 5, 1, 20, 20, true, {2, 3, 6, 7}, 5, 1},
      {"negative origin cuts the left and top", {0, 0, 8, 8}, 8, 8, -3, -5, 20, 20, true,
       {3, 5, 8, 8}, 0, 0},
      {"source rectangle past the picture", {-2, -1, 12, 9}, 8, 6, 0, 0, 20, 20, true,
       {0, 0, 8, 6}, 2, 1},
      {"source larger than the target", {0, 0, 50, 40}, 50, 40, 2, 3, 10, 10, true,
       {0, 0, 8, 7}, 2, 3},
      {"right and bottom edges", {1, 1, 9, 9}, 10, 10, 16, 17, 20, 20, true, {1, 1, 5, 4}, 16,
       17},
      {"beyond the right edge", {0, 0, 4, 4}, 4, 4, 20, 0, 20, 20, false, {}, 0, 0},
      {"above the top edge", {0, 0, 4, 4}, 4, 4, 0, -4, 20, 20, false, {}, 0, 0},
      {"empty source rectangle", {3, 3, 3, 8}, 10, 10, 0, 0, 20, 20, false, {}, 0, 0},
      {"reversed source rectangle", {5, 5, 2, 2}, 10, 10, 0, 0, 20, 20, false, {}, 0, 0},
      {"outside the picture", {10, 0, 14, 4}, 10, 10, 0, 0, 20, 20, false, {}, 0, 0},
      {"empty target", {0, 0, 4, 4}, 4, 4, 0, 0, 0, 0, false, {}, 0, 0},
      {"far positions do not wrap", {0, 0, 4, 4}, 4, 4, INT_MAX - 1, INT_MIN + 1, 20, 20, false,
       {}, 0, 0},
      {"far source rectangle does not wrap", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 4, 4,
       INT_MAX - 2, 0, INT_MAX, 20, false, {}, 0, 0},
  };
  for (const Case& c : cases) {
    TBlitClip clip;
    // No row expects -99, so a visible row passes only if ClipBlit wrote DX.
    clip.DX = -99;
    ASSERT_EQ(ClipBlit(c.src, c.srcW, c.srcH, c.x, c.y, c.dstW, c.dstH, clip), c.seen) << c.what;
    if (!c.seen) continue;
    EXPECT_EQ(clip.Src, c.visible) << c.what;
    EXPECT_EQ(clip.DX, c.dx) << c.what;
    EXPECT_EQ(clip.DY, c.dy) << c.what;
  }
}
