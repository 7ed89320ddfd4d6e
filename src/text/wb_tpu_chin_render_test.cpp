#include <gtest/gtest.h>

#include <random>
#include <set>

#include "engine/mmxutil_kernels.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "testkit/font_fixtures.h"
#include "testkit/temp_folder.h"
#include "text/CVCode.h"
#include "text/wb_tpu_chin.h"

namespace {

constexpr uint16_t Sentinel = 0x1234;
constexpr uint16_t White = 0xFFFF, Red = 0xF800, DarkRed = 0xA800, Shadow = 0x1082;

// Glyph index of a GB character as the renderer finds it.
uint16_t GlyphOf(const std::string& gb) {
  const uint16_t big5 = GBPairToBig5(uint8_t(gb[0]), uint8_t(gb[1]));
  return Twb_Chinese::GlyphIndex(uint8_t(big5 >> 8), uint8_t(big5 & 0xFF));
}

// Simplified fonts with a few marked glyphs, caches of a video memory class.
class RendererTest : public ::testing::Test {
protected:
  RendererTest() {
    DataFolder = FTemp.Path();
    TFontImage image;
    image.SetSmallHalf('A', 3, 5);  // one ink pixel
    image.SetSmallHalf('?', 0, 0);
    image.SetSmallHalf(10, 0, 1);
    image.SetSmallHalf(0xB9, 1, 1);
    image.SetSmallFull(GlyphOf(GB("国")), 0, 0);
    image.SetSmallFull(GlyphOf(GB("中")), 1, 0);
    image.SetSmallFull(13867, 2, 2);  // a symbol the large font does not have
    image.SetLargeHalf('?', 0, 0);
    image.SetLargeFull(GlyphOf(GB("国")), 0, 0);
    WriteFontFiles(DataFolder, false, image);
    FontVariant = 0;
    LoadFonts();
    Target.SetSize(200, 100);
    Target.Fill(Sentinel);
    UseVideoClass(2);
  }
  ~RendererTest() override {
    FinalizeTextSurfaces();
    FreeFonts();
    DataFolder = FSavedData;
    FontVariant = FSavedVariant;
    Rgb555Display = false;
  }
  void UseVideoClass(uint8_t videoClass, bool rgb555 = false) {
    Rgb555Display = rgb555;
    InitializeTextSurfaces(videoClass);
    R = ChineseRenderer.get();
  }
  uint16_t At(int x, int y) const { return Target.Pixel(x, y); }

