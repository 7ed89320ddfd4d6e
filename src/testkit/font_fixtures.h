#pragma once
// Writer of the bitmap font files: the unscrambled bytes of both fonts of one
// variant, with helpers to set single glyph pixels.
#include <cstdint>
#include <string>
#include <vector>

struct TFontImage {
  std::vector<uint8_t> Small;  // SmallFontSize bytes
  std::vector<uint8_t> Large;  // LargeFontSize bytes
  TFontImage();

  // Ink at column c, row r of a glyph. Half-width glyphs are addressed by
  // byte code, full-width ones by glyph index (character or symbol block).
  void SetSmallHalf(uint8_t code, int c, int r);
  void SetSmallFull(uint16_t glyph, int c, int r);
  void SetLargeHalf(uint8_t code, int c, int r);
  void SetLargeFull(uint16_t glyph, int c, int r);
  // Fills a glyph with a pattern that tells glyphs apart: its first row holds
  // the low bits of a tag.
  void TagSmallFull(uint16_t glyph, uint16_t tag);
};

// Writes "font\tatpc1" and "font\tatpc2" with extension ".twn" (traditional)
// or ".jpc" under dataFolder (client path ending with '\'), scrambled.
void WriteFontFiles(const std::string& dataFolder, bool traditional, const TFontImage& image);

// Loads Image as the simplified fonts (FontVariant 0) the way the client
// loads them, from files in a temporary folder that goes once they are read.
// DataFolder is left as it was.
void LoadFontImage(const TFontImage& Image);

// Fonts with ink in every glyph loaded and the text surfaces made, for the
// time the object lives, so that whatever draws text draws every glyph as
// the running client does (the frame benchmarks). DataFolder and the variant
// are left as they were.
class LoadedFonts {
public:
  LoadedFonts();
  ~LoadedFonts();
  LoadedFonts(const LoadedFonts&) = delete;
  LoadedFonts& operator=(const LoadedFonts&) = delete;
};
