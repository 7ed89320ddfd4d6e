// The text renderer's part of the surface set-up.
#include <algorithm>

#include "platform/surface.h"
#include "text/wb_tpu_chin.h"

void InitializeTextSurfaces(uint8_t videoMemoryClass) {
  const int k = std::min<int>(videoMemoryClass, 2);
  // Active slots per class, in cache order: small, medium and large
  // half-width, then small, medium and large full-width. The medium caches
  // get slots and surfaces too, so a medium draw always has a slot picture.
  // The small half-width cache is full size in every class (see its capacity).
  static const int32_t slots[GlyphCacheCount][3] = {
      {400, 400, 400}, {100, 100, 100}, {40, 60, 100},
      {360, 500, 800}, {100, 200, 400}, {40, 60, 240}};
  for (int c = 0; c < GlyphCacheCount; ++c) {
    const int32_t n = slots[c][k];
    GlyphCacheActiveSlots[c] = n;
    const int32_t cellW = GlyphCacheGlyphWidth[c] + 2, cellH = GlyphCacheGlyphHeight[c] + 2;
    const int32_t width = std::min<int32_t>(n, 20) * cellW;
    const int32_t height = (n + 19) / 20 * cellH;
    GlyphCacheSurfaces[c] = std::make_unique<Surface>(width, height);
    GlyphCacheSurfaces[c]->SetColorKey(0);
  }
  ChineseRenderer = std::make_unique<Twb_Chinese>();
}

void FinalizeTextSurfaces() {
  ChineseRenderer.reset();
  for (auto& surface : GlyphCacheSurfaces) surface.reset();
}
