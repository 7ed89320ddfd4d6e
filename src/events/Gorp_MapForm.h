#pragma once
// The area map window, at its least: the maps it covers (of the world map's
// groups only map 8 until the area maps are built), showing itself in place
// of the world map, and the world map's place markers, which it does not
// place yet.
#include <cstdint>
#include <memory>

#include "ui/wb_menu.h"

class TGorp_MapForm : public TSolidForm {
public:
  // Covers the screen, so that a press anywhere on it closes the map.
  TGorp_MapForm() { SetBounds(0, 0, 800, 600); }
  // Non-zero in the low byte when the window has an area map for MapNumber
  // (the area index would stand in the upper half).
  int32_t CoversMap(int16_t MapNumber) const;
  // Focuses the window through the window manager, which shows it on top.
  void ShowAreaMap();
  // Places the world map's markers on the area map: nothing yet.
  void RefreshMarkers() {}
};

// Made the first time the world map needs it, then kept until the game
// world stage ends.
extern std::unique_ptr<TGorp_MapForm> GorpMapForm;
