/*
 * Makes button strips in known colours, samples a drawn frame where neighbouring tabs overlap, and
 * sends a full click through the global MenuHandler. Strips hold two frames side by side, so each
 * picture is twice the button's width.
 */
#include "testkit/tab_strips.h"

#include "platform/surface.h"
#include "testkit/picture_cache_fixtures.h"
#include "ui/wb_menu_controls.h"

ArchiveEntries TabStripPictures() {
  constexpr int32_t Width = 56, Height = 20;
  ArchiveEntries entries;
  for (int32_t tab = 1; tab <= 4; ++tab) {
    std::vector<uint16_t> pixels;
    // Pixels go in row by row, so every row of 112 holds 56 normal pixels and then 56 pressed
    // ones.
    for (int32_t y = 0; y < Height; ++y)
      for (int32_t x = 0; x < 2 * Width; ++x) pixels.push_back(TabStripColour(tab, x >= Width));
    const std::string entry = BuildCachePicEntry(2 * Width, Height, pixels);
    for (const char* variant : {"", "s"}) entries.emplace_back("tab00" + std::to_string(tab) + variant, entry);
  }
  return entries;
}

std::vector<uint16_t> TabOverlapPixels(const Surface& Frame, std::span<Twb_TabButton* const> Tabs) {
  std::vector<uint16_t> seen;
  // Written as i + 1 < size so that an empty span does not wrap below zero; fewer than two tabs
  // give no samples.
  for (size_t i = 0; i + 1 < Tabs.size(); ++i) {
    const TRect left = Tabs[i]->ScreenRect(), right = Tabs[i + 1]->ScreenRect();
    // The overlap runs from the right tab's left edge to the left tab's right edge: with edges at
    // 50 and 56 the sample is taken at x = 53.
    seen.push_back(Frame.Pixel((right.Left + left.Right) / 2, (left.Top + left.Bottom) / 2));
  }
  return seen;
}

ArchiveEntries SolidButtonStrips(const std::vector<std::string>& Names, int32_t Width, int32_t Height) {
  const std::string strip =
      BuildCachePicEntry(2 * Width, Height, std::vector<uint16_t>(size_t(2 * Width * Height), 0x07E0));
  ArchiveEntries entries;
  for (const std::string& name : Names) entries.emplace_back(name, strip);
  return entries;
}

void PressMiddleOf(const Twb_GrBasic& Control) {
  const TRect r = Control.ScreenRect();
  const int32_t x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
  MenuHandler->MouseMove(0, x, y);
  MenuHandler->BeginFrame();
  MenuHandler->Paint();
  MenuHandler->MouseDown(0, 0, x, y);
  MenuHandler->MouseUp(0, 0, x, y);
}
