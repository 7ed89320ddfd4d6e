#pragma once
// The area map window: a full-screen regional map shown in place of the
// world map on the maps of four regions (13xx, 28xx with map 8, 33xx, 81xx
// with 8204 and 8205). One of four large region pictures scrolled to the own
// character, with a blinking marker for the own character, markers for team
// members in the same region and one for the travel target.
#include <array>
#include <cstdint>
#include <memory>

#include "platform/rect.h"
#include "ui/wb_menu.h"

class TGorp_AddButton;

// A point on a region picture and the region (1-4; 0 with no position).
struct TAreaPoint {
  int32_t X = 0, Y = 0;
  uint8_t Region = 0;
};

class TGorp_MapForm : public Twb_Form {
public:
  static constexpr int32_t TeamSize = 10;

  // 800 x 600 at the screen origin, the overlay, the markers and the four
  // arrows.
  TGorp_MapForm();
  // Whether the window has an area map for Map.
  static bool IsAreaMap(int32_t Map);
  // The point of the map position on its region picture. Mode 1 also takes
  // the region's picture and centres the view on the point.
  TAreaPoint Locate(uint8_t Mode, int32_t Map, int32_t X, int32_t Y);
  // Direction 1 left, 2 right, 3 up, 4 down, 0 none; the view then stays
  // inside the region picture.
  void Scroll(int32_t Direction);
  // Shows the window for the own character's place.
  void Open();
  // Places the team members of the world map's list.
  void RefreshTeam();

  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

  int32_t OwnMarkPic = -1, TeamMarkPic = -1, TargetMarkPic = -1;
  int32_t RegionPic = -1;
  int32_t ViewX = 0, ViewY = 0;
  int32_t RegionWidth = 800, RegionHeight = 600;
  static constexpr long double Scale = 0.10625L;  // map units per region-picture pixel
  uint8_t Region = 0;
  int32_t OwnX = 0, OwnY = 0, TargetX = 0, TargetY = 0;
  std::array<TPoint, TeamSize> TeamPoints{};
  std::array<TGorp_AddButton*, 4> FArrows{};
  int32_t FOverlayPic = -1;
};

// Made the first time the world map needs it, then kept until the game
// world stage ends.
extern std::unique_ptr<TGorp_MapForm> GorpMapForm;
