// The text renderer: 50 lines of 40 GB characters drawn from a warm glyph
// cache (the hash index beside the plain slot scan, and the keyed glyph rows
// through the plain reference row kernels beside the processor's best), the
// same page of 80 single-byte characters (half glyphs, rows narrower than a
// vector of the widest kernels), and cold style-1 glyphs, each a miss that
// renders the glyph and stores its cell.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/mmxutil_kernels.h"
#include "engine/wb_file.h"
#include "platform/surface.h"
#include "shell/wb_gameset.h"
#include "testkit/font_fixtures.h"
#include "testkit/temp_folder.h"
#include "text/wb_tpu_chin.h"

namespace {

struct Fixture {
  TempFolder Folder;
  Surface Frame{800, 600};
  std::vector<std::string> Lines;
  std::vector<std::string> HalfLines;
  Fixture() {
    DataFolder = Folder.Path();
    TFontImage image;
    std::mt19937 rng(5);
    for (uint8_t& b : image.Small) b = uint8_t(rng());  // ink everywhere
    for (uint8_t& b : image.Large) b = uint8_t(rng());
    WriteFontFiles(DataFolder, false, image);
    FontVariant = 0;
    LoadFonts();
    InitializeTextSurfaces(2);
    // 50 lines of 40 characters from 300 common characters: fits the cache.
    for (int l = 0; l < 50; ++l) {
      std::string line;
      for (int c = 0; c < 40; ++c) {
        const int k = int(rng() % 300);
        line.push_back(char(0xB0 + k / 94));
        line.push_back(char(0xA1 + k % 94));
      }
      Lines.push_back(line);
      std::string half;
      for (int c = 0; c < 80; ++c) half.push_back(char(0x21 + (l * 80 + c) * 37 % 94));
      HalfLines.push_back(half);
    }
  }
};

Fixture& Data() {
  static Fixture f;
  return f;
}

void DrawPage(benchmark::State& state, bool linear, const TRowKernels* kernels = nullptr,
              bool half = false) {
  auto& f = Data();
  const std::vector<std::string>& lines = half ? f.HalfLines : f.Lines;
  ChineseRenderer->UseLinearSearch(linear);
  const TRowKernels& before = UseRowKernels(kernels);
  for (const auto& line : lines)  // warm the cache
    ChineseRenderer->DrawText(0, 0, 0, 0xFFFF, 0, 800, 12, line, f.Frame, true);
  for (auto _ : state) {
    int32_t y = 0;
    for (const auto& line : lines)
      y = ChineseRenderer->DrawText(0, y % 580, 0, 0xFFFF, 0, 800, 12, line, f.Frame, true);
    benchmark::DoNotOptimize(y);
  }
  ChineseRenderer->UseLinearSearch(false);
  UseRowKernels(&before);
  state.SetItemsProcessed(state.iterations() * int64_t(lines.size() * lines[0].size() / (half ? 1 : 2)));  // glyphs
}

void BM_WarmGlyphs(benchmark::State& state) { DrawPage(state, false); }
BENCHMARK(BM_WarmGlyphs);

void BM_WarmGlyphsSlotScan(benchmark::State& state) { DrawPage(state, true); }
BENCHMARK(BM_WarmGlyphsSlotScan);

void BM_WarmGlyphsReferenceRows(benchmark::State& state) { DrawPage(state, false, &ReferenceRowKernels()); }
BENCHMARK(BM_WarmGlyphsReferenceRows);

void BM_WarmHalfGlyphs(benchmark::State& state) { DrawPage(state, false, nullptr, true); }
BENCHMARK(BM_WarmHalfGlyphs);

void BM_WarmHalfGlyphsReferenceRows(benchmark::State& state) {
  DrawPage(state, false, &ReferenceRowKernels(), true);
}
BENCHMARK(BM_WarmHalfGlyphsReferenceRows);

// Every glyph a miss: a colour that changes with each draw never matches.
void BM_ColdStyle1Glyphs(benchmark::State& state) {
  auto& f = Data();
  int32_t color = 1;
  const std::string glyph = "\xB9\xFA";
  for (auto _ : state) {
    color = color % 60000 + 1;
    benchmark::DoNotOptimize(
        ChineseRenderer->DrawText(100, 100, 1, color, 0, 800, 16, glyph, f.Frame, true));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ColdStyle1Glyphs);

}  // namespace

BENCHMARK_MAIN();