  TempFolder FTemp;
  Surface Target;
  Twb_Chinese* R = nullptr;

private:
  std::string FSavedData = DataFolder;
  uint16_t FSavedVariant = FontVariant;
};

TEST_F(RendererTest, TextWidths) {
  EXPECT_EQ(Twb_Chinese::TextWidth("AB", 0), 16);
  EXPECT_EQ(Twb_Chinese::TextWidth("AB", 1), 18);
  EXPECT_EQ(Twb_Chinese::TextWidth(GB("国中"), 0), 32);
  EXPECT_EQ(Twb_Chinese::TextWidth(GB("国中"), 1), 36);
  EXPECT_EQ(Twb_Chinese::TextWidthLarge(GB("国中"), 0), 48);
  EXPECT_EQ(Twb_Chinese::TextWidthMedium(GB("国") + "A", 2), 30);
  EXPECT_EQ(Twb_Chinese::TextWidth("\xB0" "1", 0), 8);  // no glyph: one half-width, both bytes
  EXPECT_EQ(Twb_Chinese::TextWidth("A\xB9", 0), 16);    // lone lead byte at the end
}

TEST_F(RendererTest, EmptyTextDrawsNothing) {
  EXPECT_EQ(R->DrawText(5, 7, 0, White, 0, 100, 16, "", Target, false), 23);
  EXPECT_EQ(R->Counter(gcSmallHalf), 0);
  EXPECT_EQ(At(5, 7), Sentinel);
}

TEST_F(RendererTest, WrapsBeforeACharacterThatWouldPassTheWidth) {
  EXPECT_EQ(R->DrawText(10, 5, 0, White, 0, 20, 16, GB("国中"), Target, false), 37);
  EXPECT_EQ(At(10, 5), White);   // 国 at (X, Y)
  EXPECT_EQ(At(11, 21), White);  // 中 at (X, Y + 16)
  EXPECT_EQ(At(11, 5), 0);
  // Width 0: every character on a line of its own, the first one included.
  Target.Fill(Sentinel);
  EXPECT_EQ(R->DrawText(0, 0, 0, White, 0, 0, 20, GB("国国国"), Target, false), 80);
  EXPECT_EQ(At(0, 0), Sentinel);
  for (int line = 1; line <= 3; ++line) EXPECT_EQ(At(0, line * 20), White) << line;
}

TEST_F(RendererTest, StylesAroundOneInkPixel) {
  // Style 1 with BackColor 0: outline right, below and down-right; shadow two
  // steps away; everything else the background. Drawn 9 x 15.
  R->DrawText(0, 0, 1, Red, 0, 100, 16, "A", Target, false);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 10; ++x) {
      uint16_t want = 0;
      if (x == 3 && y == 5) want = Red;
      else if ((x == 4 && y == 5) || (x == 4 && y == 6) || (x == 3 && y == 6)) want = DarkRed;
      else if ((x == 5 && y >= 5 && y <= 7) || (y == 7 && (x == 3 || x == 4))) want = Shadow;
      if (x == 9 || y == 15) want = Sentinel;  // outside the drawn rectangle
      EXPECT_EQ(At(x, y), want) << x << "," << y;
    }
  // Style 2: only the shadow one step down-right; transparent, the rest of the
  // target shows through.
  Target.Fill(Sentinel);
  R->DrawText(0, 0, 2, Red, 0, 100, 16, "A", Target, true);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 10; ++x) {
      const uint16_t want = x == 3 && y == 5 ? Red : x == 4 && y == 6 ? Shadow : Sentinel;
      EXPECT_EQ(At(x, y), want) << x << "," << y;
    }
  // Style 0 on a back colour fills the 8 x 15 cell.
  Target.Fill(Sentinel);
  R->DrawText(0, 0, 0, Red, 0x0007, 100, 16, "A", Target, false);
  EXPECT_EQ(At(3, 5), Red);
  EXPECT_EQ(At(0, 0), 0x0007);
  EXPECT_EQ(At(7, 14), 0x0007);
  EXPECT_EQ(At(8, 0), Sentinel);
}

TEST_F(RendererTest, ColourFieldsComeBackAfterEveryCall) {
  for (int32_t font : {16777215, -1}) {
    Target.Fill(Sentinel);
    R->DrawText(0, 0, 1, font, 0, 100, 16, "A", Target, false);
    EXPECT_EQ(At(3, 5), White);
    EXPECT_EQ(At(4, 5), 0x8410);  // Gray outline of white
    EXPECT_EQ(R->FontColor, 65535);
    EXPECT_EQ(R->BackColor, 0);
    EXPECT_EQ(R->OutlineColor, 0x8410);
    EXPECT_EQ(R->Style, 0);
  }
  R->FontColor = 0x07E0;
  R->BackColor = 0x0005;
  R->Style = 2;
  R->DrawTextLarge(0, 0, 1, Red, 0, 100, 16, "A", Target, false);
  EXPECT_EQ(R->FontColor, 0x07E0);
  EXPECT_EQ(R->BackColor, 0x0005);
  EXPECT_EQ(R->OutlineColor, 0x0540);
  EXPECT_EQ(R->Style, 2);
  EXPECT_EQ(R->ShadowColor, Shadow);
}

