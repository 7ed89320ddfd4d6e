/*
 * Loads the bitmap fonts of one variant into memory and finds glyphs in them. LoadFonts picks
 * files and buffers by FontVariant, so that variable must be set before the call. GlyphIndex is
 * pure arithmetic on a byte pair and needs no font loaded. CopyGlyphBits picks its buffers by the
 * player's variant instead of FontVariant, and copies nothing while those are empty.
 */
#include <cstring>

#include "engine/wb_file.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "text/ChineseCharactersConvert.h"
#include "text/CommonIni.h"
#include "text/wb_tpu_chin.h"

uint16_t FontVariant = 0;
TFontBuffers TraditionalFonts;
TFontBuffers SimplifiedFonts;

// Rows 2, 6, 10 and 13 appear twice, which stretches 15 small rows to 19.
const uint8_t MediumRowMap[19] = {0, 1, 2, 2, 3, 4, 5, 6, 6, 7, 8, 9, 10, 10, 11, 12, 13, 13, 14};
const uint8_t MediumHalfColMap[10] = {0, 1, 1, 2, 3, 4, 5, 5, 6, 7};
const uint8_t MediumFullColMap[20] = {0, 1, 2, 3, 3, 4, 5, 6, 7, 7,
                                      8, 9, 10, 11, 11, 12, 13, 14, 14, 15};

namespace {

// Reads exactly size bytes of a font file and undoes the scrambling.
std::vector<uint8_t> ReadFontFile(const std::string& path, size_t size) {
  std::vector<uint8_t> buffer(size);
  try {
    ReadOnlyFile file(path);
    if (file.Size() < int64_t(size)) throw EInOutError("File too short: " + Files::ShownPath(path));
    file.ReadAt(0, buffer.data(), size);
  } catch (const EReadError& e) {
    throw EInOutError(e.what());
  }
  for (uint8_t& b : buffer) b ^= FontKey;
  return buffer;
}

}  // namespace

void FreeFonts() {
  TraditionalFonts = TFontBuffers();
  SimplifiedFonts = TFontBuffers();
}

void LoadFonts() {
  FreeFonts();
  const bool traditional = FontVariant == 1;
  const std::string ext = traditional ? ".twn" : ".jpc";
  TFontBuffers& fonts = traditional ? TraditionalFonts : SimplifiedFonts;
  fonts.Large = ReadFontFile(DataFolder + "font\\" + "tatpc2" + ext, LargeFontSize);
  // The large font is already held here, so a failure on the small one must drop it again before
  // the error goes on.
  try {
    fonts.Small = ReadFontFile(DataFolder + "font\\tatpc1" + ext, SmallFontSize);
  } catch (...) {
    fonts = TFontBuffers();
    throw;
  }
}

void SetFontVariant(uint16_t variant) {
  FontVariant = variant;
  LoadFonts();
  // Written last, so a load that throws leaves the stored setting as it was.
  WriteChineseType(variant);
}

void InitFonts() {
  FontVariant = IsSimplifiedChinese(false) ? 0 : 1;
  LoadFonts();
}

uint16_t Twb_Chinese::GlyphIndex(uint8_t Lead, uint8_t Trail) {
  // Trail position: the 63 codes 40..7E, then the 94 codes A1..FE (7F..A0
  // fall in between without a test); below 40 there is none.
  const bool hasPosition = Trail >= 64;
  // Both ranges join without a gap: 7E gives 62 and A1 gives 63. So B0 A1 becomes (B0 - A4) * 157
  // + 63 = 1947.
  const int32_t t = Trail <= 126 ? Trail - 64 : Trail - 98;
  if (Lead < 0x80) return GlyphSingleByte;
  if (Lead <= 0xA0) return GlyphInvalid;
  if (Lead <= 0xA3) return hasPosition ? uint16_t(13094 + (Lead - 0xA1) * 157 + t) : GlyphInvalid;
  if (Lead <= 0xC5 || (Lead == 0xC6 && Trail < 0xA1))
    return hasPosition ? uint16_t((Lead - 0xA4) * 157 + t) : GlyphInvalid;
  if (Lead <= 0xC8) return uint16_t(13502 + (Lead - 0xC6) * 94 + (Trail - 0xA1));
  return hasPosition ? uint16_t(5401 + (Lead - 0xC9) * 157 + t) : GlyphInvalid;
}

bool Twb_Chinese::CopyGlyphBits(uint8_t* Dest, int32_t /*Spare*/, int64_t LastOffset,
                                int32_t Kind) {
  const TFontBuffers& fonts = IsSimplifiedChinese(false) ? SimplifiedFonts : TraditionalFonts;
  const std::vector<uint8_t>* font;
  int64_t size;
  switch (Kind) {
    case 1: font = &fonts.Small; size = SmallFullBytes; break;
    case 2: font = &fonts.Small; size = SmallHalfBytes; break;
    case 3: font = &fonts.Large; size = LargeFullBytes; break;
    case 4: font = &fonts.Large; size = LargeHalfBytes; break;
    default: return false;
  }
  // LastOffset is inclusive: large character glyph 5 ends at 12288 + 360 + 71 = 12719, so its 72
  // bytes start at 12648.
  const int64_t first = LastOffset - size + 1;
  if (first < 0 || LastOffset >= int64_t(font->size())) return false;
  std::memcpy(Dest, font->data() + first, size_t(size));
  return true;
}
