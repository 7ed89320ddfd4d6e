/*
 * Draws marked texts on a test surface and compares single pixels with the colours expected there.
 * A table drives the drawing test: each case draws one text at (100, 50), then probes one pixel
 * inside and one outside the ink of the characters it lists. The other tests cover texts with
 * nothing to draw, the stripping of blocks and the table of cell sizes.
 */
#include <gtest/gtest.h>

#include "testkit/toolkit_harness.h"
#include "ui/wb_menu_markup.h"

namespace {

using Ink = SyntheticGlyphInk;
// Start is white, which no block in the cases names, so a glyph still in Start shows that no block
// changed it.
constexpr TColor565 Start = 0xFFFF, Red = 0xF800, Green = 0x07E0, Blue = 0x001F,
                    Yellow = 0xFFE0;

// One drawn character: where its cell starts and the colours it must show.
struct Glyph {
  int32_t X, Y;
  TColor565 Font, Back;
};

struct MarkupCase {
  // Goes into the trace, so a failed probe names its case.
  const char* Name;
  std::string Text;
  int32_t FontSize;
  int32_t WrapWidth;
  // Only the characters listed here are probed; a case may leave some of its text out.
  std::vector<Glyph> Glyphs;
};

TEST(ColourMarkup, DrawsEachPieceInTheColoursOfTheBlocksBeforeIt) {
  // An expected X is 100 plus the cells before the glyph. With font size 1 the two cells of 10
  // before C put it at 120. With the closing brackets first nothing is taken out, so A stands
  // after three characters at 124 and F after seven at 156.
  const MarkupCase cases[] = {
      {"a block between two words", "AB[[[FontColor=Red]]]CD", 0, 400,
       {{100, 50, Start, 0}, {108, 50, Start, 0}, {116, 50, Red, 0}, {124, 50, Red, 0}}},
      {"the cell of font size 1 moves the point", "AB[[[FontColor=Red]]]CD", 1, 400,
       {{100, 50, Start, 0}, {120, 50, Red, 0}}},
      {"both colours", "[[[BackColor=Blue FontColor=Yellow]]]x", 0, 400, {{100, 50, Yellow, Blue}}},
      {"names without regard to case", "[[[fontcolor=red]]]x", 0, 400, {{100, 50, Red, 0}}},
      {"an unknown key is skipped", "[[[Size=Red FontColor=Green]]]x", 0, 400,
       {{100, 50, Green, 0}}},
      {"an unknown colour is skipped", "[[[FontColor=Mauve]]]x", 0, 400, {{100, 50, Start, 0}}},
      {"an item without '=' is skipped", "[[[FontColor Red]]]x", 0, 400, {{100, 50, Start, 0}}},
      {"a quote keeps blanks in its item", "[[[x='a FontColor=Red]]]x", 0, 400,
       {{100, 50, Start, 0}}},
      {"line breaks split items", "[[[FontColor=Blue\r\nBackColor=Red]]]x", 0, 400,
       {{100, 50, Blue, Red}}},
      {"closing brackets first: no block", "]]]A[[[FontColor=Red]]]", 0, 400,
       {{100 + 3 * 8, 50, Start, 0}, {100 + 7 * 8, 50, Start, 0}}},
      {"colours last to the end of the text", "[[[FontColor=Red]]]A[[[BackColor=Green]]]B", 0,
       400, {{100, 50, Red, 0}, {108, 50, Red, Green}}},
      // The renderer itself starts a new line before a glyph wider than the wrap.
      {"a wrap narrower than a cell holds one byte a row", "AB[[[FontColor=Red]]]C", 0, 4,
       {{100, 65, Start, 0}, {100, 80, Start, 0}, {108, 80, Red, 0}}},
      {"a part longer than a row: all but its last row first", "ABCDE[[[FontColor=Red]]]F", 0,
       16, {{100, 50, Start, 0}, {100, 65, Start, 0}, {108, 65, Start, 0}, {116, 65, Red, 0}}},
  };
  for (const MarkupCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Made anew for each case, so that no pixel of an earlier text can satisfy a probe.
    ToolkitHarness h;
    DrawMarkedText(100, 50, c.WrapWidth, c.Text, c.FontSize, 0, Start);
    for (const Glyph& g : c.Glyphs) {
      EXPECT_EQ(h.Pixel(g.X + Ink::SmallLeft, g.Y + Ink::SmallTop), g.Font) << g.X << "," << g.Y;
      // This probe keeps to the cell's top row, one pixel right of the ink, and so reads the
      // background.
      EXPECT_EQ(h.Pixel(g.X + Ink::SmallRight + 1, g.Y), g.Back) << g.X << "," << g.Y;
    }
  }
}

TEST(ColourMarkup, EmptyTextDrawsNothing) {
  ToolkitHarness h;
  // The back colour is not 0, so even a cell filled without a glyph would show in the scan below.
  DrawMarkedText(0, 0, 400, "", 0, 0x1234, 0xFFFF);
  DrawMarkedText(0, 0, 400, "[[[FontColor=Red]]]", 0, 0x1234, 0xFFFF);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 60; ++x) ASSERT_EQ(h.Pixel(x, y), 0);
}

TEST(ColourMarkup, StripMarkupRemovesEveryBlock) {
  EXPECT_EQ(StripMarkup("AB[[[FontColor=Red]]]CD[[[BackColor=Blue]]]EF"), "ABCDEF");
  EXPECT_EQ(StripMarkup("[[[a]]][[[b]]]"), "");
  // A "]]]" before the first "[[[" leaves the whole text as it is, even with a complete block
  // after it.
  EXPECT_EQ(StripMarkup("]]]AB[[[x]]]"), "]]]AB[[[x]]]");
  // An opening without its closing brackets is ordinary text.
  EXPECT_EQ(StripMarkup("A[[[B"), "A[[[B");
}

TEST(ColourMarkup, FontCellSizes) {
  const int32_t expected[3][2] = {{8, 15}, {10, 19}, {12, 24}};
  for (int size = 0; size < 3; ++size) {
    int32_t w = 0, h = 0;
    GetFontCellSize(size, w, h);
    EXPECT_EQ(w, expected[size][0]);
    EXPECT_EQ(h, expected[size][1]);
  }
  // Start values that differ from each other and from every cell size, so any write for size 3
  // would show.
  int32_t w = 1, h = 2;
  GetFontCellSize(3, w, h);
  EXPECT_EQ(w, 1);
  EXPECT_EQ(h, 2);
}

}  // namespace
