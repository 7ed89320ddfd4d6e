/*
 * Builds bitmap font images in memory, writes them scrambled as font files and loads them through
 * the client's own loader. The pixel setters all end in SetBit, which works on unscrambled bytes;
 * the key is applied only on writing. LoadedFonts ties a loaded random image and the text surfaces
 * to an object's lifetime.
 */
#include "testkit/font_fixtures.h"

#include <random>

#include "engine/wb_file.h"
#include "platform/files.h"
#include "testkit/temp_folder.h"
#include "text/wb_tpu_chin.h"

TFontImage::TFontImage() : Small(SmallFontSize, 0), Large(LargeFontSize, 0) {}

namespace {
// The leftmost pixel is a byte's top bit. Column 10 of row 3 at 2 bytes a row is byte 7, mask
// 0x20. An offset past the font's end throws through at().
void SetBit(std::vector<uint8_t>& font, size_t offset, int bytesPerRow, int c, int r) {
  font.at(offset + size_t(r * bytesPerRow + c / 8)) |= uint8_t(0x80 >> (c % 8));
}
size_t FullOffset(uint16_t glyph, size_t charOffset, size_t symbolOffset, size_t bytes) {
  return glyph < FirstSymbolGlyph ? charOffset + glyph * bytes
                                  : symbolOffset + size_t(glyph - FirstSymbolGlyph) * bytes;
}
}  // namespace

void TFontImage::SetSmallHalf(uint8_t code, int c, int r) {
  SetBit(Small, code * SmallHalfBytes, 1, c, r);
}
void TFontImage::SetSmallFull(uint16_t glyph, int c, int r) {
  SetBit(Small, FullOffset(glyph, SmallCharOffset, SmallSymbolOffset, SmallFullBytes), 2, c, r);
}
void TFontImage::SetLargeHalf(uint8_t code, int c, int r) {
  SetBit(Large, code * LargeHalfBytes, 2, c, r);
}
void TFontImage::SetLargeFull(uint16_t glyph, int c, int r) {
  SetBit(Large, FullOffset(glyph, LargeCharOffset, LargeSymbolOffset, LargeFullBytes), 3, c, r);
}
// Bit c of the tag inks column c of the top row, so tag 5 inks columns 0 and 2. The extra pixel in
// row 14 gives even tag 0 some ink.
void TFontImage::TagSmallFull(uint16_t glyph, uint16_t tag) {
  for (int c = 0; c < 16; ++c)
    if (tag >> c & 1) SetSmallFull(glyph, c, 0);
  SetSmallFull(glyph, 0, 14);
}

void WriteFontFiles(const std::string& dataFolder, bool traditional, const TFontImage& image) {
  const std::string ext = traditional ? ".twn" : ".jpc";
  Files::ForceDirectories(dataFolder + "font");
  const auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string data(bytes.begin(), bytes.end());
    for (char& b : data) b = char(uint8_t(b) ^ FontKey);
    Files::WriteAllAtomic(dataFolder + "font\\" + name + ext, data);
  };
  write("tatpc1", image.Small);
  write("tatpc2", image.Large);
}

namespace {
// The inked fonts, drawn once per program.
const TFontImage& InkedFontImage() {
  static const TFontImage image = [] {
    // The fixed seed makes the glyphs the same in every run.
    TFontImage drawn;
    std::mt19937 rng(5);
    for (uint8_t& b : drawn.Small) b = uint8_t(rng());
    for (uint8_t& b : drawn.Large) b = uint8_t(rng());
    return drawn;
  }();
  return image;
}
}  // namespace

void LoadFontImage(const TFontImage& Image) {
  // The files are there only while they are read: a folder kept for the
  // program's life outlasts every process that a sanitizer report or a
  // signal ends without static destructors, in every test program.
  const TempFolder folder;
  WriteFontFiles(folder.Path(), false, Image);
  const std::string savedFolder = DataFolder;
  DataFolder = folder.Path();
  // Stays 0 after the call; LoadedFonts therefore saves the variant beforehand and puts it back.
  FontVariant = 0;
  LoadFonts();
  DataFolder = savedFolder;
}

LoadedFonts::LoadedFonts() {
  const uint16_t savedVariant = FontVariant;
  LoadFontImage(InkedFontImage());
  FontVariant = savedVariant;
  InitializeTextSurfaces(2);
}

LoadedFonts::~LoadedFonts() {
  FinalizeTextSurfaces();
  FreeFonts();
}
