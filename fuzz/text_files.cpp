// The text subsystem's file loaders on arbitrary bytes: the word list (its
// multi-pattern search must agree with the plain walk) and the bitmap fonts
// (the bytes tiled to the font sizes, then the same bytes drawn as a text in
// every size, so the text walk meets every kind of byte pair).
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "shell/wb_gameset.h"
#include "testkit/temp_folder.h"
#include "text/_DGL_DirtyWord.h"
#include "text/wb_tpu_chin.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TempFolder folder;
  static Surface target(120, 60);
  DataFolder = folder.Path();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  if (bytes.empty()) return 0;

  if (bytes[0] & 1) {
    std::ofstream(folder.Native() + "/DirtyWord.Dat", std::ios::binary | std::ios::trunc)
        << bytes.substr(1);
    DGL_DirtyWord list;
    list.LoadFromFile(DataFolder + "DirtyWord.Dat");
    for (const std::string& text : {bytes, bytes.substr(bytes.size() / 2), std::string("ab")}) {
      if (list.Contains(text) != list.ContainsPlain(text)) __builtin_trap();
      if (list.Filter(text) != list.FilterPlain(text)) __builtin_trap();
    }
    return 0;
  }

  // Two font contents (a fixed pattern, or its inverse), full size or one
  // byte short: written and loaded again only when the choice changes, which
  // keeps runs fast.
  static std::string loadedSeed;
  static int loadedSetup = -1;
  const std::string seed = std::string("\x5A\x81\xFF\x00\x3C\x18\xE7", 7) + char(bytes[0] & 0x82);
  if (seed != loadedSeed) {
    loadedSeed = seed;
    Files::ForceDirectories(DataFolder + "font");
    const auto tiled = [&](size_t n) {
      std::string out;
      out.reserve(n);
      while (out.size() < n) out += seed;
      out.resize(n - (bytes[0] & 2 ? 1 : 0));  // sometimes one byte short
      return out;
    };
    Files::WriteAllAtomic(DataFolder + "font\\tatpc1.jpc", tiled(SmallFontSize));
    Files::WriteAllAtomic(DataFolder + "font\\tatpc2.jpc", tiled(LargeFontSize));
    FontVariant = 0;
    try {
      LoadFonts();
    } catch (const EInOutError&) {
      if (!(bytes[0] & 2)) __builtin_trap();  // full-size files must load
    }
  }
  const int setup = (uint8_t(bytes[0]) >> 2) % 3 + (bytes[0] & 0x40 ? 3 : 0);
  if (setup != loadedSetup) {
    loadedSetup = setup;
    FinalizeTextSurfaces();
    Rgb555Display = setup >= 3;
    InitializeTextSurfaces(uint8_t(setup % 3));
  }
  Twb_Chinese& r = *ChineseRenderer;
  const std::string text = bytes.substr(1, 160);
  const uint8_t style = uint8_t(bytes[0] >> 4) % 4;
  r.DrawText(-4, 2, style, 0xFFFF, 0, 100, 16, text, target, true);
  r.DrawTextMedium(3, -5, style, 0xF800, 7, 50, 20, text, target, false);
  r.DrawTextLarge(90, 30, style, 0x07E0, 0, 40, 26, text, target, true);
  static Twb_PlainPic picture;
  if (!picture.Bits) picture.SetSize(32, 20);
  r.DrawTextLargeToPic(-10, 0, style, 0xFFFF, 1, 30, 24, text, picture, true);
  (void)Twb_Chinese::TextWidth(text, style);
  uint8_t glyph[72];
  for (int kind = 0; kind <= 5; ++kind)
    Twb_Chinese::CopyGlyphBits(glyph, 71, int64_t(size) * 997 - 5, kind);
  return 0;
}