TEST_F(RendererTest, CachedGlyphsAndCyclicReplacement) {
  R->DrawText(0, 0, 0, White, 0, 100, 16, "A", Target, false);
  R->DrawText(0, 0, 0, White, 0, 100, 16, "A", Target, false);
  EXPECT_EQ(R->Counter(gcSmallHalf), 1);  // drawn from the cache the second time
  R->DrawText(0, 0, 0, White, 0x0001, 100, 16, "A", Target, false);
  EXPECT_EQ(R->Counter(gcSmallHalf), 2);  // another back colour takes a second slot
  EXPECT_EQ(R->Slot(gcSmallHalf, 1).BackColor, 0x0001);

  // With the largest caches the 801st distinct full-width glyph replaces slot
  // 0, the 802nd slot 1.
  ASSERT_EQ(R->ActiveSlots(gcSmallFull), 800);
  std::vector<std::pair<std::string, uint16_t>> chars;
  std::set<uint16_t> seen;
  for (int lead = 0xB0; lead <= 0xD7 && chars.size() < 802; ++lead)
    for (int trail = 0xA1; trail <= 0xFE && chars.size() < 802; ++trail) {
      const std::string gb{char(lead), char(trail)};
      const uint16_t g = GlyphOf(gb);
      if (g < FirstSymbolGlyph && seen.insert(g).second) chars.emplace_back(gb, g);
    }
  ASSERT_EQ(chars.size(), 802u);
  for (size_t i = 0; i < 800; ++i) R->DrawText(0, 0, 0, White, 0, 100, 16, chars[i].first, Target, false);
  EXPECT_EQ(R->Slot(gcSmallFull, 0).Key, chars[0].second);
  R->DrawText(0, 0, 0, White, 0, 100, 16, chars[800].first, Target, false);
  EXPECT_EQ(R->Slot(gcSmallFull, 0).Key, chars[800].second);
  EXPECT_EQ(R->Slot(gcSmallFull, 1).Key, chars[1].second);
  R->DrawText(0, 0, 0, White, 0, 100, 16, chars[801].first, Target, false);
  EXPECT_EQ(R->Slot(gcSmallFull, 1).Key, chars[801].second);
  EXPECT_EQ(R->Counter(gcSmallFull), 2);
}

// Letters and digits in six colours, as the chat history draws them, fit the small half-width cache in every class: drawn a second
// time, no glyph is rendered again (the cyclic counter advances once a render).
TEST_F(RendererTest, AFullPageOfTextIsRenderedOnce) {
  std::string line;
  for (char c = 'A'; c <= 'Z'; ++c) line += {c, char(c + 32)};
  for (char c = '0'; c <= '9'; ++c) line += c;
  const uint16_t colors[] = {0xFFFF, 0xF800, 0x07E0, 0x001F, 0xFFE0, 0x07FF};
  for (uint8_t videoClass = 0; videoClass <= 2; ++videoClass) {
    UseVideoClass(videoClass);
    for (int pass = 0; pass < 2; ++pass)
      for (uint16_t color : colors) R->DrawText(0, 0, 0, color, 0, 190, 16, line, Target, true);
    EXPECT_EQ(R->Counter(gcSmallHalf), int32_t(std::size(colors) * line.size())) << int(videoClass);
  }
}

TEST_F(RendererTest, IndexAgreesWithTheSlotScan) {
  Twb_Chinese linear;
  linear.UseLinearSearch(true);
  std::mt19937 rng(3);
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    text.push_back(char(0xB0 + rng() % 4));
    text.push_back(char(0xA1 + rng() % 94));
    const int32_t back = int32_t(rng() % 3);
    const uint8_t style = uint8_t(rng() % 3);
    R->DrawText(0, 0, style, White, back, 100, 16, text, Target, true);
    linear.DrawText(0, 0, style, White, back, 100, 16, text, Target, true);
  }
  for (int i = 0; i < R->ActiveSlots(gcSmallFull); ++i) {
    const TGlyphSlot& a = R->Slot(gcSmallFull, i);
    const TGlyphSlot& b = linear.Slot(gcSmallFull, i);
    ASSERT_EQ(a.Key, b.Key) << i;
    ASSERT_EQ(a.BackColor, b.BackColor) << i;
    ASSERT_EQ(a.Style, b.Style) << i;
  }
  EXPECT_EQ(R->Counter(gcSmallFull), linear.Counter(gcSmallFull));
}

