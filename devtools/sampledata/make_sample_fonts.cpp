// Builds the sample bitmap fonts and word list of a data folder: both font
// variants in the client's file formats, every glyph drawn from a CJK outline
// font through FreeType. The glyph of each BIG5 cell is the character of that
// cell, in its simplified form for the simplified variant.
//
// Usage: make_sample_fonts <data folder> [outline font file]
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "outline_font.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "testkit/font_fixtures.h"
#include "testkit/text_fixtures.h"
#include "text/wb_tpu_chin.h"


namespace {

struct Face {
  FT_Library Library = nullptr;
  FT_Face Handle = nullptr;
  ~Face() {
    if (Handle) FT_Done_Face(Handle);
    if (Library) FT_Done_FreeType(Library);
  }
};

// Monochrome glyphs from the outlines, through FreeType's own hinter: the
// font's bytecode hinting drops strokes at these small sizes (the top bar of
// 不 at 15 pixels).
constexpr FT_Int32 kGlyphLoadFlags =
    FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME | FT_LOAD_NO_BITMAP |
    FT_LOAD_FORCE_AUTOHINT;

int BaselineFor(FT_Face face, int pixelSize, int height) {
  static std::map<std::pair<int, int>, int> known;
  const auto key = std::make_pair(pixelSize, height);
  if (auto it = known.find(key); it != known.end()) return it->second;
  int baseline = height - 2;
  const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(U'\u56FD'));
  if (index != 0 && !FT_Load_Glyph(face, index, kGlyphLoadFlags))
    baseline = (height - int(face->glyph->bitmap.rows)) / 2 + face->glyph->bitmap_top;
  known[key] = baseline;
  return baseline;
}

// Draws one character into a cell of width x height pixels with the given
// pixel size, calling ink(c, r) for each set pixel.
template <typename Ink>
void DrawChar(FT_Face face, char32_t ch, int pixelSize, int width, int height, Ink ink) {
  FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize));
  const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(ch));
  if (index == 0) return;
  // One baseline for every glyph of a cell size: the one that centres the
  // ink of an ideograph in the cell, so no full-width glyph loses its top or
  // bottom row; each glyph is centred in its advance.
  const int baseline = BaselineFor(face, pixelSize, height);
  if (FT_Load_Glyph(face, index, kGlyphLoadFlags)) return;
  const FT_GlyphSlot g = face->glyph;
  const FT_Bitmap& bm = g->bitmap;
  const int advance = int(g->advance.x >> 6);
  const int left = g->bitmap_left + (width - advance) / 2;
  const int top = baseline - g->bitmap_top;
  for (unsigned r = 0; r < bm.rows; ++r)
    for (unsigned c = 0; c < bm.width; ++c) {
      const uint8_t byte = bm.buffer[int(r) * bm.pitch + int(c / 8)];
      if (!(byte & (0x80 >> (c % 8)))) continue;
      const int x = left + int(c), y = top + int(r);
      if (x >= 0 && x < width && y >= 0 && y < height) ink(x, y);
    }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_sample_fonts <data folder> [outline font]\n");
    return 2;
  }
  std::string dataFolder = Files::FromNativePath(argv[1]);
  if (dataFolder.empty() || dataFolder.back() != '\\') dataFolder += '\\';
  const char* fontPath = argc > 2 ? argv[2] : SampleOutlineFont;
  Face face;
  if (FT_Init_FreeType(&face.Library) || FT_New_Face(face.Library, fontPath, 0, &face.Handle)) {
    std::fprintf(stderr, "cannot open the outline font %s\n", fontPath);
    return 1;
  }

  // Every double-byte glyph index with the BIG5 code that reaches it.
  std::vector<uint16_t> big5Of(LastGlyph + 1, 0);
  for (int lead = 0xA1; lead <= 0xFE; ++lead)
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail > 0x7E && trail < 0xA1) continue;
      const uint16_t g = Twb_Chinese::GlyphIndex(uint8_t(lead), uint8_t(trail));
      if (g <= LastGlyph && big5Of[g] == 0) big5Of[g] = uint16_t(lead << 8 | trail);
    }

  for (const bool traditional : {true, false}) {
    TFontImage image;
    for (int code = 0x21; code < 0x7F; ++code) {
      const char32_t ch = char32_t(code);
      DrawChar(face.Handle, ch, 14, 8, 15, [&](int c, int r) { image.SetSmallHalf(uint8_t(code), c, r); });
      DrawChar(face.Handle, ch, 22, 12, 24, [&](int c, int r) { image.SetLargeHalf(uint8_t(code), c, r); });
    }
    for (uint16_t g = 0; g <= LastGlyph; ++g) {
      if (big5Of[g] == 0) continue;
      const std::string pair{char(big5Of[g] >> 8), char(big5Of[g] & 0xFF)};
      const std::u32string decoded = CodePage::Decode(pair, CodePage::Big5);
      if (decoded.size() != 1 || decoded[0] == U'?') continue;
      const char32_t ch = traditional ? decoded[0] : CodePage::ToSimplifiedChar(decoded[0]);
      DrawChar(face.Handle, ch, 15, 16, 15, [&](int c, int r) { image.SetSmallFull(g, c, r); });
      if (g < FirstSymbolGlyph + LargeSymbolGlyphs)
        DrawChar(face.Handle, ch, 24, 24, 24, [&](int c, int r) { image.SetLargeFull(g, c, r); });
    }
    WriteFontFiles(dataFolder, traditional, image);
  }

  Files::ForceDirectories(dataFolder + "Dat");
  WriteWordListFile(dataFolder + "Dat\\DirtyWord.Dat", {GB("坏蛋"), GB("笨蛋")});
  std::printf("sample fonts and word list written to %s\n", argv[1]);
  return 0;
}
