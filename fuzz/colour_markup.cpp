// Colour markup on arbitrary texts, as list lines from the server carry it:
// drawn in every font size and wrap width onto a small surface with
// synthetic fonts, and stripped; a stripped text holds no block any more.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/surface.h"
#include "shell/wb_gameset.h"
#include "testkit/font_fixtures.h"
#include "testkit/temp_folder.h"
#include "text/wb_tpu_chin.h"
#include "ui/wb_menu_markup.h"

namespace {

void SetUpOnce() {
  static TempFolder folder;
  static Surface target(160, 80);
  static bool done = false;
  if (done) return;
  done = true;
  DataFolder = folder.Path();
  TFontImage image;
  for (int code = 0x21; code < 0x7F; ++code) image.SetSmallHalf(uint8_t(code), 2, 3);
  WriteFontFiles(DataFolder, false, image);
  FontVariant = 0;
  LoadFonts();
  Rgb555Display = false;
  InitializeTextSurfaces(0);
  BackSurface = &target;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  SetUpOnce();
  const int32_t wrap = int32_t(data[0]) - 8;  // narrow and negative widths too
  const int32_t fontSize = data[1] % 4;
  const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  DrawMarkedText(int32_t(data[0] % 40) - 20, 10, wrap, text, fontSize, 0x001F, 0xFFFF);
  const std::string plain = StripMarkup(text);
  const size_t open = plain.find("[[["), close = plain.find("]]]");
  if (open != std::string::npos && close != std::string::npos && open < close) __builtin_trap();
  if (plain.size() > text.size()) __builtin_trap();
  return 0;
}