TEST_F(RendererTest, BytesWithoutAGlyph) {
  // An unmapped GB character: two half-width blanks for both bytes, and the
  // next character where the measure puts it.
  R->DrawText(0, 0, 0, White, 0, 100, 16, GB("　国"), Target, false);
  EXPECT_EQ(At(16, 0), White);
  R->DrawText(0, 30, 0, White, 0, 100, 16, "\xDE\xB9" + GB("国"), Target, false);  // 薰
  EXPECT_EQ(At(16, 30), White);
  // A trail byte below 64: one "?" that swallows the digit.
  Target.Fill(Sentinel);
  R->DrawText(0, 0, 0, White, 0, 100, 16, "\xB0" "1A", Target, false);
  EXPECT_EQ(At(0, 0), White);
  EXPECT_EQ(At(8 + 3, 5), White);
  // A lone lead byte at the end draws its own half-width glyph; a line feed is
  // a glyph too and does not break the line.
  Target.Fill(Sentinel);
  EXPECT_EQ(R->DrawText(0, 0, 0, White, 0, 100, 16, "\nA\xB9", Target, false), 16);
  EXPECT_EQ(At(0, 1), White);
  EXPECT_EQ(At(8 + 3, 5), White);
  EXPECT_EQ(At(16 + 1, 1), White);
}

TEST_F(RendererTest, LargeSymbolsPastTheLargeFontDrawAQuestionMark) {
  const std::string beyond = "\xFE\xF3";  // glyph 13867
  ASSERT_EQ(Twb_Chinese::GlyphIndex(0xFE, 0xF3), 13867);
  R->DrawTextLarge(0, 0, 0, White, 0, 100, 30, beyond, Target, false);
  EXPECT_EQ(At(0, 0), White);
  EXPECT_EQ(R->Counter(gcLargeFull), 0);
  R->DrawText(0, 40, 0, White, 0, 100, 16, beyond, Target, false);  // the small font has it
  EXPECT_EQ(At(2, 42), White);
  R->DrawTextLarge(0, 60, 0, White, 0, 100, 30, GB("国"), Target, false);
  EXPECT_EQ(At(0, 60), White);
}

TEST_F(RendererTest, MediumGlyphsAreMappedFromTheSmallOnes) {
  UseVideoClass(0);
  ASSERT_GT(R->ActiveSlots(gcMediumHalf), 0);
  EXPECT_EQ(R->DrawTextMedium(0, 0, 0, White, 0, 100, 20, "AA", Target, false), 20);
  EXPECT_EQ(At(4, 6), White);  // small (3, 5) through the maps
  EXPECT_EQ(At(10 + 4, 6), White);
  EXPECT_EQ(At(3, 5), 0);
  EXPECT_EQ(R->Counter(gcMediumHalf), 1);
}

TEST_F(RendererTest, MemoryPictureTargets) {
  Twb_PlainPic pic;
  // A picture without pixels raises only when a glyph is drawn into it, and
  // the colours and style still come back.
  EXPECT_EQ(R->DrawTextToPic(3, 7, 0, Red, 0, 100, 16, "", pic, true), 23);
  EXPECT_EQ(R->DrawTextLargeToPic(3, 7, 0, Red, 0, 100, 30, "", pic, true), 37);
  EXPECT_THROW(R->DrawTextToPic(0, 0, 1, Red, 0, 100, 16, "A", pic, true), Exception);
  EXPECT_EQ(R->FontColor, 65535);
  EXPECT_EQ(R->Style, 0);
  pic.SetSize(40, 30);
  auto pixelsOf = [&pic] {
    std::vector<uint16_t> all;
    for (int y = 0; y < pic.Height; ++y) all.insert(all.end(), pic.ScanLine(y), pic.ScanLine(y) + pic.Width);
    return all;
  };
  auto fill = [&pic](uint16_t c) {
    for (int y = 0; y < pic.Height; ++y) std::fill(pic.ScanLine(y), pic.ScanLine(y) + pic.Width, c);
  };
  fill(Sentinel);
  std::vector<uint16_t> pixels;
  // Style 2 transparent with BackColor 0: only ink and shadow arrive.
  R->DrawTextToPic(0, 0, 2, Red, 0, 100, 16, "A", pic, true);
  pixels = pixelsOf();
  int changed = 0;
  for (uint16_t p : pixels) changed += p != Sentinel;
  EXPECT_EQ(changed, 2);
  EXPECT_EQ(pixels[5 * 40 + 3], Red);
  EXPECT_EQ(pixels[6 * 40 + 4], Shadow);
  // Style 0 transparent skips every pixel equal to BackColor, the ink too
  // when the colours are equal.
  fill(Sentinel);
  R->DrawTextToPic(0, 0, 0, 0x0003, 0x0003, 100, 16, "A", pic, true);
  pixels = pixelsOf();
  EXPECT_EQ(pixels[5 * 40 + 3], Sentinel);
  // Clipped at the picture's edges.
  R->DrawTextLargeToPic(30, 25, 0, White, 0x0009, 100, 30, GB("国"), pic, false);
  pixels = pixelsOf();
  EXPECT_EQ(pixels[25 * 40 + 30], White);
  EXPECT_EQ(pixels[29 * 40 + 39], 0x0009);
}

TEST_F(RendererTest, CellsOf555DisplaysAreConverted) {
  UseVideoClass(1, true);
  R->DrawText(0, 0, 0, Red, 0, 100, 16, "A", Target, false);
  EXPECT_EQ(At(3, 5), 0x7C00);
}

// Keyed glyph rows go through the engine's row kernels: every kernel set
// draws the same pixels as the plain reference, on surfaces and memory
// pictures, in every style, with glyphs clipped at all four edges.
TEST_F(RendererTest, GlyphRowsMatchTheReferenceKernels) {
  TFontImage image;
  std::mt19937 rng(9);
  for (uint8_t& b : image.Small) b = uint8_t(rng() & rng());  // ink on about a quarter
  for (uint8_t& b : image.Large) b = uint8_t(rng() & rng());
  WriteFontFiles(DataFolder, false, image);
  LoadFonts();
  std::vector<std::string> texts;
  for (int i = 0; i < 12; ++i) {
    std::string text = i % 3 == 0 ? "Ab?" : "";
    for (int c = 0; c < 5; ++c) {
      text.push_back(char(0xB0 + rng() % 20));
      text.push_back(char(0xA1 + rng() % 94));
    }
    texts.push_back(text);
  }
  const auto draw = [&](const TRowKernels* kernels) {
    const TRowKernels& before = UseRowKernels(kernels);
    UseVideoClass(2);  // fresh caches for each set
    Target.Fill(Sentinel);
    Twb_PlainPic pic;
    pic.SetSize(90, 70);
    for (int y = 0; y < pic.Height; ++y) std::fill_n(pic.ScanLine(y), pic.Width, Sentinel);
    for (size_t i = 0; i < texts.size(); ++i) {
      const uint8_t style = uint8_t(i % 3);
      const int32_t x = int32_t(i * 23 % 230) - 20, y = int32_t(i * 17 % 120) - 10;
      const int32_t back = i % 4 == 0 ? 0x0841 : 0;
      R->DrawText(x, y, style, Red, back, 120, 16, texts[i], Target, i % 2 == 0);
      R->DrawTextLarge(y, x / 2, style, White, back, 80, 26, texts[i], Target, i % 2 == 1);
      R->DrawTextToPic(x / 3, y / 2, style, White, back, 70, 16, texts[i], pic, i % 2 == 0);
    }
    std::vector<uint16_t> pixels;
    for (int y = 0; y < Target.Height(); ++y)
      for (int x = 0; x < Target.Width(); ++x) pixels.push_back(At(x, y));
    for (int y = 0; y < pic.Height; ++y) pixels.insert(pixels.end(), pic.ScanLine(y), pic.ScanLine(y) + pic.Width);
    UseRowKernels(&before);
    return pixels;
  };
  const std::vector<uint16_t> reference = draw(&ReferenceRowKernels());
  int32_t changed = 0;
  for (uint16_t p : reference) changed += p != Sentinel;
  ASSERT_GT(changed, 5000);
  EXPECT_EQ(draw(&Sse2RowKernels()), reference);
  if (const TRowKernels* avx2 = Avx2RowKernels()) { EXPECT_EQ(draw(avx2), reference); }
}

}  // namespace
